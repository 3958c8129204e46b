#pragma once
// A program folder with the settings' defaults, a fixed clock, scripted
// message boxes and fake outside programs for the device writers' tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/imaging/Imaging.h"
#include "textlib/TextLibState.h"

namespace devwriterstest {

// Waits until the condition holds, at most `ms` milliseconds.
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class DevwritersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        core::Clock().FixedNow = core::DateTime{2026, 5, 4, 13, 45, 10};
        textlib::ResetTextLib();
        textlib::RegisterCoreTextServices();
        core::SetMsgBoxHost(&boxes);
        core::Session().BookFolder = folder / "book";
        core::MakeDir(core::Session().BookFolder);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::ResetClock();
        core::ResetSettings();
        core::ResetGlobals();
        textlib::ResetTextLib();
    }
    // The book the editor holds, written to its file.
    std::string UseBook(const std::string& html) {
        const std::string path = core::JoinPath(core::Session().BookFolder, "book.html0");
        core::WriteWholeFile(path, html);
        core::CurrentBookFile() = path;
        return path;
    }
    // A picture of the size in the book folder.
    static std::string MakePicture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {200, 40, 40});
        const std::string path = core::JoinPath(core::Session().BookFolder, name);
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
    static int PictureWidth(const std::string& path) {
        imaging::Picture picture;
        return picture.LoadBitmap(core::ToFsPath(path)) ? picture.PictureWidth() : 0;
    }
    // A fake outside program: a shell script with the body given.
    static void WriteScript(const std::string& path, const std::string& body) {
        core::WriteWholeFile(path, "#!/bin/sh\n" + body);
        chmod(core::ToFsPath(path).c_str(), 0755);
    }

    core::TempProgramFolder folder;
    core::ScriptedMsgBox boxes;
};

}  // namespace devwriterstest

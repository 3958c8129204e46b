#pragma once
// A program folder with the first-start settings, a fixed date, a book file
// beside a picture, and fake Palm compilers that record how they were run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "palmlit/PalmOptions.h"
#include "platform/imaging/Imaging.h"
#include "textlib/TextLibState.h"

namespace palmtest {

class PalmFixture : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        textlib::RegisterCoreTextServices();
        core::ResetSession();
        core::Session().BookFolder = dir.Path();
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::ResetClock();
        core::ResetSettings();
        core::ResetGlobals();
    }

    // A small picture in the book folder.
    std::string MakePicture(const std::string& name, int width = 40, int height = 30) {
        imaging::Picture picture;
        picture.Create(width, height, {0, 0, 0});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixel(x, y,
                                 {static_cast<uint8_t>(x * 6), 90, static_cast<uint8_t>(y * 8)});
        const std::string path = dir / name;
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
    // The book the editor holds.
    void OpenBook(const std::string& html) {
        const std::string path = dir / "book.html0";
        core::WriteWholeFile(path, html);
        core::CurrentBookFile() = path;
    }
    static std::string ReadData(const std::string& name) {
        return core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + name));
    }
    // A fake tool in the program folder: a script run as the tool would be.
    void MakeTool(const std::string& name, const std::string& script) {
        const std::string path = dir / name;
        core::WriteWholeFile(path, "#!/bin/sh\n" + script);
        chmod(core::ToFsPath(path).c_str(), 0755);
    }
};

// The closing \c and \r tags of a PML text that do not stand at the start
// of their line, as "line: text" (a reader takes the centred block on).
inline std::vector<std::string> MisplacedClosingTags(const std::string& pml) {
    std::vector<std::string> found;
    bool open[2] = {false, false};
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < pml.size(); ++i) {
        if (pml[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (pml[i] != '\\' || i + 1 >= pml.size()) continue;
        const char tag = pml[++i];
        if (tag != 'c' && tag != 'r') continue;
        bool& isOpen = open[tag == 'r'];
        if (isOpen && i - 1 != lineStart)
            found.push_back(std::to_string(line) + ": " +
                            pml.substr(lineStart, pml.find('\r', lineStart) - lineStart));
        isOpen = !isOpen;
    }
    return found;
}

}  // namespace palmtest

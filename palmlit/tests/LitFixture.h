/*
 * Gives every test a fresh temporary program folder and puts the global state of the core and of
 * the export into a known condition before it and back after it. A derived fixture that overrides
 * SetUp must call this one first, since paths and settings are set here. The makelit scripts run
 * inside TmpOut and write their records one level up, into the program folder, where Seen() finds
 * them even after the work folder is gone.
 */
#pragma once
// A program folder with the settings' defaults, a book file with its work
// folder, generated pictures and a stand-in makelit, for the MS Reader
// export's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "palmlit/LitState.h"
#include "platform/imaging/Imaging.h"

namespace littest {

namespace fs = std::filesystem;

// Records its arguments and folder, keeps the package beside the program
// folder's TmpOut and writes a small book.
inline const char* const MakeLitRecords =
    "#!/bin/sh\necho \"$@\" > ../args.txt\npwd > ../cwd.txt\n"
    "cp tmp.htm ../seen.htm\ncp tmp.opf ../seen.opf\nls > ../files.txt\n"
    "printf 'LIT book' > \"$2\"\n";
// Fails by its exit code and leaves no book.
inline const char* const MakeLitMakesNothing = "#!/bin/sh\nexit 2\n";
// Succeeds by its exit code but leaves a file of no bytes, so the failure can be told from the
// size alone.
inline const char* const MakeLitMakesEmptyBook = "#!/bin/sh\n: > \"$2\"\n";

// A file that is missing gives an empty string, not an error; tests use this to show that a script
// never ran. Binary mode keeps \r\n as written.
inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A written picture's width and height (0, 0 when it cannot be read).
inline std::pair<int, int> WrittenSize(const std::string& path) {
    imaging::Picture picture;
    if (!picture.LoadBitmap(core::ToFsPath(path))) return {0, 0};
    return {picture.PictureWidth(), picture.PictureHeight()};
}

class LitTest : public ::testing::Test {
  protected:
    // The order matters: the globals and default settings come first, then the session's book
    // folder, from which the path of the book file is built. TmpOut is made here because the
    // package tests write into it without a whole run.
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        palmlit::ResetLit();
        // The host is a pointer to a member of this fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        core::SetMsgBoxHost(&boxes);
        core::Session().BookFolder = folder_ / "book";
        core::MakeDir(core::Session().BookFolder);
        core::CurrentBookFile() = core::JoinPath(core::Session().BookFolder, "story.html0");
        core::MakeDir(core::Globals().TmpOutFolder);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::CurrentBookFile().clear();
        core::ResetSession();
        palmlit::ResetLit();
        core::ResetSettings();
        core::ResetGlobals();
        core::ResetClock();
    }
    void WriteBook(const std::string& body) {
        // A failed ASSERT leaves this function but not its caller, so SetUp would go on and the
        // test be marked as failed.
        ASSERT_TRUE(core::WriteWholeFile(
            core::CurrentBookFile(),
            "<HTML><HEAD><TITLE>Kept out</TITLE></HEAD><BODY>\r\n" + body + "\r\n</BODY></HTML>"));
    }
    // A colourful picture in the extension's format, at a program path.
    static std::string MakePicture(const std::string& path, int width, int height) {
        // Lets a test name a picture in a folder that is not there yet, such as Pics under the
        // book folder.
        core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, path));
        imaging::Picture picture;
        picture.Create(width, height, {0, 0, 0});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixel(x, y,
                                 {static_cast<uint8_t>(x * 255 / width),
                                  static_cast<uint8_t>(y * 255 / height), 90});
        // The format is chosen by the extension in lower case, so "A.PNG" is written as a PNG.
        const std::string extension = core::FileOperation(core::FaExtension, path);
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension(core::LowerAnsi(extension)));
        return path;
    }
    static std::pair<int, int> Written(const std::string& path) { return WrittenSize(path); }
    std::string BookFile(const std::string& name) const {
        return core::JoinPath(core::Session().BookFolder, name);
    }
    static std::string TmpOut(const std::string& name) {
        return core::JoinPath(core::Globals().TmpOutFolder, name);
    }
    void WriteMakeLit(const char* script, const char* name = "makelit") {
        const fs::path program = fs::path(folder_.Fs()) / name;
        // The stream is a temporary and closes at the end of this statement, so the script is
        // complete before it is made executable and run.
        std::ofstream(program, std::ios::binary) << script;
        fs::permissions(program, fs::perms::owner_all);
    }
    std::string Seen(const char* name) const { return ReadBytes(fs::path(folder_.Fs()) / name); }
    // The program's own default cover images.
    void WriteIcons() {
        for (const char* name :
             {"coverPC.png", "thumbPC.png", "coverPocket.png", "thumbPocket.png"})
            MakePicture(folder_ / (std::string("icons\\") + name), 8, 8);
    }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox boxes;
};

}  // namespace littest

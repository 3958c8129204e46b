/*
 * Gives the iLiad tests a common starting state by resetting the process-wide settings, session,
 * hooks and text services before and after each test. The roads under test read that shared state
 * instead of getting it as arguments, so anything left over would change the next test. Derived
 * fixtures call this SetUp first and this TearDown last.
 */
#pragma once
// A program folder with a book folder, the default iLiad settings, a fixed
// date, and picture makers that record what they are asked and succeed unless
// the source's name holds "broken".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/TextServices.h"
#include "iliad/IliadState.h"
#include "textlib/TextLibState.h"

namespace iliadtest {

// One request for a picture: the source cut down to its file name, the name asked for and the
// size, as they reached the MakePicture hook.
struct PictureCall {
    std::string Source, FileName;
    float Width = 0, Height = 0;
};

// The code page of the editor document that the roads read (its charset).
inline void UseDocumentCodePage(int codePage) {
    textlib::TextLib().OwnDocumentCharset = "windows-" + std::to_string(codePage);
}

class IliadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::ResetCoreTextServices();
        textlib::RegisterCoreTextServices();
        core::InitGlobalDefinitions();
        // Comes after ResetSettings, which would otherwise undo the defaults.
        core::SetDefaultIliadSettings();
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        core::ResetSession();
        iliad::ResetIliadOutput();
        iliad::ResetHooks();
        bookdoc::MakerServices().Use(nullptr);
        UseDocumentCodePage(1251);
        bookdoc::ResetLiveDocHooks();
        bookFolder_ = folder_ / "book";
        core::MakeDir(bookFolder_);
        core::MakeDir(core::Globals().TmpOutFolder);
        core::Session().BookFolder = bookFolder_;
        core::CurrentBookFile() = core::JoinPath(bookFolder_, "book.html0");
        // The lambda keeps a pointer to this fixture, so the hook must not outlive the test.
        // ResetHooks in TearDown drops it.
        iliad::Hooks().MakePicture = [this](const std::string& source, const std::string& name,
                                            float width, float height, const std::string&) {
            // Recorded before the result is decided, so a picture that fails is listed in
            // pictures_ as well.
            pictures_.push_back(
                {core::FileOperation(core::FaFileName, source), name, width, height});
            return source.find("broken") == std::string::npos;
        };
        // Succeeds for any input and gives a fixed tag, so a test can look for the cover in the
        // output without a real image.
        iliad::Hooks().MakeCoverImage = [](const std::string&, const std::string&, std::string& tag,
                                           const std::string&) {
            tag = "<IMG src=\"iLiadCoverImage.bmp\">";
            return true;
        };
    }
    void TearDown() override {
        iliad::ResetHooks();
        iliad::ResetIliadOutput();
        bookdoc::MakerServices().Use(nullptr);
        UseDocumentCodePage(1251);
        bookdoc::ResetLiveDocHooks();
        core::ResetSession();
        core::ResetSettings();
        core::ResetCoreTextServices();
        core::ResetGlobals();
        core::ResetClock();
    }
    // A file in the book folder; its program path.
    std::string BookFile(const std::string& name, const std::string& text = "picture") {
        const std::string path = core::JoinPath(bookFolder_, name);
        core::WriteWholeFile(path, text);
        return path;
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with a program
    // folder of its own.
    core::TempProgramFolder folder_;
    std::string bookFolder_;
    std::vector<PictureCall> pictures_;
};

}  // namespace iliadtest

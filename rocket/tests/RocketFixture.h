#pragma once
// A program folder with the book in the editor and its pictures, fixed date,
// a scripted message box and a Rocket font, for the Rocket output tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/RocketFonts.h"
#include "platform/imaging/Imaging.h"
#include "rocket/RocketState.h"
#include "textlib/TextLibState.h"

namespace rockettest {

inline void PutLe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A Rocket font whose glyphs are all `width` pixels wide.
inline std::string EvenRocketFont(int width) {
    std::string f(116, '\0');
    f[72] = 32;
    f[80] = 16;
    PutLe32(f, 100, 116);
    PutLe32(f, 104, 116 + 224);
    f += std::string(224, static_cast<char>(width));
    f += std::string(224 * 32, '\0');
    return f;
}

class RocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        textlib::RegisterCoreTextServices();
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        core::Globals().RocketOrientation = "portrait";
        rocket::ResetRocket();
        devfonts::ResetRocketFonts();
        core::SetMsgBoxHost(&box_);
        book_ = folder_ / "book";
        core::MakeDir(book_);
        core::Session().BookFolder = book_;
        core::CurrentBookFile() = core::JoinPath(book_, "book.html0");
        core::MakeDir(TmpOut());
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::Misc() = core::MiscHooks{};
        core::Session() = core::BookSession{};
        devfonts::ResetRocketFonts();
        rocket::ResetRocket();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetClock();
    }

    static std::string DataPath(const std::string& name) {
        return std::string(FC_TEST_DATA) + "/" + name;
    }
    static std::string ReadData(const std::string& name) {
        return core::ReadWholeFile(core::FromFsPath(DataPath(name)));
    }
    // Compares with the golden file; FC_UPDATE_GOLDEN=1 writes it instead.
    static void ExpectGolden(const std::string& name, const std::string& actual) {
        if (std::getenv("FC_UPDATE_GOLDEN")) {
            ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(DataPath(name)), actual)) << name;
            return;
        }
        const std::string expected = ReadData(name);
        ASSERT_FALSE(expected.empty()) << "missing golden file " << name;
        EXPECT_EQ(expected, actual) << "golden file " << name;
    }

    // The fixture book in the editor, with one picture that converts and one
    // that does not.
    void UseFixtureBook() {
        ASSERT_TRUE(core::WriteWholeFile(core::CurrentBookFile(), ReadData("book.html0")));
        ASSERT_TRUE(core::WriteWholeFile(core::JoinPath(book_, "broken.png"), "not a picture"));
        MakePicture(core::JoinPath(book_, "picture.png"), 80, 50);
    }
    void UseBook(const std::string& html) {
        ASSERT_TRUE(core::WriteWholeFile(core::CurrentBookFile(), html));
    }
    static void MakePicture(const std::string& path, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {255, 255, 255});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; x += 3) picture.SetPixel(x, y, {0, 0, 0});
        const std::string extension = core::FileOperation(core::FaExtension, path);
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension(core::LowerAnsi(extension)));
    }
    // Selects a Rocket font with even widths.
    void UseRocketFont() {
        core::Settings().RbFont = folder_ / "even.rbf";
        ASSERT_TRUE(core::WriteWholeFile(core::Settings().RbFont, EvenRocketFont(6)));
    }
    static std::string TmpOut() { return core::Globals().TmpOutFolder; }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    std::string book_;
};

}  // namespace rockettest

/*
 * Checks the lookups that go from an output type's name to its folder and settings window, and
 * from a book's language to a font charset and on to a code page.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/MakerWindows.h"
#include "multibook/OutputTypes.h"

namespace {

TEST(OutputTypes, FoldersAndWindowsByTypeName) {
    core::TempProgramFolder folder;
    // Settings are shared by the whole program, so they are reset before one is changed.
    core::ResetSettings();
    core::Settings().PsionOutputFolder = "d:\\out\\psion";
    bool found = false;
    EXPECT_EQ(multibook::OutputFolderForType("Psion", found), "d:\\out\\psion");
    EXPECT_TRUE(found);
    // Names must match in letter case; found tells an unknown type from one whose folder is empty.
    EXPECT_EQ(multibook::OutputFolderForType("psion", found), "");
    EXPECT_FALSE(found);
    ASSERT_EQ(multibook::OutputTypeNames().size(), 10u);
    EXPECT_EQ(multibook::OutputTypeNames()[7], "Book Image");
    // A name typed by hand, and a type whose window has not registered, show nothing.
    mainwin::ClearMakerWindows();
    EXPECT_FALSE(multibook::ShowOutputSettingsForm("Book Images"));
    EXPECT_FALSE(multibook::ShowOutputSettingsForm("Psion"));
}

TEST(OutputTypes, FontCharsetOfTheBookLanguage) {
    // English shares charset 204 with Russian, while an empty or unlisted language falls to 0.
    const std::pair<const char*, int> cases[] = {
        {"English", 204}, {"Russian", 204}, {"German", 0}, {"", 0}, {"auto", 0}};
    for (const auto& [language, charset] : cases)
        EXPECT_EQ(multibook::FontCharsetForLanguage(language), charset) << language;
    EXPECT_EQ(multibook::CodePageOfFontCharset(204), 1251);
    EXPECT_EQ(multibook::CodePageOfFontCharset(0), 1252);
}

}  // namespace

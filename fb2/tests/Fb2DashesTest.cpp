/*
 * Runs Fb2ChangeDashes over short FB2 fragments, one per table row, and compares the rewritten
 * text byte for byte. A row picks a dash style and says whether its text is UTF-8 or code page, so
 * both byte forms are covered. Two further tests look at the style itself: what the function
 * writes back into its style argument, and what ReadFb2DashesLength makes of a list's text, in its
 * result and in the global settings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/SettingsStore.h"
#include "fb2/Fb2Dashes.h"

namespace {

// Code-page forms: en dash, em dash, no-break space, ellipsis.
const std::string En = "\x96", Em = "\x97", Nb = "\xA0", El = "\x85";
// The same in UTF-8.
const std::string En8 = "\xE2\x80\x93", Em8 = "\xE2\x80\x94", Nb8 = "\xC2\xA0",
                  El8 = "\xE2\x80\xA6";

// Input and Expected are raw bytes in the encoding that Utf8 names, so dashes expected in a UTF-8
// row are built from En8 and Em8, not from the one-byte forms.
struct DashCase {
    const char* Name;
    std::string Style;
    bool Utf8;
    std::string Input, Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DashCase; without it a failing row is printed as a dump of bytes.
void PrintTo(const DashCase& c, std::ostream* os) {
    *os << c.Name;
}

class Fb2DashRows : public ::testing::TestWithParam<DashCase> {};

TEST_P(Fb2DashRows, RewritesTheText) {
    const DashCase& c = GetParam();
    // The function rewrites both arguments in place and the row is const, so it gets copies.
    std::string text = c.Input;
    std::string style = c.Style;
    fb2::Fb2ChangeDashes(text, style, c.Utf8);
    EXPECT_EQ(text, c.Expected);
    EXPECT_EQ(text.find('\x1c'), std::string::npos);
}

// The lambda at the end turns Name into the test's name, so names must be unique and hold only
// letters, digits or underscores. In OldDashesNormalised the opening em dash becomes an en dash
// with a no-break space, the old no-break space between a and b a plain blank, and the glued en
// dash between c and d a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Styles, Fb2DashRows,
    ::testing::Values(
        DashCase{"SpacedHyphenLong", "long", false, "<p>a - b</p>", "<p>a " + Em + " b</p>"},
        DashCase{"SpacedHyphenMiddleUtf8", "middle", true, "<p>a - b</p>",
                 "<p>a " + En8 + " b</p>"},
        DashCase{"SpacedHyphenShort", "short", false, "<p>a  -  b</p>", "<p>a - b</p>"},
        DashCase{"DialogueSpaced", "long", false, "<p>- Yes</p>", "<p>" + Em + Nb + "Yes</p>"},
        DashCase{"DialogueGlued", "long", false, "<p>-Yes</p>", "<p>" + Em + Nb + "Yes</p>"},
        DashCase{"DialogueShortKeepsHyphen", "short", false, "<p>-Yes</p>",
                 "<p>-" + Nb + "Yes</p>"},
        DashCase{"DialogueWithId", "middle", false, "<p id=\"x\">- Yes</p>",
                 "<p id=\"x\">" + En + Nb + "Yes</p>"},
        DashCase{"DialogueInEmphasis", "long", false, "<p><strong><emphasis>-Yes",
                 "<p><strong><emphasis>" + Em + Nb + "Yes"},
        DashCase{"EllipsisThenDash", "long", false, "<p>... - Yes</p>",
                 "<p>" + El + Em + Nb + "Yes</p>"},
        DashCase{"EllipsisThenDashUtf8", "middle", true, "<v id=\"a\"> ... - Yes</v>",
                 "<v id=\"a\">" + El8 + En8 + Nb8 + "Yes</v>"},
        DashCase{"VerseEndKeepsBlank", "long", false, "<v>Go -</v>", "<v>Go " + Em + "</v>"},
        DashCase{"VerseStartUtf8", "long", true, "<v>-Go</v>", "<v>" + Em8 + Nb8 + "Go</v>"},
        DashCase{"HyphenInWordUntouched", "long", false, "<p>well-known a-b</p>",
                 "<p>well-known a-b</p>"},
        DashCase{"OldDashesNormalised", "middle", false,
                 "<p>" + Em + " a" + Nb + "b " + Em + " c" + En + "d</p>",
                 "<p>" + En + Nb + "a b " + En + " c-d</p>"},
        DashCase{"NbspEntityBecomesBlank", "long", false, "<p>a&nbsp;-&nbsp;b</p>",
                 "<p>a " + Em + " b</p>"},
        DashCase{"Utf8OtherDashes", "long", true,
                 "<p>a \xE2\x80\x91 b \xE2\x80\x92 c \xE2\x80\x95 d</p>",
                 "<p>a " + Em8 + " b " + Em8 + " c " + Em8 + " d</p>"},
        // Outside UTF-8 those bytes are not dashes and stay.
        DashCase{"CodePageLeavesUtf8Bytes", "long", false,
                 "<p>a\xE2\x80\x91"
                 "b</p>",
                 "<p>a\xE2\x80\x91"
                 "b</p>"},
        DashCase{"UnknownStyleIsShort", "dotted", false, "<p>a - b</p>", "<p>a - b</p>"}),
    [](const ::testing::TestParamInfo<DashCase>& info) { return std::string(info.param.Name); });

TEST(Fb2DashStyle, UnknownStyleWrittenBackAsShort) {
    std::string text = "<p>x</p>";
    // Matching is exact here: "Middle" with a capital counts as unknown, while ReadFb2DashesLength
    // below accepts it.
    for (const char* given : {"dotted", "Middle", ""}) {
        std::string style = given;
        fb2::Fb2ChangeDashes(text, style, false);
        EXPECT_EQ(style, "short") << given;
    }
    std::string kept = "long";
    fb2::Fb2ChangeDashes(text, kept, true);
    EXPECT_EQ(kept, "long");
}

TEST(Fb2DashStyle, ListTextTakenIntoTheSettings) {
    struct ListCase {
        const char* Text;
        bool ResetFlag;
        const char* Style;
        bool Reset;
    };
    // ResetList comes out true only for an unknown text with the flag passed as true; " Middle "
    // with the flag set is trimmed and lowered to "middle" and gives false.
    for (const ListCase& c :
         {ListCase{" Middle ", true, "middle", false}, ListCase{"LONG", false, "long", false},
          ListCase{"x", true, "short", true}, ListCase{"x", false, "short", false},
          ListCase{"short", true, "short", false}}) {
        // No row expects this value, so a call that leaves the setting alone can't pass on the
        // result of the row before.
        core::Settings().Fb2DashesLength = "unset";
        const fb2::DashStyleReading reading = fb2::ReadFb2DashesLength(c.Text, c.ResetFlag);
        EXPECT_EQ(reading.Style, c.Style) << c.Text;
        EXPECT_EQ(reading.ResetList, c.Reset) << c.Text;
        EXPECT_EQ(core::Settings().Fb2DashesLength, c.Style) << c.Text;
    }
}

}  // namespace

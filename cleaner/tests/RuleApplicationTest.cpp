/*
 * Checks how clean-up rows change a text, first row by row in memory and then through a rule file
 * on disk. The table test carries one text through all rows of a case, while the file tests write
 * the binary rule format themselves and let ApplyCleanUpFile read it. Texts are bytes in code page
 * 1251, so a code such as uni(1103) must come out as the single byte FF. The file tests share
 * global settings, folders and the rule set, which are reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/RuleApplication.h"
#include "cleaner/RuleFile.h"
#include "cleaner/tests/RuleRows.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

namespace cleaner {
namespace {

TEST(ApplyCleanUpRow, Table) {
    struct Case {
        const char* Name;
        std::vector<CleanUpRow> Rows;
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {"disabled row", {Row("a", "b", false, false, false)}, "aa", "aa"},
        {"empty find", {Row("", "b")}, "aa", "aa"},
        {"case off", {Row("a", "b")}, "Aa", "bb"},
        {"case on", {Row("a", "b", true)}, "Aa", "Ab"},
        {"empty replacement deletes", {Row("the ", "")}, "The the THE end", "end"},
        {"chr code in a plain row", {Row("chr(13,10)", "")}, "a\r\nb\r\n", "ab"},
        {"chr code undecoded in a RegExp row",
         {Row("chr(13,10)", "", false, true)},
         "a\r\nb",
         "a\r\nb"},
        {"uni code in a RegExp replacement",
         {Row("x+", "uni(1103)", false, true)},
         "axxb",
         "a\xFF"
         "b"},
        {"RegExp groups", {Row("(\\d+)-(\\d+)", "$2-$1", false, true)}, "1-2", "2-1"},
        {"rejected pattern leaves the text", {Row("(", "y", false, true)}, "a(b", "a(b"},
        {"repeated blanks", {Row("RemoveRepeatedSymbols( )", "ignored")}, "a    b", "a b"},
        {"repeated hyphens", {Row("xx RemoveRepeatedSymbols(-) yy", "")}, "a---b", "a-b"},
        {"repeated a, case off", {Row("RemoveRepeatedSymbols(a)", "")}, "aAA", "a"},
        {"repeated a, case on", {Row("RemoveRepeatedSymbols(a)", "", true)}, "aAA", "aAA"},
        {"empty argument is a plain find",
         {Row("RemoveRepeatedSymbols()", "R")},
         "x RemoveRepeatedSymbols() y",
         "x R y"},
        {"rows in order", {Row("x", "y"), Row("y", "z")}, "xyx", "zzz"},
        {"uni code in a plain row", {Row("uni(1103)", "uni(1040)")}, "\xFF", "\xC0"},
    };
    const CodePageEncoding cp1251(1251);
    for (const Case& c : cases) {
        // One copy per case is handed from row to row, so a later row sees what an earlier one
        // made: "xyx" becomes "yyy" and then "zzz".
        std::string text = c.In;
        for (const CleanUpRow& row : c.Rows) ApplyCleanUpRow(text, row, cp1251, false);
        EXPECT_EQ(text, c.Out) << c.Name;
    }
}

TEST(ParseCleanUpFunction, Argument) {
    EXPECT_EQ(ParseCleanUpFunction("RemoveRepeatedSymbols( )", "RemoveRepeatedSymbols"), " ");
    EXPECT_EQ(ParseCleanUpFunction("RemoveRepeatedSymbols()", "RemoveRepeatedSymbols"), "");
    // The function name is matched with case. A name that does not match gives the same empty
    // string as an empty argument, so a caller cannot tell the two apart.
    EXPECT_EQ(ParseCleanUpFunction("removerepeatedsymbols(a)", "RemoveRepeatedSymbols"), "");
    // The argument ends at the first ")": a code inside it is cut, and its
    // unclosed rest still decodes.
    EXPECT_EQ(ParseCleanUpFunction("RemoveRepeatedSymbols(uni(65))", "RemoveRepeatedSymbols"), "A");
}

class ApplyCleanUpFileTest : public ::testing::Test {
  protected:
    core::TempProgramFolder prog;
    void SetUp() override {
        core::ResetSettings();
        core::Globals().CleanerFolder = prog / "BookCleaner";
        core::MakeDir(core::Globals().CleanerFolder);
    }
    void TearDown() override {
        // These globals outlive a test; without the resets the next test would start with this
        // one's folder, settings and rows.
        core::ResetGlobals();
        core::ResetSettings();
        ResetRuleSet();
    }
    // The low n bytes of v, lowest first. The cast to unsigned keeps the shift well defined for
    // negative values: Int(-1, 4) is four FF bytes.
    static std::string Int(int64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
        return s;
    }
    static std::string Text(const std::string& ascii) {
        // The length field is the index of the last byte, so an empty text is -1 with no bytes
        // after it, and "a" is 1 followed by 61 00.
        if (ascii.empty()) return Int(-1, 4);
        std::string out = Int(static_cast<int64_t>(ascii.size() * 2 - 1), 4);
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    }
    void WriteRules(const std::string& name, const std::vector<CleanUpRow>& rows) {
        // Eight header bytes come first: the row count in four, then two 2-byte numbers. The
        // records follow without padding, so the order of fields must match the reader's exactly.
        std::string bytes = Int(static_cast<int64_t>(rows.size()), 4) + Int(4, 2) + Int(1, 2);
        for (const CleanUpRow& r : rows)
            bytes += Text(r.Find) + Text(r.Replace) + Int(r.CaseSensitive, 2) + Int(r.RegExp, 2) +
                     Int(r.Enabled, 2);
        core::WriteWholeFile(core::JoinPath(core::Globals().CleanerFolder, name), bytes);
    }
};

TEST_F(ApplyCleanUpFileTest, StageFile) {
    // On "xxaA" the first row turns "xx" into FF, and the second, which minds case, changes "a"
    // but not "A".
    WriteRules("r.bcf", {Row("x+", "uni(1103)", false, true), Row("a", "b", true)});
    core::Settings().CleanerRuleFile = "shown.bcf";
    std::string text = "xxaA";
    int32_t codePage = 1251;
    // Either spelling means no file for the stage, and the text stays as it was.
    for (const char* none : {"none", "None"}) {
        ApplyCleanUpFile(none, text, codePage, true);
        EXPECT_EQ(text, "xxaA") << none;
    }
    ApplyCleanUpFile("r.bcf", text, codePage, true);
    EXPECT_EQ(text,
              "\xFF"
              "bA");
    EXPECT_EQ(core::Settings().CleanerRuleFile, "shown.bcf");
    // A negative code page becomes the book language's.
    text = "xx";
    // The code page is passed by reference and written back. It has to be settled before the rows
    // run, because uni(1103) becomes a byte only through a code page.
    codePage = -1;
    ApplyCleanUpFile("r.bcf", text, codePage, false);
    EXPECT_EQ(codePage, 1251);
    EXPECT_EQ(text, "\xFF");
}

}  // namespace
}  // namespace cleaner

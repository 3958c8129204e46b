#include <gtest/gtest.h>

#include "tomeaudit/FileNameHelpers.h"
#include "tomeaudit/FindInFound.h"
#include "tomeaudit/TomeauditState.h"

using namespace tomeaudit;

namespace {

ResultRows Authors(const std::vector<std::string>& authors) {
    ResultRows rows;
    for (const std::string& a : authors) rows.AppendRow(a);
    return rows;
}

// Presses the button until it reports no match; the (row, position) of each match.
std::vector<std::pair<int32_t, int32_t>> PressUntilNotFound(const ResultRows& rows,
                                                            FindInFoundState& state) {
    std::vector<std::pair<int32_t, int32_t>> matches;
    for (int i = 0; i < 20; ++i) {
        const FindInFoundResult r = FindNextInFound(rows, state, 0, "author", "ann", false, false);
        if (r.Outcome != FindOutcome::Found) break;
        matches.push_back({state.FoundRow, state.FoundPos});
    }
    return matches;
}

TEST(TomeauditFindInFound, WalksEveryMatchThenStartsAgainOneRowAbove) {
    const ResultRows rows = Authors({"Smith", "Joanna Ann", "Gogol", "Hanna"});
    FindInFoundState state;
    EXPECT_EQ(PressUntilNotFound(rows, state),
              (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {2, 8}, {4, 2}}));
    EXPECT_EQ(state.FindCaption, "find");
    EXPECT_EQ(state.FoundRow, 4);
    // The next press starts at the row above the last match.
    const FindInFoundResult again = FindNextInFound(rows, state, 0, "author", "ann", false, false);
    EXPECT_EQ(again.Outcome, FindOutcome::Found);
    EXPECT_EQ(again.EntryRow, 4);
    EXPECT_EQ(state.FoundRow, 4);

    // A clicked row (3) moves the start to the row above it.
    FindInFoundState clicked;
    clicked.FoundRow = 4;
    const FindInFoundResult r = FindNextInFound(rows, clicked, 3, "author", "ann", false, false);
    EXPECT_EQ(clicked.FoundRow, 2);
    EXPECT_EQ(r.CellText, "Joanna Ann");
}

// A letter the system's page lacks stands in the cells as its reference
// ("&#261;"), and so does a typed one: either case of the word finds it, and
// the match is placed and measured in the cell's own bytes.
TEST(TomeauditFindInFound, LettersKeptAsReferencesAreFoundInEitherCase) {
    const struct {
        const char *cell, *typed;
        bool matchCase, wholeWord;
        const char* matched;  // "" when nothing is found
    } cases[] = {
        {"Ksi\u0119ga \u0105\u0119", "KSI\u0118GA", false, false, "Ksi\u0119ga"},
        {"KSI\u0118GA", "ksi\u0119ga", false, false, "KSI\u0118GA"},
        {"\u0141\u00F3d\u017A", "\u0142\u00D3D\u0179", false, false, "\u0141\u00F3d\u017A"},
        {"\u0401\u0436 \u0141ukasz", "\u0142UKASZ", false, true, "\u0141ukasz"},
        {"Stary Kr\u0105g", "kr\u0104g", false, true, "Kr\u0105g"},
        {"Ksi\u0119ga", "KSI\u0118GA", true, false, ""},
        {"Ksi\u0119ga", "Ksi\u0119ga", true, false, "Ksi\u0119ga"},
        {"Kr\u0105gi", "kr\u0104g", false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " / " + c.typed);
        ResultRows rows;
        rows.AppendRow("Smith");
        rows.AppendRow(CellTextOf(c.cell));
        FindInFoundState state;
        const FindInFoundResult r = FindNextInFound(rows, state, 0, "author", CellTextOf(c.typed),
                                                    c.matchCase, c.wholeWord);
        if (*c.matched == '\0') {
            EXPECT_EQ(r.Outcome, FindOutcome::NotFound);
            continue;
        }
        ASSERT_EQ(r.Outcome, FindOutcome::Found);
        EXPECT_EQ(state.FoundRow, 2);
        const std::string cell = CellTextOf(c.cell);
        const std::string matched = CellTextOf(c.matched);
        EXPECT_EQ(cell.substr(static_cast<size_t>(state.FoundPos - 1), matched.size()), matched);
        EXPECT_EQ(r.MatchLength, static_cast<int32_t>(matched.size()));
    }
}

TEST(TomeauditFindInFound, MessagesAndAnUnknownColumn) {
    FindInFoundState state;
    const ResultRows empty;
    FindInFoundResult r = FindNextInFound(empty, state, 0, "author", "ann", false, false);
    EXPECT_EQ(r.Outcome, FindOutcome::TableEmpty);
    EXPECT_EQ(FindInFoundMessage(r.Outcome), "table is empty");
    const ResultRows rows = Authors({"Joanna Ann"});
    r = FindNextInFound(rows, state, 0, "author", "", false, false);
    EXPECT_EQ(FindInFoundMessage(r.Outcome), "\"find\" field is empty");
    r = FindNextInFound(rows, state, 0, "publisher", "ann", false, false);
    EXPECT_EQ(r.Outcome, FindOutcome::NotFound);
    EXPECT_EQ(state.FindCaption, "find");
}

TEST(TomeauditFindInFound, SettingsWindowTakeOverAndFolderText) {
    ResetTome();
    const std::vector<std::string> offered =
        TakeOverSettings(" TXT;FB2 ", {{"\\a\\", false}, {"\\b\\", true}, {"\\c\\", false}});
    EXPECT_EQ(Tome().BookExtensions, "txt;fb2");
    EXPECT_EQ(offered, (std::vector<std::string>{"\\b\\"}));
    EXPECT_EQ(Tome().LibraryFolderCount, 3);
    EXPECT_EQ(Tome().LibraryFolderUsed, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(SearchInText({"C:\\Books", "D:\\Lib"}), "C:\\Books; D:\\Lib");
    EXPECT_EQ(SearchInText({}), "");
    ResetTome();
}

}  // namespace

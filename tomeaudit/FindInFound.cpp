/*
 * Steps through the matches in one result column, one match per call, and moves the settings
 * window's values into the shared state. FindNextInFound keeps its place in the caller's
 * FindInFoundState: the row, the byte position and a caption that doubles as the mode, "next"
 * after a match and "find" after a failure. TakeOverSettings stores into Tome(), where
 * AddFoundFile reads the extensions.
 */
#include "tomeaudit/FindInFound.h"

#include <iterator>

#include "core/InterfaceLanguage.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "tomeaudit/TomeauditState.h"

namespace tomeaudit {

namespace {

// The first row to look at, or 0 when the search is past the end.
int32_t FirstRow(FindInFoundState& state, int32_t rowCount) {
    if (state.FoundRow < 1) state.FoundRow = 1;
    // With FoundRow 4, "next" starts at row 4 again, where more matches may follow, and "find"
    // starts at row 3.
    int32_t first = state.FindCaption == "next" ? state.FoundRow : state.FoundRow - 1;
    if (first > rowCount) return 0;
    return first < 1 ? 1 : first;
}

FindInFoundResult Ended(FindInFoundState& state, FindInFoundResult result, FindOutcome outcome) {
    state.FindCaption = "find";
    result.Outcome = outcome;
    return result;
}

}  // namespace

std::string FindInFoundMessage(FindOutcome outcome) {
    if (outcome == FindOutcome::TableEmpty) return core::Msg("table is empty", "таблица пуста");
    if (outcome == FindOutcome::FindTextEmpty)
        return core::Msg("\"find\" field is empty", "поле \"find\" пусто");
    return "";
}

int32_t ColumnOfKey(const std::string& key) {
    for (size_t i = 0; i < std::size(ColumnKeys); ++i)
        if (key == ColumnKeys[i]) return static_cast<int32_t>(i);
    return -1;
}

FindInFoundResult FindNextInFound(const ResultRows& rows, FindInFoundState& state,
                                  int32_t currentItem, const std::string& columnKey,
                                  const std::string& find, bool matchCase, bool wholeWord) {
    FindInFoundResult result;
    const int32_t n = rows.RowCount();
    if (currentItem >= 1 && currentItem <= n) state.FoundRow = currentItem;
    if (n == 0) return Ended(state, result, FindOutcome::TableEmpty);
    // An unknown key gives -1 and needs no test here: CellText answers empty text for that column,
    // so no row matches.
    result.Column = ColumnOfKey(columnKey);
    if (find.empty()) return Ended(state, result, FindOutcome::FindTextEmpty);
    const int32_t first = FirstRow(state, n);
    // Read after FirstRow, which raises a FoundRow below 1 to 1.
    result.EntryRow = state.FoundRow;
    if (first == 0) return Ended(state, result, FindOutcome::NotFound);
    state.FoundPos = state.FoundPos > 0 ? state.FoundPos + 1 : 1;
    const CellSearch search{find, matchCase, wholeWord, false};
    for (int32_t row = first; row <= n; ++row) {
        int32_t found = 0, position = 0;
        // FoundPos goes in by reference as the start. A miss sets it to 1, so the first row
        // resumes one byte after the last match while later rows are read from their first byte.
        result.CellText =
            FindInListRow(search, rows, row, result.Column, found, position, state.FoundPos);
        if (found == 0) continue;
        state.FoundRow = found;
        state.FoundPos = position;
        state.FindCaption = "next";
        result.Outcome = FindOutcome::Found;
        return result;
    }
    result.CellText.clear();
    return Ended(state, result, FindOutcome::NotFound);
}

std::vector<std::string> TakeOverSettings(
    const std::string& extensions, const std::vector<std::pair<std::string, bool>>& folders) {
    TomeauditState& t = Tome();
    // Lower case is needed because AddFoundFile lowers a file's extension and IsBookExtension
    // compares exactly.
    t.BookExtensions = core::LowerInCodePage(core::TrimBlanks(extensions), winapi::AnsiCodePage);
    t.LibraryFolderCount = static_cast<int16_t>(folders.size());
    // Folders are kept from index 1, hence the extra element; unchecked ones are stored too but
    // not offered.
    t.LibraryFolders.assign(folders.size() + 1, "");
    t.LibraryFolderUsed.assign(folders.size() + 1, false);
    std::vector<std::string> offered;
    for (size_t k = 0; k < folders.size(); ++k) {
        t.LibraryFolders[k + 1] = folders[k].first;
        t.LibraryFolderUsed[k + 1] = folders[k].second;
        if (folders[k].second) offered.push_back(folders[k].first);
    }
    return offered;
}

std::string SearchInText(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& f : folders) text += "; " + f;
    text = core::TrimBlanks(text);
    // "\A" and "\B" have become "; \A; \B" by now, and the leading separator is cut off.
    if (text.rfind("; ", 0) == 0) text.erase(0, 2);
    return text;
}

}  // namespace tomeaudit

/*
 * Moves the find and replace histories between their lists and files, decides which text may enter
 * the boxes, and computes the window's new size. The history functions take their names from
 * HistoryFiles, so one regExp flag picks the same pair for loading, saving and the dialogs. Text
 * limits count decoded characters, not bytes. TakeSelectionForFind works on the shared FindState()
 * and can switch it to the selection scope.
 */
#include "cleaner/FindWindowLogic.h"

#include <algorithm>

#include "cleaner/CleanerMessages.h"
#include "cleaner/FindReplace.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {

namespace {

// The first `count` characters of a UTF-8 text.
std::string FirstChars(const std::string& utf8, int count) {
    // DecodeUtf8 moves pos past a whole character, so the cut cannot split a multi-byte one: for
    // count 2 and "éab", pos goes 0, 2, 3 and three bytes come back.
    size_t pos = 0;
    for (int i = 0; i < count && pos < utf8.size(); ++i) winapi::DecodeUtf8(utf8, pos);
    return utf8.substr(0, pos);
}

}  // namespace

int Utf8CharCount(const std::string& utf8) {
    int n = 0;
    for (size_t pos = 0; pos < utf8.size(); ++n) winapi::DecodeUtf8(utf8, pos);
    return n;
}

HistoryFilePair HistoryFiles(bool regExp) {
    const auto [find, replace] = BookView().HistoryFiles(regExp);
    return {find, replace};
}

void LoadHistoryLists(HistoryList& find, HistoryList& replace, bool regExp) {
    const HistoryFilePair files = HistoryFiles(regExp);
    HistoryItems items;
    // One buffer serves both files, so this relies on each load replacing the entries already in
    // it.
    LoadFindHistory(items, files.Find);
    FillHistoryList(find, items);
    LoadFindHistory(items, files.Replace);
    FillHistoryList(replace, items);
}

void SaveHistoryLists(const HistoryList& find, const HistoryList& replace, bool regExp) {
    const HistoryFilePair files = HistoryFiles(regExp);
    HistoryItems items;
    ReadHistoryList(find, items);
    WriteFindHistory(items, files.Find);
    ReadHistoryList(replace, items);
    WriteFindHistory(items, files.Replace);
}

HistoryFileKind HistoryKind(bool replaceList, bool regExp) {
    const HistoryFilePair files = HistoryFiles(regExp);
    HistoryFileKind kind;
    kind.Extension =
        core::FileOperation(core::FaExtension, replaceList ? files.Replace : files.Find);
    const char* what = replaceList ? "replace history " : "find history ";
    // For the extension "abc" and the regular-expression replace list this gives "replace history
    // (RegExp) (*.abc)|*.abc|".
    kind.Filter = std::string(what) + (regExp ? "(RegExp) " : "") + "(*." + kind.Extension +
                  ")|*." + kind.Extension + "|";
    return kind;
}

bool SaveHistoryToChosenFile(const HistoryItems& items, const HistoryFileKind& kind,
                             const std::string& chosen) {
    // The final name is settled before the existence test, so the question concerns the file that
    // will be written, not the name typed in the dialog.
    const HistorySaveAs target = HistorySaveAsTarget(items, chosen, kind.Extension);
    if (!target.Message.empty()) {
        core::MsgInfo(target.Message);
        return false;
    }
    if (core::FileExists(target.Path)) {
        core::MsgAsk(Msg(MsgId::FileExistsReplace, core::Utf8Text(core::ShownPath(target.Path))),
                     "", Msg(MsgId::Yes), Msg(MsgId::No));
        if (core::MsgBoxResult().MsgBoxAnswer != "yes") return false;
    }
    return WriteFindHistory(items, target.Path);
}

bool LoadHistoryFromFile(HistoryList& list, const std::string& path) {
    // Tested before the list is touched, since filling it from a missing file would empty it.
    if (path.empty() || !core::FileExists(path)) return false;
    HistoryItems items;
    LoadFindHistory(items, path);
    FillHistoryList(list, items);
    return true;
}

std::string PastedBoxText(const std::string& given, const std::string& clipboard, int limit) {
    std::string text = given;
    if (text.empty()) {
        text = clipboard;
        // The search resumes at the erased place itself, because the next pair may have moved
        // there: "a\r\n\r\nb" is cut twice at 1 and becomes "ab".
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.erase(at, 2);
    }
    return limit > 0 ? FirstChars(text, limit) : text;
}

BoxTextPick BookSelectionForBox(const std::string& selected) {
    // Trimming serves the test only; accepted text keeps its outer blanks.
    if (core::TrimBlanks(selected).empty()) return {"", "no text selected in the main window"};
    if (Utf8CharCount(selected) > MaxBoxText)
        return {"", "too long text selected in the main window"};
    return {selected, ""};
}

std::string TakeSelectionForFind() {
    html::Document* doc = FindBook();
    FindSearchState& st = FindState();
    if (doc == nullptr || st.Window == nullptr) return "";
    const html::TextRange sel = html::GetSelection(doc).CreateRange();
    const int width = SelectionWidthForFind(sel);
    if (width > MaxPointSelectionWidth) {
        st.Window->SetSelectionOption(true);
        ResetSearchRange(false);
        return "";
    }
    if (width < 1 || sel.IsCollapsed()) return "";
    const std::string text = doc->ToUtf8(sel.Text());
    // Text over the limit is dropped, not cut, and the scope stays as it was, unlike for a wide
    // selection.
    return Utf8CharCount(text) <= MaxBoxText ? text : "";
}

FindWindowFit FitFindWindow(const FindWindowFitRequest& r) {
    FindWindowFit fit;
    fit.Height = r.FixedHeight;
    fit.Width = std::max(r.Width, r.MinWidth);
    // With width 400, buttons ending at 280 and a gap of 10 the shift is 110; once they end at 390
    // it is 0. A negative shift moves them left.
    fit.Shift = fit.Width - r.ButtonsRight - r.Gap;
    return fit;
}

}  // namespace cleaner

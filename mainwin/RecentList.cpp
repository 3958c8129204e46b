/*
 * Keeps the recent-books rows in step with the open book. Callers count entries from 1 while the
 * vector counts from 0, so the functions taking an index subtract one. View state travels both
 * ways: SaveBookStateToRecentList writes it into entry 1, and RestoreRecentBookSettings brings it
 * back from there. ChooseRecentBook joins these steps for a menu click and hands back the opening
 * for its caller to carry out.
 */
#include "mainwin/RecentList.h"

#include <algorithm>
#include <cmath>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/OpenBook.h"
#include "platform/html/Dom.h"

namespace mainwin {
namespace {

// The view is held as a plain pointer and is not deleted here, so a window that goes away has to
// be unbound with null first.
RecentMenuView*& MenuView() {
    static RecentMenuView* view = nullptr;
    return view;
}

// Code here reaches the rows through this function, which has an empty list filled with its
// default row first; that is why list[0] is read elsewhere without a size check.
std::vector<core::RecentBook>& List() {
    std::vector<core::RecentBook>& list = core::Settings().Recent;
    if (list.empty()) core::SetDefaultRecentRow(core::Settings());
    return list;
}

// The counters follow the list's length: all of it in memory, at most
// RecentStoredMax in the menu and the settings file.
void UpdateCounts() {
    core::SettingsState& s = core::Settings();
    const size_t count = List().size();
    s.RecentCount = static_cast<int16_t>(count);
    s.RecentMenuCount = static_cast<int16_t>(std::min(count, core::RecentStoredMax));
}

// A placeholder standing in front of real entries does not count as empty; ChooseRecentBook deals
// with that case itself.
bool IsEmptyList() {
    return List().size() == 1 && List()[0].BookName == EmptyRecentName;
}

// Fields 4 to 23 of an entry into the current book's owners.
void CopyViewStateToCurrentBook(const core::RecentBook& e) {
    core::SetCurrentViewState(e);
    // Kept apart from the other view state because AddNewRecentEntry puts this share into the
    // entry it inserts.
    MainWin().EntryPositionShare = e.PositionShare;
}

// All 23 fields of an entry into the current book.
void CopyEntryToCurrentBook(const core::RecentBook& e) {
    MainWin().Book.InputPath = e.InputPath;
    core::CurrentBookFile() = e.LoadedPath;
    MainWin().Book.BookName = e.BookName;
    CopyViewStateToCurrentBook(e);
}

html::Element* ShownBookBody() {
    bookdoc::LiveDocumentHooks& h = bookdoc::LiveDocHooks();
    html::Document* doc = h.FileDoc.IsBound() ? h.FileDoc() : nullptr;
    return doc ? doc->Body() : nullptr;
}

// The body's scroll offset of the book view, or the last one read.
double ReadBodyScrollTop() {
    // Without a bound document or a body the earlier reading stays, so a save can still work with
    // the last known offset.
    if (html::Element* body = ShownBookBody()) MainWin().BodyScrollTop = body->ScrollTop();
    return MainWin().BodyScrollTop;
}

// The body's whole height in the book view, or the last one read.
double ReadBodyScrollHeight() {
    if (html::Element* body = ShownBookBody()) MainWin().BodyScrollHeight = body->ScrollHeight();
    return MainWin().BodyScrollHeight;
}

void ReportFilesGone(const core::RecentBook& e) {
    ShowMainMessage(Msg(MsgId::RecentFilesGone, core::Utf8Text(core::ShownPath(e.LoadedPath)),
                        core::Utf8Text(core::ShownPath(e.InputPath))));
}

}  // namespace

void SetRecentMenuView(RecentMenuView* view) {
    MenuView() = view;
}

core::RecentBook CurrentBookEntry(const core::BookSession& book) {
    core::RecentBook e;
    e.InputPath = book.InputPath;
    e.LoadedPath = book.LoadedPath;
    e.BookName = book.BookName;
    core::GetCurrentViewState(e);
    return e;
}

std::vector<RecentMenuItem> RecentMenuItems() {
    std::vector<RecentMenuItem> items;
    const std::vector<core::RecentBook>& list = List();
    const size_t shown = std::min(list.size(), core::RecentStoredMax);
    for (size_t i = 0; i < shown; ++i) items.push_back({list[i].BookName, i == 0});
    return items;
}

void MakeRecentFilesMenu() {
    if (MenuView()) MenuView()->ShowRecentItems(RecentMenuItems());
}

void AddNewRecentEntry(const core::BookSession& book) {
    std::vector<core::RecentBook>& list = List();
    core::RecentBook e = CurrentBookEntry(book);
    if (list[0].BookName != EmptyRecentName) {
        // Replaces the share that CurrentBookEntry gathered; an entry that takes the placeholder's
        // place keeps the gathered one.
        e.PositionShare = MainWin().EntryPositionShare;
        list.insert(list.begin(), e);
    } else {
        list[0] = e;
    }
    UpdateCounts();
    MakeRecentFilesMenu();
}

void RemoveRecentEntry(int index) {
    std::vector<core::RecentBook>& list = List();
    // An index out of range leaves the list alone, but the menu is still drawn again.
    if (index < 1 || static_cast<size_t>(index) > list.size()) {
        MakeRecentFilesMenu();
        return;
    }
    if (list.size() > 1) {
        list.erase(list.begin() + (index - 1));
        // Whatever index was taken out, the entry now in front is copied into the current book:
        // removing entry 1 of A, B, C puts B's paths, name and view state there.
        CopyEntryToCurrentBook(list[0]);
        UpdateCounts();
    } else if (list[0].BookName != EmptyRecentName) {
        // Only the name changes; the row stays, so the list keeps its length of one and the
        // counters need no update.
        list[0].BookName = EmptyRecentName;
    }
    MakeRecentFilesMenu();
}

void MoveRecentEntryToTop(int index) {
    std::vector<core::RecentBook>& list = List();
    if (index > 1 && static_cast<size_t>(index) <= list.size()) {
        // Moved out before the erase, which would destroy it: choosing entry 3 of A, B, C leaves
        // A, B and then gives C, A, B. The length is unchanged, so the counters stay as they are.
        core::RecentBook chosen = std::move(list[index - 1]);
        list.erase(list.begin() + (index - 1));
        list.insert(list.begin(), std::move(chosen));
    }
    MakeRecentFilesMenu();
}

void SaveBookStateToRecentList(const core::BookSession& book) {
    std::vector<core::RecentBook>& list = List();
    const std::string& name = book.BookName;
    if (name.empty()) {
        // With several entries nothing is written: entry 1 is another book.
        if (list.size() == 1) list[0].BookName = EmptyRecentName;
        return;
    }
    // No guard: a height of 0 gives a share that is not a number (or an
    // infinite one when the view was scrolled), which the restore repairs.
    const double share = ReadBodyScrollTop() / ReadBodyScrollHeight();
    // An offset of 300 in a body 1200 high gives 0.25. It is stored before CurrentBookEntry
    // collects the view state for the row.
    core::Settings().BookScrollShare = share;
    list[0] = CurrentBookEntry(book);
}

void RestoreRecentBookSettings() {
    core::RecentBook& first = List()[0];
    // The repair is made through a reference, so the row in the list is mended too and the bad
    // share does not come back at the next restore.
    if (!std::isfinite(first.PositionShare)) {
        first.PositionShare = 0;
        MainWin().BodyScrollTop = 0;
    }
    CopyViewStateToCurrentBook(first);
}

core::BookOpening ChooseRecentBook(int element) {
    if (IsEmptyList() || element < 0 || static_cast<size_t>(element) >= List().size()) return {};
    int index = element + 1;
    if (List()[index - 1].BookName == EmptyRecentName) return {};
    // Dropping the placeholder moves the other rows up by one: element 2 is index 3 and becomes 2.
    // Element 0 has already returned above, so the index cannot fall below 1.
    if (List()[0].BookName == EmptyRecentName) {
        RemoveRecentEntry(1);
        --index;
    }
    // A copy, because the steps below erase, move and overwrite rows of the list.
    const core::RecentBook chosen = List()[index - 1];
    core::BookOpening opening;
    if (core::FileExists(chosen.LoadedPath)) {
        opening.Path = chosen.LoadedPath;
        opening.Mode = core::OpeningMode::RecentList;
    } else if (core::FileExists(chosen.InputPath)) {
        opening.Path = chosen.InputPath;
        opening.Mode = core::OpeningMode::RecentReimport;
    } else {
        ReportFilesGone(chosen);
        RemoveRecentEntry(index);
        return {};
    }
    opening.WithRow(chosen.InputPath, chosen.LoadedPath);
    // The order matters: the save writes into entry 1, so after the move it would overwrite the
    // chosen book's row with the state of the book being left. The restore reads entry 1 and
    // therefore has to follow the move.
    SaveBookStateToRecentList(MainWin().Book);
    MoveRecentEntryToTop(index);
    RestoreRecentBookSettings();
    return opening;
}

}  // namespace mainwin

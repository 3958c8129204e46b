#pragma once
// The recent-books list: the books the user worked on, newest first, each with
// its view state. Entry 1 stands for the open (or last open) book. The list
// lives in the settings (core::Settings().Recent, RecentCount and the shown
// count RecentMenuCount, at most core::RecentStoredMax) and is stored with them; the current book's
// values are read from and written to their owners (see MainWinState::Book).
#include <string>
#include <vector>

#include "core/BookOpening.h"
#include "core/SettingsStore.h"

namespace core {
struct BookSession;
}

namespace mainwin {

// The caption of the empty list's one entry.
inline constexpr const char* EmptyRecentName = "Empty";

struct RecentMenuItem {
    std::string Caption;  // the entry's book name (code-page bytes)
    bool Checked = false;
    bool operator==(const RecentMenuItem&) const = default;
};

// The File menu's "recent books" items as the window shows them.
class RecentMenuView {
  public:
    virtual ~RecentMenuView() = default;
    virtual void ShowRecentItems(const std::vector<RecentMenuItem>& items) = 0;
};
// The window that shows the menu (null: the list is kept without a menu).
void SetRecentMenuView(RecentMenuView* view);

// The open book as a list entry, every field from its owner.
core::RecentBook CurrentBookEntry(const core::BookSession& book);

// The menu's items: entries 1 to the shown count, the first one checked.
std::vector<RecentMenuItem> RecentMenuItems();
void MakeRecentFilesMenu();
// The open book becomes a new entry 1 (every opening from outside adds one).
void AddNewRecentEntry(const core::BookSession& book);
// Takes entry `index` (from 1) out; the only real entry becomes "Empty".
void RemoveRecentEntry(int index);
// Entry `index` becomes entry 1 with all its fields; the rest move down.
void MoveRecentEntryToTop(int index);
// Writes the open book's state into entry 1.
void SaveBookStateToRecentList(const core::BookSession& book);
// Copies entry 1's view state (not its paths or name) into the current book.
void RestoreRecentBookSettings();

// The opening a click on menu element `element` (entry element + 1) makes:
// the entry's working file as it is (mode RecentList), or its input imported
// again when the working file is gone (RecentReimport). Its path is empty
// when the click opens nothing (the empty list, an "Empty" entry, or a book
// whose files are both gone, which is reported and removed).
core::BookOpening ChooseRecentBook(int element);

}  // namespace mainwin

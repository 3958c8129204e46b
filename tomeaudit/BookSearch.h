#pragma once
// The walk that finds book files whose names hold a word: every chosen
// library folder with all its subfolders, one result row per book file whose
// extension is in the book extension list. The walk runs on the window's
// thread and lets the window handle its input at every folder, so that "stop"
// can end it.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tomeaudit/ResultList.h"

namespace tomeaudit {

// The search window as the walk sees it.
class ISearchWindow : public IListWindow {
  public:
    // The word box (UTF-8, as typed: its letters are matched as letters,
    // its "*" and "?" as wildcards) and the items of the folder list.
    virtual std::string Word() const = 0;
    virtual std::vector<std::string> FolderItems() const = 0;
    // Lets the window handle its pending input once.
    virtual void PumpEvents() = 0;
    // The first status panel.
    virtual void SetStatus(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Hourglass, no selected file, "go", "view" and "delete" off, "stop" on.
    virtual void SearchStarting() = 0;
    // "stop" off, the pointer back to normal.
    virtual void SearchEnded() = 0;
};

// One whole search with the window's word and folders.
void StartSearch(ISearchWindow& window);
// Searches one folder tree; true when it ended because a stop was asked for.
bool SearchFolder(ISearchWindow& window, const std::string& folder, const std::string& mask);
// Looks at one found file and appends its row when it is a book file.
void AddFoundFile(ISearchWindow& window, const std::string& path);

// The mask of a word: "*" before and after unless it is there already.
std::string SearchMask(const std::string& word);
// True when a file of this extension (lower case) is a book file.
bool IsBookExtension(const std::string& extension, const std::string& bookExtensions);
// "yyyy.mm.dd hh:mm" of a time in local time; "" when it cannot be converted.
std::string FoundDateText(std::time_t when);
// The hidden sort keys of the size and series columns.
std::string SizeSortKey(const std::string& digits);
std::string SeriesSortKey(const std::string& series);

}  // namespace tomeaudit

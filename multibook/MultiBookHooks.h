#pragma once
// What the join and page-image windows need of higher folders and of the
// main window, bound at the program's start.
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace multibook {

// The Multi BookImage window as the page-image batch routine drives it.
class IBookImageBatchWindow {
  public:
    virtual ~IBookImageBatchWindow() = default;
    // The books in list order.
    virtual std::vector<std::string> BookPaths() const = 0;
    // The six commands: off at the start of a run, on at its end.
    virtual void EnableCommands(bool enabled) = 0;
    // Selects the book being made (only that one) and scrolls it to the top.
    virtual void ShowCurrentBook(int index) = 0;
    virtual void SetOverallProgress(int done, int total) = 0;
    virtual void SetBookProgress(int percent) = 0;
    virtual void SetCounts(int made, int failed) = 0;
};

struct MultiBookHooksState {
    // Makes a page-image book of every listed book, writing the run's log.
    core::ServiceSlot<void(IBookImageBatchWindow& window)> MakeMultiBookImages{
        "MultiBookHooks.MakeMultiBookImages", "bookimage"};
    // The main window's opening of a file brought in: the state of the
    // current book recorded, then the file loaded into the editor.
    core::ServiceSlot<void(const std::string& path)> OpenJoinedBook{"MultiBookHooks.OpenJoinedBook",
                                                                    "mainwin"};
    // Opens a job's input book in the editor as the user's opening does
    // (the importer by the extension); a failure leaves the old book.
    core::ServiceSlot<void(const std::string& path)> OpenBookForJob{"MultiBookHooks.OpenBookForJob",
                                                                    "mainwin"};
    // The help window: Russian page, English page, title.
    core::ServiceSlot<void(const std::string& russianPage, const std::string& englishPage,
                           const std::string& title)>
        ShowCurrentHelp{"MultiBookHooks.ShowCurrentHelp", "navhelp"};
};
MultiBookHooksState& MultiBookHooks();

}  // namespace multibook

#pragma once
// What the join and page-image windows need of the main window and of the
// page-image maker, passed in at the program's start.
#include <string>
#include <vector>

#include "core/PassedIn.h"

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
    // The device whose books the run makes, named in the status line as the
    // run starts.
    virtual void ShowRunDevice(const std::string& /*device*/) {}
    // Asked before each book after the first: true ends the run there (the
    // window was closed).
    virtual bool StopRequested() const { return false; }
};

// What the join and page-image windows hand to the main window and to the
// page-image maker. While nothing is passed in, the page-image window offers
// no run.
class IMultiBookWork {
  public:
    virtual ~IMultiBookWork() = default;
    // Makes a page-image book of every listed book, writing the run's log.
    virtual void MakeMultiBookImages(IBookImageBatchWindow& /*window*/) {
        core::NotPassedIn("IMultiBookWork.MakeMultiBookImages", "bookimage");
    }
    // The main window's opening of a file brought in: the state of the
    // current book recorded, then the file loaded into the editor.
    virtual void OpenJoinedBook(const std::string& /*path*/) {
        core::NotPassedIn("IMultiBookWork.OpenJoinedBook", "mainwin");
    }
    // Opens a job's input book in the editor as the user's opening does
    // (the importer by the extension); a failure leaves the old book.
    virtual void OpenBookForJob(const std::string& /*path*/) {
        core::NotPassedIn("IMultiBookWork.OpenBookForJob", "mainwin");
    }
};
core::PassedIn<IMultiBookWork>& MultiBookWork();

}  // namespace multibook

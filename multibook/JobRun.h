#pragma once
// A job made unattended: every row's input opened in the editor through the
// main window's importers, then made by the output type's batch entry with
// the row's values, one row after the other, with a log and no question.
#include <string>
#include <vector>

#include "multibook/JobTable.h"

namespace multibook {

// What a run does with the books of its rows that are in the output folder
// already (a run before, a restart): asked once when the run begins.
enum class ExistingBooks { Ask, Replace, NewNames, GoOn };

struct JobRunRequest {
    std::string OutputType;    // a name of the type list
    std::string OutputFolder;  // the output path box
    bool KeepHtml0 = false;    // each working html0 kept beside its output
    ExistingBooks Existing = ExistingBooks::Ask;
};

class IJobRunProgress {
  public:
    virtual ~IJobRunProgress() = default;
    virtual void SetRowRange(int rows) = 0;
    virtual void ShowRow(int row, const std::string& inputFile) = 0;
    virtual void SetRowsDone(int done) = 0;
    // Asked before each book: true ends the run there (the window closed).
    virtual bool StopRequested() { return false; }
};

// A book made of what its damaged input held, or one not made: the input
// (a program path) and what was wrong (UTF-8).
struct DamagedBook {
    std::string Input, Note;
};

struct JobRunResult {
    // Failed counts the rows not made and the files the job left out.
    int Made = 0, Failed = 0;
    // Rows whose book was there already and was kept (a run that goes on).
    int Kept = 0;
    // The person closed the question about books there already: nothing ran.
    bool Cancelled = false;
    std::vector<std::string> Outputs;
    std::vector<DamagedBook> Damaged;
    std::vector<DamagedBook> NotMade;
    // The run ended before its last book, as asked.
    bool Stopped = false;
};

// True when the job has rows and its output type has a batch entry.
bool JobRunAvailable(const MultiBookJobState& job, const std::string& outputType);

// A row's output name made safe as a file name in `folder`: the name part
// only, no "..", "_" for characters a file name cannot hold, at most 200
// bytes; a name that would land on an input file of the job, or on a file
// `made` earlier in the run, gets "_1", "_2"... With no extension (the maker
// picks it) a file of the same name part counts.
std::string SafeOutputName(const std::string& name, const std::string& folder,
                           const std::string& extension, const MultiBookJobState& job,
                           const std::vector<std::string>& made = {});

// The rows whose book is in the output folder already, by their row number.
std::vector<int32_t> RowsMadeBefore(const MultiBookJobState& job, const JobRunRequest& request);

// What the output type makes, for the log and the window: "Book Image" with
// the device its books are made for ("Book Image (Kavo Varnel)"); any other
// type as it is named.
std::string OutputTypeShown(const std::string& outputType);

// Runs the job. With books of its rows there already it first asks (unless
// the request says what to do) whether to replace them, to make the books
// under names of their own, or to go on with the rows not made yet; a closed
// box runs nothing. Messages shown meanwhile go to the log, answered by their
// first button; the book the editor held is opened again at the end. A row
// whose title or author is empty takes the book's own. The log (UTF-8) has
// an entry for each book begun; a stop asked ends the run before the next.
JobRunResult RunJob(MultiBookJobState& job, const JobRunRequest& request,
                    IJobRunProgress* progress);

// What the window says when a run ends with books not made or made of a
// damaged input (UTF-8): the counts, each book not made and why, each
// damaged book, and the log's path.
std::string RunEndMessage(const JobRunResult& result);

// The own book file's batch entry, on its maker.
void RegisterOwnBookBatchEntry();

}  // namespace multibook

#pragma once
// A job made unattended: every row's input opened in the editor through the
// main window's importers, then made by the output type's batch entry with
// the row's values, one row after the other, with a log and no question.
#include <string>
#include <vector>

#include "multibook/JobTable.h"

namespace multibook {

struct JobRunRequest {
    std::string OutputType;    // a name of the type list
    std::string OutputFolder;  // the output path box
    bool KeepHtml0 = false;    // each working html0 kept beside its output
};

class IJobRunProgress {
  public:
    virtual ~IJobRunProgress() = default;
    virtual void SetRowRange(int rows) = 0;
    virtual void ShowRow(int row, const std::string& inputFile) = 0;
    virtual void SetRowsDone(int done) = 0;
};

struct JobRunResult {
    int Made = 0, Failed = 0;
    std::vector<std::string> Outputs;
};

// True when the job has rows and its output type has a batch entry.
bool JobRunAvailable(const MultiBookJobState& job, const std::string& outputType);

// A row's output name made safe as a file name in `folder`: the name part
// only, no "..", "_" for characters a file name cannot hold, at most 200
// bytes; a name that would land on an input file of the job gets "_1", "_2"...
// With no extension (the maker picks it) an input of the same name counts.
std::string SafeOutputName(const std::string& name, const std::string& folder,
                           const std::string& extension, const MultiBookJobState& job);

// Runs the job. Messages shown meanwhile go to the log, answered by their
// first button; the book the editor held is opened again at the end.
JobRunResult RunJob(MultiBookJobState& job, const JobRunRequest& request,
                    IJobRunProgress* progress);

// The own book file's batch entry, on its maker.
void RegisterOwnBookBatchEntry();

}  // namespace multibook

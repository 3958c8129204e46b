#pragma once
// Quirejoin's program-wide values: the work folder, the page list page, the
// output of the last build, the builder's last message and the viewer it
// started. Tests reset them through ResetQuirejoin().
#include <cstdint>
#include <string>

namespace quirejoin {

struct QuirejoinState {
    // Program folder + "\TmpOut": made afresh for every build, gone after it.
    std::string WorkFolder;
    // Work folder + "\JoinedPng.html"; empty until a page list was written.
    std::string PageListPage;
    // The folder (with trailing "\") of the first listed image that exists.
    std::string OutputFolder;
    // Output folder + file-safe title + ".imp" of the last build that got so far.
    std::string OutputPath;
    // The builder's latest report, emptied when a build starts.
    std::string LastBuilderMessage;
    // The Quireview started last; 0 when none.
    int32_t ViewerProcessId = 0;
};

QuirejoinState& Quirejoin();
void ResetQuirejoin();

// The start-up values that follow from core's program folder.
void InitDefinitions();

}  // namespace quirejoin

#pragma once
// The Rocket output's program-wide values: what the last make left behind
// for the preview window and the shutdown.
#include <string>

namespace rocket {

struct RocketState {
    // The container of the last make (in TmpOut, gone after the run).
    std::string LastRbFile;
    // The book's title that the preview window shows and proposes as a name.
    std::string RbPreviewTitle;
    // The full path of the book in the output folder, set by the window.
    std::string RbOutputPath;
    // "author in book title": kept while the program runs, not in the settings.
    bool RocketAuthorInTitle = false;
};

RocketState& Rocket();
void ResetRocket();

}  // namespace rocket

#pragma once
// The Hiebook export run: the book prepared into "hietmp.htm" in the tools
// folder, the outside builder run there with its time-out question, the
// real title and author put into the book it wrote, and the book placed at
// the output path. Also the start of the device maker's PC program with a
// made book.
#include <string>

#include "core/ServiceSlot.h"
#include "devwriters/HiebookBook.h"

namespace devwriters {

struct HiebookState {
    // Seconds before the builder's time-out question.
    float BuilderTimeoutSeconds = 30;
};
HiebookState& Hiebook();
void ResetHiebook();

// What the window hands to a run.
struct HiebookRequest {
    std::string TitleBox, AuthorBox;
    std::string CoverPath;
    std::string OutputPath;
    HiebookOptions Options;
};

enum class HiebookOutcome { Made, Failed, Busy };

// The builder in the Hiebook tools folder, under its Windows name or without.
bool HiebookBuilderPresent();
// The whole run; the failure message has been shown when it failed (without
// the builder before anything is written). A run while another export makes
// a book does nothing (Busy).
HiebookOutcome HiebookMakeKml(const HiebookRequest& request);

// Deletes the work files and pictures of earlier runs from the tools folder.
void CleanHiebookTools();

// The routine of the help window that the Hiebook window calls.
struct HiebookServices {
    // The quick-help window: Russian page, English page, caption.
    core::ServiceSlot<void(const std::string&, const std::string&, const std::string&)>
        ShowCurrentHelp{"HiebookServices.ShowCurrentHelp", "navhelp"};
};
HiebookServices& HiebookHooks();

// HiDownloader is not part of this system: when its path names no file the
// path is emptied and the user told so.
void CheckForHieDownloader();
// "load book": HiDownloader started with the book's path as its one
// argument, not waited for. False when it was not started.
bool LoadBookIntoHiDownloader(const std::string& bookPath);

}  // namespace devwriters

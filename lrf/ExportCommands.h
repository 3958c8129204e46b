#pragma once
// The commands of the LRF export window: make and test book, the clean-up of
// the default output folder and the converter ticker, with the state they
// share with the writers. The book writers and the main window's name
// services are reached through the slots of ExportHooks.
#include <cstdint>
#include <string>

#include "core/ServiceSlot.h"
#include "lrf/ExportDialog.h"
#include "lrf/LrfState.h"

namespace lrf {

struct LrfExportState {
    // True from the window's load until it closes.
    bool LrfWindowOpen = false;
    // The IMG tag of a cover picture taken from the book ("" otherwise): the
    // writers leave that picture out of the body.
    std::string LrfCoverImageTag;
    // The character-width table of the chosen font (program path).
    std::string LrfWidthTableFile;
};
LrfExportState& LrfExport();
void ResetLrfExport();

struct ExportHooks {
    // The three book writers; each gets the export's request (its cover
    // picture path may change on the way).
    core::ServiceSlot<void(LrfExportRequest& request)> MakeVerySimpleLrf{
        "LrfExportHooks.MakeVerySimpleLrf", "lrf"};
    core::ServiceSlot<void(LrfExportRequest& request)> MakeSimpleLrf{"LrfExportHooks.MakeSimpleLrf",
                                                                     "lrf"};
    core::ServiceSlot<void(LrfExportRequest& request)> MakeAdvancedLrf{
        "LrfExportHooks.MakeAdvancedLrf", "lrf"};
    // The export windows' output path (folder\name.extension) from the
    // title alone; empty boxes become "untitled" and "unknown".
    core::ServiceSlot<std::string(std::string& title, std::string& author,
                                  const std::string& folder, bool dropGuillemets)>
        MakeOutputFileName{"LrfExportHooks.MakeOutputFileName", "mainwin"};
};
ExportHooks& ExportHook();
void ResetExportHooks();

enum class MakeOutcome { Made, NotAvailable, Busy };
struct MakeResult {
    MakeOutcome Outcome = MakeOutcome::Made;
    std::string Style = {};  // the style whose writer was asked for
};
// Stores the boxes, hands the per-book values to the writers and runs the
// writer of the style shown (the advanced one for any other text).
MakeResult MakeLrfBook(bool test, LrfExportControls& c, std::string& coverPicturePath);

// The book's own cover picture, when it is the cover, taken out of the book
// text that a writer reads: the cover page shows it once.
void LeaveCoverOutOfBody(std::string& html, const std::string& coverPicturePath);

// Removes the default output folder with all it holds; the chosen output
// folder, when another one, is left alone.
void CleanVarnelFolder();

// The status text of the converter ticker `elapsedMs` after the converter
// started; the slow-converter warning unless Sourcepress is in the work folder.
std::string LrfTickerText(uint32_t elapsedMs, const std::string& workFolder);
// The ticker text now, from the start time the runner recorded.
std::string LrfTickerTextNow();

}  // namespace lrf

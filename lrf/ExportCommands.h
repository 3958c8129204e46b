#pragma once
// The commands of the LRF export window: make and test book, the clean-up of
// the default output folder and the converter ticker, with the state they
// share with the writers. The book writers are reached through ILrfWriters.
#include <cstdint>
#include <string>

#include "core/PassedIn.h"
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
    // The contents box as the person left it for the styles that make
    // contents: the very simple style shows it unticked while chosen.
    bool LrfTocChosen = false;
};
LrfExportState& LrfExport();
void ResetLrfExport();

// The three book writers, one per style; each gets the export's request
// (its cover picture path may change on the way). Passed in at start-up;
// while none is, a make says the writer is not available.
class ILrfWriters {
  public:
    virtual ~ILrfWriters() = default;
    virtual void MakeVerySimpleLrf(LrfExportRequest&) {
        core::NotPassedIn("ILrfWriters.MakeVerySimpleLrf", "lrf");
    }
    virtual void MakeSimpleLrf(LrfExportRequest&) {
        core::NotPassedIn("ILrfWriters.MakeSimpleLrf", "lrf");
    }
    virtual void MakeAdvancedLrf(LrfExportRequest&) {
        core::NotPassedIn("ILrfWriters.MakeAdvancedLrf", "lrf");
    }
};
core::PassedIn<ILrfWriters>& LrfWriters();

// Kept: the person kept the book that had the name; nothing was made.
enum class MakeOutcome { Made, NotAvailable, Busy, Kept };
struct MakeResult {
    MakeOutcome Outcome = MakeOutcome::Made;
    std::string Style = {};  // the style whose writer was asked for
};
// A test book keeps the book up to the first paragraph from here on.
inline constexpr int32_t TestBookLength = 20000;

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

/*
 * Holds the choice lists of the tools window and the rules behind its fields, from start to exit.
 * StartLeafsproutLogic prepares definitions, settings and geometry, and FinishLeafsproutStart then
 * puts the window's controls in their first state. Zoom, page and scroll input is read from the
 * control texts, checked or converted, and passed to ShowPage or GoToScrolledPage. An out-of-range
 * entry is replaced by the value in use.
 */
#include "leafsprout/ToolsRules.h"

#include <cmath>
#include <cstdio>

#include "core/StringHelpers.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/ImpPackager.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/PdfDocument.h"
#include "leafsprout/PdfOpen.h"
#include "leafsprout/SettingsFile.h"
#include "leafsprout/ToolActions.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

namespace {

// Shows the current page again at another zoom, keeping page and vertical offset.
void ShowWithZoom(float zoom) {
    ViewState& v = Leaf().View;
    ShowPageFlags flags;
    flags.KeepZoom = true;
    float z = zoom;
    ShowPage(v.CurrentPageIndex + 1, z, v.CurrentVerticalOffset, flags);
}

std::string ZoomText(float zoom) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(zoom));
    return text;
}

}  // namespace

const std::vector<ReaderModel>& ReaderModels() {
    // Width and height in pixels. The first three share one size, which matters in ApplyReader:
    // changing among them keeps the boxes.
    static const std::vector<ReaderModel> models = {{"REB1200", 470, 590},
                                                    {"SoftBook", 470, 590},
                                                    {"GEB2150", 470, 590},
                                                    {"Kavo Varnel", 600, 800}};
    return models;
}

const std::vector<std::string>& BoxOptions() {
    // DefaultSettingsRecord names "reader page (fit)" and the settings file stores the option as
    // text, so a changed spelling would no longer match saved settings.
    static const std::vector<std::string> options = {"reader page (fit)", "default", "pdf page",
                                                     "reader page", "last used"};
    return options;
}

const std::vector<std::string>& ColourChoices() {
    // The same holds here: "16 colors" is the default colour mode and is saved as text.
    static const std::vector<std::string> colours = {"black",      "4 colors",   "8 colors",
                                                     "16 colors",  "32 colors",  "64 colors",
                                                     "128 colors", "256 colors", "True colors"};
    return colours;
}

const std::vector<ToolButton>& ToolbarButtons() {
    // The third text is a command group that EnableDocumentCommands switches. It is empty for
    // "Open", which has to work before there is a document.
    static const std::vector<ToolButton> buttons = {
        {"Open", "open pdf-file", ""},
        {"ReaderSizeBoxFit", "reader-sized box (fit)", "uMnBox"},
        {"ReaderSizeBox", "reader-sized box", "uMnBox"},
        {"ShowPagePreview", "show page preview", "uMnPage"},
        {"ShowOutputSummary", "show output summary", "uMnBook"},
        {"SaveSelection", "save selection as image (auto)", "uMnPage"},
        {"SaveSelectionDialog", "save selection as image (dialog)", "uMnPage"},
        {"MakeBook", "make eBook", "uMnBook"}};
    return buttons;
}

// The definitions come first, because the settings need the file path and the drive root from
// them.
void StartLeafsproutLogic() {
    InitDefinitions();
    RestoreSettingsRecord(0);
    ViewState& v = Leaf().View;
    v.DefaultZoom = 80;
    // Reset after the restore: both values are saved in the file, yet a new run begins at 0.
    Leaf().Settings.Brightness = 0;
    Leaf().Settings.Contrast = 0;
    InitViewGeometry();
}

void FinishLeafsproutStart() {
    ResetToolsWindow();
    ApplyReader(true);
}

// Called at the start and when the reader changes. The old sizes are taken before the fields are
// overwritten, so that the comparison below can tell whether the size really changed.
void ApplyReader(bool atStartup) {
    const std::string oldWidth = ToolsText("rWidthT"), oldHeight = ToolsText("rHeightT");
    const std::string model = ToolsText("ReaderListL");
    // A name outside the list leaves both size fields as they are.
    for (const ReaderModel& r : ReaderModels()) {
        if (model != r.Name) continue;
        SetToolsText("rWidthT", std::to_string(r.Width));
        SetToolsText("rHeightT", std::to_string(r.Height));
        break;
    }
    // Read from the fields and not from the model, so sizes already in the fields also set the
    // limits.
    const float width = static_cast<float>(core::LeadingNumber(ToolsText("rWidthT")));
    const float height = static_cast<float>(core::LeadingNumber(ToolsText("rHeightT")));
    SetReaderLimits(width, height);
    if (atStartup) return;
    // From REB1200 to Kavo Varnel the size goes from 470x590 to 600x800: the boxes made for the
    // old screen are cleared and a new one is fitted. From REB1200 to SoftBook they stay.
    if (ToolsText("rWidthT") != oldWidth || ToolsText("rHeightT") != oldHeight) {
        ClearAllBoxes();
        FitSelectionToReader("ReaderSizeFit");
    } else {
        ShowBoxForPage(Leaf().View.CurrentPageIndex + 1, false);
    }
}

// Both limits are allowed values. Outside them nothing is shown and the zoom stays.
bool ZoomTo(double zoom) {
    if (zoom < LeastZoom || zoom > MostZoom) return false;
    ShowWithZoom(static_cast<float>(zoom));
    return true;
}

// At zoom 80 a step of 10 asks for 90. A step past a limit is refused, not cut to the limit.
bool ZoomBy(int step) {
    return ZoomTo(Leaf().View.CurrentZoom + step);
}

void ZoomFromText() {
    // Rounded to a whole percent: "79.6" asks for 80.
    const double typed = std::nearbyint(core::LeadingNumber(ToolsText("ZoomT")));
    if (!ZoomTo(typed)) SetToolsText("ZoomT", ZoomText(Leaf().View.CurrentZoom));
}

void PageFromText() {
    ViewState& v = Leaf().View;
    const double typed = std::nearbyint(core::LeadingNumber(ToolsText("CurPdfPgNumB")));
    // Without a document the field is blanked; otherwise it returns to the page on display.
    if (v.PageCount < 1 || typed < 1 || typed > v.PageCount) {
        SetToolsText("CurPdfPgNumB", v.PageCount < 1 ? "" : std::to_string(v.CurrentPageIndex + 1));
        return;
    }
    // Typing 12 moves the bar to 11, its 0-based position.
    SetToolsText("PdfScroll", std::to_string(static_cast<int>(typed) - 1));
    // Lowered by hand, since a guard still up would make GoToScrolledPage return without showing
    // the page.
    v.PageScrollGuard = false;
    GoToScrolledPage();
}

void ScrollPageView() {
    ViewState& v = Leaf().View;
    // The same guard as for the page bar: one change made by code is let pass.
    if (v.PageScrollGuard) {
        v.PageScrollGuard = false;
        return;
    }
    // Scrolling down moves the picture up, so a bar value of 300 becomes the offset -300.
    v.CurrentVerticalOffset = static_cast<int16_t>(-core::LeadingNumber(ToolsText("PgScrl")));
    ShowPageFlags flags;
    flags.KeepOffset = true;
    ShowPage(v.CurrentPageIndex + 1, v.CurrentZoom, v.CurrentVerticalOffset, flags);
}

void ExitLeafsproutLogic() {
    SaveSettingsRecord();
    CloseQuireview();
    // Destroys the document now, and not with the static objects at the end of the process.
    SetCurrentDocument(nullptr);
}

}  // namespace leafsprout

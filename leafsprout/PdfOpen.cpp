/*
 * Takes a PDF from a path to a shown page and keeps the tools window in step with it. OpenPdf
 * checks the path, opens the file through the installed opener, makes it the current document and
 * lets CheckPages measure the pages, reset the view and show page 1. Later page changes arrive
 * through GoToScrolledPage, which takes the page from the scroll bar. Both share the ViewState,
 * whose PageScrollGuard tells changes made by code from those made by the user. InstallPdfLayer
 * has to run before the first open, or OpenPdfDocument has nothing to open with.
 */
#include "leafsprout/PdfOpen.h"

#include <cmath>
#include <cstdio>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/LeafsproutMessages.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/PdfDocument.h"
#include "leafsprout/WindowPorts.h"
#include "platform/pdf/PdfFile.h"

namespace leafsprout {

namespace {

// Page 1 is odd, so after an open SetBoxForOddB is on and SetBoxForEvenB, in the next list, is
// off. GoToScrolledPage switches the pair again as the page changes.
constexpr const char* CheckedOnOpen[] = {"ZoomDownB",      "ZoomUpB",       "ZoomT",
                                         "PdfScroll",      "AdvancedB",     "PagePreviewB",
                                         "BoxOptL",        "SetBoxForOddB", "SetBoxForChosenB",
                                         "OutputSummaryB", "MakeBookB",     "TestBookB"};
constexpr const char* ClearedOnOpen[] = {"SetBoxForEvenB",     "UnSetRegularBoxB",
                                         "UnSetBoxForOddB",    "UnSetBoxForEvenB",
                                         "UnSetBoxForChosenB", "UnSetAllBoxesForChosenB"};
constexpr const char* ClearedOnReset[] = {"ZoomDownB",
                                          "ZoomUpB",
                                          "ZoomT",
                                          "PdfScroll",
                                          "ClearAllExcludedB",
                                          "AdvancedB",
                                          "PagePreviewB",
                                          "BoxOptL",
                                          "SetBoxForOddB",
                                          "UnSetBoxForOddB",
                                          "SetBoxForEvenB",
                                          "UnSetBoxForEvenB",
                                          "SetBoxForChosenB",
                                          "UnSetBoxForChosenB",
                                          "OutputSummaryB",
                                          "MakeBookB",
                                          "TestBookB"};
constexpr const char* PageFields[] = {"ZoomT",   "CurPdfPgNumB", "TotPdfPgNumT", "PdfPgSizeT",
                                      "pWidthT", "pHeightT",     "ExcludePgT",   "BoxPdfPgNumT"};

void Report(const std::string& what, const std::string& path) {
    core::MsgInfo(what + "\r\n" + core::Utf8Text(core::ShownPath(path)));
}

// Up to six significant digits without trailing zeros: 612.0 gives "612", 595.276 gives "595.276".
std::string DecimalText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Sets the page scroll bar with the guard up, so its change handler passes.
void SetPageScroll(int maximum) {
    ViewState& v = Leaf().View;
    IToolsWindow* tools = ToolsWindow();
    if (!tools) return;
    // A change to the bar may run GoToScrolledPage, which lowers the guard when it passes. The
    // guard is therefore raised again before the next change, and once more at the end. It stays
    // up until FinishOpen or a handler lowers it.
    v.PageScrollGuard = true;
    tools->SetControlRange("PdfScroll", 0, maximum);
    v.PageScrollGuard = true;
    tools->SetControlText("PdfScroll", "0");
    v.PageScrollGuard = true;
}

// The two maxima are independent and may come from different pages: pages of 600x400 and 400x700
// give 600x700.
void MeasurePages(IPdfDocument& document) {
    ViewState& v = Leaf().View;
    v.PageCount = static_cast<int16_t>(document.PageCount());
    v.LargestPageWidth = 0;
    v.LargestPageHeight = 0;
    for (int i = 0; i < v.PageCount; ++i) {
        SetToolsStatus(Msg(MsgId::CheckingPages) + std::to_string(i + 1));
        float w = 0, h = 0;
        // A page of unknown size is left out of the maxima but still counts as a page.
        if (!document.PageSize(i, w, h)) continue;
        if (w > v.LargestPageWidth) v.LargestPageWidth = w;
        if (h > v.LargestPageHeight) v.LargestPageHeight = h;
    }
}

void ShowPageNumberFields() {
    const ViewState& v = Leaf().View;
    const std::string page = std::to_string(v.CurrentPageIndex + 1);
    SetToolsText("CurPdfPgNumB", page);
    SetToolsText("ExcludePgT", page);
    SetToolsText("BoxPdfPgNumT", page);
}

// The folder part of a program path with its trailing "\".
std::string FolderOf(const std::string& path) {
    // "C:\Books\a.pdf" gives "C:\Books\"; a path without a backslash gives an empty text.
    const size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The dot must stand in the last path part: "C:\x.pdf\book" has no extension here, while
// "C:\x\BOOK.PDF" passes because the case is ignored.
bool HasPdfExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('\\');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return core::LowerAnsi(path.substr(dot + 1)) == "pdf";
}

// Runs at the end of OpenPdf on success and on failure alike. CheckPages leaves the scroll guard
// up, and without this the user's first scroll would be swallowed.
void FinishOpen() {
    SetToolsStatus("");
    Leaf().View.PageScrollGuard = false;
}

}  // namespace

void OpenPdf(const std::string& path) {
    if (!core::FileExists(path)) {
        Report(Msg(MsgId::FileNotFound), path);
    } else if (!HasPdfExtension(path)) {
        Report(Msg(MsgId::NotSupportedType), path);
    } else {
        SetToolsStatus(Msg(MsgId::OpeningPdf));
        // The new document stays in a local until it is known to be open, so a failure never
        // touches the current one.
        std::unique_ptr<IPdfDocument> document = OpenPdfDocument(core::ToFsPath(path));
        if (!document) {
            // The document shown before stays open and usable.
            Report(Msg(MsgId::CannotOpenFile), path);
        } else {
            // Has to come before CheckPages, which measures and shows whatever CurrentDocument
            // returns. The former document is destroyed here.
            SetCurrentDocument(std::move(document));
            // Kept in the settings record, which SaveSettingsRecord writes to disk.
            Leaf().Settings.LastPdfFolder = FolderOf(path);
            CheckPages();
            Leaf().View.PageWindowShown = true;
            if (IPageWindow* page = EnsurePageWindow()) page->ShowWindow();
            EnableDocumentCommands(true);
        }
    }
    FinishOpen();
}

// Puts the view back to the first page, the default zoom and no offset, then fills the tools
// window from the measured pages. The measuring comes first because the size text, both scroll
// ranges and the page total are taken from its results.
void CheckPages() {
    ViewState& v = Leaf().View;
    v.CurrentPageIndex = 0;
    v.CurrentZoom = v.DefaultZoom;
    v.CurrentVerticalOffset = 0;
    IPdfDocument* document = CurrentDocument();
    if (document) MeasurePages(*document);
    SetToolsText("PdfPgSizeT",
                 DecimalText(v.LargestPageWidth) + "x" + DecimalText(v.LargestPageHeight));
    // The bar counts from 0, so 40 pages give the range 0 to 39.
    SetPageScroll(v.PageCount - 1);
    v.CurrentVerticalOffset = 0;
    // The range follows the tallest page, so one range serves the whole document: a height of 792
    // points gives 0 to 3168. ScrollPageView turns the bar's value into a negative offset.
    if (ToolsWindow())
        ToolsWindow()->SetControlRange("PgScrl", 0,
                                       static_cast<int>(std::nearbyint(4 * v.LargestPageHeight)));
    SetToolsText("PgScrl", "0");
    ShowPageNumberFields();
    SetToolsText("TotPdfPgNumT", std::to_string(v.PageCount));
    for (const char* name : CheckedOnOpen) EnableTools(name, true);
    for (const char* name : ClearedOnOpen) EnableTools(name, false);
    ClearAllBoxes();
    // The current box starts at the picture's top-left corner, not at the window's.
    Leaf().Boxes.CurrentBox.Left = ImageOffsetTwipsX();
    Leaf().Boxes.CurrentBox.Top = ImageOffsetTwipsY();
    EnsurePageWindow();
    ShowPageFlags flags;
    flags.FitToReader = true;
    ShowPage(v.CurrentPageIndex + 1, v.CurrentZoom, v.CurrentVerticalOffset, flags);
}

void EnableDocumentCommands(bool enabled) {
    for (const char* name : {"uMnBox", "uMnPage", "uMnBook", "ToolbarDocument"})
        EnableTools(name, enabled);
}

// The state without a document: boxes gone, document commands off, page fields blank. SetExcludeB
// alone is switched on.
void ResetToolsWindow() {
    ClearAllBoxes();
    EnableDocumentCommands(false);
    SetToolsStatus("");
    for (const char* name : PageFields) SetToolsText(name, "");
    for (const char* name : ClearedOnReset) EnableTools(name, false);
    EnableTools("SetExcludeB", true);
}

void GoToScrolledPage() {
    ViewState& v = Leaf().View;
    // A raised guard means that code moved the bar. This call uses the guard up and does nothing
    // else, so the next change counts as the user's.
    if (v.PageScrollGuard) {
        v.PageScrollGuard = false;
        return;
    }
    // The bar's value is a 0-based index: 4 shows page 5, and the odd test below is made on that
    // 5.
    v.CurrentPageIndex = static_cast<int16_t>(core::LeadingNumber(ToolsText("PdfScroll")));
    ShowPageNumberFields();
    const bool odd = IsOddNumber(v.CurrentPageIndex + 1);
    EnableTools("SetBoxForOddB", odd);
    EnableTools("SetBoxForEvenB", !odd);
    ShowPageFlags flags;
    flags.ForceRender = true;
    ShowPage(v.CurrentPageIndex + 1, v.CurrentZoom, v.CurrentVerticalOffset, flags);
    v.PageScrollGuard = false;
}

// Author and title are handled separately, so one may be replaced while the other stays. Without a
// document both keep their values.
void ReadPdfMetadata(const std::string& encoding, std::string& author, std::string& title) {
    IPdfDocument* document = CurrentDocument();
    if (!document) return;
    // Trimming comes before the empty test, so a value of blanks counts as missing.
    const std::string a = TransliterateFor(core::TrimBlanks(document->Info("Author")), encoding);
    if (!a.empty()) author = a;
    const std::string t = TransliterateFor(core::TrimBlanks(document->Info("Title")), encoding);
    if (!t.empty()) title = t;
}

namespace {

// Fits a PDF layer file to the document interface. Page sizes are narrowed from double to float,
// information texts become ANSI, and a failed PageSize or Render leaves the caller's output as it
// was.
class LayerDocument : public IPdfDocument {
  public:
    pdf::PdfFile File;
    int PageCount() override { return File.PageCount(); }
    bool PageSize(int index, float& width, float& height) override {
        double w = 0, h = 0;
        if (!File.PageSize(index, w, h)) return false;
        width = static_cast<float>(w);
        height = static_cast<float>(h);
        return true;
    }
    std::string Info(const std::string& key) override { return core::AnsiText(File.Info(key)); }
    bool Render(int index, int zoom, int left, int top, int width, int height,
                PageImage& image) override {
        pdf::RgbPicture picture;
        if (!File.Render(index, zoom, left, top, width, height, picture)) return false;
        image.Width = picture.Width;
        image.Height = picture.Height;
        // Moved, not copied, since a page's pixels can be large and the local picture is finished
        // with.
        image.Rgb = std::move(picture.Rgb);
        return true;
    }
};

// The file is opened before the object is handed out, so a caller never gets a document that
// failed to open.
std::unique_ptr<IPdfDocument> OpenWithLayer(const std::string& fsPath) {
    auto document = std::make_unique<LayerDocument>();
    if (!document->File.Open(fsPath)) return nullptr;
    return document;
}

}  // namespace

void InstallPdfLayer() {
    pdf::SetMessageSink([](const std::string& message) { core::WriteErrorLog("pdf: " + message); });
    SetPdfOpener(OpenWithLayer);
}

}  // namespace leafsprout

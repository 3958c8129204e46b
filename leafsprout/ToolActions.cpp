/*
 * Carries out the tools window's actions on the current selection and starts a book. Saving picks
 * a name and format, then renders the selected area from the open document, adjusts it with the
 * tools window's settings and writes it. Fitting computes a box in twips and hands it to the crop
 * lines. The windows around a book start are reached through callbacks, so this code does not
 * depend on them.
 */
#include "leafsprout/ToolActions.h"

#include <cmath>

#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PdfDocument.h"
#include "leafsprout/WindowPorts.h"
#include "platform/winapi/ShellOpen.h"

namespace leafsprout {

namespace {

BookStartWindows& StartWindows() {
    static BookStartWindows windows;
    return windows;
}

// The selection of the page on display as the book maker would capture it.
CropBox SelectionOfView() {
    // Zoom and vertical offset travel with the lines, since the same lines mark another part of
    // the page when either changes.
    const BoxRect& lines = Leaf().Boxes.Lines;
    return {lines.Left,
            lines.Top,
            lines.Width,
            lines.Height,
            Leaf().View.CurrentZoom,
            Leaf().View.CurrentVerticalOffset};
}

// False at the first step that fails: no document, no render, no image operations, or a failed
// save.
bool CaptureAndSave(const std::string& path, bool gif) {
    IPdfDocument* document = CurrentDocument();
    if (!document) return false;
    const CaptureArea area = CaptureAreaOf(SelectionOfView());
    PageImage image;
    if (!document->Render(Leaf().View.CurrentPageIndex, area.Zoom, area.Left, area.Top, area.Width,
                          area.Height, image))
        return false;
    std::unique_ptr<IPageImageOps> ops = MakeImageOps();
    if (!ops || !ops->Load(image)) return false;
    const SettingsRecord& s = Leaf().Settings;
    // 0 means no change, so the step is skipped.
    if (s.Brightness != 0) ops->Brightness(s.Brightness);
    if (s.Contrast != 0) ops->Contrast(s.Contrast);
    if (ToolsText("EqualizeB") == "1") ops->Equalize();
    // Comes after the adjustments, which would otherwise work on colours already merged.
    ops->ReduceColours(Leaf().ToolsColourReduction);
    ops->SetOutputFormat(gif ? 2 : 3);
    return ops->Save(path);
}

}  // namespace

void FitSelectionToReader(const std::string& mode) {
    float w = 0, h = 0;
    if (!ReaderSizeTwips(w, h)) return;
    BoxRect box = Leaf().Boxes.Lines;
    const ViewGeometry& g = Leaf().Geometry;
    if (mode == "ReaderSize") {
        // The lines lie outside the reader's area, so their thickness counts on both sides: a
        // width of 7000 twips with lines of 15 gives a box 7030 wide.
        box = {ImageOffsetTwipsX(), ImageOffsetTwipsY(), 2 * g.LineThicknessX + w,
               2 * g.LineThicknessY + h};
    } else {
        const float windowWidth = PageWindow() ? PageWindow()->WidthTwips() : 0;
        const float windowHeight = PageWindow() ? PageWindow()->HeightTwips() : 0;
        FitBoxToReader(box, windowWidth, windowHeight);
    }
    PlaceCropLines(box);
    // Read back after placing, so the size shown is that of the lines as they stand.
    ReadBackLines();
    ShowBoxSize();
}

std::string AutomaticImageName(int pageNumber, const std::string& extension) {
    // Page 7 gives "1007_1.png", then "1007_2.png" if the first exists. Adding 1000 keeps names in
    // page order when sorted as text, up to page 8999.
    const std::string stem = std::to_string(1000 + pageNumber) + "_";
    const std::string& folder = Leaf().Defs.SavedImagesFolder;
    for (int k = 1; k <= 1000; ++k) {
        const std::string name = core::JoinPath(folder, stem + std::to_string(k) + "." + extension);
        if (!core::FileExists(name)) return name;
    }
    // Empty when all 1000 names are taken; SaveSelectionAsImage then saves nothing.
    return {};
}

std::string SaveDialogFilter(const std::string& readerName) {
    const std::string gif = "CompuServe GIF(*.gif)|*.gif|";
    const std::string png = "Portable Network Graphics(*.png)|*.png|";
    return readerName == "Kavo Varnel" ? gif + png : png + gif;
}

// An automatic name takes its format from the reader's device kind, a given path from its
// extension: gif picks GIF, and other extensions take the format used for PNG names.
bool SaveSelectionAsImage(std::string& path) {
    core::MakeDir(Leaf().Defs.SavedImagesFolder);
    Leaf().Settings.ReaderName = ToolsText("ReaderListL");
    bool gif = false;
    if (path.empty()) {
        gif = DeviceKindOf(Leaf().Settings.ReaderName) == "Kavo Varnel";
        path = AutomaticImageName(Leaf().View.CurrentPageIndex + 1, gif ? "gif" : "png");
        if (path.empty()) return false;
    } else {
        gif = core::LowerExtension(path) == "gif";
    }
    // Has to precede the capture, which reads the colour reduction from the shared state.
    SetColourReduction(false);
    return CaptureAndSave(path, gif);
}

void ShowImagesFolder() {
    core::MakeDir(Leaf().Defs.SavedImagesFolder);
    winapi::ShellOpenFile(core::ToFsPath(Leaf().Defs.SavedImagesFolder));
}

// Removes the folder itself too; the next save or ShowImagesFolder makes it again.
void DeleteAllImages() {
    core::FileOperation(core::FaDeleteFolderTree, Leaf().Defs.SavedImagesFolder);
}

void SetBookStartWindows(BookStartWindows windows) {
    StartWindows() = windows;
}

void StartBookMaking(bool test) {
    const BookStartWindows& w = StartWindows();
    // A callback that was not set is skipped.
    if (w.ClosePreviewAndSummary) w.ClosePreviewAndSummary();
    if (test) {
        if (w.CloseTitleWindow) w.CloseTitleWindow();
        // Set before the book is made, as MakePageImageBook gets no argument that tells a test
        // from a real book.
        Leaf().View.TestBookMode = true;
        MakePageImageBook();
        return;
    }
    // Cleared here because an earlier test leaves it set. The book itself is made later, from the
    // title window.
    Leaf().View.TestBookMode = false;
    if (w.ShowTitleWindow) w.ShowTitleWindow();
}

}  // namespace leafsprout

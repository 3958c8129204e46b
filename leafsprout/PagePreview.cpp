/*
 * Makes the picture and caption that show one page as it would look on the reader's screen.
 * MakePagePreview chooses the page's box, renders its capture area, adjusts the picture with the
 * current settings and lets PlacePreview fit it to the reader's size. The reader's name and size
 * and some switches are read from the tools window's fields, while brightness and contrast come
 * from the settings record.
 */
#include "leafsprout/PagePreview.h"

#include <cmath>

#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutMessages.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

namespace {

int Whole(double value) {
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

const char* YesNo(const std::string& box) {
    return box == "1" ? "yes" : "no";
}

CropBox PreviewBoxOf(const BoxChoice& choice) {
    if (choice.Box) return *choice.Box;
    // Without a stored box, the last used one stands in. It has no zoom or offset of its own, so
    // the view's are added to make a full CropBox.
    const BoxRect& c = Leaf().Boxes.CurrentBox;
    return {c.Left,
            c.Top,
            c.Width,
            c.Height,
            Leaf().View.CurrentZoom,
            Leaf().View.CurrentVerticalOffset};
}

bool AdjustLikeABookPage(IPageImageOps& ops, const PageImage& rendered) {
    if (!ops.Load(rendered)) return false;
    SetColourReduction(false);
    const SettingsRecord& s = Leaf().Settings;
    // A value of 0 means no change and skips the step. The order matters for the result:
    // brightness, contrast and equalizing act on the picture before its colours are reduced.
    if (s.Brightness != 0) ops.Brightness(s.Brightness);
    if (s.Contrast != 0) ops.Contrast(s.Contrast);
    if (ToolsText("EqualizeB") == "1") ops.Equalize();
    return ops.ReduceColours(Leaf().ToolsColourReduction);
}

}  // namespace

PreviewPlacement PlacePreview(double w, double h, int rw, int rh, bool kavoVarnel, int edge) {
    PreviewPlacement p;
    p.WindowWidth = 2 * edge + rw;
    p.WindowHeight = rh;
    // Each side is cut to the reader's on its own, so proportions may change. For a 600 by 800
    // reader, a 500 by 900 picture becomes 500 by 800 and returns before any centring.
    p.Reduced = w > rw || h > rh;
    p.PictureWidth = w > rw ? rw : Whole(w);
    p.PictureHeight = h > rh ? rh : Whole(h);
    if (p.Reduced) {
        // The whole screen: the reduced side is the reader's, the other its own.
        return p;
    }
    // With edge 2 and a 600 by 800 reader, a 400 by 600 picture gets left (604 - 4 - 400) / 2 =
    // 100. Its top is 100 for the Kavo Varnel and 0 for other readers.
    p.PictureLeft = (p.WindowWidth - 2 * edge - p.PictureWidth) / 2;
    p.PictureTop = kavoVarnel ? (p.WindowHeight - p.PictureHeight) / 2 : 0;
    return p;
}

std::string PreviewCaption() {
    const SettingsRecord& s = Leaf().Settings;
    return ToolsText("ReaderListL") + "; " + ToolsText("ScreenL") +
           "; grayscale: " + YesNo(ToolsText("GrayScaleB")) +
           "; equalize: " + YesNo(ToolsText("EqualizeB")) +
           "; bright: " + std::to_string(s.Brightness) +
           "; contrast: " + std::to_string(s.Contrast);
}

bool MakePagePreview(int page, PagePreviewResult& result) {
    const BoxChoice choice = ChooseBox(page);
    // An excluded page gets a message, whereas the failures below return false silently.
    if (choice.Kind == KindExcluded) {
        core::MsgInfo(Msg(MsgId::PageExcluded, std::to_string(page)));
        return false;
    }
    IPdfDocument* document = CurrentDocument();
    std::unique_ptr<IPageImageOps> ops = MakeImageOps();
    if (!document || !ops) return false;
    const CaptureArea area = CaptureAreaOf(PreviewBoxOf(choice));
    PageImage rendered;
    if (!document->Render(page - 1, area.Zoom, area.Left, area.Top, area.Width, area.Height,
                          rendered))
        return false;
    if (!AdjustLikeABookPage(*ops, rendered)) return false;
    const int rw = Whole(core::LeadingNumber(ToolsText("rWidthT")));
    const int rh = Whole(core::LeadingNumber(ToolsText("rHeightT")));
    // `result` is first written here, after the last failure exit, so a call that returns false
    // leaves the caller's earlier preview untouched.
    result.Place =
        PlacePreview(area.Width, area.Height, rw, rh, ToolsText("ReaderListL") == "Kavo Varnel",
                     static_cast<int>(Leaf().Defs.EdgeWidthPixels));
    // Resizing comes before Take, so the picture handed over already has the size given in Place.
    if (result.Place.Reduced) ops->Resize(result.Place.PictureWidth, result.Place.PictureHeight);
    ops->Take(result.Picture);
    result.Caption = PreviewCaption();
    return true;
}

}  // namespace leafsprout

/*
 * Brings a page onto the page window with the crop box, zoom and offset that belong to it.
 * ShowPage notes the old view, picks the box, sizes the window, places the lines and renders only
 * if something changed. It then stores the new view and updates the tools window and the preview,
 * which both read that stored view. Page numbers count from 1 here, but the view's index and the
 * document's pages count from 0.
 */
#include "leafsprout/PageDisplay.h"

#include <cmath>

#include "core/StringHelpers.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PdfDocument.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

namespace {

// The view before the change, kept for NeedsRender to compare with the new one.
struct OldView {
    float Zoom = 0;
    int Page = 0;
    int16_t Offset = 0;
    float Width = 0, Height = 0;
};

OldView ViewAtEntry(bool fitToReader) {
    // Fitting to the reader always renders, so there is nothing to compare and an empty view will
    // do.
    if (fitToReader) return {};
    const ViewState& v = Leaf().View;
    OldView old{v.CurrentZoom, v.CurrentPageIndex + 1, v.CurrentVerticalOffset, 0, 0};
    if (PageWindow()) {
        // PageWindowSizeFor gives whole twips, so the window's size is cut the same way; otherwise
        // a fraction would look like a change of size.
        old.Width = std::trunc(PageWindow()->WidthTwips());
        old.Height = std::trunc(PageWindow()->HeightTwips());
    }
    return old;
}

// The stored box of the page with its zoom and offset; the last used box
// (and the fit to the reader) otherwise.
BoxRect ChooseShownBox(int p, float& zoom, int16_t& offset, const ShowPageFlags& flags, float width,
                       float height, SelectionKind& kind) {
    // A null box means that no stored box applies. That is also the state for fitting to the
    // reader, where the page's own box is deliberately not asked for.
    BoxChoice choice{KindLastUsed, nullptr};
    if (!flags.FitToReader) choice = ChooseBox(p);
    kind = choice.Kind;
    if (choice.Box) {
        if (!flags.KeepZoom) zoom = choice.Box->Zoom;
        if (!flags.KeepOffset) offset = choice.Box->VerticalOffset;
        return choice.Box->Rect();
    }
    // The fit works on the shared CurrentBox, which is then returned as the box to show.
    if (flags.FitToReader) FitBoxToReader(Leaf().Boxes.CurrentBox, width, height);
    return Leaf().Boxes.CurrentBox;
}

void SizePageWindow(float width, float height) {
    IPageWindow* page = PageWindow();
    if (!page) return;
    // The window is resized only when its whole-twip size differs from the wanted one.
    if (std::trunc(page->WidthTwips()) != width || std::trunc(page->HeightTwips()) != height)
        page->SetSizeTwips(width, height);
}

bool NeedsRender(int p, float zoom, int16_t offset, const ShowPageFlags& flags, const OldView& old,
                 float width, float height) {
    // A kept offset comes from the page scroll bar, which has set the view's
    // offset already: it must render too.
    if (flags.FitToReader || flags.ForceRender || flags.KeepZoom || flags.KeepOffset) return true;
    if (zoom != old.Zoom || p != old.Page || offset != old.Offset) return true;
    return width != old.Width || height != old.Height;
}

void RenderView(int p, float zoom, int16_t offset, float width, float height) {
    IPdfDocument* document = CurrentDocument();
    if (!document) return;
    const Definitions& d = Leaf().Defs;
    const ViewGeometry& g = Leaf().Geometry;
    // Undoes PageWindowSizeFor: a width of 7260 twips at 15 per pixel is 484 pixels, and less 2
    // pixels of border on each side leaves 480 for the picture.
    const int right = static_cast<int>(width / d.TwipsPerPixelX - 2 * g.ImageOffsetX);
    const int bottom = static_cast<int>(height / d.TwipsPerPixelY - 2 * g.ImageOffsetY);
    PageImage image;
    // The document counts pages from 0 and takes the offset with its sign turned: a stored offset
    // of -120 is passed as 120. If rendering fails, an empty image is shown, so the picture of the
    // earlier page does not stay under the new page's box.
    if (!document->Render(p - 1, static_cast<int>(std::nearbyint(zoom)), 0, -offset, right, bottom,
                          image))
        image = PageImage{};
    if (PageWindow()) PageWindow()->ShowPicture(image);
}

void RefreshPreview(const ShowPageFlags& flags) {
    // ShowPage also sets NoRender when the view was unchanged, so an unchanged page does not
    // refresh the preview either.
    if (!Leaf().View.PreviewWindowShown || flags.NoRender || !ToolsWindow()) return;
    if (ToolsText("AutoRefreshB") != "1") return;
    ToolsWindow()->PreviewPage(static_cast<int16_t>(Leaf().View.CurrentPageIndex + 1));
}

}  // namespace

void PageWindowSizeFor(float zoom, float& width, float& height) {
    const ViewState& v = Leaf().View;
    const Definitions& d = Leaf().Defs;
    const ViewGeometry& g = Leaf().Geometry;
    // The largest page sets the size, so it stays the same from page to page at one zoom. A width
    // of 600 at zoom 80 gives (480 + 4) * 15 = 7260 twips with the default offsets.
    width = std::trunc((v.LargestPageWidth * zoom / 100 + 2 * g.ImageOffsetX) * d.TwipsPerPixelX);
    height = std::trunc((v.LargestPageHeight * zoom / 100 + 2 * g.ImageOffsetY) * d.TwipsPerPixelY);
}

void ShowPage(int p, float& zoom, int16_t& verticalOffset, ShowPageFlags& flags) {
    // Must come first: the window is resized below, and `zoom` and `verticalOffset` may be the
    // view's own fields, as in GoToPage.
    const OldView old = ViewAtEntry(flags.FitToReader);
    float z = zoom;
    int16_t v = verticalOffset;
    SelectionKind kind = KindLastUsed;
    float width = 0, height = 0;
    // The window's size follows the zoom of the box that the page takes.
    BoxChoice choice = flags.FitToReader ? BoxChoice{} : ChooseBox(p);
    // The box's zoom is needed before ChooseShownBox runs, because that call already takes the
    // window size computed from it.
    if (choice.Box && !flags.KeepZoom) z = choice.Box->Zoom;
    PageWindowSizeFor(z, width, height);
    const BoxRect box = ChooseShownBox(p, z, v, flags, width, height, kind);
    SizePageWindow(width, height);
    PlaceCropLines(box);
    ShowSelectionKind(SelectionKindTexts[kind]);
    if (!flags.NoRender) {
        if (NeedsRender(p, z, v, flags, old, width, height))
            RenderView(p, z, v, width, height);
        else
            flags.NoRender = true;
    }
    ViewState& view = Leaf().View;
    // The view is stored before the last two calls, since they take the page, zoom and offset from
    // it and not from the arguments.
    view.CurrentPageIndex = static_cast<int16_t>(p - 1);
    view.CurrentZoom = z;
    view.CurrentVerticalOffset = v;
    zoom = z;
    verticalOffset = v;
    ShowBoxSizeAndZoom(false);
    RefreshPreview(flags);
}

void ShowBoxSizeAndZoom(bool boxOnly) {
    ShowBoxSize();
    if (boxOnly) return;
    const ViewState& v = Leaf().View;
    char text[32];
    // The text keeps a fraction while the slider gets a whole number: zoom 82.5 shows as "82.5"
    // and sets the slider to 83.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v.CurrentZoom));
    SetToolsText("ZoomT", text);
    SetToolsText("ZoomSlider", std::to_string(std::lround(v.CurrentZoom)));
    // The scroll bar counts downwards from 0, so an offset of -120 becomes 120, the same turn of
    // sign as in RenderView.
    SetToolsText("PgScrl", std::to_string(-v.CurrentVerticalOffset));
}

}  // namespace leafsprout

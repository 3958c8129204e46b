/*
 * Stores crop boxes, decides which one a page gets, and converts between the outer rectangle of
 * the crop lines and the area they enclose. The setters copy the current view into Leaf().Boxes
 * and redisplay the page; ChooseBox then serves both ShowBoxForPage, which places the lines, and
 * GetBoxForPage, which returns crop values. Stored rectangles include the line thickness, and
 * CropRectOf or BoxSizePixels takes it off. InitViewGeometry has to run before SetReaderLimits and
 * before boxes are measured, since they rely on its line sizes.
 */
#include "leafsprout/CropBoxes.h"

#include <cmath>

#include "core/StringHelpers.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

namespace {

// Indexed by BoxChoice::Kind, so the order must follow the values of SelectionKind.
constexpr std::array<const char*, 6> KindNames = {"excluded", "particular",  "odd",
                                                  "even",     "regular set", "regular last"};

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int16_t RoundToEven(double value) {
    return static_cast<int16_t>(std::nearbyint(value));
}

// The width of -1 is the unset mark; UnsetParityBox and ClearAllBoxes write the same one.
CropBox UnsetBox() {
    return {0, 0, -1, 0, 0, 0};
}

// Reads CurrentBox, not Lines. The two can differ while a stored box is on show, until a press or
// release on the page reads the lines back.
CropBox BoxFromCurrentView() {
    const BoxRect& c = Leaf().Boxes.CurrentBox;
    return {c.Left,
            c.Top,
            c.Width,
            c.Height,
            Leaf().View.CurrentZoom,
            Leaf().View.CurrentVerticalOffset};
}

// The view counts pages from 0, the box lists and ShowPage from 1.
int CurrentPageNumber() {
    return Leaf().View.CurrentPageIndex + 1;
}

void Redisplay() {
    ViewState& v = Leaf().View;
    ShowPageFlags flags;
    ShowPage(CurrentPageNumber(), v.CurrentZoom, v.CurrentVerticalOffset, flags);
}

void FitOneSide(float& start, float& size, float reader, float line, float offset, float window) {
    size = reader + 2 * line;
    if (start + size + 2 * offset > window) {
        start = offset;
        size = std::min(window - 2 * offset, reader + 2 * line);
    }
}

}  // namespace

// Needs the twips per pixel from InitDefinitions. At 15 twips per pixel a line is 45, a handle 150
// and the smallest box 450, which leaves 360 twips or 24 pixels between the lines.
void InitViewGeometry() {
    const Definitions& d = Leaf().Defs;
    ViewGeometry& g = Leaf().Geometry;
    g.ImageOffsetX = 2;
    g.ImageOffsetY = 2;
    g.LineThicknessX = 3 * d.TwipsPerPixelX;
    g.LineThicknessY = 3 * d.TwipsPerPixelY;
    g.HandleLengthX = 10 * d.TwipsPerPixelX;
    g.HandleLengthY = 10 * d.TwipsPerPixelY;
    g.MinBoxWidth = 10 * g.LineThicknessX;
    g.MinBoxHeight = 10 * g.LineThicknessY;
}

void SetReaderLimits(float readerWidthPixels, float readerHeightPixels) {
    const Definitions& d = Leaf().Defs;
    ViewGeometry& g = Leaf().Geometry;
    // The two lines are added so that the area inside them can just reach the reader's width: 600
    // pixels at 15 twips give 9000 + 90 = 9090.
    g.MaxBoxWidth = readerWidthPixels * d.TwipsPerPixelX + 2 * g.LineThicknessX;
    g.MaxBoxHeight = readerHeightPixels * d.TwipsPerPixelY + 2 * g.LineThicknessY;
}

// All twelve lie within the outer rectangle, the bottom and right ones set back by their own
// thickness. HitTest and the CropElement enum depend on this order.
std::array<BoxRect, CropElementCount> CropLineLayout(const BoxRect& o) {
    const ViewGeometry& g = Leaf().Geometry;
    const float tx = g.LineThicknessX, ty = g.LineThicknessY;
    const float hx = g.HandleLengthX, hy = g.HandleLengthY;
    const float L = o.Left, T = o.Top, W = o.Width, H = o.Height;
    return {{{L, T, W, ty},
             {L, T + H - ty, W, ty},
             {L, T, tx, H},
             {L + W - tx, T, tx, H},
             {L, T, hx, ty},
             {L, T, tx, hy},
             {L, T + H - ty, hx, ty},
             {L, T + H - hy, tx, hy},
             {L + W - hx, T + H - ty, hx, ty},
             {L + W - tx, T + H - hy, tx, hy},
             {L + W - hx, T, hx, ty},
             {L + W - tx, T, tx, hy}}};
}

// CurrentBox is left alone, which lets a stored box be shown without losing the last used one.
// Lines is set before the window is told, so the window can read the new place.
void PlaceCropLines(const BoxRect& outer) {
    Leaf().Boxes.Lines = outer;
    if (PageWindow()) PageWindow()->LinesMoved();
}

void ReadBackLines() {
    Leaf().Boxes.CurrentBox = Leaf().Boxes.Lines;
}

void ShowSelectionKind(const std::string& text) {
    Leaf().View.SelectionKindText = text;
    if (PageWindow()) PageWindow()->ShowKindText(text);
}

// A list of one entry or none means that no page is excluded. Entry 0 is unused because pages
// count from 1, and a page outside the list is simply not excluded.
bool IsPageExcluded(int page) {
    const auto& excluded = Leaf().Boxes.ExcludedPages;
    return excluded.size() > 1 && page > 0 && page < static_cast<int>(excluded.size()) &&
           excluded[page];
}

bool HasParticularBox(int page) {
    const auto& boxes = Leaf().Boxes.ParticularBoxes;
    return boxes.size() > 1 && page > 0 && page < static_cast<int>(boxes.size()) &&
           boxes[page].IsSet();
}

// An exclusion beats a single-page box, which beats the odd or even box, which beats the regular
// one. With only odd and regular boxes set, page 7 gets the odd box and page 8 the regular one.
// The pointer leads into the shared store, so don't keep it across a change of the boxes.
BoxChoice ChooseBox(int page) {
    BoxStore& s = Leaf().Boxes;
    if (IsPageExcluded(page)) return {KindExcluded, nullptr};
    if (HasParticularBox(page)) return {KindParticular, &s.ParticularBoxes[page]};
    const bool odd = IsOddNumber(page);
    if (s.OddBox.IsSet() && odd) return {KindOdd, &s.OddBox};
    if (s.EvenBox.IsSet() && !odd) return {KindEven, &s.EvenBox};
    if (s.RegularBox.IsSet()) return {KindRegular, &s.RegularBox};
    return {KindLastUsed, nullptr};
}

BoxRect CropRectOf(const BoxRect& o) {
    const ViewGeometry& g = Leaf().Geometry;
    return {o.Left + g.LineThicknessX - ImageOffsetTwipsX(),
            o.Top + g.LineThicknessY - ImageOffsetTwipsY(), o.Width - 2 * g.LineThicknessX,
            o.Height - 2 * g.LineThicknessY};
}

std::string GetBoxForPage(int page, BoxRect& crop, int16_t& zoom, int16_t& verticalOffset) {
    const BoxChoice choice = ChooseBox(page);
    // An excluded page also has no box and gets the current view's values, so a caller must look
    // at the returned name to skip it.
    const CropBox box = choice.Box ? *choice.Box : BoxFromCurrentView();
    zoom = RoundToEven(box.Zoom);
    verticalOffset = box.VerticalOffset;
    crop = CropRectOf(box.Rect());
    return KindNames[choice.Kind];
}

BoxRect GetBoxFromLines() {
    return CropRectOf(Leaf().Boxes.Lines);
}

void SetRegularBox() {
    Leaf().Boxes.RegularBox = BoxFromCurrentView();
    EnableTools("UnSetRegularBoxB", true);
    Redisplay();
}

void UnsetRegularBox() {
    Leaf().Boxes.RegularBox = UnsetBox();
    EnableTools("UnSetRegularBoxB", false);
    Redisplay();
}

void SetParityBox() {
    const bool odd = IsOddNumber(CurrentPageNumber());
    (odd ? Leaf().Boxes.OddBox : Leaf().Boxes.EvenBox) = BoxFromCurrentView();
    EnableTools(odd ? "UnSetBoxForOddB" : "UnSetBoxForEvenB", true);
    Redisplay();
}

// Any text other than "odd" clears the even box.
void UnsetParityBox(const std::string& kind) {
    const bool odd = kind == "odd";
    CropBox& box = odd ? Leaf().Boxes.OddBox : Leaf().Boxes.EvenBox;
    // The zoom and offset stay for the next setting.
    box.Left = 0;
    box.Top = 0;
    box.Width = -1;
    box.Height = 0;
    EnableTools(odd ? "UnSetBoxForOddB" : "UnSetBoxForEvenB", false);
    Redisplay();
}

void SetParticularBox() {
    auto& boxes = Leaf().Boxes.ParticularBoxes;
    // Built on first use, with one entry more than there are pages so that the page number is the
    // index.
    if (boxes.size() <= 1) boxes.assign(Leaf().View.PageCount + 1, CropBox{});
    const int page = CurrentPageNumber();
    if (page < static_cast<int>(boxes.size())) boxes[page] = BoxFromCurrentView();
    EnableTools("UnSetBoxForChosenB", true);
    Redisplay();
}

void ClearParticularBoxes() {
    // Back to the single entry that HasParticularBox reads as no boxes at all.
    Leaf().Boxes.ParticularBoxes.assign(1, CropBox{});
    EnableTools("UnSetBoxForChosenB", false);
    Redisplay();
}

void ExcludeCurrentPage() {
    auto& excluded = Leaf().Boxes.ExcludedPages;
    if (excluded.size() <= 1) excluded.assign(Leaf().View.PageCount + 1, false);
    const int page = CurrentPageNumber();
    if (page < static_cast<int>(excluded.size())) excluded[page] = true;
    EnableTools("ClearAllExcludedB", true);
    // Only the kind text changes; the page is not redisplayed and the lines stay where they are.
    ShowSelectionKind(SelectionKindTexts[KindExcluded]);
}

void ClearExcludedPages() {
    Leaf().Boxes.ExcludedPages.assign(1, false);
    EnableTools("ClearAllExcludedB", false);
    Redisplay();
}

// Works on the store alone: unlike the single clearing routines it neither disables tools nor
// redisplays the page.
void ClearAllBoxes() {
    BoxStore& s = Leaf().Boxes;
    s.ExcludedPages.assign(1, false);
    s.RegularBox.Width = -1;
    s.OddBox.Width = -1;
    s.EvenBox.Width = -1;
    s.ParticularBoxes.assign(1, CropBox{});
}

// Both outputs are written even when the result is false.
bool ReaderSizeTwips(float& width, float& height) {
    width =
        static_cast<float>(core::LeadingNumber(ToolsText("rWidthT"))) * Leaf().Defs.TwipsPerPixelX;
    height =
        static_cast<float>(core::LeadingNumber(ToolsText("rHeightT"))) * Leaf().Defs.TwipsPerPixelY;
    return width > 0 && height > 0;
}

void FitBoxToReader(BoxRect& box, float windowWidth, float windowHeight) {
    float rw = 0, rh = 0;
    if (!ReaderSizeTwips(rw, rh)) return;
    const ViewGeometry& g = Leaf().Geometry;
    FitOneSide(box.Left, box.Width, rw, g.LineThicknessX, ImageOffsetTwipsX(), windowWidth);
    FitOneSide(box.Top, box.Height, rh, g.LineThicknessY, ImageOffsetTwipsY(), windowHeight);
}

void ShowBoxForPage(int page, bool useCurrent) {
    BoxStore& s = Leaf().Boxes;
    BoxChoice choice{KindLastUsed, nullptr};
    if (!useCurrent) choice = ChooseBox(page);
    // Only a page without any applicable box has the last used one fitted to the reader, and
    // CurrentBox itself changes. This must come before the rectangle is copied below. An excluded
    // page or useCurrent shows CurrentBox unfitted.
    if (!useCurrent && choice.Kind == KindLastUsed && PageWindow())
        FitBoxToReader(s.CurrentBox, PageWindow()->WidthTwips(), PageWindow()->HeightTwips());
    const BoxRect shown = choice.Box ? choice.Box->Rect() : s.CurrentBox;
    ShowSelectionKind(SelectionKindTexts[choice.Kind]);
    PlaceCropLines(shown);
    ShowSizeOf(shown);
}

// An outer width of 9090 with lines of 45 at 15 twips per pixel gives 600.
void BoxSizePixels(const BoxRect& o, int16_t& width, int16_t& height) {
    const ViewGeometry& g = Leaf().Geometry;
    width = RoundToEven((o.Width - 2 * g.LineThicknessX) / Leaf().Defs.TwipsPerPixelX);
    height = RoundToEven((o.Height - 2 * g.LineThicknessY) / Leaf().Defs.TwipsPerPixelY);
}

void ShowSizeOf(const BoxRect& outer) {
    int16_t w = 0, h = 0;
    BoxSizePixels(outer, w, h);
    SetToolsText("pWidthT", std::to_string(w));
    SetToolsText("pHeightT", std::to_string(h));
    IToolsWindow* tools = ToolsWindow();
    if (!tools) return;
    // Strictly larger counts: a box of exactly the reader's size stays blue.
    const bool wide = core::LeadingNumber(ToolsText("rWidthT")) < w;
    const bool tall = core::LeadingNumber(ToolsText("rHeightT")) < h;
    tools->SetControlColour("pWidthT", wide ? RedColour : BlueColour);
    tools->SetControlColour("pHeightT", tall ? RedColour : BlueColour);
}

void ShowBoxSize() {
    // The lines as they stand: a page showing a stored box shows that box's size.
    ShowSizeOf(Leaf().Boxes.Lines);
}

}  // namespace leafsprout

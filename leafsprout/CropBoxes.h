#pragma once
// The crop-box store: the regular, odd, even and single-page boxes and the
// excluded pages, the precedence that picks a page's box (the display and
// the book maker share it), the crop rectangle of a box, and the placing of
// the page window's crop lines.
#include <array>
#include <cstdint>
#include <string>

#include "leafsprout/LeafsproutState.h"

namespace leafsprout {

// The line and handle sizes from the screen's twips per pixel (the tools
// window's start-up), and the largest box a reader's screen allows.
void InitViewGeometry();
void SetReaderLimits(float readerWidthPixels, float readerHeightPixels);

// The twelve elements of the crop lines, in the order they are placed.
enum class CropElement : int {
    LnT,
    LnB,
    LnL,
    LnR,
    CrTLh,
    CrTLv,
    CrBLh,
    CrBLv,
    CrBRh,
    CrBRv,
    CrTRh,
    CrTRv
};
inline constexpr int CropElementCount = 12;

// Where each element stands for an outer rectangle.
std::array<BoxRect, CropElementCount> CropLineLayout(const BoxRect& outer);

// Moves the lines (Leaf().Boxes.Lines) and tells the page window.
void PlaceCropLines(const BoxRect& outer);
// CurrentBox := the rectangle of the lines.
void ReadBackLines();
void ShowSelectionKind(const std::string& text);

// The box that applies to a page: the kind (SelectionKind) and the stored box
// (null for an excluded page and for the last used box).
struct BoxChoice {
    SelectionKind Kind = KindLastUsed;
    const CropBox* Box = nullptr;
};
BoxChoice ChooseBox(int page);
bool IsPageExcluded(int page);
bool HasParticularBox(int page);

// The outer rectangle of the lines less one line on each side, relative to
// the page picture, in twips.
BoxRect CropRectOf(const BoxRect& outer);

// The kind name ("excluded", "particular", "odd", "even", "regular set",
// "regular last") with the crop rectangle, zoom and offset of the page's box;
// an excluded page gives the last used box's values.
std::string GetBoxForPage(int page, BoxRect& crop, int16_t& zoom, int16_t& verticalOffset);
BoxRect GetBoxFromLines();

void SetRegularBox();
void UnsetRegularBox();
void SetParityBox();
void UnsetParityBox(const std::string& kind);
void SetParticularBox();
void ClearParticularBoxes();
void ExcludeCurrentPage();
void ClearExcludedPages();
void ClearAllBoxes();

// The reader's screen from the tools window's fields, in twips; false when
// either is 0 or less.
bool ReaderSizeTwips(float& width, float& height);
// The last used box made the reader's size, within a window of that size.
void FitBoxToReader(BoxRect& box, float windowWidth, float windowHeight);

// Shows the page's box: kind text, lines and the size fields.
void ShowBoxForPage(int page, bool useCurrent);

// The crop rectangle's size in pixels (halves to even).
void BoxSizePixels(const BoxRect& outer, int16_t& width, int16_t& height);
// The size fields of the tools window for a box, red when larger than the reader.
void ShowSizeOf(const BoxRect& outer);
// The same for the lines as they stand.
void ShowBoxSize();

}  // namespace leafsprout

#pragma once
// The description page at work: presses that add and remove author rows and
// expand or collapse its blocks, the Delete key, the navigation guard, and
// the fit of its fields to the browser's width. All of it works on the page
// model; the window pushes the changes to the view.
#include <string>
#include <vector>

#include "fb2/Fb2Page.h"

namespace html {
class Document;
class Element;
}  // namespace html

namespace fb2 {

// True for every address but the page file's own.
bool CancelsNavigation(const std::string& url, const std::string& pageFileUrl);

// What a press on the page did.
enum class PageAction { None, ToggleGenreList, RowAdded, RowRemoved, BlockToggled };

// The press on the element of that id: a row added (an empty one with the
// current field width) or removed, a block expanded or collapsed (its strings
// kept current), or the genre list asked for.
PageAction PressOnPage(html::Document& page, PagePieces& pieces, const std::string& elementId,
                       const PageMetrics& metrics);

// Delete with a selection cuts it to the clipboard; true when it ran.
bool CutOnDelete(html::Document& page, int keyCode);

// The genre anchor rectangle below the genre field, in twips.
struct GenreBox {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const GenreBox&) const = default;
};

struct PageFit {
    // The browser's left and top and width in twips.
    float HeaderLeft = 0, HeaderTop = 0, HeaderWidth = 0;
    float ScrollBarWidth = 255;
    float TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    float GenreOffsetX = 2;
};

// The field widths for the browser's width, set as style widths on the
// fields the page holds; the genre box follows the genre field when the page
// has one.
void FitPageFields(html::Document& page, PageMetrics& metrics, const PageFit& fit, GenreBox& genre);
void ComputeGenreBox(const html::Element& genreField, const PageFit& fit, int genreButtonWidth,
                     GenreBox& genre);

// The window's controls in twips, and what the layout keeps between calls.
struct ControlRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const ControlRect&) const = default;
};

struct Fb2WindowLayout {
    ControlRect Window = {}, Frame1 = {}, MakeBook = {}, Header = {}, Label1 = {}, Label3 = {},
                FileName = {};
    // The 26 controls that follow the right edge and the 8 that follow the bottom.
    std::vector<ControlRect> RightAnchored = {}, BottomAnchored = {};
    float MinWidth = 0, MinHeight = 0, RightMargin = 0;
    float PageLeft = 30, PageGap = 60;
    float CaptionAndBordersHeight = 0;
    bool InitialLayoutPending = true;
};

// Keeps the controls at the window's right and bottom edges, the browser
// between them, and (after the first layout) fits the page's fields.
void ArrangeFb2Window(Fb2WindowLayout& layout, html::Document* page, PageMetrics& metrics,
                      PageFit fit, GenreBox& genre);
// The resize handler: the first call lays out the controls only; later
// calls are left alone while the window is minimised.
void ResizeFb2Window(Fb2WindowLayout& layout, bool minimised, html::Document* page,
                     PageMetrics& metrics, const PageFit& fit, GenreBox& genre);

}  // namespace fb2

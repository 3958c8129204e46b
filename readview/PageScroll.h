#pragma once
// The scroll type ("BR": the program turns pages and lines itself; "MS": the
// engine scrolls), the own scroll bar's range and scale, the view's measures
// and the page numbers of the editor and the reader.
#include <string>

namespace html {
class Document;
class Element;
}  // namespace html

namespace readview {

inline constexpr int ScrollBarMaximum = 32767;
inline constexpr int PageChange = 20, LineChange = 1;

// The shown book and its body; null while none is shown.
html::Document* BookDoc();
html::Element* BookBody();
// The page-by-page scroll is on.
bool OwnPageScroll();
bool InEditorMode();

void ToggleScrollType();
void SetScrollType(const std::string& type);
void ApplyScrollType();
void ShowScrollTypeOnToolbars();
void RefreshScrollTypeButton(bool setScrollBar);
void MeasureBookViewHeight();
void SetScrollBarRange();
void MeasureViewAndSetScrollBarRange();
void UpdateScrollBarRangeAndPages();
void SetScrollBarRangeAndPosition();
void RefreshScrollBarAndPages();
void UpdatePageNumbers();
void NudgeScroll();

// The bar value of a document position.
int BarValueOf(double position);
// Shows ScrollPosition on the bar and keeps its share of the document.
void FinishMove();
// Scrolls the book to ScrollPosition (rounded).
void MoveToScrollPosition();
// The reader's page text: "- 7 -".
std::string ReaderPageText(int page);

}  // namespace readview

#pragma once
// The look of the book in each mode (the editor's and the reader's style
// sets of the settings: colours, font, weight, zoom, and for the reader the
// margins and the line height), put on the book document, read back from a
// freshly loaded one, and the reader page box's font.
#include <string>

namespace readview {

void ApplyReaderStyle(bool reset);
// The body's bottom margin stays half the page as the page takes new sizes
// (the style may have been put on before the page had its size): the book's
// height then depends on its text and the page alone.
void KeepBottomMarginHalfThePage();
void StoreBookFontSettings();
// A freshly loaded book's look, read back as StoreBookFontSettings does, into
// the editor's set in either mode: the reader's set stays the reader's.
void StoreLoadedBookLook();
// The book's base font: the first BASEFONT when there is one, else the body.
void SetBaseFontFace(const std::string& face);
// The keyword comes back lower-cased when a BASEFONT takes it as a number.
void SetBaseFontSize(std::string& keyword);
void ApplyTextZoomLevel(int level);
// The page box's font from the book's base font size; with place, also its
// size, place and text colour.
void FormatReaderPageNumber(bool place);
// The body's line height of the reader: "normal" for the default.
std::string ReaderLineHeightText(int percent, int defaultPercent);

}  // namespace readview

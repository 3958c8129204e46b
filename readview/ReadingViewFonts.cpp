/*
 * Lets the font window act on the shown book through its interface: each method hands over to the
 * namespace's free function of the same name, qualified so that it does not call itself.
 */
#include "readview/ReadingViewFonts.h"

#include "readview/PageScroll.h"
#include "readview/ReaderStyle.h"
#include "readview/TempBookmark.h"

namespace readview {

void ReadingViewFonts::SetBaseFontFace(const std::string& face) {
    readview::SetBaseFontFace(face);
}

void ReadingViewFonts::SetBaseFontSize(const std::string& sizeKeyword) {
    // The function may rewrite its argument in lower case, so it gets a copy.
    std::string keyword = sizeKeyword;
    readview::SetBaseFontSize(keyword);
}

void ReadingViewFonts::SetTempBookmark() {
    readview::SetTempBookmark();
}

void ReadingViewFonts::StartTempBookmarkTimer() {
    readview::StartTempBookmarkTimer();
}

void ReadingViewFonts::FormatReaderPageNumber(bool place) {
    readview::FormatReaderPageNumber(place);
}

void ReadingViewFonts::MeasureBookViewHeight() {
    readview::MeasureBookViewHeight();
}

void ReadingViewFonts::UpdatePageNumbers() {
    readview::UpdatePageNumbers();
}

void ReadingViewFonts::SetScrollBarRange() {
    readview::SetScrollBarRange();
}

}  // namespace readview

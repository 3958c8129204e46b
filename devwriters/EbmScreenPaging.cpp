/*
 * Maps a pointer position to a zone name, the zone to a pointer picture or a page key, and the key
 * to a page that ShowPreviewPage copies onto the screen.
 */
#include "devwriters/EbmScreenPaging.h"

#include "core/Paths.h"
#include "devwriters/EbmPreview.h"

namespace devwriters {

// On the first page the whole screen turns forward and on the last page back. In between the
// halves differ: on a screen 240 high, y 120 is already "down".
std::string ScreenClickZone(int pageCount, int currentPage, int y, int screenHeight) {
    if (pageCount <= 1) return "";
    if (currentPage == 1) return "down";
    if (currentPage == pageCount) return "up";
    return y >= screenHeight / 2 ? "down" : "up";
}

EbmPointer PointerForZone(const std::string& zone) {
    if (zone == "down") return EbmPointer::FingerDown;
    if (zone == "up") return EbmPointer::FingerUp;
    return EbmPointer::Empty;
}

std::string PointerFile(EbmPointer pointer) {
    const char* name = pointer == EbmPointer::FingerUp     ? "FingerUp.cur"
                       : pointer == EbmPointer::FingerDown ? "FingerDown.cur"
                                                           : "empty_cur.cur";
    return core::JoinPath("icons", name);
}

bool TurnPageByKey(int key) {
    const EbmPreviewState& s = EbmPreview();
    // Other keys give page 0, which the range check rejects together with steps past either end.
    const int page = key == PageDownKey ? s.CurrentPage + 1
                     : key == PageUpKey ? s.CurrentPage - 1
                                        : 0;
    if (page < 1 || page > s.PageCount) return false;
    ShowPreviewPage(page);
    return true;
}

bool TurnPageByClick(const std::string& zone) {
    if (zone.empty()) return false;
    return TurnPageByKey(zone == "down" ? PageDownKey : PageUpKey);
}

// A text 20 wide on a skin 200 wide at 10 starts at 100.
int PageNumberLeft(int skinLeft, int skinWidth, int textWidth) {
    return skinLeft + (skinWidth - textWidth) / 2;
}

int PageCountLeft(int skinLeft, int skinWidth, int textWidth) {
    return skinLeft + skinWidth - textWidth - 26;
}

}  // namespace devwriters

#pragma once
// Turning the pages of the paragraph on the eBookMan screen: the click zone
// under the pointer, the keys and clicks that turn, and where the page
// number and count go on the device picture. Paging copies page bands of the
// laid-out paragraph; it never lays the text out again.
#include <string>

namespace devwriters {

enum class EbmPointer { Empty, FingerUp, FingerDown };

// "up", "down" or "" (one page: no paging) for a pointer at y on the screen.
std::string ScreenClickZone(int pageCount, int currentPage, int y, int screenHeight = 240);
EbmPointer PointerForZone(const std::string& zone);
// The pointer file below the program folder ("\icons\FingerUp.cur", ...).
std::string PointerFile(EbmPointer pointer);

inline constexpr int PageDownKey = 34, PageUpKey = 33;
// Page Down or Page Up on the screen; false when no page was turned.
bool TurnPageByKey(int key);
// A click on the screen in the zone the last move found.
bool TurnPageByClick(const std::string& zone);

// Left edges (window pixels) of the page number, centred under the screen, and
// of the page count at the device picture's right; both stand at top + 259.
int PageNumberLeft(int skinLeft, int skinWidth, int textWidth);
int PageCountLeft(int skinLeft, int skinWidth, int textWidth);
inline constexpr int PageNumberTopOffset = 259;

}  // namespace devwriters

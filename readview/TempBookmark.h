#pragma once
// The temporary reading-position anchor: before a relayout (zoom, style,
// margins, mode, window size, section or space marks) the first word at the
// top of the page is marked with an empty anchor; 50 ms after the relayout a
// timer brings that word back to the top and takes the anchor away. The
// anchor is no edit of the reader's: it goes in and out aside from the undo
// history and leaves the book's saved state as it was.
#include <functional>

namespace html {
class Document;
}

namespace readview {

inline constexpr const char* TempAnchorId = "()*^^^%^*";
inline constexpr int TempBookmarkDelayMs = 50;

// The window's one-shot timer TmpBookmarkTimer, whose tick calls
// ReturnToTempBookmark; an empty entry does nothing.
struct TempBookmarkTimerHooks {
    std::function<void(int ms)> Start;
    std::function<void()> Stop;
};
TempBookmarkTimerHooks& TempBookmarkTimer();

void SetTempBookmark();
// The book's character at the start of the first line the page shows whole
// (with the engine's scroll: the first that shows the most of itself);
// false where the view finds no text.
bool FirstLineShown(html::Document& doc, int& position);
void StartTempBookmarkTimer();
void ReturnToTempBookmark();
// Every temporary anchor of the book goes, the found list shrinking each time.
void RemoveTempBookmarks();
// The page took a new size after a return (the window's layout reaches the
// engine in steps): the word returned to comes back to the top, unless the
// book or the view has moved since.
void ReturnToKeptPlace();
// The place just restored as a share of the book's height: the page's new
// sizes that follow (the zoom, the book screen) bring the share back.
void KeepShareOfPlace(double share);

}  // namespace readview

#pragma once
// The temporary bookmark that keeps the source view's reading position
// across a re-layout: an invisible anchor at the top of the visible text
// before the main window is resized, scrolled back to the top afterwards.
#include <functional>
#include <string>

#include "platform/html/Dom.h"

namespace kyr {

inline constexpr const char* TempBookmarkId = "()*^^^%^*";
inline constexpr int TempBookmarkDelayMs = 50;

// An anchor's placing is one undo step; the document's undo depth just after
// it tells that step. An anchor whose step is still the last one is taken
// back by undo, so that the bookmark leaves no step for the user's undo to
// spend (and no split text behind it).

// Places the anchor at the top left of the visible text; nothing when the
// view is at its top. Gives the undo depth of the new anchor's step, or
// placedBefore (that of an earlier anchor, 0 for none) when none was placed.
size_t InsertTempBookmark(html::Document& doc, size_t placedBefore = 0);
// Scrolls the anchor back to the top, focuses the view and removes anchors.
void GoToTempBookmark(html::Document& doc, const std::function<void()>& focusView,
                      size_t placedAt = 0);
void RemoveTempBookmarks(html::Document& doc);
// Scrolls to the first usable id of the two, else to y when y >= 1.
void ScrollToAnchorOrOffset(html::Document& doc, const std::string& id1, const std::string& id2,
                            int y);

// The view window reports two resizes per layout: the second starts the timer.
class ViewResizeReports {
  public:
    // True when this report should start the bookmark timer.
    bool Report() {
        count_ = (count_ + 1) % 2;
        return count_ == 0;
    }

  private:
    int count_ = 0;
};

}  // namespace kyr

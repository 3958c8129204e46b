#pragma once
// The main window's bookmark timer: started by every second resize report
// of the view, it runs GoToTempBookmark once, 50 ms later.
#include <wx/timer.h>

#include <functional>

#include "kyr/TempBookmarks.h"

namespace kyr {

class TempBookmarkTimer : public wxTimer {
  public:
    // document gives the view's document (null when none); focusView gives
    // the view the focus; afterwards shows the document's change (the
    // anchors gone) in the view.
    TempBookmarkTimer(std::function<html::Document*()> document, std::function<void()> focusView,
                      std::function<void()> afterwards = {})
        : document_(std::move(document)),
          focusView_(std::move(focusView)),
          afterwards_(std::move(afterwards)) {}
    // The view window's resize report.
    void ViewResized() {
        if (reports_.Report()) StartTempBookmarkTimer();
    }
    void StartTempBookmarkTimer() { StartOnce(TempBookmarkDelayMs); }
    // The anchor was placed at this undo depth (0: none).
    void Placed(size_t undoDepth) { placedAt_ = undoDepth; }
    size_t PlacedAt() const { return placedAt_; }
    void Notify() override {
        html::Document* doc = document_ ? document_() : nullptr;
        if (!doc) return;
        const uint64_t before = doc->Version();
        GoToTempBookmark(*doc, focusView_, placedAt_);
        placedAt_ = 0;
        if (afterwards_ && doc->Version() != before) afterwards_();
    }

  private:
    std::function<html::Document*()> document_;
    std::function<void()> focusView_;
    std::function<void()> afterwards_;
    ViewResizeReports reports_;
    size_t placedAt_ = 0;
};

}  // namespace kyr

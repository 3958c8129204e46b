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
    // the view the focus.
    TempBookmarkTimer(std::function<html::Document*()> document, std::function<void()> focusView)
        : document_(std::move(document)), focusView_(std::move(focusView)) {}
    // The view window's resize report.
    void ViewResized() {
        if (reports_.Report()) StartTempBookmarkTimer();
    }
    void StartTempBookmarkTimer() { StartOnce(TempBookmarkDelayMs); }
    void Notify() override {
        if (html::Document* doc = document_ ? document_() : nullptr)
            GoToTempBookmark(*doc, focusView_);
    }

  private:
    std::function<html::Document*()> document_;
    std::function<void()> focusView_;
    ViewResizeReports reports_;
};

}  // namespace kyr

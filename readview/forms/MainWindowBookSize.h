#pragma once
// The book-size presets on the program's main window, for the reader
// preferences' preset list.
#include <wx/toplevel.h>

#include <string>

#include "readview/BookSizeWindow.h"

namespace readview {

class FrameSizing : public SizedWindow {
  public:
    explicit FrameSizing(wxTopLevelWindow& window) : window_(window) {}
    bool IsMaximised() override { return window_.IsMaximized(); }
    void Maximise() override { window_.Maximize(true); }
    void Restore() override { window_.Maximize(false); }
    void Place(int left, int top, int outerWidth, int outerHeight) override {
        window_.SetSize(left, top, outerWidth, outerHeight);
    }
    int OuterWidth() override { return window_.GetSize().GetWidth(); }
    int OuterHeight() override { return window_.GetSize().GetHeight(); }

  private:
    wxTopLevelWindow& window_;
};

// Both do nothing (and show "user") while no main window shows a book view.
void ApplyBookSizeToMainWindow(const std::string& name);
std::string MainWindowBookSize();

}  // namespace readview

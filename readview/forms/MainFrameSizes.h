#pragma once
// The main window's outer bounds, status line and maximised state as the
// reader preferences' size commands see them.
#include <wx/frame.h>

#include "readview/ReaderPreferences.h"

namespace readview {

class MainFrameSizes : public BookWindowFrame {
  public:
    explicit MainFrameSizes(wxFrame* frame) : frame_(frame) {}
    bool Maximised() override;
    void OuterBounds(int& left, int& top, int& width, int& height) override;
    // The status line's height, also while the reader hides it.
    int StatusHeight() override;
    void Maximise() override;
    void PlaceNormal(int left, int top, int width, int height) override;

  private:
    wxFrame* frame_;
};

}  // namespace readview

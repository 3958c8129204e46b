#pragma once
// The main window's status bar. The toolkit paints a changed text at once,
// so that the text of a long work shows before the work runs; this bar does
// that for a few texts in a short while only: a work that reports its
// progress at every step would spend more on painting its figures than on
// itself. A text not painted at once is painted with the next one that is, or
// when the program next handles its events.
#include <wx/statusbr.h>

#include <array>
#include <chrono>
#include <cstddef>

namespace mainwin {

class StatusLine : public wxStatusBar {
  public:
    explicit StatusLine(wxWindow* parent);

  protected:
    void DoUpdateStatusText(int field) override;

  private:
    using Clock = std::chrono::steady_clock;
    bool MayPaintNow();

    // When the bar last painted a text at once, the oldest at `oldest_`.
    std::array<Clock::time_point, 8> paints_{};
    size_t oldest_ = 0;
};

}  // namespace mainwin

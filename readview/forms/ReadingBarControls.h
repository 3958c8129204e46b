#pragma once
// The reader's bottom-line controls of the main window: the progress bar
// ProgressWhite and ProgressBlue with its marker ProgIndL, the time box TimeL,
// the page box TotalPagesL, the hidden template label ProgShiftL and the
// alarm sign WakeUpP, with the bar's scroll timer TimerProgScroll and the
// temporary anchor's timer TmpBookmarkTimer. Made with the main window.
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "readview/ProgressFunctions.h"

class wxFrame;

namespace core {
class MainFrame;
}

namespace readview {

class ReadingBarControls : public ProgressBarControls {
  public:
    explicit ReadingBarControls(core::MainFrame& main);
    ~ReadingBarControls() override;
    ReadingBarControls(const ReadingBarControls&) = delete;
    ReadingBarControls& operator=(const ReadingBarControls&) = delete;

    wxPanel* ProgressWhite = nullptr;
    wxPanel* ProgressBlue = nullptr;
    wxPanel* ProgIndL = nullptr;
    wxTextCtrl* TimeL = nullptr;
    wxTextCtrl* TotalPagesL = nullptr;
    wxStaticText* ProgShiftL = nullptr;
    wxPanel* WakeUpP = nullptr;
    wxTimer TimerProgScroll, TmpBookmarkTimer;
    // The clock's own tick while the time box shows: the time of day goes
    // on while one reads.
    wxTimer TimerClock;
    static constexpr int ClockTickMs = 1000;

    void Place(BarPart part, const ControlRect& r) override;
    ControlRect Rect(BarPart part) override;
    void Show(BarPart part, bool shown) override;
    void SetBackColor(BarPart part, int32_t rgb) override;
    void SetText(BarPart part, const std::string& text) override;
    void FillMeasures(BarMeasures& m) override;
    void SetScrollTimer(int intervalMs, bool enabled) override;
    // A control's event may come while a script waits on the view: the work
    // follows that wait, when the bar is still there.
    void WhenViewFree(std::function<void()> work);
    // The shown controls over the reader's strips, the marker on top.
    void RaiseShown();

  private:
    void MakeBar();
    void MakeBoxes();
    static void BindPress(wxWindow* w, std::function<void(int x)> down,
                          std::function<void(int x)> move);
    static void OnBoxPress(wxMouseEvent& e);
    wxWindow* Control(BarPart part) const;

    core::MainFrame& main_;
    wxFrame& form_;
};

void AttachReadingBar(core::MainFrame& main);
void DetachReadingBar();
ReadingBarControls* CurrentReadingBar();

}  // namespace readview

#pragma once
// The auto-scroll window: the unit and speed of automatic scrolling and its
// start/stop button. A small window over the main window's lower left
// corner, dragged by its labels and its free areas.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>

#include "readview/AutoScrollFunctions.h"

namespace readview {

class AutoScrollF : public wxFrame, public AutoScrollControls {
  public:
    static AutoScrollF* Show(wxWindow* owner);
    static AutoScrollF* Current();
    // The window as auto-scroll reads it: made, hidden, when it is not there.
    static AutoScrollF* Loaded(wxWindow* owner);
    ~AutoScrollF() override;

    wxPanel* Panel = nullptr;
    wxChoice* ScrollTypeL = nullptr;
    wxTextCtrl* AutoScrollSpeedT = nullptr;
    wxSpinButton* UpDown1 = nullptr;
    wxStaticText *AutoScrollSpeedL = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    wxButton *StartStopB = nullptr, *CloseB = nullptr;

    // Places the window over the main window and shows the running state.
    void ArrangeAutoScrollWindow();
    void Step(bool up);

    std::string ScrollTypeText() override;
    std::string SpeedBoxText() override { return BoxText(); }
    void ShowStartStopCaption(const std::string& caption) override;
    void StartFocusTimer() override;
    wxTimer Timer_HtwFocus;

  private:
    explicit AutoScrollF(wxWindow* owner);
    void FillAutoScrollControls();
    void OnClose(wxCloseEvent& e);
    void OnFocusTimer(wxTimerEvent&);
    void OnUnitChosen(wxCommandEvent&);
    void BindDrag(wxWindow* w);
    void OnPress(wxMouseEvent& e);
    void OnMove(wxMouseEvent& e);
    void OnRelease(wxMouseEvent& e);
    std::string BoxText() const;

    wxWindow* owner_;
    bool dragging_ = false;
    wxPoint grabbedAt_;  // the press point's offset from the window's corner
};

}  // namespace readview

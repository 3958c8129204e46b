#pragma once
// The windows of the program's message boxes on wxWidgets: MsgForm (the modal
// box of MyMsgBox) and MsgFormTextF (the long-text window of MyMsgText).
#include <wx/wx.h>

#include "core/MsgBox.h"

namespace core {

class MsgForm : public wxDialog {
  public:
    MsgForm(wxWindow* owner, const MsgBoxRequest& request, const MsgBoxLayout& layout);

    wxCheckBox* DoNotShowB = nullptr;
    wxButton* But2 = nullptr;
    wxButton* But3 = nullptr;
    wxButton* BoxBut = nullptr;
    wxStaticText* text1 = nullptr;

    // The box open now (for the program's own tests and automation).
    static MsgForm* Current();

    std::string Answer;
    int16_t CheckState = 0;

  private:
    void MakeControls(const MsgBoxRequest& request, const MsgBoxLayout& layout);
    void ArrangeControls(const MsgBoxLayout& layout);
    void OnFirst(wxCommandEvent&);
    void OnSecond(wxCommandEvent&);
    void OnThird(wxCommandEvent&);
    void OnClose(wxCloseEvent&);
};

class MsgFormTextF : public wxFrame {
  public:
    explicit MsgFormTextF(wxWindow* owner);
    wxTextCtrl* MsgTxt = nullptr;
};

// The box host of the GUI programs; installs itself as the core's host and
// makes the core's waits process wx events.
class WxMsgBoxHost : public IMsgBoxHost {
  public:
    PixelSize MeasureLine(const std::string& line) override;
    int CheckBoxHeight() override;
    void Beep() override;
    void ShowModalBox(const MsgBoxRequest& request, const MsgBoxLayout& layout, std::string& answer,
                      int16_t& checkState) override;
    void ShowTextWindow(const std::string& text, const std::string& title, float left, float top,
                        bool owned, bool beep) override;
};

// While one lives, the program's boxes belong to the window given, whose
// command they answer, whatever window is in front: they stand above it, and
// the front goes back to it when they close.
class BoxesOwnedBy {
  public:
    explicit BoxesOwnedBy(wxWindow* owner);
    ~BoxesOwnedBy();
    BoxesOwnedBy(const BoxesOwnedBy&) = delete;
    BoxesOwnedBy& operator=(const BoxesOwnedBy&) = delete;

  private:
    wxWindow* previous_;
};

// Registers WxMsgBoxHost and a message pump over the running wx event loop.
void InstallWxServices();

// The bold font of the message text.
wxFont MessageFont();

}  // namespace core

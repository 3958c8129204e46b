#include "core/forms/MsgForm.h"

#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/sound.h>

#include <algorithm>

#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"
#include "platform/winapi/EventLoop.h"

namespace core {
namespace {

MsgForm*& CurrentSlot() {
    static MsgForm* current = nullptr;
    return current;
}

// Positions in twips become pixels at 15 twips a pixel.
constexpr float TwipsPerPixel = 15.0f;

wxWindow*& OwnerSlot() {
    static wxWindow* owner = nullptr;
    return owner;
}

MsgFormTextF*& TextWindowSlot() {
    static MsgFormTextF* window = nullptr;
    return window;
}

}  // namespace

wxFont MessageFont() {
    wxFont font = *wxNORMAL_FONT;
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

MsgForm* MsgForm::Current() {
    return CurrentSlot();
}

MsgForm::MsgForm(wxWindow* owner, const MsgBoxRequest& request, const MsgBoxLayout& layout)
    : wxDialog(owner, wxID_ANY, Utf8ToWx(request.Title), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    MakeControls(request, layout);
    ArrangeControls(layout);
    if (request.Left <= 0) {
        CentreOnScreen();
    } else {
        Move(static_cast<int>(request.Left / TwipsPerPixel),
             static_cast<int>(request.Top / TwipsPerPixel));
    }
    BoxBut->Bind(wxEVT_BUTTON, &MsgForm::OnFirst, this);
    But2->Bind(wxEVT_BUTTON, &MsgForm::OnSecond, this);
    But3->Bind(wxEVT_BUTTON, &MsgForm::OnThird, this);
    Bind(wxEVT_CLOSE_WINDOW, &MsgForm::OnClose, this);
    // Esc does nothing unless there is a cancel button: "yes" and "no" are
    // both answers.
    SetEscapeId(layout.HasThirdButton ? But3->GetId() : wxID_NONE);
    BoxBut->SetFocus();
}

void MsgForm::MakeControls(const MsgBoxRequest& request, const MsgBoxLayout& layout) {
    long style = wxST_NO_AUTORESIZE;
    style |= request.Alignment == MsgAlign::Left    ? wxALIGN_LEFT
             : request.Alignment == MsgAlign::Right ? wxALIGN_RIGHT
                                                    : wxALIGN_CENTRE_HORIZONTAL;
    // Creation order gives the tab order: the first button takes the focus.
    BoxBut = new wxButton(this, wxID_ANY, Utf8ToWx(request.FirstButton));
    But2 = new wxButton(this, wxID_ANY, Utf8ToWx(request.SecondButton));
    But2->Show(layout.HasSecondButton);
    But3 = new wxButton(this, wxID_ANY, Utf8ToWx(request.ThirdButton));
    But3->Show(layout.HasThirdButton);
    DoNotShowB = new wxCheckBox(this, wxID_ANY, Utf8ToWx(request.CheckBox));
    DoNotShowB->Show(layout.HasCheckBox);
    text1 = new wxStaticText(this, wxID_ANY, Utf8ToWx(request.Message), wxDefaultPosition,
                             wxSize(layout.Label.Width, layout.Label.Height), style);
    text1->SetFont(MessageFont());
    text1->SetForegroundColour(wxColour(request.TextColor & 0xFF, (request.TextColor >> 8) & 0xFF,
                                        (request.TextColor >> 16) & 0xFF));
}

// The measured message and the buttons' widths of the layout are the least
// the controls get; each takes more when the toolkit needs it.
void MsgForm::ArrangeControls(const MsgBoxLayout& layout) {
    text1->SetMinSize(wxSize(layout.Label.Width, layout.Label.Height));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {BoxBut, But2, But3}) {
        b->SetMinSize(wxSize(std::max(layout.FirstButton.Width, b->GetBestSize().x), -1));
        buttons->Add(b, 0, wxLEFT | wxRIGHT, 4);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text1, 1, wxEXPAND | wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, 6);
    column->Add(DoNotShowB, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizerAndFit(column);
}

void MsgForm::OnFirst(wxCommandEvent&) {
    CheckState = DoNotShowB->GetValue() ? 1 : 0;
    Answer = "yes";
    EndModal(wxID_OK);
}

void MsgForm::OnSecond(wxCommandEvent&) {
    CheckState = DoNotShowB->GetValue() ? 1 : 0;
    Answer = "no";
    EndModal(wxID_OK);
}

void MsgForm::OnThird(wxCommandEvent&) {
    CheckState = DoNotShowB->GetValue() ? 1 : 0;
    Answer = "cancel";
    EndModal(wxID_CANCEL);
}

void MsgForm::OnClose(wxCloseEvent&) {
    CheckState = DoNotShowB->GetValue() ? 1 : 0;
    Answer.clear();
    EndModal(wxID_CANCEL);
}

MsgFormTextF::MsgFormTextF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "", wxDefaultPosition, wxSize(347, 213),
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    MsgTxt = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxHSCROLL | wxTE_READONLY);
    SetClientSize(347, 213);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        TextWindowSlot() = nullptr;
        e.Skip();
    });
}

PixelSize WxMsgBoxHost::MeasureLine(const std::string& line) {
    wxScreenDC dc;
    dc.SetFont(MessageFont());
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(line.empty() ? wxString(" ") : Utf8ToWx(line), &w, &h);
    if (line.empty()) w = 0;
    return {w, h};
}

int WxMsgBoxHost::CheckBoxHeight() {
    return 17;
}

void WxMsgBoxHost::Beep() {
    wxBell();
}

namespace {

// The box belongs to the program's window in front, whose command asked: the
// desktop hands the front back to that window when the box goes. A window
// that is closed and waits to be deleted owns no box: its deletion, which
// the box's own loop may run, would take the box with it.
bool Going(wxWindow* w) {
    return w->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(w));
}

wxWindow* BoxOwner() {
    if (wxWindow* given = OwnerSlot(); given && given->IsShown() && !Going(given)) return given;
    wxWindow* front = wxGetActiveWindow();
    if (front) front = wxGetTopLevelParent(front);
    if (front && front->IsShown() && !Going(front)) return front;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

BoxesOwnedBy::BoxesOwnedBy(wxWindow* owner) : previous_(OwnerSlot()) {
    OwnerSlot() = owner ? wxGetTopLevelParent(owner) : nullptr;
}

BoxesOwnedBy::~BoxesOwnedBy() {
    OwnerSlot() = previous_;
}

void WxMsgBoxHost::ShowModalBox(const MsgBoxRequest& request, const MsgBoxLayout& layout,
                                std::string& answer, int16_t& checkState) {
    wxWindow* const owner = BoxOwner();
    const wxWeakRef<wxWindow> asked(owner);
    MsgForm form(owner, request, layout);
    CurrentSlot() = &form;
    // A window manager may map the box under a main window that is still
    // coming up: once it is shown it goes on top and takes the keyboard.
    form.CallAfter([&form] {
        form.Raise();
        form.BoxBut->SetFocus();
    });
    form.ShowModal();
    CurrentSlot() = nullptr;
    answer = form.Answer;
    checkState = form.CheckState;
    // The desktop may hand the front to the program's main window when the
    // box goes: the window whose command asked (a maker window's replace
    // question, say) comes back in front of it.
    if (asked && asked->IsShown() && !asked->IsBeingDeleted()) asked->Raise();
}

void WxMsgBoxHost::ShowTextWindow(const std::string& text, const std::string& title, float left,
                                  float top, bool owned, bool beep) {
    MsgFormTextF*& window = TextWindowSlot();
    if (!window) window = new MsgFormTextF(owned && wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    window->SetTitle(Utf8ToWx(title));
    if (left <= 0 || top <= 0) {
        window->CentreOnScreen();
    } else {
        window->Move(static_cast<int>(left / TwipsPerPixel), static_cast<int>(top / TwipsPerPixel));
    }
    window->Show();
    window->MsgTxt->SetValue(Utf8ToWx(text));
    if (beep) wxBell();
}

namespace {

// The program's sounds through the window toolkit.
class WxSounds final : public ISounds {
  public:
    // A missing sound file or a machine without sound plays nothing.
    bool PlaySound(const std::string& file) override {
#if wxUSE_SOUND
        wxLogNull quiet;
        wxSound sound(wxString::FromUTF8(ToFsPath(file).c_str()));
        return sound.IsOk() && sound.Play(wxSOUND_SYNC);
#else
        (void)file;
        return false;
#endif
    }
    void Beep() override {
        wxBell();
    }
};

}  // namespace

void InstallWxServices() {
    static WxMsgBoxHost host;
    SetMsgBoxHost(&host);
    winapi::SetMessagePump([] {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
    });
    static WxSounds sounds;
    Sounds().Use(&sounds);
}

}  // namespace core

/*
 * Keeps one zoom window whose box holds the level as text. The arrows change only that text
 * through StepZoom, while "apply" and "default" pass it to ApplyZoom and DefaultZoom and show what
 * comes back. The box is read again from ModeZoomLevel whenever the window is shown or activated.
 */
#include "readview/forms/ZoomF.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "readview/ZoomDialog.h"

namespace readview {

namespace {
ZoomF* current = nullptr;
}  // namespace

ZoomF* ZoomF::Show(wxWindow* owner) {
    if (!current) current = new ZoomF(owner);
    // Qualified because the static ZoomF::Show hides the base class's method.
    current->wxDialog::Show();
    current->Raise();
    current->SetBoxText(std::to_string(ModeZoomLevel()));
    return current;
}

ZoomF* ZoomF::Current() {
    return current;
}

ZoomF::ZoomF(wxWindow* owner) : wxDialog(owner, wxID_ANY, " preferences") {
    Label1 = new wxStaticText(this, wxID_ANY, "zoom");
    ZoomValT = new wxTextCtrl(this, wxID_ANY);
    ZoomValT->SetName("ZoomValT");
    UpDown1 = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    UpDown1->SetName("UpDown1");
    // The arrows step the box, not a value of their own.
    UpDown1->SetRange(-1000, 1000);
    ApplyB = new wxButton(this, wxID_ANY, "apply");
    DefaultB = new wxButton(this, wxID_ANY, "default");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label1, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(ZoomValT, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(UpDown1, 0, wxEXPAND | wxLEFT, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ApplyB, 0, wxRIGHT, 6);
    buttons->Add(DefaultB);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(row, 0, wxEXPAND | wxALL, 8);
    all->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(all);
    UpDown1->Bind(wxEVT_SPIN_UP, &ZoomF::OnUp, this);
    UpDown1->Bind(wxEVT_SPIN_DOWN, &ZoomF::OnDown, this);
    ApplyB->Bind(wxEVT_BUTTON, &ZoomF::OnApply, this);
    DefaultB->Bind(wxEVT_BUTTON, &ZoomF::OnDefault, this);
    Bind(wxEVT_ACTIVATE, &ZoomF::OnActivate, this);
    // Closing destroys the window instead of hiding it. The destructor clears the pointer, after
    // which Show builds a new one.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        if (current) current->Destroy();
        e.Skip(false);
    });
}

ZoomF::~ZoomF() {
    if (current == this) current = nullptr;
}

std::string ZoomF::BoxText() const {
    return std::string(ZoomValT->GetValue().utf8_str());
}

void ZoomF::SetBoxText(const std::string& text) {
    ZoomValT->ChangeValue(wxString::FromUTF8(text.c_str()));
}

void ZoomF::OnActivate(wxActivateEvent& e) {
    // Typed text not yet applied is replaced by the current level when the window becomes active
    // again.
    if (e.GetActive()) SetBoxText(std::to_string(ModeZoomLevel()));
    e.Skip();
}

void ZoomF::Step(bool up) {
    std::string text = BoxText();
    // StepZoom works on the copy; when it refuses, the box keeps its text and the bell sounds.
    if (StepZoom(text, up))
        SetBoxText(text);
    else
        wxBell();
}

void ZoomF::OnUp(wxSpinEvent& e) {
    Step(true);
    // The veto keeps the spin button's own value where it was, so it never runs into an end of its
    // range and the arrows go on working.
    e.Veto();
}

void ZoomF::OnDown(wxSpinEvent& e) {
    Step(false);
    e.Veto();
}

void ZoomF::OnApply(wxCommandEvent&) {
    std::string text = BoxText();
    ApplyZoom(text);
    SetBoxText(text);
}

void ZoomF::OnDefault(wxCommandEvent&) {
    std::string text = BoxText();
    DefaultZoom(text);
    SetBoxText(text);
}

}  // namespace readview

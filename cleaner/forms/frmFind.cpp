#include "cleaner/forms/frmFind.h"

#include "cleaner/forms/TwipsLayout.h"

namespace cleaner {

// ---- the box

std::string WxRichTextBox::SelectedText() {
    return Utf8(box_->GetStringSelection());
}

int WxRichTextBox::SelectionStart() {
    long from = 0, to = 0;
    box_->GetSelection(&from, &to);
    return static_cast<int>(from);
}

int WxRichTextBox::SelectionLength() {
    long from = 0, to = 0;
    box_->GetSelection(&from, &to);
    return static_cast<int>(to - from);
}

void WxRichTextBox::SetSelectedText(const std::string& utf8) {
    box_->WriteText(U(utf8));
}

int WxRichTextBox::Find(const std::string& utf8, int start, int options) {
    const std::u32string sought = ToUtf32(utf8);
    const int at = FindInText(ToUtf32(Utf8(box_->GetValue())), sought, start, options);
    if (at >= 0) box_->SetSelection(at, at + static_cast<long>(sought.size()));
    return at;
}

// ---- the dialog

frmFind* frmFind::SearchRtfText(wxTextCtrl* box) {
    auto* dialog = new frmFind(box);
    dialog->Show();
    return dialog;
}

frmFind::frmFind(wxTextCtrl* box)
    : wxFrame(nullptr, wxID_ANY, " Find/Replace Html Codes", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
      box_(box) {
    MakeControls();
    SetClientSize(Sized(5220, 1575));
    // The box's selection is the first entry and the text to find.
    const wxString selected = U(box_.SelectedText());
    cboFind->Append(selected);
    cboFind->SetValue(selected);
    cmdFind->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickFind(); });
    cmdReplace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplace(); });
    cmdReplaceAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplaceAll(); });
    cmdCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

void frmFind::MakeControls() {
    new wxStaticText(this, wxID_ANY, "find what", At(60, 90), Sized(840, 240));
    cboFind = new wxComboBox(this, wxID_ANY, "", At(990, 30), Sized(3225, 345));
    new wxStaticText(this, wxID_ANY, "replace with", At(60, 450), Sized(930, 240));
    cboReplace = new wxComboBox(this, wxID_ANY, "", At(990, 390), Sized(3225, 345));
    cmdFind = new wxButton(this, wxID_ANY, "find", At(4290, 30), Sized(915, 315));
    cmdCancel = new wxButton(this, wxID_ANY, "cancel", At(4290, 390), Sized(915, 315));
    new wxStaticBox(this, wxID_ANY, "search options", At(30, 780), Sized(4185, 765));
    chkWholeWord = new wxCheckBox(this, wxID_ANY, "whole word", At(90, 990), Sized(1965, 240));
    chkMatchCase = new wxCheckBox(this, wxID_ANY, "match case", At(90, 1260), Sized(1965, 240));
    cmdReplace = new wxButton(this, wxID_ANY, "replace", At(4290, 870), Sized(915, 315));
    cmdReplaceAll = new wxButton(this, wxID_ANY, "replace all", At(4290, 1230), Sized(915, 315));
}

int frmFind::Options() const {
    return (chkWholeWord->GetValue() ? RichFindWholeWord : 0) +
           (chkMatchCase->GetValue() ? RichFindMatchCase : 0);
}

void frmFind::ShowState() {
    cmdFind->SetLabel(U(search_.FindCaption()));
    cmdReplace->Enable(search_.ReplaceEnabled());
    cmdReplaceAll->Enable(search_.ReplaceEnabled());
}

void frmFind::ClickFind() {
    search_.Find(Utf8(cboFind->GetValue()), Options());
    ShowState();
}

void frmFind::ClickReplace() {
    search_.Replace(Utf8(cboFind->GetValue()), Utf8(cboReplace->GetValue()), Options());
    ShowState();
}

void frmFind::ClickReplaceAll() {
    search_.ReplaceAll(Utf8(cboFind->GetValue()), Utf8(cboReplace->GetValue()), Options());
    ShowState();
}

}  // namespace cleaner

/*
 * Runs a find and replace window over a text control that the caller hands in. A click reads the
 * boxes and the option flags, passes them as UTF-8 to the search object, and then brings the
 * captions and the enabled buttons into line with what the search reports. The search works on the
 * control through WxRichTextBox, which turns its calls into toolkit calls and keeps a bare
 * pointer, so the control has to outlive its use by the window.
 */
#include "cleaner/forms/frmFind.h"

#include "cleaner/CleanerMessages.h"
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

// The toolkit gives two equal positions when nothing is selected, so the length is then 0.
int WxRichTextBox::SelectionLength() {
    long from = 0, to = 0;
    box_->GetSelection(&from, &to);
    return static_cast<int>(to - from);
}

void WxRichTextBox::SetSelectedText(const std::string& utf8) {
    box_->WriteText(U(utf8));
}

// Both texts are searched as UTF-32, so the result and the length count characters and not bytes:
// a Cyrillic letter is two bytes in UTF-8 but moves the selection's end by one. A find at 0 of a
// three-character text selects 0 to 3. A negative result leaves the selection as it was.
int WxRichTextBox::Find(const std::string& utf8, int start, int options) {
    const std::u32string sought = ToUtf32(utf8);
    const int at = FindInText(ToUtf32(Utf8(box_->GetValue())), sought, start, options);
    if (at >= 0) box_->SetSelection(at, at + static_cast<long>(sought.size()));
    return at;
}

// ---- the layout

wxSizer* ArrangeRichFindControls(const RichFindControls& controls) {
    auto* boxes = new wxFlexGridSizer(2, 4, 4);
    // Spare width goes to the column of the combo boxes; the labels keep theirs.
    boxes->AddGrowableCol(1);
    boxes->Add(controls.FindLabel, 0, wxALIGN_CENTRE_VERTICAL);
    boxes->Add(controls.Find, 1, wxEXPAND);
    boxes->Add(controls.ReplaceLabel, 0, wxALIGN_CENTRE_VERTICAL);
    boxes->Add(controls.Replace, 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(boxes, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(controls.Options, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : controls.Buttons) buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 2);
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxEXPAND | wxALL, 4);
    all->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 4);
    return all;
}

// ---- the dialog

frmFind* frmFind::SearchRtfText(wxTextCtrl* box) {
    // Nobody deletes the frame here: by default a wxFrame destroys itself when it is closed, so
    // the returned pointer is good until then.
    auto* dialog = new frmFind(box);
    dialog->Show();
    return dialog;
}

frmFind::frmFind(wxTextCtrl* box)
    : wxFrame(nullptr, wxID_ANY, WinCaption(WinText::FindReplaceHtmlCodes), wxDefaultPosition,
              wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
      box_(box) {
    // Has to come first, because the lines below use the control pointers that it sets.
    MakeControls();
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
    auto* findLabel = new wxStaticText(this, wxID_ANY, WinCaption(WinText::FindWhat));
    // 3225 twips are 215 pixels at 15 twips per pixel; the height of -1 is left to the toolkit.
    cboFind = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(Px(3225), -1));
    auto* replaceLabel = new wxStaticText(this, wxID_ANY, WinCaption(WinText::ReplaceWith));
    cboReplace = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(Px(3225), -1));
    cmdFind = new wxButton(this, wxID_ANY, WinCaption(WinText::Find));
    cmdCancel = new wxButton(this, wxID_ANY, WinCaption(WinText::Cancel));
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, WinCaption(WinText::SearchOptions));
    chkWholeWord =
        new wxCheckBox(options->GetStaticBox(), wxID_ANY, WinCaption(WinText::WholeWord));
    chkMatchCase =
        new wxCheckBox(options->GetStaticBox(), wxID_ANY, WinCaption(WinText::MatchCase));
    cmdReplace = new wxButton(this, wxID_ANY, WinCaption(WinText::Replace));
    cmdReplaceAll = new wxButton(this, wxID_ANY, WinCaption(WinText::ReplaceAll));
    options->Add(chkWholeWord, 0, wxALL, 2);
    options->Add(chkMatchCase, 0, wxALL, 2);

    // The button order in this list is the order on screen, from top to bottom. The frame takes
    // over the sizer and its smallest size.
    SetSizerAndFit(ArrangeRichFindControls({findLabel,
                                            cboFind,
                                            replaceLabel,
                                            cboReplace,
                                            options,
                                            {cmdFind, cmdCancel, cmdReplace, cmdReplaceAll}}));
}

int frmFind::Options() const {
    return (chkWholeWord->GetValue() ? RichFindWholeWord : 0) +
           (chkMatchCase->GetValue() ? RichFindMatchCase : 0);
}

// Runs after each search call, since that call may have changed the caption or ended the state in
// which replacing is possible.
void frmFind::ShowState() {
    cmdFind->SetLabel(U(search_.FindCaption()));
    cmdReplace->Enable(search_.ReplaceEnabled());
    cmdReplaceAll->Enable(search_.ReplaceEnabled());
}

// The texts and options are read afresh at the click, so a change made between two clicks counts
// for the next one.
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

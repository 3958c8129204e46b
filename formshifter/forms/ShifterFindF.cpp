#include "formshifter/forms/ShifterFindF.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace formshifter {
namespace {

ShifterFindF*& OpenFind() {
    static ShifterFindF* window = nullptr;
    return window;
}

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

ShifterFindF* ShifterFindF::ShowFor(wxWindow* owner, wxTextCtrl* pane) {
    if (!OpenFind()) OpenFind() = new ShifterFindF(owner, pane);
    OpenFind()->Show();
    OpenFind()->Raise();
    return OpenFind();
}

ShifterFindF* ShifterFindF::Instance() {
    return OpenFind();
}

ShifterFindF::ShifterFindF(wxWindow* owner, wxTextCtrl* pane)
    : wxFrame(
          owner, wxID_ANY, "Find", wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      box_(pane) {
    MakeControls();
    // The pane's selection is the text sought.
    const wxString selected = FromUtf8(box_.SelectedText());
    cboFind->Append(selected);
    cboFind->SetValue(selected);
    cmdFind->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickFind(); });
    cmdReplace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplace(); });
    cmdReplaceAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickReplaceAll(); });
    cmdCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

ShifterFindF::~ShifterFindF() {
    if (OpenFind() == this) OpenFind() = nullptr;
}

void ShifterFindF::MakeControls() {
    auto* findLabel = new wxStaticText(this, wxID_ANY, "Fin&d What:");
    cboFind = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, FromDIP(wxSize(220, -1)));
    lblReplace = new wxStaticText(this, wxID_ANY, "Replace &With:");
    cboReplace = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, FromDIP(wxSize(220, -1)));
    cmdFind = new wxButton(this, wxID_ANY, "&Find");
    cmdCancel = new wxButton(this, wxID_ANY, "Cancel");
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, "Search Options");
    chkMatchCase = new wxCheckBox(options->GetStaticBox(), wxID_ANY, "Match Ca&se");
    chkWholeWord = new wxCheckBox(options->GetStaticBox(), wxID_ANY, "Find Whole Word &Only");
    options->Add(chkMatchCase, 0, wxALL, 2);
    options->Add(chkWholeWord, 0, wxALL, 2);
    cmdReplace = new wxButton(this, wxID_ANY, "&Replace...");
    cmdReplaceAll = new wxButton(this, wxID_ANY, "Replace &All");

    SetSizer(cleaner::ArrangeRichFindControls({findLabel,
                                               cboFind,
                                               lblReplace,
                                               cboReplace,
                                               options,
                                               {cmdFind, cmdCancel, cmdReplace, cmdReplaceAll}}));
    // The find-only shape first.
    for (wxWindow* w : std::initializer_list<wxWindow*>{lblReplace, cboReplace, cmdReplaceAll})
        w->Hide();
    Fit();
}

int ShifterFindF::Options() const {
    return (chkWholeWord->GetValue() ? cleaner::RichFindWholeWord : 0) +
           (chkMatchCase->GetValue() ? cleaner::RichFindMatchCase : 0);
}

void ShifterFindF::ShowState() {
    cmdFind->SetLabel(search_.FindCaption() == "find" ? "&Find" : "&Find Next");
    cmdReplace->Enable(search_.ReplaceEnabled());
    cmdReplaceAll->Enable(search_.ReplaceEnabled());
}

void ShifterFindF::ShowReplacePart() {
    cmdReplace->SetLabel("&Replace");
    for (wxWindow* w : std::initializer_list<wxWindow*>{lblReplace, cboReplace, cmdReplaceAll})
        w->Show();
    // The window grows into its replace shape.
    GetSizer()->SetSizeHints(this);
    Fit();
}

void ShifterFindF::ClickFind() {
    search_.Find(cboFind->GetValue().utf8_string(), Options());
    ShowState();
}

void ShifterFindF::ClickReplace() {
    if (cmdReplace->GetLabel() == "&Replace...") return ShowReplacePart();
    search_.Replace(cboFind->GetValue().utf8_string(), cboReplace->GetValue().utf8_string(),
                    Options());
    ShowState();
}

void ShifterFindF::ClickReplaceAll() {
    search_.ReplaceAll(cboFind->GetValue().utf8_string(), cboReplace->GetValue().utf8_string(),
                       Options());
    ShowState();
}

}  // namespace formshifter

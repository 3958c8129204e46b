/*
 * Runs a modal dialog that edits one setting, a set of characters kept as code-page bytes. Text
 * becomes UTF-8 on its way into the controls and code-page bytes again before the navhelp
 * functions preview or store it. The preview and default buttons change just the controls, and
 * Done is the step that stores.
 */
#include "navhelp/forms/ValidParEndsF.h"

#include <string>

#include "core/SettingsStore.h"
#include "core/forms/WindowFit.h"
#include "navhelp/ValidParagraphEnds.h"
#include "platform/winapi/CodePages.h"

namespace navhelp {
namespace {

// Not an owner: the constructor sets it and the destructor clears it, so it is null while no
// editor exists.
ValidParEndsF* TheEditor = nullptr;

wxFont TimesFont(const wxFont& base) {
    wxFont f = base;
    f.SetFaceName("Times New Roman");
    return f;
}

// The box shows the setting's code-page bytes as text.
wxString ShownSet(const std::string& bytes) {
    return wxString::FromUTF8(winapi::AnsiToUtf8(bytes));
}

std::string TypedSet(const wxTextCtrl* box) {
    return winapi::Utf8ToAnsi(std::string(box->GetValue().utf8_str()));
}

}  // namespace

ValidParEndsF* ValidParEndsF::Current() {
    return TheEditor;
}

ValidParEndsF::ValidParEndsF(wxWindow* owner) : wxDialog(owner, wxID_ANY, "good paragraph ends") {
    TheEditor = this;
    auto* column = new wxBoxSizer(wxVERTICAL);
    GoodParEndsT = new wxTextCtrl(this, wxID_ANY, ShownSet(core::Settings().GoodParEnds),
                                  wxDefaultPosition, wxSize(220, -1));
    GoodParEndsT->SetFont(TimesFont(GoodParEndsT->GetFont()));
    column->Add(GoodParEndsT, 0, wxEXPAND | wxALL, 6);
    column->Add(new wxStaticText(this, wxID_ANY, "symbol preview"), 0, wxLEFT | wxRIGHT, 6);
    GoodParEndsViewT = new wxTextCtrl(this, wxID_ANY, "");
    GoodParEndsViewT->SetFont(TimesFont(GoodParEndsViewT->GetFont()));
    GoodParEndsViewT->SetEditable(false);
    column->Add(GoodParEndsViewT, 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    PreviewB = new wxButton(this, wxID_ANY, "preview");
    DefaultB = new wxButton(this, wxID_ANY, "default");
    // Needs no Bind below: wxDialog itself ends the modal loop for a button with wxID_CANCEL.
    CancelB = new wxButton(this, wxID_CANCEL, "cancel");
    DoneB = new wxButton(this, wxID_ANY, "done");
    for (wxButton* b : {PreviewB, DefaultB, CancelB, DoneB}) buttons->Add(b, 0, wxALL, 3);
    column->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(column);
    if (owner) Move(owner->GetPosition());
    // Comes after the fit and the move, since it needs the dialog's final size and place.
    core::KeepOnScreen(this);
    PreviewB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PreviewParagraphEnds(); });
    DefaultB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Default(); });
    DoneB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Done(); });
}

ValidParEndsF::~ValidParEndsF() {
    if (TheEditor == this) TheEditor = nullptr;
}

void ValidParEndsF::PreviewParagraphEnds() {
    // The navhelp:: prefix is required: inside the class the plain name finds this member, which
    // takes no argument.
    GoodParEndsViewT->ChangeValue(ShownSet(navhelp::PreviewParagraphEnds(TypedSet(GoodParEndsT))));
}

// Only the box and the preview take the default set: "cancel" afterwards
// leaves the stored set as it was.
void ValidParEndsF::Default() {
    GoodParEndsT->ChangeValue(ShownSet(DefaultParagraphEnds()));
    PreviewParagraphEnds();
}

void ValidParEndsF::Done() {
    // Stored before the modal loop ends, so a caller that gets wxID_OK can already read the new
    // set.
    StoreParagraphEnds(TypedSet(GoodParEndsT));
    EndModal(wxID_OK);
}

}  // namespace navhelp

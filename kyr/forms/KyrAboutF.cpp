/*
 * Lays out a fixed dialog of captions and read-only boxes, with the terms and an ok button
 * beneath, and runs it modally. The constructor does all the building and starts the sound, so the
 * static entry only centres the finished window and waits.
 */
#include "kyr/forms/KyrAboutF.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/GlobalDefinitions.h"
#include "kyr/KyrStart.h"

namespace kyr {

namespace {

const char* const DistributionLine = "(part of Foliocrafter distribution)";
const char* const TermsOfUse =
    "Kyr is free to use and to pass on unchanged, with no warranty of any kind.";

// A read-only text control, unlike a static label, lets the user select and copy its text. The
// height of -1 keeps the control's default; only the width has a minimum.
wxTextCtrl* ReadOnlyBox(wxWindow* parent, const char* text) {
    auto* box =
        new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    box->SetMinSize(wxSize(parent->FromDIP(260), -1));
    return box;
}

}  // namespace

KyrAboutF::KyrAboutF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, " About Kyr", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    auto* rows = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
    rows->AddGrowableCol(1);
    NameT = ReadOnlyBox(this, "Kyr");
    DistributionT = ReadOnlyBox(this, DistributionLine);
    ContactT = ReadOnlyBox(this, core::ContactAddress);
    rows->Add(new wxStaticText(this, wxID_ANY, "program:"), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(NameT, 1, wxEXPAND);
    rows->Add(new wxStaticText(this, wxID_ANY, "distribution:"), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(DistributionT, 1, wxEXPAND);
    rows->Add(new wxStaticText(this, wxID_ANY, "contact:"), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(ContactT, 1, wxEXPAND);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(new wxStaticText(this, wxID_ANY, "Kyr"), 0, wxALL, FromDIP(10));
    all->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    all->Add(new wxStaticText(this, wxID_ANY, TermsOfUse), 0, wxALL, FromDIP(10));
    // The stock id wxID_OK lets wxDialog end the modal loop itself, so no handler is bound.
    all->Add(new wxButton(this, wxID_OK, "ok"), 0, wxALIGN_RIGHT | wxALL, FromDIP(10));
    SetSizerAndFit(all);
    // The sound belongs to the opening, as the window loads.
    PlaySoundFile("About.wav", false);
}

void KyrAboutF::ShowModalAbout(wxWindow* owner) {
    // The dialog can live on the stack because ShowModal returns before it goes out of scope.
    KyrAboutF about(owner);
    about.CentreOnParent();
    about.ShowModal();
}

}  // namespace kyr

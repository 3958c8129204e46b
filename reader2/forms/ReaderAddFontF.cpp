/*
 * Shows a modal chooser that puts the chosen font at the top of the caller's list box. The
 * constructor leaves the controls disabled and starts a one-shot timer, whose handler lists the
 * font families and enables them. Adding a font does not close the window, so several can be added
 * before "exit".
 */
#include "reader2/forms/ReaderAddFontF.h"

#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "core/forms/WxText.h"
#include "platform/fonts/TrueTypeFaces.h"
#include "reader2/Reader2Messages.h"

namespace reader2 {

ReaderAddFontF::ReaderAddFontF(wxWindow* owner, wxListBox* externalFonts)
    : wxDialog(owner, wxID_ANY, " Add External Font"), external_(externalFonts) {
    external_->SetSelection(wxNOT_FOUND);
    // Taken before a font can be added, so the caller can compare counts afterwards.
    countAtOpening_ = external_->GetCount();
    auto* column = new wxBoxSizer(wxVERTICAL);
    EmbeddedFontL = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(260, 200), 0,
                                   nullptr, wxCB_SORT | wxCB_SIMPLE);
    EmbeddedFontL->SetToolTip("type font name  to find it");
    column->Add(EmbeddedFontL, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddFontB = new wxButton(this, wxID_ANY, "add font");
    ExitB = new wxButton(this, wxID_ANY, "exit");
    buttons->Add(AddFontB, 0, wxALL, 2);
    buttons->Add(ExitB, 0, wxALL, 2);
    column->Add(buttons, 0, wxALIGN_CENTRE);
    StBar = new wxStatusBar(this, wxID_ANY);
    column->Add(StBar, 0, wxEXPAND);
    SetSizerAndFit(column);
    EnableControls(false);
    StBar->SetStatusText(Msg(MsgId::EnumeratingFonts));
    Timer1.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ListFonts(); }, Timer1.GetId());
    AddFontB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddChosenExternalFont(); });
    EmbeddedFontL->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddChosenExternalFont(); });
    ExitB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    // The short delay lets the window appear with its status text before the listing, which holds
    // up the interface thread.
    Timer1.StartOnce(100);
}

void ReaderAddFontF::EnableControls(bool on) {
    EmbeddedFontL->Enable(on);
    AddFontB->Enable(on);
    ExitB->Enable(on);
}

void ReaderAddFontF::ListFonts() {
    EmbeddedFontL->Clear();
    for (const std::string& name : fonts::EmbeddableFontFamilies())
        EmbeddedFontL->Append(core::Utf8ToWx(name));
    StBar->SetStatusText(Msg(MsgId::DoubleClickFont));
    EnableControls(true);
}

bool ReaderAddFontF::AddChosenExternalFont() {
    std::string name = core::TrimBlanks(core::WxToUtf8(EmbeddedFontL->GetValue()));
    // A name typed in another letter case means the listed font.
    const int listed = EmbeddedFontL->FindString(core::Utf8ToWx(name), false);
    if (listed != wxNOT_FOUND) name = core::WxToUtf8(EmbeddedFontL->GetString(listed));
    // A typed name that is not in the list still passes if its font data can be had.
    if (name.empty() || !fonts::IsFontDataAvailable(name, true)) {
        wxBell();
        core::MsgInfo(Msg(MsgId::FontNotEmbeddable, name));
        return false;
    }
    // The list may allow several selections, so old ones are cleared before the found entry is
    // marked.
    external_->SetSelection(wxNOT_FOUND);
    for (unsigned i = 0; i < external_->GetCount(); ++i) {
        // Names that differ only in ASCII letter case count as the same font, which keeps
        // duplicates out.
        if (core::LowerAscii(core::WxToUtf8(external_->GetString(i))) != core::LowerAscii(name))
            continue;
        external_->SetSelection(static_cast<int>(i));
        core::MsgInfo(Msg(MsgId::FontListed, name));
        return false;
    }
    external_->Insert(core::Utf8ToWx(name), 0);
    external_->SetSelection(0);
    return true;
}

}  // namespace reader2

/*
 * Opens a separate read-only text window for each listing and returns at once; every call makes a
 * new frame.
 */
#include "devfonts/forms/WidthTableF.h"

#include "core/forms/WxText.h"

namespace devfonts {

WidthTableF::WidthTableF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "", wxDefaultPosition, wxSize(260, 400)) {
    Text1 = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(Text1, 1, wxEXPAND);
    SetSizer(sizer);
}

WidthTableF* WidthTableF::ShowListing(wxWindow* owner, const std::string& caption,
                                      const std::string& text) {
    auto* w = new WidthTableF(owner);
    w->SetTitle(caption);
    // ChangeValue sets the text without sending a text event, and the listing is converted from
    // the ANSI code page first.
    w->Text1->ChangeValue(core::AnsiToWx(text));
    w->Show();
    return w;
}

}  // namespace devfonts

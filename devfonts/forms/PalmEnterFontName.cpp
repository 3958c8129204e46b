/*
 * Asks for a font name in a modal prompt and reports whether "ok" was pressed. The dialog only
 * edits the text: OpenFontNamePrompt and ConfirmFontNamePrompt keep the answer in DeviceFonts(),
 * and Ask reads it back from there. Opening must therefore come before the dialog, and confirming
 * before the answer is read.
 */
#include "devfonts/forms/PalmEnterFontName.h"

#include "core/forms/WxText.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmManager.h"

namespace devfonts {
namespace {

// Neither button is the dialog's default or its cancel: Enter and Escape do
// not press them.
constexpr int OkButtonId = wxID_HIGHEST + 11, CancelButtonId = wxID_HIGHEST + 12;

}  // namespace

PalmEnterFontName::PalmEnterFontName(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, " enter font name") {
    NameStrB = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(275, -1));
    okB = new wxButton(this, OkButtonId, "ok");
    cancelB = new wxButton(this, CancelButtonId, "cancel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okB, 0);
    buttons->AddStretchSpacer();
    buttons->Add(cancelB, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(NameStrB, 0, wxEXPAND | wxALL, 4);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizerAndFit(column);
    okB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    cancelB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    SetEscapeId(wxID_NONE);
    NameStrB->SetFocus();
}

bool PalmEnterFontName::Ask(wxWindow* owner, std::string& name) {
    OpenFontNamePrompt(name);
    PalmEnterFontName prompt(owner);
    prompt.NameStrB->ChangeValue(core::AnsiToWx(name));
    if (owner) {
        const wxRect at = owner->GetScreenRect();
        // Centres the prompt on the owner: an owner 600 wide at x 100 and a prompt 300 wide give
        // 100 + 300 / 2 = 250.
        prompt.Move(at.x + (at.width - prompt.GetSize().x) / 2, at.y);
    }
    // The close box ends the loop with wxID_CANCEL: the answer stays "cancel".
    if (prompt.ShowModal() == wxID_OK)
        ConfirmFontNamePrompt(core::WxToAnsi(prompt.NameStrB->GetValue()));
    // On this path the caller's `name` keeps the proposal it came with.
    if (DeviceFonts().FontNamePromptAnswer != "ok") return false;
    name = DeviceFonts().FontNamePromptText;
    return true;
}

}  // namespace devfonts

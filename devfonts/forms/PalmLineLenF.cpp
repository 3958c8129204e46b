/*
 * Measures a typed line and shows the last laid-out preview text beside it. The preview text is
 * copied once, in the constructor, and the tool runs modally on the stack of ShowModalTool. Both
 * buttons start from the text in LineText: one puts its width in the title, the other writes the
 * text back with repeated spaces collapsed.
 */
#include "devfonts/forms/PalmLineLenF.h"

#include "core/StringHelpers.h"
#include "core/forms/WxText.h"
#include "devfonts/PalmManager.h"
#include "devfonts/PalmPreview.h"
#include "textlib/TextPrimitives.h"

namespace devfonts {

PalmLineLenF::PalmLineLenF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    LineText = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(360, -1));
    PalmText = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(360, 160),
                              wxTE_MULTILINE | wxTE_READONLY);
    CalcLineLen = new wxButton(this, wxID_ANY, "calculate");
    RemoveDouble = new wxButton(this, wxID_ANY, "remove double spaces");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(CalcLineLen, 0, wxRIGHT, 8);
    buttons->Add(RemoveDouble, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(LineText, 0, wxEXPAND | wxALL, 4);
    column->Add(buttons, 0, wxLEFT | wxRIGHT, 4);
    // The only part with a proportion, so the preview text takes the height gained by resizing.
    column->Add(PalmText, 1, wxEXPAND | wxALL, 4);
    SetSizerAndFit(column);
    // One device line a text line.
    PalmText->ChangeValue(core::AnsiToWx(core::ReplaceText(PalmPreview().LaidOut, "\r", "\n")));
    CalcLineLen->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Calculate(); });
    RemoveDouble->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveDoubleSpaces(); });
}

void PalmLineLenF::ShowModalTool(wxWindow* owner) {
    PalmLineLenF tool(owner);
    tool.ShowModal();
}

void PalmLineLenF::Calculate() {
    const std::string line = core::WxToAnsi(LineText->GetValue());
    // An empty line leaves the title with the width measured before.
    if (line.empty()) return;
    SetTitle("line width= " + std::to_string(MeasureLineWidth(line)) + " px");
}

void PalmLineLenF::RemoveDoubleSpaces() {
    std::string line = core::WxToAnsi(LineText->GetValue());
    textlib::CollapseRepeatedSymbol(line, " ", "", true);
    // The width in the title stays that of the earlier text until "calculate" is pressed again.
    LineText->ChangeValue(core::AnsiToWx(line));
}

}  // namespace devfonts

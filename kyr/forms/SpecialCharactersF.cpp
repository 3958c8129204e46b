/*
 * Builds a window of buttons that each insert a mark into an HTML document. Every button is given
 * an insert function when it is made, and a click passes that function to Run(), which asks the
 * document source for the current document and applies it. Because the document is looked up per
 * click, the window can stay open while the editor's document is replaced. One shared pointer, set
 * by the constructor and cleared by the destructor, keeps the window single.
 */
#include "kyr/forms/SpecialCharactersF.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/StringHelpers.h"
#include "kyr/KyrState.h"
#include "kyr/SpecialCharacters.h"

namespace kyr {

namespace {

// Returns the pointer by reference so that the constructor and destructor can assign through it.
SpecialCharactersF*& SharedSpecialCharacters() {
    static SpecialCharactersF* form = nullptr;
    return form;
}

html::Document* EditorDocument() {
    html::Browser* view = Kyr().Editor.View;
    return view ? view->GetDocument() : nullptr;
}

// A pair's caption: both marks with a gap for the text between them.
std::string PairCaption(const SpecialPair& p) {
    return AnsiCharacter(p.OpenCode) + "  " + AnsiCharacter(p.CloseCode);
}

// Code 133 is captioned with three full stops. Only the caption differs: the click still passes
// 133 on.
std::string SingleCaption(const SpecialSingle& s) {
    return s.Code == 133 ? "..." : AnsiCharacter(s.Code);
}

constexpr int PairColumns = 7;
constexpr int SingleColumns = 9;

}  // namespace

SpecialCharactersF* SpecialCharactersF::Instance() {
    return SharedSpecialCharacters();
}

// The owner counts only when the window is first made. The document source is replaced on every
// call, so a call without one goes back to the editor's document even if an earlier caller had set
// its own.
SpecialCharactersF* SpecialCharactersF::Show(wxWindow* owner, DocumentSource document) {
    SpecialCharactersF* form = SharedSpecialCharacters();
    if (!form) form = new SpecialCharactersF(owner);
    form->document_ = document ? std::move(document) : DocumentSource(EditorDocument);
    form->wxDialog::Show();
    form->Raise();
    return form;
}

// No close handler is bound, so closing this modeless dialog just hides it, and the next Show()
// brings back the same object with its Unicode field as it was left.
SpecialCharactersF::SpecialCharactersF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, " special symbols", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    SharedSpecialCharacters() = this;
    MakeControls();
}

SpecialCharactersF::~SpecialCharactersF() {
    if (SharedSpecialCharacters() == this) SharedSpecialCharacters() = nullptr;
}

void SpecialCharactersF::Run(const std::function<void(html::Document&)>& insert) {
    html::Document* doc = document_ ? document_() : nullptr;
    // With no document the click does nothing.
    if (doc) insert(*doc);
}

wxButton* SpecialCharactersF::AddButton(wxWindow* parent, const std::string& name,
                                        const std::string& caption,
                                        const std::function<void(html::Document&)>& insert) {
    auto* b = new wxButton(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition,
                           wxDefaultSize, wxBU_EXACTFIT);
    b->SetName(name);
    // Narrow captions are widened to 34 DIP: at 100% scaling a best width of 20 becomes 34, while
    // 60 stays 60. The -1 leaves the height free.
    b->SetMinSize(wxSize(std::max(b->GetBestSize().x, FromDIP(34)), -1));
    b->Bind(wxEVT_BUTTON, [this, insert](wxCommandEvent&) { Run(insert); });
    // Names serve as keys, so a second button of the same name would replace the first in the map,
    // though both would stay in the window.
    Buttons[name] = b;
    return b;
}

void SpecialCharactersF::MakeControls() {
    auto* pairs = new wxGridSizer(PairColumns, FromDIP(4), FromDIP(4));
    for (const SpecialPair& p : SpecialPairs()) {
        // The lambda outlives the loop, so it holds its own copy of the kind.
        const std::string kind = p.Kind;
        pairs->Add(
            AddButton(this, kind, PairCaption(p),
                      [kind](html::Document& d) { CorrectorInsertSpecialCharacters(d, kind, ""); }),
            0, wxEXPAND);
    }
    // This button shares the pairs' grid and takes the cell after the last pair; after exactly 7
    // pairs it would start a new row.
    pairs->Add(
        AddButton(this, "Nbsp", "nbsp",
                  [](html::Document& d) { CorrectorInsertSpecialCharacters(d, "Nbsp", ""); }),
        0, wxEXPAND);
    auto* singles = new wxGridSizer(SingleColumns, FromDIP(4), FromDIP(4));
    for (const SpecialSingle& s : SpecialSingles()) {
        const int code = s.Code;
        singles->Add(AddButton(this, s.Name, SingleCaption(s),
                               [code](html::Document& d) {
                                   CorrectorInsertSpecialSingleCharacter(d, code);
                               }),
                     0, wxEXPAND);
    }
    AsciiCodeT = new wxTextCtrl(this, wxID_ANY);
    InsertAsciiB = new wxButton(this, wxID_ANY, "insert from Unicode field");
    InsertAsciiB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const std::string text = core::TrimBlanks(AsciiCodeT->GetValue().ToStdString(wxConvUTF8));
        // A field that is empty or holds only blanks inserts nothing.
        if (text.empty()) return;
        Run([text](html::Document& d) { CorrectorInsertSpecialCharacters(d, "UserAscii", text); });
    });
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(AsciiCodeT, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    field->Add(InsertAsciiB, 0, wxALIGN_CENTER_VERTICAL);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(pairs, 0, wxEXPAND | wxALL, FromDIP(8));
    all->Add(singles, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    all->Add(new wxStaticText(this, wxID_ANY, "Unicode (separated by space)"), 0,
             wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    all->Add(field, 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizerAndFit(all);
}

}  // namespace kyr

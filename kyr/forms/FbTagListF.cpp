/*
 * Keeps a list of tag templates and inserts the chosen one into a document. The list box shows
 * templates under the book's link prefix, while the routines that fill, change and save the list
 * work on the stored form; TagListBox translates between the two with prefix_. So prefix_ and the
 * displayed texts must change together, which ShowTemplates does. It runs when the window is shown
 * or activated and after an insertion, as each may meet another prefix. Button handlers wrap the
 * controls in short-lived adapters and pass these to the list routines.
 */
#include "kyr/forms/FbTagListF.h"

#include <wx/sizer.h>

#include "core/Paths.h"
#include "kyr/CaretNodes.h"
#include "kyr/KyrState.h"
#include "kyr/TagTemplates.h"

namespace kyr {

namespace {

FbTagListF*& SharedTagList() {
    static FbTagListF* form = nullptr;
    return form;
}

std::string AnsiOf(const wxString& s) {
    return core::AnsiText(s.ToStdString(wxConvUTF8));
}

// The list routines over the window's list box and text box. The box shows
// each template as it goes into the book (under the book's link prefix);
// the routines see the stored form.
class TagListBox : public ListBoxModel {
  public:
    // The prefix is held by reference, so an adapter follows a later change of the window's
    // prefix_ and must not outlive the window.
    TagListBox(wxListBox* list, const std::string& prefix) : list_(list), prefix_(prefix) {}
    int EntryCount() const override { return static_cast<int>(list_->GetCount()); }
    std::string Entry(int i) const override {
        return StoredTagTemplate(AnsiOf(list_->GetString(i)), prefix_);
    }
    bool IsSelected(int i) const override { return list_->IsSelected(i); }
    void Clear() override { list_->Clear(); }
    void Add(const std::string& e) override {
        list_->Append(wxString::FromUTF8(core::Utf8Text(ShownTagTemplate(e, prefix_))));
    }
    void Remove(int i) override { list_->Delete(i); }

  private:
    wxListBox* list_;
    const std::string& prefix_;
};

class TagTextBox : public TextBoxModel {
  public:
    explicit TagTextBox(wxTextCtrl* box) : box_(box) {}
    std::string Text() const override { return AnsiOf(box_->GetValue()); }
    // Empties the box but leaves it on the screen, ready for the next template; RemovePressed is
    // what takes it away.
    void Hide() override { box_->Clear(); }

  private:
    wxTextCtrl* box_;
};

html::Document* EditorDocumentOfView() {
    html::Browser* view = Kyr().Editor.View;
    return view ? view->GetDocument() : nullptr;
}

}  // namespace

FbTagListF* FbTagListF::Instance() {
    return SharedTagList();
}

FbTagListF* FbTagListF::Show(wxWindow* owner, DocumentSource document) {
    // An open window is used again with its old owner, and the owner passed now has no effect. The
    // document source is replaced in either case.
    FbTagListF* form = SharedTagList() ? SharedTagList() : new FbTagListF(owner);
    form->document_ = document ? std::move(document) : DocumentSource(EditorDocumentOfView);
    form->ShowTemplates();
    form->wxDialog::Show();
    form->Raise();
    return form;
}

FbTagListF::FbTagListF(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, " Vuvider Book Tags", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    SharedTagList() = this;
    MakeControls();
    BindHandlers();
    // prefix_ is still empty here and document_ is not set, so the list starts in its stored form.
    // Show() sets the source and then calls ShowTemplates to bring in the book's prefix.
    entries_ = StartingTagTemplates(Kyr().FbTagsListFile);
    TagListBox list(TagListL, prefix_);
    FillListFromArray(list, entries_);
}

void FbTagListF::ShowTemplates() {
    html::Document* doc = Document();
    const std::string prefix = doc ? LinkPrefixForTemplates(*doc) : "";
    if (prefix == prefix_) return;
    EntryArray shown;
    TagListBox old(TagListL, prefix_);
    // The entries are read back before prefix_ changes. Afterwards the old adapter would strip the
    // new prefix from texts written with the former one.
    for (int i = 0; i < old.EntryCount(); ++i) shown.Items.push_back(old.Entry(i));
    shown.Count = static_cast<int32_t>(shown.Items.size());
    wxArrayInt chosen;
    TagListL->GetSelections(chosen);
    prefix_ = prefix;
    TagListBox list(TagListL, prefix_);
    FillListFromArray(list, shown);
    // Refilling loses the selection, so it is restored by position; the bounds check covers a list
    // that came back shorter.
    for (const int i : chosen)
        if (i < static_cast<int>(TagListL->GetCount())) TagListL->SetSelection(i);
}

FbTagListF::~FbTagListF() {
    if (SharedTagList() == this) SharedTagList() = nullptr;
}

void FbTagListF::MakeControls() {
    TagListL = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(200, 220)), 0,
                             nullptr, wxLB_EXTENDED);
    AddTextT =
        new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    // Stays hidden until the first press of "add", and the sizer gives it no room until then.
    AddTextT->Hide();
    InsertB = new wxButton(this, wxID_ANY, "insert");
    AddB = new wxButton(this, wxID_ANY, "add");
    RemoveB = new wxButton(this, wxID_ANY, "remove");
    DefaultB = new wxButton(this, wxID_ANY, "default");
    DoneB = new wxButton(this, wxID_ANY, "done");
    CloseTagsB = new wxCheckBox(this, wxID_ANY, "close tags");
    CloseTagsB->SetValue(true);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* w : {static_cast<wxWindow*>(InsertB), static_cast<wxWindow*>(CloseTagsB),
                        static_cast<wxWindow*>(AddB), static_cast<wxWindow*>(RemoveB),
                        static_cast<wxWindow*>(DefaultB), static_cast<wxWindow*>(DoneB)})
        buttons->Add(w, 0, wxEXPAND | wxBOTTOM, FromDIP(6));
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(TagListL, 1, wxEXPAND);
    left->Add(AddTextT, 0, wxEXPAND | wxTOP, FromDIP(6));
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxEXPAND | wxALL, FromDIP(8));
    all->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizerAndFit(all);
}

void FbTagListF::BindHandlers() {
    InsertB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { InsertTagFromList(); });
    TagListL->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { InsertTagFromList(); });
    AddB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddPressed(); });
    AddTextT->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        TagListBox list(TagListL, prefix_);
        TagTextBox box(AddTextT);
        AddTextBoxToList(list, box);
    });
    RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemovePressed(); });
    DefaultB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DefaultPressed(); });
    DoneB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DonePressed(); });
    Bind(wxEVT_ACTIVATE, &FbTagListF::OnActivate, this);
    // Closed any way, the window goes with the changes not yet written.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

html::Document* FbTagListF::Document() const {
    return document_ ? document_() : nullptr;
}

void FbTagListF::OnActivate(wxActivateEvent& event) {
    // Lets the toolkit's own activation handling run as well.
    event.Skip();
    if (!event.GetActive()) return;
    InsertB->SetFocus();
    // Another book may have come meanwhile, with another link prefix.
    ShowTemplates();
    // The view's selection stays visible while this window has the focus.
    if (html::Document* doc = Document()) ReselectSelection(*doc);
}

void FbTagListF::InsertTagFromList() {
    html::Document* doc = Document();
    wxArrayInt chosen;
    // Without a document, an entry or a selection nothing is inserted.
    if (!doc || TagListL->IsEmpty() || TagListL->GetSelections(chosen) == 0) return;
    TagListBox list(TagListL, prefix_);
    // Several entries can be selected, but just the first of them is inserted. The kyr:: prefix
    // reaches the free function, which this method's name hides.
    kyr::InsertTagFromList(*doc, list.Entry(chosen[0]), CloseTagsB->GetValue());
    // A book without the link namespace has it now.
    ShowTemplates();
}

void FbTagListF::AddPressed() {
    // The first press opens an empty text box and gives it the focus; a press while the box is
    // visible adds its text, as Enter does.
    if (!AddTextT->IsShown()) {
        AddTextT->Clear();
        AddTextT->Show();
        Layout();
        AddTextT->SetFocus();
        return;
    }
    TagListBox list(TagListL, prefix_);
    TagTextBox box(AddTextT);
    AddTextBoxToList(list, box);
}

void FbTagListF::RemovePressed() {
    AddTextT->Hide();
    Layout();
    TagListBox list(TagListL, prefix_);
    RemoveSelectedListItems(list);
}

void FbTagListF::DefaultPressed() {
    TagListBox list(TagListL, prefix_);
    RestoreDefaultList(list, DefaultTagTemplates(), entries_, Kyr().FbTagsListFile);
}

void FbTagListF::DonePressed() {
    TagListBox list(TagListL, prefix_);
    SaveListToFile(list, entries_, Kyr().FbTagsListFile);
    // The close handler destroys the window, so the list is saved before this.
    Close(true);
}

}  // namespace kyr

/*
 * Shows two single-instance tool windows, one editing the in-line tags and one listing the
 * schemas. The tag window wraps its list box and text field in small adapters and hands them to
 * the list routines, which do the filling, adding, removing and saving. The schema window collects
 * its rows once, when it is built, and passes the path of a clicked row to a replaceable viewer
 * function. Both windows clear their shared pointer on closing, so the next Show() builds a fresh
 * one.
 */
#include "kyr/forms/ToolListWindows.h"

#include <wx/sizer.h>

#include "core/FileOperations.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "kyr/KyrState.h"
#include "kyr/MainCommands.h"

namespace kyr {
namespace {

InLineTagsF* theTagsWindow = nullptr;
SchemasF* theSchemasWindow = nullptr;

// The window's list box as the list routines see it.
class ListBoxSide : public ListBoxModel {
  public:
    // Holds a reference and owns nothing; it is made on the stack for one operation and must not
    // outlive the list box.
    explicit ListBoxSide(wxListBox& box) : box_(box) {}
    int EntryCount() const override { return static_cast<int>(box_.GetCount()); }
    std::string Entry(int i) const override {
        return std::string(box_.GetString(static_cast<unsigned>(i)).utf8_str());
    }
    bool IsSelected(int i) const override { return box_.IsSelected(i); }
    void Clear() override { box_.Clear(); }
    // In a sorted list box the new entry lands at its sorted place, not at the end, so indexes
    // read before the call may no longer fit.
    void Add(const std::string& e) override { box_.Append(core::Utf8ToWx(e)); }
    // Later entries move down by one: after Remove(2) the former entry 3 is entry 2. A caller
    // removing several by index has to allow for this.
    void Remove(int i) override { box_.Delete(static_cast<unsigned>(i)); }

  private:
    wxListBox& box_;
};

class TextBoxSide : public TextBoxModel {
  public:
    explicit TextBoxSide(wxTextCtrl& box) : box_(box) {}
    std::string Text() const override { return std::string(box_.GetValue().utf8_str()); }
    void Hide() override {
        box_.Hide();
        // The sizer skips hidden controls, so a new layout gives the field's space back to the
        // list.
        box_.GetParent()->Layout();
    }

  private:
    wxTextCtrl& box_;
};

}  // namespace

// ---- in-line tags

InLineTagsF* InLineTagsF::Show() {
    if (!theTagsWindow) theTagsWindow = new InLineTagsF();
    theTagsWindow->wxFrame::Show();
    theTagsWindow->Raise();
    return theTagsWindow;
}

InLineTagsF* InLineTagsF::Instance() {
    return theTagsWindow;
}

InLineTagsF::InLineTagsF() : wxFrame(nullptr, wxID_ANY, " InLine Tags") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The list keeps its entries in the platform's sorted order.
    InLineListL = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 180), 0, nullptr,
                                wxLB_EXTENDED | wxLB_SORT);
    AddTextT =
        new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    AddTextT->SetBackgroundColour(wxColour(224, 224, 224));
    // Hidden before the window is fitted, so the first size leaves no room for it.
    AddTextT->Hide();
    sizer->Add(InLineListL, 1, wxEXPAND);
    sizer->Add(AddTextT, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto button = [this, row](wxButton*& b, const char* caption, void (InLineTagsF::*run)()) {
        b = new core::NarrowButton(this, wxID_ANY, caption);
        b->Bind(wxEVT_BUTTON, [this, run](wxCommandEvent&) { (this->*run)(); });
        row->Add(b, 1, wxALL, 2);
    };
    button(AddB, "add", &InLineTagsF::ClickAdd);
    button(RemoveB, "remove", &InLineTagsF::ClickRemove);
    button(DefaultB, "default", &InLineTagsF::ClickDefault);
    button(DoneB, "done", &InLineTagsF::ClickDone);
    sizer->Add(row, 0, wxEXPAND);
    SetSizerAndFit(sizer);
    // Enter in the field does the same as a second click on "add". The event comes only because
    // the field was made with wxTE_PROCESS_ENTER.
    AddTextT->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        ListBoxSide list(*InLineListL);
        TextBoxSide box(*AddTextT);
        AddInlineTagFromTextBox(list, box);
    });
    InLineListL->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        TextBoxSide(*AddTextT).Hide();
        // Without Skip() the list box would not get the click and could not select the entry.
        e.Skip();
    });
    ListBoxSide list(*InLineListL);
    FillInlineTagList(list);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // Cleared before Destroy(), which deletes the frame later; a Show() in between then builds
        // a new window instead of raising the dying one.
        if (theTagsWindow == this) theTagsWindow = nullptr;
        Destroy();
    });
}

InLineTagsF::~InLineTagsF() {
    if (theTagsWindow == this) theTagsWindow = nullptr;
}

// Works in two steps: the first click opens an empty field, and a click while the field is shown
// hands its text to the list routine.
void InLineTagsF::ClickAdd() {
    if (AddTextT->IsShown()) {
        ListBoxSide list(*InLineListL);
        TextBoxSide box(*AddTextT);
        AddInlineTagFromTextBox(list, box);
        return;
    }
    AddTextT->Clear();
    AddTextT->Show();
    Layout();
    AddTextT->SetFocus();
}

void InLineTagsF::ClickRemove() {
    // Text typed but not added is given up: the next ClickAdd() clears the field before showing
    // it.
    TextBoxSide(*AddTextT).Hide();
    ListBoxSide list(*InLineListL);
    RemoveSelectedListItems(list);
}

void InLineTagsF::ClickDefault() {
    TextBoxSide(*AddTextT).Hide();
    ListBoxSide list(*InLineListL);
    RestoreDefaultInlineTags(list);
}

// The list is saved here and not in the close handler, so the title bar's close button skips this
// save.
void InLineTagsF::ClickDone() {
    ListBoxSide list(*InLineListL);
    SaveInlineTagList(list);
    Close();
}

// ---- schema list

std::function<void(const std::string& file)>& SchemasF::Viewer() {
    static std::function<void(const std::string& file)> viewer;
    return viewer;
}

SchemasF* SchemasF::Show() {
    if (!theSchemasWindow) theSchemasWindow = new SchemasF();
    theSchemasWindow->wxFrame::Show();
    theSchemasWindow->Raise();
    return theSchemasWindow;
}

SchemasF* SchemasF::Instance() {
    return theSchemasWindow;
}

SchemasF::SchemasF()
    : wxFrame(nullptr, wxID_ANY, " Shemas List (click on the item to see schema)") {
    const KyrState& k = Kyr();
    SchemasL = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL);
    const std::pair<const char*, int> columns[] = {
        {"schema", 2000}, {"type", 1200}, {"status", 1000}, {"data", 1200}};
    int width = 0;
    for (int c = 0; c < 4; ++c) {
        // Column widths are given in twips and the fraction is cut off: at 15 twips per pixel,
        // 2000 becomes 133 and 1000 becomes 66.
        const int px = static_cast<int>(columns[c].second / k.TwipsPerPixelX);
        SchemasL->AppendColumn(columns[c].first, wxLIST_FORMAT_LEFT, px);
        width += px;
    }
    rows_ = CollectSchemaSet(k.Settings.SchemaPath);
    // List items are inserted in the order of rows_, and ClickRow() uses the item's index to find
    // its row. Sorting the control alone would open the wrong schema.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const long item = SchemasL->InsertItem(
            static_cast<long>(i),
            core::Utf8ToWx(core::FileOperation(core::FaFileName, rows_[i].Path)));
        SchemasL->SetItem(item, 1, core::Utf8ToWx(rows_[i].Type));
        SchemasL->SetItem(item, 2, core::Utf8ToWx(rows_[i].Status));
        SchemasL->SetItem(item, 3, core::Utf8ToWx(rows_[i].Date));
    }
    // The columns may have grown to fit their texts, so the window's width is taken from this
    // result.
    width = core::WidenColumnsToText(SchemasL);
    // Selecting a row already opens it. Activation, by Enter or a double click, also opens a row
    // that is selected already, for which no new selection event comes.
    SchemasL->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                   [this](wxListEvent& e) { ClickRow(static_cast<int>(e.GetIndex())); });
    SchemasL->Bind(wxEVT_LIST_ITEM_SELECTED,
                   [this](wxListEvent& e) { ClickRow(static_cast<int>(e.GetIndex())); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(SchemasL, 1, wxEXPAND);
    SetSizer(sizer);
    SetClientSize(width + 10, 160);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        if (theSchemasWindow == this) theSchemasWindow = nullptr;
        Destroy();
    });
}

SchemasF::~SchemasF() {
    if (theSchemasWindow == this) theSchemasWindow = nullptr;
}

void SchemasF::ClickRow(int row) {
    // An index outside the rows, such as the -1 an event can carry for no item, is ignored.
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    const std::string& path = rows_[static_cast<size_t>(row)].Path;
    // The file is looked for at the moment of the click, as it may have gone since the rows were
    // collected.
    if (core::FileExists(path) && Viewer()) Viewer()(path);
}

}  // namespace kyr

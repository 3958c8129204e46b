/*
 * Lays out a frame with a bookmarks group and a links group, fills the pattern boxes and enables
 * just those that fit the regular expression mark. One function-local pointer stands for the open
 * frame: the constructor sets it, the destructor clears it, and Show goes through it to reuse the
 * frame rather than build a second. The add button only shows a message, so the chosen patterns
 * are not read here and no book is touched.
 */
#include "notes/forms/AutoAddBmkF.h"

#include <wx/display.h>

#include <vector>

#include "core/MsgBox.h"
#include "core/forms/WindowFit.h"
#include "notes/NotesMessages.h"

namespace notes {
namespace {

// Hands out a reference, so the constructor and destructor can assign the pointer through it; null
// while no window exists.
AutoAddBmkF*& AutoAddInstance() {
    static AutoAddBmkF* instance = nullptr;
    return instance;
}

// The list's entries, the first one shown.
void FillPatternCombo(wxComboBox* box, const std::vector<const char*>& items) {
    box->Clear();
    for (const char* item : items) box->Append(item);
    // `items` must hold at least one entry: front() of an empty vector is undefined.
    box->SetValue(items.front());
}

// Without a read-only style the box also accepts a typed pattern.
wxComboBox* PatternCombo(wxWindow* parent, int width) {
    return new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxSize(width, -1));
}

}  // namespace

AutoAddBmkF* AutoAddBmkF::Current() {
    return AutoAddInstance();
}

AutoAddBmkF* AutoAddBmkF::Show() {
    AutoAddBmkF* w = AutoAddInstance();
    if (!w) w = new AutoAddBmkF();
    // Qualified because the static Show() of this class hides the inherited one.
    w->wxFrame::Show();
    w->Raise();
    return w;
}

AutoAddBmkF::AutoAddBmkF()
    : wxFrame(nullptr, wxID_ANY, " Auto Add Bookmarks and Links", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE) {
    AutoAddInstance() = this;
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* bookmarks = new wxStaticBoxSizer(wxVERTICAL, panel, "auto add bookmarks");
    wxWindow* box = bookmarks->GetStaticBox();
    auto* patterns = new wxBoxSizer(wxHORIZONTAL);
    auto* pair = new wxFlexGridSizer(2, 2, 2, 6);
    pair->Add(new wxStaticText(box, wxID_ANY, "start"));
    pair->Add(new wxStaticText(box, wxID_ANY, "end"));
    BmkStL = PatternCombo(box, 80);
    BmkEndL = PatternCombo(box, 80);
    pair->Add(BmkStL);
    pair->Add(BmkEndL);
    patterns->Add(pair, 0, wxRIGHT, 12);
    auto* expression = new wxBoxSizer(wxVERTICAL);
    RegExpFindB = new wxCheckBox(box, wxID_ANY, "find as regular expression");
    BmkRegExpL = PatternCombo(box, 170);
    expression->Add(RegExpFindB, 0, wxBOTTOM, 2);
    expression->Add(BmkRegExpL, 0, wxEXPAND);
    patterns->Add(expression, 1);
    bookmarks->Add(patterns, 0, wxEXPAND | wxALL, 4);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    MatchCaseB = new wxCheckBox(box, wxID_ANY, "match case");
    AddBmkB = new wxButton(box, wxID_ANY, "add");
    options->Add(MatchCaseB, 0, wxALIGN_CENTER_VERTICAL);
    options->AddStretchSpacer();
    options->Add(AddBmkB, 0);
    bookmarks->Add(options, 0, wxEXPAND | wxALL, 4);
    column->Add(bookmarks, 0, wxEXPAND | wxALL, 4);
    // This group holds only a spacer of 40 pixels, no control.
    auto* links = new wxStaticBoxSizer(wxVERTICAL, panel, "auto add links");
    links->AddSpacer(40);
    column->Add(links, 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(column);
    column->SetSizeHints(this);

    FillPatternCombo(BmkStL, {"[", "{", "(", "digit"});
    FillPatternCombo(BmkEndL, {"]", "}", ")", ".", "space", ":"});
    FillPatternCombo(BmkRegExpL, {"\\[[^\\]]*\\]"});
    // The box starts without a mark, so the window opens with the delimiter lists enabled and the
    // expression list grey.
    EnablePatternLists();
    // Only the mouse switches the lists: the box's mark has changed once the
    // release has been handled.
    RegExpFindB->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        // Skip lets the check box handle the release itself; without it the mark might not change.
        e.Skip();
        CallAfter([this] { EnablePatternLists(); });
    });
    AddBmkB->Bind(wxEVT_BUTTON,
                  [](wxCommandEvent&) { core::MsgInfo(Msg(MsgId::UnderDevelopment)); });
    // At the right edge of the screen.
    const wxRect screen = core::PlacementArea(this);
    // GetRight() is the last pixel inside the area: with an area from 0 to 1919 and a frame 400
    // wide, x becomes 1519. The y stays as the system chose it, raised to 0 when negative.
    Move(screen.GetRight() - GetSize().x, GetPosition().y < 0 ? 0 : GetPosition().y);
}

AutoAddBmkF::~AutoAddBmkF() {
    // Cleared only while it still points here, so the pointer never outlives its window.
    if (AutoAddInstance() == this) AutoAddInstance() = nullptr;
}

void AutoAddBmkF::EnablePatternLists() {
    const bool expression = RegExpFindB->GetValue();
    BmkStL->Enable(!expression);
    BmkEndL->Enable(!expression);
    BmkRegExpL->Enable(expression);
}

}  // namespace notes

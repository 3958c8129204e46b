/*
 * Shows one shared frame of font, size, style and colour lists and applies a pick to the document
 * named in the state behind DhtmlEditor(). ShowDhtmlEditor stores target and caller there before
 * it makes, moves and raises the frame. A list event or a call of Pick then goes through Picked,
 * which runs the pick function of that list and has an open CleanUpF bring its comment pane up to
 * date. Closing resets the shared state and destroys the frame.
 */
#include "cleaner/forms/DhtmlEditorF.h"

#include "cleaner/CleanerMessages.h"
#include "cleaner/CommentEditor.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/FontDlgF.h"
#include "cleaner/forms/TwipsLayout.h"
#include "core/GlobalDefinitions.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "platform/fonts/Fonts.h"

namespace cleaner {
namespace {

// Holds the one editor frame. It is returned by reference so that the constructor and destructor
// can set and clear the pointer Instance reads.
DhtmlEditorF*& DhtmlEditorSlot() {
    static DhtmlEditorF* instance = nullptr;
    return instance;
}

}  // namespace

DhtmlEditorF* DhtmlEditorF::Instance() {
    return DhtmlEditorSlot();
}

// The float-on-parent style is added only with an owner, since the toolkit requires a parent for
// it.
DhtmlEditorF::DhtmlEditorF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::DynamicHtmlEditor), wxDefaultPosition,
              wxDefaultSize, wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    DhtmlEditorSlot() = this;
    auto* panel = new wxPanel(this);
    auto list = [panel](const char* label, wxSizer* into) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(panel, wxID_ANY, label));
        auto* box = new wxComboBox(panel, wxID_ANY, "", wxDefaultPosition, wxSize(150, -1));
        column->Add(box, 0, wxEXPAND);
        into->Add(column, 0, wxALL, 4);
        return box;
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    FontNameL = list("font name", row);
    FontNameL->SetToolTip(WinCaption(WinText::TypeFontNameAndPress));
    FontSizeL = list("font size", row);
    FontStyleL = list("font style", row);
    FontColorL = list("font color", row);
    ForeColorB = new wxRadioButton(panel, wxID_ANY, WinCaption(WinText::ForeColor),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    BackColorB = new wxRadioButton(panel, wxID_ANY, WinCaption(WinText::BackColor));
    ApplyForWholeTextB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::ApplyForWholeText));
    ForeColorB->SetValue(true);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : std::initializer_list<wxWindow*>{ForeColorB, BackColorB, ApplyForWholeTextB})
        options->Add(w, 0, wxALL, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row);
    column->Add(options);
    panel->SetSizer(column);
    // Setting a combo box's value in code sends no wxEVT_COMBOBOX, so filling the lists applies no
    // formatting.
    for (wxComboBox* box : {FontNameL, FontSizeL, FontStyleL, FontColorL})
        box->Bind(wxEVT_COMBOBOX, [this, box](wxCommandEvent&) { Picked(box); });
    FontNameL->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Picked(FontNameL); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        ResetDhtmlEditor();
        Destroy();
    });
    // Filled before the size hints are taken, so that the widened boxes count towards the frame's
    // smallest size.
    FillLists();
    column->SetSizeHints(this);
}

DhtmlEditorF::~DhtmlEditorF() {
    if (DhtmlEditorSlot() == this) DhtmlEditorSlot() = nullptr;
}

void DhtmlEditorF::FillLists() {
    const EditorLists lists = FillEditorLists(fonts::FontFamilies());
    FillComboBox(FontNameL, lists.Names, lists.Name);
    FillComboBox(FontSizeL, lists.Sizes, lists.Size);
    FillComboBox(FontStyleL, lists.Styles, lists.Style);
    FillComboBox(FontColorL, lists.Colors, "");
    // Each box shows its chosen entry whole.
    for (wxComboBox* box : {FontNameL, FontSizeL, FontStyleL, FontColorL})
        core::WidenToText(box, box->GetValue());
}

void DhtmlEditorF::Pick(wxComboBox* list, const std::string& entry) {
    list->SetValue(core::Utf8ToWx(entry));
    Picked(list);
}

// The list's identity selects the pick function. The colour list is the remaining case, where
// BackColorB decides between back and fore colour.
void DhtmlEditorF::Picked(wxComboBox* list) {
    const std::string text(list->GetValue().utf8_str());
    const bool whole = ApplyForWholeTextB->GetValue();
    if (list == FontNameL)
        PickFontName(text, whole);
    else if (list == FontSizeL)
        PickFontSize(text, whole);
    else if (list == FontStyleL)
        PickFontStyle(text, whole);
    else
        PickFontColor(text, whole, BackColorB->GetValue());
    // The page's view shows what the pick changed in the model.
    if (CleanUpF* cleanerWindow = CleanUpF::Instance()) cleanerWindow->SyncComment();
}

void ShowDhtmlEditor(html::Document* target, const std::string& caller, float left, float top,
                     const std::string& caption, int16_t mode, wxWindow* owner) {
    if (!target) return;
    // Picked hands over no target, so the shared state must name it before the window can be used.
    DhtmlEditor().DhtmlEditorTarget = target;
    DhtmlEditor().DhtmlEditorCaller = caller;
    DhtmlEditorF* w = DhtmlEditorF::Instance();
    // Mode and owner count only when the frame is made; a later call reuses the frame with its
    // first owner.
    if (!w) w = new DhtmlEditorF(mode == 1 || mode == 2 ? owner : nullptr);
    const core::GlobalDefinitions& g = core::Globals();
    // Each axis is separate: left 3000 at 15 twips per pixel gives x 200, while top 0 keeps the
    // present y.
    wxPoint at = w->GetPosition();
    if (left > 0) at.x = Pixels(left, g.TwipsPerPixelX);
    if (top > 0) at.y = Pixels(top, g.TwipsPerPixelY);
    w->Move(at);
    if (!caption.empty()) w->SetTitle(core::Utf8ToWx(caption));
    w->Show();
    w->Raise();
}

// The state keeps a plain pointer, so this must run before the target is deleted. An editor
// working on another document stays open.
void CloseDhtmlEditorOf(html::Document* target) {
    DhtmlEditorF* w = DhtmlEditorF::Instance();
    if (w && DhtmlEditor().DhtmlEditorTarget == target) w->Close(true);
}

}  // namespace cleaner

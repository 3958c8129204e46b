#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <sstream>

#include "platform/wintest/ReadableChecks.h"
#include "platform/wintest/ToolkitMeasures.h"

namespace wintest::checks {

namespace {

// The room a button leaves between its words and each of its edges: less,
// and the words touch the frame and look cut.
constexpr int ButtonTextRoom = 4;

bool ShowsLabel(wxWindow* w) {
    return dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxAnyButton*>(w) ||
           dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ||
           dynamic_cast<wxStaticBox*>(w);
}

// The least height that shows a control whole: a one-line text box its
// text's height, any other control three quarters of what the toolkit asks
// for (its margins may shrink, its parts may not).
int LeastHeight(wxWindow* w) {
    auto* text = dynamic_cast<wxTextCtrl*>(w);
    if (text && text->IsSingleLine()) return w->GetCharHeight();
    return (ToolkitMinimum(w).y * 3 + 3) / 4;
}

void CheckSquashed(wxWindow* w, Faults& faults) {
    const int need = LeastHeight(w);
    if (w->GetSize().y < need)
        faults.push_back(Describe(w) + " is squashed: it needs " + std::to_string(need) +
                         " px of height");
}

// The one line of text a box shows a person to read: a box's value as the
// window gives it, a choice's item. (What a person types later may run past it.)
bool ShownLine(wxWindow* w, wxString& line) {
    // A password box shows its value as dots.
    if (auto* text = dynamic_cast<wxTextCtrl*>(w);
        text && (!text->IsSingleLine() || text->HasFlag(wxTE_PASSWORD)))
        return false;
    if (auto* entry = dynamic_cast<wxTextEntry*>(w)) {
        line = entry->GetValue();
        return true;
    }
    if (auto* choice = dynamic_cast<wxChoice*>(w)) {
        line = choice->GetStringSelection();
        return true;
    }
    return false;
}

void CheckShownLine(wxWindow* w, Faults& faults) {
    wxString line;
    if (!ShownLine(w, line) || line.empty()) return;
    const std::optional<int> room = TextRoomWidth(w);
    const int need = w->GetTextExtent(line).x;
    // A pixel of the text's edge may touch the room's.
    if (!room || need <= *room + 1) return;
    std::ostringstream out;
    out << Describe(w) << " cuts its text \"" << line.utf8_string() << "\": it needs " << need
        << " px, it has " << *room;
    faults.push_back(out.str());
}

void CheckButtonRoom(wxAnyButton* button, Faults& faults) {
    if (button->GetBitmap().IsOk()) return;
    const int text = button->GetTextExtent(button->GetLabelText()).x;
    const int need = text + 2 * ButtonTextRoom;
    if (button->GetSize().x >= need) return;
    std::ostringstream out;
    out << Describe(button) << " has no room round its text: it needs " << need << " px";
    faults.push_back(out.str());
}

void CheckLabelText(wxWindow* w, Faults& faults) {
    auto* button = dynamic_cast<wxAnyButton*>(w);
    if (button && button->GetLabelText().empty() && !button->GetBitmap().IsOk()) {
        faults.push_back(Describe(w) + " shows neither a label nor a picture");
        return;
    }
    const wxSize has = w->GetSize();
    wxSize need = ToolkitMinimum(w);
    // A label breaks its text into lines to fit its width: the lines need
    // their height.
    if (dynamic_cast<wxStaticText*>(w)) need.y = std::max(need.y, ToolkitHeightForWidth(w, has.x));
    if (has.x < need.x || has.y < need.y) {
        std::ostringstream out;
        out << Describe(w) << " cuts its text: it needs " << need.x << 'x' << need.y;
        faults.push_back(out.str());
        return;
    }
    if (button) CheckButtonRoom(button, faults);
}

// The room a status bar leaves between a field's text and its edges.
constexpr int StatusTextMargin = 2;

// The size grip of a resizable window's status bar takes the end of its
// last field: as wide as the bar is high, less a pixel each side.
int SizeGripWidth(wxStatusBar* bar) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(bar));
    const bool grip =
        bar->HasFlag(wxSTB_SIZEGRIP) && top && top->HasFlag(wxRESIZE_BORDER) && !top->IsMaximized();
    return grip ? bar->GetClientSize().y - 2 : 0;
}

void CheckStatusField(wxStatusBar* bar, int field, Faults& faults) {
    const wxString text = bar->GetStatusText(field);
    wxRect rect;
    if (text.empty() || !bar->GetFieldRect(field, rect)) return;
    int room = rect.width - 2 * StatusTextMargin;
    if (field == bar->GetFieldsCount() - 1) room -= SizeGripWidth(bar);
    room = std::min(room, bar->GetClientSize().x - rect.x - StatusTextMargin);
    const int need = bar->GetTextExtent(text).x;
    if (need <= room) return;
    std::ostringstream out;
    out << Describe(bar) << " cuts its field " << field + 1 << " \"" << text.utf8_string()
        << "\": it needs " << need << " px, it has " << room;
    faults.push_back(out.str());
}

}  // namespace

void CheckStatusFields(wxWindow* w, Faults& faults) {
    auto* bar = dynamic_cast<wxStatusBar*>(w);
    if (!bar) return;
    for (int field = 0; field < bar->GetFieldsCount(); ++field)
        CheckStatusField(bar, field, faults);
}

void CheckOwnText(wxWindow* w, Faults& faults) {
    if (ShowsLabel(w)) {
        CheckLabelText(w, faults);
        return;
    }
    // A squashed control shows its text or its parts cut (a list box
    // without its arrow).
    CheckSquashed(w, faults);
    CheckShownLine(w, faults);
}

void CheckToolBar(wxWindow* w, Faults& faults) {
    auto* bar = dynamic_cast<wxToolBar*>(w);
    if (!bar || bar->HasFlag(wxTB_VERTICAL)) return;
    const int need = ToolkitNatural(w).x;
    if (w->GetSize().x >= need) return;
    std::ostringstream out;
    out << Describe(w) << " hides tools behind its overflow arrow: it needs " << need << " px";
    faults.push_back(out.str());
}

}  // namespace wintest::checks

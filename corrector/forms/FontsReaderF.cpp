/*
 * Shows the modeless font window and keeps it in step with its FontWindowLogic member, which holds
 * the faces, the sizes and the chosen values. The handlers pass a press to the logic and then call
 * ShowFields, which copies the logic's fields into the controls, so the controls are a view and
 * not the state. One slot holds the open window: the constructor fills it, and closing or
 * destruction empties it. Faces travel as ANSI text in the logic and are converted on the way to
 * and from wxWidgets.
 */
#include "corrector/forms/FontsReaderF.h"

#include <wx/fontdlg.h>

#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "platform/winapi/CodePages.h"

namespace corrector {
namespace {

// Returns a reference, so that callers can both read and assign the one pointer; null means that
// no window is open.
FontsReaderF*& FontsReaderSlot() {
    static FontsReaderF* instance = nullptr;
    return instance;
}

}  // namespace

FontsReaderF* FontsReaderF::Instance() {
    return FontsReaderSlot();
}

FontsReaderF* FontsReaderF::Show(wxWindow* mainWindow) {
    if (FontsReaderF* open = FontsReaderSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new FontsReaderF(mainWindow);
    // Qualified because the static Show(wxWindow*) of this class hides the frame's own Show. The
    // slot needs no assignment here, as the constructor has filled it.
    w->wxFrame::Show();
    return w;
}

FontsReaderF::FontsReaderF(wxWindow* mainWindow)
    : wxFrame(
          mainWindow, wxID_ANY, " Change Font", wxDefaultPosition, wxSize(380, 330),
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW) {
    FontsReaderSlot() = this;
    MakeControls();
    BindHandlers();
    PlaceBesideMainWindow(mainWindow);
    // The controls exist by now, as ShowFields writes to them; the logic loads and activates first
    // so that its fields are filled when they are shown.
    logic_.Load();
    logic_.Activate();
    ShowFields();
}

FontsReaderF::~FontsReaderF() {
    // The close handler has usually emptied the slot already, and a newer window may hold it by
    // now; the comparison keeps that one registered.
    if (FontsReaderSlot() == this) FontsReaderSlot() = nullptr;
}

void FontsReaderF::MakeControls() {
    auto* panel = new wxPanel(this);
    label1 = new wxStaticText(panel, wxID_ANY, "font name");
    Text1 = new wxTextCtrl(panel, wxID_ANY);
    List1 = new wxListBox(panel, wxID_ANY);
    Label2 = new wxStaticText(panel, wxID_ANY, "font size");
    Text2 = new wxTextCtrl(panel, wxID_ANY);
    List2 = new wxListBox(panel, wxID_ANY);
    for (const std::string& size : FontSizeKeywords()) List2->Append(size);
    auto* faces = new wxBoxSizer(wxVERTICAL);
    faces->Add(label1);
    faces->Add(Text1, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    faces->Add(List1, 1, wxEXPAND);
    auto* sizes = new wxBoxSizer(wxVERTICAL);
    sizes->Add(Label2);
    sizes->Add(Text2, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    sizes->Add(List2, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(faces, 3, wxEXPAND | wxALL, 4);
    row->Add(sizes, 2, wxEXPAND | wxALL, 4);
    row->Add(MakeButtons(panel), 0, wxALL, 4);
    panel->SetSizer(row);
}

wxSizer* FontsReaderF::MakeButtons(wxWindow* parent) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    Bold = new wxCheckBox(parent, wxID_ANY, "bold");
    column->Add(Bold, 0, wxBOTTOM, 6);
    // Takes the member pointer by reference, so the call both creates the button and stores it in
    // its field.
    auto button = [&](wxButton*& b, const char* caption) {
        b = new wxButton(parent, wxID_ANY, caption);
        column->Add(b, 0, wxEXPAND | wxBOTTOM, 3);
    };
    button(AddB, "add");
    button(RemoveB, "remove");
    button(DefaultB, "default");
    button(undo, "undo");
    button(UndoAll, "undo all");
    button(HelpB, "help");
    return column;
}

void FontsReaderF::BindHandlers() {
    List1->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        // The row number is the index into the logic's Faces, as ShowFields fills the list in that
        // order.
        logic_.PickFace(e.GetSelection());
        ShowFields();
    });
    List2->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        logic_.PickSize(e.GetSelection());
        ShowFields();
    });
    Bold->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Run(&FontWindowLogic::ToggleBold); });
    DefaultB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&FontWindowLogic::Default); });
    undo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&FontWindowLogic::Undo); });
    UndoAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&FontWindowLogic::UndoAll); });
    HelpB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&FontWindowLogic::Help); });
    core::ShowHelpOnF1(*this, *HelpB);
    RemoveB->Bind(wxEVT_BUTTON,
                  [this](wxCommandEvent&) { Run(&FontWindowLogic::RemoveSelectedFace); });
    AddB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickAdd(); });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        // Skip lets the frame's default activation handling run too. Losing the focus is ignored;
        // each return to the window activates the logic again and reloads the controls.
        e.Skip();
        if (!e.GetActive()) return;
        logic_.Activate();
        ShowFields();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        logic_.Close();
        // Destroy deletes a frame later, from the event loop. Emptying the slot now makes a Show
        // in between build a new window instead of raising the dying one.
        if (FontsReaderSlot() == this) FontsReaderSlot() = nullptr;
        Destroy();
    });
}

// Runs one argument-free step of the logic and shows the result; handlers that need a row or a
// dialog call the logic themselves.
void FontsReaderF::Run(void (FontWindowLogic::*step)()) {
    (logic_.*step)();
    ShowFields();
}

void FontsReaderF::ClickAdd() {
    wxFontDialog dialog(this);
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string face(dialog.GetFontData().GetChosenFont().GetFaceName().utf8_str());
    if (face.empty()) return;
    // The dialog gives UTF-8 here while the logic keeps faces in ANSI, which ShowFields turns back
    // with AnsiToWx.
    logic_.AddFace(winapi::Utf8ToAnsi(face));
    ShowFields();
}

void FontsReaderF::ShowFields() {
    wxArrayString faces;
    for (const std::string& face : logic_.Faces) faces.Add(core::AnsiToWx(face));
    // Set rebuilds the list and drops its selection, so the chosen face is marked afterwards; a
    // negative index marks none.
    List1->Set(faces);
    if (logic_.SelectedFace >= 0) List1->SetSelection(logic_.SelectedFace);
    if (logic_.SelectedSize >= 0) List2->SetSelection(logic_.SelectedSize);
    // ChangeValue, unlike SetValue, sends no text event.
    Text1->ChangeValue(core::AnsiToWx(logic_.Text1));
    Text2->ChangeValue(core::AnsiToWx(logic_.Text2));
    Bold->SetValue(logic_.BoldTicked);
}

void FontsReaderF::PlaceBesideMainWindow(wxWindow* mainWindow) {
    if (!mainWindow) return;
    const wxRect main = mainWindow->GetRect();
    // Moves only if the window fits to the right: with a 1920 pixel screen and this window 380
    // wide, a main window ending at 1000 gives 1380 and a move to x 1000, while one ending at 1600
    // gives 1980 and no move.
    if (main.x + main.width + GetSize().x < wxGetDisplaySize().x) Move(main.x + main.width, main.y);
    // Where it keeps its place, that place too lies wholly on the screen.
    core::KeepOnScreen(this);
}

}  // namespace corrector

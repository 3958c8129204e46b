#include "core/forms/InputSettingsF.h"

#include <wx/valtext.h>

#include "core/CoreMessages.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/SetPathF.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"

namespace core {
namespace {

InputSettingsF*& InstanceSlot() {
    static InputSettingsF* instance = nullptr;
    return instance;
}

const char* FrameCaption(SettingsFrame frame) {
    switch (frame) {
        case SettingsFrame::Input:
            return WinCaption(WinText::InputFileSettings);
        case SettingsFrame::Output:
            return WinCaption(WinText::OutputFileSettings);
        case SettingsFrame::Vuvider:
            return WinCaption(WinText::VuviderBook);
        case SettingsFrame::Editor:
            return WinCaption(WinText::EditorSettings);
        case SettingsFrame::Program:
            return WinCaption(WinText::ProgramSettings);
        default:
            return "";
    }
}

}  // namespace

SettingsWindowServices& SettingsWindowHooks() {
    static SettingsWindowServices hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool SettingsWindowHooksSlotsListed =
    core::ListSlotsAtStart(&SettingsWindowHooks);
}  // namespace

InputSettingsF* InputSettingsF::Instance() {
    return InstanceSlot();
}

InputSettingsF::InputSettingsF(wxWindow* mainWindow)
    : wxDialog(mainWindow, wxID_ANY, WinCaption(WinText::Settings), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      mainWindow_(mainWindow) {
    InstanceSlot() = this;
    BuildControls();
    Logic.Open();
    auto* language = static_cast<wxComboBox*>(Controls["BookLanguageL"]);
    language->Clear();
    for (const std::string& item : Logic.LanguageItems) language->Append(AnsiToWx(item));
    SyncFromLogic();
    ScrollWhenTaller(this, frames_);
    FitWindowToControls(this);
    if (mainWindow) {
        const wxRect main = mainWindow->GetRect();
        FormRect dialog{0, 0, static_cast<float>(GetSize().x), static_cast<float>(GetSize().y)};
        // Pixels throughout: one twip a pixel.
        PlaceSettingsDialog({static_cast<float>(main.x), static_cast<float>(main.y),
                             static_cast<float>(main.width), static_cast<float>(main.height)},
                            dialog, 1.0f);
        Move(static_cast<int>(dialog.Left), static_cast<int>(dialog.Top));
        KeepOnScreen(this);
    } else {
        CentreOnScreen();
    }
    Bind(wxEVT_CLOSE_WINDOW, &InputSettingsF::OnClose, this);
    Logic.ControlsChanged = [this] { SyncFromLogic(); };
}

InputSettingsF::~InputSettingsF() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

wxCheckBox* InputSettingsF::Box(const std::string& name) const {
    auto it = Controls.find(name);
    return it == Controls.end() ? nullptr : dynamic_cast<wxCheckBox*>(it->second);
}

void InputSettingsF::BuildControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The frames lie in an area of their own that scrolls on a low screen
    // (1366 x 768): the commands below stay in sight.
    frames_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    std::map<SettingsFrame, wxStaticBoxSizer*> frames;
    for (SettingsFrame f : {SettingsFrame::Input, SettingsFrame::Output, SettingsFrame::Vuvider,
                            SettingsFrame::Editor, SettingsFrame::Program}) {
        frames[f] = new wxStaticBoxSizer(wxVERTICAL, frames_, FrameCaption(f));
        if (f != SettingsFrame::Input) right->Add(frames[f], 0, wxEXPAND | wxALL, 3);
    }
    columns->Add(frames[SettingsFrame::Input], 1, wxEXPAND | wxALL, 3);
    columns->Add(right, 1, wxEXPAND);

    // The key-word block heads the input column.
    wxStaticBox* input = frames[SettingsFrame::Input]->GetStaticBox();
    Text2 = new wxTextCtrl(input, wxID_ANY, WinCaption(WinText::KeyWords), wxDefaultPosition,
                           wxDefaultSize, wxTE_READONLY | wxTE_CENTRE);
    Text2->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Text1 = new wxTextCtrl(input, wxID_ANY);
    List1 = new wxListBox(input, wxID_ANY, wxDefaultPosition, wxSize(-1, 70), 0, nullptr,
                          wxLB_EXTENDED);
    auto* keyButtons = new wxBoxSizer(wxHORIZONTAL);
    Add = new core::NarrowButton(input, wxID_ANY, WinCaption(WinText::Add));
    Remove = new core::NarrowButton(input, wxID_ANY, WinCaption(WinText::Remove));
    clear = new core::NarrowButton(input, wxID_ANY, WinCaption(WinText::Clear));
    DefaultKeyWordsB = new core::NarrowButton(input, wxID_ANY, WinCaption(WinText::Default));
    for (wxButton* b : {Add, Remove, clear, DefaultKeyWordsB}) keyButtons->Add(b, 1, wxRIGHT, 2);
    for (wxWindow* w : {static_cast<wxWindow*>(Text2), static_cast<wxWindow*>(Text1),
                        static_cast<wxWindow*>(List1)})
        frames[SettingsFrame::Input]->Add(w, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2);
    frames[SettingsFrame::Input]->Add(keyButtons, 0, wxEXPAND | wxALL, 2);

    // The bound controls in table order; a text or drop-down box shares the
    // row of the control before it.
    const std::vector<SettingsControlInfo>& table = SettingsDialogControls();
    wxBoxSizer* row = nullptr;
    for (size_t i = 0; i < table.size(); ++i) {
        const SettingsControlInfo& c = table[i];
        const std::string name = c.Name;
        if (c.Frame == SettingsFrame::Hidden) {
            auto* hidden = new wxCheckBox(this, wxID_ANY, c.Caption);
            hidden->Hide();
            hidden->Bind(wxEVT_CHECKBOX, [this, name](wxCommandEvent&) { OnBox(name); });
            Controls[name] = hidden;
            continue;
        }
        wxStaticBoxSizer* frame = frames[c.Frame];
        wxWindow* parent = frame->GetStaticBox();
        wxWindow* control = nullptr;
        switch (c.Kind) {
            case SettingsControlKind::CheckBox: {
                auto* box = new wxCheckBox(parent, wxID_ANY, c.Caption);
                box->Bind(wxEVT_CHECKBOX, [this, name](wxCommandEvent&) { OnBox(name); });
                control = box;
                break;
            }
            case SettingsControlKind::CaptionBox:
                control = new wxStaticText(parent, wxID_ANY, c.Caption);
                break;
            case SettingsControlKind::TextBox: {
                // Every text box of the dialog holds a number: it takes digits only.
                auto* text = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(50, -1),
                                            0, wxTextValidator(wxFILTER_DIGITS));
                text->Bind(wxEVT_TEXT, [this, name](wxCommandEvent&) { OnText(name); });
                control = text;
                break;
            }
            case SettingsControlKind::ComboBox: {
                wxArrayString items;
                if (name == "LastFormatTypeL")
                    for (const std::string& item : FormatTypeChoices()) items.Add(Utf8ToWx(item));
                auto* combo = new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition,
                                             wxSize(120, -1), items, wxCB_DROPDOWN);
                combo->Bind(wxEVT_TEXT, [this, name](wxCommandEvent&) { OnText(name); });
                if (name == "BookLanguageL")
                    combo->Bind(wxEVT_COMBOBOX, &InputSettingsF::OnLanguageChosen, this);
                control = combo;
                break;
            }
        }
        Controls[name] = control;
        const bool pairsWithNext =
            i + 1 < table.size() && (table[i + 1].Kind == SettingsControlKind::TextBox ||
                                     table[i + 1].Kind == SettingsControlKind::ComboBox);
        const bool pairsWithPrevious =
            c.Kind == SettingsControlKind::TextBox || c.Kind == SettingsControlKind::ComboBox;
        if (pairsWithPrevious && row) {
            row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
            row = nullptr;
        } else if (pairsWithNext) {
            row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
            frame->Add(row, 0, wxEXPAND | wxALL, 2);
        } else {
            frame->Add(control, 0, wxALL, 2);
        }
    }

    auto buttonRow = [](wxStaticBoxSizer* frame, wxButton* a, wxButton* b) {
        auto* r = new wxBoxSizer(wxHORIZONTAL);
        r->Add(a, 1, wxRIGHT, 4);
        r->Add(b, 1);
        frame->Add(r, 0, wxEXPAND | wxALL, 2);
    };
    wxStaticBox* output = frames[SettingsFrame::Output]->GetStaticBox();
    SetColorsB = new wxButton(output, wxID_ANY, WinCaption(WinText::SetColors));
    SetPathB = new wxButton(output, wxID_ANY, WinCaption(WinText::SetPath));
    buttonRow(frames[SettingsFrame::Output], SetColorsB, SetPathB);
    wxStaticBox* program = frames[SettingsFrame::Program]->GetStaticBox();
    SetIconsB = new wxButton(program, wxID_ANY, WinCaption(WinText::SetIcons));
    MsWordCheckB = new wxButton(program, wxID_ANY, WinCaption(WinText::SystemCheck));
    MsWordCheckB->SetBackgroundColour(wxColour(255, 255, 192));
    buttonRow(frames[SettingsFrame::Program], SetIconsB, MsWordCheckB);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    Done = new wxButton(this, wxID_ANY, WinCaption(WinText::Done));
    Cancel = new wxButton(this, wxID_ANY, WinCaption(WinText::Cancel));
    reload = new wxButton(this, wxID_ANY, WinCaption(WinText::ReloadFile));
    DefaultAllB = new wxButton(this, wxID_ANY, WinCaption(WinText::Default));
    HelpBut = new wxButton(this, wxID_ANY, WinCaption(WinText::Help));
    for (wxButton* b : {Done, Cancel, reload, DefaultAllB, HelpBut}) bottom->Add(b, 1, wxALL, 3);

    frames_->SetSizer(columns);
    top->Add(frames_, 1, wxEXPAND | wxALL, 3);
    top->Add(bottom, 0, wxEXPAND | wxALL, 3);
    SetSizer(top);

    Text1->Bind(wxEVT_TEXT,
                [this](wxCommandEvent&) { Logic.Keywords.Text1 = WxToAnsi(Text1->GetValue()); });
    List1->Bind(wxEVT_LISTBOX, &InputSettingsF::OnKeywordSelection, this);
    auto keywordButton = [this](wxButton* b, void (KeywordEditor::*action)()) {
        b->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) {
            (Logic.Keywords.*action)();
            SyncKeywords();
        });
    };
    keywordButton(Add, &KeywordEditor::Add);
    keywordButton(Remove, &KeywordEditor::Remove);
    keywordButton(clear, &KeywordEditor::Clear);
    keywordButton(DefaultKeyWordsB, &KeywordEditor::DefaultKeyWords);

    Done->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Logic.Done();
        Unload();
    });
    Cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Logic.Cancel();
        Unload();
    });
    reload->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Logic.Reload();
        // A reload the person did not want leaves the dialog open.
        if (Logic.Closed()) Unload();
    });
    DefaultAllB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Logic.DefaultAll();
        SyncFromLogic();
    });
    HelpBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Logic.Help(); });
    ShowHelpOnF1(*this, *HelpBut);
    MsWordCheckB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxBusyCursor wait;
        Logic.SystemCheck();
    });
    SetColorsB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Logic.SetColors(); });
    SetPathB->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&) { ShowFormForChosenEbookType("", false, mainWindow_); });
    SetIconsB->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent&) { SettingsWindowHooks().ShowToolbarCustomise(this); });
}

void InputSettingsF::SyncFromLogic() {
    for (const SettingsControlInfo& c : SettingsDialogControls()) {
        wxWindow* w = Controls[c.Name];
        const SettingsDialogLogic::Control& state = Logic.At(c.Name);
        if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
            if (box->GetValue() != (state.Value != 0)) box->SetValue(state.Value != 0);
        } else if (auto* entry = dynamic_cast<wxTextEntry*>(w)) {
            const wxString text = AnsiToWx(state.Text);
            if (entry->GetValue() != text) entry->ChangeValue(text);
        }
        if (w->IsEnabled() != state.Enabled) w->Enable(state.Enabled);
    }
    SyncKeywords();
}

void InputSettingsF::SyncKeywords() {
    const std::vector<KeywordEditor::Entry>& entries = Logic.Keywords.List1;
    wxArrayString items;
    for (const KeywordEditor::Entry& e : entries) items.Add(AnsiToWx(e.Text));
    if (List1->GetStrings() != items) List1->Set(items);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (List1->IsSelected(static_cast<int>(i)) != entries[i].Selected) {
            if (entries[i].Selected)
                List1->SetSelection(static_cast<int>(i));
            else
                List1->Deselect(static_cast<int>(i));
        }
    }
    const KeywordFont& f = Logic.KeywordsFont;
    wxFont font(wxFontInfo(f.Size).FaceName(Utf8ToWx(f.Name)));
    if (List1->GetFont() != font) {
        List1->SetFont(font);
        Text1->SetFont(font);
        List1->Refresh();
    }
}

void InputSettingsF::OnBox(const std::string& name) {
    Logic.ClickBox(name);
    SyncFromLogic();
}

void InputSettingsF::OnText(const std::string& name) {
    auto* entry = dynamic_cast<wxTextEntry*>(Controls[name]);
    if (entry) Logic.TypeText(name, WxToAnsi(entry->GetValue()));
}

void InputSettingsF::OnLanguageChosen(wxCommandEvent& event) {
    Logic.ChooseLanguage(WxToAnsi(event.GetString()));
    SyncFromLogic();
}

void InputSettingsF::OnKeywordSelection(wxCommandEvent&) {
    std::vector<KeywordEditor::Entry>& entries = Logic.Keywords.List1;
    for (size_t i = 0; i < entries.size() && i < List1->GetCount(); ++i)
        entries[i].Selected = List1->IsSelected(static_cast<int>(i));
}

void InputSettingsF::FocusLanguageBox() {
    Controls["BookLanguageL"]->SetFocus();
}

void InputSettingsF::OnClose(wxCloseEvent&) {
    Logic.Close();
    Unload();
}

void InputSettingsF::Unload() {
    // The next opening starts from the settings again.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
    if (IsModal())
        EndModal(wxID_OK);
    else
        Destroy();
}

void ShowInputSettingsF(wxWindow* mainWindow, bool modal) {
    InputSettingsF* dialog = InputSettingsF::Instance();
    if (!dialog) dialog = new InputSettingsF(mainWindow);
    if (modal && !dialog->IsShown()) {
        dialog->ShowModal();
        dialog->Destroy();
    } else {
        dialog->Show();
        dialog->Raise();
    }
}

}  // namespace core

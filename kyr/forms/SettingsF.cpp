#include "kyr/forms/SettingsF.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/FileOperations.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "kyr/EditorPages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/forms/ColorsF1.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/PreviewF.h"
#include "kyr/forms/ToolListWindows.h"

namespace kyr {
namespace {

SettingsF* theSettings = nullptr;

}  // namespace

SettingsF* SettingsF::Show() {
    if (!theSettings) theSettings = new SettingsF();
    theSettings->wxFrame::Show();
    theSettings->Raise();
    return theSettings;
}

SettingsF* SettingsF::Instance() {
    return theSettings;
}

SettingsF::SettingsF() : wxFrame(nullptr, wxID_ANY, " Settings") {
    const KyrState& k = Kyr();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 3));
    AddList(this, grid, "InputEncodingL", "input encoding", InputEncodingChoices());
    AddList(this, grid, "OutputEncodingL", "output encoding", k.EncodingList);
    AddList(this, grid, "OutputStyleL", "style", k.OutputStyleList);
    AddList(this, grid, "FontsL", "font", ViewFontChoices());
    AddList(this, grid, "FontSizeT", "font size", FontSizeChoices());
    AddList(this, grid, "FontWeightL", "font weight", {"normal", "bold"});
    AddList(this, grid, "TextAlignL", "text align", {"left", "justify"});
    AddList(this, grid, "LeftMarginT", "left margin", MarginChoices());
    AddList(this, grid, "RightMarginT", "right margin", MarginChoices());
    AddList(this, grid, "NodeShiftT", "node shift", NodeShiftChoices());
    AddList(this, grid, "TagFontWeightL", "tag font weight", {"normal", "bold"});
    AddColour(this, grid, "ForeColorT", "fore color");
    AddColour(this, grid, "BackColorT", "back color");
    AddColour(this, grid, "TagColorT", "tag color");
    AddColour(this, grid, "AttrNameColorT", "attr. color");
    AddColour(this, grid, "AttrValColorT", "value color");
    sizer->Add(grid, 0, wxALL, 6);
    auto* checks = new wxWrapSizer(wxHORIZONTAL);
    AddCheck(this, checks, "NamespaceErrorWarningB", "namespace error warning");
    AddCheck(this, checks, "TagHighlightingB", "tag highlighting");
    AddCheck(this, checks, "ShowNbspB", "show nbsp");
    AddCheck(this, checks, "PreviewOnChangeB", "preview on change");
    AddCheck(this, checks, "SoundsB", "sounds");
    AddCheck(this, checks, "CommandLineInfoB", "command-line info");
    sizer->Add(checks, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto button = [this, row](wxButton*& b, const char* caption, std::function<void()> run) {
        b = new core::NarrowButton(this, wxID_ANY, caption);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        row->Add(b, 0, wxALL, 2);
    };
    button(DoneB, "done", [this] { ClickDone(); });
    button(ReloadB, "reload", [this] { ClickReload(); });
    button(PreviewB, "preview", [] { PreviewF::ShowFb2TextPreview(true); });
    button(TreeTagsB, "in-line tags", [] { InLineTagsF::Show(); });
    button(SchemaB, "schema", [] { SchemasF::Show(); });
    button(DefaultB, "default", [this] { ClickDefault(); });
    button(DeleteIniFile, "delete ini", [this] { ClickDeleteIni(); });
    sizer->Add(row, 0, wxALL, 4);
    SetSizerAndFit(sizer);
    Move(1, 1);
    Bind(wxEVT_CLOSE_WINDOW, &SettingsF::OnClose, this);
    ShowSettingsInControls();
    BindPreviewOnChange();
}

void SettingsF::BindPreviewOnChange() {
    // A picked item of a view list and the tag highlighting change the
    // preview; typing into a list does not.
    for (const char* name : {"FontsL", "FontSizeT", "FontWeightL", "TextAlignL", "LeftMarginT",
                             "RightMarginT", "NodeShiftT", "TagFontWeightL"})
        lists_.at(name)->Bind(wxEVT_COMBOBOX,
                              [](wxCommandEvent&) { PreviewF::ShowFb2TextPreview(false); });
    checks_.at("TagHighlightingB")->Bind(wxEVT_CHECKBOX, [](wxCommandEvent&) {
        PreviewF::ShowFb2TextPreview(false);
    });
}

SettingsF::~SettingsF() {
    if (theSettings == this) theSettings = nullptr;
}

void SettingsF::OnClose(wxCloseEvent&) {
    // A closed window is gone at once: the next opening builds a new one.
    if (theSettings == this) theSettings = nullptr;
    // The colour table and the preview belong to this window.
    if (ColorsF1* colours = ColorsF1::Instance()) colours->Close();
    if (PreviewF* preview = PreviewF::Instance()) preview->Close();
    Destroy();
}

void SettingsF::AddList(wxWindow* parent, wxSizer* grid, const char* name, const char* caption,
                        const std::vector<std::string>& choices) {
    wxArrayString items;
    for (const std::string& c : choices) items.Add(core::Utf8ToWx(c));
    auto* list = new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, items);
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(list, 0, wxEXPAND);
    lists_[name] = list;
}

void SettingsF::AddColour(wxWindow* parent, wxSizer* grid, const char* name, const char* caption) {
    auto* text = new wxTextCtrl(parent, wxID_ANY, "");
    // The button opens the colour table set to this colour.
    auto* button = new core::NarrowButton(parent, wxID_ANY, "...");
    button->SetToolTip("push to change color");
    button->Bind(wxEVT_BUTTON, [caption = std::string(caption)](wxCommandEvent&) {
        ColorsF1::Show()->SetColorForB->SetValue(wxString::FromUTF8(caption.c_str()));
    });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row, 0, wxEXPAND);
    colours_[name] = text;
    colourButtons_[name] = button;
}

void SettingsF::AddCheck(wxWindow* parent, wxSizer* box, const char* name, const char* caption) {
    auto* check = new wxCheckBox(parent, wxID_ANY, caption);
    box->Add(check, 0, wxALL, 2);
    checks_[name] = check;
}

std::string SettingsF::Text(const std::string& list) const {
    return std::string(lists_.at(list)->GetValue().utf8_str());
}

void SettingsF::ShowSettingsInControls() {
    const SettingsControls c = ControlsOfSettings(Kyr().Settings);
    const std::pair<const char*, const std::string*> lists[] = {
        {"InputEncodingL", &c.InputEncoding}, {"OutputEncodingL", &c.OutputEncoding},
        {"OutputStyleL", &c.OutputStyle},     {"FontsL", &c.FontName},
        {"FontSizeT", &c.FontSize},           {"FontWeightL", &c.FontWeight},
        {"TextAlignL", &c.TextAlign},         {"LeftMarginT", &c.LeftMargin},
        {"RightMarginT", &c.RightMargin},     {"NodeShiftT", &c.NodeShift},
        {"TagFontWeightL", &c.TagFontWeight}};
    for (const auto& [name, value] : lists) lists_[name]->SetValue(core::Utf8ToWx(*value));
    const std::pair<const char*, const std::string*> colours[] = {
        {"ForeColorT", &c.ForeColor},
        {"BackColorT", &c.BackColor},
        {"TagColorT", &c.TagColor},
        {"AttrNameColorT", &c.AttrNameColor},
        {"AttrValColorT", &c.AttrValColor}};
    for (const auto& [name, value] : colours) colours_[name]->SetValue(core::Utf8ToWx(*value));
    const std::pair<const char*, bool> checks[] = {
        {"NamespaceErrorWarningB", c.NamespaceErrorWarning},
        {"TagHighlightingB", c.TagHighlighting},
        {"ShowNbspB", c.ShowNbsp},
        {"PreviewOnChangeB", c.PreviewOnChange},
        {"SoundsB", c.Sounds},
        {"CommandLineInfoB", c.CommandLineInfo}};
    for (const auto& [name, on] : checks) checks_[name]->SetValue(on);
    Kyr().BookmarkProbeX = 0;
}

SettingsControls SettingsF::ControlValues() const {
    SettingsControls c;
    auto colour = [this](const char* name) {
        return std::string(colours_.at(name)->GetValue().utf8_str());
    };
    auto check = [this](const char* name) { return checks_.at(name)->GetValue(); };
    c.InputEncoding = Text("InputEncodingL");
    c.OutputEncoding = Text("OutputEncodingL");
    c.OutputStyle = Text("OutputStyleL");
    c.FontName = Text("FontsL");
    c.FontSize = Text("FontSizeT");
    c.FontWeight = Text("FontWeightL");
    c.TextAlign = Text("TextAlignL");
    c.LeftMargin = Text("LeftMarginT");
    c.RightMargin = Text("RightMarginT");
    c.NodeShift = Text("NodeShiftT");
    c.TagFontWeight = Text("TagFontWeightL");
    c.ForeColor = colour("ForeColorT");
    c.BackColor = colour("BackColorT");
    c.TagColor = colour("TagColorT");
    c.AttrNameColor = colour("AttrNameColorT");
    c.AttrValColor = colour("AttrValColorT");
    c.NamespaceErrorWarning = check("NamespaceErrorWarningB");
    c.TagHighlighting = check("TagHighlightingB");
    c.ShowNbsp = check("ShowNbspB");
    c.PreviewOnChange = check("PreviewOnChangeB");
    c.Sounds = check("SoundsB");
    c.CommandLineInfo = check("CommandLineInfoB");
    return c;
}

void SettingsF::ClickDone() {
    const ViewLook before = ViewLookOfSettings();
    TakeSettingsFromControls(ControlValues());
    // The open book takes the new look at once, its edits kept.
    RestyleBookInEditor(before);
    Close();
}

void SettingsF::ClickReload() {
    TakeSettingsFromControls(ControlValues());
    if (KyrWindows().IsPassedIn()) KyrWindows()->LoadFb2File(Kyr().CurrentFile, false);
    Close();
}

void SettingsF::ClickDefault() {
    SetDefaultSettings();
    ShowSettingsInControls();
    PreviewF::ShowFb2TextPreview(false);
}

void SettingsF::ClickDeleteIni() {
    core::FileOperation(core::FaDeleteFiles, Kyr().SettingsFile);
    Close();
    if (Form1* form = Form1::Instance()) form->ReloadForm1();
}

}  // namespace kyr

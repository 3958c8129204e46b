/*
 * Keeps one settings window at a time, made on demand and forgotten as soon as it closes. The
 * constructor has the layout fill the name-to-control maps, and the other methods reach the
 * controls through those names. Values go from Kyr().Settings to the controls when the window
 * opens or the defaults are set, and come back only through "done" or "reload". Closing by the
 * title bar therefore drops edits that were not taken.
 */
#include "kyr/forms/SettingsF.h"

#include "core/FileOperations.h"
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
    // The static Show() hides the base class's method of that name, so the base is spelled out
    // here.
    theSettings->wxFrame::Show();
    theSettings->Raise();
    return theSettings;
}

SettingsF* SettingsF::Instance() {
    return theSettings;
}

// MakeLayout() must come first: the two later calls look controls up in the maps it fills.
SettingsF::SettingsF() : wxFrame(nullptr, wxID_ANY, " Settings") {
    MakeLayout();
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
    // Destroy() deletes a frame later, so a new window may already be registered by now. The test
    // keeps this destructor from clearing the newer window's pointer.
    if (theSettings == this) theSettings = nullptr;
}

void SettingsF::OnClose(wxCloseEvent&) {
    // A closed window is gone at once: the next opening builds a new one.
    if (theSettings == this) theSettings = nullptr;
    // The colour table and the preview belong to this window.
    if (ColorsF1* colours = ColorsF1::Instance()) colours->Close();
    if (PreviewF* preview = PreviewF::Instance()) preview->Close();
    // Deletion is deferred, so a button handler that called Close() still returns into a live
    // object.
    Destroy();
}

std::string SettingsF::Text(const std::string& list) const {
    return std::string(lists_.at(list)->GetValue().utf8_str());
}

void SettingsF::ShowSettingsInControls() {
    const SettingsControls c = ControlsOfSettings(Kyr().Settings);
    // The pointers lead into the local c, which lives until the end of this method.
    const std::pair<const char*, const std::string*> lists[] = {
        {"InputEncodingL", &c.InputEncoding}, {"OutputEncodingL", &c.OutputEncoding},
        {"OutputStyleL", &c.OutputStyle},     {"FontsL", &c.FontName},
        {"FontSizeT", &c.FontSize},           {"FontWeightL", &c.FontWeight},
        {"TextAlignL", &c.TextAlign},         {"LeftMarginT", &c.LeftMargin},
        {"RightMarginT", &c.RightMargin},     {"NodeShiftT", &c.NodeShift},
        {"TagFontWeightL", &c.TagFontWeight}};
    // Each name must be one the layout registered: operator[] would add a null pointer for an
    // unknown one and then call through it.
    for (const auto& [name, value] : lists) lists_[name]->SetValue(core::Utf8ToWx(*value));
    const std::pair<const char*, const std::string*> colours[] = {
        {"ForeColorT", &c.ForeColor},
        {"BackColorT", &c.BackColor},
        {"TagColorT", &c.TagColor},
        {"AttrNameColorT", &c.AttrNameColor},
        {"AttrValColorT", &c.AttrValColor}};
    for (const auto& [name, value] : colours) {
        colours_[name]->SetValue(core::Utf8ToWx(*value));
        // The face is painted from the text field, so the text has to be set first.
        SetColourFace(name);
    }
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

// The counterpart of ShowSettingsInControls(): a setting added to one needs its line in the other,
// or it is shown and not taken, or the reverse. Texts are passed on as typed, with no check here.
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
    // The old look has to be read before the settings are overwritten, or there would be nothing
    // to compare the new look with.
    const ViewLook before = ViewLookOfSettings();
    TakeSettingsFromControls(ControlValues());
    // The open book takes the new look at once, its edits kept.
    RestyleBookInEditor(before);
    Close();
}

void SettingsF::ClickReload() {
    TakeSettingsFromControls(ControlValues());
    // The settings are already taken when the file is loaded again. Without a passed-in window
    // they are still kept and only the load is left out.
    if (KyrWindows().IsPassedIn()) KyrWindows()->LoadFb2File(Kyr().CurrentFile, false);
    Close();
}

// The defaults go in without waiting for "done", and closing the window afterwards does not bring
// the former settings back.
void SettingsF::ClickDefault() {
    SetDefaultSettings();
    ShowSettingsInControls();
    // Setting controls from code raises neither of the events BindPreviewOnChange() listens to, so
    // the preview is asked for here.
    PreviewF::ShowFb2TextPreview(false);
}

// The controls' values are not taken here, so pending edits are lost with the window. The main
// form is reloaded last, after the file is deleted, and only if it exists.
void SettingsF::ClickDeleteIni() {
    core::FileOperation(core::FaDeleteFiles, Kyr().SettingsFile);
    Close();
    if (Form1* form = Form1::Instance()) form->ReloadForm1();
}

}  // namespace kyr

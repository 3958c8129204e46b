#pragma once
// The settings dialog without its window: the state of every control, what
// each click, release and button does to the live settings, the two option
// groups, the clamps, the defaults, cancel and reload. The window (a wx form)
// mirrors this state and forwards the user's actions.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/BookOpening.h"
#include "core/FormPlacement.h"
#include "core/KeywordEditor.h"
#include "core/PassedIn.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"

namespace core {

struct SettingsDialogState {
    // True from the dialog's opening until it closes.
    bool SettingsDialogOpen = false;
};
SettingsDialogState& SettingsDialogFlags();
void ResetSettingsDialogFlags();

// The program's help window, which the help buttons of the lower folders'
// windows open and their closing closes.
class IHelpWindow {
  public:
    virtual ~IHelpWindow() = default;
    // The quick-help window: Russian page, English page, title.
    virtual void ShowCurrentHelp(const std::string& /*russian*/, const std::string& /*english*/,
                                 const std::string& /*caption*/) {
        NotPassedIn("IHelpWindow.ShowCurrentHelp", "navhelp");
    }
    virtual void CloseHelpWindow() { NotPassedIn("IHelpWindow.CloseHelpWindow", "navhelp"); }
};
PassedIn<IHelpWindow>& HelpWindow();

// The windows of other folders that the dialog calls while the main window
// is there; until then a call logs a line and does nothing more.
struct SettingsDialogServices {
    // The element-colour window, modal.
    core::ServiceSlot<void()> ShowColorElements{"SettingsDialogServices.ShowColorElements",
                                                "pictures"};
    // Opens a book as the current one: the reload button's opening (mode
    // Reload) imports it again.
    core::ServiceSlot<void(const BookOpening& opening)> ShowBook{"SettingsDialogServices.ShowBook",
                                                                 "mainwin"};
};
SettingsDialogServices& SettingsDialogHooks();
void ResetSettingsDialogHooks();

enum class SettingsControlKind { CheckBox, CaptionBox, TextBox, ComboBox };
// When a check box's field follows the box: Click on every change (also one
// made by code), Release when the user's mouse button is released over it,
// Read only when done or reload read every control.
enum class SettingsEvent { Click, Release, Read, None };
enum class SettingsFrame { Input, Output, Vuvider, Editor, Program, Hidden };

using SettingsFieldRef = std::variant<std::monostate, bool SettingsState::*,
                                      int16_t SettingsState::*, std::string SettingsState::*>;

struct SettingsControlInfo {
    const char* Name;
    SettingsControlKind Kind;
    const char* Caption;
    SettingsFrame Frame;
    SettingsFieldRef Field;
    SettingsEvent Event;
};

// Every control of the dialog bound to a setting, and the caption boxes, in
// the order the dialog shows them; the keyword block is apart.
const std::vector<SettingsControlInfo>& SettingsDialogControls();
const SettingsControlInfo* FindSettingsControl(const std::string& name);
// The controls enabled and disabled together by the two format choices.
const std::vector<std::string>& KeepFormatGroup();
const std::vector<std::string>& ReformatGroup();
// The drop-down items of the text-formatting box.
const std::vector<std::string>& FormatTypeChoices();

// The numeric value of a typed text as the dialog reads it: the leading
// number (blanks ignored), rounded half to even; false when the text starts
// with no number or it does not fit a 16-bit integer.
bool ReadDialogNumber(const std::string& text, int16_t& value);

// Centred horizontally over the main window, 54 pixels below its top (twips).
void PlaceSettingsDialog(const FormRect& mainWindow, FormRect& dialog, float twipsPerPixelY);

class SettingsDialogLogic {
  public:
    struct Control {
        int Value = 0;  // check boxes: 0 or 1
        std::string Text;
        bool Enabled = true;
    };

    SettingsDialogLogic();
    ~SettingsDialogLogic();
    SettingsDialogLogic(const SettingsDialogLogic&) = delete;
    SettingsDialogLogic& operator=(const SettingsDialogLogic&) = delete;

    // The dialog that is loaded now, if any (there is at most one).
    static SettingsDialogLogic* Loaded();

    // The opening steps, before the window is first shown.
    void Open();

    const Control& At(const std::string& name) const;
    int Box(const std::string& name) const { return At(name).Value; }
    bool Enabled(const std::string& name) const { return At(name).Enabled; }
    const std::string& Text(const std::string& name) const { return At(name).Text; }
    // Text typed into a text or drop-down box: reaches the settings only
    // through done and reload.
    void TypeText(const std::string& name, const std::string& text);
    // A box set by code: its click handler runs when the value changes.
    void SetBoxByCode(const std::string& name, int value);
    // A mouse click on a box: the value toggles, then the click handler and,
    // on release, the release handler run.
    void ClickBox(const std::string& name);
    // A language chosen from the list of the language box.
    void ChooseLanguage(const std::string& language);

    // The items of the language box.
    std::vector<std::string> LanguageItems;
    // Called after another part of the program changed a control, so that
    // the window shows it.
    std::function<void()> ControlsChanged;
    // The title key-word block and its display font.
    KeywordEditor Keywords;
    KeywordFont KeywordsFont;

    void EnableOptionGroups();
    void ShowSettingsInDialog();
    void ReadSettingsFromDialog();

    // The buttons of the bottom row and of the two columns that act here; the
    // windows of output folders and toolbar icons are opened by the form.
    void Done();
    void Cancel();
    void Reload();
    void DefaultAll();
    void Help();
    void SystemCheck();
    void SetColors();
    void ApplyKeywordFont();

    // The closing steps, for every way the dialog closes; runs once.
    void Close();
    bool Closed() const { return closed_; }

  private:
    Control& Ctl(const std::string& name);
    void RunClick(const std::string& name);
    void RunRelease(const std::string& name);
    void StoreBox(const SettingsControlInfo& info);

    std::map<std::string, Control> controls_;
    // The fields as they were at opening, for cancel.
    struct FieldCopy {
        const SettingsControlInfo* Info = nullptr;
        bool Bool = false;
        int16_t Number = 0;
        std::string Text;
    };
    std::vector<FieldCopy> copies_;
    bool closed_ = false;
};

// The language box and the interface-language box as other parts of the
// program reach them: through the loaded dialog, or the settings when no
// dialog is loaded.
std::string SettingsDialogLanguageText();
void SetSettingsDialogLanguageText(const std::string& language);
void SetSettingsDialogRusHelpBox(bool ticked);

}  // namespace core

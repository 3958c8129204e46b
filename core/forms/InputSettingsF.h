#pragma once
// The settings dialog. The window holds the controls; what they do is in
// SettingsDialogLogic, whose state the window shows after every action.
#include <wx/wx.h>

#include <functional>
#include <map>
#include <string>

#include "core/ServiceSlot.h"
#include "core/SettingsDialog.h"

namespace core {

// Windows of other subsystems that the dialog opens with itself as owner;
// until they are registered, a click logs a line.
struct SettingsWindowServices {
    // The toolbar customisation window, modal.
    core::ServiceSlot<void(wxWindow* owner)> ShowToolbarCustomise{
        "SettingsWindowServices.ShowToolbarCustomise", "mainwin"};
};
SettingsWindowServices& SettingsWindowHooks();

class InputSettingsF : public wxDialog {
  public:
    // Runs the opening steps; the caller shows the window.
    explicit InputSettingsF(wxWindow* mainWindow);
    ~InputSettingsF() override;

    // The dialog that is loaded now, if any (there is at most one).
    static InputSettingsF* Instance();

    SettingsDialogLogic Logic;

    // Controls bound to settings, and the caption boxes, by name.
    std::map<std::string, wxWindow*> Controls;
    wxCheckBox* Box(const std::string& name) const;

    // The key-word block.
    wxTextCtrl* Text2 = nullptr;
    wxTextCtrl* Text1 = nullptr;
    wxListBox* List1 = nullptr;
    wxButton* Add = nullptr;
    wxButton* Remove = nullptr;
    wxButton* clear = nullptr;
    wxButton* DefaultKeyWordsB = nullptr;
    // Buttons of the columns and the bottom row.
    wxButton* SetColorsB = nullptr;
    wxButton* SetPathB = nullptr;
    wxButton* SetIconsB = nullptr;
    wxButton* MsWordCheckB = nullptr;
    wxButton* Done = nullptr;
    wxButton* Cancel = nullptr;
    wxButton* reload = nullptr;
    wxButton* DefaultAllB = nullptr;
    wxButton* HelpBut = nullptr;

    // Shows the logic's state in the controls.
    void SyncFromLogic();
    void FocusLanguageBox();

  private:
    void BuildControls();
    void OnBox(const std::string& name);
    void OnText(const std::string& name);
    void OnLanguageChosen(wxCommandEvent&);
    void OnKeywordSelection(wxCommandEvent&);
    void OnClose(wxCloseEvent&);
    // Closes and unloads after a button that closes the dialog.
    void Unload();
    void SyncKeywords();

    wxWindow* mainWindow_ = nullptr;
    // The frames, which scroll when the screen is lower than they need.
    wxScrolledWindow* frames_ = nullptr;
};

// Shows the dialog, making it when it is not loaded: modeless, or modal
// (then it is unloaded when it closes).
void ShowInputSettingsF(wxWindow* mainWindow, bool modal);

}  // namespace core

#pragma once
// Tomeaudit's folder chooser " Choose Path": a button per drive, the folder
// tree of the chosen drive, and "add path", which puts the folder at the top
// of the settings window's list, checked.
#include <wx/dirctrl.h>
#include <wx/toolbar.h>
#include <wx/wx.h>

#include <string>

#include "tomeaudit/FileNameHelpers.h"

namespace tomeaudit {

class SettingsF;

class ChoosePathF : public wxFrame {
  public:
    static ChoosePathF* ShowChooser(SettingsF* owner);
    static ChoosePathF* Current();

    // The drive button of the toolbar at `index` (0-based) was clicked.
    void DriveButtonClicked(int index);
    void AddChosenPath();
    // The folder the tree shows (a program path).
    std::string ChosenPath() const;
    bool SetChosenPath(const std::string& folder);

    wxToolBar* TB = nullptr;
    wxGenericDirCtrl* Dir1 = nullptr;
    wxButton* AddPathB = nullptr;
    wxButton* CloseB = nullptr;
    DriveList Drives;

  private:
    explicit ChoosePathF(SettingsF* owner);
    ~ChoosePathF() override;
    void BuildControls();
    void AddDriveButtons();
    void PreselectFromSettings();
    bool PressDrive(const std::string& root);

    SettingsF* settings_;
};

}  // namespace tomeaudit

#pragma once
// Tomeaudit's settings window " Settings": the library folders, each checked
// when it is offered for searching, and the book file extensions. What it
// shows is the program's settings: every change reaches them at once.
#include <wx/wx.h>

#include <string>

namespace tomeaudit {

class SettingsF : public wxFrame {
  public:
    static SettingsF* ShowSettings(wxWindow* owner);
    static SettingsF* Current();

    void FillArraysFromControls();
    void FillControlsFromArrays();
    void RemoveFolder();
    // Puts a folder at the top of the list, checked (the folder chooser's "add path").
    void AddFolderAtTop(const std::string& folder);

    wxCheckListBox* LibraryPathsL = nullptr;
    wxButton* AddB = nullptr;
    wxButton* RemoveB = nullptr;
    wxTextCtrl* ExtsT = nullptr;
    wxButton* DefaultB = nullptr;
    wxButton* CloseB = nullptr;
    // The entry last clicked, checked or not ("remove" takes it).
    int lastClicked_ = wxNOT_FOUND;

  private:
    explicit SettingsF(wxWindow* owner);
    ~SettingsF() override;
    void BuildControls();
    void BindEvents();
};

}  // namespace tomeaudit

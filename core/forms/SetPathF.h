#pragma once
// The output-folder window: one folder per e-book type, typed or browsed.
#include <wx/wx.h>

#include <string>

#include "core/OutputFolders.h"

namespace core {

class SetPathF : public wxDialog {
  public:
    explicit SetPathF(wxWindow* owner);
    ~SetPathF() override;

    // The window open now, if any (there is at most one).
    static SetPathF* Instance();

    OutputFolderLogic Logic;

    wxButton* HelpB = nullptr;
    wxButton* ExitB = nullptr;
    wxListBox* eBookTypeL = nullptr;
    wxBitmapButton* ChangeDirB = nullptr;
    wxTextCtrl* eBookDirT = nullptr;
    wxButton* SetB = nullptr;
    wxButton* DefaultAllB = nullptr;
    wxStaticBox* FrType = nullptr;
    wxStaticBox* FrPath = nullptr;
    wxStaticBox* Frame1 = nullptr;

    // Shows the logic's state in the controls.
    void SyncFromLogic();

  private:
    void OnTypeChosen(wxCommandEvent&);
    void OnFolderTyped(wxCommandEvent&);
    void OnChangeDir(wxCommandEvent&);
    void OnSet(wxCommandEvent&);
    void OnDefaultAll(wxCommandEvent&);
    void OnHelp(wxCommandEvent&);
    void OnExit(wxCommandEvent&);
    void OnClose(wxCloseEvent&);
    void Unload();
};

// Fills and shows the window for an e-book type (the empty text: none
// chosen), modal or not; the window is made when it does not exist.
void ShowFormForChosenEbookType(const std::string& ebookType, bool modal,
                                wxWindow* mainWindow = nullptr);

// The system's folder browser: the chosen folder as a program path, or "0"
// when the user cancels.
std::string BrowseForFolder(const std::string& title);

}  // namespace core

#pragma once
// The MS Reader export window " Make MS Reader file": the book's title and
// author, the layout options, the output path and the commands make book,
// read book, go to file, help and clean lit dir. What the commands compute
// lives in palmlit/; the window shows it.
#include <wx/wx.h>

#include <string>

#include "palmlit/LitBook.h"
#include "palmlit/LitWindow.h"
#include "palmlit/forms/LitCoverPanel.h"

namespace palmlit {

class LitF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static LitF* Show(wxWindow* owner);
    static LitF* Current();

    // The output path from the title box, shown in the output box.
    void MakeLitFileName(bool latin);
    // The make command, as "make book" runs it.
    void MakeBook();
    // The label above the output path, centred.
    void ShowSavedLabel(const std::string& text);
    void ShowSaveAsLabel();
    void HideLoadButtons();
    // The cover panel's methods for the main window and the editor.
    void RemoveCoverPicture();
    void LitInsertCoverFromFc(const std::string& path);

    wxTextCtrl* BookTitleB = nullptr;
    wxTextCtrl* BookAuthorB = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxCheckBox* LatFileB = nullptr;
    wxCheckBox* LitHypC = nullptr;
    wxCheckBox* NoEmptyB = nullptr;
    wxCheckBox* PocketFileB = nullptr;
    wxTextCtrl* LeftMarginsT = nullptr;
    wxTextCtrl* RightMarginsT = nullptr;
    wxTextCtrl* LineHeightT = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxButton* MakeBookB = nullptr;
    wxButton* LoadB = nullptr;
    wxButton* GoToB = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    LitCoverPanel* CoverPanel = nullptr;

    // The book to be made.
    std::string LitOutputPath;

  private:
    explicit LitF(wxWindow* owner);
    ~LitF() override;
    void BuildControls();
    wxSizer* BuildBookBoxes(wxWindow* panel);
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindCommands();
    void LoadWindow();
    void ShowOptions(const LitWindowOptions& options);
    LitWindowOptions ReadOptions() const;
    LitBookRequest ReadRequest() const;
    void ShowResult(LitMakeResult result);
    void ReadBook();
    void GoToFile();
    void CleanLitDirectory();
    void FollowPocketPc();

    // The make runs inside the click while makelit runs; a close meanwhile
    // waits for its end.
    bool makingInWindow_ = false;
    bool closeAfterMake_ = false;
    void OnClose(wxCloseEvent& event);
};

}  // namespace palmlit

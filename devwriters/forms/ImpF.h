#pragma once
// The IMP export window " Make imp-file (GEB1150/2150, REB1200)": the book's
// title and author, the output file named after the title, the device,
// language, indent, hyphenation, paragraph joining and preview options, a
// cover picture, and "make book", which prepares the book and has the IMP
// publisher build it. In MultiBook mode it only edits the options.
#include <wx/wx.h>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "devwriters/ImpBook.h"

namespace devwriters {

class ImpF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static ImpF* Show(wxWindow* owner);
    static ImpF* Current();

    // Title, author and output path from the boxes (MultiBook mode empties
    // them).
    void MakeImpFileName();
    // The main window loaded another book: title, author and output path as
    // the window's load takes them, and no cover.
    void RefreshFromBook();
    void RemoveImpPicture();
    // The controls as the build reads them.
    ImpOptions ReadOptions() const;
    void MakeBook();

    wxTextCtrl* BookTitleB = nullptr;
    wxTextCtrl* BookAuthorB = nullptr;
    wxComboBox* DeviceTypeL = nullptr;
    wxComboBox* BookLanguageL = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxCheckBox* ImpHypC = nullptr;
    wxCheckBox* RemParSepB = nullptr;
    wxCheckBox* ImpPrevB = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* CancelBut = nullptr;
    wxButton* MakeFileB = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;

  private:
    explicit ImpF(wxWindow* owner);
    ~ImpF() override;
    void BuildControls();
    wxSizer* BuildBookBoxes(wxWindow* panel);
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindCommands();
    void LoadWindow();
    void TakeBookValues();
    void SetStateLabel(const std::string& caption);
    void StoreSettings();
    void ShowHelp();
    void OnClose(wxCloseEvent& event);
};

}  // namespace devwriters

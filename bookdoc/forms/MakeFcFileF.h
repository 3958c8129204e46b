#pragma once
// The own-book-file maker window " Make Foliocrafter file": the book's
// metadata, the options and "make". The boxes mirror FcFileMaker, which does
// the work.
#include <wx/wx.h>

#include "bookdoc/FcFileMaker.h"

namespace bookdoc {

class MakeFcFileF : public wxFrame {
  public:
    // The window of the program, made on first use; "make", "cancel" and
    // closing drop it, so the next opening starts fresh.
    static MakeFcFileF* Show(wxWindow* owner);
    static MakeFcFileF* Current();

    wxTextCtrl* AuthBox = nullptr;
    wxTextCtrl* TitBox = nullptr;
    wxTextCtrl* SubTitBox = nullptr;
    wxTextCtrl* AbstractT = nullptr;
    wxTextCtrl* GenreBox = nullptr;
    wxListBox* GenresL = nullptr;
    wxButton* GenreAddB = nullptr;
    wxButton* GenreRemoveB = nullptr;
    wxButton* GenreDefaultB = nullptr;
    wxCheckBox* KeepGenreB = nullptr;
    wxTextCtrl* LangBox = nullptr;
    wxListBox* LangL = nullptr;
    wxButton* LangAddB = nullptr;
    wxButton* LangRemoveB = nullptr;
    wxComboBox* RatingB = nullptr;
    wxStaticText* ParIndL = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxCheckBox* OrigFileNameB = nullptr;
    wxCheckBox* LatFileB = nullptr;
    wxCheckBox* CompressB = nullptr;
    wxCheckBox* HyphenateB = nullptr;
    wxCheckBox* KeepPictureSizeB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxButton* SetFcPathB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* MakeFcFileB = nullptr;
    wxButton* CancelBut = nullptr;
    wxTimer Timer_SetFocus;

    FcFileMaker& Maker() { return maker_; }

    // The main window's refresh after another book was loaded.
    void RefreshFromBook();
    // "make": saves, then closes the window. True when the file was written.
    bool MakeFile();

  private:
    explicit MakeFcFileF(wxWindow* owner);
    ~MakeFcFileF() override;
    void BuildControls();
    void ToModel();
    void FromModel();
    void RenameFile(int latin);
    void TakeListBoxTexts();
    void OnClose(wxCloseEvent& event);
    FcFileMaker maker_;
    bool syncing_ = false;
};

}  // namespace bookdoc

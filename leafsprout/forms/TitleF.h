#pragma once
// The title window (" Insert Book Data"): title, author, genre, encoding,
// page range and output file of the book, and "make book".
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "bookdoc/GenreLists.h"
#include "leafsprout/TitleWindow.h"

namespace leafsprout {

class TitleF : public wxFrame {
  public:
    // Opens the window (or brings the open one up) and runs its load sequence.
    static TitleF* Load();
    static TitleF* Current();
    ~TitleF() override;

    wxTextCtrl* AuthorField() const { return author_; }
    wxTextCtrl* TitleField() const { return title_; }
    wxTextCtrl* OutputField() const { return output_; }
    wxComboBox* EncodingList() const { return encoding_; }
    wxButton* MakeBookButton() const { return makeBook_; }
    wxButton* GoToButton() const { return goTo_; }
    // The fields as the logic sees them.
    TitleFields Fields() const;

  private:
    TitleF();
    void BuildControls();
    void ShowFields(const TitleFields& fields);
    void ApplyFont();
    void OnTitleChanged();
    void OnEncodingChosen();
    void OnGenreKey(wxKeyEvent& event);
    // The genre field and list through one of the genre-list routines.
    void EditGenres(const std::function<void(bookdoc::GenreBox&)>& edit);
    void OnMakeBook();
    void OnClose(wxCloseEvent& event);
    void OpenFolder(const std::string& programPath);

    wxTextCtrl* author_ = nullptr;
    wxTextCtrl* title_ = nullptr;
    wxComboBox* genre_ = nullptr;
    wxComboBox* encoding_ = nullptr;
    wxTextCtrl* startPage_ = nullptr;
    wxTextCtrl* endPage_ = nullptr;
    wxCheckBox* keepImages_ = nullptr;
    wxStaticText* savedLabel_ = nullptr;
    wxTextCtrl* output_ = nullptr;
    wxButton* makeBook_ = nullptr;
    wxButton* goTo_ = nullptr;
    wxTimer genreTimer_;
    bool genreChosen_ = false;
    std::string extension_;
};

}  // namespace leafsprout

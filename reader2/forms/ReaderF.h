#pragma once
// The Kavo Reader export window " Make Kavo Reader file": the book's author,
// title, genre, cover and output file on the e-book tab, the eleven element
// styles and the fonts to embed on the styles tab, the export options on the
// options tab, and the commands make, test, the sample, the settings files
// and the output folder. The controls live as data (reader2/SettingsControls);
// the window shows them and reads them back.
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <map>
#include <string>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "reader2/SettingsControls.h"

namespace reader2 {

class ReaderF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static ReaderF* Show(wxWindow* owner);
    static ReaderF* Current();

    // Shows the current book again (cover, author, title, output name, genre).
    void RefreshReaderWindow();
    // The controls into the reader records (and back, where a value failed).
    void GetCurrentParametersR(bool registerFonts);
    void SetCurrentParametersR();

    wxTextCtrl* BookAuthorB = nullptr;
    wxTextCtrl* BookTitleB = nullptr;
    wxComboBox* GenreC = nullptr;
    wxButton* ShiftBookAuthorB = nullptr;
    wxButton* AddGenreB = nullptr;
    wxButton* RemoveGenreB = nullptr;
    wxButton* ImportGenresB = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxComboBox* SettingsFilesL = nullptr;
    wxListBox* ExternalFontsL = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;
    wxNotebook* TabStrip1 = nullptr;
    wxButton* MakeFileB = nullptr;
    wxButton* TestBookB = nullptr;
    wxButton* MakeSampleB = nullptr;
    // Every option and style control by its name ("MarLeftT", "ParFontL").
    std::map<std::string, wxWindow*> Controls;

    // "clean output path": the folders go only when the user says yes.
    void CleanOutputPath();

  private:
    explicit ReaderF(wxWindow* owner);
    ~ReaderF() override;
    void BuildControls();
    wxWindow* BuildEbookTab(wxWindow* book);
    wxWindow* BuildStylesTab(wxWindow* book);
    wxWindow* BuildOptionsTab(wxWindow* book);
    wxSizer* BuildCommands(wxWindow* panel);
    wxWindow* Control(wxWindow* parent, const std::string& name, const char* label = nullptr);
    void BindCommands();
    void BindGenreBox();
    void ShiftBookAuthor();
    void LoadWindow();
    void ShowBookFromEditor(bool fromBoxes);
    void MakeOutputName();
    ReaderControls ReadModel() const;
    void ShowModel(const ReaderControls& model);
    void LoadFontLists();
    void MakeBook(bool test);
    void MakeSample();
    void SaveSettings();
    void LoadSettings();
    void DefaultSettings();
    void AddExternalFont();
    void OnClose(wxCloseEvent& event);

    ReaderControls model_;
    // A genre picked from the list shows the list's first entry a moment
    // after the box's text changed.
    bool genrePicked_ = false;
    wxTimer timerGenre_;
    wxTimer timerSetFocus_;
};

}  // namespace reader2

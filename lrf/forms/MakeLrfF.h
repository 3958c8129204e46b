#pragma once
// The LRF export window " Make lrf-file": the export settings, the book's
// title, author, genre, id, cover and output file, and the commands make
// book, test book, clean folder, width table and stop. The rules live in
// lrf/ExportDialog; the window copies its controls into their plain form,
// runs a rule and shows the outcome.
#include <wx/timer.h>
#include <wx/wx.h>

#include <string>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "lrf/ExportDialog.h"

namespace lrf {

class MakeLrfF : public wxFrame {
  public:
    // The window of the program, loaded on first use (the launcher shows it,
    // the converter ticker only loads it); closing drops it.
    static MakeLrfF* Load(wxWindow* owner);
    static MakeLrfF* Show(wxWindow* owner);
    static MakeLrfF* Current();
    // Switches the converter ticker, loading the window when needed.
    static void SwitchLrfTimer(wxWindow* owner, bool on);

    // Shows the current book (cover, title, author, output name, genre).
    void RefreshVarnelWindow();
    void LoadLrfSettingsToControls();
    void StoreLrfSettingsFromControls();

    wxTextCtrl* BookAuthorB = nullptr;
    wxTextCtrl* BookTitleB = nullptr;
    wxComboBox* GenreC = nullptr;
    wxButton* AddGenreB = nullptr;
    wxButton* RemoveGenreB = nullptr;
    wxButton* ImportGenresB = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;
    wxComboBox* CoverPictureL = nullptr;
    wxChoice* DeviceL = nullptr;
    wxChoice* FontNameL = nullptr;
    wxChoice* BookStyleC = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxTextCtrl* MarLRT = nullptr;
    wxTextCtrl* MarTBT = nullptr;
    wxTextCtrl* WidthT = nullptr;
    wxComboBox* LinesPerPageC = nullptr;
    wxTextCtrl* BookIdT = nullptr;
    wxCheckBox* ValidateFailedB = nullptr;
    wxCheckBox* AutoLoadBookB = nullptr;
    wxComboBox* TextSizeC = nullptr;
    wxComboBox* HeaderSizeC = nullptr;
    wxComboBox* TitleSizeC = nullptr;
    wxComboBox* SubTitleSizeC = nullptr;
    wxComboBox* LineSkipC = nullptr;
    wxChoice* DashesL = nullptr;
    wxCheckBox* BoldB = nullptr;
    wxCheckBox* HyphenateBookB = nullptr;
    wxCheckBox* PageBreaksB = nullptr;
    wxCheckBox* TocB = nullptr;
    wxCheckBox* PageNumbersB = nullptr;
    wxCheckBox* PageFootersB = nullptr;
    wxCheckBox* PicturesB = nullptr;
    wxCheckBox* LinksB = nullptr;
    wxCheckBox* StylesB = nullptr;
    wxChoice* TocOpt = nullptr;
    wxChoice* ImageColorL = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxButton* MakeFileB = nullptr;
    wxButton* TestBookB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* StopLrfB = nullptr;
    wxButton* MakeWidthTableB = nullptr;
    wxTimer TimerLrf;
    wxTimer TimerGenre;

  private:
    explicit MakeLrfF(wxWindow* owner);
    ~MakeLrfF() override;
    void BuildControls();
    wxSizer* BuildBookGroup(wxWindow* panel);
    wxSizer* BuildReaderGroup(wxWindow* panel);
    wxSizer* BuildPageGroup(wxWindow* panel);
    wxSizer* BuildTextGroup(wxWindow* panel);
    wxSizer* BuildOptionsGroup(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindRules();
    void BindGenreBox();
    void BindCommands();
    void LoadWindow();
    // Calls visit(control, its plain copy) for every control of the rules.
    template <class Visit>
    void ForEachControl(LrfExportControls& c, Visit visit) const;
    // The plain copy of the controls, and the controls from it.
    LrfExportControls ReadControls() const;
    void ShowControls(const LrfExportControls& c);
    // Runs a rule on the plain copy and shows the outcome.
    template <class Rule>
    void Apply(Rule rule);
    void ShowBookFromEditor(bool atRefresh);
    void MakeLrfBook(bool test);
    // The label above the file box says where the made book is when no
    // reader program took it.
    void ShowMadeBookNotice();
    void StopLrfConverter();
    void OnClose(wxCloseEvent& event);

    GenrePicker genrePicker_;
    bool makeInWindow_ = false;
    bool closeAfterMake_ = false;
};

}  // namespace lrf

#pragma once
// The Rocket export window "Make rb-file": the book's author, name and genre,
// the output path, the options of the Rocket book, the cover picture and the
// command "make rb file". The rules live in rocket/RocketWindowRules on a
// copy of the controls; the window shows them and reads them back.
#include <wx/timer.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "rocket/RocketWindowRules.h"

namespace rocket {

class RocketF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static RocketF* Show(wxWindow* owner);
    static RocketF* Current();

    // Shows the current book again (author, title, path, genre, cover).
    void RefreshRocketWindow();
    // The editor's command that takes the selected picture as cover.
    void RocketInsertCoverFromFc(const std::string& path);
    void MakeRbFile();
    // What a drop of files on the cover panel does: the first file is taken.
    void DropCoverFiles(const std::vector<std::string>& files);

    wxTextCtrl* AuthBox = nullptr;
    wxTextCtrl* TitBox = nullptr;
    wxButton* CyrToLat = nullptr;
    wxComboBox* GenreC = nullptr;
    wxButton* AddGenreB = nullptr;
    wxButton* RemoveGenreB = nullptr;
    wxButton* ImportGenresB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxCheckBox *SaveFileB = nullptr, *LatFileB = nullptr, *AutInBook = nullptr,
               *RusSupportB = nullptr, *HypHard = nullptr, *HypSoft = nullptr,
               *RemoveREBparSepB = nullptr, *KeepPictureSizeB = nullptr, *RunLibrarianB = nullptr,
               *RunEbookB = nullptr, *RbPrevBox = nullptr;
    wxChoice* OrientT = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;
    wxButton* PreviewP = nullptr;
    wxTextCtrl* Text1 = nullptr;
    wxStaticText* cWl = nullptr;
    wxButton* MakeRbBut = nullptr;
    wxButton* CancelBut = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* DeleteFilesB = nullptr;

  private:
    explicit RocketF(wxWindow* owner);
    ~RocketF() override;
    void BuildControls();
    wxSizer* BuildBookBoxes(wxWindow* panel);
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCover(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindBoxes();
    void BindGenreBox();
    void BindCover();
    void FillRocketWindow();
    RocketBookFacts BookFacts() const;
    RocketControls ReadModel() const;
    void ShowModel(const RocketControls& model);
    // Runs a rule on the controls and shows the result.
    template <class Rule>
    void Apply(Rule rule);
    void MakeFileName();
    void ShowFileSavedLabel(const std::string& caption);
    void UpdateCoverButtons();
    void PreviewRocketCover();
    void OnClose(wxCloseEvent& event);

    RocketControls model_;
    lrf::GenrePicker genre_;
    wxTimer timerGenre_;
    bool filling_ = false;
};

}  // namespace rocket

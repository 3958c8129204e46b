#pragma once
// The Hiebook export window " Make Hiebook file": the book title and author,
// the device layout options, three conversion switches, the cover panel and
// the output file; "make book" has the outside builder make the .kml, "load
// book" hands a made book to the device maker's PC program.
#include <wx/wx.h>

#include <memory>
#include <string>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "devwriters/HiebookOptions.h"
#include "devwriters/HiebookRun.h"
#include "mainwin/EbookMakers.h"

namespace devwriters {

class HiebookF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static HiebookF* Show(wxWindow* owner);
    static HiebookF* Current();

    // The output path for the title box, shown in FileSavedB.
    void MakeKmlFileName(bool latin);
    void HiebookInsertCoverFromFc(const std::string& path);
    void RemoveHiebookPicture();
    void MakeBook();
    // The window's state label: "save file as", the book hidden.
    void ShowSaveAsLabel();
    void HideLoadButtons();
    mainwin::ITextBox* Box(const std::string& name);

    const std::string& OutputPath() const { return outputPath_; }

    wxTextCtrl* BookTitleB = nullptr;
    wxTextCtrl* BookAuthorB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxCheckBox* LatFileB = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxTextCtrl* ParSpaceB = nullptr;
    wxTextCtrl* LineSpaceB = nullptr;
    wxTextCtrl* LeftMarginB = nullptr;
    wxTextCtrl* RightMarginB = nullptr;
    wxCheckBox* NoEmptyB = nullptr;
    wxCheckBox* RemovePicB = nullptr;
    wxCheckBox* UnicodeB = nullptr;
    wxButton* MakeBookB = nullptr;
    wxButton* LoadB = nullptr;
    wxButton* GoToB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;

  private:
    explicit HiebookF(wxWindow* owner);
    ~HiebookF() override;
    void BuildControls();
    wxSizer* BuildBookBoxes(wxWindow* panel);
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindCommands();
    void LoadWindow();
    HiebookBoxes ReadBoxes() const;
    void ShowBoxes(const HiebookBoxes& boxes);
    void ShowState(const std::string& label);
    void CleanHiebookDir();
    void OnClose(wxCloseEvent& event);

    std::string outputPath_;
    std::unique_ptr<mainwin::ITextBox> titleBox_, authorBox_;
};

}  // namespace devwriters

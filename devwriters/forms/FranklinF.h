#pragma once
// The eBookMan export window " Make Franklin eBookMan file": the book name
// and output file derived from the title, the device options (indent, empty
// lines, long dashes, hyphenation with the installed device fonts and a
// margin, picture sizes, Cyrillic book names, Latin file names), a cover, and
// "make book", which prepares the book and has the MobiPocket publisher make
// the .prc. In MultiBook mode it only edits the options.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "core/QuickHelp.h"
#include "devwriters/EbmFontManager.h"
#include "devwriters/FranklinBook.h"

namespace devwriters {

class FranklinF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static FranklinF* Show(wxWindow* owner);
    static FranklinF* Current();

    // The names from the book name box; `latin` is the "latin filename" box.
    void MakeFranklinBookName(bool latin);
    void MakeFranklinAvaliableFontsList();
    // The main window loaded another book.
    void RefreshFromBook();
    void RemoveFranklinPicture();
    void ShowSaveAsLabel();
    FranklinOptions ReadOptions() const;
    void FranklinMakeMobiFile();
    const std::string& BookName() const { return bookName_; }

    wxTextCtrl* BookNameB = nullptr;
    wxComboBox* FileTypeB = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxCheckBox* NoEmptyB = nullptr;
    wxCheckBox* UseLongDashesB = nullptr;
    wxCheckBox* KeepPictureSizeB = nullptr;
    wxCheckBox* RusSupportB = nullptr;
    wxCheckBox* LatFileB = nullptr;
    wxCheckBox* PalmHypC = nullptr;
    wxStaticText* InstFontL = nullptr;
    wxListBox* AvaliableFonts = nullptr;
    wxButton* FontManB = nullptr;
    wxStaticText* MarginsL = nullptr;
    wxTextCtrl* MarginsB = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* MakeBookB = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;

  private:
    explicit FranklinF(wxWindow* owner);
    ~FranklinF() override;
    void BuildControls();
    wxSizer* BuildNameBoxes(wxWindow* panel);
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildFonts(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindCommands();
    void LoadWindow();
    void ShowFontControls(bool shown);
    void TakeBookTitle();
    void NamesChanged();
    void PickFont();
    void ShowHelp(const core::QuickHelp& pages);
    void StoreSettings();
    void OnClose(wxCloseEvent& event);

    std::string bookName_;
    std::vector<std::string> fontPaths_;
    // The font list as the eBookMan font manager sees it.
    class FontListLink : public FranklinFontListView {
      public:
        explicit FontListLink(FranklinF& window) : window_(window) {}
        void MakeFranklinAvaliableFontsList() override { window_.MakeFranklinAvaliableFontsList(); }
        int SelectedAvaliableFont() override;
        void SelectAvaliableFont(int index) override;
        void ClearAvaliableFonts() override;

      private:
        FranklinF& window_;
    };
    FontListLink fontListLink_{*this};
};

}  // namespace devwriters

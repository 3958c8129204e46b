#pragma once
// The VuviderBook export window " make Vuvider Book file": the book's
// description as an editable page, the options and the commands.
#include <wx/wx.h>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "fb2/Fb2DescriptionImport.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2Page.h"
#include "fb2/Fb2PageEditor.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"

namespace fb2 {

class MakeFb2F : public wxFrame {
  public:
    // The window of the program, made on first use; closing drops it.
    static MakeFb2F* Show(wxWindow* owner);
    static MakeFb2F* Current();

    webview::WebViewSurface* FB2Header = nullptr;
    wxCheckBox* BookForLibraryB = nullptr;
    wxCheckBox* ImportDescriptionB = nullptr;
    wxCheckBox* ImportIdB = nullptr;
    wxTextCtrl* IdStartT = nullptr;
    wxComboBox* DashesLengthL = nullptr;
    wxCheckBox* LatinFileNameB = nullptr;
    wxCheckBox* KeepPictureSizesB = nullptr;
    wxCheckBox* MultiEmptyLinesB = nullptr;
    wxCheckBox* RemoveEmptyLinesB = nullptr;
    wxCheckBox* RemoveLineEndsB = nullptr;
    wxCheckBox* ZipFileB = nullptr;
    wxCheckBox* Utf8OutputB = nullptr;
    wxButton* GenerateIdB = nullptr;
    wxButton* LoadDescriptionB = nullptr;
    wxButton* CleanDescriptionB = nullptr;
    wxButton* MakeFileNameB = nullptr;
    wxStaticText* Label3 = nullptr;
    wxTextCtrl* Fb2FileNameB = nullptr;
    wxButton* MakeBookB = nullptr;
    // The result buttons start disabled; a made book enables them.
    wxButton* LoadB = nullptr;
    wxButton* GoToB = nullptr;
    wxButton* ValidateB = nullptr;
    wxButton* LoadToKyrB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;
    // The file made last (an .fb2 or .zip file).
    std::string MadeFb2Path;
    // After a make: the saved path in the file-name box and the result
    // buttons as the result allows (a zip only shows its folder).
    void ShowMadeBook(const std::string& path, bool zipped);
    // "make book": the description from the page, then the book file.
    void MakeBook();

    // The shown description page.
    html::Document& Page() { return page_; }
    // Builds the page again from the book (or empty with `clean`) and shows it.
    void LoadFb2Description(bool clean);
    // The main window's refresh after another book was loaded.
    void RefreshFromBook();
    // "generate id": a new id in d_id.
    void GenerateId();

    // --- the description and the cover ---
    bookdoc::CoverPictureFrame* Cover = nullptr;
    // The prologue written by the last make; the proposed file name.
    std::string Fb2DescriptionText;
    std::string Fb2FileName;

    // The page's section strings, which hold collapsed sections.
    PagePieces& Pieces() { return pieces_; }
    // Builds the page from a given description; false (the page unchanged)
    // when the description could not be taken.
    bool LoadGivenDescription(const std::string& description);
    // Writes Fb2DescriptionText from the page.
    void Fb2MakeDescription();
    // "load description": the open dialog, then the chosen file's description.
    void Fb2LoadDescriptionDialog();
    void ImportFb2Description(const std::string& path);
    // "make filename": the name proposed from the description ("" without a
    // title); the file-name box shows it.
    std::string MakeFilenameFromDescription();
    // The picture selected in the editor as the cover.
    void InsertCoverFromFc(const std::string& path);
    void RemoveFb2Picture();
    void ShowFb2CoverImagePreview(const std::string& path);

    // --- the genre list below the genre field ---
    webview::WebViewSurface* GenreList = nullptr;
    html::Document& GenreDocument() { return genreDoc_; }
    // Shows the list below the genre field, or hides it.
    void ToggleGenreList();

  private:
    explicit MakeFb2F(wxWindow* owner);
    ~MakeFb2F() override;
    void BuildControls();
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    wxSizer* BuildResultButtons(wxWindow* panel);
    void BindResultButtons();
    void EnableResultButtons(bool enable);
    void ShowOptions(const OptionBoxes& boxes);
    OptionBoxes ReadOptions() const;
    void BindOptionRules();
    void SetDocumentId(const std::string& id);
    // The file name box: the book file's name with ".fb2".
    void ShowBookFileName();
    void OnClose(wxCloseEvent& event);
    void ShowPage(const DescriptionValues& values);
    void ApplyFilledDescription(FillResult& filled);
    void BindPageEvents();
    // The page's fields fitted to the browser's width.
    void FitPage();
    void BindDescriptionCommands();
    html::Document page_{1251};
    PagePieces pieces_;
    PageMetrics metrics_;
    GenreBox genreBox_;
    void MakeGenreList(wxWindow* panel);
    html::Document genreDoc_{1251};
    int userGenreCount_ = 0;
    std::string defaultGenre_;
};

}  // namespace fb2

#pragma once
// The Book Image dialog " Make Book Image (...)": the device, the page and
// its typography, the options, the book's title, author and genre, where the
// book is saved, the estimate of the page preview, and the commands page
// preview, test book, make book, the batch window, clean, cancel and help.
// The parameters live in BookImgControls; the window shows the ones a person
// changes most and keeps the rest as they were read.
#include <wx/wx.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bookimage/BookImageParameters.h"
#include "core/ExportRun.h"

class wxGauge;

namespace bookimage {

class BookImgF : public wxFrame {
  public:
    // The program's one dialog, loaded on first use; closing drops it.
    static BookImgF* Show(wxWindow* owner);
    static BookImgF* Current();
    static void Unload();

    // The controls as they show now.
    BookImgControls ReadModel() const;
    // Refills the dialog from the current book; the parameters stay.
    void RefreshBookImageWindow();
    // The picture taken from the editor as cover.
    void BookImgInsertCoverFromFc(const std::string& path);
    // "show": the parameter box with the text; anything else hides it.
    void ShowHideBookParams(const std::string& text, const std::string& mode);

    wxComboBox* DeviceTypeL = nullptr;
    wxTextCtrl* BookTitleB = nullptr;
    wxTextCtrl* BookAuthorB = nullptr;
    wxComboBox* GenreC = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxTextCtrl* BookParamsT = nullptr;
    wxGauge* ProgMakePng = nullptr;
    wxButton* BookPrevB = nullptr;
    wxButton* TestBookB = nullptr;
    wxButton* MakeFileB = nullptr;
    wxButton* MultiBookImageB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* CancelBut = nullptr;
    wxButton* HelpB = nullptr;
    // The parameter controls by their names ("PgWidthB", "EqualizeB").
    std::map<std::string, wxWindow*> Controls;
    std::string CoverPath;

  private:
    explicit BookImgF(wxWindow* owner);
    ~BookImgF() override;
    void BuildControls();
    wxSizer* BuildPage(wxWindow* p);
    wxSizer* BuildTypography(wxWindow* p);
    wxSizer* BuildOptions(wxWindow* p);
    wxSizer* BuildBook(wxWindow* p);
    wxSizer* BuildCommands(wxWindow* p);
    wxTextCtrl* Box(wxWindow* p, const std::string& name);
    wxComboBox* Combo(wxWindow* p, const std::string& name, const std::vector<std::string>& items,
                      bool readOnly);
    wxCheckBox* Check(wxWindow* p, const std::string& name, const char* caption);
    void BindCommands();
    void LoadWindow();
    void ShowModel(const BookImgControls& model);
    void HookCapture();
    void DeviceClicked();
    void NamesChanged();
    void Make(bool test);
    void Preview();
    void Cancel();
    void Help();
    void UpdateCommands();
    void OnClose(wxCloseEvent& event);
    void UnhookCapture();

    BookImgControls model_;
    std::string previousDevice_;
    bool showing_ = false;  // the boxes are being filled: no change handlers
    std::optional<core::ExportRun> export_;
    wxTimer commandsTimer_;
    // A make's handler is running; the window closed meanwhile goes when it ends.
    bool inMake_ = false, closeAfterMake_ = false;
};

}  // namespace bookimage

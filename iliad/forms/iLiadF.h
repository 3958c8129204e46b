#pragma once
// The iLiad export window " Make iLiad File": the book's author, title and
// subtitle, its cover, the output file name and every option of the iLiad
// output, with "make book", "test book", "show file", "default", "help" and
// "clean iLiad dir". The options live as data (iliad/IliadControls); the
// window shows them and reads them back.
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>
#include <map>
#include <string>

#include "bookdoc/forms/CoverPictureFrame.h"
#include "iliad/IliadControls.h"

namespace iliad {

class iLiadF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static iLiadF* Show(wxWindow* owner);
    static iLiadF* Current();

    // Shows the current book again: cover, author, title, file name.
    void RefreshIliadWindow();
    // The window's controls as data, and back.
    IliadControls ReadModel() const;
    void ShowModel(const IliadControls& model);

    wxTextCtrl* AuthBox = nullptr;
    wxTextCtrl* TitBox = nullptr;
    wxTextCtrl* SubTitBox = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    bookdoc::CoverPictureFrame* CoverFr = nullptr;
    wxButton* MakeFileB = nullptr;
    wxButton* TestBookB = nullptr;
    wxButton* ShowFileB = nullptr;
    wxButton* DefaultB = nullptr;
    wxButton* HelpB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* FocusB = nullptr;
    // Every option control by its name ("FileTypeL", "MarLeftT", "BoldB").
    std::map<std::string, wxWindow*> Controls;

  private:
    explicit iLiadF(wxWindow* owner);
    ~iLiadF() override;
    wxWindow* Control(wxWindow* parent, const std::string& name, const char* label = nullptr);
    void BuildControls();
    wxSizer* BuildBookColumn(wxWindow* panel);
    wxSizer* BuildFormatColumn(wxWindow* panel);
    wxSizer* BuildPageColumn(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    wxSizer* Frame(wxWindow* panel, const char* caption,
                   const std::vector<std::pair<const char*, const char*>>& controls);
    void BindEvents();
    void LoadWindow();
    void FillBookBoxes();
    // Runs a logic step on the controls as data and shows the result.
    void Apply(const std::function<void(IliadControls&)>& step);
    void MakeBook(bool test);
    void ShowMadeFile();
    void OnClose(wxCloseEvent& event);

    IliadControls model_;
    std::vector<std::string> fontNames_;
    wxTimer timerSetFocus_;
};

}  // namespace iliad

#pragma once
// The Psion export window " Make Psion file": the book title, the text
// options (indent, PPL form, dashes, quotes, empty lines) and the output
// path; "make book" writes the text and has TCR compress it.
#include <wx/wx.h>

#include <memory>
#include <string>

#include "devwriters/PsionRun.h"
#include "mainwin/EbookMakers.h"

namespace devwriters {

class PsionF : public wxFrame {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static PsionF* Show(wxWindow* owner);
    static PsionF* Current();

    void MakePsionBookName(bool latin);
    void MakeBook();
    void ShowSaveAsLabel();
    // The PPL box and the quote box as a click leaves them.
    void PplChanged();
    void Replace34Changed();
    mainwin::ITextBox* Box(const std::string& name);
    const std::string& PsionOutputPath() const { return outputPath_; }

    wxCheckBox* ReplaceSpacesInFilenameB = nullptr;
    wxTextCtrl* Max34LengthT = nullptr;
    wxCheckBox* Replace145B = nullptr;
    wxCheckBox* Replace34B = nullptr;
    wxComboBox* DashesLength = nullptr;
    wxCheckBox* pplB = nullptr;
    wxComboBox* FileTypeB = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxButton* MakeBookB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxCheckBox* NoEmptyB = nullptr;
    wxCheckBox* LatFileB = nullptr;
    wxTextCtrl* BookTitleB = nullptr;
    wxStaticText* Label5 = nullptr;
    wxStaticText* Label3 = nullptr;
    wxStaticText* FileSavedL = nullptr;

  private:
    explicit PsionF(wxWindow* owner);
    ~PsionF() override;
    void BuildControls();
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildCommands(wxWindow* panel);
    void BindCommands();
    void LoadWindow();
    PsionTextOptions ReadOptions() const;
    void CleanTcrDir();
    void OnClose(wxCloseEvent& event);

    std::string outputPath_;
    std::unique_ptr<mainwin::ITextBox> titleBox_;
};

}  // namespace devwriters

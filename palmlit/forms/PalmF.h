#pragma once
// The Palm export window " Make Palm or Pocket PC book": the file type and
// the device that steer the options, the book name and the output file, the
// layout and hyphenation options with the installed Palm fonts, and the cover
// panel. What the controls show follows palmlit's option rules and names.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/forms/CoverThumbnailPanel.h"
#include "devfonts/PalmManager.h"
#include "palmlit/PalmCompile.h"
#include "palmlit/PalmOptions.h"
#include "palmlit/PalmWindowRules.h"
#include "palmlit/PalmWindowSettings.h"

namespace palmlit {

class PalmF : public wxFrame, public devfonts::PalmOutputView {
  public:
    // The program's one window, loaded on first use; closing drops it.
    static PalmF* Show(wxWindow* owner);
    static PalmF* Current();

    // The public methods the rest of the program reaches.
    void MakePalmBookName();
    void MakePalmFileName(bool latin);
    void MakePalmAvaliableFontsList() override;
    void RemovePalmPicture();
    void PalmInsertCoverFromFc(const std::string& path);
    void HideLoadButtons();
    void ShowSaveAsLabel();
    bool LatinFileName() const;
    // What the Palm font manager reads and sets of the window.
    std::string ScreenWidthText() override;
    std::vector<int> SelectedFonts() override;
    void SelectFont(int line) override;
    // The boxes as the writers take them.
    PalmMakeOptions ReadMakeOptions() const;
    // The option boxes as the settings keep them.
    PalmWindowValues ReadWindowValues() const;
    std::string SelectedFontFile() const;
    void ShowMakeResult(const PalmMakeResult& result);

    wxComboBox* FileTypeB = nullptr;
    wxComboBox* DeviceTypeL = nullptr;
    wxTextCtrl* BookNameB = nullptr;
    wxButton* LatB = nullptr;
    wxTextCtrl* ParIndB = nullptr;
    wxCheckBox* LatFileB = nullptr;
    wxCheckBox* AutInBook = nullptr;
    wxCheckBox* NoEmptyB = nullptr;
    wxCheckBox* UseLongDashesB = nullptr;
    wxCheckBox* KeepPictureSizeB = nullptr;
    wxCheckBox* PalmHypC = nullptr;
    wxCheckBox* CSpotRunB = nullptr;
    wxStaticText* HypWidthL = nullptr;
    wxComboBox* HypWidthB = nullptr;
    wxStaticText* MarginsL = nullptr;
    wxTextCtrl* MarginsB = nullptr;
    wxStaticText* InstFontL = nullptr;
    wxListBox* AvaliableFonts = nullptr;
    wxButton* FontManB = nullptr;
    bookdoc::CoverThumbnailPanel* CoverFr = nullptr;
    wxButton* LoadB = nullptr;
    wxButton* GoToB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* FileSavedB = nullptr;
    wxButton* MakeBookB = nullptr;
    wxButton* DeleteFilesB = nullptr;
    wxButton* HelpB = nullptr;

    // The database name and the output path of the current book name.
    std::string PalmDbName, PalmOutputPath;
    std::vector<std::string> PalmFontFileList;

  private:
    explicit PalmF(wxWindow* owner);
    ~PalmF() override;
    void BuildControls();
    wxSizer* BuildChoices(wxWindow* panel);
    wxSizer* BuildOptions(wxWindow* panel);
    wxSizer* BuildResult(wxWindow* panel);
    void BindEvents();
    void LoadWindow();
    void PlaceOver(wxWindow* owner);
    void BindWhileOpen();
    void UnbindWhenClosed();
    void FillDevices(const std::string& device);
    void ApplyRules(PalmEvent event);
    void ShowView(const PalmOptionView& view);
    PalmOptionView CurrentView() const;
    void OnTypeChange();
    void OnDeviceChange();
    void OnHyphenateClick();
    void OnFontPicked();
    void ShowFontManager();
    void RefreshFontManager();
    void LoadFile();
    void GoToFile();
    void MakeBook();
    void OnClose(wxCloseEvent& event);

    bool multiBook_ = false;
    bool settingBox_ = false;
};

}  // namespace palmlit

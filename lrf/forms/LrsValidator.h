#pragma once
// The "Lrs Validator" window: a plain-text editor for LRS book sources that
// checks them against the schema (or only parses them) and compiles them
// with lrs2lrf. The file format, the check, the compile and the layout rule
// live in lrf/LrsEditor; the window shows their outcome.
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/wx.h>

#include <string>

namespace lrf {

class LrsValidator : public wxFrame {
  public:
    // The one window of the program, made on first use; closing drops it.
    static LrsValidator* Show(wxWindow* owner);
    static LrsValidator* Current();
    // The converter's elapsed-time display, switched while lrs2lrf runs.
    static void SwitchCompileTimer(bool on);
    // After a failed book build: the window on the build's tmp.lrs, checked.
    static void OpenLrsInValidator(wxWindow* owner);

    void LoadLrsInputFile_Dialog();
    void SaveLrsFileAs_Dialog();
    bool LoadLrsFile(const std::string& path, bool copyTools);
    void SaveLrsFile();
    void ValidateLrs();
    void MakeLrfFromEditor();
    void ChangeEditorFont();
    void ApplyEditorFont();
    void ClearValidatorStatus();
    void ShowEditorCaretPosition(bool showCode);
    void ShowFileLengthInStatus(const std::string& path);
    std::string MessageText() const;
    std::string StatusText(int panel) const;

    wxToolBar* TB = nullptr;
    wxTextCtrl* LrsEd = nullptr;
    wxStatusBar* StatusMsg = nullptr;
    wxStatusBar* Status = nullptr;
    wxStaticText* Text1 = nullptr;
    wxChoice* ValidateOptL = nullptr;
    wxCheckBox* AutoLoadBookB = nullptr;
    wxTimer TimerLrf;
    wxTimer TimerLoadFailed;
    // The file shown; kept for the program's run.
    static std::string& CurrentFilePath();

  private:
    explicit LrsValidator(wxWindow* owner);
    void BuildToolbar();
    void BuildMenus();
    void BuildControls();
    void BindEvents();
    void CloseWindow();
    void OnResize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void ShowMessage(const std::string& text);
    bool SaveText(const std::string& path);
    void ShowClock();

    // Panels 4 and 5 of the status bar show the time and the date.
    wxTimer clock_;
    // True while lrs2lrf runs for this window's make command.
    bool compiling_ = false;
    // Closed while lrs2lrf ran: the make command ends the window.
    bool closeAfterCompile_ = false;
};

}  // namespace lrf

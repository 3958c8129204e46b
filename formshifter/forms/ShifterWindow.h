#pragma once
// Formshifter's main window: a toolbar of commands, the text pane and a
// status bar of five panels. The commands run on Shifter(); the window hands
// the pane's text in before each one and shows the state after it.
#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

class wxTextCtrl;
class wxStatusBar;

namespace formshifter {

class ShifterWindow : public wxFrame {
  public:
    ShifterWindow();
    ~ShifterWindow() override;
    // The toolbar command of that key, as a click runs it.
    void RunCommand(const std::string& key);
    // The pane's text and the title, "Done" and the note of the state.
    void ShowState();
    void OpenDropped(const std::string& path);
    wxTextCtrl* Pane() const { return pane_; }

  private:
    wxWindow* BuildToolbar();
    void PlaceAsStored();
    void BindStatusBar(wxStatusBar* status);
    void BindCompanionWindows();
    void PullPane();
    void OpenWithDialog();
    void SaveWithDialog();
    void ChangeCase(bool upper);
    void TabSelection();
    void ChangeFont();
    void ApplyFont();
    void StoreSettings();

    wxTextCtrl* pane_ = nullptr;
    wxTimer clock_;
};

}  // namespace formshifter

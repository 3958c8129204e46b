#pragma once
// What the book's find/replace window and the fragment editor's share: the
// boxes, buttons, options and report line the engine reads and sets, the
// wait cursor, the turns replace all gives the stop button, and the width
// fitting that moves the buttons and widens the boxes.
#include <wx/wx.h>

#include <string>
#include <utility>
#include <vector>

#include "cleaner/FindReplace.h"

namespace cleaner {

class FindWindowFrame : public wxFrame, public FindWindowState {
  public:
    wxStaticText* FindL = nullptr;
    wxTextCtrl* FindCB = nullptr;
    wxStaticText* ReplaceL = nullptr;
    wxTextCtrl* ReplaceCB = nullptr;
    wxButton* FindB = nullptr;
    wxButton* ReplaceB = nullptr;
    wxButton* ReplaceAllB = nullptr;
    wxButton* UpdateB = nullptr;
    wxButton* HelpB = nullptr;
    wxStaticBox* SearchOF = nullptr;
    wxCheckBox* WholeWordB = nullptr;
    wxCheckBox* MatchCaseB = nullptr;
    wxStaticBox* DirectionOF = nullptr;
    wxRadioButton* DownB = nullptr;
    wxRadioButton* UpB = nullptr;
    wxCheckBox* SelectionB = nullptr;
    wxStaticBox* Frame1 = nullptr;
    wxCheckBox* AutoFindNextB = nullptr;
    wxStaticBox* FrReport = nullptr;
    wxTextCtrl* ReportL = nullptr;

    // The window's width change (pixels), as the resize event runs it.
    void FitToWidth(int width);
    // A new direction goes on within the scope; the selection option sets
    // the scope anew.
    void ChooseDirection(bool up);
    void ToggleSelection(bool on);

    // FindWindowState
    std::string FindBoxText() override;
    std::string ReplaceBoxText() override;
    FindOptions Options() override;
    void SetSelectionOption(bool checked) override;
    void SetFindEnabled(bool on) override;
    void SetReplaceEnabled(bool on) override;
    bool ReplaceEnabled() override;
    void SetUpdateEnabled(bool on) override;
    void SetReplaceAllCaption(const std::string& caption) override;
    void ShowReport(const std::string& text, bool refresh) override;
    void FocusFindBox() override;
    void SetWaitCursor(bool on) override;
    void Beep() override;
    // Only this window takes input meanwhile; the others wait.
    void ServeStopAndPaint() override;

  protected:
    FindWindowFrame(wxWindow* owner, const wxString& title);
    ~FindWindowFrame() override;
    // After the controls are made and the client size set: the fixed height,
    // the minimum width and the design places of what moves and widens.
    void RememberLayout(std::vector<wxWindow*> moved, std::vector<wxWindow*> widened);
    // For a window laid out by its sizer: the best size of its controls, at
    // least the design width, and a height that stays.
    void FitToControls();
    // The boxes' grid over the option frames, the buttons at the right edge
    // and the report line below; then fitted to the controls.
    using OptionGroup = std::pair<wxStaticBox*, std::vector<wxWindow*>>;
    void ArrangeFindControls(wxFlexGridSizer* boxes, const std::vector<OptionGroup>& groups);
    // Runs before the boxes widen (the book's window hides its lists).
    virtual void BeforeWidening() {}
    // Starts a new search on the window's own search state.
    virtual void RestartSearch(bool keepScope) = 0;
    void BindOptionEvents();
    // The clipboard's plain text; "" when it holds none or is busy.
    static std::string ClipboardText();

  private:
    void OnSize(wxSizeEvent&);
    void HoldControls();

    bool busy_ = false;
    int fixedHeight_ = 0, minWidth_ = 0, buttonsRight_ = 0;
    // What the sizer's controls need of the client area, and the frame the
    // window's size hints were last made for.
    wxSize controlsSize_;
    wxSize heldFrame_{-1, -1};
    wxLongLong lastServe_ = 0;
    std::vector<wxWindow*> moved_, widened_;
    std::vector<wxPoint> movedPlaces_;
    std::vector<wxSize> widenedSizes_;
};

}  // namespace cleaner

#pragma once
// The spell-check window: the found word, the replacement, the speller's
// suggestions and the report on the left, the buttons on the right; in
// dictionary mode the user dictionary's list and its four buttons take their
// place. Modeless over the main window; one at a time, fresh counters at each
// opening. What the buttons do lives in SpellCheckSession.
#include <wx/wx.h>

#include <string>

#include "convert/SpellCheck.h"

namespace convert {

class SpellCheckF : public wxFrame, public SpellCheckView {
  public:
    // Opens the window (or raises the open one) over `owner`.
    static SpellCheckF* Show(wxWindow* owner);
    static SpellCheckF* Instance();

    wxStaticText* lblWord = nullptr;
    wxTextCtrl* txtWord = nullptr;
    wxStaticText* lblReplaceWith = nullptr;
    wxTextCtrl* txtReplaceWith = nullptr;
    wxListBox* lstWords = nullptr;
    wxListBox* CustWords = nullptr;
    wxStaticText* ReportL = nullptr;
    wxButton* StartB = nullptr;
    wxButton* ReplaceB = nullptr;
    wxButton* Ignore = nullptr;
    wxButton* Cancel = nullptr;
    wxButton* Add = nullptr;
    wxButton* Edit = nullptr;
    wxButton* SelIniB = nullptr;
    wxButton* Help = nullptr;
    wxButton* remove = nullptr;
    wxButton* ClearAll = nullptr;
    wxButton* Done = nullptr;
    wxButton* Cancel1 = nullptr;

    SpellCheckSession& Session() { return session_; }
    // Shows the session's panel in the controls.
    void ShowPanelNow(const SpellPanel& panel) override;

  private:
    explicit SpellCheckF(wxWindow* owner);
    ~SpellCheckF() override;
    void MakeControls();
    wxSizer* MakeButtonColumn(wxWindow* parent);
    void BindHandlers();
    // Runs a button's step: the typed boxes go to the panel first, the panel
    // comes back after.
    void Run(void (SpellCheckSession::*step)());
    void ReadTypedBoxes();
    void ShowDictionaryMode(bool on);
    void ShowDictionaryLines();
    int32_t BookCodePage() const;
    void OnActivate(wxActivateEvent& event);
    void OnClose(wxCloseEvent& event);

    SpellCheckSession session_{*this};
    bool busy_ = false;
};

}  // namespace convert

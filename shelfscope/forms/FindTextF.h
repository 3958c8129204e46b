#pragma once
// "Find": a small find box for one web view; "find next" runs the view's own
// find from the last match on.
#include <wx/weakref.h>
#include <wx/webview.h>
#include <wx/wx.h>

namespace shelfscope {

class FindTextF : public wxDialog {
  public:
    // Shows the box for the view (one box at a time).
    static FindTextF* ShowFor(wxWebView* view);
    static FindTextF* Current();

    wxTextCtrl* FindWhat = nullptr;
    wxButton* FindNext = nullptr;
    wxStaticText* Result = nullptr;

    // The number of matches, or -1 when there is none.
    long FindNext_Click();

  private:
    explicit FindTextF(wxWindow* owner);
    ~FindTextF() override;
    wxWeakRef<wxWebView> view_;
};

}  // namespace shelfscope

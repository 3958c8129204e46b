#pragma once
// The note pop-up: a small borderless window beside a note link of the book
// that shows the note's text while the pointer rests on the link. One window
// for the program, hidden rather than destroyed between notes, so that the
// next note shows at once.
#include <wx/timer.h>
#include <wx/webview.h>
#include <wx/wx.h>

#include <string>

#include "navhelp/NotePopup.h"

namespace html {
class Element;
}

namespace navhelp {

class CommentF : public wxFrame {
  public:
    // Passes the note window in to the reading view's links: it stands over
    // `owner` and places itself by the book view `bookView`.
    static void Attach(wxWindow* owner, wxWindow* bookView);
    // The window while it shows a note (null when closed).
    static CommentF* Current();
    // Writes the note page, places the window beside the link and shows it.
    static void ShowCommentWin(html::Element& link);
    // Closes the window (the closing steps run every time).
    static void Unload();
    static void StartWaitUnload(int ms);

    wxWebView* DhCom = nullptr;
    wxTimer TimerWaitUnload;
    // The page has loaded (and its file is gone).
    bool PageLoaded = false;

  private:
    explicit CommentF(wxWindow* owner);
    ~CommentF() override;
    static NoteAnchorGeometry LinkGeometry(html::Element& link);
    void Place(const NoteAnchorGeometry& g);
    void ShowPage(int codePage);
    void CloseNote();
    void OnNavigating(wxWebViewEvent& e);
    void OnLoaded(wxWebViewEvent& e);
    void OnPageMessage(wxWebViewEvent& e);
    void OnWaitTick(wxTimerEvent& e);

    std::string pagePath_;
};

}  // namespace navhelp

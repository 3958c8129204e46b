#pragma once
// What the help window and the document viewer share of their panes: the
// named anchors of a shown page, the text size of a pane, the contents pane's
// clicks, and the small find box over the page.
#include <wx/dialog.h>
#include <wx/webview.h>

#include <functional>
#include <string>
#include <vector>

#include "navhelp/HelpPages.h"

class wxComboBox;
class wxTextCtrl;

namespace navhelp {

// The name the panes' page scripts post their messages under.
inline constexpr const char* PaneMessages = "fchelp";

// The page's anchors in document order (empty when the page gives no answer).
std::vector<PageAnchor> ReadPageAnchors(wxWebView* view);
// Runs a script in the pane and gives its answer ("" when none came).
std::string AskPane(wxWebView* view, const std::string& script);
// Sets the pane's text size level (0 to 4).
void SetPaneTextSize(wxWebView* view, int level);
// A pane without context menu that posts its page's messages (mouse down in
// the page, the entry chosen in the contents).
void PreparePane(wxWebView* view);
// After the contents page has loaded: the entry under the pointer shows as
// selected, and a release posts "entry:" with the entry's id.
void WatchContentsEntries(wxWebView* view);
// After a page has loaded: a press in it posts "down".
void WatchPagePresses(wxWebView* view);
// After a help page has loaded: a click on a web link posts "web:" with the
// link's address as the page gives it, and the page stays.
void WatchWebLinks(wxWebView* view);
// The least height at which the engine's view shows a line uncut.
int PaneLineHeight(wxWindow* beside);
// The contents pane's height for its entries, at most `limit` pixels.
int ContentsHeight(wxWebView* contents, int limit);
// The address of a loaded page as a program path ("" for other addresses).
std::string PathOfUrl(const wxString& url);

// The size box with the five size names, showing the shared level.
void FillSizeBox(wxComboBox* box);
// The size box's level, -1 when it shows no size name.
int SizeBoxLevel(wxComboBox* box);
// The one-line title pane over the contents, shown at the "Small" size.
wxWebView* MakeTitlePane(wxWindow* parent, wxWindow* beside);

// The contents dropped over the page at the title pane's left edge, as high
// as their entries (at most the page), and taken up again by a release on an
// entry or a press in the page. They show only the contents page.
class ContentsDrop {
  public:
    ContentsDrop(wxWebView* contents, wxWebView* title, wxWebView* page, wxComboBox* sizeBox);
    // The pane may report a load after its window has let this go.
    ~ContentsDrop();
    ContentsDrop(const ContentsDrop&) = delete;
    ContentsDrop& operator=(const ContentsDrop&) = delete;
    void Toggle();
    void Hide();
    bool Shown() const { return shown_; }
    int Loads() const { return loads_; }
    // The id of a chosen entry ("" for none) from the panes' messages, after
    // hiding the contents; false for other messages.
    bool ChosenEntry(const std::string& message, std::string& id);

  private:
    void OnLoaded(wxWebViewEvent& e);
    wxWebView *contents_, *title_, *page_;
    wxComboBox* sizeBox_;
    bool shown_ = false;
    int loads_ = 0;
};

// "find": a word looked for in the page, from the last find on.
class HelpFindBox : public wxDialog {
  public:
    HelpFindBox(wxWindow* owner, wxWebView* page);
    // The number of matches of the last find, -1 for none.
    long Find(const std::string& text);

    // Shows the window's find box, made at its first use.
    static void Open(wxWindow* owner, wxWebView* page, HelpFindBox*& box);

  private:
    void OnFind(wxCommandEvent& e);
    wxWebView* page_;
    wxTextCtrl* text_ = nullptr;
};

}  // namespace navhelp

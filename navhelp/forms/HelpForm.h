#pragma once
// The help window: one help page at a time in the page pane, with a title
// pane and a drop-down contents pane made from the page's named anchors, a
// language button that shows the other page of the pair (and turns the whole
// program's interface language with it), a text-size box and a find box.
// Web links go to Shelfscope; local links are followed. Modeless, one shared
// window.
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <memory>
#include <string>
#include <vector>

#include "navhelp/HelpPages.h"

class wxButton;
class wxComboBox;
class wxPanel;

namespace navhelp {

class ContentsDrop;
class HelpFindBox;

// A show call: the pair (bare names are pages of the help folder), the
// caption, a topic to scroll to, and a placement in pixels (0 keeps the
// window's).
struct HelpRequest {
    std::string RussianPage, EnglishPage, Caption, Topic = {};
    int Width = 0, Height = 0, Left = 0, Top = 0;
};

// Pixels of a length in twips (the callers' unit).
int TwipsToPixels(float twips, bool vertical);
// The pair of one page whose file name holds "Rus" or "Eng" (both the page
// itself otherwise).
HelpPair PairOfPage(const std::string& page);

class HelpForm : public wxFrame {
  public:
    // Shows the page of the interface language; a missing page gives the
    // missing-page message and leaves the window as it was (null then).
    static HelpForm* ShowCurrentHelp(const HelpRequest& request);
    // The same for one page name of the help folder, "X.html0" standing for
    // the pair "XRus.html0" and "XEng.html0".
    static HelpForm* ShowCurrentHelp0(const std::string& page, const std::string& caption,
                                      int width, int height);
    static HelpForm* Instance();
    static void CloseHelpWindow();

    wxButton* lang = nullptr;
    wxComboBox* ZoomSizeL = nullptr;
    wxButton* FindB = nullptr;
    wxWebView* ContTitHTML = nullptr;
    wxButton* ShowContBut = nullptr;
    wxWebView* ContHTML = nullptr;
    wxWebView* WB = nullptr;

    const std::vector<HelpTopic>& Topics() const { return topics_; }
    const std::string& CurrentPage() const { return currentPage_; }
    // Pages whose load work (text size, contents, topic) is done.
    int PagesDone() const { return pagesDone_; }
    int ContentsLoads() const;
    bool ContentsShown() const;
    HelpFindBox* FindBox() const { return findBox_; }

    void lang_Click();
    void ZoomSizeL_Click();
    void FindB_Click();
    void ShowContBut_Click();
    // A release on the contents entry with this id.
    void ContentsEntryChosen(const std::string& id);

  private:
    HelpForm();
    ~HelpForm() override;
    void MakeControls();
    bool ShowPage(const HelpRequest& request, const HelpPair& pair);
    void Navigate(const std::string& page);
    void ApplyHelpZoom(bool contentsOnly);
    void BuildHelpTopicList(const std::vector<PageAnchor>& anchors);
    void ScrollToHelpTopic();
    void AfterPageLoad();
    void OnPageNavigating(wxWebViewEvent& e);
    void OnPageLoaded(wxWebViewEvent& e);
    void OnMessage(wxWebViewEvent& e);
    void OnSize(wxSizeEvent& e);
    void OnClose(wxCloseEvent& e);

    wxPanel* panel_ = nullptr;
    HelpFindBox* findBox_ = nullptr;
    std::unique_ptr<ContentsDrop> contents_;
    wxTimer timerDelayZoom_;
    HelpPair pair_;
    std::string currentPage_, topic_;
    std::vector<HelpTopic> topics_;
    int pagesDone_ = 0;
};

}  // namespace navhelp

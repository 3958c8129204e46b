#pragma once
// "Shelfscope": the browser window, the program's start window. Two web
// views side by side (the search pane, hidden at first, and the main view)
// share one address box, caption and status message; the top row holds the
// toolbar, the address box with "go", the drop target for links to download
// and the downloader button. Closing it ends the program.
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/webview.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/webview/NavigationGestures.h"
#include "shelfscope/BrowserLayout.h"
#include "shelfscope/BrowserViews.h"
#include "textlib/EncodingNames.h"

namespace shelfscope {

class MouthPanel;
class BrowserToolHost;

class BrowserF : public wxFrame {
  public:
    // The one window, made and shown by the start-up with the first address.
    static BrowserF* Load(const std::string& startAddress);
    static BrowserF* Current();
    // Set by the program: the close of this window ends the event loop.
    static void EndProgramOnClose(bool end);

    wxPanel* Panel = nullptr;
    wxToolBar* Toolbar1 = nullptr;
    wxTextCtrl* AddressBox = nullptr;
    wxButton* go1 = nullptr;
    MouthPanel* Mouth = nullptr;
    wxBitmapButton* DownBut = nullptr;
    wxWebView* WebSearch = nullptr;
    wxWindow* Separator = nullptr;
    wxWindow* Pic = nullptr;
    wxWebView* Browser = nullptr;
    wxStatusBar* Status = nullptr;
    wxMenu mnuRecent;
    // The code pages the active view's page may be read in.
    wxMenu* mnuEncoding = nullptr;

    BrowserViews& Views() { return views_; }
    wxWebView* ViewOf(ViewKind kind) { return kind == ViewKind::Main ? Browser : WebSearch; }
    wxWebView* ActiveView() { return ViewOf(views_.Active()); }
    const BrowserLayout& Layout() const { return layout_; }
    bool SearchShown() const { return WebSearch->IsShown(); }

    void Form_Resize();
    // Lays out the two views only (another window showed or hid the pane).
    void ResizeBrowserOnSearch();
    void ShowSearchPane(bool show);
    void AddressBox_Enter();
    void go1_Click();
    // Builds the active view's recent-pages menu (the captions it shows).
    void BuildRecentMenu();
    void mnuRecDocs_Click(int item);
    // The page of the active view read again in the chosen code page (an
    // item of the encoding menu, from 0), and its reading checked.
    void mnuEncoding_Click(int item);
    void mnuEncoding_Open();
    void Separator_Press();
    void Separator_Move(int x);
    void Separator_Release();
    // The texts of the views' state on the window.
    void ShowTexts();

    // A toolbar button's click (a check button toggled first) and its id.
    void Toolbar1_Click(const std::string& key);
    int ToolId(const std::string& key) const;
    // The entry a list window hands over.
    void OpenLibrary(const std::string& url, int row);
    void OpenSearchEngine(const std::string& url);
    // The search engines window closed: its toolbar button shows it.
    void ReleaseSearchTool();
    // Text dropped on the mouth: a link to download.
    void Mouth_Drop(const std::string& text);
    void DownBut_Click();
    // Moves a list window beside this one.
    void PlaceBeside(wxWindow* list, int right);
    // The book addresses that a page went to without a person's asking (a
    // refresh, a frame, a script): none of them was downloaded.
    const std::vector<std::string>& RefusedDownloads() const { return refused_; }

  private:
    // Adds the job of a dropped link (its question asked); 0 for none.
    int32_t SwallowLink(const std::string& text);
    BrowserF();
    ~BrowserF() override;
    void MakeControls();
    void MakeToolbar();
    void MakeEncodingMenu();
    void PlaceControls();
    void BindView(wxWebView* view, ViewKind kind);
    void OnNavigating(wxWebViewEvent& e, ViewKind kind);
    // Notes whether the view's navigation to `url` is one a person asked for.
    bool AskedByPerson(ViewKind kind, const std::string& url);
    // What the view was kept from doing by itself: noted, and told in the
    // status line until a page the view may show comes.
    void Refuse(ViewKind kind, Refusal why, const std::string& url, const std::string& name = "");
    // A file the engine would have saved by itself in the view of `native`.
    void RefuseEngineSave(void* native, const webview::RefusedSave& save);
    // A page that names no charset is read again in the one its bytes show.
    void CheckPageCharset(ViewKind kind);
    void ResetPageCharset(ViewKind kind, const std::string& url);
    // A page the person asked for: typed, chosen from a list or the menu.
    void Open(ViewKind kind, const std::string& url);
    void OnLoaded(wxWebViewEvent& e, ViewKind kind);
    void OnMessage(wxWebViewEvent& e, ViewKind kind);
    void OnClose(wxCloseEvent& e);
    TopRowSizes Sizes() const;
    wxRect FirstRect(wxRect stored) const;
    void WidenForAddress(const std::string& address);
    void SetStatusMessage(const std::string& text);

    void SaveDownloaderRecord();

    std::vector<std::string> refused_;
    // Per view (main, search): the refusal the status line tells.
    std::string refusal_[2];
    // Runs the status bar's clock.
    wxTimer clock_;
    // Per view (main, search): a load the person asked for that has not
    // begun to navigate yet, and whether the navigation under way (with its
    // server redirects) is the person's.
    bool personLoad_[2] = {false, false};
    // Links dropped while the question of an earlier one is open wait for
    // its answer, so that the download window never comes up over it.
    bool takingDrop_ = false;
    std::vector<std::string> waitingDrops_;
    bool personNavigating_[2] = {false, false};
    // The charset the views read undeclared pages in as they were made, and
    // a load that reads the page again in the charset its bytes show.
    std::string firstCharset_[2];
    bool charsetReload_[2] = {false, false};
    // The charset each view's page is read in ("" while it loads), the one
    // a person chose for it and that page's address, and whether the page leaves it to the reader
    // (it names none).
    std::string shownCharset_[2];
    std::string chosenCharset_[2];
    std::string chosenUrl_[2];
    bool charsetChoosable_[2] = {false, false};
    std::vector<textlib::EncodingEntry> encodings_;
    std::unique_ptr<BrowserToolHost> tools_;
    BrowserViews views_;
    BrowserLayout layout_;
    PaneSplitter splitter_;
    bool layingOut_ = false;
    // The window opened at its first-start size, not at one the user chose.
    bool firstStartSize_ = false;
};

}  // namespace shelfscope

#pragma once
// The citations window: the open book's citation file, editable as formatted
// text under a toolbar of file and formatting commands. It finds or makes the
// file when it opens and saves it, cleaned, when it closes. One at a time.
#include <wx/toolbar.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "notes/CitationEditing.h"
#include "platform/html/Dom.h"

namespace webview {
class WebViewSurface;
}

namespace notes {

class CitesF : public wxFrame {
  public:
    // Opens the window over `mainWindow`, or brings the open one forward.
    static CitesF* Show(wxWindow* mainWindow);
    static CitesF* Current();

    // Saves the document into `path` in the saved form; a failure keeps the
    // old file and says so.
    bool SaveCitationsHTML(const std::string& path);
    // A toolbar position's command, as a click runs it.
    void RunToolbarKey(const std::string& key);
    bool EmptyBookCheck1();

    html::Document& FileDoc1() { return doc_; }
    webview::WebViewSurface& View() { return *view_; }
    CitationCommands& Commands() { return commands_; }
    int Loads() const { return loads_; }
    wxToolBar* Toolbar2 = nullptr;

  private:
    explicit CitesF(wxWindow* mainWindow);
    ~CitesF() override;
    void MakeToolbar();
    void BindEvents();
    // Finds or makes the book's file; false when there is no book.
    bool OpenBookCitation();
    // Loads a file into the document and completes it as the view does.
    void LoadCitationFile(const std::string& path);
    void DocumentComplete();
    void ApplyBookLook();
    void OnNavigating(const std::string& url);
    void OnClose(wxCloseEvent& e);
    // Saves the shown file, as closing does, before another replaces it.
    void SaveShown();
    void NewFile();
    void OpenFile();
    void SaveAs();
    void ShowColours();
    void ShowHelp();
    void InsertBookData();
    void FollowModel();

    html::Document doc_;
    std::unique_ptr<webview::WebViewSurface> view_;
    CitationCommands commands_{doc_};
    bool headPending_ = false;
    int loads_ = 0;
};

}  // namespace notes

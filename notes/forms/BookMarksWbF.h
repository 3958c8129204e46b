#pragma once
// The bookmarks window: the book's bookmarks with their page column, and the
// links of the chosen bookmark or the book's outer links with theirs, each
// list a small page in a view of its own; a click chooses a row, a double
// click brings its element into view. Modeless beside the main window; one
// at a time. What the pages hold and the commands do lives in BookmarksWb.
#include <wx/weakref.h>
#include <wx/wx.h>

#include <array>
#include <memory>

#include "notes/BookmarksWb.h"

namespace webview {
class WebViewSurface;
}

namespace notes {

class NotesWaitBox;

class BookMarksWbF : public wxFrame {
  public:
    static BookMarksWbF* Show(wxWindow* mainWindow);
    static BookMarksWbF* Current();

    BookmarksWbModel& Model() { return model_; }
    webview::WebViewSurface& View(WbPage page) { return *views_[static_cast<int>(page)]; }
    // The pages handed to the views so far.
    int PagesShown() const { return pagesShown_; }
    // Mirrors the model's captions and the entry's state into the controls.
    void ShowState();

    wxStaticText *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
                 *Label5 = nullptr, *nameL = nullptr, *urlL = nullptr;
    wxButton *help = nullptr, *Add = nullptr, *Remove = nullptr, *ClearAll = nullptr,
             *AddRef = nullptr, *RemoveRef = nullptr, *ClearAllRef = nullptr, *doneLink = nullptr,
             *CancelLink = nullptr;

  private:
    explicit BookMarksWbF(wxWindow* mainWindow);
    ~BookMarksWbF() override;
    wxSizer* MakeLists(wxWindow* parent);
    wxSizer* MakeEntry(wxWindow* parent);
    wxSizer* MakeButtons(wxWindow* parent);
    webview::WebViewSurface* MakeView(wxWindow* parent, WbPage page, const wxSize& size);
    void BindEvents();
    void BindListClicks(WbPage page);
    // A press or double click on a list row, once no view waits.
    static void ChooseRow(wxWeakRef<BookMarksWbF> self, WbPage page, int x, int y, bool ctrl,
                          bool go);
    void ShowPage(WbPage page);
    void FitPageRows(WbPage page);
    // Runs a command of the model, then shows what changed.
    void Run(void (BookmarksWbModel::*command)());
    void FollowScroll();
    void ShowHelp();

    BookmarksWbModel model_;
    std::array<std::unique_ptr<webview::WebViewSurface>, 6> views_;
    wxPanel* panel_ = nullptr;
    wxSizer* entry_ = nullptr;
    wxSizer* buttons_ = nullptr;
    int pagesShown_ = 0;
    int namesScroll_ = 0, linksScroll_ = 0;
    bool closing_ = false;
    std::unique_ptr<NotesWaitBox> wait_;  // while the model's long step runs
};

}  // namespace notes

#pragma once
// " Foliocrafter "Book Info"": the facts of the open book and its files, its
// structure elements of the ticked kinds with their pages (a row brings its
// element into view), and the symbol and book statistics.
#include <wx/webview.h>
#include <wx/wx.h>

#include "navhelp/BookInfoPage.h"

namespace navhelp {

class BookInfoF : public wxFrame {
  public:
    // Loads and shows the window over the main window, or brings it forward;
    // before any book has been opened nothing is shown (null).
    static BookInfoF* Show(wxWindow* owner);
    static BookInfoF* Current();
    // The closing steps of the open window, as at the program's end.
    static void CloseBookInfo();

    wxWebView* BookInfoL = nullptr;
    wxWebView* StatisticsInfoL = nullptr;
    wxButton *StatBookB = nullptr, *StatTextB = nullptr;
    wxListBox *BookmarksNamesL = nullptr, *BookMarksPosL = nullptr;
    wxCheckBox *FindHeadesB = nullptr, *FindTitlesB = nullptr, *FindSubtitlesB = nullptr,
               *FindEpigB = nullptr, *FindVersesB = nullptr, *FindTxtAutB = nullptr,
               *FindEmphB = nullptr, *FindBoldB = nullptr, *FindPicturesB = nullptr;
    wxButton *FindElementsB = nullptr, *HelpB = nullptr;

    void MakeBookInfoPage();
    void FindBookElements();
    void ShowChosenElement();
    void ShowSymbolStatistics();
    void ShowBookStatistics();
    const BookElementList& Listed() const { return listed_; }

  private:
    explicit BookInfoF(wxWindow* owner);
    ~BookInfoF() override;
    void BuildControls();
    wxSizer* BuildStatisticsColumn(wxWindow* panel);
    wxSizer* BuildListColumns(wxWindow* panel);
    wxSizer* BuildFindColumn(wxWindow* panel);
    void PlaceOverOwner(wxWindow* owner);
    void BindHandlers();
    void FollowElementList();
    void ShowStatisticsPage(const std::string& page);
    std::vector<InfoKind> TickedKinds() const;
    void OnClose(wxCloseEvent& event);

    BookElementList listed_;
};

}  // namespace navhelp

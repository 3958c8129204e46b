#pragma once
// " Foliocrafter "Find Book"": lists every book file that matches a mask on
// the fixed drives or below one folder, and opens the chosen one in the
// editor or hands it to Formshifter.
#include <wx/dirctrl.h>
#include <wx/wx.h>

#include "core/FolderSearch.h"

namespace core {
class MainFrame;
}

namespace navhelp {

class FindBookF : public wxFrame, public core::ISearchWindow {
  public:
    // Loads and shows the window beside the main window, or brings it forward.
    static FindBookF* Show(core::MainFrame* main);
    static FindBookF* Current();

    wxTextCtrl *FindWhatB = nullptr, *SearchInB = nullptr;
    wxChoice* Drive1 = nullptr;
    wxGenericDirCtrl* Dir1 = nullptr;
    wxListBox* FoundBooksL = nullptr;
    wxStaticText* Label3 = nullptr;
    wxButton *FindB = nullptr, *StopB = nullptr, *OpenB = nullptr, *EditB = nullptr;

    void Find();
    bool Searching() const { return searching_; }
    void OpenChosenBook();
    void EditChosenBook();

    void ShowSearchFolder(const std::string& folder) override;
    void AddFound(const std::string& path) override;
    int32_t FoundCount() const override;
    void SetInfoLabel(const std::string& text) override;

  private:
    explicit FindBookF(core::MainFrame* main);
    ~FindBookF() override;
    void BuildControls();
    wxSizer* BuildChooser(wxWindow* panel);
    wxSizer* BuildButtons(wxWindow* panel);
    void BindHandlers();
    void LoadLocation();
    void FollowSelection();
    std::string ChosenBook() const;
    void OnClose(wxCloseEvent& event);

    core::MainFrame* main_;
    bool searching_ = false, closeAfterSearch_ = false;
};

}  // namespace navhelp

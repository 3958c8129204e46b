#pragma once
// The program file search window: looks for an outside program's file on
// the fixed drives or in one folder tree, with stop, a folder chooser and a
// browse dialog, and hands the accepted path back through FoundFilePath.
#include <wx/dirctrl.h>
#include <wx/wx.h>

#include "core/FolderSearch.h"
#include "navhelp/DiskSearch.h"

namespace navhelp {

class FindFileF : public wxFrame, public core::ISearchWindow {
  public:
    // Searches for the file as another part of the program asks; returns
    // the accepted path (also left in FoundFilePath), or "".
    static std::string TryToFindTheFile(const std::string& fileName, const std::string& location,
                                        const std::string& noteRussian,
                                        const std::string& noteEnglish);
    static FindFileF* Current();

    wxTextCtrl *FindWhatB = nullptr, *SearchInB = nullptr;
    wxButton *FindB = nullptr, *StopB = nullptr, *ChangeDir = nullptr, *Browse = nullptr;
    wxChoice* Drive1 = nullptr;
    wxGenericDirCtrl* Dir1 = nullptr;

    // The search with the two boxes' texts: the path found, the cancel
    // marker after a stop, or "".
    std::string SearchForFile(const std::string& fileName, const std::string& location);
    bool Searching() const { return searching_; }
    bool FolderChooserShown() const { return chooserShown_; }
    void ToggleFolderChooser();
    void BrowseForFile();

    // The search window's part of the walk.
    void ShowSearchFolder(const std::string& folder) override;
    void AddFound(const std::string&) override {}
    int32_t FoundCount() const override { return 0; }
    void SetInfoLabel(const std::string&) override {}

  private:
    FindFileF();
    ~FindFileF() override;
    void BuildControls();
    void BindHandlers();
    void RunRequest();
    void SetSearching(bool searching);
    void Release();
    void OnClose(wxCloseEvent& event);

    FileSearchRequest request_;
    bool searching_ = false, chooserShown_ = false, releaseAfterSearch_ = false;
    wxSizer* chooser_ = nullptr;
};

}  // namespace navhelp

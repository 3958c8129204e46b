#pragma once
// The " Join Books" window: html or text files of one folder (found by a
// search or dropped on the list) put in order and joined into one book file,
// which then opens in the editor or in Formshifter.
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FolderSearch.h"
#include "multibook/JoinFiles.h"

namespace multibook {

class JoinFilesF : public wxFrame, public core::ISearchWindow {
  public:
    // One window, made on first use; closing or "load" drops it.
    static JoinFilesF* Show(wxWindow* owner);
    static JoinFilesF* Current();

    wxComboBox* FileExtB = nullptr;
    wxCheckBox* SortFilesB = nullptr;
    wxCheckBox* DeleteJoinedFilesB = nullptr;
    wxCheckBox* MarkPartsB = nullptr;
    wxButton* PathToSearch = nullptr;
    wxTextCtrl* PathToSearchT = nullptr;
    wxStaticText* Label3 = nullptr;
    wxListBox* FoundBooksL = nullptr;   // in the order found or dropped
    wxListBox* FoundBooksSL = nullptr;  // the same entries, sorted
    wxButton *FindB = nullptr, *StopB = nullptr, *RemoveB = nullptr, *ClearB = nullptr;
    wxButton *EditB = nullptr, *LoadB = nullptr, *JoinFilesB = nullptr, *HelpB = nullptr;
    wxStaticText* FileSavedL = nullptr;
    wxTextCtrl* Text1 = nullptr;

    // The commands, as their buttons run them.
    void SearchForFilesToJoin();
    void StopSearch();
    void AddDroppedFilesToList(const std::vector<std::string>& paths);
    void RemoveSelected();
    void ClearLists();
    void JoinFiles();
    void EditJoinedBook();
    void LoadJoinedBook();
    // The answer of the folder browser ("0" when cancelled).
    void ChooseSearchFolder(const std::string& answer);
    void ShowSortedList(bool sorted);
    const std::string& OutputPath() const { return outputPath_; }
    // Called after every file the search adds (the search lets messages
    // through then, so a stop reaches it).
    std::function<void()> AfterFileFound;

    // ISearchWindow
    void ShowSearchFolder(const std::string&) override {}
    void AddFound(const std::string& path) override;
    int32_t FoundCount() const override;
    void SetInfoLabel(const std::string& text) override;

  private:
    explicit JoinFilesF(wxWindow* owner);
    ~JoinFilesF() override;
    void BuildControls();
    wxSizer* BuildOptionsRow(wxWindow* panel);
    wxSizer* BuildButtonRow(wxWindow* panel);
    void BindCommands();
    void LoadWindow();
    void OnClose(wxCloseEvent& event);
    wxListBox* VisibleList() const;
    void ShowFileCount();
    // The closing count, and the parts that could not be read, when some were not.
    void TellJoined(const JoinOutcome& outcome);
    void TellJoinNotWritten();
    void SetJoinedFileName();
    void AddPath(const std::string& path);

    wxPanel* panel_ = nullptr;
    std::string outputPath_;
};

}  // namespace multibook

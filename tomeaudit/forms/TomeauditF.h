#pragma once
// Tomeaudit's search window " Tomeaudit": the word, the library folders to
// search, the list of the book files found with sort and "find in found",
// and the commands on the selected file.
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "tomeaudit/BookSearch.h"
#include "tomeaudit/FindInFound.h"

namespace tomeaudit {

// The result list drawn from the rows of the search.
class ResultListView : public wxListCtrl {
  public:
    ResultListView(wxWindow* parent, const ResultRows& rows);
    // Shows as many rows as there are now.
    void Refill();

  private:
    wxString OnGetItemText(long item, long column) const override;
    const ResultRows& rows_;
};

class TomeauditF : public wxFrame, public ISearchWindow {
  public:
    // Creates the window and runs its load step (once per program).
    static TomeauditF* Load();
    static TomeauditF* Current();

    void SetWord(const std::string& word);
    // Rebuilds the folder box's text and the state of "find".
    void MakeSearchInText();
    // The folders offered for searching, from the settings window.
    void SetFolderItems(const std::vector<std::string>& folders);
    void IniFindLM(bool focusOnButton);
    // One press of the find-in-found button.
    void FindText();
    void UpdateSelectedFile();
    void DeleteSelectedFiles();
    void ViewFile();
    void GoToFile();
    void ShowHelp();
    void ExitTomeaudit();
    void RunSearch();

    // ISearchWindow
    ResultRows& Rows() override { return rows_; }
    std::string SortedByText() const override;
    void SetSortedByText(const std::string& text) override;
    bool SortAscendingChecked() const override;
    void HideCellEditor() override;
    void HookList() override;
    void UnhookList() override;
    CellGeometry Geometry(int32_t row, int32_t column) const override;
    void ScrollList(int32_t dx, int32_t dy) override;
    void RedrawList() override;
    void FocusList() override;
    std::string Word() const override;
    std::vector<std::string> FolderItems() const override;
    void PumpEvents() override;
    void SetStatus(const std::string& text) override;
    void Beep() override;
    void SearchStarting() override;
    void SearchEnded() override;

    wxTextCtrl* FindWhatB = nullptr;
    wxComboBox* DirToSearchB = nullptr;
    wxButton* PathB = nullptr;
    wxButton* FindB = nullptr;
    wxButton* StopB = nullptr;
    wxButton* GoB = nullptr;
    wxButton* ViewB = nullptr;
    wxButton* DeleteB = nullptr;
    wxCheckBox* AutoStartSearchB = nullptr;
    wxButton* HelpB = nullptr;
    wxComboBox* SortedByL = nullptr;
    wxCheckBox* SortAscendingB = nullptr;
    wxTextCtrl* FindNameT = nullptr;
    wxComboBox* FindWhereL = nullptr;
    wxButton* FindNameB = nullptr;
    ResultListView* FileListL = nullptr;
    wxTextCtrl* EdCellT = nullptr;
    wxTimer TimerStartSeach;

    std::string SelectedPath;
    FindInFoundState FindState;
    // The row last clicked or found (1-based; 0 for none).
    int32_t CurrentItem = 0;
    // Runs the "view" and "go" commands; tests record them.
    std::function<void(const std::string& command, const std::string& path)> RunFileCommand;

  private:
    TomeauditF();
    ~TomeauditF() override;
    void BuildControls();
    wxBoxSizer* BuildTopRows(wxPanel* panel);
    wxBoxSizer* BuildListTools(wxPanel* panel);
    wxBoxSizer* BuildBottomButtons(wxPanel* panel);
    void BindEvents();
    void BindListEvents();
    void LoadWindow();
    void FillControlsFromSettings();
    void PlaceFromSettings();
    void SetUpColumns();
    // The width that shows every column of the list.
    int ColumnsWidth() const;
    void OnClose(wxCloseEvent& event);
    void OnWordChanged();
    void ShowCellBox(const FindInFoundResult& found);
    std::vector<int32_t> SelectedRows() const;
    void FlushList();
    void StartDrag();
    void OnListScrolled(wxEvent& event);

    ResultRows rows_;
    std::vector<std::string> folders_;
    bool searching_ = false;
    bool listHooked_ = false;
    // The find step selects rows itself: that is no click on a row.
    bool selectingByCode_ = false;
    long lastFlushMs_ = 0;
    long lastPumpMs_ = 0;
    std::string pendingStatus_;
    wxStopWatch clock_;
};

}  // namespace tomeaudit

#pragma once
// The Multi BookImage window: html0 books dropped on it are made into
// page-image books, one after the other, by the page-image maker's batch
// routine, which drives the window's progress and counts.
#include <wx/gauge.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "multibook/BookImageBatch.h"
#include "multibook/MultiBookHooks.h"

namespace multibook {

class MultiBookImageF : public wxFrame, public IBookImageBatchWindow {
  public:
    static MultiBookImageF* Show(wxWindow* owner);
    static MultiBookImageF* Current();

    wxListBox* BooksSL = nullptr;
    wxStaticText* PicLabT = nullptr;
    wxButton *MakeBooksB = nullptr, *RemoveB = nullptr, *RemoveAllB = nullptr;
    wxButton *DeleteFilesB = nullptr, *GoToBookImgDirB = nullptr, *ShowLogFileB = nullptr;
    wxGauge *Prog = nullptr, *ProgCur = nullptr;
    wxStaticText *ProgT = nullptr, *ProgCurT = nullptr;
    wxStatusBar* Status = nullptr;

    const BookImageBatch& Batch() const { return batch_; }
    bool Running() const { return running_; }

    // The commands, as their buttons and drops run them. A drop during a
    // run is refused: the batch stays as the run took it.
    void AddDroppedBookFiles(const std::vector<std::string>& paths);
    void RemoveSelectedBooks();
    void ClearBookLists();
    void MakeBooks();
    void RefreshBatchWindow();

    // IBookImageBatchWindow
    std::vector<std::string> BookPaths() const override { return batch_.Paths; }
    void EnableCommands(bool enabled) override;
    void ShowCurrentBook(int index) override;
    void SetOverallProgress(int done, int total) override;
    void SetBookProgress(int percent) override;
    void SetCounts(int made, int failed) override;
    void ShowRunDevice(const std::string& device) override;
    bool StopRequested() const override { return stopRequested_; }

  private:
    explicit MultiBookImageF(wxWindow* owner);
    ~MultiBookImageF() override;
    void BuildControls();
    wxSizer* BuildProgress(wxWindow* panel);
    void BindCommands();
    void DeselectAllBooks();
    std::string LogPath() const;

    wxPanel* panel_ = nullptr;
    BookImageBatch batch_;
    bool running_ = false;
    // Closing the window during a run ends the run after the book in hand.
    bool stopRequested_ = false, closeAfterRun_ = false;
};

}  // namespace multibook

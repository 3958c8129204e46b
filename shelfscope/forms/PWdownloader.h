#pragma once
// "Fetchmoor", the download manager's window: the jobs in a report list, one
// row per job, a toolbar with restart, stop, delete, settings and help, and
// links added by dropping their text on the list. The socket notifications
// of the running jobs are delivered from this window's timer.
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <vector>

#include "shelfscope/DownloadRunner.h"
#include "shelfscope/DownloaderColumns.h"

namespace shelfscope {

class PWdownloader : public wxFrame, private JobRows {
  public:
    // The one window, loaded (with the job list, when this run has not
    // loaded it yet) on first use.
    static PWdownloader* Show(wxWindow* owner);
    static PWdownloader* Current();

    wxToolBar* Toolbar1 = nullptr;
    wxListCtrl* DownloadList = nullptr;
    wxStatusBar* Status = nullptr;
    // The time the status bar's date and clock show (the system's, unless a
    // test sets another).
    static std::function<wxDateTime()> ClockNow;

    DownloadRunner& Runner() { return *runner_; }
    // What a drop of text on the list does.
    void DropText(const std::string& text);
    // Shows the row of a job added elsewhere (the browser's drop target)
    // and starts it.
    void ShowAndStart(int32_t job);
    void ClickColumn(int column);
    void RestartSelected();
    void StopSelected();
    void DeleteSelected();
    void OpenSettings();
    wxColour RowColourOf(int row) const;

  private:
    explicit PWdownloader(wxWindow* owner);
    ~PWdownloader() override;
    void BuildToolbar();
    void BuildList();
    ColumnWidthList MeasuredDefaults() const;
    void KeepColumnWidths();
    void FillDownloadList();
    void ShowAllRows();
    void ConnectionStarted() override;
    void AddItemToDownloadList(int32_t job);
    void RowChanged(int32_t job) override;
    std::vector<int32_t> SelectedJobs() const;
    void OnClose(wxCloseEvent& event);
    void ShowClock();

    std::unique_ptr<DownloadRunner> runner_;
    wxTimer pump_;
    wxTimer clock_;
    bool loadedModel_ = false;
    ColumnWidthList defaultWidths_ = ColumnWidths;
};

}  // namespace shelfscope

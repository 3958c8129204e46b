/*
 * Shows the download jobs of the Fetchmoor() model as list rows and passes the user's commands and
 * dropped links to runner_. Job j stands in row j - 2, and the texts and colours come from the
 * model and from the runner's look of the job. The window hands itself to the runner as its
 * JobRows. ConnectionStarted starts a timer whose ticks pump the runner until no connection lives.
 * The constructor's order matters: settings, folders, runner, list, then rows.
 */
#include "shelfscope/forms/PWdownloader.h"

#include <wx/artprov.h>
#include <wx/dnd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/ServiceSlot.h"
#include "core/SettingsDialog.h"
#include "core/forms/HelpKey.h"
#include "shelfscope/ConnectionRouter.h"
#include "shelfscope/DownloaderColumns.h"
#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/FolderServices.h"
#include "shelfscope/ShelfscopeHelp.h"
#include "shelfscope/forms/DownSet.h"

namespace shelfscope {
namespace {

PWdownloader* TheWindow = nullptr;

// Column widths are kept in twips and the list control works in pixels: 100 pixels are kept as
// 1500. Reading a width multiplies by this and setting one divides.
constexpr int TwipsPerPixel = 15;
constexpr auto PumpBudget = std::chrono::milliseconds(10);
constexpr int PumpRounds = 16;
const wxColour ActiveColour(0, 0, 0);
const wxColour FinishedColour(0, 0, 255);
const wxColour FailedColour(255, 0, 0);

// The columns whose defaults are measured (see ColumnTitles).
constexpr size_t StatusColumn = 1, ProgressColumn = 3, SizeColumn = 4;

// Counted from above wxID_HIGHEST, so that the tool ids do not clash with the toolkit's stock ids.
enum ToolId { ToolRestart = wxID_HIGHEST + 1, ToolStop, ToolDelete, ToolSettings, ToolHelp };

wxString ListText(const std::string& s) {
    return wxString::FromUTF8(s);
}

// Turns a fraction of a day into hh:mm:ss, rounded to the nearest second: 0.5 gives 43200 seconds,
// "12:00:00". The remainder after rounding matters just before midnight: 0.999999 rounds up to
// 86400 and reads "00:00:00", not "24:00:00". No value gives an empty cell.
std::string TimeText(const std::optional<double>& dayFraction) {
    if (!dayFraction) return "";
    int seconds = static_cast<int>(*dayFraction * 86400.0 + 0.5) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// The list control owns this target once SetDropTarget has it; window_ is only borrowed and is the
// frame that holds the list.
class LinkDropTarget : public wxTextDropTarget {
  public:
    explicit LinkDropTarget(PWdownloader* window) : window_(window) {}
    bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
        window_->DropText(text.utf8_string());
        return true;
    }

  private:
    PWdownloader* window_;
};

void ShowDownloaderHelp() {
    core::PersonAction action;
    const std::string help = Fetchmoor().programFolder + "/help/";
    const core::QuickHelp& pages = ShelfscopeHelpOf(ShelfscopeHelpWindow::Downloader);
    core::HelpWindow()->ShowCurrentHelp(help + pages.Russian, help + pages.English, pages.Caption);
}

}  // namespace

PWdownloader* PWdownloader::Show(wxWindow* owner) {
    if (!TheWindow) TheWindow = new PWdownloader(owner);
    // Named through wxFrame because this class's own static Show hides the inherited one.
    TheWindow->wxFrame::Show();
    TheWindow->Raise();
    return TheWindow;
}

PWdownloader* PWdownloader::Current() {
    return TheWindow;
}

PWdownloader::PWdownloader(wxWindow* owner) : wxFrame(owner, wxID_ANY, "Fetchmoor") {
    // The model outlives the window, so a window opened again finds it loaded and does not read
    // the settings over it. This comes before the folders below, whose paths the model gives.
    if (!Fetchmoor().loaded) {
        RestoreDownloaderSettings();
        loadedModel_ = true;
    }
    MakeFolder(Fetchmoor().DefaultDownloadFolder());
    MakeFolder(Fetchmoor().PartialFolder());
    // Needed before FillDownloadList, which sets the row colours through the runner.
    runner_ = std::make_unique<DownloadRunner>(static_cast<JobRows*>(this));
    BuildToolbar();
    BuildList();
    Status = CreateStatusBar(2);
    ShowClock();
    // The date and the clock go on with the time, as a desk clock does.
    clock_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowClock(); });
    clock_.Start(1000);
    Status->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        for (long r = 0; r < DownloadList->GetItemCount(); ++r) {
            // The second argument is the new state and the third the mask: 0 under the selected
            // mask clears the selection, so a click on the status bar deselects every row.
            DownloadList->SetItemState(r, 0, wxLIST_STATE_SELECTED);
        }
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(DownloadList, 1, wxEXPAND);
    SetSizer(sizer);
    // Uses the default widths measured in BuildList, not those the user dragged. A list width of
    // 9000 twips gives 9040 / 15 = 602, plus 8, so 610 pixels.
    SetClientSize(wxSize((WidthOfList(defaultWidths_) + 40) / TwipsPerPixel + 8, FromDIP(320)));
    Move(1, 1);
    FillDownloadList();
    // The timer runs only while a connection lives, so an idle window
    // leaves the event loop quiet. Each tick delivers a few rounds of what
    // is ready, so that a fast download leaves the window free.
    pump_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        const auto until = std::chrono::steady_clock::now() + PumpBudget;
        // A tick ends after 16 rounds, after 10 ms or at a round that delivers nothing, whichever
        // comes first. The time is tested between rounds, so a single long round can exceed it.
        for (int round = 0; round < PumpRounds && std::chrono::steady_clock::now() < until;
             ++round) {
            if (runner_->Pump(0) == 0) break;
        }
        if (router::LiveCount() == 0) pump_.Stop();
    });
    Bind(wxEVT_CLOSE_WINDOW, &PWdownloader::OnClose, this);
    // Undoes a maximize at once, so the window keeps its normal size.
    Bind(wxEVT_MAXIMIZE, [this](wxMaximizeEvent&) { Maximize(false); });
}

std::function<wxDateTime()> PWdownloader::ClockNow = [] { return wxDateTime::Now(); };

void PWdownloader::ShowClock() {
    const wxDateTime now = ClockNow();
    // Each pane is written only when its text changes, so the date is not set again every second.
    if (Status->GetStatusText(0) != now.FormatDate()) Status->SetStatusText(now.FormatDate(), 0);
    if (Status->GetStatusText(1) != now.FormatTime()) Status->SetStatusText(now.FormatTime(), 1);
}

PWdownloader::~PWdownloader() {
    // Both timer handlers use this window, and OnClose stops only the pump; the clock runs until
    // here.
    clock_.Stop();
    pump_.Stop();
    if (TheWindow == this) TheWindow = nullptr;
}

void PWdownloader::BuildToolbar() {
    Toolbar1 = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT);
    auto tool = [this](int id, const char* label, const wxArtID& art, const char* tip) {
        Toolbar1->AddTool(id, label, wxArtProvider::GetBitmapBundle(art, wxART_TOOLBAR), tip);
    };
    tool(ToolRestart, "Restart", wxART_REDO, "restart selected job");
    tool(ToolStop, "Stop", wxART_CROSS_MARK, "stop selected job");
    tool(ToolDelete, "Delete", wxART_DELETE, "delete selected job");
    Toolbar1->AddSeparator();
    tool(ToolSettings, "Settings", wxART_EXECUTABLE_FILE, "downloader settings");
    Toolbar1->AddSeparator();
    tool(ToolHelp, "Help", wxART_HELP, "downloader help");
    Toolbar1->Realize();
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { RestartSelected(); }, ToolRestart);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { StopSelected(); }, ToolStop);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteSelected(); }, ToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { OpenSettings(); }, ToolSettings);
    Bind(
        wxEVT_TOOL, [](wxCommandEvent&) { ShowDownloaderHelp(); }, ToolHelp);
    core::ShowHelpOnF1(*this, [] { ShowDownloaderHelp(); });
}

// The status column holds the longest status a job can read, the progress
// and size columns the longest count of bytes, and every shown column its
// heading.
ColumnWidthList PWdownloader::MeasuredDefaults() const {
    // Starts from the built-in widths and only ever widens them. A column of width 0 is a hidden
    // one and is left out of the heading pass. At normal scale a heading 60 pixels wide needs (60
    // + 16) * 15 = 1140 twips, so a width of 1000 grows to 1140 and one of 1500 stays.
    ColumnWidthList widths = ColumnWidths;
    for (size_t c = 0; c < widths.size(); ++c)
        if (widths[c] > 0)
            widths[c] =
                std::max(widths[c], (DownloadList->GetTextExtent(ColumnTitles[c]).x + FromDIP(16)) *
                                        TwipsPerPixel);
    int longest = 0;
    // Measures the text of each code from 0 to FailFileTooLarge. A failure code added above that
    // one would not be measured, and its text could be cut off in the column.
    for (int32_t code = 0; code <= FailFileTooLarge; ++code) {
        const wxString status = wxString::FromUTF8("failed: " + ShortFailureText(code));
        longest = std::max(longest, DownloadList->GetTextExtent(status).x);
    }
    widths[StatusColumn] = std::max(widths[StatusColumn], (longest + FromDIP(24)) * TwipsPerPixel);
    const int count =
        DownloadList->GetTextExtent(std::to_string(std::numeric_limits<int32_t>::max())).x;
    for (size_t c : {ProgressColumn, SizeColumn})
        widths[c] = std::max(widths[c], (count + FromDIP(24)) * TwipsPerPixel);
    return widths;
}

void PWdownloader::BuildList() {
    DownloadList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    DownloadList->SetBackgroundColour(wxColour(245, 245, 245));
    // The control must exist by now, because the texts are measured in its font. Widths kept in
    // the settings take precedence over these defaults, which ClickColumn still uses.
    defaultWidths_ = MeasuredDefaults();
    const ColumnWidthList widths = Fetchmoor().columnWidths.value_or(defaultWidths_);
    for (int c = 0; c < ColumnCount; ++c) {
        DownloadList->AppendColumn(ColumnTitles[static_cast<size_t>(c)], wxLIST_FORMAT_LEFT,
                                   widths[static_cast<size_t>(c)] / TwipsPerPixel);
    }
    // A width the user drags is kept for the next run.
    DownloadList->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& e) {
        e.Skip();
        // Read after the event, when the control has taken over the dragged width.
        CallAfter([this] { KeepColumnWidths(); });
    });
    DownloadList->SetToolTip("click on column header here to see full text");
    DownloadList->SetDropTarget(new LinkDropTarget(this));
    DownloadList->Bind(wxEVT_LIST_COL_CLICK,
                       [this](wxListEvent& e) { ClickColumn(e.GetColumn()); });
}

void PWdownloader::FillDownloadList() {
    FetchmoorModel& m = Fetchmoor();
    // Jobs are counted from 2; the entries below that have no row.
    for (int32_t j = 2; j <= m.HighestIndex(); ++j) {
        DownloadJob& job = m.jobs[static_cast<size_t>(j)];
        // -1 stands for no connection: none is open yet for a job taken from the model.
        job.connectionSlot = -1;
        // A loaded job runs no more: all but the finished ones read as failed.
        runner_->SetColour(j, job.status == "finished" ? RowColour::Finished : RowColour::Failed);
    }
    ShowAllRows();
}

void PWdownloader::ShowAllRows() {
    DownloadList->DeleteAllItems();
    for (int32_t j = 2; j <= Fetchmoor().HighestIndex(); ++j) AddItemToDownloadList(j);
}

void PWdownloader::AddItemToDownloadList(int32_t job) {
    long row = job - 2;
    // Adds blank rows until the job's own row exists: job 5 in an empty list makes rows 0 to 3,
    // and only row 3 is filled here.
    while (DownloadList->GetItemCount() <= row) {
        DownloadList->InsertItem(DownloadList->GetItemCount(), "");
    }
    RowChanged(job);
}

void PWdownloader::RowChanged(int32_t job) {
    FetchmoorModel& m = Fetchmoor();
    if (job < 2 || job > m.HighestIndex()) return;
    long row = job - 2;
    // A job without a row gets one first. AddItemToDownloadList then calls back here, and this
    // time the row is found, so the two methods do not go round in circles.
    if (row >= DownloadList->GetItemCount()) return AddItemToDownloadList(job);
    const DownloadJob& j = m.jobs[static_cast<size_t>(job)];
    const RowLook& look = runner_->Look(job);
    bool finished = j.status == "finished";
    // The order must match ColumnTitles. A progress or size text in the runner's look goes before
    // the job's own value, and the saved path shows only for a finished job.
    const std::string cells[ColumnCount] = {j.fileName,
                                            j.status,
                                            j.fileLocation,
                                            look.progress.empty() ? ProgressText(j) : look.progress,
                                            look.sizeCell.empty() ? j.fileSize : look.sizeCell,
                                            TimeText(j.startTime),
                                            finished ? j.savedAs : "",
                                            std::to_string(job),
                                            std::to_string(j.connectionSlot),
                                            std::to_string(j.bytesReceived),
                                            j.tmpFile};
    for (int c = 0; c < ColumnCount; ++c) DownloadList->SetItem(row, c, ListText(cells[c]));
    DownloadList->SetItemTextColour(row, RowColourOf(static_cast<int>(row)));
}

wxColour PWdownloader::RowColourOf(int row) const {
    switch (runner_->Look(row + 2).colour) {
        case RowColour::Finished:
            return FinishedColour;
        case RowColour::Failed:
            return FailedColour;
        default:
            return ActiveColour;
    }
}

void PWdownloader::DropText(const std::string& text) {
    runner_->AddAndStart(text);
}

void PWdownloader::ShowAndStart(int32_t job) {
    // The job is made current and given its row before AssignConnection, which is passed no job
    // number.
    Fetchmoor().currentJobIndex = job;
    AddItemToDownloadList(job);
    runner_->AssignConnection();
}

void PWdownloader::ConnectionStarted() {
    // Called with the timer already running, this changes nothing. The tick stops the timer when
    // the last connection is gone, so each new connection has to come through here.
    if (router::LiveCount() > 0 && !pump_.IsRunning()) pump_.Start(20);
}

void PWdownloader::ClickColumn(int column) {
    ColumnWidthList widths{};
    for (int c = 0; c < ColumnCount; ++c) {
        // All widths go to ColumnClick in twips, and the widths it returns are set in pixels
        // again; the tooltip comes from the same result. A click outside the known columns passes
        // an empty title.
        widths[static_cast<size_t>(c)] = DownloadList->GetColumnWidth(c) * TwipsPerPixel;
    }
    const char* title =
        column >= 0 && column < ColumnCount ? ColumnTitles[static_cast<size_t>(column)] : "";
    ColumnClickResult r = ColumnClick(widths, title, defaultWidths_);
    for (int c = 0; c < ColumnCount; ++c) {
        DownloadList->SetColumnWidth(c, r.widths[static_cast<size_t>(c)] / TwipsPerPixel);
    }
    DownloadList->SetToolTip(ListText(r.tooltip));
}

std::vector<int32_t> PWdownloader::SelectedJobs() const {
    std::vector<int32_t> jobs;
    // Starting from -1 makes GetNextItem begin with the first row; it returns -1 again after the
    // last selected one. Row 0 gives job 2.
    long row = -1;
    while ((row = DownloadList->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1) {
        jobs.push_back(static_cast<int32_t>(row) + 2);
    }
    return jobs;
}

void PWdownloader::RestartSelected() {
    runner_->Restart(SelectedJobs());
}

void PWdownloader::StopSelected() {
    runner_->Stop(SelectedJobs());
}

void PWdownloader::DeleteSelected() {
    runner_->Delete(SelectedJobs());
    // A row knows its job by position alone, so the whole list is built again from the model.
    ShowAllRows();
}

void PWdownloader::OpenSettings() {
    DownSet settings(this);
    settings.ShowModal();
}

void PWdownloader::KeepColumnWidths() {
    ColumnWidthList widths{};
    for (int c = 0; c < ColumnCount; ++c) {
        widths[static_cast<size_t>(c)] = DownloadList->GetColumnWidth(c) * TwipsPerPixel;
    }
    Fetchmoor().columnWidths = widths;
}

// The widths are read while the list still exists, and the pump stops before CloseAll, so no tick
// works on connections being closed. Skip passes the event on to the default handling, which
// destroys the frame; the destructor then clears TheWindow.
void PWdownloader::OnClose(wxCloseEvent& event) {
    KeepColumnWidths();
    pump_.Stop();
    runner_->CloseAll();
    event.Skip();
}

}  // namespace shelfscope

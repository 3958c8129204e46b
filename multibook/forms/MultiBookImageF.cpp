/*
 * Keeps one window in which html0 books are gathered and handed to a batch routine that is bound
 * elsewhere. Drops and removals change batch_ first, the list box then follows it, and
 * RefreshBatchWindow derives button states and status texts from the result. MakeBooks calls the
 * routine synchronously and passes the window itself, so the routine fetches the paths and reports
 * progress and counts before MakeBooks returns. A close that can be vetoed only sets flags during
 * that call, and MakeBooks closes the window once the routine is back.
 */
#include "multibook/forms/MultiBookImageF.h"

#include <wx/display.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/FontFileDrop.h"
#include "mainwin/EbookMakers.h"
#include "mainwin/MakerWindows.h"

namespace multibook {
namespace {

// Cleared as soon as the window closes, not only in the destructor: wxWidgets destroys a closed
// frame later, and a Show in between must make a new window instead of raising the old one.
MultiBookImageF* TheBatchWindow = nullptr;

// Rounds down, and an empty total counts as 0: 1 of 3 gives 33%, 0 of 0 gives 0%.
std::string Percent(int part, int whole) {
    return std::to_string(whole > 0 ? part * 100 / whole : 0) + "%";
}

}  // namespace

MultiBookImageF* MultiBookImageF::Current() {
    return TheBatchWindow;
}

MultiBookImageF* MultiBookImageF::Show(wxWindow* owner) {
    if (!TheBatchWindow) {
        // The window takes the Book Image dialog's place; closing, the
        // dialog leaves its device and options to the batch.
        mainwin::CloseMakerWindow(mainwin::MakerKind::BookImage);
        TheBatchWindow = new MultiBookImageF(owner);
        // Fitting comes before Move, which subtracts the final width from the right edge of the
        // screen.
        core::FitWindowToControls(TheBatchWindow);
        // Top right of the screen, out of the book's way.
        const wxRect area = core::PlacementArea(TheBatchWindow);
        TheBatchWindow->Move(area.GetRight() - TheBatchWindow->GetSize().x - 2, area.GetTop() + 2);
        TheBatchWindow->RefreshBatchWindow();
    }
    // Qualified because the static Show of this class hides the inherited one.
    TheBatchWindow->wxFrame::Show();
    TheBatchWindow->Raise();
    return TheBatchWindow;
}

MultiBookImageF::MultiBookImageF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY,
              " Multi BookImage  (Kavo Reader/Varnel, GEB1150/2150, REB1200/1100, SoftBook, "
              "Hiebook)") {
    BuildControls();
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // The run is on the stack below: it ends after the book in hand,
        // then the window goes.
        if (running_) {
            // The routine polls stopRequested_ through StopRequested; closeAfterRun_ makes
            // MakeBooks repeat the close when the routine has returned.
            stopRequested_ = closeAfterRun_ = true;
            if (event.CanVeto()) return event.Veto();
        }
        if (TheBatchWindow == this) TheBatchWindow = nullptr;
        event.Skip();
    });
}

MultiBookImageF::~MultiBookImageF() {
    // The comparison protects a newer window, opened after this one was closed but before it was
    // destroyed.
    if (TheBatchWindow == this) TheBatchWindow = nullptr;
}

wxSizer* MultiBookImageF::BuildProgress(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 4, 6);
    grid->AddGrowableCol(0);
    Prog = new wxGauge(panel, wxID_ANY, 100);
    // The widest text for a percentage up to 100, so the fitted layout has room for it; Show
    // brings both labels to 0% through RefreshBatchWindow.
    ProgT = new wxStaticText(panel, wxID_ANY, "100%");
    ProgCur = new wxGauge(panel, wxID_ANY, 100);
    ProgCurT = new wxStaticText(panel, wxID_ANY, "100%");
    grid->Add(Prog, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(ProgT, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(ProgCur, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(ProgCurT, 0, wxALIGN_CENTER_VERTICAL);
    return grid;
}

void MultiBookImageF::BuildControls() {
    panel_ = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    PicLabT = new wxStaticText(panel_, wxID_ANY, "drop html0-files here");
    top->Add(PicLabT, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    BooksSL = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(360, 180), 0, nullptr,
                            wxLB_EXTENDED);
    top->Add(BooksSL, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    // SetDropTarget takes ownership of its object, so the panel and the list box each need one of
    // their own.
    panel_->SetDropTarget(new devfonts::FontFileDrop(
        [this](const std::vector<std::string>& paths) { AddDroppedBookFiles(paths); }));
    BooksSL->SetDropTarget(new devfonts::FontFileDrop(
        [this](const std::vector<std::string>& paths) { AddDroppedBookFiles(paths); }));
    auto* buttons = new wxGridSizer(2, 3, 4, 4);
    auto add = [&](const char* caption) {
        auto* b = new wxButton(panel_, wxID_ANY, caption);
        buttons->Add(b, 0, wxEXPAND);
        return b;
    };
    MakeBooksB = add("make books");
    RemoveB = add("remove");
    RemoveAllB = add("clean");
    DeleteFilesB = add("clean BookImg dir");
    GoToBookImgDirB = add("show BookImg dir");
    ShowLogFileB = add("show log file");
    top->Add(buttons, 0, wxEXPAND | wxALL, 4);
    top->Add(BuildProgress(panel_), 0, wxEXPAND | wxALL, 4);
    panel_->SetSizer(top);
    Status = CreateStatusBar(4);
    // Negative widths are shares of the free space: two fifths for the first field, one fifth for
    // each other.
    const int widths[] = {-2, -1, -1, -1};
    Status->SetStatusWidths(4, widths);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(frame);
    SetMinSize(GetSize());
}

void MultiBookImageF::BindCommands() {
    MakeBooksB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBooks(); });
    RemoveB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelectedBooks(); });
    RemoveAllB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ClearBookLists();
        RefreshBatchWindow();
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        core::FileOperation(core::FaDeleteFolderTree,
                            core::JoinPath(core::Core().ProgramFolder, "BookImg"));
    });
    GoToBookImgDirB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        mainwin::OpenFolderInExplorer(core::Settings().BookImgOutputFolder);
    });
    // The program's own text window shows the log on any desktop.
    ShowLogFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (core::FileExists(LogPath()))
            core::MyMsgText(core::ReadWholeFile(LogPath()),
                            core::Utf8Text(core::ShownPath(LogPath())), 0, 0, true, false);
    });
}

std::string MultiBookImageF::LogPath() const {
    return core::Globals().MultiBookImageLogFile;
}

// Also resets both progress bars and all four status fields, so a change to the list wipes the
// figures of the last run. The lines of the list box are the caller's task.
void MultiBookImageF::RefreshBatchWindow() {
    ShowLogFileB->Enable(core::FileExists(LogPath()));
    SetOverallProgress(0, 0);
    SetBookProgress(0);
    const auto texts = BatchStatusTexts(core::Settings().BookImgDeviceType, batch_.Count(), 0, 0);
    for (int i = 0; i < 4; ++i) Status->SetStatusText(core::Utf8ToWx(texts[i]), i);
    const bool any = batch_.Count() > 0;
    RemoveB->Enable(any);
    RemoveAllB->Enable(any);
    // Nothing makes the books until the page-image maker has bound its routine.
    MakeBooksB->Enable(any && MultiBookWork().IsPassedIn());
    PicLabT->Show(!any);
    panel_->Layout();
}

void MultiBookImageF::AddDroppedBookFiles(const std::vector<std::string>& paths) {
    if (running_) {
        wxBell();
        return;
    }
    for (int beeps = batch_.AddDropped(paths); beeps > 0; --beeps) wxBell();
    // Refilled from Names so that line i is entry i of the batch. RemoveSelectedBooks uses the
    // same indexes for both, so the list box must stay unsorted.
    BooksSL->Set(wxArrayString());
    for (const std::string& name : batch_.Names) BooksSL->Append(core::AnsiToWx(name));
    RefreshBatchWindow();
}

void MultiBookImageF::RemoveSelectedBooks() {
    wxArrayInt selected;
    BooksSL->GetSelections(selected);
    batch_.RemoveAt(std::vector<int>(selected.begin(), selected.end()));
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) BooksSL->Delete(*it);
    RefreshBatchWindow();
}

void MultiBookImageF::ClearBookLists() {
    batch_.Clear();
    BooksSL->Clear();
    RefreshBatchWindow();
}

void MultiBookImageF::DeselectAllBooks() {
    BooksSL->DeselectAll();
}

void MultiBookImageF::MakeBooks() {
    // The running_ test matters because events handled during a run can lead back here.
    if (running_ || batch_.Count() == 0 || !MultiBookWork().IsPassedIn()) return;
    DeselectAllBooks();
    running_ = true;
    stopRequested_ = false;
    MultiBookWork()->MakeMultiBookImages(*this);
    running_ = false;
    if (closeAfterRun_) {
        Close(true);
        return;
    }
    // EnableCommands(true) switches this button on with or without a log, so its state is taken
    // from the file again.
    ShowLogFileB->Enable(core::FileExists(LogPath()));
}

// Treats all six buttons alike, whatever the batch or the log holds.
void MultiBookImageF::EnableCommands(bool enabled) {
    for (wxButton* b :
         {RemoveB, RemoveAllB, GoToBookImgDirB, DeleteFilesB, ShowLogFileB, MakeBooksB})
        b->Enable(enabled);
}

void MultiBookImageF::ShowCurrentBook(int index) {
    // SetSelection adds to the selection in a multiple-selection list, so the previous book has to
    // be deselected first. An index out of range leaves nothing selected.
    DeselectAllBooks();
    if (index < 0 || index >= static_cast<int>(BooksSL->GetCount())) return;
    BooksSL->SetSelection(index);
    BooksSL->SetFirstItem(index);
}

void MultiBookImageF::SetOverallProgress(int done, int total) {
    // The range is set before the value, which has to lie within it. With no total the range is 1,
    // so (0, 0) shows an empty bar.
    Prog->SetRange(total > 0 ? total : 1);
    Prog->SetValue(done);
    ProgT->SetLabel(Percent(done, total));
}

// Expects 0 to 100, the range the gauge was made with; nothing is clamped here.
void MultiBookImageF::SetBookProgress(int percent) {
    ProgCur->SetValue(percent);
    ProgCurT->SetLabel(std::to_string(percent) + "%");
}

void MultiBookImageF::ShowRunDevice(const std::string& device) {
    Status->SetStatusText(core::AnsiToWx(device), 0);
}

void MultiBookImageF::SetCounts(int made, int failed) {
    Status->SetStatusText(core::Msg("made: ", "сделано: ") + std::to_string(made), 2);
    Status->SetStatusText(core::Msg("failed: ", "не сделано: ") + std::to_string(failed), 3);
}

}  // namespace multibook

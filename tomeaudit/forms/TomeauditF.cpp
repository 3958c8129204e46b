/*
 * Drives the search window: it builds the controls, runs the search on the GUI thread and acts on
 * the files found. RunSearch calls StartSearch, which works on this window through ISearchWindow;
 * rows_ holds the results, and the virtual list draws its cells straight from them. PumpEvents
 * lets clicks through during a search, so handlers can run inside it, and searching_ and
 * StopSearchRequested keep that in order. Rows and columns count from 1 in the search code and
 * from 0 in wxListCtrl, sizes are twips in the settings and pixels on screen, and this code
 * converts at each crossing.
 */
#include "tomeaudit/forms/TomeauditF.h"

#include <wx/artprov.h>
#include <wx/dnd.h>
#include <wx/mimetype.h>
#include <wx/settings.h>
#include <wx/statline.h>

#include <algorithm>
#include <cmath>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/ShellOpen.h"
#include "tomeaudit/FileNameHelpers.h"
#include "tomeaudit/StartUp.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/forms/SettingsF.h"

namespace tomeaudit {

namespace {

// The one search window, or null before Load and after the close.
TomeauditF* TheWindow = nullptr;
// The column of a row's whole path ("full", see ColumnKeys).
constexpr int32_t FullPathColumn = 6;

// The column widths of the result list in twips, by column.
inline constexpr int ColumnTwips[ColumnCount] = {2500, 2500, 550, 550, 1000, 1450, 8000, 0, 0};
// The list's repaint and the count's rewrite during a search: at most this often.
inline constexpr long RepaintMs = 100;
// During a search waiting events are let through at most this often (see PumpEvents).
inline constexpr long PumpMs = 30;
inline constexpr const char* ReadmeName = "TomeauditReadme.txt";

// Turns twips into whole pixels, rounded to the nearest: at 15 twips per pixel a width of 2500
// gives 166.67 and so 167.
int Px(float twips, float perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}

// The first seven keys belong to the columns with a width above zero; the zero-width ones after
// them are not offered for sorting or finding.
wxArrayString VisibleKeys() {
    wxArrayString keys;
    for (int i = 0; i < 7; ++i) keys.Add(ColumnKeys[i]);
    return keys;
}

// The desktop's viewer of plain text, started on the file from an argument list.
bool ViewAsText(const std::string& fsPath) {
    // The open command is asked for with a marker in place of the path and split into arguments
    // first; only then does the real path replace the marker. A path with spaces or quotes thus
    // stays one argument. Without a registered viewer the shell opens the file. The caller owns
    // the returned file type, hence the unique_ptr.
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromMimeType("text/plain"));
    const wxString marker = "fc-tomeaudit-file";
    wxString command;
    if (!type || !type->GetOpenCommand(&command, wxFileType::MessageParameters(marker)))
        return winapi::ShellOpenFile(fsPath);
    std::vector<std::string> args = winapi::SplitCommandLine(command.utf8_string());
    for (std::string& a : args)
        if (a == marker.utf8_string()) a = fsPath;
    return !args.empty() && winapi::StartProcess(args, winapi::SwNormal) != 0;
}

}  // namespace

// The list keeps a reference to the rows and no copy of their text, so whoever changes the rows
// must call Refill.
ResultListView::ResultListView(wxWindow* parent, const ResultRows& rows)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(560, 200),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
      rows_(rows) {}

void ResultListView::Refill() {
    SetItemCount(rows_.RowCount());
    // The same number of rows can hold new contents, so the repaint is asked for even when the
    // count did not change.
    Refresh();
}

wxString ResultListView::OnGetItemText(long item, long column) const {
    // List item 0 is row 1 of the results, while the column counts from 0 on both sides.
    const std::string text =
        rows_.CellText(static_cast<int32_t>(item + 1), static_cast<int32_t>(column));
    return core::Utf8ToWx(column == FullPathColumn ? ShownFullPath(text) : ShownCellText(text));
}

TomeauditF* TomeauditF::Current() {
    return TheWindow;
}

TomeauditF* TomeauditF::Load() {
    if (TheWindow) return TheWindow;
    // The pointer is set before the load step runs, so code called from there already finds the
    // window through Current.
    TheWindow = new TomeauditF();
    TheWindow->LoadWindow();
    return TheWindow;
}

TomeauditF::TomeauditF()
    : wxFrame(nullptr, wxID_ANY, core::Utf8ToWx(SearchWindowCaption)), TimerStartSeach(this) {
    BuildControls();
    BindEvents();
}

TomeauditF::~TomeauditF() {
    // The close handler has cleared the pointer by the time a closed frame is deleted, and a newer
    // window may be registered since.
    if (TheWindow == this) TheWindow = nullptr;
}

wxBoxSizer* TomeauditF::BuildTopRows(wxPanel* p) {
    auto* grid = new wxFlexGridSizer(2, 3, 4, 6);
    grid->AddGrowableCol(1, 1);
    // Without wxTE_PROCESS_ENTER the box would not send the Enter event that starts a search.
    FindWhatB =
        new wxTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    DirToSearchB = new wxComboBox(p, wxID_ANY);
    PathB = new core::NarrowButton(p, wxID_ANY, "...");
    PathB->SetBitmap(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_BUTTON));
    PathB->SetToolTip("assign search parameters");
    grid->Add(new wxStaticText(p, wxID_ANY, "find what"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(FindWhatB, 1, wxEXPAND);
    // The empty cell fills the third column of the first row; without it the "search dirs" label
    // would land there and shift the second row.
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(p, wxID_ANY, "search dirs"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(DirToSearchB, 1, wxEXPAND);
    grid->Add(PathB, 0, wxALIGN_CENTER_VERTICAL);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(grid, 0, wxEXPAND);
    return rows;
}

wxBoxSizer* TomeauditF::BuildListTools(wxPanel* p) {
    auto* sortBox = new wxStaticBoxSizer(wxHORIZONTAL, p, "sort by");
    SortedByL = new wxComboBox(sortBox->GetStaticBox(), wxID_ANY, "author", wxDefaultPosition,
                               wxDefaultSize, VisibleKeys(), wxCB_READONLY);
    SortAscendingB = new wxCheckBox(sortBox->GetStaticBox(), wxID_ANY, "ascending");
    sortBox->Add(SortedByL, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    sortBox->Add(SortAscendingB, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    auto* findBox = new wxStaticBoxSizer(wxHORIZONTAL, p, "find in found");
    wxWindow* fb = findBox->GetStaticBox();
    FindNameT =
        new wxTextCtrl(fb, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    // Unlike the sort box this one can be typed in, so BindEvents listens to its text as well as
    // to its selection.
    FindWhereL =
        new wxComboBox(fb, wxID_ANY, "author", wxDefaultPosition, wxDefaultSize, VisibleKeys());
    FindNameB = new core::NarrowButton(fb, wxID_ANY, "find");
    findBox->Add(FindNameT, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    findBox->Add(new wxStaticText(fb, wxID_ANY, "in"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    findBox->Add(FindWhereL, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    findBox->Add(FindNameB, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(sortBox, 0, wxRIGHT, 6);
    row->Add(findBox, 1);
    return row;
}

wxBoxSizer* TomeauditF::BuildBottomButtons(wxPanel* p) {
    FindB = new wxButton(p, wxID_ANY, "find");
    StopB = new wxButton(p, wxID_ANY, "stop");
    GoB = new wxButton(p, wxID_ANY, "go");
    ViewB = new wxButton(p, wxID_ANY, "view");
    DeleteB = new wxButton(p, wxID_ANY, "delete");
    AutoStartSearchB = new wxCheckBox(p, wxID_ANY, "auto-start search");
    HelpB = new wxButton(p, wxID_ANY, "help");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : std::initializer_list<wxWindow*>{FindB, StopB, GoB, ViewB, DeleteB})
        row->Add(w, 0, wxRIGHT, 4);
    row->Add(AutoStartSearchB, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    row->AddStretchSpacer();
    row->Add(HelpB, 0);
    // Each button waits for its condition: "find" for a word and a folder, "stop" for a running
    // search, the other three for a selected file that exists.
    for (wxWindow* w : std::initializer_list<wxWindow*>{FindB, StopB, GoB, ViewB, DeleteB})
        w->Disable();
    return row;
}

void TomeauditF::BuildControls() {
    auto* panel = new wxPanel(this);
    FileListL = new ResultListView(panel, rows_);
    // The cell box is a sibling of the list and stands in no sizer: ShowCellBox lays it over the
    // found cell, and a new layout leaves its place alone.
    EdCellT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY | wxBORDER_NONE);
    EdCellT->SetBackgroundColour(wxColour(0, 255, 255));
    EdCellT->SetForegroundColour(*wxBLACK);
    EdCellT->Hide();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(BuildTopRows(panel), 0, wxEXPAND | wxALL, 6);
    column->Add(BuildListTools(panel), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    column->Add(FileListL, 1, wxEXPAND | wxALL, 6);
    column->Add(BuildBottomButtons(panel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    panel->SetSizer(column);
    CreateStatusBar(1);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND);
    SetSizer(outer);
}

void TomeauditF::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, &TomeauditF::OnClose, this);
    // The timer is used for the auto-start alone, one search after loading.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        TimerStartSeach.Stop();
        RunSearch();
    });
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        EndCellEdit(*this);
        RunSearch();
    });
    FindWhatB->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { RunSearch(); });
    FindWhatB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnWordChanged(); });
    FindWhatB->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        if (!FindWhatB->IsEmpty()) FindWhatB->SelectAll();
        e.Skip();
    });
    StopB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The click can arrive from inside PumpEvents with the search still on the call stack, so
        // it only raises a flag for the search to act on.
        Tome().StopSearchRequested = true;
        StopB->Disable();
    });
    // Picking an entry would leave that single folder as the box's text; the text is made anew
    // from all the offered folders.
    DirToSearchB->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { MakeSearchInText(); });
    PathB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SettingsF::ShowSettings(this); });
    AutoStartSearchB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        Tome().AutoStartSearch = AutoStartSearchB->IsChecked() ? 1 : 0;
    });
    SortedByL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { SortFileList(*this); });
    SortAscendingB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SortFileList(*this); });
    // A changed word or column makes the last match meaningless, so the next press begins a new
    // find.
    FindNameT->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { IniFindLM(false); });
    FindWhereL->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { IniFindLM(false); });
    FindWhereL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { IniFindLM(false); });
    FindNameT->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        if (!FindNameT->IsEmpty()) FindText();
    });
    FindNameB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindText(); });
    EdCellT->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
        EndCellEdit(*this);
        FileListL->SetFocus();
    });
    ViewB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ViewFile(); });
    GoB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToFile(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); });
    DeleteB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelectedFiles(); });
    BindListEvents();
}

void TomeauditF::BindListEvents() {
    FileListL->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        // FindText selects rows too. Taken for a click, that would reset FoundPos to 0 and the
        // button to "find", and the next press could not go on after the match.
        if (selectingByCode_) return;
        CurrentItem = static_cast<int32_t>(e.GetIndex() + 1);
        IniFindLM(false);
        UpdateSelectedFile();
    });
    FileListL->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateSelectedFile(); });
    FileListL->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent&) { StartDrag(); });
    // The cell box goes when the list scrolls, changes size or is clicked.
    std::vector<wxWindow*> parts{FileListL};
    // Scroll, size and mouse events do not travel from a child window to its parent, so the
    // handler is bound to the list and to each of its direct children.
    for (wxWindow* child : FileListL->GetChildren()) parts.push_back(child);
    auto hide = [this](wxEvent& e) { OnListScrolled(e); };
    for (wxWindow* w : parts) {
        for (const auto& type :
             {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
              wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
              wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
            w->Bind(type, hide);
        w->Bind(wxEVT_SIZE, hide);
        w->Bind(wxEVT_MOUSEWHEEL, hide);
        w->Bind(wxEVT_LEFT_UP, hide);
    }
}

void TomeauditF::OnListScrolled(wxEvent& event) {
    // Scrolling and resizing count only while the list is hooked, whereas a released left button
    // ends the cell box at any time. Skip passes the event on; without it the list itself would
    // not scroll.
    if (listHooked_ || event.GetEventType() == wxEVT_LEFT_UP) {
        EdCellT->Hide();
        EndCellEdit(*this);
    }
    event.Skip();
}

// The order matters: the settings are read before the controls are filled from them, and the
// columns exist before PlaceFromSettings measures them.
void TomeauditF::LoadWindow() {
    InitGlobals();
    LoadSettings();
    FillControlsFromSettings();
    RegisterContextMenu();
    SetUpColumns();
    PlaceFromSettings();
    // The short one-shot delay lets LoadWindow return, so the search starts from the event loop
    // and not from within the load step.
    if (Tome().AutoStartSearch == 1) TimerStartSeach.StartOnce(100);
}

void TomeauditF::FillControlsFromSettings() {
    const TomeauditState& t = Tome();
    AutoStartSearchB->SetValue(t.AutoStartSearch != 0);
    SortAscendingB->SetValue(t.SortAscending != 0);
    std::vector<std::string> used;
    // Only the folders marked as used reach the search window; the settings window lists them all.
    for (int32_t i = 1; i <= t.LibraryFolderCount; ++i)
        if (t.LibraryFolderUsed[i]) used.push_back(t.LibraryFolders[i]);
    SetFolderItems(used);
}

void TomeauditF::PlaceFromSettings() {
    const TomeauditState& t = Tome();
    const float px = t.TwipsPerPixelX, py = t.TwipsPerPixelY;
    // The smallest size holds every control readably, and at least the
    // program's smallest frame.
    Layout();
    // Best size and list size are read after Layout, since both depend on the controls being in
    // place.
    const wxSize best = GetBestSize();
    const wxSize smallest(std::max(best.x, Px(t.MinFormWidth, px)),
                          std::max(best.y, Px(t.MinFormHeight, py)));
    SetMinSize(smallest);
    const wxRect screen = core::PlacementArea(this);
    // At its first size the list shows all its columns, as far as the screen allows.
    const int columns = ColumnsWidth() + GetSize().x - FileListL->GetSize().x;
    wxRect frame(Px(t.FormLeft, px), Px(t.FormTop, py),
                 std::max({smallest.x, Px(t.FormWidth, px), columns}),
                 std::max(smallest.y, Px(t.FormHeight, py)));
    // The size is cut to the screen before the position is clamped: with a frame wider than the
    // screen, the upper bound would fall below the lower one, which std::clamp does not allow. On
    // a screen from 0 to 1919 a frame 800 wide may start anywhere from 0 to 1919 - 800 + 1 = 1120.
    frame.width = std::min(frame.width, screen.width);
    frame.height = std::min(frame.height, screen.height);
    frame.x = std::clamp(frame.x, screen.x, screen.GetRight() - frame.width + 1);
    frame.y = std::clamp(frame.y, screen.y, screen.GetBottom() - frame.height + 1);
    SetSize(frame);
}

void TomeauditF::SetUpColumns() {
    const float px = Tome().TwipsPerPixelX;
    Tome().ColumnNames.assign(std::begin(ColumnKeys), std::end(ColumnKeys));
    Tome().ColumnWidths.clear();
    for (int i = 0; i < ColumnCount; ++i) {
        // A shown column is at least as wide as its heading.
        int width = Px(ColumnTwips[i], px);
        // A zero width stays zero: the column is hidden but keeps its index, which CellText relies
        // on. At 15 twips per pixel 550 twips give 37 pixels; a heading of 30 pixels plus 16
        // raises that to 46, and 690 twips are stored as text.
        if (width > 0)
            width = std::max(width, FileListL->GetTextExtent(ColumnKeys[i]).x + FromDIP(16));
        FileListL->AppendColumn(ColumnKeys[i], wxLIST_FORMAT_LEFT, width);
        Tome().ColumnWidths.push_back(std::to_string(static_cast<int>(width * px)));
    }
}

int TomeauditF::ColumnsWidth() const {
    // GetMetric answers -1 where a platform does not know the value, so it is raised to 0 before
    // it is added.
    int width = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, FileListL), 0) + 4;
    for (int i = 0; i < FileListL->GetColumnCount(); ++i) width += FileListL->GetColumnWidth(i);
    return width;
}

void TomeauditF::SetWord(const std::string& word) {
    FindWhatB->ChangeValue(core::Utf8ToWx(word));
    // ChangeValue sends no text event, so the state of "find" is brought up to date by hand.
    OnWordChanged();
}

// folders_ is what FolderItems gives to the search; the combo box only displays it. Clear also
// empties the box's text, so MakeSearchInText has to follow.
void TomeauditF::SetFolderItems(const std::vector<std::string>& folders) {
    folders_ = folders;
    DirToSearchB->Clear();
    for (const std::string& f : folders) DirToSearchB->Append(core::PathToWx(f));
    MakeSearchInText();
}

void TomeauditF::MakeSearchInText() {
    const std::string text = SearchInText(folders_);
    DirToSearchB->ChangeValue(core::PathToWx(text));
    if (text.empty())
        FindB->Disable();
    else if (!FindWhatB->IsEmpty())
        FindB->Enable();
}

void TomeauditF::OnWordChanged() {
    if (FindWhatB->IsEmpty())
        FindB->Disable();
    else
        FindB->Enable(!DirToSearchB->GetValue().empty());
}

void TomeauditF::RunSearch() {
    // A second start while a search runs is refused: the walk goes on.
    if (searching_) return;
    // PumpEvents can deliver Enter, a button press or the timer while StartSearch is still
    // running, and each of them ends up here; the flag is what turns them away.
    searching_ = true;
    EdCellT->Hide();
    StartSearch(*this);
    searching_ = false;
}

// Forgets the last match, so that the next press of the button starts a find and does not continue
// one.
void TomeauditF::IniFindLM(bool focusOnButton) {
    FindState.FindCaption = "find";
    FindState.FoundPos = 0;
    FindNameB->SetLabel("find");
    if (focusOnButton) FindNameB->SetFocus();
}

// FindState carries the place of the last match from one press to the next. A hit moves the
// selection and CurrentItem to the found row, scrolls to the cell and lays the cell box over it;
// otherwise the window beeps and the selection stays.
void TomeauditF::FindText() {
    wxBusyCursor busy;
    EndCellEdit(*this);
    const FindInFoundResult r =
        FindNextInFound(rows_, FindState, CurrentItem, core::WxToAnsi(FindWhereL->GetValue()),
                        CellTextOf(core::WxToUtf8(FindNameT->GetValue())), false, false);
    const std::string message = FindInFoundMessage(r.Outcome);
    if (!message.empty()) core::MsgInfo(message);
    if (r.Outcome != FindOutcome::Found) {
        FindNameB->SetLabel("find");
        wxBell();
        return;
    }
    selectingByCode_ = true;
    // A row count of 0 would give index -1, which stands for the whole list (see
    // DeleteSelectedFiles), hence the test.
    if (r.EntryRow >= 1) FileListL->SetItemState(r.EntryRow - 1, 0, wxLIST_STATE_SELECTED);
    CurrentItem = FindState.FoundRow;
    // ShowListCell scrolls and ShowCellBox selects the row, so both stay between the two settings
    // of selectingByCode_. The box comes second because it needs the cell's final position.
    ShowListCell(*this, FindState.FoundRow, r.Column + 1, false);
    ShowCellBox(r);
    selectingByCode_ = false;
    FindNameB->SetLabel("next");
    // The hook starts last: once listHooked_ is set, a scroll event hides the box, and the
    // scrolling just done must not.
    StartListHook(*this);
}

void TomeauditF::ShowCellBox(const FindInFoundResult& found) {
    const long item = FindState.FoundRow - 1;
    wxRect cell;
    // Without a rectangle for the cell no box is shown and the row is not selected.
    if (!FileListL->GetSubItemRect(item, std::max(found.Column, 0), cell)) return;
    // The cell's rectangle is relative to the list's client area, while the box is placed in the
    // panel.
    const wxPoint origin = FileListL->GetPosition() + FileListL->GetClientAreaOrigin();
    const int listRight =
        FileListL->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    // The box ends before the scroll bar: a cell at 400, 300 wide, with listRight 540 gets
    // min(299, 140) = 140. A cell wholly beyond that edge gives 0, not a negative width.
    const int width = std::max(0, std::min(cell.width - 1, listRight - cell.x));
    const std::string prefix = found.Column != 0 ? "  " : "";
    EdCellT->SetSize(origin.x + cell.x, origin.y + cell.y + 2, width, cell.height);
    EdCellT->ChangeValue(core::Utf8ToWx(ShownCellText(prefix + found.CellText)));
    // The box shows letters: the match's bytes in the cell (a letter kept as
    // its reference is several) counted as the letters they show.
    const auto shownLength = [](const std::string& cellBytes) {
        return static_cast<long>(core::Utf8ToWx(ShownCellText(cellBytes)).length());
    };
    // FoundPos counts from 1. In "war and peace" with "peace" found at 9, at is 8; in any column
    // but the first the two spaces in front make the selection run from 10 to 15. The offset must
    // not pass the end of the cell text, or substr throws.
    const size_t at = static_cast<size_t>(std::max(FindState.FoundPos - 1, 0));
    const long start = shownLength(prefix + found.CellText.substr(0, at));
    EdCellT->SetSelection(start, start + shownLength(found.CellText.substr(
                                             at, static_cast<size_t>(found.MatchLength))));
    EdCellT->Show();
    EdCellT->Raise();
    FileListL->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Gives row numbers from 1 in ascending order. GetNextItem looks after the index it gets, so -1
// begins with item 0.
std::vector<int32_t> TomeauditF::SelectedRows() const {
    std::vector<int32_t> rows;
    for (long i = FileListL->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = FileListL->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int32_t>(i + 1));
    return rows;
}

// Takes the first selected row. A file that no longer exists counts as no selection: the path is
// emptied, the three buttons go grey and the status bar is cleared.
void TomeauditF::UpdateSelectedFile() {
    SelectedPath.clear();
    const long item = FileListL->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (rows_.RowCount() > 0 && item >= 0)
        SelectedPath = rows_.CellText(static_cast<int32_t>(item + 1), FullPathColumn);
    const bool exists = !SelectedPath.empty() && core::FileExists(SelectedPath);
    if (!exists) SelectedPath.clear();
    for (wxButton* b : {GoB, ViewB, DeleteB}) b->Enable(exists);
    SetStatusText(core::Utf8ToWx(SelectedPath.empty() ? "" : ShownFullPath(SelectedPath)));
}

void TomeauditF::ViewFile() {
    // The file may have vanished since the row was selected, so the path is checked again right
    // before use.
    UpdateSelectedFile();
    if (SelectedPath.empty()) return;
    if (RunFileCommand)
        RunFileCommand("view", SelectedPath);
    else
        ViewAsText(core::ToFsPath(SelectedPath));
}

void TomeauditF::GoToFile() {
    UpdateSelectedFile();
    if (SelectedPath.empty()) return;
    // The file manager opens the file's folder.
    if (RunFileCommand)
        RunFileCommand("go", SelectedPath);
    else
        winapi::ShellOpenFile(
            core::ToFsPath(core::FileOperation(core::FaFolderPart, SelectedPath)));
}

namespace {

// The read-me (UTF-8 text, English and Russian) as a page that says so, kept
// in the instance's work folder.
std::string ReadmePage(const std::string& readme) {
    std::string text = core::ReadWholeFile(readme);
    // The ampersand has to be first: replaced later, it would spoil the references just written
    // for the angle brackets, which begin with one themselves.
    core::ReplaceAll(text, "&", "&amp;");
    core::ReplaceAll(text, "<", "&lt;");
    core::ReplaceAll(text, ">", "&gt;");
    const std::string page = core::JoinPath(core::InstanceWorkFolder(), "TomeauditReadme.htm");
    core::MakeDirWithParents(core::InstanceWorkFolder());
    core::WriteWholeFile(page,
                         "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                         "<title>Tomeaudit</title></head><body><pre>" +
                             text + "</pre></body></html>");
    return page;
}

}  // namespace

// The read-me opens in the program's own help window: a desktop without a
// program for text files shows it too.
void TomeauditF::ShowHelp() {
    const std::string path = core::JoinPath(core::Core().ProgramFolder, ReadmeName);
    if (core::FileExists(path)) {
        const std::string page = ReadmePage(path);
        core::HelpWindow()->ShowCurrentHelp(page, page, "Tomeaudit Help");
    } else {
        core::MsgInfo(core::Msg("help file not found\r\n", "файл помощи не найден\r\n") +
                      core::Utf8Text(core::ShownPath(path)));
    }
}

void TomeauditF::DeleteSelectedFiles() {
    if (rows_.RowCount() == 0) return;
    core::MsgAsk(core::Msg("delete selected files?", "удалить выбранные файлы?"), "",
                 core::Msg("Yes", "Да"), core::Msg("No", "Нет"));
    // The answer is compared with "yes" whatever language the buttons are in.
    if (core::MsgBoxResult().MsgBoxAnswer != "yes") return;
    std::vector<int32_t> selected = SelectedRows();
    // Rows are removed from the highest number down. Were row 2 removed before row 5, the latter
    // would have become row 4 and the wrong entry would go. Sorting through reverse iterators
    // gives this descending order.
    std::sort(selected.rbegin(), selected.rend());
    for (int32_t row : selected) {
        const std::string path = rows_.CellText(row, FullPathColumn);
        if (!core::FileExists(path)) continue;
        FileOperation(TfDelete, path);
        // Whether the file is really gone decides: if the deletion failed or was refused, its row
        // stays.
        if (!core::FileExists(path)) rows_.RemoveRow(row);
    }
    // The selection goes by index, and the indexes now name other rows, so it is cleared before
    // the list is refilled.
    FileListL->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    FileListL->Refill();
    UpdateSelectedFile();
}

// Drags the first selected file only, and only as a copy. DoDragDrop returns once the drag is
// over, so the data and the source can live on the stack.
void TomeauditF::StartDrag() {
    const long item = FileListL->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0) return;
    const std::string path = rows_.CellText(static_cast<int32_t>(item + 1), FullPathColumn);
    if (!core::FileExists(path)) return;
    wxFileDataObject data;
    data.AddFile(wxString::FromUTF8(core::ToFsPath(path)));
    wxDropSource source(data, FileListL);
    source.DoDragDrop(wxDrag_CopyOnly);
}

void TomeauditF::ExitTomeaudit() {
    const float px = Tome().TwipsPerPixelX, py = Tome().TwipsPerPixelY;
    const wxRect r = GetRect();
    // The reverse of Px: 800 pixels at 15 twips per pixel are saved as 12000.
    WindowPlacement frame{r.x * px, r.y * py, r.width * px, r.height * py, IsMaximized()};
    SaveSettings(frame, SortAscendingB->IsChecked() ? 1 : 0);
}

void TomeauditF::OnClose(wxCloseEvent&) {
    TimerStartSeach.Stop();
    // The close can arrive from inside a running search, which is asked to stop before the window
    // goes.
    Tome().StopSearchRequested = true;
    EndCellEdit(*this);
    ExitTomeaudit();
    // The settings window closes while TheWindow is still set, because its close handler sends the
    // folder list to TomeauditF::Current().
    if (SettingsF* settings = SettingsF::Current()) settings->Close(true);
    if (TheWindow == this) TheWindow = nullptr;
    Destroy();
}

std::string TomeauditF::SortedByText() const {
    return core::WxToAnsi(SortedByL->GetValue());
}

void TomeauditF::SetSortedByText(const std::string& text) {
    // The box is read-only, so the text has to be one of its entries.
    SortedByL->SetValue(core::AnsiToWx(text));
}

bool TomeauditF::SortAscendingChecked() const {
    return SortAscendingB->IsChecked();
}

void TomeauditF::HideCellEditor() {
    EdCellT->Hide();
}

void TomeauditF::HookList() {
    listHooked_ = true;
}

void TomeauditF::UnhookList() {
    listHooked_ = false;
}

// Takes row and column from 1 and answers in twips. If the list has no rectangle for the cell, the
// result is a CellGeometry as constructed.
CellGeometry TomeauditF::Geometry(int32_t row, int32_t column) const {
    const float px = Tome().TwipsPerPixelX, py = Tome().TwipsPerPixelY;
    CellGeometry g;
    wxRect cell;
    if (!FileListL->GetSubItemRect(row - 1, column - 1, cell)) return g;
    g.RowTop = cell.y * py;
    g.RowHeight = cell.height * py;
    g.HeaderLeft = cell.x * px;
    g.HeaderWidth = cell.width * px;
    g.ListWidth = FileListL->GetClientSize().x * px;
    return g;
}

void TomeauditF::ScrollList(int32_t dx, int32_t dy) {
    FileListL->ScrollList(dx, dy);
}

void TomeauditF::RedrawList() {
    // A redraw also writes the pending status text and restarts the RepaintMs interval.
    FlushList();
}

void TomeauditF::FocusList() {
    FileListL->SetFocus();
}

std::string TomeauditF::Word() const {
    return core::WxToUtf8(FindWhatB->GetValue());
}

std::vector<std::string> TomeauditF::FolderItems() const {
    return folders_;
}

void TomeauditF::PumpEvents() {
    // Calls closer than PumpMs to the last pump return at once: after one at 100 ms, a call at 110
    // does nothing and one at 131 pumps. Yield(true) makes a call from within another yield
    // harmlessly return instead of raising an error.
    if (clock_.Time() - lastPumpMs_ < PumpMs) return;
    lastPumpMs_ = clock_.Time();
    wxTheApp->Yield(true);
}

void TomeauditF::SetStatus(const std::string& text) {
    pendingStatus_ = text;
    // The text is always kept, but shown only if RepaintMs has passed since the last flush; an
    // empty text is shown at once. A text held back waits for a later flush, at the latest the one
    // in SearchEnded.
    if (text.empty() || clock_.Time() - lastFlushMs_ >= RepaintMs) FlushList();
}

void TomeauditF::FlushList() {
    lastFlushMs_ = clock_.Time();
    SetStatusText(core::AnsiToWx(pendingStatus_));
    FileListL->Refill();
}

void TomeauditF::Beep() {
    wxBell();
}

void TomeauditF::SearchStarting() {
    SetCursor(wxCursor(wxCURSOR_WAIT));
    // Path, selection and CurrentItem refer to the earlier results, so they are dropped and the
    // commands on a file are switched off.
    SelectedPath.clear();
    for (wxButton* b : {GoB, ViewB, DeleteB}) b->Disable();
    StopB->Enable();
    FileListL->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    CurrentItem = 0;
}

void TomeauditF::SearchEnded() {
    // Shows the last count and rows, which SetStatus may have held back.
    FlushList();
    StopB->Disable();
    SetCursor(wxNullCursor);
}

}  // namespace tomeaudit

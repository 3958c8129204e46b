/*
 * Shows the rule table and the comment of the logic object in native controls and turns clicks,
 * menus and typing into calls on it. The logic's documents hold the data: an edited box writes its
 * cell at once, and after a command ShowLogicState copies the documents back into the boxes. A box
 * and its cell are matched by row position and cell order, so SyncRows has to run after rows
 * change and before a box is looked up. Menu entries and the buttons other than Apply go through
 * RunCommand, which first takes in what was typed into the comment.
 */
#include "cleaner/forms/CleanUpF.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/settings.h>
#include <wx/statbox.h>

#include "bookdoc/LiveDocument.h"
#include "cleaner/CleanerHelp.h"
#include "cleaner/CleanerMessages.h"
#include "cleaner/CommentEditor.h"
#include "cleaner/RuleFile.h"
#include "cleaner/forms/DhtmlEditorF.h"
#include "cleaner/forms/FontDlgF.h"
#include "core/FileOperations.h"
#include "core/FormPlacement.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "platform/webview/WebViewSurface.h"

namespace cleaner {
namespace {

// The open window or null: the constructor sets it and the destructor clears it.
CleanUpF*& CleanUpSlot() {
    static CleanUpF* instance = nullptr;
    return instance;
}

// Replacement for the toolkit's dialogs; while it is null, the window uses WxCleanerDialogs.
ICleanerDialogs*& DialogsSlot() {
    static ICleanerDialogs* dialogs = nullptr;
    return dialogs;
}

// The wx form of a filter: the pairs without the closing "|".
wxString WxFilter(const std::string& filter) {
    std::string f = filter;
    // "Rules|*.bcf|" becomes "Rules|*.bcf". wx wants descriptions and patterns in pairs, and a
    // closing bar would start another, empty one.
    if (!f.empty() && f.back() == '|') f.pop_back();
    return core::Utf8ToWx(f);
}

// The toolkit's file dialogs and question box.
class WxCleanerDialogs : public ICleanerDialogs {
  public:
    explicit WxCleanerDialogs(wxWindow* owner) : owner_(owner) {}
    std::string AskOpenFile(const std::string& title, const std::string& filter,
                            const std::string& folder, bool multiple) override {
        // Paths cross the border twice: the folder is turned into file system form on the way in,
        // the chosen path back into the program's form on the way out. Cancel gives "".
        wxFileDialog d(owner_, core::Utf8ToWx(title), core::Utf8ToWx(core::ToFsPath(folder)), "",
                       WxFilter(filter),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST | (multiple ? wxFD_MULTIPLE : 0));
        if (d.ShowModal() != wxID_OK) return "";
        if (!multiple) return core::FromFsPath(core::WxToUtf8(d.GetPath()));
        wxArrayString names;
        d.GetFilenames(names);
        // A single file picked in a multiple dialog comes back as a plain path, in the same form
        // as from a single dialog.
        if (names.size() == 1) return core::FromFsPath(core::WxToUtf8(d.GetPath()));
        // The folder and the names, as a multi-selection comes back.
        std::string out = core::FromFsPath(core::WxToUtf8(d.GetDirectory()));
        // The parts are separated by zero bytes: two files give the folder, a zero byte, "a.bcf",
        // a zero byte and "b.bcf". The result must be split by its length, not read as a C string.
        for (const wxString& n : names) out += '\0' + core::FromFsPath(core::WxToUtf8(n));
        return out;
    }
    std::string AskSaveFile(const std::string& title, const std::string& filter,
                            const std::string& folder) override {
        wxFileDialog d(owner_, core::Utf8ToWx(title), core::Utf8ToWx(core::ToFsPath(folder)), "",
                       WxFilter(filter), wxFD_SAVE);
        return d.ShowModal() == wxID_OK ? core::FromFsPath(core::WxToUtf8(d.GetPath())) : "";
    }
    bool AskYesNo(const std::string& question) override {
        std::string text = question;
        // Turns CR LF into LF. After the CR is erased, `at` stands on the LF, so the next search
        // goes on from there and ends when no pair is left.
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.erase(at, 1);
        return wxMessageBox(core::Utf8ToWx(text), core::Utf8ToWx(core::DefaultMsgBoxTitle()),
                            wxYES_NO, owner_) == wxYES;
    }

  private:
    wxWindow* owner_;
};

// The row height of the table font: the height a text box of the table
// takes with it.
class WxRowHeightProbe : public IRowHeightProbe {
  public:
    explicit WxRowHeightProbe(CleanUpF* window) : window_(window) {}
    // The box is a child of the window and would stay there after the measurement.
    ~WxRowHeightProbe() override {
        if (box_) box_->Destroy();
    }
    // The page is not used: a hidden text box outside the visible area stands in for its input.
    // TableFont reads the settings at this moment, so the new font must already be stored there.
    void Load(const std::string&) override {
        box_ = new wxTextCtrl(window_, wxID_ANY, "1", wxPoint(-1000, -1000));
        box_->SetFont(window_->TableFont());
        box_->Hide();
    }
    // The box exists as soon as Load returns, so there is no page to wait for.
    bool Loaded() override { return box_ != nullptr; }
    int32_t InputHeight() override { return box_ ? box_->GetBestSize().y : 0; }

  private:
    CleanUpF* window_;
    wxTextCtrl* box_ = nullptr;
};

// A rule file dropped on the table.
class TableDrop : public wxFileDropTarget {
  public:
    explicit TableDrop(CleanUpF* window) : window_(window) {}
    // Only the first of several dropped files is taken. False, for an empty drop or a file the
    // logic refuses, tells the toolkit that nothing was accepted.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.empty()) return false;
        const std::string path = core::FromFsPath(core::WxToUtf8(files[0]));
        if (!window_->Logic().DropOnTable(path)) return false;
        // The file opens a moment later, after the drop has ended.
        window_->CallAfter([w = window_] { w->RunCommand(CleanerCommand::ReloadIfExists); });
        return true;
    }

  private:
    CleanUpF* window_;
};

// The table's column heads, in cell order, with their widths (0: a text column).
struct ColumnHead {
    const char* Caption;
    int32_t Width;
};
// These stand in the order of the cells in a page row; the controls of AddRowControls have to keep
// the same order.
const ColumnHead ColumnHeads[] = {
    {WinCaption(WinText::FindWhat), 0},           {WinCaption(WinText::ReplaceBy), 0},
    {WinCaption(WinText::Case), FlagColumnWidth}, {WinCaption(WinText::RegExp), RegExpColumnWidth},
    {WinCaption(WinText::Use), FlagColumnWidth},  {WinCaption(WinText::N), RowNumColumnWidth}};
// Number of grid columns, and of cells that follow a row element in the page. ElementOf and
// ControlOfElement reckon with it, so a new cell needs a change in the heads, the controls and
// both cell arrays.
constexpr int CellsPerRow = 6;

using Cmd = CleanerCommand;

using Entry = CleanerMenuEntry;
using Entries = std::vector<Entry>;
// The command None marks a separator; MakeMenu looks at that and not at the "-".
constexpr Entry Separator{"-", "", Cmd::None};

// The names are the keys for MenuItem. An entry of the menu bar ends in "U", which keeps it apart
// from the same command in a context menu.
const Entries FileMenu = {{"MnLoadU", WinCaption(WinText::Load), Cmd::Load},
                          {"MnNewU", WinCaption(WinText::New), Cmd::New},
                          {"MnImportOldU", WinCaption(WinText::ImportOld), Cmd::ImportOld},
                          Separator,
                          {"MnSaveU", WinCaption(WinText::Save), Cmd::Save},
                          {"MnSaveAsU", WinCaption(WinText::SaveAs), Cmd::SaveAs},
                          Separator,
                          {"MnDeleteCleanUpFileU", WinCaption(WinText::Delete), Cmd::DeleteFile}};
const Entries TableMenu = {
    {"MnAddU", WinCaption(WinText::AddRow), Cmd::AddRow},
    {"MnAddAfterU", WinCaption(WinText::AddRowAfter), Cmd::AddRowAfter},
    {"MnAddBeforeU", WinCaption(WinText::AddRowBefore), Cmd::AddRowBefore},
    Separator,
    {"MnCutRowU", WinCaption(WinText::CutRow), Cmd::CutRow},
    {"MnCopyRowU", WinCaption(WinText::CopyRow), Cmd::CopyRow},
    {"MnRemoveU", WinCaption(WinText::DeleteRow), Cmd::RemoveRow},
    Separator,
    {"MnPasteAfterU", WinCaption(WinText::PasteRowAfter), Cmd::PasteRowAfter},
    {"MnPasteBeforeU", WinCaption(WinText::PasteRowBefore), Cmd::PasteRowBefore},
    Separator,
    {"MnCleanTableU", WinCaption(WinText::CleanTable), Cmd::CleanTable},
    Separator,
    {"MnCheckAllU", WinCaption(WinText::CheckAll), Cmd::CheckAll},
    {"MnUnCheckAllU", WinCaption(WinText::UncheckAll), Cmd::UncheckAll},
    Separator,
    {"MnTableFontU", WinCaption(WinText::Font), Cmd::TableFont}};
const Entries CommentMenu = {
    {"MnCommentEditorU", WinCaption(WinText::CommentEditor), Cmd::CommentEditor},
    Separator,
    {"MnCommShowInIEU", WinCaption(WinText::ShowInWindow), Cmd::ShowComment}};
// Repeats the row commands of the menu bar's Table menu, without the cleaning of the table, and
// adds file commands. From here a command acts on the element under the click.
const Entries TablePopup = {
    {"MnAdd", WinCaption(WinText::AddRow), Cmd::AddRow},
    {"MnAddBefore", WinCaption(WinText::AddRowBefore), Cmd::AddRowBefore},
    {"MnAddAfter", WinCaption(WinText::AddRowAfter), Cmd::AddRowAfter},
    Separator,
    {"MnCutRow", WinCaption(WinText::CutRow), Cmd::CutRow},
    {"MnCopyRow", WinCaption(WinText::CopyRow), Cmd::CopyRow},
    {"MnRemove", WinCaption(WinText::DeleteRow), Cmd::RemoveRow},
    Separator,
    {"MnPasteAfter", WinCaption(WinText::PasteRowAfter), Cmd::PasteRowAfter},
    {"MnPasteBefore", WinCaption(WinText::PasteRowBefore), Cmd::PasteRowBefore},
    Separator,
    {"MnLoad", WinCaption(WinText::Load), Cmd::Load},
    {"MnSave", WinCaption(WinText::Save), Cmd::Save},
    {"MnSaveAs", WinCaption(WinText::SaveAs), Cmd::SaveAs},
    {"MnDeleteCleanUpFile", WinCaption(WinText::DeleteFile), Cmd::DeleteFile},
    Separator,
    {"MnCheckAll", WinCaption(WinText::CheckAll), Cmd::CheckAll},
    {"MnUnCheckAll", WinCaption(WinText::UncheckAll), Cmd::UncheckAll},
    Separator,
    {"MnFont", WinCaption(WinText::Font), Cmd::TableFont}};
const Entries CommentPopup = {
    {"MnCommentEditor", WinCaption(WinText::CommentEditor), Cmd::CommentEditor},
    Separator,
    {"MnCommShowInIE", WinCaption(WinText::ShowInWindow), Cmd::ShowComment},
    {"MnCommShowInNewIE", WinCaption(WinText::ShowInNewWindow), Cmd::ShowCommentInNewWindow}};

// Twips per pixel, needed because the pane geometry is reckoned in twips. The fallback of 15 fits
// 96 dots per inch, as an inch has 1440 twips.
float PixelTwips() {
    const float t = core::Globals().TwipsPerPixelY;
    return t > 0 ? t : 15.0f;
}

}  // namespace

CleanUpF* CleanUpF::Instance() {
    return CleanUpSlot();
}

// The pointer is only kept, not owned: the object must live as long as it is set. Null brings the
// toolkit's dialogs back.
void CleanUpF::UseDialogs(ICleanerDialogs* dialogs) {
    DialogsSlot() = dialogs;
}

// There is one window at a time: a second call raises the open one and ignores the new owner.
CleanUpF* CleanUpF::Show(wxWindow* owner) {
    if (CleanUpF* open = CleanUpSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new CleanUpF(owner);
    // The class's own static Show hides the one of the frame, so the base class is named.
    w->wxFrame::Show();
    return w;
}

CleanUpF::CleanUpF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::BookCleaner), wxDefaultPosition,
              wxSize(760, 560), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      logic_(std::make_unique<CleanUpWindow>(static_cast<ICleanerDialogs&>(*this))) {
    // Set first, so that Instance already answers while the window is being built.
    CleanUpSlot() = this;
    MakeMenus();
    MakeControls();
    core::FitWindowToControls(this);
    PlaceBelow(owner);
    FillStageLists();
    // The row height and the list width are set before Open, because the table page is laid out
    // with both. The controls must exist by then: the list gives the width and the window's font
    // the height.
    WxRowHeightProbe probe(this);
    logic_->TableRowHeight = MeasureTableRowHeight(probe);
    logic_->SetListWidth(ListDH->GetClientSize().x,
                         wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    logic_->Open();
    ShowLogicState();
    // Size events are bound only now, and OnSize returns while this flag is set, so building the
    // window does not cause a second layout of the table.
    opening_ = false;
    Bind(wxEVT_SIZE, &CleanUpF::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CleanUpF::OnClose, this);
}

CleanUpF::~CleanUpF() {
    // Only the window that holds the slot may clear it.
    if (CleanUpSlot() == this) CleanUpSlot() = nullptr;
    // The editor keeps a pointer to this window's comment document, which goes away with logic_,
    // so it has to be dropped first.
    if (DhtmlEditor().DhtmlEditorTarget == &logic_->Comment()) ResetDhtmlEditor();
    // The surface shows a document owned by logic_. Deleting it here, in the body, makes it go
    // before the members do.
    delete CommentDH;
    CommentDH = nullptr;
}

void CleanUpF::PlaceBelow(wxWindow* owner) {
    if (!owner) return;
    // Both rectangles are in screen coordinates. PlaceFormRelative writes the new place into
    // `form`; when it returns false the window stays where it is.
    const wxRect o = owner->GetScreenRect(), w = GetScreenRect();
    const core::FormRect reference{static_cast<float>(o.x), static_cast<float>(o.y),
                                   static_cast<float>(o.width), static_cast<float>(o.height)};
    core::FormRect form{static_cast<float>(w.x), static_cast<float>(w.y),
                        static_cast<float>(w.width), static_cast<float>(w.height)};
    // GetBottomRight is the last point inside the area, so one is added to get its far edge: an
    // area of 1920 by 1040 at 0, 0 gives 1919, 1039 and so 1920, 1040.
    const wxPoint screen = core::PlacementArea(this).GetBottomRight() + wxPoint(1, 1);
    if (core::PlaceFormRelative(reference, form, core::LeftToLeftTopToBottom, 0, 0,
                                static_cast<float>(screen.x), static_cast<float>(screen.y)))
        Move(static_cast<int>(form.Left), static_cast<int>(form.Top));
}

// ---- dialogs ----

std::string CleanUpF::AskOpenFile(const std::string& title, const std::string& filter,
                                  const std::string& folder, bool multiple) {
    // The dialog set by UseDialogs goes first, also in the two functions below; the toolkit's
    // object is made for one call with this window as owner.
    if (ICleanerDialogs* d = DialogsSlot()) return d->AskOpenFile(title, filter, folder, multiple);
    return WxCleanerDialogs(this).AskOpenFile(title, filter, folder, multiple);
}

std::string CleanUpF::AskSaveFile(const std::string& title, const std::string& filter,
                                  const std::string& folder) {
    if (ICleanerDialogs* d = DialogsSlot()) return d->AskSaveFile(title, filter, folder);
    return WxCleanerDialogs(this).AskSaveFile(title, filter, folder);
}

bool CleanUpF::AskYesNo(const std::string& question) {
    if (ICleanerDialogs* d = DialogsSlot()) return d->AskYesNo(question);
    return WxCleanerDialogs(this).AskYesNo(question);
}

// ---- menus ----

wxMenu* CleanUpF::MakeMenu(const Entries& entries, wxMenu* into) {
    // Without `into` a new menu is made, which the menu bar takes over. The context menus are
    // members of the window and are filled in place.
    wxMenu* menu = into ? into : new wxMenu;
    // The context menus act on the element under the click.
    const bool popup = into != nullptr;
    for (const Entry& e : entries) {
        if (e.Command == Cmd::None) {
            menu->AppendSeparator();
            continue;
        }
        wxMenuItem* item = menu->Append(wxID_ANY, e.Caption);
        item->SetHelp(e.Name);
        // wxID_ANY gives a fresh id for each item, so the id is the only link from a menu event
        // back to its command.
        menuEntries_[item->GetId()] = {e.Name, e.Command, popup};
    }
    return menu;
}

void CleanUpF::MakeMenus() {
    auto* bar = new wxMenuBar;
    MnuFileU = MakeMenu(FileMenu);
    MnuTableU = MakeMenu(TableMenu);
    MnuCommentU = MakeMenu(CommentMenu);
    bar->Append(MnuFileU, WinCaption(WinText::Script));
    bar->Append(MnuTableU, WinCaption(WinText::Table));
    bar->Append(MnuCommentU, WinCaption(WinText::Comment));
    SetMenuBar(bar);
    MakeMenu(TablePopup, &MnuCLeanUp);
    MakeMenu(CommentPopup, &MnuCLeanUpComment);
    // One handler serves the menu bar and both context menus. An id that is not in the map is
    // ignored.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        const auto it = menuEntries_.find(e.GetId());
        if (it != menuEntries_.end()) RunCommand(it->second.Command, it->second.FromPopup);
    });
}

// Finds the id by name, then asks the five menus in turn which of them holds it. Null for an
// unknown name.
wxMenuItem* CleanUpF::MenuItem(const std::string& name) const {
    for (const auto& [id, entry] : menuEntries_)
        if (entry.Name == name) {
            for (const wxMenu* m : std::initializer_list<const wxMenu*>{
                     MnuFileU, MnuTableU, MnuCommentU, &MnuCLeanUp, &MnuCLeanUpComment})
                if (wxMenuItem* item = m->FindItem(id)) return item;
        }
    return nullptr;
}

// ---- controls ----

void CleanUpF::MakeControls() {
    auto* panel = new wxPanel(this);
    ListDH = new wxScrolledWindow(panel, wxID_ANY);
    // A rate of 0 across leaves only vertical scrolling; the text columns are fitted to the width
    // instead.
    ListDH->SetScrollRate(0, 10);
    ListDH->SetBackgroundColour(*wxWHITE);
    // The list takes ownership of the drop target and deletes it.
    ListDH->SetDropTarget(new TableDrop(this));
    // The grid has no row objects: every six controls added make the next line. The heads
    // therefore go in first, and a row has to be added whole and in cell order.
    tableSizer_ = new wxFlexGridSizer(CellsPerRow, 0, 0);
    ListDH->SetSizer(tableSizer_);
    MakeHeader();
    ListDH->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // A Ctrl or Shift click outside every row ends the row selection.
        logic_->Editor().Click(-1, e.ControlDown(), e.ShiftDown());
        // Also needed after a plain click, which ends the selection in the editor but does not
        // repaint the boxes.
        ShowSelection();
        e.Skip();
    });
    CommBordP = new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 5));
    CommBordP->SetCursor(wxCursor(wxCURSOR_SIZENS));
    CommBordP->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    CommBordP->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // The strip is only 5 pixels high. With the mouse captured, the moves still arrive here
        // when the pointer leaves it.
        CommBordP->CaptureMouse();
        BorderPressed(e.GetY());
    });
    CommBordP->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { BorderMoved(e.GetY()); });
    CommBordP->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
        // Releasing a capture that is not held is an error in wx, and the capture may be gone
        // before the button comes up.
        if (CommBordP->HasCapture()) CommBordP->ReleaseMouse();
        BorderReleased();
    });
    CommentDH = new webview::WebViewSurface(panel);
    // The view's own menu is off, because SyncComment binds the right button to the window's
    // comment menu.
    CommentDH->View()->EnableContextMenu(false);
    // The pane is added with proportion 0 and so keeps this height, while the table, with
    // proportion 1, takes what is left.
    CommentDH->View()->SetMinSize(wxSize(-1, commentHeight_));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(ListDH, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    column->Add(CommBordP, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(CommentDH->View(), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(MakeBottomRows(panel), 0, wxEXPAND | wxALL, 4);
    column->Add(MakeStageRow(panel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(column);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizer(frame);
}

void CleanUpF::MakeHeader() {
    for (const ColumnHead& head : ColumnHeads) {
        auto* label = new wxStaticText(ListDH, wxID_ANY, head.Caption, wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxBORDER_SIMPLE);
        label->SetBackgroundColour(wxColour(0xe6, 0xe6, 0xe6));
        tableSizer_->Add(label, 0, wxEXPAND | wxLEFT, 2);
    }
}

wxSizer* CleanUpF::MakeBottomRows(wxWindow* parent) {
    auto group = [parent](const char* caption, std::initializer_list<wxWindow*> items) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, caption);
        for (wxWindow* w : items) box->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        return box;
    };
    auto button = [parent](const char* caption) { return new wxButton(parent, wxID_ANY, caption); };
    ApplyB = button(WinCaption(WinText::Apply));
    CleanAllB = new wxRadioButton(parent, wxID_ANY, WinCaption(WinText::Whole), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    CleanSelB = new wxRadioButton(parent, wxID_ANY, WinCaption(WinText::Selection));
    // Hidden third member of the radio group. A group cannot be cleared by unticking its buttons,
    // so ShowLogicState ticks this one to show neither scope. It must be made right after the
    // other two: the group runs on from the button with wxRB_GROUP.
    NoScopeB = new wxRadioButton(parent, wxID_ANY, "");
    NoScopeB->Hide();
    LoadB = button(WinCaption(WinText::Load));
    SaveB = button(WinCaption(WinText::Save));
    NewB = button(WinCaption(WinText::New));
    AddB = button(WinCaption(WinText::AddRow));
    RemoveB = button(WinCaption(WinText::RemRow));
    ComEditorB = button(WinCaption(WinText::Editor));
    ShowCommB = button(WinCaption(WinText::Show));
    HelpB = button(WinCaption(WinText::Help));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(group(WinCaption(WinText::LoadedBook), {ApplyB, CleanAllB, CleanSelB}), 0, wxRIGHT, 4);
    row->Add(group(WinCaption(WinText::Script), {LoadB, SaveB, NewB}), 0, wxRIGHT, 4);
    row->Add(group(WinCaption(WinText::Table), {AddB, RemoveB}), 0, wxRIGHT, 4);
    row->Add(group(WinCaption(WinText::Comment), {ComEditorB, ShowCommB}), 0, wxRIGHT, 4);
    row->Add(group("", {HelpB}), 0);
    // Apply is not in this list: it changes the loaded book, not the table, and has its own
    // handler.
    const std::pair<wxButton*, CleanerCommand> commands[] = {{LoadB, Cmd::Load},
                                                             {SaveB, Cmd::Save},
                                                             {NewB, Cmd::New},
                                                             {AddB, Cmd::AddRow},
                                                             {RemoveB, Cmd::RemoveRow},
                                                             {ComEditorB, Cmd::CommentEditor},
                                                             {ShowCommB, Cmd::ShowComment},
                                                             {HelpB, Cmd::Help}};
    for (const auto& [b, command] : commands)
        b->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { RunCommand(command); });
    core::ShowHelpOnF1(*this, *HelpB);
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickApply(); });
    // Both buttons are read on each change, as ticking one unticks the other. The scope is updated
    // before Apply is enabled from it.
    for (wxRadioButton* r : {CleanAllB, CleanSelB})
        r->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
            logic_->Scope.CleanAllB = CleanAllB->GetValue();
            logic_->Scope.CleanSelB = CleanSelB->GetValue();
            LoadedBookScopeReleased(logic_->Scope);
            ApplyB->Enable(ApplyButtonEnabled(logic_->Scope));
        });
    return row;
}

wxSizer* CleanUpF::MakeStageRow(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Holds the addresses of the member pointers, so the loop can store each new list in its
    // member.
    const std::tuple<wxComboBox**, const char*, CleanUpStage> stages[] = {
        {&InBeforeFormatL, WinCaption(WinText::InputFileBeforeFormatting), CleanUpStage::Before},
        {&InAfterFormatL, WinCaption(WinText::InputFileAfterFormatting), CleanUpStage::After},
        {&OutputL, WinCaption(WinText::OutputFileFb2), CleanUpStage::Output}};
    for (const auto& [list, caption, stage] : stages) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, caption);
        *list = new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
        box->Add(*list, 1, wxEXPAND);
        row->Add(box, 1, wxRIGHT, 4);
        // Plain copies for the lambdas: a structured binding cannot be captured before C++20, and
        // the stages array is gone by the time an event arrives.
        wxComboBox* l = *list;
        const CleanUpStage st = stage;
        // The list is filled afresh each time it drops down.
        l->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, l, st](wxCommandEvent&) { StageDropDown(l, st); });
        // Sent for the user's choice, which then becomes the binding of this stage.
        l->Bind(wxEVT_COMBOBOX, [this, l, st](wxCommandEvent&) { StageChosen(l, st); });
    }
    return row;
}

wxFont CleanUpF::TableFont() const {
    const core::SettingsState& s = core::Settings();
    // Rounds to whole points, halves up: 10.5 gives 11 and 9.4 gives 9. A size of 0 or less gives
    // 9.
    const int points = s.CleanerFontSize > 0 ? static_cast<int>(s.CleanerFontSize + 0.5f) : 9;
    return wxFont(wxFontInfo(points)
                      .FaceName(core::Utf8ToWx(s.CleanerFontName))
                      .Weight(s.CleanerFontBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
}

// ---- the table's rows ----

CleanUpF::RowControls CleanUpF::AddRowControls() {
    RowControls row;
    const TablePageStyle style = logic_->Style();
    // On a narrow list the reckoned width can shrink to nothing or below; 40 keeps the box usable,
    // and the height of a row is likewise kept at 8 or more.
    const int text = std::max(TextColumnWidth(style.ListWidthPx, style.ScrollBarPx), 40);
    const int height = std::max(logic_->TableRowHeight, 8);
    auto box = [&](int width, long flags) {
        auto* t =
            new wxTextCtrl(ListDH, wxID_ANY, "", wxDefaultPosition, wxSize(width, height), flags);
        t->SetFont(TableFont());
        return t;
    };
    auto tick = [&](int width) {
        return new wxCheckBox(ListDH, wxID_ANY, "", wxDefaultPosition, wxSize(width, height));
    };
    row.RepWhat = box(text, 0);
    row.RepBy = box(text, 0);
    row.Case = tick(FlagColumnWidth);
    row.RegExp = tick(RegExpColumnWidth);
    row.Enabled = tick(FlagColumnWidth);
    // Read-only, as the number comes from Renumber and is not typed.
    row.RowNum = box(RowNumColumnWidth, wxTE_CENTRE | wxTE_READONLY);
    // The order here sets the place in the grid and has to match the cell order used by ElementOf.
    for (wxWindow* cell : std::initializer_list<wxWindow*>{row.RepWhat, row.RepBy, row.Case,
                                                           row.RegExp, row.Enabled, row.RowNum}) {
        tableSizer_->Add(cell, 0, wxLEFT | wxTOP, 2);
        BindCell(cell);
    }
    return row;
}

// Ties a box to its cell. The position is looked up when an event arrives, not stored here,
// because rows move when others are added or removed.
void CleanUpF::BindCell(wxWindow* cell) {
    if (auto* box = dynamic_cast<wxTextCtrl*>(cell))
        box->Bind(wxEVT_TEXT, [this, cell](wxCommandEvent&) { CellEdited(cell); });
    else
        cell->Bind(wxEVT_CHECKBOX, [this, cell](wxCommandEvent&) { CellEdited(cell); });
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_UP})
        cell->Bind(type, [this, cell](wxMouseEvent& e) { CellMouse(cell, e); });
}

// The row element is followed by its cells, so cell k is at row + 1 + k. For a row at 10 the
// RegExp box (k = 3) gives 14. A control that is not in the table, or no control at all, gives -1.
int32_t CleanUpF::ElementOf(const wxWindow* control) const {
    const html::ElementCollection pageRows = logic_->Table().GetElementsByName("row");
    for (size_t r = 0; r < rows_.size(); ++r) {
        const RowControls& c = rows_[r];
        const wxWindow* cells[] = {c.RepWhat, c.RepBy, c.Case, c.RegExp, c.Enabled, c.RowNum};
        for (int k = 0; k < CellsPerRow; ++k) {
            if (cells[k] != control) continue;
            const html::Element* row = pageRows.Item(static_cast<int>(r));
            return row ? row->SourceIndex() + 1 + k : -1;
        }
    }
    return -1;
}

// The reverse of ElementOf: element 14 in the row at 10 gives 14 - 10 - 1 = 3, the RegExp box. An
// index outside 0 to 5 belongs to another row, and the search goes on. Null when no row matches.
wxWindow* CleanUpF::ControlOfElement(int32_t elementIndex) const {
    const html::ElementCollection pageRows = logic_->Table().GetElementsByName("row");
    for (size_t r = 0; r < rows_.size(); ++r) {
        const html::Element* row = pageRows.Item(static_cast<int>(r));
        const int k = row ? elementIndex - row->SourceIndex() - 1 : -1;
        if (k < 0 || k >= CellsPerRow) continue;
        const RowControls& c = rows_[r];
        wxWindow* cells[] = {c.RepWhat, c.RepBy, c.Case, c.RegExp, c.Enabled, c.RowNum};
        return cells[k];
    }
    return nullptr;
}

// Runs on each change of a box, so the page is up to date before any command reads it. The text
// goes from the toolkit through UTF-8 into the page's encoding.
void CleanUpF::CellEdited(wxWindow* cell) {
    html::Document& page = logic_->Table();
    html::Element* e = page.All(ElementOf(cell));
    if (!e) return;
    if (auto* box = dynamic_cast<wxTextCtrl*>(cell))
        SetCellValue(e, page.FromUtf8(core::WxToUtf8(box->GetValue())));
    else if (auto* tick = dynamic_cast<wxCheckBox*>(cell))
        SetCellTicked(e, tick->GetValue());
}

void CleanUpF::CellMouse(wxWindow* cell, wxMouseEvent& e) {
    const int32_t element = ElementOf(cell);
    if (e.GetEventType() == wxEVT_LEFT_DOWN) {
        // A Ctrl or Shift click selects rows; the box then takes no caret.
        if (logic_->Editor().Click(element, e.ControlDown(), e.ShiftDown())) {
            // Returning without Skip keeps the click from the box, which would otherwise take the
            // caret.
            ShowSelection();
            return;
        }
        // A plain click has just ended the selection in the editor, so the marking is taken off
        // the boxes.
        ShowSelection();
    } else if (e.GetEventType() == wxEVT_LEFT_UP) {
        // Remembered for the next command, because a click on a button or menu may move the focus
        // off the cell; CommandTarget uses it up.
        lastClickElement_ = element;
    } else {
        // The menu's command may remove this very box: it runs after the
        // box's own handling of the click has ended.
        lastClickElement_ = element;
        // The element's index is passed on and not the box, which need not exist any more when the
        // menu opens.
        CallAfter([this, element] { PopUpTableMenu(element); });
        return;
    }
    e.Skip();
}

// A destroyed window leaves its sizer by itself, so the grid needs no separate removal.
void CleanUpF::DestroyRowControls(const RowControls& c) {
    for (wxWindow* w : std::initializer_list<wxWindow*>{c.RepWhat, c.RepBy, c.Case, c.RegExp,
                                                        c.Enabled, c.RowNum})
        w->Destroy();
}

void CleanUpF::SyncRows() {
    const int32_t count = logic_->Table().GetElementsByName("row").Length();
    // Holds back the painting until Thaw, so the steps in between do not flicker; there must be no
    // return between the two.
    Freeze();
    if (logic_->TablePageCount() != shownTablePage_) {
        // A new page may have a new font, row height or width: new boxes.
        for (const RowControls& c : rows_) DestroyRowControls(c);
        rows_.clear();
        shownTablePage_ = logic_->TablePageCount();
    }
    while (static_cast<int32_t>(rows_.size()) < count) rows_.push_back(AddRowControls());
    while (static_cast<int32_t>(rows_.size()) > count) {
        DestroyRowControls(rows_.back());
        rows_.pop_back();
    }
    // The values go in before the marking, and both need the full number of boxes.
    SyncRowValues();
    ShowSelection();
    // Works out the scrolled height again for the new number of rows.
    ListDH->FitInside();
    ListDH->Layout();
    Thaw();
}

void CleanUpF::SyncRowValues() {
    const html::Document& page = logic_->Table();
    // Each column's cells once, in row order.
    auto column = [&](const char* name) { return page.GetElementsByName(name); };
    const html::ElementCollection what = column("RepWhat"), by = column("RepBy"),
                                  cs = column("Case"), rx = column("RegExp"),
                                  en = column("Enabled"), num = column("RowNum");
    auto text = [&](wxTextCtrl* box, const html::Element* cell) {
        const wxString value = core::Utf8ToWx(page.ToUtf8(CellValue(cell)));
        // An equal text is left alone, so the caret of the box being typed in does not jump.
        // ChangeValue, unlike SetValue, sends no text event and so does not call CellEdited.
        if (box->GetValue() != value) box->ChangeValue(value);
    };
    for (size_t r = 0; r < rows_.size(); ++r) {
        const int i = static_cast<int>(r);
        const RowControls& c = rows_[r];
        text(c.RepWhat, what.Item(i));
        text(c.RepBy, by.Item(i));
        c.Case->SetValue(CellTicked(cs.Item(i)));
        c.RegExp->SetValue(CellTicked(rx.Item(i)));
        c.Enabled->SetValue(CellTicked(en.Item(i)));
        text(c.RowNum, num.Item(i));
    }
}

// Marks rows first to last, which count from 1 while rows_ counts from 0. Without a selection both
// are 0, and the test for first > 0 leaves every row plain.
void CleanUpF::ShowSelection() {
    const auto [first, last] = logic_->Editor().SelectedRowNumbers();
    const wxColour marked = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    for (size_t r = 0; r < rows_.size(); ++r) {
        const int n = static_cast<int>(r) + 1;
        const bool on = first > 0 && n >= first && n <= last;
        // Only the text boxes carry the marking; the null colour gives them their default
        // background back.
        for (wxTextCtrl* box : {rows_[r].RepWhat, rows_[r].RepBy, rows_[r].RowNum}) {
            box->SetBackgroundColour(on ? marked : wxNullColour);
            box->Refresh();
        }
    }
}

// Call it after SyncRows, when the boxes of the new row exist.
void CleanUpF::FocusPendingCell(bool later) {
    const int32_t cell = logic_->Editor().PendingFocusCell();
    if (cell < 1) return;
    // Keeps the element's index and looks the box up when it runs; a box that has gone by then is
    // skipped.
    auto focus = [this, cell] {
        if (wxWindow* w = ControlOfElement(cell)) w->SetFocus();
    };
    // From a context menu the focus moves once the menu has closed.
    if (later)
        CallAfter(focus);
    else
        focus();
}

// ---- commands ----

int32_t CleanUpF::CommandTarget(bool fromPopup) {
    if (fromPopup) return menuElement_;
    if (lastClickElement_ >= 1) {
        const int32_t clicked = lastClickElement_;
        lastClickElement_ = -1;
        return clicked;
    }
    return ElementOf(wxWindow::FindFocus());
}

// The single way in for menus, buttons and a dropped file. Whatever the command did or refused,
// the window is brought up to date at the end.
void CleanUpF::RunCommand(CleanerCommand command, bool fromPopup) {
    // What was typed into the comment pane reaches the model first.
    CommentDH->ProcessMessages();
    switch (command) {
        case Cmd::None:
            break;
        case Cmd::ReloadIfExists:
            logic_->ReloadCleanUpTableIfFileExists();
            break;
        case Cmd::TableFont:
            ShowTableFontDialog();
            break;
        case Cmd::CommentEditor:
            ShowCommentEditor();
            break;
        case Cmd::Help:
            ShowCleanerHelp(CleanerHelpWindow::BookCleaner, 9000, 6000);
            break;
        case Cmd::ShowComment:
            ShowCommentInViewer(false);
            break;
        case Cmd::ShowCommentInNewWindow:
            ShowCommentInViewer(true);
            break;
        case Cmd::Load:
        case Cmd::New:
        case Cmd::ImportOld:
        case Cmd::Save:
        case Cmd::SaveAs:
        case Cmd::DeleteFile:
            FileCommand(command);
            break;
        case Cmd::AddRow:
        case Cmd::AddRowAfter:
        case Cmd::AddRowBefore:
        case Cmd::CutRow:
        case Cmd::CopyRow:
        case Cmd::RemoveRow:
        case Cmd::PasteRowAfter:
        case Cmd::PasteRowBefore:
        case Cmd::CleanTable:
        case Cmd::CheckAll:
        case Cmd::UncheckAll:
            RowCommand(command, fromPopup);
            break;
    }
    ShowLogicState();
}

// Only runs the edit on the page; the boxes still show the old rows when it returns.
RowEditOutcome CleanUpF::EditRows(CleanerCommand command, bool fromPopup) {
    RuleTableEditor& editor = logic_->Editor();
    // Read before the edit. Cut and copy from the menu bar go by this caret and leave the
    // remembered click for a later command.
    const int32_t caret = ElementOf(wxWindow::FindFocus());
    switch (command) {
        case Cmd::AddRow:
            return editor.AddRow("last", -1);
        case Cmd::AddRowAfter:
            return editor.AddRow("after", CommandTarget(fromPopup));
        case Cmd::AddRowBefore:
            return editor.AddRow("before", CommandTarget(fromPopup));
        case Cmd::CutRow:
        case Cmd::CopyRow:
            return editor.CopyRow(command == Cmd::CutRow, fromPopup ? menuElement_ : caret);
        case Cmd::RemoveRow:
            return editor.RemoveSelectedRow(CommandTarget(fromPopup));
        case Cmd::PasteRowAfter:
        case Cmd::PasteRowBefore:
            return editor.PasteRow(command == Cmd::PasteRowBefore, CommandTarget(fromPopup));
        case Cmd::CleanTable:
            editor.CleanTable();
            break;
        case Cmd::CheckAll:
        case Cmd::UncheckAll:
            editor.CheckAllRows(command == Cmd::CheckAll ? "check" : "uncheck");
            break;
        default:
            break;
    }
    // The commands that act on the whole table cannot be refused and end here.
    return RowEditOutcome::Done;
}

// The order matters: the boxes are brought into line first, then a refusal is reported, and only
// then can the focus go to a box of the new row.
void CleanUpF::RowCommand(CleanerCommand command, bool fromPopup) {
    const RowEditOutcome outcome = EditRows(command, fromPopup);
    SyncRows();
    logic_->Report(outcome);
    // A new or pasted row takes the caret.
    if (command == Cmd::AddRow || command == Cmd::AddRowAfter || command == Cmd::AddRowBefore ||
        command == Cmd::PasteRowAfter || command == Cmd::PasteRowBefore)
        FocusPendingCell(fromPopup);
}

void CleanUpF::FileCommand(CleanerCommand command) {
    switch (command) {
        case Cmd::Load:
            logic_->AskLoadCleanUpFile();
            break;
        case Cmd::New:
            logic_->NewCleanUpFile(false);
            break;
        case Cmd::ImportOld:
            logic_->ImportOldCleanUpFile();
            break;
        case Cmd::Save:
            logic_->WriteCleanUpFile(std::string());
            break;
        case Cmd::SaveAs:
            logic_->AskSaveCleanUpFileAs();
            break;
        case Cmd::DeleteFile:
            logic_->AskDeleteCleanUpFiles();
            break;
        default:
            break;
    }
}

// Copies the state of the logic into the controls. The comment is shown again only when its page
// count has changed, so a row command does not reload it.
void CleanUpF::ShowLogicState() {
    SyncRows();
    if (logic_->CommentPageCount() != shownCommentPage_) SyncComment();
    SetTitle(core::Utf8ToWx(logic_->Caption()));
    CleanAllB->SetValue(logic_->Scope.CleanAllB);
    CleanSelB->SetValue(logic_->Scope.CleanSelB);
    // Ticking the hidden button is what clears the two visible ones.
    if (!logic_->Scope.CleanAllB && !logic_->Scope.CleanSelB) NoScopeB->SetValue(true);
    ApplyB->Enable(ApplyButtonEnabled(logic_->Scope));
}

// The element is set only while the menu is up: PopupMenu returns after the menu has closed, and
// the command chosen there reads menuElement_ before it is reset.
void CleanUpF::PopUpTableMenu(int32_t elementIndex) {
    menuElement_ = elementIndex;
    PopupMenu(&MnuCLeanUp);
    menuElement_ = -1;
}

void CleanUpF::PopUpCommentMenu() {
    PopupMenu(&MnuCLeanUpComment);
}

// Takes the scope from the buttons once more and tests it again, so that a call without an allowed
// scope does nothing to the book.
void CleanUpF::ClickApply() {
    logic_->Scope.CleanAllB = CleanAllB->GetValue();
    logic_->Scope.CleanSelB = CleanSelB->GetValue();
    if (!ApplyButtonEnabled(logic_->Scope)) return;
    CleanUp_LoadedBook(bookdoc::LiveDocHooks().FileDoc(), *logic_, logic_->Scope);
}

// ---- comment ----

void CleanUpF::SyncComment() {
    html::Document& comment = logic_->Comment();
    if (CommentDH->Shown() != &comment || logic_->CommentPageCount() != shownCommentPage_) {
        shownCommentPage_ = logic_->CommentPageCount();
        // Base address for the comment's relative links and pictures, which are thus looked for in
        // the rule folder.
        const std::string base = "file://" + core::ToFsPath(core::Globals().CleanerFolder) + "/";
        CommentDH->ShowDocument(comment, base);
        // The handler of the earlier page is taken off first; with two of them one right click
        // would open the menu twice.
        comment.Off(commentMenuHandler_);
        commentMenuHandler_ = comment.On("mouseup", [this](html::Event& e) {
            // Button 2 is the right one. The menu opens after the event has been handled, since
            // its commands may change the comment that sent it.
            if (e.Button == 2) CallAfter([this] { PopUpCommentMenu(); });
        });
        return;
    }
    // The same page is already shown, so only its changes are passed to the view.
    CommentDH->SyncToView();
}

void CleanUpF::ShowCommentEditor() {
    const float px = PixelTwips();
    ShowDhtmlEditor(&logic_->Comment(), CommentEditorCaller, px, px,
                    WinCaption(WinText::BookCleanerCommentEditor), 1, this);
}

void CleanUpF::ShowCommentInViewer(bool newWindow) {
    // The viewer is to get the text as typed, so input still waiting in the pane is taken in
    // first.
    CommentDH->ProcessMessages();
    logic_->ShowCommentInViewer(newWindow);
}

// ---- table font ----

void CleanUpF::ShowTableFontDialog() {
    // Comes first, because the dialog fills its lists from the shared state when it loads.
    logic_->PrepareTableFontDialog();
    ShowFontDlg(0, 0, " Book Cleaner: Table Font", 1, this);
}

// The logic gets a probe to measure the new font with. Only when it reports a change is the table
// shown again.
void CleanUpF::FontDlg_BookCleanerFont() {
    WxRowHeightProbe probe(this);
    if (logic_->FontDlg_BookCleanerFont(probe)) ShowLogicState();
}

// ---- border ----

PaneGeometry CleanUpF::Panes() const {
    const float px = PixelTwips();
    PaneGeometry g;
    g.TableTop = ListDH->GetPosition().y * px;
    g.TableHeight = ListDH->GetSize().y * px;
    g.BorderTop = CommBordP->GetPosition().y * px;
    g.BorderHeight = CommBordP->GetSize().y * px;
    g.CommentTop = CommentDH->View()->GetPosition().y * px;
    g.CommentHeight = CommentDH->View()->GetSize().y * px;
    return g;
}

// The y of a mouse event is relative to the strip, not to the window, here and in BorderMoved.
void CleanUpF::BorderPressed(int y) {
    const float px = PixelTwips();
    const PaneGeometry g = Panes();
    borderDrag_.Press(y * px, g, px);
}

void CleanUpF::BorderMoved(int y) {
    if (!borderDrag_.Dragging()) return;
    const float px = PixelTwips();
    PaneGeometry g = Panes();
    // Move changes `g` in place; false means that nothing is to be moved. The new height is turned
    // back into pixels with rounding, so 1510 twips at 15 a pixel give 101, and it never falls
    // below 1.
    if (!borderDrag_.Move(y * px, g)) return;
    // The table takes what the comment pane gives up, and the other way round.
    commentHeight_ = std::max(1, static_cast<int>(g.CommentHeight / px + 0.5f));
    // The minimum size is what the sizer goes by; with SetSize alone the next layout would bring
    // the old height back.
    CommentDH->View()->SetMinSize(wxSize(-1, commentHeight_));
    CommentDH->View()->SetSize(wxSize(-1, commentHeight_));
    GetChildren().front()->Layout();
}

// ---- stage lists ----

void CleanUpF::FillStageLists() {
    const std::pair<wxComboBox*, CleanUpStage> lists[] = {{InBeforeFormatL, CleanUpStage::Before},
                                                          {InAfterFormatL, CleanUpStage::After},
                                                          {OutputL, CleanUpStage::Output}};
    for (const auto& [list, stage] : lists) {
        list->Clear();
        list->Append(core::Utf8ToWx(StageItemAtLoad(stage)));
        list->SetSelection(0);
    }
}

// Clearing the list also clears the name shown, so it is set again after the items are in.
void CleanUpF::StageDropDown(wxComboBox* list, CleanUpStage stage) {
    const StageListItems items = FillStageList(stage);
    list->Clear();
    for (const std::string& item : items.Items) list->Append(core::Utf8ToWx(item));
    list->SetValue(core::Utf8ToWx(items.Shown));
}

// The choice may have made another rule file current, so the whole window is brought up to date
// and not just the list.
void CleanUpF::StageChosen(wxComboBox* list, CleanUpStage stage) {
    logic_->ChooseStage(stage, core::WxToUtf8(list->GetValue()));
    ShowLogicState();
}

// ---- size and close ----

void CleanUpF::OnSize(wxSizeEvent& e) {
    // Lets the default handling of the size event go on, also when this function returns early.
    e.Skip();
    if (opening_ || IsIconized()) return;
    // Needed before the list is measured, or its old width would be read.
    Layout();
    const int width = ListDH->GetClientSize().x;
    // A change of height alone leaves the columns as they are, so the table is not built again.
    if (width == shownListWidth_) return;
    shownListWidth_ = width;
    logic_->SetListWidth(width, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    // The text columns depend on the list width, so the table page is built anew after the width
    // has been set; SyncRows then makes new boxes for it.
    logic_->LoadReplacementTable({true, 0});
    ShowLogicState();
}

void CleanUpF::OnClose(wxCloseEvent& e) {
    // Closing is never refused: unsaved edits are lost.
    logic_->ReleaseCleanUpWindow();
    // An editor open on this comment is closed while the document still exists.
    CloseDhtmlEditorOf(&logic_->Comment());
    // Lets the default handler go on and destroy the window.
    e.Skip();
}

}  // namespace cleaner

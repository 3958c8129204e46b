/*
 * Runs the window in which clean-up rules are edited as a table page, kept in rule files and
 * applied to the open book. RebuildCleanUpTable writes rows_ to a page file and navigates the
 * browser to it; once that has loaded, the mouse handler is bound and the surface shows the
 * document. The last typed values may still be in the view alone, so TakeTypedFields goes before
 * reading the table for a save, a rebuild or an apply. ReadCleanUpFile fills rows_ from the
 * current rule file, and a rebuild must follow to show them. Row indexes count from 0 in page
 * order, and negative ones mean no row.
 */
#include "kyr/forms/CleanUpF.h"

#include <wx/filedlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/FontChoice.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrState.h"
#include "kyr/MainCommands.h"
#include "platform/html/Browser.h"
#include "platform/html/TextRange.h"
#include "platform/webview/JsonArray.h"
#include "platform/webview/WebViewSurface.h"

namespace kyr {
namespace {

CleanUpF* theCleaner = nullptr;
const char* const PageFileName = "UserCleanUp.htm";
const char* const NoFileCaption = " Book Cleaner";

std::string PageFile() {
    return core::JoinPath(Kyr().UserCleanUpFolder, PageFileName);
}

// Rows repeat the same names, so a field is found by its name and the row's index; callers test
// the result for null.
html::Element* Nth(html::Document& page, const char* id, int i) {
    return page.GetElementsByName(id).Item(i);
}

}  // namespace

int32_t PageRuleRows::RowCount() const {
    return page_.GetElementsByName("RepWhat").Length();
}

// The i-th element of each name is taken to belong to row i, so the page must hold one of each
// field in each row. With a field left out of row 2, that field of row 3 would be read as row 2's.
CleanUpRule PageRuleRows::Row(int32_t i) const {
    auto value = [&](const char* id) {
        html::Element* e = Nth(page_, id, i);
        return e ? e->GetAttribute("value") : std::string();
    };
    // A tick is the presence of the attribute, whatever its value; that is why ticking sets it to
    // an empty text and unticking removes it.
    auto ticked = [&](const char* id) {
        html::Element* e = Nth(page_, id, i);
        return e && e->HasAttribute("checked");
    };
    return {value("RepWhat"), value("RepBy"), ticked("Case"), ticked("RegExp"), ticked("Enabled")};
}

CleanUpF* CleanUpF::Show() {
    if (!theCleaner) theCleaner = new CleanUpF();
    // Named with its class because the static Show of this class hides the inherited one.
    theCleaner->wxFrame::Show();
    theCleaner->Raise();
    return theCleaner;
}

CleanUpF* CleanUpF::Instance() {
    return theCleaner;
}

bool CleanUpF::Ready() const {
    // The surface can still show the document of an earlier build while the browser already holds
    // the next one, so the two are compared.
    return !rebuildPending_ && surface_->Shown() == browser_->GetDocument() && !surface_->Waiting();
}

CleanUpF::CleanUpF() : wxFrame(nullptr, wxID_ANY, "Book Cleaner"), dropTimer_(this) {
    BuildControls();
    BuildMenu();
    core::FileOperation(core::FaDeleteFiles, PageFile());
    // Comes before the first build, which lays out the rows read here. The result is not needed:
    // after a failure rows_ is empty and the table starts without rows.
    ReadCleanUpFile();
    SetClientSize(FromDIP(wxSize(507, 214)));
    Bind(wxEVT_CLOSE_WINDOW, &CleanUpF::OnClose, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (core::FileExists(droppedPath_)) LoadRuleFile(droppedPath_);
    });
    // A new width lays the columns out anew; the typed rows are read back first.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (rebuildPending_) return;
        // Dragging the border sends many size events; the flag folds them into one check after
        // they are handled. Only a width other than that of the last build leads to a rebuild, so
        // a change of height alone leaves the page as it is.
        rebuildPending_ = true;
        CallAfter([this] {
            rebuildPending_ = false;
            if (surface_->View()->GetClientSize().x != builtWidth_) RebuildCleanUpTable(true);
        });
    });
    RebuildCleanUpTable(false);
}

CleanUpF::~CleanUpF() {
    dropTimer_.Stop();
    if (theCleaner == this) theCleaner = nullptr;
    // Ends the surface as well, which the browser owns. It is done here because the browser's
    // callbacks use the drop timer and the dropped path, and these members are declared later and
    // so would be destroyed before it.
    browser_.reset();
}

void CleanUpF::BuildControls() {
    auto surface = std::make_unique<webview::WebViewSurface>(this);
    // Taken before the move below, which hands the surface to the browser; the raw pointer is
    // valid as long as browser_ lives.
    surface_ = surface.get();
    browser_ = std::make_unique<html::Browser>(std::move(surface));
    // Only the table page is shown; any other target is a dropped rule file.
    browser_->BeforeNavigate2 = [this](const std::string& url, bool& cancel) {
        cancel = url.find(PageFileName) == std::string::npos;
        if (!cancel) return;
        droppedPath_ = html::Browser::FilePathOfUrl(url);
        // Loading a rule file navigates again, so it waits for the timer instead of running inside
        // the navigation being cancelled. A second drop within the 200 ms replaces the path and
        // restarts the wait.
        dropTimer_.StartOnce(200);
    };
    browser_->DocumentComplete = [this](const std::string&) {
        // Done for each completed load, since every rebuild navigates again, and before the
        // document is shown.
        BindPage(Table());
        surface_->ShowDocument(Table(), "");
    };
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(surface_->View(), 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto button = [this, row](wxButton*& b, const char* caption, std::function<void()> run) {
        b = new core::NarrowButton(this, wxID_ANY, caption);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        row->Add(b, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    };
    button(AddB, "add", [this] { AddCleanUpRow("last", false); });
    button(RemoveB, "remove", [this] { RemoveSelectedCleanUpRow(false); });
    button(SaveB, "save", [this] { SaveCleanUpFile(); });
    button(SaveAsB, "save as", [this] { SaveCleanUpFileAs(); });
    // The command after the dialog runs even when the dialog was cancelled; the menu's "load" does
    // not run it.
    button(LoadB, "load", [this] {
        OpenCleanUpFile();
        RunKyrCommand("ShowSelectedFragmentInCleaner", "");
    });
    CleanL = new wxStaticText(this, wxID_ANY, "clean");
    row->Add(CleanL, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    const wxString scopes[] = {CleanWholeBook, CleanSelectedFragment, CleanFromCursorDown,
                               CleanFromCursorUp};
    CleanWhere =
        new wxComboBox(this, wxID_ANY, CleanWholeBook, wxDefaultPosition, wxDefaultSize, 4, scopes);
    row->Add(CleanWhere, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    button(ApplyB, "apply", [this] { CleanUpBookFragment(); });
    ApplyB->SetFont(ApplyB->GetFont().Bold());
    row->AddSpacer(2);
    sizer->Add(row, 0, wxTOP | wxBOTTOM, 2);
    SetSizer(sizer);
    SetMinSize(sizer->GetMinSize());
    // A rule file dropped on the table comes as a navigation the view does not follow.
    surface_->OnViewNavigating = [this](const std::string& url) {
        // Put off until the view's own event has ended. The browser then gets the address, and
        // BeforeNavigate2 tells the table page from a rule file.
        CallAfter([this, url] { browser_->Navigate(url); });
    };
}

void CleanUpF::BuildMenu() {
    struct Entry {
        const char* Caption;
        std::function<void()> Run;
    };
    const Entry entries[] = {{"add", [this] { AddCleanUpRow("last", true); }},
                             {"add before", [this] { AddCleanUpRow("before", true); }},
                             {"add after", [this] { AddCleanUpRow("after", true); }},
                             {"remove", [this] { RemoveSelectedCleanUpRow(true); }},
                             {"remove all", [this] { RemoveAllCleanUpRows(); }},
                             {"-", nullptr},
                             // Saves as the button does.
                             {"save", [this] { SaveCleanUpFile(); }},
                             {"save as", [this] { SaveCleanUpFileAs(); }},
                             {"load", [this] { OpenCleanUpFile(); }},
                             {"delete file", [this] { DeleteCleanUpFiles(); }},
                             {"-", nullptr},
                             {"check all", [this] { CheckAllCleanUpRows(true); }},
                             {"uncheck all", [this] { CheckAllCleanUpRows(false); }},
                             {"-", nullptr},
                             {"font", [this] { ChangeCleanUpTableFont(); }}};
    for (const Entry& e : entries) {
        // An entry without a function stands for a separator.
        if (!e.Run) {
            MnuCLeanUp.AppendSeparator();
            continue;
        }
        const int id = NewControlId();
        MnuCLeanUp.Append(id, e.Caption);
        // The handler keeps its own copy of the function, because the entries end with this method
        // while the menu lives on.
        Bind(
            wxEVT_MENU, [run = e.Run](wxCommandEvent&) { run(); }, id);
    }
}

void CleanUpF::BindPage(html::Document& page) {
    page.On("mouseup", [this](html::Event& e) {
        const int row = RowOfElement(e.SrcElement);
        if (e.Button == 2) {
            rightClickRow_ = row;
            // PopupMenu returns only when the menu is closed, so it is opened after the page's
            // event is done. The row is stored first, for the menu commands to use.
            CallAfter([this] { PopupMenu(&MnuCLeanUp); });
        } else if (e.Button == 1) {
            ClickRow(row, e.CtrlKey, e.ShiftKey);
        }
    });
}

html::Element* CleanUpF::RowElement(int row) {
    return row < 0 ? nullptr : Table().GetElementsByName("row").Item(row);
}

// Climbs from the clicked element to the row's SPAN and looks up its index: a click in a field of
// the second row gives 1. The caption gives -1 and a place outside the rows -2; RowElement answers
// null for both. The cast gives null at a parent that is no element, which ends the climb.
int CleanUpF::RowOfElement(html::Element* e) {
    for (; e; e = dynamic_cast<html::Element*>(e->Parent())) {
        if (e->GetAttribute("id") == "caption") return -1;
        if (e->TagName() == "SPAN" && e->GetAttribute("id") == "row") {
            const html::ElementCollection rows = Table().GetElementsByName("row");
            for (int i = 0; i < rows.Length(); ++i)
                if (rows.Item(i) == e) return i;
        }
    }
    return -2;
}

// Ctrl+click sets an anchor, and the next Ctrl or Shift click sets the other end and completes the
// range. Ctrl+click on row 1 and Shift+click on row 4 pick rows 1 to 4. Another Shift+click on row
// 2 keeps the anchor and gives 1 to 2, while a Ctrl+click there starts a new range at 2. A plain
// click drops the range.
void CleanUpF::ClickRow(int row, bool ctrl, bool shift) {
    lastClickRow_ = row;
    if (!ctrl && !shift) {
        anchorSet_ = rangeSelected_ = false;
        return;
    }
    // Shift has no meaning without an anchor or a range to extend; only the last clicked row is
    // remembered.
    if (shift && !anchorSet_ && !rangeSelected_) return;
    if (row < 0) {
        anchorSet_ = rangeSelected_ = false;
        return;
    }
    if (!anchorSet_ && !(rangeSelected_ && shift)) {
        anchorRow_ = otherEnd_ = row;
        anchorSet_ = true;
        rangeSelected_ = false;
    } else {
        otherEnd_ = row;
        anchorSet_ = false;
        rangeSelected_ = true;
    }
    // The second click may be above the anchor, so the ends are put in order here; the members
    // keep the order of the clicks.
    ShowRowSelection(std::min(anchorRow_, otherEnd_), std::max(anchorRow_, otherEnd_));
}

// All rows share one id, and querySelectorAll returns each of them in page order, so these indexes
// are the ones RowElement uses.
void CleanUpF::ShowRowSelection(int from, int to) {
    const std::string script =
        "(function(){var rows=document.querySelectorAll('#row');var a=rows[" +
        std::to_string(from) + "],b=rows[" + std::to_string(to) +
        "];if(!a||!b)return;var r=document.createRange();r.setStartBefore(a);"
        "r.setEndAfter(b);var s=window.getSelection();s.removeAllRanges();s.addRange(r);})()";
    // After the click's own handling in the page (which would move the caret)
    // and after any call that waits on the view.
    CallAfter([this, script] {
        surface_->AfterWait([this, script] {
            // The page may have been rebuilt while this waited, and the indexes could then mean
            // other rows.
            if (surface_->Shown() == browser_->GetDocument()) surface_->Script(script);
        });
    });
}

void CleanUpF::AddCleanUpRow(const std::string& where, bool fromMenu) {
    // Uses the style of the last build, so that the new row's columns line up with those already
    // there.
    const std::string empty = CleanUpEmptyRowMarkup(style_);
    const int row = fromMenu ? rightClickRow_ : lastClickRow_;
    html::Element* pre = Table().GetElementsByTagName("PRE").Item(0);
    if (where == "last" && pre) {
        pre->InsertAdjacentHtml("beforeEnd", empty);
        if (html::Element* last = RowElement(Table().GetElementsByName("row").Length() - 1))
            last->ScrollIntoView();
    } else if (html::Element* at = RowElement(row)) {
        // "before" and "after" need a clicked row; with none, RowElement gives null and nothing is
        // inserted.
        at->InsertAdjacentHtml(where == "before" ? "beforeBegin" : "afterEnd", empty);
    }
    // Only the page and the count change here. rows_ takes the new row over when a rebuild reads
    // the table back.
    rowCount_ = Table().GetElementsByName("row").Length();
    // The insertion may have moved the rows, so a remembered index could now mean another one.
    rightClickRow_ = lastClickRow_ = -1;
    surface_->SyncToView();
}

void CleanUpF::RemoveSelectedCleanUpRow(bool fromMenu) {
    if (rowCount_ == 0) return;
    // The elements are collected before the first is removed, since each removal moves the later
    // rows up: with row 1 gone, the old row 2 would answer to index 1 and the old row 3 to index
    // 2.
    std::vector<html::Element*> gone;
    if (!fromMenu && (anchorSet_ || rangeSelected_)) {
        for (int i = std::min(anchorRow_, otherEnd_); i <= std::max(anchorRow_, otherEnd_); ++i)
            gone.push_back(RowElement(i));
        anchorSet_ = rangeSelected_ = false;
    } else {
        // The menu removes the right-clicked row alone, even while a range is selected.
        gone.push_back(RowElement(fromMenu ? rightClickRow_ : lastClickRow_));
    }
    for (html::Element* e : gone)
        if (e) e->SetOuterHtml("");
    rowCount_ = Table().GetElementsByName("row").Length();
    rightClickRow_ = lastClickRow_ = -1;
    surface_->SyncToView();
}

// Empties the table and not the rule file, which keeps its rows until the next save.
void CleanUpF::RemoveAllCleanUpRows() {
    rows_.clear();
    rowCount_ = 0;
    firstBuild_ = true;  // nothing to read back
    RebuildCleanUpTable(false);
}

// Changes the Enabled ticks only; the Case and RegExp ticks of the rows stay as they are.
void CleanUpF::CheckAllCleanUpRows(bool check) {
    const html::ElementCollection use = Table().GetElementsByName("Enabled");
    for (int i = 0; i < use.Length(); ++i) {
        if (check)
            use.Item(i)->SetAttribute("CHECKED", "");
        else
            use.Item(i)->RemoveAttribute("checked");
    }
    surface_->SyncToView();
}

void CleanUpF::TakeTypedFields() {
    // While another document is shown, its fields would be written into rows they do not belong
    // to.
    if (surface_->Shown() != browser_->GetDocument()) return;
    std::string json;
    // Each field comes back as its id, a bar and its value, with 1 or 0 for a tick box.
    if (!surface_->Script(
            "JSON.stringify([].map.call(document.querySelectorAll('input'),function(e){"
            "return e.id+'|'+(e.type=='checkbox'?(e.checked?'1':'0'):e.value);}))",
            &json))
        return;
    const auto fields = webview::ParseJsonArray(json);
    if (!fields) return;
    html::Document& page = Table();
    std::map<std::string, int> seen;
    for (const std::string& field : *fields) {
        const size_t bar = field.find('|');
        if (bar == std::string::npos) continue;
        // Split at the first bar, so a typed bar survives: "RepBy|a|b" gives the id RepBy and the
        // value "a|b".
        const std::string id = field.substr(0, bar), value = field.substr(bar + 1);
        if (id == "caption") continue;
        // The counter of each id pairs the fields with the elements of the page: the third "Case"
        // sent by the view goes to index 2. This relies on the view and the document having the
        // rows in the same order.
        html::Element* e = Nth(page, id.c_str(), seen[id]++);
        if (!e) continue;
        if (id == "RepWhat" || id == "RepBy")
            page.SetAttributeUtf8(e, "value", value);
        else if (value == "1")
            e->SetAttribute("CHECKED", "");
        else
            e->RemoveAttribute("checked");
    }
}

// Reads the page document and not the view, so callers run TakeTypedFields first to include the
// latest typing.
std::vector<CleanUpRule> CleanUpF::ReadCleanUpTable() {
    const PageRuleRows rows(Table());
    std::vector<CleanUpRule> read;
    for (int i = 0; i < rows.RowCount(); ++i) read.push_back(rows.Row(i));
    return read;
}

void CleanUpF::SetCaptionOfFile() {
    const std::string& file = Kyr().CleanUpRuleFile;
    SetTitle(core::FileExists(file)
                 ? core::AnsiToWx(" " + core::FileOperation(core::FaFileName, file))
                 : core::Utf8ToWx(NoFileCaption));
}

void CleanUpF::RebuildCleanUpTable(bool readFirst) {
    SetCaptionOfFile();
    // Before the first build there is no table to read, and reading one would replace the rows
    // just loaded from the file with nothing.
    if (readFirst && !firstBuild_) {
        TakeTypedFields();
        rows_ = ReadCleanUpTable();
    }
    firstBuild_ = false;
    const KyrState& k = Kyr();
    // The size handler compares the view's width with this one to decide whether a new layout is
    // needed.
    builtWidth_ = surface_->View()->GetClientSize().x;
    // The view's width is passed on in twips: 500 pixels at 15 twips each make 7500. A very narrow
    // window still gets a column width of 40.
    style_.TextColumnWidth = std::max(
        40, CleanUpTextColumnWidth(surface_->View()->GetClientSize().x * k.TwipsPerPixelX));
    style_.FontName = k.CleanUpFontName;
    style_.FontSize = k.CleanUpFontSize;
    style_.FontBold = k.CleanUpFontBold;
    const std::string page = BuildCleanUpPage(style_, rows_);
    core::WriteWholeFile(PageFile(), page);
    rowCount_ = static_cast<int>(rows_.size());
    // Returns before the new page is shown; the rest happens in DocumentComplete, and Ready tells
    // when it is done.
    browser_->Navigate(PageFile());
}

// The table's font, chosen in the font dialog from the one it has now; a
// cancel changes nothing. The typed rows stay.
void CleanUpF::ChangeCleanUpTableFont() {
    KyrState& k = Kyr();
    core::FontChoice font{k.CleanUpFontName, static_cast<float>(k.CleanUpFontSize),
                          k.CleanUpFontBold};
    if (!core::AskFont(this, "Change viewer font", font)) return;
    k.CleanUpFontName = font.Name;
    // Rounded to a whole size and kept at 1 or more: 10.6 becomes 11, and 0.3 would round to 0 and
    // becomes 1.
    k.CleanUpFontSize = static_cast<int16_t>(std::max(1L, std::lround(font.Size)));
    k.CleanUpFontBold = font.Bold;
    RebuildCleanUpTable(true);
}

void CleanUpF::CleanUpBookFragment() {
    EditorState& ed = Kyr().Editor;
    if (!ed.View || !ed.Window) return;
    // The rules as typed, also a cell not yet left.
    TakeTypedFields();
    wxBusyCursor busy;
    // The class name space is written out because the method of the same name hides the function.
    // The rules are read from the page, so unsaved edits are applied too.
    kyr::CleanUpBookFragment(*ed.View->GetDocument(), PageRuleRows(Table()),
                             std::string(CleanWhere->GetValue().utf8_str()), *ed.Window);
    RunKyrCommand("SyncEditorView", "");
}

// ---- files

bool CleanUpF::ReadCleanUpFile() {
    const std::string& file = Kyr().CleanUpRuleFile;
    if (!core::FileExists(file)) {
        // A missing file, or no file at all, gives an empty table with the scope set to the whole
        // book.
        rows_.clear();
        rowCount_ = 0;
        CleanWhere->SetValue(CleanWholeBook);
        SetTitle(NoFileCaption);
        return false;
    }
    const auto content = DecodeCleanUpFile(core::ReadWholeFile(file));
    // An unreadable file is reported and leaves rows_ and the scope untouched, so that
    // LoadRuleFile can go back to the old file name.
    if (!content) {
        core::MsgInfo(Say(KyrText::BadFileSignature), "Kyr");
        return false;
    }
    CleanWhere->SetValue(core::Utf8ToWx(content->Scope));
    rows_ = content->Rows;
    rowCount_ = static_cast<int>(rows_.size());
    return true;
}

// The path should be that of an existing file, because ReadCleanUpFile empties rows_ for a missing
// one; the drop timer and OpenCleanUpFile test this first.
bool CleanUpF::LoadRuleFile(const std::string& path) {
    KyrState& k = Kyr();
    const std::string old = k.CleanUpRuleFile;
    k.CleanUpRuleFile = path;
    if (!ReadCleanUpFile()) {
        k.CleanUpRuleFile = old;
        return false;
    }
    // The table still shows the rows of the previous file; reading them back would overwrite the
    // ones just loaded.
    RebuildCleanUpTable(false);
    return true;
}

void CleanUpF::SaveCleanUpFile() {
    const std::string& file = Kyr().CleanUpRuleFile;
    // Without a current rule file nothing is saved; "save as" is what names one.
    if (file.empty()) return;
    TakeTypedFields();
    core::FileOperation(core::FaDeleteFiles, file);
    core::WriteWholeFile(file, EncodeCleanUpFile({std::string(CleanWhere->GetValue().utf8_str()),
                                                  ReadCleanUpTable()}));
}

std::string CleanUpF::ChooseFile(const std::string& title, bool save) {
    if (AskFile) return AskFile(title, save);
    wxFileDialog dlg(this, core::Utf8ToWx(title),
                     core::Utf8ToWx(core::ToFsPath(Kyr().UserCleanUpFolder)), "",
                     "CleanUp Files (*.dat)|*.dat", save ? wxFD_SAVE : wxFD_OPEN);
    // An empty text means the dialog was cancelled, and callers stop on it.
    return dlg.ShowModal() == wxID_OK ? core::FromFsPath(std::string(dlg.GetPath().utf8_str()))
                                      : std::string();
}

void CleanUpF::SaveCleanUpFileAs() {
    const std::string name = ChooseFile("Save CleanUp file as", true);
    if (name.empty()) return;
    const std::string fileName = core::FileOperation(core::FaFileName, name);
    if (core::FileExists(name)) {
        core::MsgAsk(Say(KyrText::RuleFileExists, fileName), Say(KyrText::FileExistsCaption),
                     Msg(KyrMsg::Yes), Msg(KyrMsg::No));
        // Any answer but "yes" leaves both the existing file and the current file name as they
        // were.
        if (core::MsgBoxResult().MsgBoxAnswer != "yes") return;
    }
    // Set before the save, which writes to the current rule file.
    Kyr().CleanUpRuleFile = name;
    SaveCleanUpFile();
    SetTitle(core::Utf8ToWx(" Book Cleaner: " + fileName));
}

void CleanUpF::OpenCleanUpFile() {
    const std::string name = ChooseFile("Load CleanUp file", false);
    if (!name.empty() && core::FileExists(name)) LoadRuleFile(name);
}

void CleanUpF::DeleteCleanUpFiles() {
    std::vector<std::string> paths;
    if (AskFilesToDelete) {
        paths = AskFilesToDelete();
    } else {
        wxFileDialog dlg(this, "Delete CleanUp file(s)",
                         core::Utf8ToWx(core::ToFsPath(Kyr().UserCleanUpFolder)), "",
                         "CleanUp Files (*.dat)|*.dat", wxFD_OPEN | wxFD_MULTIPLE);
        if (dlg.ShowModal() != wxID_OK) return;
        wxArrayString chosen;
        dlg.GetPaths(chosen);
        for (const wxString& p : chosen)
            paths.push_back(core::FromFsPath(std::string(p.utf8_str())));
    }
    DeletePaths(paths);
}

void CleanUpF::DeletePaths(const std::vector<std::string>& paths) {
    KyrState& k = Kyr();
    for (const std::string& path : paths) {
        if (!core::FileExists(path)) continue;
        // Compared without regard to case, as Windows file names are: "Rules.dat" and "rules.DAT"
        // are the same file.
        if (core::LowerAnsi(path) == core::LowerAnsi(k.CleanUpRuleFile)) {
            // Cleared before the rows are removed, because the rebuild that follows takes the
            // window's caption from this name.
            k.CleanUpRuleFile.clear();
            RemoveAllCleanUpRows();
            SetTitle(NoFileCaption);
        }
        core::FileOperation(core::FaDeleteFiles, path);
    }
}

void CleanUpF::OnClose(wxCloseEvent&) {
    // Cleared at once, since Destroy may delete the frame only later; a Show in between then makes
    // a new window instead of raising the closing one. Nothing is saved on closing, so unsaved
    // edits of the rules are lost.
    if (theCleaner == this) theCleaner = nullptr;
    core::FileOperation(core::FaDeleteFiles, PageFile());
    surface_->SetClosing(true);
    Destroy();
}

}  // namespace kyr

/*
 * Runs the editor's main window: it builds the menus, toolbar, view and status bars and turns the
 * user's actions into named commands on the book's document. A menu id leads through menuIds_ to
 * an item name, through items_ to a command, and then to SyncView, which carries the change to the
 * view; toolbar keys end in SyncView too. Events of the document and ticks of the timers go to
 * events_. The commands are registered before LoadHandling shows the first page. CloseProgram sets
 * closing_ first, and handlers that may still run test it.
 */
#include "kyr/forms/Form1.h"

#include <dlfcn.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "cleaner/FindReplace.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "kyr/BookFile.h"
#include "kyr/CaretNodes.h"
#include "kyr/CleanUpRules.h"
#include "kyr/EditingCommands.h"
#include "kyr/EditorKeys.h"
#include "kyr/EditorPages.h"
#include "kyr/ImageResources.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/PopupMenu.h"
#include "kyr/Validation.h"
#include "kyr/forms/BinaryListF.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/FbTagListF.h"
#include "kyr/forms/ImageViewerF.h"
#include "kyr/forms/KyrAboutF.h"
#include "kyr/forms/KyrEditHtmlWbF.h"
#include "kyr/forms/KyrFindView.h"
#include "kyr/forms/SchemaViewerF.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/SpecialCharactersF.h"
#include "kyr/forms/TempBookmarkTimer.h"
#include "kyr/forms/ToolListWindows.h"
#include "platform/webview/WebViewSurface.h"
#include "toolbar/forms/ToolbarAdapter.h"
#include "toolbar/forms/frmTBCustomise.h"

namespace kyr {
namespace {

// The single main window. The destructor clears it, so Instance() can return null, while Get()
// makes a window when there is none.
Form1* theForm = nullptr;
// The toolbar row's margins: beside the combo box, the schema box and the spacer.
constexpr int ToolbarRowMargins = 2 + 2 + 2 + 10;

// Moves the window up and left as far as it takes to lie whole on its
// screen's free area.
const int FirstTimerId = wxID_HIGHEST + 7100;

wxString Wx(const std::string& utf8) {
    return wxString::FromUTF8(utf8.c_str());
}

// A drop of files on the window or a status bar.
class KyrFileDrop : public wxFileDropTarget {
  public:
    explicit KyrFileDrop(std::function<void(const wxArrayString&)> take) : take_(std::move(take)) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        // Refusing an empty drop here lets the take_ callbacks read files[0] without a check.
        if (files.empty()) return false;
        take_(files);
        return true;
    }

  private:
    std::function<void(const wxArrayString&)> take_;
};

// Kyr's own button pictures beside the stock ones.
wxBitmap KyrPicture(int32_t picture, int size) {
    struct Own {
        int32_t Picture;
        const char* Letters;
        unsigned long Colour;
    };
    // Picture numbers 51 to 59 are drawn as coloured letters, so 53 gives "<<". Any other number
    // falls through to the toolbar's stock pictures.
    static const Own own[] = {{51, "Esc", 0x5A7FA8}, {52, ">>", 0x3A7D44},  {53, "<<", 0x3A7D44},
                              {54, "</>", 0xB5622E}, {55, "ABC", 0x8A3B3B}, {56, "Set", 0x44546A},
                              {57, "Rd", 0x2F6B8E},  {58, "V", 0x3B7A57},   {59, "xsd", 0x6F3B8A}};
    for (const Own& o : own)
        if (o.Picture == picture) return toolbar::LetteredPicture(o.Letters, o.Colour, size);
    return toolbar::ToolbarPicture(picture, size);
}

mainwin::ToolbarButton ButtonOf(const KyrToolbarEntry& e) {
    mainwin::ToolbarButton b;
    b.Key = e.Key;
    // The name the customiser lists (the bar shows pictures alone).
    b.Caption = e.Key;
    b.Tooltip = e.Tooltip;
    b.Image = e.Picture;
    // A table entry without a key stands for a separator.
    b.Style = e.Key.empty() ? mainwin::ButtonStyleSeparator : 0;
    return b;
}

// Gives the page of a web view the keys. The toolkit's focus call on the view
// gives them to the view's frame and takes them from a page that has them:
// the page's own widget is focused (a no-op when it has the keys already).
void FocusPage(wxWindow* view, void* page) {
    using GrabFocusFn = void (*)(void*);
    // The GTK function is looked up by name at run time, once. When the process does not have it,
    // or there is no page widget, the toolkit's SetFocus is used instead.
    static const auto grabFocus =
        reinterpret_cast<GrabFocusFn>(dlsym(RTLD_DEFAULT, "gtk_widget_grab_focus"));
    if (grabFocus && page)
        grabFocus(page);
    else
        view->SetFocus();
}

}  // namespace

Form1* Form1::Get() {
    if (!theForm) theForm = new Form1();
    return theForm;
}

Form1* Form1::Instance() {
    return theForm;
}

Form1::Form1() : wxFrame(nullptr, wxID_ANY, "Kyr"), events_(*this) {
    // The timers get consecutive ids, so OnTimer finds the KyrTimer value by subtracting
    // FirstTimerId: the id FirstTimerId + 2 is timer 2. The values of KyrTimer must therefore be
    // valid indexes of timers_.
    for (size_t i = 0; i < timers_.size(); ++i)
        timers_[i] = std::make_unique<wxTimer>(this, FirstTimerId + static_cast<int>(i));
    Bind(wxEVT_TIMER, &Form1::OnTimer, this, FirstTimerId,
         FirstTimerId + static_cast<int>(timers_.size()) - 1);
    BuildMenus();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildToolbarRow(this, sizer);
    BuildView(this, sizer);
    // A frame lays out one status bar by itself, the one CreateStatusBar makes. This second bar
    // for messages is an ordinary child and has to be placed by the sizer.
    StatusMsg = new wxStatusBar(this, wxID_ANY, 0);
    StatusMsg->SetFieldsCount(1);
    sizer->Add(StatusMsg, 0, wxEXPAND);
    Status = CreateStatusBar(5);
    // The file length panel holds the length of a book of some megabytes.
    const int lengthWidth = Status->GetTextExtent("file len:99 999 999").x + 16;
    // The negative width lets the first panel take the room that the four fixed ones leave.
    const int widths[] = {-1, 260, lengthWidth, 60, 90};
    Status->SetStatusWidths(5, widths);
    SetSizer(sizer);
    const KyrState& k = Kyr();
    SetMinSize(wxSize(static_cast<int>(k.MinFormWidth / k.TwipsPerPixelX),
                      static_cast<int>(k.MinFormHeight / k.TwipsPerPixelY)));
    auto drop = [this](const wxArrayString& files) { LoadDroppedFiles(files); };
    // A window owns its drop target and deletes it, so each of the three gets an object of its own
    // around the same callback.
    SetDropTarget(new KyrFileDrop(drop));
    Status->SetDropTarget(new KyrFileDrop(drop));
    StatusMsg->SetDropTarget(new KyrFileDrop(drop));
    Bind(wxEVT_CLOSE_WINDOW, &Form1::OnClose, this);
    Bind(wxEVT_MENU_OPEN, &Form1::OnMenuOpen, this);
    findView_ = std::make_unique<KyrFindView>(*this);
    cleaner::SetBookView(findView_.get());
    tmpBookmarkTimer_ = std::make_unique<TempBookmarkTimer>(
        [this] { return QuietViewDocument(); }, [this] { FocusView(); }, [this] { SyncView(); });
    // Bound after tmpBookmarkTimer_ is made, because OnResize uses it without a null check.
    Bind(wxEVT_SIZE, &Form1::OnResize, this);
    // The view's own resize reports (after the layout) bring the text back.
    surface_->View()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        if (!closing_) tmpBookmarkTimer_->ViewResized();
        e.Skip();
    });
    // Other windows reach the editor through these two pointers; the tag list, for one, takes its
    // default document from Editor.View. The destructor clears them again.
    Kyr().Editor.View = browser_.get();
    Kyr().Editor.Window = this;
    RegisterCommands();
    BuildToolbarObject();
    // Comes last: it sizes the window, which runs OnResize, and loads a page, for which the view,
    // the toolbar and the commands have to be ready.
    LoadHandling();
}

Form1::~Form1() {
    for (auto& t : timers_) t->Stop();
    tmpBookmarkTimer_->Stop();
    // Unhooks the find view only while it is still the registered one, so that a view set by
    // someone else survives.
    if (&cleaner::BookView() == findView_.get()) cleaner::SetBookView(nullptr);
    if (Kyr().Editor.Window == this) {
        Kyr().Editor.Window = nullptr;
        Kyr().Editor.View = nullptr;
    }
    if (theForm == this) theForm = nullptr;
    // clTB_ holds a plain pointer to the adapter and goes before it. Both go while the toolbar
    // still exists, as the base class destroys the child windows after this body.
    clTB_.reset();
    toolbarSide_.reset();
    browser_.reset();
}

void Form1::BuildMenus() {
    auto* bar = new wxMenuBar;
    for (const KyrMenu& m : KyrMenus()) {
        // A menu without a caption does not reach the bar, but the second loop still enters its
        // items in items_, so they can be run by name.
        if (m.Caption.empty()) continue;
        auto* menu = new wxMenu;
        for (const KyrMenuItem& item : m.Items) {
            if (item.Hidden) continue;
            if (item.Caption == "-") {
                menu->AppendSeparator();
                continue;
            }
            const int id = NewControlId();
            // The toolkit reads what follows the tab as the shortcut: the caption "Save" with the
            // accelerator "Ctrl+S" becomes "Save", a tab and "Ctrl+S".
            const std::string label =
                item.Caption + (item.Accelerator.empty() ? "" : "\t" + item.Accelerator);
            wxMenuItem* mi = menu->Append(id, Wx(label));
            mi->Enable(!item.Off);
            menuIds_[id] = item.Name;
            menuItems_[item.Name] = mi;
        }
        bar->Append(menu, Wx(m.Caption));
    }
    // items_ keeps pointers into the menu table, so that table must outlive the window. Hidden
    // items are entered as well, since ClickMenuItem and the popup menu look names up here.
    for (const KyrMenu& m : KyrMenus())
        for (const KyrMenuItem& item : m.Items)
            if (!item.Name.empty()) items_[item.Name] = &item;
    // The popup's ids are made once and used again for each popup, so OnMenu handles them like
    // those of the menu bar. A popup item's name must also occur in KyrMenus(), because
    // EditorPopupMenu reads its caption from items_.
    for (const KyrMenuItem& item : KyrPopupMenu().Items) {
        if (item.Hidden) continue;
        const int id = item.Caption == "-" ? wxID_SEPARATOR : NewControlId();
        if (id != wxID_SEPARATOR) menuIds_[id] = item.Name;
        popupIds_.push_back(id);
    }
    SetMenuBar(bar);
    Bind(wxEVT_MENU, &Form1::OnMenu, this);
}

void Form1::BuildToolbarRow(wxWindow* parent, wxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    TB = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    const wxString modes[] = {"schema", "namespace"};
    ValidateOptL = new wxComboBox(parent, wxID_ANY, "schema", wxDefaultPosition, wxDefaultSize, 2,
                                  modes, wxCB_READONLY);
    ValidateOptL->SetToolTip("validate against");
    SchemaFileL =
        new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    row->Add(TB, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(ValidateOptL, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    // This box alone stretches and takes the rest of the row. The borders here, the one of the
    // list and the spacer add up to ToolbarRowMargins, which has to change with them.
    row->Add(SchemaFileL, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    row->AddSpacer(10);
    sizer->Add(row, 0, wxEXPAND);
    ValidateOptL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        Kyr().Settings.ValidationMode = core::WxToUtf8(ValidateOptL->GetValue());
        UpdateSchemaControls();
    });
    // A file dropped here is taken as a schema, not opened as a book. Of several files the first
    // counts, and a refused one leaves the display as it was.
    SchemaFileL->SetDropTarget(new KyrFileDrop([this](const wxArrayString& files) {
        if (SetSchemaFile(core::FromFsPath(core::WxToUtf8(files[0])))) UpdateSchemaControls();
    }));
}

void Form1::BuildToolbarObject() {
    toolbar::ToolbarKeys keys;
    // What a button's command changed in the book goes to the view, as
    // after a menu item.
    keys.Run = [this](const std::string& key) {
        const bool ran = RunKyrToolbarKey(key);
        // The command may have closed the program. In that case the view must not be touched any
        // more.
        if (ran && !closing_ && Instance() == this) SyncView();
        return ran;
    };
    keys.Available = [](const std::string& key) { return FindKyrToolbarEntry(key) != nullptr; };
    keys.Picture = KyrPicture;
    keys.PictureCount = 60;
    // Small pictures leave room for the schema boxes after the last button.
    keys.PictureSize = 16;
    toolbarSide_ = std::make_unique<toolbar::ToolbarAdapter>(*this, TB, nullptr, keys);
    // Toolbar positions count from 1, so Count() + 1 appends: the first button goes to position 1.
    for (const KyrToolbarEntry& e : DefaultKyrToolbar())
        toolbarSide_->Insert(toolbarSide_->Count() + 1, ButtonOf(e));
    TB->Realize();
    TB->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { ShowToolbarCustomiser(); });
    clTB_ = std::make_unique<mainwin::ClTB>();
    clTB_->RegAppName = "Kyr";
    clTB_->RegSection = "Settings";
    clTB_->SetTbar(toolbarSide_.get());
    clTB_->TBImages = clTB_->TBHotImages = clTB_->TBImagesL = clTB_->TBHotImagesL =
        clTB_->LVImages = 1;
    clTB_->LoadTBFromReg();
    MoveSchemaControls();
}

void Form1::BuildView(wxWindow* parent, wxSizer* sizer) {
    auto surface = std::make_unique<webview::WebViewSurface>(parent);
    // The browser takes ownership of the surface in the next step; surface_ is just a borrowed
    // pointer and is valid as long as browser_ lives.
    surface_ = surface.get();
    browser_ = std::make_unique<html::Browser>(std::move(surface));
    browser_->BeforeNavigate2 = [this](const std::string& url, bool& cancel) {
        events_.BeforeNavigate(url, cancel);
    };
    browser_->DocumentComplete = [this](const std::string&) {
        html::Document* doc = browser_->GetDocument();
        // The handlers are bound anew for the document that has just completed, before events_
        // hears of it, so that nothing done there misses them.
        BindDocument(*doc);
        events_.DocumentComplete(*doc);
    };
    // A file dropped on the view comes as a navigation the view does not follow.
    surface_->OnViewNavigating = [this](const std::string& url) {
        // The navigation waits until the view's own callback has returned. The address is captured
        // by value, because the parameter is a reference that may be gone by then.
        CallAfter([this, url] { browser_->Navigate(url); });
    };
    // What the view typed joins the run of typing, one undo step.
    surface_->OnViewEdited = [this] {
        if (html::Document* doc = browser_->GetDocument()) CountTypedStep(*doc);
    };
    // The page hands Ctrl+Z and Ctrl+Y over as commands: Kyr's multi-step undo.
    surface_->OnViewCommand = [this](const std::string& command) {
        if (command != "undo" && command != "redo") return;
        RunKyrCommand(command == "undo" ? "UndoEdits" : "RedoEdits", "");
        SyncView();
    };
    surface_->View()->Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent& e) {
        // The command may not be registered yet, or not be available at the moment, so it is asked
        // for before it runs. It does nothing unless the find window is open.
        if (KyrCommandAvailable("RestoreSelectionAndScroll"))
            RunKyrCommand("RestoreSelectionAndScroll", "");
        e.Skip();
    });
    sizer->Add(surface_->View(), 1, wxEXPAND);
}

void Form1::BindDocument(html::Document& doc) {
    doc.On("readystatechange", [this, &doc](html::Event&) { events_.ReadyStateChange(doc); });
    doc.On("mousedown", [this, &doc](html::Event& e) { events_.MouseDown(doc, e); });
    doc.On("mouseup", [this, &doc](html::Event& e) { events_.MouseUp(doc, e); });
    doc.On("dblclick", [this, &doc](html::Event& e) { events_.DblClick(doc, e); });
    // A false ReturnValue cancels the browser's own action. Dragging text and the engine's context
    // menu are both switched off, and the editor shows its own popup menu instead.
    doc.On("dragstart", [](html::Event& e) { e.ReturnValue = false; });
    doc.On("contextmenu", [](html::Event& e) { e.ReturnValue = false; });
    doc.On("keydown", [&doc](html::Event& e) {
        FileDocKeyDown(doc, e.KeyCode, e.CtrlKey, e.AltKey, e.ShiftKey);
    });
    doc.On("focusout", [](html::Event&) {
        if (KyrCommandAvailable("ShowSelectedFragmentInCleaner"))
            RunKyrCommand("ShowSelectedFragmentInCleaner", "");
    });
    doc.GetWindow().On("scroll", [this](html::Event&) { events_.Scroll(); });
}

void Form1::PushCancelState() {
    webview::ViewCancelState state;
    // The surface is told in advance what to cancel. The drag matches the dragstart handler in
    // BindDocument, and the keys are those the editor claims for itself.
    state.DragStart = true;
    for (const EditorKeyClaim& c : ClaimedEditorKeys())
        state.Keys.push_back({c.KeyCode, c.Ctrl, c.Alt, c.Shift, false});
    surface_->SetCancelState(state);
}

void Form1::ShowDocument(html::Document& doc) {
    if (closing_) return;
    const std::string path = html::Browser::FilePathOfUrl(doc.Url());
    const std::string folder =
        path.empty() ? "" : core::ToFsPath(core::FileOperation(core::FaFolderPart, path));
    surface_->ShowDocument(doc, folder.empty() ? "" : "file://" + folder);
    PushCancelState();
    KeepSelectionWhenUnfocused();
}

// The script wraps fc.select and remembers a copy of a non-empty range the program selects. When
// the selection then changes, it gives up its copy if the page has the focus or another text is
// selected; otherwise it puts the range back. That raises the same event again, which ends at the
// same() test instead of looping. A flag on the page stops a second wrapping, and a new page
// starts without the flag, so ShowDocument calls this for each one.
void Form1::KeepSelectionWhenUnfocused() {
    // The engine drops a selection that the program gave the page (a found
    // word) once the page is without the keys (the find window has them):
    // the page puts it back, as the program's editor keeps its selection
    // shown without the keys. A selection the reader makes is left alone.
    // Sent straight to the page, into the world of the view's own script:
    // the rest of a long book still comes in.
    webview::RunViewScript(
        surface_->View(),
        "(function(){if(window.kyrKeepsSelection||!window.fc)return;"
        "window.kyrKeepsSelection=true;var kept=null,select=fc.select;"
        "function same(a,b){return a.compareBoundaryPoints(Range.START_TO_START,b)==0&&"
        "a.compareBoundaryPoints(Range.END_TO_END,b)==0;}"
        "fc.select=function(){var r=select.apply(this,arguments),s=window.getSelection();"
        "kept=s.rangeCount&&!s.isCollapsed?s.getRangeAt(0).cloneRange():null;return r;};"
        "document.addEventListener('selectionchange',function(){if(!kept)return;"
        "var s=window.getSelection(),now=s.rangeCount?s.getRangeAt(0):null;"
        "if(now&&same(now,kept))return;"
        "if(document.hasFocus()||(now&&!now.collapsed)){kept=null;return;}"
        "s.removeAllRanges();s.addRange(kept);});})()",
        nullptr, webview::WebViewSurface::ScriptTimeoutMs, nullptr, webview::BridgeWorld);
}

void Form1::LoadHandling() {
    KyrState& k = Kyr();
    const float px = k.TwipsPerPixelX, py = k.TwipsPerPixelY;
    const KyrSettings& s = k.Settings;
    // Places are stored in twips and divided into pixels: a left edge of 1500 at 15 twips per
    // pixel is 100. CloseProgram multiplies them back.
    SetSize(static_cast<int>(s.WindowLeft / px), static_cast<int>(s.WindowTop / py),
            static_cast<int>(s.WindowWidth / px), static_cast<int>(s.WindowHeight / py));
    // The first run opens wide enough for every toolbar button and the
    // schema boxes after them.
    if (k.NoSettingsFile) WidenToTheToolbarRow();
    k.Editor.UndoCount = 0;
    ValidateOptL->SetValue(s.ValidationMode == "namespace" ? "namespace" : "schema");
    UpdateSchemaControls();
    DeleteTemporaryFiles(true);
    if (k.NoSettingsFile)
        ShowWelcomePage(*browser_);
    else
        ShowBlankPage(*browser_, *this, "", "", "", false, false);
    // Cleared after both tests above, so a later ReloadForm1 neither widens the window nor shows
    // the welcome page again.
    k.NoSettingsFile = false;
}

int Form1::SchemaBoxLeastWidth() const {
    // Room for the longer of the standard schema name and the text now shown, plus 24 pixels.
    // MoveSchemaControls reserves this width, so a longer schema name leaves less for the toolbar.
    return std::max(SchemaFileL->GetTextExtent("VuviderBook.xsd").x,
                    SchemaFileL->GetTextExtent(SchemaFileL->GetValue()).x) +
           24;
}

void Form1::WidenToTheToolbarRow() {
    const int row = TB->GetBestSize().x + ValidateOptL->GetBestSize().x + SchemaBoxLeastWidth() +
                    ToolbarRowMargins;
    const int frame = GetSize().x - GetClientSize().x;
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The right edge stays on the first display: a row of 1100 with a frame of 10, in a window at
    // 200 on an area 1280 wide from 0, gives the smaller of 1110 and 1080. The next line lets the
    // window grow but never shrink.
    const int width = std::min(row + frame, area.width - std::max(0, GetPosition().x - area.x));
    if (width > GetSize().x) SetSize(width, GetSize().y);
}

void Form1::ReloadForm1() {
    LoadHandling();
}

void Form1::RegisterCommands() {
    RegisterEditingCommands(*browser_);
    RegisterMainCommands();
    RegisterFileCommands();
    RegisterToolCommands();
    RegisterToolWindowCommands();
}

// The tool windows that work on the editor's document.
void Form1::RegisterToolWindowCommands() {
    auto& c = EditorCommands();
    c["ShowSpecialCharacters"] = [this](html::Document&, const std::string&) {
        SpecialCharactersF::Show(this);
    };
    // The suite's spell check, on the editor's book, not owned.
    c["ShowSpellCheck"] = [](html::Document&, const std::string&) {
        convert::SpellCheckF::Show(nullptr);
    };
    c["ShowAbout"] = [this](html::Document&, const std::string&) {
        KyrAboutF::ShowModalAbout(this);
    };
    c["ShowBinaryList"] = [this](html::Document&, const std::string&) {
        BinaryListF::GetBinaryTags(this);
    };
    c["ShowImageResource"] = [this](html::Document&, const std::string&) {
        ShowImageResource([this](const std::string& file, const std::string& startTag) {
            ImageViewerF::ShowImageInViewer(this, file, startTag);
        });
    };
    c["ShowHtmlFragmentEditor"] = [this](html::Document&, const std::string&) {
        // The fragment editor changes the book outside the menu route, so it gets SyncView as a
        // callback to bring its changes to the view.
        KyrEditHtmlWbF::Show(this, {}, [this] { SyncView(); });
    };
    c["ShowFbTagList"] = [this](html::Document&, const std::string&) { FbTagListF::Show(this); };
    c["ShowFindReplace"] = [this](html::Document&, const std::string& argument) {
        ShowFindReplace(argument == "owned");
    };
    c["HandleFindReplaceKeys"] = [](html::Document&, const std::string& argument) {
        // The argument is the key code in decimal; text that is no number gives 0.
        cleaner::HandleFindReplaceKeys(static_cast<uint16_t>(std::atoi(argument.c_str())), false,
                                       false, false);
    };
    SchemasF::Viewer() = [this](const std::string& file) {
        SchemaViewerF::ShowShemaInWB(this, file);
    };
}

void Form1::RegisterFileCommands() {
    auto& c = EditorCommands();
    c["LoadNewFbFile_Dialog"] = [this](html::Document&, const std::string&) {
        LoadNewFbFile_Dialog();
    };
    c["OpenLastFile"] = [](html::Document&, const std::string&) {
        KyrState& k = Kyr();
        if (!core::FileExists(k.Settings.LastFile)) {
            core::MsgInfo(Say(KyrText::LastFileNotFound), "Kyr");
            return;
        }
        // A copy, because loading may write to the settings that hold the name. The current file
        // and folder change only when the load succeeds.
        const std::string last = k.Settings.LastFile;
        if (KyrWindows()->LoadFb2File(last, false)) {
            k.CurrentFile = last;
            k.Settings.LastOpenFolder = core::FileOperation(core::FaFolderPart, last);
        }
    };
    c["SaveFb2File"] = [this](html::Document& doc, const std::string&) {
        // The book counts as saved only after a successful write; otherwise QueryUnload goes on
        // asking about its changes.
        if (SaveFb2File(*browser_, *this, Kyr().CurrentFile, false, false)) MarkBookSaved(doc);
    };
    c["SaveFileAs_Dialog"] = [this](html::Document&, const std::string&) { SaveFileAs_Dialog(); };
    c["SaveAndReload"] = [this](html::Document&, const std::string&) {
        SaveAndReloadFb2File(*browser_, *this);
    };
    // As the close box: a changed book is offered for saving first.
    c["CloseProgram"] = [this](html::Document&, const std::string&) {
        // The close is put off until the running command has returned, since its caller still uses
        // this window.
        CallAfter([this] { Close(); });
    };
    c["ValidateFb2Document"] = [this](html::Document&, const std::string&) {
        ValidateFb2Document(*browser_, *this, nullptr);
    };
    c["OpenBookInReader"] = [this](html::Document&, const std::string&) {
        OpenBookInReader(*browser_, *this,
                         [](const std::string& path) { KyrShellOpener()(core::ToFsPath(path)); });
    };
    c["LoadNewFbSchema_Dialog"] = [this](html::Document&, const std::string&) {
        LoadNewFbSchema_Dialog();
    };
    c["CheckForSchemaUpdates"] = [](html::Document&, const std::string&) {
        KyrShellOpener()(SchemaUpdatesAddress());
    };
    c["OpenFormatNews"] = [](html::Document&, const std::string&) {
        KyrShellOpener()(FormatNewsAddress());
    };
}

void Form1::RegisterToolCommands() {
    auto& c = EditorCommands();
    c["ShowBookCleaner"] = [](html::Document&, const std::string&) { CleanUpF::Show(); };
    c["ShowSettings"] = [](html::Document&, const std::string&) { SettingsF::Show(); };
    c["ShowInLineTags"] = [](html::Document&, const std::string&) { InLineTagsF::Show(); };
    c["ShowSchemasList"] = [](html::Document&, const std::string&) { SchemasF::Show(); };
    c["ShowSelectedFragmentInCleaner"] = [](html::Document& doc, const std::string&) {
        CleanUpF* cleaner = CleanUpF::Instance();
        // The clean-up window, when open, switches to the selected fragment as soon as the
        // selection holds text. An empty selection leaves the user's choice there unchanged.
        if (cleaner && !html::GetSelection(&doc).CreateRange().Text().empty())
            cleaner->CleanWhere->SetValue(CleanSelectedFragment);
    };
    c["SyncEditorView"] = [this](html::Document&, const std::string&) { SyncView(); };
    // The view lost the keys (to the find window): the view drops its
    // selection then, and the found text is shown again.
    c["RestoreSelectionAndScroll"] = [this](html::Document&, const std::string&) {
        if (!cleaner::FindState().FindWindowOpen) return;
        bookdoc::RestoreSelectionAndScroll();
        // The selection is shown after the focus change has been dealt with and after any wait of
        // the view. By then the window may be closing or another document may be shown, so both
        // are tested at the last moment.
        CallAfter([this] {
            surface_->AfterWait([this] {
                if (!closing_ && surface_->Shown() == browser_->GetDocument())
                    surface_->ShowModelSelection();
            });
        });
    };
    c["ExtractAllImages"] = [this](html::Document&, const std::string&) {
        ExtractAllImages(*this);
    };
    c["DeleteExtractedImages"] = [this](html::Document&, const std::string&) {
        DeleteExtractedImages(*this);
    };
    c["ShowToolbarCustomiser"] = [this](html::Document&, const std::string&) {
        ShowToolbarCustomiser();
    };
    c["ShowEditorPopupMenu"] = [this](html::Document& doc, const std::string&) {
        ShowEditorPopupMenu(doc, *this);
    };
    c["GoToLinkTarget"] = [this](html::Document& doc, const std::string&) {
        GoToLinkTarget(doc, *this);
    };
    c["CheckIdIsUnique"] = [this](html::Document& doc, const std::string&) {
        CheckIdIsUnique(doc, *this);
    };
    // The picture goes from the book with its binary element: the view's
    // pictures of it, and its entry of an open binary list.
    c["RemoveImageResource"] = [this](html::Document& doc, const std::string&) {
        // When nothing was removed, the references in the text and the open list stay as they are.
        if (!RemoveImageResource()) return;
        RemovePictureReferences(doc, Kyr().Editor.CaretLinkTarget);
        if (BinaryListF::Instance()) BinaryListF::GetBinaryTags(this);
    };
    c["AddImageResource"] = [this](html::Document&, const std::string&) {
        AddImageResource([this](const ImageDialogRequest& r) {
            wxFileDialog dlg(this, Wx(r.Title), Wx(core::ToFsPath(r.InitDir)), "", Wx(r.Filter),
                             wxFD_OPEN);
            return dlg.ShowModal() == wxID_OK ? core::FromFsPath(core::WxToUtf8(dlg.GetPath()))
                                              : std::string();
        });
    };
}

std::string Form1::ChooseBookFile(const std::string& title, const std::string& folder,
                                  const std::string& name, bool save) {
    // A callback in AskFile takes the place of the dialog and has to keep its rule: an empty name
    // means cancelled.
    if (AskFile) return AskFile(title, save);
    wxFileDialog dlg(this, Wx(title), Wx(core::ToFsPath(folder)), Wx(name),
                     "Vuvider Book Files (*.fb2)|*.fb2", save ? wxFD_SAVE : wxFD_OPEN);
    if (dlg.ShowModal() != wxID_OK) return "";
    return core::FromFsPath(core::WxToUtf8(dlg.GetPath()));
}

void Form1::LoadNewFbFile_Dialog() {
    KyrState& k = Kyr();
    const std::string name =
        ChooseBookFile("Open new Vuvider Book file", k.Settings.LastOpenFolder, "", false);
    // The dialog does not insist on an existing file, so a typed name is tested here.
    if (name.empty() || !core::FileExists(name)) return;
    if (KyrWindows()->LoadFb2File(name, false))
        k.Settings.LastOpenFolder = core::FileOperation(core::FaFolderPart, k.CurrentFile);
}

void Form1::SaveFileAs_Dialog() {
    KyrState& k = Kyr();
    if (IsEditorEmpty(*browser_->GetDocument())) {
        core::MsgInfo(Say(KyrText::EmptyBookNothingToSave), "Kyr");
        return;
    }
    // A name typed without extension could not be opened again: it gets ".fb2".
    const std::string name = SaveAsTarget(
        ChooseBookFile("Save Vuvider Book file as", k.Settings.LastSaveFolder,
                       core::FileOperation(core::FaFileNameNoExtension, k.CurrentFile), true));
    if (name.empty()) return;
    // The dialog is opened without its own overwrite question, because the name can still change
    // after it: "novel" may turn into "novel.fb2", and that is the file to ask about.
    if (core::FileExists(name)) {
        core::MsgAsk(Say(KyrText::BookFileExists,
                         core::Utf8Text(core::FileOperation(core::FaFileName, name))),
                     "Kyr", Msg(KyrMsg::Yes), Msg(KyrMsg::No));
        if (core::MsgBoxResult().MsgBoxAnswer != "yes") return;
    }
    // A failed save returns before the current file, the folder and the caption change, so they go
    // on naming the former book.
    if (!SaveFb2File(*browser_, *this, name, false, false)) return;
    MarkBookSaved(*browser_->GetDocument());
    k.Settings.LastSaveFolder = core::FileOperation(core::FaFolderPart, name);
    k.CurrentFile = name;
    SetCaption("Kyr: " + core::Utf8Text(core::FileOperation(core::FaFileName, name)));
}

void Form1::LoadNewFbSchema_Dialog() {
    const std::string& schema = Kyr().Settings.SchemaPath;
    wxFileDialog dlg(this, "Load new Vuvider Book Schema",
                     Wx(core::ToFsPath(core::FileOperation(core::FaFolderPart, schema))),
                     "VuviderBook", "Vuvider Book Shemes Files (*.xsd)|*.xsd", wxFD_OPEN);
    if (dlg.ShowModal() != wxID_OK) return;
    const std::string name = core::FromFsPath(core::WxToUtf8(dlg.GetPath()));
    if (!name.empty() && core::FileExists(name) && SetSchemaFile(name)) UpdateSchemaControls();
}

void Form1::UpdateSchemaControls() {
    const KyrSettings& s = Kyr().Settings;
    ValidateOptL->SetValue(s.ValidationMode == "schema" ? "schema" : "namespace");
    const SchemaBoxLook look = SchemaBoxOf(s.ValidationMode, s.SchemaPath);
    SchemaFileL->SetValue(Wx(look.Text));
    SchemaFileL->SetForegroundColour(look.Red ? *wxRED : *wxBLACK);
    wxFont font = SchemaFileL->GetFont();
    font.SetWeight(look.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    SchemaFileL->SetFont(font);
    SchemaFileL->Show(look.Visible);
    // Showing or hiding the schema box changes the row, and the sizer does not notice this by
    // itself.
    Layout();
}

void Form1::MoveSchemaControls() {
    // The boxes follow the last button; a toolbar wider than the window
    // leaves them their least room and shows its overflow.
    TB->InvalidateBestSize();
    // The minimum set by an earlier call is dropped first, so that it does not count in the best
    // size measured next.
    TB->SetMinSize(wxDefaultSize);
    const int best = TB->GetBestSize().x;
    const int room = GetClientSize().x - ValidateOptL->GetBestSize().x - SchemaBoxLeastWidth() -
                     ToolbarRowMargins;
    // The toolbar gets what it wants up to the room that is left, and at least 60 pixels: with a
    // best width of 700, a room of 500 gives 500 and a room of 40 gives 60.
    TB->SetMinSize(wxSize(std::max(60, std::min(best, room)), -1));
    Layout();
}

void Form1::ShowToolbarCustomiser() {
    toolbar::frmTBCustomise dlg(this, *clTB_, toolbarSide_->SmallIcons());
    dlg.ShowModal();
    // The customiser may have added or removed buttons, so the schema boxes are placed again.
    MoveSchemaControls();
}

void Form1::LoadDroppedFiles(const wxArrayString& files) {
    if (files.empty()) return;
    KyrWindows()->LoadFb2File(core::FromFsPath(core::WxToUtf8(files[0])), false);
}

wxMenuItem* Form1::MenuItem(const std::string& name) {
    auto it = menuItems_.find(name);
    // Null for an unknown name and for items left out of the menu bar; callers have to test it.
    return it == menuItems_.end() ? nullptr : it->second;
}

void Form1::ClickMenuItem(const std::string& name) {
    auto it = items_.find(name);
    if (it == items_.end()) return;
    RunKyrCommand(it->second->Command, it->second->Argument);
    // The command may have been the one that closes the program, so the window's state is checked
    // before the view is used.
    if (!closing_ && Instance() == this) SyncView();
}

void Form1::SyncView() {
    // What a command changed in the book goes to the view.
    html::Document* doc = browser_->GetDocument();
    // Until the view shows the current document there is nothing in it to bring up to date.
    if (surface_->Shown() != doc) return;
    // A command that changed neither the book nor its selection (a save, a
    // window shown) asks nothing of the view, which may still be busy with
    // a long change before it.
    const html::Document::SelectionState& sel = doc->Sel;
    if (doc->Version() == surface_->SyncedVersion() &&
        synced_.Given == surface_->SelectionsGiven() && synced_.Active == sel.Active &&
        synced_.Start == sel.Start && synced_.End == sel.End && synced_.Control == sel.Control)
        return;
    // The text goes first, because the selection points into content that the view must already
    // have.
    surface_->SyncToView();
    // The state is remembered only when the view took the selection. The count of given selections
    // is read after that, so the next call can tell whether somebody else has set one meanwhile.
    if (surface_->ShowModelSelection())
        synced_ = {sel.Active, sel.Start, sel.End, sel.Control, surface_->SelectionsGiven()};
}

void Form1::ShowFindReplace(bool owned) {
    cleaner::FindReplaceWbF* find = cleaner::FindReplaceWbF::Show(
        owned ? this : nullptr,
        [this](wxTopLevelWindow& find) { findView_->PlaceFindWindow(find); });
    // The size handler is bound once per find window. Without this test every further call on the
    // same window would add another one.
    if (!find || keptOnScreen_.get() == find) return;
    // A window placed before it had its size (a window manager sizes it
    // later) would hang below the screen's edge: each new size is checked.
    keptOnScreen_ = find;
    find->Bind(wxEVT_SIZE, [find](wxSizeEvent& e) {
        // Once the new size is the window's own.
        find->CallAfter([find] { core::KeepOnScreen(find); });
        e.Skip();
    });
    core::KeepOnScreen(find);
}

void Form1::FocusView() {
    FocusPage(surface_->View(), surface_->View()->GetNativeBackend());
}

html::Document* Form1::QuietViewDocument() {
    html::Document* doc = browser_->GetDocument();
    // Null means that the view cannot be worked on now: the program is closing, the view shows
    // another document, or it still waits for an answer. Callers then skip their step.
    if (closing_ || !doc || surface_->Shown() != doc || surface_->Waiting()) return nullptr;
    return doc;
}

void Form1::OnResize(wxSizeEvent& e) {
    // Before the controls are laid out again: the view still shows the old lines.
    if (!IsIconized()) InsertTempBookmark();
    // The scroll back to the anchor is no place of reading; without an
    // anchor (the view at its top) no such scroll comes, and the next one is
    // the reader's own.
    if (tmpBookmarkTimer_->PlacedAt() != 0) events_.Resized();
    // Size events can arrive between the binding of this handler and BuildToolbarObject, when
    // there is no adapter yet.
    if (TB && toolbarSide_) MoveSchemaControls();
    e.Skip();
}

void Form1::InsertTempBookmark() {
    // The view's answer runs the event loop, which may bring the next resize.
    if (placingBookmark_) return;
    html::Document* doc = QuietViewDocument();
    if (!doc) return;
    // Set around the whole exchange with the view, so a resize that arrives during it returns at
    // the top instead of placing a second bookmark.
    placingBookmark_ = true;
    const uint64_t before = doc->Version();
    tmpBookmarkTimer_->Placed(kyr::InsertTempBookmark(*doc, tmpBookmarkTimer_->PlacedAt()));
    // The view is brought up to date only if placing the bookmark really changed the document.
    if (doc->Version() != before) SyncView();
    placingBookmark_ = false;
}

void Form1::OnMenu(wxCommandEvent& e) {
    auto it = menuIds_.find(e.GetId());
    if (it == menuIds_.end()) {
        // An id that is not ours is passed on to other handlers.
        e.Skip();
        return;
    }
    ClickMenuItem(it->second);
}

void Form1::OnMenuOpen(wxMenuEvent& e) {
    // These items depend on the state of files and of the book, so they are set each time a menu
    // opens. An item missing from the bar is passed over.
    if (wxMenuItem* last = MenuItem("uOpenLastFile")) last->Enable(OpenLastFileEnabled());
    const ToolsMenuEnabling tools = ToolsMenuState();
    if (wxMenuItem* i = MenuItem("uExtractAllImages")) i->Enable(tools.ExtractAllImages);
    if (wxMenuItem* i = MenuItem("uShowBinaryList")) i->Enable(tools.ShowBinaryList);
    if (wxMenuItem* i = MenuItem("uDeleteExtractedImages")) i->Enable(tools.DeleteExtractedImages);
    e.Skip();
}

void Form1::SetStatusPanel(int panel, const std::string& text) {
    // Panels are numbered from 1 and fields from 0, so panel 3 is field 2. Numbers outside 1 to 3
    // are ignored.
    if (panel >= 1 && panel <= 3) Status->SetStatusText(Wx(text), panel - 1);
}

void Form1::SetMessage(const std::string& text) {
    StatusMsg->SetStatusText(Wx(text));
}

void Form1::SetCaption(const std::string& text) {
    SetTitle(Wx(text));
}

void Form1::PopUpEditorMenu(const PopupItems& items) {
    lastPopup_ = items;
    // A callback in PopupStandIn receives the items in place of a menu on the screen.
    if (PopupStandIn) {
        PopupStandIn(items);
        return;
    }
    std::unique_ptr<wxMenu> menu = EditorPopupMenu(items);
    // PopupMenu returns after the menu has closed, so the local owner keeps it alive long enough.
    PopupMenu(menu.get());
}

std::unique_ptr<wxMenu> Form1::EditorPopupMenu(const PopupItems& items) {
    const std::map<std::string, bool> context = {
        {"Ed_GoToLink", items.GoToLink},
        {"Ed_CheckId", items.CheckId},
        {"Ed_ShowImage", items.ShowImage},
        {"Ed_RemoveImageResource", items.RemoveImageResource},
        {"Ed_AddImageResource", items.AddImageResource}};
    // The items in the table's order, with its separators.
    auto menu = std::make_unique<wxMenu>();
    for (const int id : popupIds_) {
        if (id == wxID_SEPARATOR) {
            menu->AppendSeparator();
            continue;
        }
        const std::string& name = menuIds_[id];
        wxMenuItem* mi = menu->Append(id, Wx(items_[name]->Caption));
        auto c = context.find(name);
        // Items that are not in the context table stay enabled.
        if (c != context.end()) mi->Enable(c->second);
    }
    return menu;
}

void Form1::StartTimer(KyrTimer timer) {
    // During closing no timer may start again, as CloseProgram has already stopped them. Starting
    // a running timer begins its interval anew.
    if (!closing_) timers_[static_cast<size_t>(timer)]->Start(KyrTimerInterval(timer));
}

void Form1::StopTimer(KyrTimer timer) {
    timers_[static_cast<size_t>(timer)]->Stop();
}

bool Form1::LeftButtonHeld() {
    return wxGetMouseState().LeftIsDown();
}

void Form1::OnTimer(wxTimerEvent& e) {
    if (closing_) return;
    const auto timer = static_cast<KyrTimer>(e.GetId() - FirstTimerId);
    events_.Tick(timer, *browser_->GetDocument());
}

void Form1::OnClose(wxCloseEvent& e) {
    // A close that cannot be vetoed skips the question about unsaved changes and goes straight on.
    if (e.CanVeto() && !QueryUnload()) {
        e.Veto();
        return;
    }
    CloseProgram();
}

// True means that the window may close. Only an unsaved book leads to the question.
bool Form1::QueryUnload() {
    if (closing_) return true;
    // The edits the view sent come in first.
    surface_->ProcessMessages();
    html::Document* doc = browser_->GetDocument();
    if (!doc || !BookChangedSinceSaved(*doc)) return true;
    std::string title = "Kyr", first = Msg(KyrMsg::Yes);
    core::MyMsgBox(Msg(KyrMsg::SaveChangesQuestion), title, first, Msg(KyrMsg::Cancel), "", 0, 0,
                   Msg(KyrMsg::No), "", false, false, "0");
    const std::string answer = core::MsgBoxResult().MsgBoxAnswer;
    if (answer == "no") return true;
    // Cancel, or a box closed without an answer, keeps the window open, just as a failed save does
    // below.
    if (answer != "yes") return false;
    const std::string file = Kyr().CurrentFile;
    if (!SaveFb2File(*browser_, *this, file, false, true)) {
        core::MsgInfo(Msg(KyrMsg::SaveBeforeCloseFailed, core::Utf8Text(core::ShownPath(file))),
                      "Kyr");
        return false;
    }
    MarkBookSaved(*doc);
    return true;
}

void Form1::CloseProgram() {
    if (closing_) return;
    // Set before anything else, so that a second close request returns at once and the timer,
    // bookmark and view handlers do no more work while the parts are taken down.
    closing_ = true;
    for (auto& t : timers_) t->Stop();
    tmpBookmarkTimer_->Stop();
    clTB_->SaveToReg();
    // The spell check's speller goes with its window.
    if (convert::SpellCheckF* spell = convert::SpellCheckF::Instance()) spell->Close(true);
    convert::EndWordSpellSession(true);
    const KyrState& k = Kyr();
    KyrWindowPlace place;
    const wxRect r = GetScreenRect();
    // Back to the twips of the settings file: 100 pixels at 15 twips each are stored as 1500,
    // which LoadHandling divides again.
    place.Left = r.x * k.TwipsPerPixelX;
    place.Top = r.y * k.TwipsPerPixelY;
    place.Width = r.width * k.TwipsPerPixelX;
    place.Height = r.height * k.TwipsPerPixelY;
    place.Maximised = IsMaximized();
    surface_->SetClosing(true);
    DeleteTemporaryFiles(false);
    // The place is measured and stored while the window still exists.
    SaveKyrSettings(place);
    // The program ends with this window: its tool windows go with it.
    if (CleanUpF* w = CleanUpF::Instance()) w->Close();
    if (InLineTagsF* w = InLineTagsF::Instance()) w->Close();
    if (SchemasF* w = SchemasF::Instance()) w->Close();
    if (SettingsF* w = SettingsF::Instance()) w->Close();
    if (cleaner::FindReplaceWbF* w = cleaner::FindReplaceWbF::Instance()) w->Close();
    // The frame is deleted later by the event loop, so callers still on the stack can test
    // closing_ after this returns.
    Destroy();
}

}  // namespace kyr

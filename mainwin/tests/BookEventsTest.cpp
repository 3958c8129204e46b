// The pointer and the keys on a book on the headless surface (800 x 600,
// characters 8 x 20): the handlers run on the model's document events, the
// timers on a clock the test drives, the routines of other subsystems are
// recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/Foliocrafter/bindings/BookViewSinks.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "editops/SelectionModel.h"
#include "editops/tests/StatusWindow.h"
#include "mainwin/BookCommands.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuFunctions.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace mainwin {
namespace {

// One-shot timers that run when the test moves the time on.
class ManualClock : public BookClock {
  public:
    BookEventHandlers* handlers = nullptr;
    void Arm(BookTimer t, int ms) override { due_[t] = now_ + ms; }
    void Disarm(BookTimer t) override { due_.erase(t); }
    bool Armed(BookTimer t) const { return due_.count(t) != 0; }
    void Advance(int ms) {
        const int end = now_ + ms;
        for (;;) {
            auto next = due_.end();
            for (auto it = due_.begin(); it != due_.end(); ++it)
                if (it->second <= end && (next == due_.end() || it->second < next->second))
                    next = it;
            if (next == due_.end()) break;
            now_ = next->second;
            handlers->OnTimer(next->first);
        }
        now_ = end;
    }

  private:
    int now_ = 0;
    std::map<BookTimer, int> due_;
};

constexpr int Left = 1, Right = 2;

// A paragraph of 40 characters on the first line, then a picture, a rule, a
// line break, a table and a bold word.
const char* const Book =
    "<HTML><BODY><DIV id=p>abcdefghij klmnopqrst uvwxyzabcd efghijklmn</DIV>"
    "<DIV id=q align=justify>second paragraph</DIV><IMG id=i src=a.jpg width=100 height=40><HR "
    "id=h>"
    "<DIV id=l>line<BR id=br>break</DIV>"
    "<TABLE id=t><TR id=tr><TD id=td>cell</TD><TD><P id=cp>cell text</P></TD></TR></TABLE>"
    "<DIV id=b>plain <B>boldword</B> end</DIV></BODY></HTML>";

// The sinks of the events as the test watches them: the editing operations
// are the program's, except the picture, table and drag edits, which only the
// test's routines serve; the corrector, the reading view and the windows are
// served only by what a test sets.
struct WatchedEditing : BookViewEditing {
    std::function<bool(const std::string& nodeName)> picture;
    std::function<bool()> track;
    std::function<void(int x, int y)> move;
    bool EditInlinePictureOnDblClick(html::Document&, const std::string& n,
                                     html::Element*) override {
        return picture && picture(n);
    }
    bool SelectTableElementOnDblClick(html::Document&, const std::string&,
                                      const std::string&) override {
        return false;
    }
    bool TrackTableUnderMouse(html::Document&, const std::string&, int32_t, int32_t) override {
        return track && track();
    }
    void MoveDraggedElements(html::Document&, int32_t x, int32_t y) override {
        if (move) move(x, y);
    }
};

struct WatchedCorrector : UnboundBookCorrector {
    std::function<bool()> angle;
    // The typing routines' calls, when the test watches them.
    std::vector<std::string>* typed = nullptr;
    bool HandleAngleBracketKey(int, bool, bool, bool) override { return angle(); }
    void InsertSpaceOnKey(bool ctrl) override {
        if (!Typed("InsertSpaceOnKey")) UnboundBookCorrector::InsertSpaceOnKey(ctrl);
    }
    void HandleEnterKey() override {
        if (!Typed("HandleEnterKey")) UnboundBookCorrector::HandleEnterKey();
    }
    void InsertTabIndent() override {
        if (!Typed("InsertTabIndent")) UnboundBookCorrector::InsertTabIndent();
    }
    void BreakElementBeforeAndAfter() override {
        if (!Typed("BreakElementBeforeAndAfter"))
            UnboundBookCorrector::BreakElementBeforeAndAfter();
    }
    bool Typed(const char* routine) {
        if (typed) typed->push_back(routine);
        return typed != nullptr;
    }
};

struct WatchedReading : UnboundBookReading {
    std::function<bool(int x, int y)> follow;
    std::function<void()> startStop;
    std::function<void(int code)> pageKey;
    bool FollowClickedLink(html::Document& d, int32_t x, int32_t y) override {
        return follow ? follow(x, y) : UnboundBookReading::FollowClickedLink(d, x, y);
    }
    void StartStopAutoScroll() override {
        if (startStop) return startStop();
        UnboundBookReading::StartStopAutoScroll();
    }
    void ScrollPageKey(int code) override {
        if (pageKey) return pageKey(code);
        UnboundBookReading::ScrollPageKey(code);
    }
};

struct WatchedWindows : UnboundBookWindows {
    std::function<void(int x, int y, bool fromBook)> properties;
    std::function<void()> reader, editor, table;
    void GetElementProperties(int32_t x, int32_t y, bool fromBook) override {
        if (properties) return properties(x, y, fromBook);
        UnboundBookWindows::GetElementProperties(x, y, fromBook);
    }
    void ShowReaderContextMenu() override {
        Show(reader, &UnboundBookWindows::ShowReaderContextMenu);
    }
    void ShowEditorContextMenu() override {
        Show(editor, &UnboundBookWindows::ShowEditorContextMenu);
    }
    void ShowTableContextMenu() override { Show(table, &UnboundBookWindows::ShowTableContextMenu); }
    void Show(const std::function<void()>& menu, void (UnboundBookWindows::*unbound)()) {
        if (menu) return menu();
        (this->*unbound)();
    }
};

// The book view's commands as the test watches them: a command the test
// records writes its name and arguments, the others are not there.
struct CommandRecord {
    std::vector<std::string>* calls = nullptr;
    std::set<std::string> recorded;
    bool Record(const std::string& name, const std::string& args = "") {
        if (!recorded.count(name)) return false;
        calls->push_back(name + args);
        return true;
    }
    static std::string Flag(bool b) { return b ? " True" : " False"; }
};

struct WatchedEdits : IBookEditCommands, CommandRecord {
    void FormatSelectedText(const std::string& kind) override {
        if (!Record("FormatSelectedText", " " + kind)) IBookEditCommands::FormatSelectedText(kind);
    }
    void InsertPageBreak() override {
        if (!Record("InsertPageBreak")) IBookEditCommands::InsertPageBreak();
    }
    void ShiftSelectedWords(const std::string& direction) override {
        if (!Record("ShiftSelectedWords", " " + direction))
            IBookEditCommands::ShiftSelectedWords(direction);
    }
    void UndoRedo(const std::string& which) override {
        if (!Record("UndoRedo", " " + which)) IBookEditCommands::UndoRedo(which);
    }
    void FormatSelectionAs(const std::string& t, bool b, bool a, bool r, bool k) override {
        if (!Record("FormatSelectionAs", " " + t + Flag(b) + Flag(a) + Flag(r) + Flag(k)))
            IBookEditCommands::FormatSelectionAs(t, b, a, r, k);
    }
    void BreakElement(const std::string& where, bool emptyLine) override {
        if (!Record("BreakElement", " " + where + Flag(emptyLine)))
            IBookEditCommands::BreakElement(where, emptyLine);
    }
    void PasteFromClipboard(bool asText) override {
        if (!Record("PasteFromClipboard", Flag(asText)))
            IBookEditCommands::PasteFromClipboard(asText);
    }
    void CutCopySelection(bool cut, bool forDrag) override {
        if (!Record("CutCopySelection", Flag(cut) + Flag(forDrag)))
            IBookEditCommands::CutCopySelection(cut, forDrag);
    }
    void DeleteSelectedContent(bool cancel, bool backward) override {
        if (!Record("DeleteSelectedContent", Flag(cancel) + Flag(backward)))
            IBookEditCommands::DeleteSelectedContent(cancel, backward);
    }
    void CopySelectionAsText() override {
        if (!Record("CopySelectionAsText")) IBookEditCommands::CopySelectionAsText();
    }
};

struct WatchedTools : IBookViewTools, CommandRecord {
    std::function<void(const std::string& file)> start;
    void ShowMainHelp() override {
        if (!Record("MainHelp")) IBookViewTools::ShowMainHelp();
    }
    void ShowMakerWindow(MakerKind kind) override {
        if (!Record(MakerLauncherName(kind))) IBookViewTools::ShowMakerWindow(kind);
    }
    void StartCompanionProgram(const std::string& file) override {
        if (start) return start(file);
        IBookViewTools::StartCompanionProgram(file);
    }
};

class BookEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetGlobals();
        core::ResetSettings();
        ResetMainWin();
        ResetBookEvents();
        editops::ResetClickSelection();
        core::InitGlobalDefinitions();
        UseBookEditing(&editing);
        UseBookReading(&reading);
        UseBookWindows(&windows);
        MenuHooks().NoTextInMainWindow = [this](bool quiet) {
            if (!quiet && noText) calls.push_back("no text");
            return noText;
        };
        clock.handlers = &handlers;
        doc.SetSurface(&surface);
        doc.Load(Book);
        handlers.Attach(doc);
        core::Session().BookSaved = true;
    }
    void TearDown() override {
        handlers.Detach();
        ClearCommands();
        EditCommands().Use(nullptr);
        BookViewTools().Use(nullptr);
        UseBookEditing(nullptr);
        UseBookCorrector(nullptr);
        UseBookReading(nullptr);
        UseBookWindows(nullptr);
        MenuHooks() = {};
        ContextMenuHooks().AutoScrollRunning.Clear();
    }

    // A routine of another subsystem that records its calls.
    void Record(std::function<void()>& routine, const std::string& name) {
        routine = [this, name] { calls.push_back(name); };
    }
    void RecordCommand(const std::string& name) {
        for (CommandRecord* r :
             {static_cast<CommandRecord*>(&edits), static_cast<CommandRecord*>(&tools)}) {
            r->calls = &calls;
            r->recorded.insert(name);
        }
        EditCommands().Use(&edits);
        BookViewTools().Use(&tools);
    }
    html::Element* El(const char* id) { return doc.GetElementById(id); }

    // A pointer event at a client point; returns false when cancelled.
    bool Pointer(const std::string& type, int x, int y, int button = Left, bool shift = false,
                 bool ctrl = false, bool alt = false, html::Element* under = nullptr) {
        html::Event e;
        e.Type = type;
        e.X = e.ClientX = x;
        e.Y = e.ClientY = y;
        e.Button = button;
        e.ShiftKey = shift;
        e.CtrlKey = ctrl;
        e.AltKey = alt;
        e.SrcElement = under ? under : doc.ElementFromPoint(x, y);
        return doc.FireEvent(e);
    }
    // The engine puts the caret where the button goes down.
    void Click(int x, int y, bool shift = false) {
        Pointer("mousedown", x, y, Left, shift);
        if (!shift) Caret(x, y);
        Pointer("mouseup", x, y, Left, shift);
    }
    void Caret(int x, int y) {
        html::TextRange r = html::GetSelection(&doc).CreateRange();
        r.MoveToPoint(x, y);
        r.Select();
    }
    bool Key(int code, bool ctrl = false, bool alt = false, bool shift = false,
             const std::string& key = "") {
        html::Event e;
        e.Type = "keydown";
        e.KeyCode = code;
        e.CtrlKey = ctrl;
        e.AltKey = alt;
        e.ShiftKey = shift;
        e.Key = key;
        return doc.FireEvent(e);
    }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }

    core::TempProgramFolder folder;
    html::HeadlessSurface surface;
    html::Document doc;
    ManualClock clock;
    BookEventHandlers handlers{clock, nullptr};
    editops::fakes::StatusWindow window;
    std::vector<std::string> calls;
    bool noText = false;
    WatchedEditing editing;
    WatchedCorrector corrector;
    WatchedReading reading;
    WatchedWindows windows;
    WatchedEdits edits;
    WatchedTools tools;
};

// ---- the pointer

TEST_F(BookEventTest, PointerOverTheScrollBarChangesNoPointAndShowsNoMenu) {
    Record(windows.editor, "editor menu");
    editing.track = [this] {
        calls.push_back("track");
        return false;
    };
    Pointer("mousedown", 805, 30);
    Pointer("mousemove", 805, 30);
    Pointer("mouseup", 805, 30, Right);
    Pointer("mousedown", 30, 605, Right);
    EXPECT_FALSE(BookEvents().LeftButtonDown);
    EXPECT_EQ(BookEvents().LeftDownPoint, (BookPoint{0, 0}));
    EXPECT_EQ(BookEvents().RightDownPoint, (BookPoint{0, 0}));
    EXPECT_EQ(MainWin().MenuPointX, 0);
    EXPECT_TRUE(calls.empty());
    // Mouse-up clears both flags also there.
    BookEvents().LeftButtonDown = BookEvents().OwnSelectionActive = true;
    Pointer("mouseup", 805, 30);
    EXPECT_FALSE(BookEvents().LeftButtonDown);
    EXPECT_FALSE(BookEvents().OwnSelectionActive);
}

TEST_F(BookEventTest, OwnDragSelectionRunsFromTheAnchorToThePointer) {
    // The button goes down on "klmnopqrst" (x 88 to 168); the engine starts a selection.
    Pointer("mousedown", 120, 10);
    Caret(120, 10);
    EXPECT_TRUE(Pointer("selectstart", 120, 10));
    EXPECT_TRUE(clock.Armed(BookTimer::Sel));
    clock.Advance(100);
    ASSERT_TRUE(BookEvents().OwnSelectionActive);
    // Rightwards: from the anchor to the pointer, and the engine's move is cancelled.
    EXPECT_FALSE(Pointer("mousemove", 200, 10));
    EXPECT_EQ(Selected(), "opqrst uvw");
    // Leftwards: from the pointer to the anchor.
    EXPECT_FALSE(Pointer("mousemove", 16, 10));
    EXPECT_EQ(Selected(), "cdefghij klmn");
    // Over a picture, a rule, a line break and table parts the selection stays.
    for (const char* id : {"i", "h", "br", "t", "tr", "td"}) {
        EXPECT_TRUE(Pointer("mousemove", 200, 10, Left, false, false, false, El(id))) << id;
        EXPECT_EQ(Selected(), "cdefghij klmn") << id;
    }
    Pointer("mouseup", 16, 10);
    EXPECT_FALSE(BookEvents().OwnSelectionActive);
    // Advanced mode: the program never starts its own selection.
    core::Settings().MouseSelectionMode = true;
    Pointer("mousedown", 120, 10);
    Caret(120, 10);
    Pointer("selectstart", 120, 10);
    EXPECT_FALSE(clock.Armed(BookTimer::Sel));
    EXPECT_TRUE(Pointer("mousemove", 200, 10));
    EXPECT_EQ(Selected(), "");
}

// The view's events can reach the handlers in a burst: a press that follows
// a double click may come before the selection timer of the double click's
// second press has run. That press lies on the selected paragraph (the
// engine starts no selection there) and moves the pointer to drag it: the
// timer of the press before starts no own selection in it, and the paragraph
// stays selected for the drag.
TEST_F(BookEventTest, ASelectionTimerOfAReleasedPressStartsNoOwnSelectionInTheNext) {
    Pointer("mousedown", 120, 30);
    Caret(120, 30);
    Pointer("selectstart", 120, 30);
    Pointer("mouseup", 120, 30);
    Pointer("mousedown", 120, 30);
    Pointer("selectstart", 120, 30);
    ASSERT_TRUE(clock.Armed(BookTimer::Sel));
    Pointer("mouseup", 120, 30);
    Pointer("dblclick", 120, 30);
    ASSERT_EQ(Selected(), "second paragraph");
    Pointer("mousedown", 48, 30);
    clock.Advance(100);
    EXPECT_FALSE(BookEvents().OwnSelectionActive);
    EXPECT_TRUE(Pointer("mousemove", 72, 32));
    EXPECT_EQ(Selected(), "second paragraph");
    // The press's own selection start still starts one 100 ms on.
    Pointer("selectstart", 72, 32);
    clock.Advance(100);
    EXPECT_TRUE(BookEvents().OwnSelectionActive);
}

TEST_F(BookEventTest, DoubleClickSelectsTheElementAndAThirdClickReturnsToTheWord) {
    Pointer("mousedown", 120, 30);
    Caret(120, 30);
    // The engine selected the word under the pointer.
    html::TextRange word = html::GetSelection(&doc).CreateRange();
    word.Expand("word");
    word.Select();
    EXPECT_FALSE(Pointer("dblclick", 120, 30));
    EXPECT_EQ(Selected(), "second paragraph");
    EXPECT_EQ(editops::ClickSelection().ClickElementIndex, El("q")->SourceIndex());
    EXPECT_EQ(window.panels["SymNum"], "paragraph");
    EXPECT_TRUE(BookEvents().TripleClickPending);
    // A click within 500 ms: the word again.
    clock.Advance(300);
    Pointer("mousedown", 120, 30);
    Pointer("mouseup", 120, 30);
    EXPECT_EQ(Selected(), "paragraph");
    EXPECT_EQ(window.panels["SymNum"], "word");
    EXPECT_FALSE(BookEvents().TripleClickPending);
    EXPECT_FALSE(clock.Armed(BookTimer::TripleClick));
    // After 500 ms a click is an ordinary one: the code of the character after the caret.
    Pointer("mousedown", 120, 30);
    Caret(120, 30);
    Pointer("dblclick", 120, 30);
    clock.Advance(500);
    EXPECT_FALSE(BookEvents().TripleClickPending);
    Click(120, 30);
    EXPECT_EQ(window.panels["SymNum"].rfind("uni: ", 0), 0u) << window.panels["SymNum"];
}

// A book brought in anew within the triple-click window: its first click is
// an ordinary one, and nothing of the book before (which may be gone) is read.
TEST_F(BookEventTest, ABookLoadedAnewForgetsThePendingTripleClickOfTheBookBefore) {
    Pointer("mousedown", 120, 30);
    Caret(120, 30);
    EXPECT_FALSE(Pointer("dblclick", 120, 30));
    ASSERT_TRUE(BookEvents().TripleClickPending);
    html::Document next;
    next.SetSurface(&surface);
    next.Load(Book);
    handlers.Attach(next);
    EXPECT_FALSE(BookEvents().TripleClickPending);
    EXPECT_FALSE(BookEvents().DoubleClickRange.has_value());
    EXPECT_FALSE(clock.Armed(BookTimer::TripleClick));
    html::Event down;
    down.Type = "mousedown";
    down.X = down.ClientX = 120;
    down.Y = down.ClientY = 30;
    down.Button = Left;
    down.SrcElement = next.ElementFromPoint(120, 30);
    next.FireEvent(down);
    html::Event up = down;
    up.Type = "mouseup";
    next.FireEvent(up);
    EXPECT_EQ(window.panels["SymNum"].rfind("uni: ", 0), 0u) << window.panels["SymNum"];
    handlers.Detach();
}

TEST_F(BookEventTest, DoubleClickOnAnInlinePictureOpensNoTripleClickWindow) {
    editing.picture = [this](const std::string& n) {
        calls.push_back("picture " + n);
        return n == "IMG";
    };
    Pointer("mousedown", 20, 50);
    Pointer("dblclick", 20, 50);
    EXPECT_EQ(calls, std::vector<std::string>{"picture IMG"});
    EXPECT_FALSE(BookEvents().TripleClickPending);
    EXPECT_FALSE(clock.Armed(BookTimer::TripleClick));
}

TEST_F(BookEventTest, SingleClickLinksWaitForATripleClickInEditorMode) {
    core::Settings().LinkGo = "single click";
    reading.follow = [this](int x, int y) {
        calls.push_back("follow " + std::to_string(x) + "," + std::to_string(y));
        return true;
    };
    core::Settings().EditorModeFlag = true;
    Click(40, 10);
    EXPECT_TRUE(calls.empty());
    Pointer("mousedown", 40, 10);
    Pointer("dblclick", 40, 10);
    Pointer("mousedown", 40, 10);
    Pointer("mouseup", 40, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"follow 40,10"});
    // In reader mode one click follows it.
    calls.clear();
    core::Settings().EditorModeFlag = false;
    Click(40, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"follow 40,10"});
}

TEST_F(BookEventTest, AltClickKeepsTheCaretAndFillsThePropertiesAtTheDownPoint) {
    windows.properties = [this](int x, int y, bool fromBook) {
        calls.push_back("properties " + std::to_string(x) + "," + std::to_string(y) +
                        (fromBook ? " book" : ""));
    };
    Caret(16, 10);
    const int caret = html::GetSelection(&doc).CreateRange().Start();
    EXPECT_FALSE(Pointer("mousedown", 120, 30, Left, false, false, true));
    EXPECT_FALSE(Pointer("mouseup", 130, 31, Left, false, false, true));
    EXPECT_EQ(calls, std::vector<std::string>{"properties 120,30 book"});
    EXPECT_EQ(BookEvents().LeftDownPoint, (BookPoint{120, 30}));
    EXPECT_EQ(html::GetSelection(&doc).CreateRange().Start(), caret);
}

TEST_F(BookEventTest, RightClickChoosesTheMenuByModeAndElement) {
    Record(windows.reader, "reader");
    Record(windows.editor, "editor");
    Record(windows.table, "table");
    // The table's row is 20 high at y 130 (paragraphs 0 and 20, picture 40 to
    // 80, rule to 90, the two lines of the broken line to 130).
    const int cellY = El("td")->OffsetTop() + 5;
    struct Case {
        bool editor;
        html::Element* under;
        const char* menu;
    };
    const Case cases[] = {
        {false, El("td"), "reader"},
        {true, El("td"), "table"},
        {true, El("cp"), "editor"},
        {true, El("p"), "editor"},
    };
    for (const Case& c : cases) {
        calls.clear();
        core::Settings().EditorModeFlag = c.editor;
        BookEvents().TripleClickPending = true;
        // The first cell holds its text, the second a paragraph.
        const int y = c.under == El("p") ? 5 : cellY;
        const int x = c.under == El("cp") ? 410 : 10;
        Pointer("mousedown", x, y, Right);
        EXPECT_TRUE(Pointer("mouseup", x, y, Right)) << c.menu;
        EXPECT_EQ(calls, std::vector<std::string>{c.menu}) << x << "," << y;
        EXPECT_EQ(MainWin().MenuPointX, x);
        EXPECT_EQ(MainWin().MenuPointY, y);
        EXPECT_FALSE(BookEvents().TripleClickPending);
    }
    // The engine's own menu never shows.
    EXPECT_FALSE(Pointer("contextmenu", 10, 5, Right));
}

TEST_F(BookEventTest, ElementDragScrollsNearTheTopOnEveryMove) {
    core::Settings().KeepBookFormat = true;
    RecordCommand("CutCopySelection");
    editing.move = [this](int x, int y) {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    // A book long enough to scroll, scrolled down.
    std::string body;
    for (int i = 0; i < 200; ++i) body += "<DIV>line " + std::to_string(i) + "</DIV>";
    doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
    handlers.Attach(doc);
    doc.GetWindow().ScrollTo(0, 1000);
    EXPECT_FALSE(Pointer("dragstart", 40, 100));
    EXPECT_TRUE(BookEvents().ElementDragActive);
    for (int i = 0; i < 3; ++i) Pointer("mousemove", 40, 5);
    EXPECT_EQ(doc.Body()->ScrollTop(), 970);
    Pointer("mousemove", 40, 595);
    EXPECT_EQ(doc.Body()->ScrollTop(), 980);
    Pointer("mouseup", 44, 300);
    EXPECT_FALSE(BookEvents().ElementDragActive);
    EXPECT_EQ(calls, (std::vector<std::string>{"CutCopySelection False True", "move 44,300"}));
    // With both formatting settings off, the engine drags as usual.
    core::Settings().KeepBookFormat = core::Settings().ReformatHTML = false;
    EXPECT_TRUE(Pointer("dragstart", 40, 100));
    EXPECT_FALSE(BookEvents().ElementDragActive);
}

TEST_F(BookEventTest, ShiftClickExtendsAClickSelectionOfWholeElements) {
    Pointer("mousedown", 40, 10);
    Pointer("dblclick", 40, 10);
    clock.Advance(600);
    EXPECT_FALSE(Pointer("mousedown", 40, 30, Left, true) &&
                 Pointer("mouseup", 40, 30, Left, true));
    EXPECT_EQ(window.panels["SymNum"], "mixture");
    EXPECT_NE(Selected().find("second paragraph"), std::string::npos);
}

TEST_F(BookEventTest, PasteBrowserShowsOnlyItsOwnPage) {
    core::Globals().ClipEmptyPage = folder / "FcClipEmpty.htm";
    core::WriteWholeFile(core::Globals().ClipEmptyPage, "<HTML><BODY></BODY></HTML>");
    EXPECT_TRUE(PastePageAccepts("file:///x/FcClipEmpty.htm"));
    EXPECT_FALSE(PastePageAccepts("file:///x/fcclipempty.htm"));
    EXPECT_FALSE(PastePageAccepts("http://host/page.htm"));
    std::filesystem::remove(core::ToFsPath(core::Globals().ClipEmptyPage));
    EXPECT_FALSE(PastePageAccepts("file:///x/FcClipEmpty.htm"));
}

// ---- the keys

TEST_F(BookEventTest, ChangeFilterClearsBookSavedOnlyForChangingKeys) {
    core::Settings().KeepBookFormat = core::Settings().ReformatHTML = false;
    RecordCommand("ShowMakeFb2Form");
    struct Case {
        const char* name;
        int code;
        bool ctrl, alt, shift;
        bool cleared;
    };
    const Case cases[] = {
        {"Shift+letter", 'A', false, false, true, false},
        {"Shift+Insert", 45, false, false, true, true},
        {"Ctrl+V", 'V', true, false, false, true},
        {"Ctrl+X", 'X', true, false, false, false},
        {"Alt+A", 'A', false, true, false, true},
        {"F5", 116, false, false, false, false},
        {"Page Down, MS", 34, false, false, false, false},
        {"letter", 'K', false, false, false, true},
    };
    core::Settings().ScrollType = "MS";
    for (const Case& c : cases) {
        core::Session().BookSaved = true;
        Key(c.code, c.ctrl, c.alt, c.shift);
        EXPECT_EQ(core::Session().BookSaved, !c.cleared) << c.name;
    }
}

TEST_F(BookEventTest, KeyHandlerTakesItsKeysBeforeTheShortcuts) {
    core::Settings().KeepBookFormat = true;
    for (const char* c : {"CutCopySelection", "CopySelectionAsText", "PasteFromClipboard"})
        RecordCommand(c);
    // Ctrl+Shift+Insert copies (the Ctrl row first); Ctrl+Delete goes on to
    // the shortcuts, where Ctrl asks for the book text.
    EXPECT_FALSE(Key(45, true, false, true));
    EXPECT_EQ(calls, std::vector<std::string>{"CutCopySelection False False"});
    calls.clear();
    noText = true;
    Key(46, true);
    EXPECT_EQ(calls, std::vector<std::string>{"no text"});
    noText = false;
    calls.clear();
    // Space stops auto-scrolling and is not cancelled.
    ContextMenuHooks().AutoScrollRunning = [] { return true; };
    Record(reading.startStop, "stop scrolling");
    EXPECT_TRUE(Key(32));
    EXPECT_EQ(calls, std::vector<std::string>{"stop scrolling"});
    calls.clear();
    // Page keys of page-by-page reading are the program's.
    core::Settings().ScrollType = "BR";
    reading.pageKey = [this](int code) { calls.push_back("page " + std::to_string(code)); };
    EXPECT_FALSE(Key(34));
    EXPECT_TRUE(BookEvents().KeyScrollPending);
    EXPECT_TRUE(Key(37));  // the arrows left and right are not
    EXPECT_EQ(calls, std::vector<std::string>{"page 34"});
    // Every key ends the triple-click window.
    BookEvents().TripleClickPending = true;
    Key('K');
    EXPECT_FALSE(BookEvents().TripleClickPending);
    // Shift+comma gives the program's quote only on the US layout.
    corrector.angle = [this] {
        calls.push_back("quote");
        return true;
    };
    UseBookCorrector(&corrector);
    calls.clear();
    EXPECT_FALSE(Key(188, false, false, true, "<"));
    EXPECT_TRUE(Key(188, false, false, true, "\xD0\x91"));
    EXPECT_EQ(calls, std::vector<std::string>{"quote"});
}

// Space, Enter, Tab and Shift+comma are the program's only while a corrector
// is passed in; without one the engine types them.
TEST_F(BookEventTest, TheCorrectorsKeysAreClaimedOnlyWhileACorrectorIsPassedIn) {
    core::Settings().KeepBookFormat = true;
    ContextMenuHooks().AutoScrollRunning = [] { return false; };
    const KeyPress keys[] = {{32, false, false, false, ""},
                             {13, false, false, false, ""},
                             {9, false, false, false, ""},
                             {188, false, false, true, "<"}};
    for (const KeyPress& k : keys) EXPECT_FALSE(ClaimsKey(k)) << k.KeyCode;
    corrector.angle = [] { return false; };
    UseBookCorrector(&corrector);
    for (const KeyPress& k : keys) EXPECT_TRUE(ClaimsKey(k)) << k.KeyCode;
}

// A sink left out: a click or a move on the book that reaches one of its
// routines says so once per routine in the error log; whether a window is
// shown (the corrector's toolbar, the element properties) is answered quietly.
TEST_F(BookEventTest, ASinkNotPassedInSaysSoOncePerRoutine) {
    UseBookReading(nullptr);
    UseBookWindows(nullptr);
    ContextMenuHooks().AutoScrollRunning = [] { return false; };
    for (int i = 0; i < 2; ++i) {
        Click(120, 30);
        Pointer("mousemove", 130, 30);
    }
    std::istringstream log(core::ReadWholeFile(core::Core().ErrorLogFile));
    std::vector<std::string> sinkLines;
    for (std::string line; std::getline(log, line);)
        if (line.find(": IBook") != std::string::npos) sinkLines.push_back(line);
    EXPECT_EQ(sinkLines,
              (std::vector<std::string>{
                  "service not bound: IBookReading.CloseNotePopup (filled by readview)\r",
                  "service not bound: IBookReading.ShowNotePopupOnHover (filled by readview)\r"}));
}

TEST_F(BookEventTest, ShortcutDispatcher) {
    for (const char* c : {"BreakElement", "FormatSelectionAs", "MainHelp", "ShowMakeRocketForm"})
        RecordCommand(c);
    tools.start = [this](const std::string& file) {
        calls.push_back("start " + file + " in " +
                        core::FromFsPath(std::filesystem::current_path().string()));
    };
    // Ctrl in an empty book: the message once per key-down, nothing runs.
    noText = true;
    DispatchShortcutKey(doc, 17, true, false);
    DispatchShortcutKey(doc, 'E', true, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"no text", "no text"}));
    noText = false;
    calls.clear();
    DispatchShortcutKey(doc, 117, true, false);  // Ctrl+F6
    EXPECT_TRUE(calls.empty());
    DispatchShortcutKey(doc, 'E', true, true);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"BreakElement  True",
                                        "FormatSelectionAs epigraph False False False False"}));
    calls.clear();
    // Shift plays no part: Shift+F1 reaches the dispatcher as F1.
    Key(112, false, false, true);
    DispatchShortcutKey(doc, 112, true, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"MainHelp", "ShowMakeRocketForm"}));
    calls.clear();
    const std::filesystem::path before = std::filesystem::current_path();
    DispatchShortcutKey(doc, 123, false, false);
    const std::string program = core::Core().ProgramFolder;
    EXPECT_EQ(calls, std::vector<std::string>{"start \\Formshifter.exe in " + program});
    std::filesystem::current_path(before);
}

TEST_F(BookEventTest, EscapeRemovesTheFormatFromTheCaretsWord) {
    // The caret after "bold" in "boldword" (which starts at x 48).
    html::TextRange r = html::CreateTextRange(&doc);
    ASSERT_TRUE(r.FindText("boldword"));
    r.Collapse(true);
    r.Move("character", 4);
    r.Select();
    EXPECT_FALSE(Key(27));
    EXPECT_EQ(El("b")->InnerHtml(), "plain boldw<B>ord</B> end");
    EXPECT_FALSE(core::Session().BookSaved);
    // A control selection changes nothing.
    core::Session().BookSaved = true;
    html::GetSelection(&doc).SelectControl(El("i"));
    const std::string before = doc.Body()->InnerHtml();
    Key(27);
    EXPECT_EQ(doc.Body()->InnerHtml(), before);
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(BookEventTest, CtrlDigitsPasteNonBreakingSpaces) {
    for (int n = 1; n <= 4; ++n) {
        doc.Load(Book);
        handlers.Attach(doc);
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText("second"));
        r.Collapse(false);
        r.Select();
        core::Session().BookSaved = true;
        EXPECT_FALSE(Key('0' + n, true));
        std::string spaces;
        for (int i = 0; i < n; ++i) spaces += "&nbsp;";
        EXPECT_EQ(El("q")->InnerHtml(), "second" + spaces + " paragraph") << n;
        EXPECT_FALSE(core::Session().BookSaved);
    }
}

// The reader reads: at the caret of a click or over a selection, every key
// with every modifier leaves the book's markup and its saved state as they
// were and runs no editing routine; it copies, turns pages and opens windows.
TEST_F(BookEventTest, InReaderModeNoKeyChangesTheBook) {
    core::Settings().KeepBookFormat = true;
    core::Settings().EditorModeFlag = false;
    core::Settings().ScrollType = "BR";
    ContextMenuHooks().AutoScrollRunning = [] { return false; };
    for (const char* c :
         {"FormatSelectedText", "FormatSelectionAs", "BreakElement", "InsertPageBreak",
          "ShiftSelectedWords", "PasteFromClipboard", "CutCopySelection", "DeleteSelectedContent",
          "CopySelectionAsText", "UndoRedo", "MainHelp", "ShowMakeLrfForm"})
        RecordCommand(c);
    tools.start = [this](const std::string& file) { calls.push_back("start " + file); };
    corrector.angle = [this] {
        calls.push_back("HandleAngleBracketKey");
        return true;
    };
    corrector.typed = &calls;
    UseBookCorrector(&corrector);
    reading.pageKey = [this](int) { calls.push_back("page"); };
    const std::filesystem::path folderBefore = std::filesystem::current_path();
    const std::string markup = doc.Body()->InnerHtml();
    for (const bool selected : {false, true}) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText("second"));
        if (!selected) r.Collapse(true);
        r.Select();
        for (int code = 1; code < 256; ++code)
            for (int mods = 0; mods < 8; ++mods)
                Key(code, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0,
                    code == 188 ? "<" : "");
    }
    std::filesystem::current_path(folderBefore);
    EXPECT_EQ(doc.Body()->InnerHtml(), markup);
    EXPECT_TRUE(core::Session().BookSaved);
    const std::set<std::string> ran(calls.begin(), calls.end());
    EXPECT_EQ(ran, (std::set<std::string>{"CutCopySelection False False", "CopySelectionAsText",
                                          "page", "MainHelp", "ShowMakeLrfForm",
                                          "start \\Shelfscope.exe", "start \\Formshifter.exe"}));
    // A drag is the engine's (which drops nothing into a page that is no
    // editor), and the page is told so.
    calls.clear();
    EXPECT_TRUE(Pointer("dragstart", 40, 30));
    EXPECT_FALSE(BookEvents().ElementDragActive);
    EXPECT_TRUE(calls.empty());
    const webview::ViewCancelState reader = handlers.CancelState();
    EXPECT_TRUE(reader.ReadOnly);
    EXPECT_FALSE(reader.DragStart);
    // The editor edits again.
    core::Settings().EditorModeFlag = true;
    EXPECT_FALSE(handlers.CancelState().ReadOnly);
    EXPECT_FALSE(Key(46));
    EXPECT_FALSE(Key('V', true));
    EXPECT_EQ(calls, (std::vector<std::string>{"DeleteSelectedContent True False",
                                               "PasteFromClipboard False"}));
}

TEST_F(BookEventTest, ViewCancelsWhatTheHandlersWould) {
    core::Settings().KeepBookFormat = true;
    webview::ViewCancelState c = handlers.CancelState();
    EXPECT_TRUE(c.DragStart);
    auto claimed = [&](int code, bool ctrl, bool alt, bool shift) {
        for (const webview::KeyClaim& k : c.Keys)
            if (k.KeyCode == code && k.Ctrl == ctrl && k.Alt == alt && k.Shift == shift)
                return true;
        return false;
    };
    // Ctrl+2 and Alt+T are the program's, plain letters and Delete without
    // its routine stay the engine's.
    EXPECT_TRUE(claimed('2', true, false, false));
    EXPECT_TRUE(claimed('T', false, true, false));
    EXPECT_FALSE(claimed('K', false, false, false));
    EXPECT_FALSE(claimed(46, false, false, false));
    RecordCommand("DeleteSelectedContent");
    c = handlers.CancelState();
    EXPECT_TRUE(claimed(46, false, false, false));
    core::Settings().KeepBookFormat = core::Settings().ReformatHTML = false;
    c = handlers.CancelState();
    EXPECT_FALSE(claimed(46, false, false, false));
    EXPECT_FALSE(c.DragStart);
}

}  // namespace
}  // namespace mainwin

// Page-by-page reading as a person reaches it: the main menu's scroll command
// and the page keys on a book of the real start-up.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/BookSession.h"
#include "core/ZoomTest.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/winapi/Clipboard.h"
#include "readview/PageCovers.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/BookScreenControls.h"
#include "readview/forms/ReadingBarControls.h"

namespace {

using namespace programstart;

// Eighty lines of 25 pixels on a body without margins.
std::string LinesBook() {
    std::string html = "<HTML><BODY style=\"MARGIN:0px; LINE-HEIGHT:25px\">";
    for (int i = 0; i < 80; ++i)
        html += "<DIV>Line " + std::to_string(i) + " of the small book.</DIV>";
    return html + "</BODY></HTML>";
}

// The toolkit calls that tell when a window's new place is drawn.
struct FrameCalls {
    using WindowFn = void* (*)(void*);
    using ClockFn = void* (*)(void*);
    using ConnectFn = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
    using DisconnectFn = void (*)(void*, unsigned long);
    using RequestFn = void (*)(void*, int);
    using OriginFn = int (*)(void*, int*, int*);
    using SizeFn = int (*)(void*);
    WindowFn Window = Fn<WindowFn>("gtk_widget_get_window");
    ClockFn Clock = Fn<ClockFn>("gdk_window_get_frame_clock");
    ConnectFn Connect = Fn<ConnectFn>("g_signal_connect_data");
    DisconnectFn Disconnect = Fn<DisconnectFn>("g_signal_handler_disconnect");
    RequestFn Request = Fn<RequestFn>("gdk_frame_clock_request_phase");
    OriginFn Origin = Fn<OriginFn>("gdk_window_get_origin");
    SizeFn Width = Fn<SizeFn>("gdk_window_get_width");
    SizeFn Height = Fn<SizeFn>("gdk_window_get_height");
    bool Ok() const {
        return Window && Clock && Connect && Disconnect && Request && Origin && Width && Height;
    }
    template <class F>
    static F Fn(const char* name) {
        return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
};

// The frame clock's layout and after-paint phases.
constexpr int PhaseLayout = 1 << 3;
constexpr int PhaseAfterPaint = 1 << 6;

void FramePainted(void* /*clock*/, void* painted) {
    *static_cast<bool*>(painted) = true;
}

// Waits until the window's frame clock has laid out and painted one frame
// after now: the places and sizes given before it are then the windows'.
bool NextFrameDrawn(wxWindow* top) {
    static const FrameCalls calls;
    void* window = calls.Ok() ? calls.Window(top->GetHandle()) : nullptr;
    void* clock = window ? calls.Clock(window) : nullptr;
    if (!clock) return false;
    bool painted = false;
    const unsigned long id = calls.Connect(
        clock, "after-paint", reinterpret_cast<void (*)()>(&FramePainted), &painted, nullptr, 0);
    calls.Request(clock, PhaseLayout | PhaseAfterPaint);
    const bool drawn = Pump([&] { return painted; });
    calls.Disconnect(clock, id);
    return drawn;
}

// The screen rectangle where the toolkit shows a child window now.
wxRect DrawnRect(wxWindow* w) {
    static const FrameCalls calls;
    void* window = calls.Ok() ? calls.Window(w->GetHandle()) : nullptr;
    if (!window) return {};
    wxRect r;
    calls.Origin(window, &r.x, &r.y);
    r.width = calls.Width(window);
    r.height = calls.Height(window);
    return r;
}

// Waits until what the program placed is drawn there and the resizes that
// followed have been handled: a click sent then meets the window it aims at.
bool DrawnInPlace(wxWindow* top, wxWindow* w) {
    for (int frame = 0; frame < 20; ++frame) {
        if (!NextFrameDrawn(top) || !Drain()) return false;
        if (DrawnRect(w) == w->GetScreenRect()) return true;
    }
    return false;
}

class PageByPageReading : public ProgramStart {
  protected:
    // The height of the page's window as the engine has it now (the book
    // is shown without a zoom).
    int PageHeightShown() {
        std::string inner;
        if (!form->BookView().Script("String(window.innerHeight)", &inner)) return -1;
        return std::atoi(inner.c_str());
    }
    // The top of the text line at a point of the view.
    int LineTopAt(int y) {
        html::TextRange probe(form->FileDoc(), 0, 0);
        if (!probe.MoveToPoint(0, y)) return -1;
        return probe.BoundingTop();
    }
};

TEST_F(PageByPageReading, ScrollCommandTurnsOnTheOwnScrollAndPageDownTurnsOnePage) {
    Start({Book("pages.html0", LinesBook())});
    ASSERT_TRUE(Ready());
    form->SetClientSize(700, 500);
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->VScroll->IsShown());

    ASSERT_TRUE(ChooseMenuItem("MnScrollType"));
    EXPECT_EQ(core::Settings().ScrollType, "BR");
    EXPECT_TRUE(c->VScroll->IsShown());
    ASSERT_TRUE(Drain());
    const int client = form->FileDoc()->Body()->ClientHeight();

    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > 0; }));
    ASSERT_TRUE(ViewSettled());
    const int top = form->FileDoc()->Body()->ScrollTop();
    EXPECT_LE(top, client);
    // The page starts with a whole line and the cut line lies under the cover.
    EXPECT_NEAR(LineTopAt(readview::AlignSlack + 1), 0, readview::AlignSlack);
    ASSERT_TRUE(c->BottomScreen->IsShown());
    const double zoom = form->BookView().View()->GetZoomFactor();
    const int coverTop = static_cast<int>(std::lround(
        (c->BottomScreen->GetPosition().y - form->BookView().View()->GetPosition().y) / zoom));
    EXPECT_NEAR(LineTopAt(coverTop + 1), coverTop, 1);
    EXPECT_GT(coverTop + 25, client);
    EXPECT_EQ(c->BottomScreen->GetPosition().y + c->BottomScreen->GetSize().y,
              form->GetClientSize().y);
    // Page numbers count whole view heights from the top: the first page
    // turned ends less than a view height down, the second more.
    EXPECT_EQ(c->PageNumB->GetValue(), "1");
    EXPECT_NEAR(c->VScroll->GetThumbPosition(), top, 1);
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > top; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(c->PageNumB->GetValue(), "2");
    // The view scrolls in screen pixels at its zoom: within two of the top.
    EXPECT_NEAR(LineTopAt(readview::AlignSlack + 1), 0, readview::AlignSlack);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(PageByPageReading, ReaderModeIsABookScreenWhosePagesTurnByAClick) {
    Start({Book("pages.html0", LinesBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    core::Settings().ScrollType = "MS";
    // The editor types: a step the reader's Ctrl+Z could take back.
    wxUIActionSimulator sim;
    html::Element* body = form->FileDoc()->Body();
    const std::string loaded = body->InnerHtml();
    PointAtView(form, sim);
    sim.Char('q');
    ASSERT_TRUE(Pump([&] { return body->InnerHtml() != loaded; }));
    ASSERT_TRUE(ViewSettled());

    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(core::Settings().EditorModeFlag);
    EXPECT_EQ(core::Settings().ScrollType, "BR");
    EXPECT_FALSE(form->GetMenuBar()->IsShown());
    EXPECT_FALSE(form->GetToolBar()->IsShown());
    wxWindow* view = form->BookView().View();
    EXPECT_EQ(view->GetPosition(), wxPoint(0, 0));
    EXPECT_GE(view->GetSize().x, form->GetClientSize().x);
    EXPECT_TRUE(c->ArPgNumB->IsShown());
    EXPECT_EQ(c->ArPgNumB->GetValue(), "- 1 -");
    EXPECT_TRUE(c->ArStatusCover->IsShown());

    // The own scroll bar of the editor is out of sight.
    EXPECT_FALSE(c->VScroll->IsShown() &&
                 wxRect(form->GetClientSize()).Intersects(c->VScroll->GetRect()));

    // The page takes the view's new height after the view: the own scroll
    // measures it again then, and the bottom cover hides just the line cut
    // by the page's lower edge (a margin above the view's).
    ASSERT_TRUE(Pump([&] {
        const int page = PageHeightShown();
        return page == view->GetSize().y && readview::ReadingView().PageHeight == page;
    }));
    ASSERT_TRUE(ViewSettled());
    ASSERT_TRUE(c->BottomScreen->IsShown());
    const int coverTop = c->BottomScreen->GetPosition().y - view->GetPosition().y;
    EXPECT_NEAR(LineTopAt(coverTop + 1), coverTop, 1);
    const readview::ReadingViewState& reading = readview::ReadingView();
    EXPECT_GT(coverTop + 25, reading.PageHeight - reading.PageMargin);

    // A left click on the reader's status line turns one page, also where
    // the bottom cover, placed again (as each scroll does), reaches down
    // over the strip's top.
    readview::UpdatePageCovers();
    ASSERT_TRUE(DrawnInPlace(form, c->ArStatusCover));
    const wxRect strip = c->ArStatusCover->GetScreenRect();
    sim.MouseMove(strip.GetLeft() + 10, strip.GetTop() + 5);
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > 0; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_NEAR(LineTopAt(readview::ReadingView().PageMargin + readview::AlignSlack + 1),
                readview::ReadingView().PageMargin, readview::AlignSlack);

    // Space in the page turns the next page as Page Down does and types
    // nothing: the reader's first key leaves the book as it was.
    core::Session().BookSaved = true;
    const std::string markup = body->InnerHtml();
    const size_t undo = form->FileDoc()->UndoDepth();
    PointAtView(form, sim);
    ASSERT_TRUE(ViewSettled());
    const int read = body->ScrollTop();
    sim.Char(' ');
    EXPECT_TRUE(Pump([&] { return body->ScrollTop() > read; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(body->InnerHtml(), markup);
    EXPECT_EQ(form->FileDoc()->UndoDepth(), undo);
    EXPECT_TRUE(core::Session().BookSaved);

    // No other key changes the book either, at the caret of the click or
    // over a selection: letters, Enter, Tab, the deleting keys, paste, cut
    // and undo; each reaches the book's handlers. Copying still copies.
    winapi::IClipboard& clip = winapi::Clipboard();
    ASSERT_TRUE(clip.Open());
    clip.Empty();
    clip.SetText("pasted");
    clip.Close();
    // The count outlives the test's frame should an assertion end it early.
    auto keysSeen = std::make_shared<size_t>(0);
    const int watch = form->FileDoc()->On("keydown", [keysSeen](html::Event&) { ++*keysSeen; });
    const std::pair<int, int> atCaret[] = {{'x', wxMOD_NONE},         {WXK_RETURN, wxMOD_NONE},
                                           {WXK_DELETE, wxMOD_NONE},  {WXK_BACK, wxMOD_NONE},
                                           {WXK_TAB, wxMOD_NONE},     {'v', wxMOD_CONTROL},
                                           {WXK_INSERT, wxMOD_SHIFT}, {'z', wxMOD_CONTROL}};
    for (const auto& [key, mods] : atCaret) sim.Char(key, mods);
    EXPECT_TRUE(Pump([&] { return *keysSeen >= std::size(atCaret); }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(body->InnerHtml(), markup);
    EXPECT_TRUE(core::Session().BookSaved);
    std::string line;
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var b=fc.known.filter(function(n){return n.nodeType===1 &&"
        " n.getBoundingClientRect().top>=0;})[2]; getSelection().selectAllChildren(b);"
        " return b.textContent;})()",
        &line));
    ASSERT_TRUE(
        Pump([&] { return html::GetSelection(form->FileDoc()).CreateRange().Text() == line; }));
    sim.Char('c', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] {
        const bool open = clip.Open();
        const std::optional<std::string> text = open ? clip.GetText() : std::nullopt;
        if (open) clip.Close();
        return text && text->find(line) != std::string::npos;
    }));
    const std::pair<int, int> overSelection[] = {{'x', wxMOD_CONTROL},
                                                 {WXK_DELETE, wxMOD_SHIFT},
                                                 {WXK_DELETE, wxMOD_NONE},
                                                 {'y', wxMOD_NONE}};
    for (const auto& [key, mods] : overSelection) sim.Char(key, mods);
    EXPECT_TRUE(
        Pump([&] { return *keysSeen >= std::size(atCaret) + 1 + std::size(overSelection); }));
    ASSERT_TRUE(ViewSettled());
    form->FileDoc()->Off(watch);
    EXPECT_EQ(body->InnerHtml(), markup);
    EXPECT_EQ(form->FileDoc()->UndoDepth(), undo);
    EXPECT_TRUE(core::Session().BookSaved);
    // An export or the close asks nothing.
    EXPECT_TRUE(core::AskToSaveChanges());
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // The reader menu's "editor mode" gives the editor its own scroll type
    // back, and its screen.
    ASSERT_TRUE(MenuChooser::Works());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                        menus.Item(mainwin::ContextMenu::Reader, "MnGoToEditorMode"));
    mainwin::ShowReaderContextMenu();
    ASSERT_TRUE(Pump([] { return core::Settings().EditorModeFlag; }));
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(core::Settings().EditorModeFlag);
    EXPECT_EQ(core::Settings().ScrollType, "MS");
    EXPECT_TRUE(form->GetMenuBar()->IsShown());
    EXPECT_TRUE(form->GetToolBar()->IsShown());
    EXPECT_FALSE(c->ArStatusCover->IsShown());
    EXPECT_FALSE(c->ArPgNumB->IsShown());
    EXPECT_LE(view->GetSize().x, form->GetClientSize().x);
    // The editor types again.
    PointAtView(form, sim);
    sim.Char('q');
    EXPECT_TRUE(Pump([&] { return body->InnerHtml() != markup; }));
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The right end, in the window's pixels, of the farthest text line shown
// now; -1 when the page gives none.
int RightmostLineShown(webview::WebViewSurface& view) {
    std::string right;
    if (!view.Script("(function(){var m=-1; for (var i=0;i<fc.known.length;i++){var b=fc.known[i];"
                     " if (b.nodeType!==1) continue; var r=document.createRange();"
                     " r.selectNodeContents(b); var q=r.getClientRects();"
                     " for (var k=0;k<q.length;k++) if (q[k].width>0 && q[k].bottom>0 &&"
                     " q[k].top<innerHeight) m=Math.max(m,q[k].right);}"
                     " return String(Math.ceil(m));})()",
                     &right))
        return -1;
    return static_cast<int>(std::ceil(std::atoi(right.c_str()) * view.View()->GetZoomFactor()));
}

// In reader mode every line of the page ends inside the window, the
// reader's right margin before the edge: at the window's first size, at
// other sizes and at every zoom.
TEST_F(PageByPageReading, ReaderModeLinesEndInsideTheWindowAtEverySizeAndZoom) {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 40; ++i)
        html +=
            "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The ripe apples hung low over the "
            "garden wall, and here and there a good one had fallen into the long grass where "
            "the children looked for them every morning.</DIV>";
    Start({Book("garden.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    webview::WebViewSurface& view = form->BookView();
    auto check = [&](const std::string& what) {
        int right = -1, width = 0;
        const bool fits = Pump([&] {
            // The page has taken the view's size.
            std::string inner;
            view.Script("String(window.innerWidth)", &inner);
            const double z = view.View()->GetZoomFactor();
            if (std::abs(std::atoi(inner.c_str()) * z - view.View()->GetSize().x) > 2) return false;
            right = RightmostLineShown(view);
            // The reader's right margin lies inside the window too.
            width = form->GetClientSize().x - view.View()->GetPosition().x -
                    static_cast<int>(core::Settings().ReaderRightMargin * z);
            return right > 0 && right <= width;
        });
        EXPECT_TRUE(fits) << what << ": a line ends at " << right << ", the margin at " << width;
    };
    check("first size");
    for (wxSize size : {wxSize(1000, 760), wxSize(640, 480)}) {
        form->SetSize(size);
        ASSERT_TRUE(Settle());
        check(std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    // Ctrl+plus and Ctrl+minus (as the page gets them) to the largest and
    // the smallest zoom.
    for (const auto& [key, level] : {std::pair{"=", 4}, std::pair{"-", 0}}) {
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(
                view.Script(std::string("document.dispatchEvent(new KeyboardEvent('keydown', "
                                        "{key: '") +
                            key + "', ctrlKey: true, bubbles: true})); 'ok'"));
            ASSERT_TRUE(ViewSettled());
        }
        ASSERT_TRUE(Pump([&, level = level] { return core::Zoom().BookTextZoom == level; }));
        ASSERT_TRUE(Settle());
        check(std::string("zoom ") + std::to_string(level));
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A page number typed into the status line's page box and Enter: the view
// stands on that page, and the box shows it.
TEST_F(PageByPageReading, TheViewStandsOnThePageTypedIntoThePageBox) {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 3000; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) +
                " of the long book.</DIV>";
    Start({Book("long.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(form->BookView().CompleteView());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(Pump([&] { return c->PageNumB->IsShown() && c->PageNumB->GetValue() != ""; }));
    ASSERT_GT(readview::ReadingView().PageCount, 100);
    for (const char* typed : {"20", "50", "100"}) {
        SCOPED_TRACE(typed);
        sim.MouseMove(c->PageNumB->GetScreenRect().GetPosition() + wxPoint(4, 4));
        sim.MouseClick();
        // Without a window manager the focus may not come with the click.
        c->PageNumB->SetFocus();
        ASSERT_TRUE(Pump([&] { return wxWindow::FindFocus() == c->PageNumB; }));
        c->PageNumB->SelectAll();
        sim.Text(typed);
        sim.Char(WXK_RETURN);
        const int page = std::atoi(typed);
        const int pageHeight = readview::ReadingView().PageHeight;
        ASSERT_GT(pageHeight, 0);
        EXPECT_TRUE(Pump([&] {
            return std::abs(form->FileDoc()->Body()->ScrollTop() - (page - 1) * pageHeight) <= 2;
        })) << form->FileDoc()->Body()->ScrollTop()
            << " for " << (page - 1) * pageHeight;
        ASSERT_TRUE(ViewSettled());
        // The box keeps the page once the view has stood still on it.
        ASSERT_TRUE(Pump([&] { return !c->TimerScroll.IsRunning(); }));
        ASSERT_TRUE(Drain());
        EXPECT_EQ(c->PageNumB->GetValue(), typed);
        EXPECT_EQ(readview::ReadingView().CurrentPage, page)
            << form->FileDoc()->Body()->ScrollTop() << " " << pageHeight << " zoom "
            << form->BookView().View()->GetZoomFactor();
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The screen point of the middle of a tool of the main tool bar (the
// toolkit lays the tools out itself).
wxPoint ToolPoint(mainwin::Form1* form, const char* key) {
    using NthFn = void* (*)(void*, int);
    using ChildFn = void* (*)(void*);
    struct Allocation {
        int x, y, width, height;
    };
    using AllocationFn = void (*)(void*, Allocation*);
    static const auto nth =
        reinterpret_cast<NthFn>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
    static const auto child = reinterpret_cast<ChildFn>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    static const auto allocation =
        reinterpret_cast<AllocationFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
    wxToolBar* bar = form->MainToolbarControl().Control();
    const int at = bar->GetToolPos(form->MainToolbarControl().ToolId(key));
    void* item = nth && child && allocation ? nth(child(bar->GetHandle()), at) : nullptr;
    if (!item) return {-1, -1};
    Allocation a{};
    allocation(item, &a);
    return bar->ClientToScreen(wxPoint(a.x + a.width / 2, a.y + a.height / 2));
}

// PageDown turns the page at once after the tool bar's "R" switched to reader
// mode, and after a click into the page stopped the auto-scroll: the reader's
// view takes the keys when it shows.
TEST_F(PageByPageReading, PageDownTurnsThePageAtOnceAfterTheReaderButtonAndAStoppedAutoScroll) {
    Start({Book("pages.html0", LinesBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    const wxPoint reader = ToolPoint(form, "reader mode");
    ASSERT_GE(reader.x, 0);
    sim.MouseMove(reader);
    sim.MouseClick();
    ASSERT_TRUE(Pump([] { return !core::Settings().EditorModeFlag; }));
    ASSERT_TRUE(Settle());
    html::Element* body = form->FileDoc()->Body();
    wxWindow* view = form->BookView().View();
    // The keys go to the window under the pointer, which rests on the page.
    sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, view->GetSize().y / 2)));
    int top = body->ScrollTop();
    sim.Char(WXK_PAGEDOWN);
    EXPECT_TRUE(Pump([&] { return body->ScrollTop() > top; }, 5000)) << "after the reader button";
    ASSERT_TRUE(ViewSettled());

    core::Settings().AutoScrollType = "lines";
    core::Settings().AutoScrollSpeedLines = 5;
    ASSERT_TRUE(mainwin::RunCommand({"StartStopAutoScroll"}));
    ASSERT_TRUE(Pump([] { return readview::ReadingView().AutoScrollRunning; }));
    sim.MouseClick();
    ASSERT_TRUE(Pump([] { return !readview::ReadingView().AutoScrollRunning; }));
    ASSERT_TRUE(Settle());
    top = body->ScrollTop();
    sim.Char(WXK_PAGEDOWN);
    EXPECT_TRUE(Pump([&] { return body->ScrollTop() > top; }, 5000))
        << "after the auto-scroll stopped";
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// Turns of the mouse wheel over the view, as the X server sends them.
void WheelDown(int clicks) {
    using DisplayFn = void* (*)();
    using ButtonFn = int (*)(void*, unsigned, int, unsigned long);
    using FlushFn = int (*)(void*);
    static const auto display =
        reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
    static void* const xtest = dlopen("libXtst.so.6", RTLD_NOW);
    static const auto button =
        reinterpret_cast<ButtonFn>(xtest ? dlsym(xtest, "XTestFakeButtonEvent") : nullptr);
    static const auto flush = reinterpret_cast<FlushFn>(dlsym(RTLD_DEFAULT, "XFlush"));
    if (!display || !button || !flush) return;
    constexpr unsigned WheelDownButton = 5;
    for (int i = 0; i < clicks; ++i) {
        button(display(), WheelDownButton, 1, 0);
        button(display(), WheelDownButton, 0, 0);
    }
    flush(display());
}

// Read page by page in reader mode, the screens are numbered 1 to their
// count, the count the bar shows; the wheel moves the number with the text,
// never beyond the next page's.
TEST_F(PageByPageReading, ReaderPageNumbersRunOneToTheirCountOverTheScreens) {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 300; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) +
                " of the small book, a line.</DIV>";
    Start({Book("pages.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    readview::ReadingBarControls* bar = readview::CurrentReadingBar();
    ASSERT_TRUE(c && bar);
    html::Element* body = form->FileDoc()->Body();
    wxUIActionSimulator sim;
    wxWindow* view = form->BookView().View();
    sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, view->GetSize().y / 2)));
    std::vector<std::string> shown;
    std::vector<int> tops;
    for (int turn = 0; turn < 40; ++turn) {
        shown.push_back(std::string(c->ArPgNumB->GetValue().utf8_str()));
        tops.push_back(body->ScrollTop());
        sim.Char(WXK_PAGEDOWN);
        Pump([&] { return body->ScrollTop() != tops.back(); }, 3000);
        ASSERT_TRUE(Settle());
        if (body->ScrollTop() == tops.back()) break;
    }
    ASSERT_GT(shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], "- " + std::to_string(i + 1) + " -");
    EXPECT_EQ(std::string(bar->TotalPagesL->GetValue().utf8_str()), std::to_string(shown.size()));

    // The wheel from the top: the third screen's number at most before the
    // third screen's top.
    ASSERT_TRUE(mainwin::RunCommand({"GoToFirstPage"}));
    ASSERT_TRUE(Settle());
    for (int click = 0; click < 6; ++click) {
        const int before = body->ScrollTop();
        WheelDown(1);
        // The page shows no scroll bar of the view's, and still scrolls.
        EXPECT_TRUE(Pump([&] { return body->ScrollTop() > before; }, 5000)) << "click " << click;
        ASSERT_TRUE(Settle());
        const int page = readview::ReadingView().CurrentPage;
        const int top = body->ScrollTop();
        EXPECT_GE(page, 1);
        EXPECT_LE(page, top < tops[2] ? 2 : 3) << "at " << top;
        EXPECT_EQ(std::string(c->ArPgNumB->GetValue().utf8_str()),
                  "- " + std::to_string(page) + " -");
    }
}

}  // namespace

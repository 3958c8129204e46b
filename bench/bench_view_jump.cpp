// The window's long jumps over a whole book: Ctrl+End from the top of a 5 MB
// and a 20 MB book opened in the program's window and laid out whole, timed
// from the key until the window has ended its busy state and the view
// answers a script again (a script's answer comes only once the layout the
// jump left to do is done), and Ctrl+Home back the same way; beside each, the
// time until a script first answers with the page moved. Beside them the
// engine alone: a bare view of the same book's page in design mode, and the
// same with the program's page script in it, Ctrl+End from the top as a key
// (the pointer resting over the page, as after the window's click). After
// the jump to the end the pointer moves over the page in 30 steps, timed
// until the view answers again, with the processor time of the program and
// the engine's processes meanwhile. Each size in a fresh
// process (this program started again), one run each: a 20 MB book takes the
// program long to open. A jump waits at most a quarter of an hour (0 s and
// -1 px are printed for one not answered), so that the whole run stays within
// the bench run's cut-off. Needs a display: without one it starts its own
// virtual display.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bench/ViewRuns.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/TempProgramFolder.h"
#include "mainwin/forms/Form1.h"
#include "platform/webview/BridgeScript.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using viewruns::SecondsSince;
using viewruns::SyncWithServer;

bool Pump(const std::function<bool()>& pred, int ms) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// The view's scroll offset from the top, asked with a bound of `ms` (the
// program's own scripts give up sooner); -1 when it did not answer.
long ScrollY(mainwin::Form1* form, int ms = 600000) {
    std::string y;
    if (!webview::RunViewScript(form->BookView().View(), "String(Math.round(window.scrollY))", &y,
                                ms) ||
        y.empty())
        return -1;
    return std::stol(y);
}

// Clicks into the book's view until the page has the keys.
bool FocusView(mainwin::Form1* form, wxUIActionSimulator& sim) {
    Pump([&] { return !form->LoadStepsPending(); }, 60000);
    wxWindow* view = form->BookView().View();
    for (int attempt = 0; attempt < 5; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, 40)));
        sim.MouseClick();
        view->SetFocus();
        SyncWithServer();
        std::string f;
        if (Pump(
                [&] {
                    return form->BookView().Script("String(document.hasFocus())", &f) &&
                           f == "true";
                },
                1000))
            return true;
    }
    return false;
}

struct Jump {
    double Moved = 0, Answered = 0;
    long Scroll = -1;
};

// A top that the jump home reaches: the caret's line may stand a few pixels
// down.
constexpr long NearTop = 100;

// The longest wait for one jump: a run must end by itself within the bench
// run's cut-off; a jump not answered by then is printed as such.
constexpr int JumpBoundMs = 900000;

// One jump key: the seconds until the view shows the page moved (asked again
// and again), and until the window's busy state has ended and the view answers
// a script sent after it.
Jump JumpWith(mainwin::Form1* form, wxUIActionSimulator& sim, int key) {
    webview::WebViewSurface& view = form->BookView();
    const long from = ScrollY(form);
    auto moved = [&](long y) { return key == WXK_END ? y > from : y >= 0 && y < NearTop; };
    Jump j;
    const auto start = std::chrono::steady_clock::now();
    auto left = [&] {
        return std::max(1, JumpBoundMs - static_cast<int>(SecondsSince(start) * 1000));
    };
    sim.Char(key, wxMOD_CONTROL);
    SyncWithServer();
    if (!Pump([&] { return moved(ScrollY(form, left())); }, JumpBoundMs)) return j;
    j.Moved = SecondsSince(start);
    Pump([&] { return !view.LayingOut(); }, left());
    j.Scroll = ScrollY(form, left());
    j.Answered = SecondsSince(start);
    return j;
}

struct Moves {
    double Seconds = -1, Processor = 0;
};

// The pointer moved over the page in steps, as a person moves it (a step a
// frame): the seconds from the first step until the view answers a script
// sent after the last, and the processor seconds that the program and the
// engine's processes took meanwhile.
Moves PointerMoves(mainwin::Form1* form, wxUIActionSimulator& sim) {
    wxWindow* view = form->BookView().View();
    constexpr int Steps = 30;
    Moves m;
    const double before = viewruns::TreeProcessorSeconds(getpid());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Steps; ++i) {
        sim.MouseMove(view->ClientToScreen(wxPoint(60 + 15 * i, 60 + 12 * i)));
        SyncWithServer();
        Pump([] { return false; }, 16);
    }
    if (ScrollY(form, JumpBoundMs) < 0) return m;
    m.Seconds = SecondsSince(start);
    m.Processor = viewruns::TreeProcessorSeconds(getpid()) - before;
    return m;
}

// One run in this process on a book of `size` bytes; prints "ok open-seconds
// end-moved end-answered end-scroll home-moved home-answered home-scroll".
int RunOnce(size_t size) {
    if (!viewruns::StartWx("bench_view_jump")) return 1;
    core::TempProgramFolder folder;
    const std::string book = folder / "book.html0";
    core::WriteWholeFile(book, viewruns::Book(size));
    viewruns::BoxAnswerer boxes;
    const auto start = std::chrono::steady_clock::now();
    mainwin::Form1* form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(book)}});
    const bool open = Pump([&] { return form->ReadyCount() >= 1; }, 300000) &&
                      Pump([&] { return !form->BookView().Partial(); }, 600000) &&
                      form->BookView().Script("String(document.body.scrollHeight)");
    const double opened = SecondsSince(start);
    wxUIActionSimulator sim;
    const bool focused = open && FocusView(form, sim);
    const bool atTop = focused && form->BookView().Script("window.scrollTo(0, 0), 'top'") &&
                       ScrollY(form) < NearTop;
    const Jump end = atTop ? JumpWith(form, sim, WXK_END) : Jump{};
    const Moves moves = end.Scroll > NearTop ? PointerMoves(form, sim) : Moves{};
    const Jump home = end.Scroll > NearTop ? JumpWith(form, sim, WXK_HOME) : Jump{};
    const bool ok = atTop && end.Scroll > NearTop && home.Scroll >= 0 && home.Scroll < NearTop &&
                    boxes.Seen.empty();
    std::printf("%d %.3f %.3f %.3f %ld %.3f %.3f %ld %.3f %.3f\n", ok ? 1 : 0, opened, end.Moved,
                end.Answered, end.Scroll, home.Moved, home.Answered, home.Scroll, moves.Seconds,
                moves.Processor);
    core::Instances().Release();
    viewruns::ExitRun(folder, ok ? 0 : 1);
}

// The engine alone on the same book: a bare view of its page in design mode
// (with the program's page script when `bridge`, started as the window starts
// it), Ctrl+End from the top as a key; prints "moved answered" in seconds.
int RunBare(size_t size, bool bridge) {
    if (!viewruns::StartWx("bench_view_jump")) return 1;
    core::TempProgramFolder folder;
    const std::string file = folder.Fs() + "/page.htm";
    core::WriteWholeFile(core::FromFsPath(file),
                         viewruns::Book(size, "<HEAD><META charset=windows-1251></HEAD>"));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(900, 700));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    frame->Raise();
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED,
               [&](wxWebViewEvent& e) { loaded = loaded || e.GetURL().Contains("page.htm"); });
    view->LoadURL(wxString::FromUTF8(("file://" + file).c_str()));
    std::string answer;
    const bool shown =
        Pump([&] { return loaded; }, 300000) &&
        webview::RunViewScript(view, "String(document.body.scrollHeight)", &answer, 300000) &&
        (!bridge || (webview::RunViewScript(view, webview::BridgeScript, &answer, 60000) &&
                     webview::RunViewScript(view, "fc.adopt(true, 1, false)", &answer, 60000))) &&
        webview::RunViewScript(view, "document.designMode='on'", &answer, 60000);
    wxUIActionSimulator sim;
    for (int attempt = 0; shown && attempt < 5 && answer != "true"; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(200, 40)));
        sim.MouseClick();
        SyncWithServer();
        Pump(
            [&] {
                return webview::RunViewScript(view, "String(document.hasFocus())", &answer, 2000) &&
                       answer == "true";
            },
            2000);
    }
    auto scrollY = [&] {
        std::string y;
        return webview::RunViewScript(view, "String(Math.round(window.scrollY))", &y,
                                      JumpBoundMs) &&
                       !y.empty()
                   ? std::stol(y)
                   : -1L;
    };
    const bool ready = answer == "true" &&
                       webview::RunViewScript(view, "window.scrollTo(0, 0), 'top'", &answer, 60000);
    const auto start = std::chrono::steady_clock::now();
    sim.Char(WXK_END, wxMOD_CONTROL);
    SyncWithServer();
    const bool moved = ready && Pump([&] { return scrollY() > NearTop; }, JumpBoundMs);
    const double movedAt = SecondsSince(start);
    const bool answered =
        moved && webview::RunViewScript(view, "void document.body.offsetHeight; 'free'", &answer,
                                        JumpBoundMs);
    std::printf("%.3f %.3f\n", moved ? movedAt : -1.0, answered ? SecondsSince(start) : -1.0);
    viewruns::ExitRun(folder, 0);
}

bool PrintSize(const std::string& self, size_t mb) {
    int ok = 0;
    double opened = 0, endMoved = 0, endAnswered = 0, homeMoved = 0, homeAnswered = 0, moves = -1,
           movesProcessor = 0;
    long endScroll = -1, homeScroll = -1;
    std::sscanf(viewruns::ChildOutput(self, "--run", mb << 20).c_str(),
                "%d %lf %lf %lf %ld %lf %lf %ld %lf %lf", &ok, &opened, &endMoved, &endAnswered,
                &endScroll, &homeMoved, &homeAnswered, &homeScroll, &moves, &movesProcessor);
    double bareMoved = -1, bareAnswered = -1, bridgeMoved = -1, bridgeAnswered = -1;
    std::sscanf(viewruns::ChildOutput(self, "--bare", mb << 20).c_str(), "%lf %lf", &bareMoved,
                &bareAnswered);
    std::sscanf(viewruns::ChildOutput(self, "--bare-bridge", mb << 20).c_str(), "%lf %lf",
                &bridgeMoved, &bridgeAnswered);
    std::printf(
        "%zu MB book (opened and laid out whole in %.2f s): Ctrl+End from the top %.2f s until "
        "the view answers again (the end shown at %.2f s; at %ld px), Ctrl+Home back %.2f s "
        "(the top shown at %.2f s; at %ld px), the pointer moved over the end in 30 steps "
        "%.2f s until the view answers (%.2f processor seconds)%s; a bare view of the page: "
        "Ctrl+End %.2f s (the "
        "end shown at %.2f s), with the program's page script %.2f s (%.2f s)\n",
        mb, opened, endAnswered, endMoved, endScroll, homeAnswered, homeMoved, homeScroll, moves,
        movesProcessor,
        ok == 1 ? "" : " (FAILED: not at the end and back, or a message box stood in the way)",
        bareAnswered, bareMoved, bridgeAnswered, bridgeMoved);
    std::fflush(stdout);
    return ok == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 3 && std::string(argv[1]) == "--run") return RunOnce(std::stoul(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--bare") return RunBare(std::stoul(argv[2]), false);
    if (argc == 3 && std::string(argv[1]) == "--bare-bridge")
        return RunBare(std::stoul(argv[2]), true);
    const pid_t display = viewruns::StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    int failed = 0;
    for (size_t mb : {5, 20})
        if (!PrintSize(self, mb)) failed = 1;
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}

// The editing path of a novel (0.45 MB) and of a 5 MB book, each in a fresh
// process, as a person takes it through the program's start-up and its
// commands: open until the text shows (and until the whole book is in the
// view), select all, bold over all, replace all of a common word (with a
// caret, and over the whole book selected), save and close. Each step is timed until the model has
// it and, apart, until the view shows it; the figures measured before the editing path was mended
// stand beside them. The engine alone on the same book (a bare view: the page loaded and laid out,
// its own select-all, its relayout of the whole book) is the floor that the steps cannot go below.
// Then a person's keys and pointer in the book's middle, through the display server: 20 letters
// typed, Backspace, Enter and a click, each until the model has it, in the window, in a bare view
// of the page in design mode, and in the bare view with the program's page script started as the
// window starts it (the difference of those two is the script's cost, the rest the program's).
// Needs a display: without one it starts its own virtual display.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bench/ViewRuns.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/TempProgramFolder.h"
#include "mainwin/Commands.h"
#include "mainwin/forms/Form1.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/BridgeScript.h"
#include "platform/webview/WebViewSurface.h"

extern char** environ;

namespace {

using viewruns::SecondsSince;
using viewruns::StartDisplay;
using viewruns::StartWx;

// The book's size, from the child's command line: a novel of 0.45 MB and a
// long book of 5 MB.
size_t BookBytes = size_t{5} << 20;
constexpr size_t BookSizesKb[] = {460, 5120};

// Every tenth block is a bold title, as in a novel's chapters.
std::string Book() {
    std::string html =
        "<HTML><BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:3; MARGIN-BOTTOM:245px\">\r\n"
        "<H2 id=BookTitle align=center>A long book</H2>";
    for (size_t i = 0; html.size() < BookBytes; ++i) {
        if (i % 10 == 0)
            html += "\r\n<DIV align=center><B>Chapter " + std::to_string(i / 10) + "</B></DIV>";
        html += "\r\n<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;He " + std::to_string(i) +
                " looked at the <I>window</I> for a long time, saying nothing, while the rain "
                "went on and the lamps of the street came on one after another.</DIV>";
    }
    return html + "\r\n</BODY></HTML>";
}

bool Pump(const std::function<bool()>& pred, int ms = 300000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// One step: the seconds until the model has it and until the view shows it
// (the view asked for its layout), with the figure before the mend. Of the
// time until the model has it, "engine" is the wait for the view's answers
// (the engine parsing and laying out what it was sent) and "beyond" the rest,
// the program's own part; "cpu" is the program's processor time in the step
// (the engine runs in a process of its own), which the machine's other load
// hardly changes.
struct Step {
    const char* Name;
    const char* Before;
    double Model = 0, Shown = 0, Engine = 0, Cpu = 0;
    bool Ok = false;
};

double ProcessorSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// The engine's wait and the processor time from its making to Stop().
class Meter {
  public:
    explicit Meter(mainwin::Form1* form)
        : form_(form), waited_(form->BookView().WaitedSeconds()), cpu_(ProcessorSeconds()) {}
    void Stop(Step& s) const {
        s.Engine = form_->BookView().WaitedSeconds() - waited_;
        s.Cpu = ProcessorSeconds() - cpu_;
    }

  private:
    mainwin::Form1* form_;
    double waited_, cpu_;
};

void Print(const Step& s) {
    std::printf("%-34s %8.2f s %12.2f s %8.2f s %8.2f s %7.2f s   %s%s\n", s.Name, s.Model, s.Shown,
                s.Engine, s.Model - s.Engine, s.Cpu, s.Before, s.Ok ? "" : "   (FAILED)");
}

// Waits until the view holds the model's blocks and has laid them out.
bool ViewShowsTheModel(mainwin::Form1* form) {
    webview::WebViewSurface& view = form->BookView();
    view.SyncToView();
    std::string h;
    return view.Script("String(document.body.scrollHeight)", &h) && !h.empty();
}

void Click(wxButton* b) {
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

Step Open(mainwin::Form1*& form, core::TempProgramFolder& folder) {
    Step s{"open until the text shows / whole", "6-8 s (to the text)"};
    const std::string book = folder / "book.html0";
    core::WriteWholeFile(book, Book());
    const auto start = std::chrono::steady_clock::now();
    form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(book)}});
    wxImage shot;
    s.Ok = Pump([&] { return form->ReadyCount() >= 1; }) &&
           form->BookView().CapturePage({0, 0, 64, 64}, shot, 60000);
    s.Model = SecondsSince(start);
    s.Ok = s.Ok && Pump([&] { return !form->BookView().Partial(); }) && ViewShowsTheModel(form);
    s.Shown = SecondsSince(start);
    return s;
}

// Idle: the engine has answered a script sent after what it had to do (so
// it has posted every message before the answer) and no event waits in the
// program.
bool Idle(mainwin::Form1* form) {
    std::string answer;
    return form->BookView().Script("'idle'", &answer) &&
           Pump([] { return !wxTheApp->Pending(); }, 60000);
}

// Waits until the model has followed the engine's select-all.
bool ModelSelectsAll(mainwin::Form1* form) {
    html::Document* doc = form->FileDoc();
    const int end = html::CreateTextRange(doc).End();
    return Pump([&] {
        const html::TextRange r = html::GetSelection(doc).CreateRange();
        return r.Start() == 0 && r.End() >= end - 2;
    });
}

const char* const SelectAllScript = "document.execCommand('selectAll'); 'ok'";

// Ctrl+A on the page: the engine selects all, and the model follows; a
// person waits until the program is idle again ("model" is that wait).
Step SelectAll(mainwin::Form1* form) {
    Step s{"Ctrl+A (until idle)", "2.4-5.9 s"};
    const Meter meter(form);
    const auto start = std::chrono::steady_clock::now();
    form->BookView().Script(SelectAllScript);
    s.Shown = SecondsSince(start);
    s.Ok = ModelSelectsAll(form) && Idle(form);
    s.Model = SecondsSince(start);
    meter.Stop(s);
    return s;
}

// Ctrl+B runs the bold command over the selection: the first time all the
// book becomes bold (the titles stay so), the second time none of it is.
Step BoldOverAll(mainwin::Form1* form, bool again) {
    Step s{again ? "bold over all again (takes it away)" : "bold over all (Ctrl+B)",
           again ? "95 s (and changed nothing)" : "7.9 s (and every title lost its bold)"};
    html::Document* doc = form->FileDoc();
    const Meter meter(form);
    const auto start = std::chrono::steady_clock::now();
    mainwin::RunCommand({"FormatSelectedText", {"bold"}});
    s.Model = SecondsSince(start);
    meter.Stop(s);
    s.Ok = ViewShowsTheModel(form);
    s.Shown = SecondsSince(start);
    const std::string body = doc->Body()->InnerHtml();
    const bool titleBold = body.find("<B>Chapter 1</B>") != std::string::npos;
    const bool textBold =
        body.find("<B>&nbsp;") != std::string::npos || body.find("<B>He 1 ") != std::string::npos;
    s.Ok = s.Ok && titleBold == !again && textBold == !again;
    if (!s.Ok) std::printf("  (%s)\n", body.substr(0, 600).c_str());
    return s;
}

// "the" stands three times in every paragraph; "Chapter" once in ten, as
// often as a common word of a novel.
// With `selected` the whole book is selected first (Ctrl+A), and the window
// opens with "selection" ticked: the replace covers the selection.
Step ReplaceAll(mainwin::Form1* form, const char* find, const char* by, const char* name,
                bool selected = false) {
    Step s{name, selected ? "66-333 s on 5 MB, no count shown" : "9.9 s"};
    html::Document* doc = form->FileDoc();
    // A click in the book first: the window opens on a caret, not on the whole
    // book; or Ctrl+A.
    html::GetSelection(doc).SelectRange(0, 0);
    if (selected &&
        !(form->BookView().Script(SelectAllScript) && ModelSelectsAll(form) && Idle(form))) {
        std::printf("  (%s: the book was not selected)\n", name);
        return s;
    }
    mainwin::RunCommand({"FindReplaceWbF", {}});
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    if (!window) {
        std::printf("  (%s: the window did not open)\n", name);
        return s;
    }
    if (selected && !window->SelectionB->GetValue()) {
        std::printf("  (%s: the window did not open with \"selection\" ticked)\n", name);
        window->Close();
        return s;
    }
    if (!selected) html::GetSelection(doc).SelectRange(0, 0);
    window->ClickNewSearch();
    window->FindCB->ChangeValue(find);
    window->ReplaceCB->ChangeValue(by);
    const Meter meter(form);
    const auto start = std::chrono::steady_clock::now();
    Click(window->ReplaceAllB);
    s.Model = SecondsSince(start);
    meter.Stop(s);
    s.Ok = ViewShowsTheModel(form) && window->ReportL->GetValue().StartsWith("Found: ");
    s.Shown = SecondsSince(start);
    std::printf("  (%s: %s)\n", name, std::string(window->ReportL->GetValue().utf8_str()).c_str());
    window->Close();
    // The next opening makes a new window (and reads the book's selection).
    s.Ok = Pump([] { return cleaner::FindReplaceWbF::Instance() == nullptr; }, 60000) && s.Ok;
    return s;
}

Step Save(mainwin::Form1*) {
    Step s{"save", "0.5 s"};
    const auto start = std::chrono::steady_clock::now();
    s.Ok = mainwin::RunCommand({"SaveCurrentHTML", {}});
    s.Model = s.Shown = SecondsSince(start);
    return s;
}

Step Close(mainwin::Form1* form) {
    Step s{"close", "(not measured)"};
    bool gone = false;
    form->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == form) gone = true;
        e.Skip();
    });
    const auto start = std::chrono::steady_clock::now();
    form->Close(true);
    s.Ok = Pump([&] { return gone; }, 120000);
    s.Model = s.Shown = SecondsSince(start);
    return s;
}

int RunPath() {
    if (!StartWx("bench_editing_path")) return 1;
    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
    std::printf("%.2f MB book, %-20s %10s %14s %10s %10s %9s   %s\n",
                static_cast<double>(BookBytes) / (1 << 20), "step", "model", "view shows it",
                "engine", "beyond", "cpu", "before the mend");
    Step steps[] = {Open(form, folder),
                    SelectAll(form),
                    BoldOverAll(form, false),
                    BoldOverAll(form, true),
                    ReplaceAll(form, "Chapter", "Part", "replace all \"Chapter\" -> \"Part\""),
                    ReplaceAll(form, "the", "THE", "replace all \"the\" -> \"THE\""),
                    ReplaceAll(form, "THE", "the", "replace all in a selected whole book", true),
                    Save(form),
                    Close(form)};
    int failed = 0;
    for (const Step& s : steps) {
        Print(s);
        if (!s.Ok) failed = 1;
    }
    core::Instances().Release();
    viewruns::ExitRun(folder, failed);
}

// The seconds the engine takes to run `js` and answer again; negative when
// it failed.
double EngineSeconds(wxWebView* view, const char* js) {
    wxString out;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = view->RunScript(js, &out) && view->RunScript("'idle'", &out);
    return ok ? SecondsSince(start) : -1;
}

// What the engine alone takes of whole-book steps on the editable page: its
// own select-all (the floor of Ctrl+A), the layout of the whole book again
// after a change of all of it (here its weight), and both together, which a
// bold over all of it, ending with all of it selected again, cannot take
// less than.
bool PrintEngineEdits(wxWebView* view) {
    const bool on = EngineSeconds(view, "document.designMode='on'") >= 0;
    const double selectAll = EngineSeconds(view, "document.execCommand('selectAll'); 'ok'");
    const double relayout = EngineSeconds(
        view, "document.body.style.fontWeight='bold'; String(document.body.scrollHeight)");
    const bool back =
        EngineSeconds(
            view,
            "window.getSelection().collapse(document.body, 0); "
            "document.body.style.fontWeight='normal'; String(document.body.scrollHeight)") >= 0;
    const double both = EngineSeconds(view,
                                      "document.body.style.fontWeight='bold'; "
                                      "document.execCommand('selectAll'); "
                                      "String(document.body.scrollHeight)");
    const bool ok = on && back && selectAll >= 0 && relayout >= 0 && both >= 0;
    std::printf(
        "engine alone, editable: %.2f s for its select-all until it answers again, %.2f s to lay "
        "out the whole book again after a change of all of it, %.2f s for both together%s\n",
        selectAll, relayout, both, ok ? "" : " (FAILED)");
    return ok;
}

// The engine alone: a bare view loads the same book as a plain page.
int RunBare() {
    if (!StartWx("bench_editing_path")) return 1;
    core::TempProgramFolder folder;
    const std::string page = folder / "page.html";
    std::string html = Book();
    html.insert(6, "<HEAD><META charset=windows-1251></HEAD>");
    core::WriteWholeFile(page, html);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(1000, 760));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    bool up = false, loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& e) {
        up = true;
        loaded = loaded || e.GetURL().Contains("page.html");
    });
    Pump([&] { return up; }, 60000);
    const auto start = std::chrono::steady_clock::now();
    view->LoadURL(wxString::FromUTF8(("file://" + core::ToFsPath(page)).c_str()));
    wxImage shot;
    const bool painted = Pump([&] { return loaded; }, 120000) &&
                         webview::CaptureView(view, {0, 0, 64, 64}, shot, 60000);
    const double shown = SecondsSince(start);
    wxString out;
    const bool whole = painted && view->RunScript("document.body.scrollHeight", &out);
    std::printf(
        "engine alone (bare view, the book as a plain page): %.2f s to the painted text, %.2f s "
        "to the whole book laid out%s\n",
        shown, SecondsSince(start), whole ? "" : " (FAILED)");
    const bool edited = whole && PrintEngineEdits(view);
    viewruns::ExitRun(folder, edited ? 0 : 1);
}

// A person's keys and pointer in the book's middle.
const char* const Letters = "abcdefghijklmnopqrst";
constexpr int LetterCount = 20;

// The caret put by script before " looked" of the paragraph in the body's
// middle, scrolled to the view's middle.
const char* const CaretInTheMiddleJs =
    "(function(){var b=document.body.children,i=Math.floor(b.length/2),n;"
    "for(;i<b.length;i++){var w=document.createTreeWalker(b[i],NodeFilter.SHOW_TEXT);"
    "while((n=w.nextNode())&&n.data.indexOf(' looked')<0);if(n)break;}if(!n)return 'no';"
    "b[i].scrollIntoView({block:'center'});var g=document.createRange();"
    "g.setStart(n,n.data.indexOf(' looked'));g.collapse(true);"
    "var s=getSelection();s.removeAllRanges();s.addRange(g);return 'ok';})()";

// Clicks into the view until the page has the keys.
bool FocusWebView(wxWebView* view, wxUIActionSimulator& sim) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, 40)));
        sim.MouseClick();
        view->SetFocus();
        viewruns::SyncWithServer();
        std::string f;
        if (Pump(
                [&] {
                    return webview::RunViewScript(view, "String(document.hasFocus())", &f, 2000) &&
                           f == "true";
                },
                1000))
            return true;
    }
    return false;
}

// The click of the pointer step: a quarter down the view, away from the caret.
wxPoint ClickPoint(wxWindow* view) {
    return {view->GetSize().x / 3, view->GetSize().y / 4};
}

// Seconds of each of the person's steps (-1 for one that failed) and the
// processor seconds of the program alone and of it with the engine's processes.
struct PersonSteps {
    double Typing = -1, Backspace = -1, Enter = -1, Click = -1;
    double Cpu[4] = {}, TreeCpu[4] = {};
};

void PrintPersonSteps(const char* what, const PersonSteps& p) {
    std::printf("%-44s %6.2f s %6.2f s %6.2f s %6.2f s", what, p.Typing, p.Backspace, p.Enter,
                p.Click);
    if (p.TreeCpu[0] > 0)
        std::printf("   cpu program/all: %.2f/%.2f %.2f/%.2f %.2f/%.2f %.2f/%.2f", p.Cpu[0],
                    p.TreeCpu[0], p.Cpu[1], p.TreeCpu[1], p.Cpu[2], p.TreeCpu[2], p.Cpu[3],
                    p.TreeCpu[3]);
    std::printf("\n");
}

// Runs `act` and waits for `done`; the seconds, or -1.
template <class Act, class Done>
double TimedStep(Act act, Done done, double& cpu, double& treeCpu) {
    const double c0 = ProcessorSeconds(), t0 = viewruns::TreeProcessorSeconds(getpid());
    const auto start = std::chrono::steady_clock::now();
    act();
    viewruns::SyncWithServer();
    const bool ok = Pump(done, 120000);
    const double s = SecondsSince(start);
    cpu = ProcessorSeconds() - c0;
    treeCpu = viewruns::TreeProcessorSeconds(getpid()) - t0;
    return ok ? s : -1;
}

// The model's text of the `n` characters before its caret.
std::string BeforeCaret(html::Document* doc, int n) {
    html::TextRange r = html::GetSelection(doc).CreateRange();
    r.MoveStart("character", -n);
    return doc->ToUtf8(r.Text());
}

int RunPersonInWindow() {
    if (!StartWx("bench_editing_path")) return 1;
    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
    const Step open = Open(form, folder);
    wxUIActionSimulator sim;
    webview::WebViewSurface& view = form->BookView();
    html::Document* doc = form->FileDoc();
    std::string r;
    const int before = html::GetSelection(doc).CreateRange().Start();
    const bool ready =
        open.Ok && FocusWebView(view.View(), sim) && Idle(form) &&
        view.Script(CaretInTheMiddleJs, &r) && r == "ok" &&
        Pump([&] { return html::GetSelection(doc).CreateRange().Start() != before; }) && Idle(form);
    PersonSteps p;
    if (ready) {
        const std::string letters = Letters;
        p.Typing = TimedStep([&] { sim.Text(Letters); },
                             [&] { return BeforeCaret(doc, LetterCount) == letters; }, p.Cpu[0],
                             p.TreeCpu[0]);
        Idle(form);
        p.Backspace = TimedStep(
            [&] { sim.Char(WXK_BACK); },
            [&] { return BeforeCaret(doc, LetterCount - 1) == letters.substr(0, LetterCount - 1); },
            p.Cpu[1], p.TreeCpu[1]);
        Idle(form);
        const size_t blocks = doc->Body()->ChildNodes().size();
        p.Enter = TimedStep([&] { sim.Char(WXK_RETURN); },
                            [&] { return doc->Body()->ChildNodes().size() > blocks; }, p.Cpu[2],
                            p.TreeCpu[2]);
        Idle(form);
        const int at = html::GetSelection(doc).CreateRange().Start();
        p.Click = TimedStep(
            [&] {
                sim.MouseMove(view.View()->ClientToScreen(ClickPoint(view.View())));
                sim.MouseClick();
            },
            [&] { return html::GetSelection(doc).CreateRange().Start() != at; }, p.Cpu[3],
            p.TreeCpu[3]);
    }
    std::printf("%.3f %.3f %.3f %.3f", p.Typing, p.Backspace, p.Enter, p.Click);
    for (int i = 0; i < 4; ++i) std::printf(" %.3f %.3f", p.Cpu[i], p.TreeCpu[i]);
    std::printf("\n");
    core::Instances().Release();
    viewruns::ExitRun(folder, ready ? 0 : 1);
}

// The bare view's count of a page event, as its script keeps it.
bool PageCountAbove(wxWebView* view, const char* counter, int n) {
    std::string c;
    return webview::RunViewScript(view, std::string("String(window.") + counter + ")", &c, 60000) &&
           !c.empty() && std::stoi(c) > n;
}

// The engine alone: a bare view of the book's page in design mode, with the
// program's page script when `bridge` (started as the window starts it);
// each step until the page has made its edit (the click: until it has moved
// its selection).
int RunPersonBare(bool bridge) {
    if (!StartWx("bench_editing_path")) return 1;
    core::TempProgramFolder folder;
    const std::string page = folder / "page.html";
    std::string html = Book();
    html.insert(6, "<HEAD><META charset=windows-1251></HEAD>");
    core::WriteWholeFile(page, html);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(1000, 760));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    frame->Raise();
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED,
               [&](wxWebViewEvent& e) { loaded = loaded || e.GetURL().Contains("page.html"); });
    if (bridge) view->AddScriptMessageHandler("fcview");
    view->LoadURL(wxString::FromUTF8(("file://" + core::ToFsPath(page)).c_str()));
    std::string a;
    wxUIActionSimulator sim;
    const bool ready =
        Pump([&] { return loaded; }, 300000) &&
        webview::RunViewScript(view, "String(document.body.scrollHeight)", &a, 300000) &&
        (!bridge || (webview::RunViewScript(view, webview::BridgeScript, &a, 60000) &&
                     webview::RunViewScript(view, "fc.adopt(true, 1, false)", &a, 60000))) &&
        webview::RunViewScript(view, "document.designMode='on'", &a, 60000) &&
        FocusWebView(view, sim) && (Pump([] { return false; }, 500), true) &&
        webview::RunViewScript(view, CaretInTheMiddleJs, &a, 60000) && a == "ok" &&
        webview::RunViewScript(view,
                               "window.typed=0;window.moved=0;document.addEventListener('input',"
                               "function(){window.typed++;});document.addEventListener("
                               "'selectionchange',function(){window.moved++;});'ok'",
                               &a, 60000);
    PersonSteps p;
    double unused = 0;
    if (ready) {
        p.Typing = TimedStep([&] { sim.Text(Letters); },
                             [&] { return PageCountAbove(view, "typed", LetterCount - 1); }, unused,
                             unused);
        p.Backspace =
            TimedStep([&] { sim.Char(WXK_BACK); },
                      [&] { return PageCountAbove(view, "typed", LetterCount); }, unused, unused);
        p.Enter = TimedStep([&] { sim.Char(WXK_RETURN); },
                            [&] { return PageCountAbove(view, "typed", LetterCount + 1); }, unused,
                            unused);
        Pump([] { return false; }, 300);
        std::string m;
        webview::RunViewScript(view, "String(window.moved)", &m, 60000);
        const int moved = m.empty() ? 0 : std::stoi(m);
        p.Click = TimedStep(
            [&] {
                sim.MouseMove(view->ClientToScreen(ClickPoint(view)));
                sim.MouseClick();
            },
            [&] { return PageCountAbove(view, "moved", moved); }, unused, unused);
    }
    std::printf("%.3f %.3f %.3f %.3f\n", p.Typing, p.Backspace, p.Enter, p.Click);
    viewruns::ExitRun(folder, ready ? 0 : 1);
}

// The person's steps in the window and in both bare views, each in a fresh process.
int PrintPersonSteps(const std::string& self, size_t kb) {
    PersonSteps w, bare, bridge;
    const std::string size = std::to_string(kb);
    std::sscanf(viewruns::ChildOutput(self, {"--person", size}).c_str(),
                "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &w.Typing, &w.Backspace,
                &w.Enter, &w.Click, &w.Cpu[0], &w.TreeCpu[0], &w.Cpu[1], &w.TreeCpu[1], &w.Cpu[2],
                &w.TreeCpu[2], &w.Cpu[3], &w.TreeCpu[3]);
    for (auto [mode, out] : {std::pair{"--person-bare", &bare}, {"--person-bridge", &bridge}})
        std::sscanf(viewruns::ChildOutput(self, {mode, size}).c_str(), "%lf %lf %lf %lf",
                    &out->Typing, &out->Backspace, &out->Enter, &out->Click);
    std::printf("%.2f MB book, in its middle: %-21s %8s %8s %8s %8s\n",
                static_cast<double>(kb) / 1024, "", "20 keys", "Bksp", "Enter", "click");
    PrintPersonSteps("  the window (until the model has it)", w);
    PrintPersonSteps("  bare view in design mode", bare);
    PrintPersonSteps("  bare view with the program's page script", bridge);
    const PersonSteps* all[] = {&w, &bare, &bridge};
    for (const PersonSteps* s : all)
        if (s->Typing < 0 || s->Backspace < 0 || s->Enter < 0 || s->Click < 0) return 1;
    return 0;
}

// This program started again in a mode on a book of `kb`; its exit status.
int Child(const std::string& self, const char* mode, size_t kb) {
    const std::string size = std::to_string(kb);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(mode),
                    const_cast<char*>(size.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 3) BookBytes = std::stoul(argv[2]) << 10;
    if (argc == 3 && std::string(argv[1]) == "--path") return RunPath();
    if (argc == 3 && std::string(argv[1]) == "--bare") return RunBare();
    if (argc == 3 && std::string(argv[1]) == "--person") return RunPersonInWindow();
    if (argc == 3 && std::string(argv[1]) == "--person-bare") return RunPersonBare(false);
    if (argc == 3 && std::string(argv[1]) == "--person-bridge") return RunPersonBare(true);
    const pid_t display = StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    // Each in a fresh process: the engine keeps its caches within one.
    int failed = 0;
    for (size_t kb : BookSizesKb) {
        failed |= Child(self, "--path", kb);
        failed |= Child(self, "--bare", kb);
    }
    for (size_t kb : BookSizesKb) failed |= PrintPersonSteps(self, kb);
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}

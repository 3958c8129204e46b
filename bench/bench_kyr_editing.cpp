// Kyr's editing of a real novel (the corpus's, as another tool writes it,
// its chapters repeated to 5 MB, and the novel itself, 0.4 MB), as a person
// takes it through the program's start-up: 20 letters typed with the keys
// into a paragraph in the middle of the book, until the book's model holds
// them; replace all of a name of the book (some 2,900 times in 5 MB) in the
// find/replace window; a save (F4's command). Beside each, the part of it
// that Kyr waited for the view's answers (the engine's own work of the
// step), and for the typing the engine alone: a bare view of the same source
// view typing the same letters, the whole page in design mode as in Kyr, and
// again with the typed paragraph's block alone the editing host (the engine's
// work for a letter grows with the editing host it types into). Needs a
// display: without one it starts its own virtual display. Each figure is the
// median of three fresh processes.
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
#include <vector>

#include "bench/Corpus.h"
#include "bench/KyrNovels.h"
#include "bench/ViewRuns.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrState.h"
#include "kyr/SourceView.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/tests/CorpusNovel.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"

namespace {

namespace fs = std::filesystem;
using kyrnovels::Message;
using kyrnovels::NovelOfSize;
using kyrnovels::PutSchemas;
using viewruns::ChildOutput;
using viewruns::SecondsSince;
using webview::WebViewSurface;

const char* const Letters = "abcdefghijklmnopqrst";
constexpr int LetterCount = 20;
// Where the letters go: a paragraph of the book's middle copy of the novel.
const char* const TypedAfter = "Ravenel Plantation occupies";

// The caret put into the middle copy's paragraph by script, the model
// following it.
bool CaretInTheMiddle(kyr::Form1& form) {
    std::string r;
    const std::string js =
        "(function(){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),n,all=[];"
        "while((n=w.nextNode()))if(n.data.indexOf('" +
        std::string(TypedAfter) +
        "')>=0)all.push(n);if(!all.length)return 'no';n=all[Math.floor(all.length/2)];"
        "var g=document.createRange();g.setStart(n,n.data.indexOf('" +
        TypedAfter +
        "'));g.collapse(true);n.parentElement.scrollIntoView({block:'center'});"
        "var s=getSelection();s.removeAllRanges();s.addRange(g);return 'ok';})()";
    html::Document& doc = *form.HTMLread().GetDocument();
    const int before = html::GetSelection(&doc).CreateRange().Start();
    return form.View().Script(js, &r) && r == "ok" &&
           WebViewSurface::PumpUntil(
               [&] { return html::GetSelection(&doc).CreateRange().Start() != before; }, 20000);
}

// A click at the view's point, waited for until the book's model has its
// release (the page gets a click later than it is made).
bool ClickView(kyr::Form1& form, wxUIActionSimulator& sim, wxPoint at) {
    html::Document& doc = *form.HTMLread().GetDocument();
    bool released = false;
    const int id = doc.On("mouseup", [&released](html::Event&) { released = true; });
    sim.MouseMove(form.View().View()->ClientToScreen(at));
    sim.MouseClick();
    const bool taken = WebViewSurface::PumpUntil([&] { return released; }, 60000);
    doc.Off(id);
    return taken;
}

// Keys reach the page once it has the focus: clicks until it has.
bool FocusView(kyr::Form1& form, wxUIActionSimulator& sim) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string f;
        if (ClickView(form, sim, wxPoint(200, 40)) &&
            WebViewSurface::PumpUntil(
                [&] {
                    return form.View().Script("String(document.hasFocus())", &f) && f == "true";
                },
                2000))
            return true;
    }
    return false;
}

// The count of a word in the book's model.
size_t CountInModel(kyr::Form1& form, const std::string& word) {
    html::Document& doc = *form.HTMLread().GetDocument();
    const std::string text = doc.ToUtf8(html::CreateTextRange(&doc).Text());
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

struct Step {
    double Seconds = -1, Waited = 0;
};

// The step's wall time, and the part of it spent waiting for the view.
template <class Work>
Step Timed(kyr::Form1& form, Work work) {
    const double waited = form.View().WaitedSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work();
    if (!ok) return {};
    return {SecondsSince(start), form.View().WaitedSeconds() - waited};
}

// One run in this process; prints "typing after-the-last-key waited click
// waited replace waited save waited names book-bytes" (seconds; -1 for a
// step that failed).
int RunKyr(size_t size) {
    if (!viewruns::StartWx("bench_kyr_editing")) return 1;
    core::TempProgramFolder folder;
    PutSchemas(folder);
    const std::string novel = NovelOfSize(size);
    const std::string book = folder.Fs() + "/book.fb2";
    core::WriteWholeFile(core::FromFsPath(book), novel);
    kyr::StartKyr({folder.Fs(), {book}});
    kyr::Form1* form = kyr::Form1::Instance();
    if (!form ||
        !WebViewSurface::PumpUntil([&] { return Message(*form) == "document complete"; }, 120000))
        viewruns::ExitRun(folder, 1);
    // The whole book in the view, as once the person has looked around.
    form->View().CompleteView();
    form->Raise();
    wxUIActionSimulator sim;
    html::Document& doc = *form->HTMLread().GetDocument();
    const bool placed = FocusView(*form, sim) && CaretInTheMiddle(*form);
    double afterLastKey = -1;
    const Step typing = Timed(*form, [&] {
        if (!placed) return false;
        sim.Text(Letters);
        const auto lastKey = std::chrono::steady_clock::now();
        const bool shown = WebViewSurface::PumpUntil(
            [&] {
                html::TextRange r = html::GetSelection(&doc).CreateRange();
                r.MoveStart("character", -LetterCount);
                return doc.ToUtf8(r.Text()) == Letters;
            },
            120000);
        afterLastKey = SecondsSince(lastKey);
        return shown;
    });
    // A click into the middle of the book, until the status bar says where
    // the caret stands.
    form->SetStatusPanel(2, "");
    const Step click = Timed(*form, [&] {
        return ClickView(*form, sim, wxPoint(300, form->View().View()->GetClientSize().y / 2)) &&
               WebViewSurface::PumpUntil(
                   [&] { return form->Status->GetStatusText(1).StartsWith("sh:"); }, 120000);
    });
    const size_t names = CountInModel(*form, "Ravenel");
    // From the book's start, so that replace all goes over the whole book.
    html::GetSelection(&doc).SelectRange(0, 0);
    form->SyncView();
    form->ShowFindReplace(false);
    cleaner::FindReplaceWbF* find = cleaner::FindReplaceWbF::Instance();
    const Step replace = Timed(*form, [&] {
        if (!find) return false;
        find->FindCB->ChangeValue("Ravenel");
        find->ReplaceCB->ChangeValue("Ravenhill");
        find->ClickReplaceAll();
        form->SyncView();
        return CountInModel(*form, "Ravenel") == 0;
    });
    if (find) find->Close(true);
    const Step save = Timed(*form, [&] {
        form->ClickMenuItem("uSaveFile");
        return Message(*form).rfind("file saved as", 0) == 0;
    });
    std::printf("%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %zu %zu\n", typing.Seconds,
                afterLastKey, typing.Waited, click.Seconds, click.Waited, replace.Seconds,
                replace.Waited, save.Seconds, save.Waited, names, novel.size());
    viewruns::ExitRun(folder, 0);
}

// The engine alone: a bare view of the same source view types the letters
// into the same paragraph, the page in design mode or, with blockHost, the
// paragraph's top block alone editable; prints the seconds until the page
// has them.
int RunBare(size_t size, bool blockHost) {
    if (!viewruns::StartWx("bench_kyr_editing")) return 1;
    core::TempProgramFolder folder;
    kyr::InitKyrDefinitions(folder.Path());
    kyr::RestoreKyrSettings(true);
    std::string page = NovelOfSize(size);
    kyr::ConvertFb2XmlToHtml(page, false);
    const std::string file = folder.Fs() + "/page.htm";
    core::WriteWholeFile(core::FromFsPath(file), page);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(700, 500));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    frame->Raise();
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED,
               [&](wxWebViewEvent& e) { loaded = loaded || e.GetURL().Contains("page.htm"); });
    view->LoadURL(wxString::FromUTF8(("file://" + file).c_str()));
    std::string answer;
    wxUIActionSimulator sim;
    const bool shown = WebViewSurface::PumpUntil([&] { return loaded; }, 120000) &&
                       webview::RunViewScript(
                           view, blockHost ? "'off'" : "document.designMode='on'", &answer, 60000);
    // A click gives the page the keys; the caret is put by script after it.
    for (int attempt = 0; shown && attempt < 5 && answer != "true"; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(200, 40)));
        sim.MouseClick();
        WebViewSurface::PumpUntil(
            [&] {
                return webview::RunViewScript(view, "String(document.hasFocus())", &answer, 2000) &&
                       answer == "true";
            },
            2000);
    }
    // The click lands in the page later than it is made: after it, the caret.
    WebViewSurface::PumpUntil([] { return false; }, 500);
    const bool ready = shown &&
                       webview::RunViewScript(
                           view,
                           "(function(){var w=document.createTreeWalker("
                           "document.body,NodeFilter.SHOW_TEXT),n,all=[];while((n=w.nextNode()))"
                           "if(n.data.indexOf('" +
                               std::string(TypedAfter) +
                               "')>=0)all.push(n);n=all[Math.floor(all.length/2)];"
                               "var g=document.createRange();g.setStart(n,n.data.indexOf('" +
                               TypedAfter +
                               "'));g.collapse(true);n.parentElement.scrollIntoView({block:"
                               "'center'});" +
                               (blockHost ? "var t=n;while(t.parentNode!==document.body)"
                                            "t=t.parentNode;t.contentEditable='true';t.focus();"
                                          : "") +
                               "var s=getSelection();s.removeAllRanges();"
                               "s.addRange(g);return 'ok';})()",
                           &answer, 60000) &&
                       answer == "ok";
    // The page counts its edits; the wait ends with the last one.
    webview::RunViewScript(view,
                           "window.kyrTyped=0;document.addEventListener('input',function(){"
                           "window.kyrTyped++;});'ok'",
                           &answer, 10000);
    const auto start = std::chrono::steady_clock::now();
    sim.Text(Letters);
    const bool typed = ready && WebViewSurface::PumpUntil(
                                    [&] {
                                        std::string n;
                                        return webview::RunViewScript(
                                                   view, "String(window.kyrTyped)", &n, 10000) &&
                                               n == std::to_string(LetterCount);
                                    },
                                    120000);
    std::printf("%.3f\n", typed ? SecondsSince(start) : -1.0);
    viewruns::ExitRun(folder, 0);
}

struct Run {
    double Typing = -1, AfterLastKey = 0, TypingWaited = 0, Click = -1, ClickWaited = 0,
           Replace = -1, ReplaceWaited = 0, Save = -1, SaveWaited = 0;
    size_t Names = 0, BookBytes = 0;
};

// The run of median typing time of three fresh runs (its other figures with
// it); none when a run failed.
Run Median(const std::string& self, size_t size) {
    std::vector<Run> runs;
    for (int i = 0; i < 3; ++i) {
        Run r;
        const int read = std::sscanf(
            ChildOutput(self, "--kyr", size).c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %zu %zu",
            &r.Typing, &r.AfterLastKey, &r.TypingWaited, &r.Click, &r.ClickWaited, &r.Replace,
            &r.ReplaceWaited, &r.Save, &r.SaveWaited, &r.Names, &r.BookBytes);
        if (read != 11 || r.Typing < 0 || r.Click < 0 || r.Replace < 0 || r.Save < 0) return {};
        runs.push_back(r);
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.Typing < b.Typing; });
    return runs[1];
}

double MedianBare(const std::string& self, const char* mode, size_t size) {
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        double t = -1;
        std::sscanf(ChildOutput(self, mode, size).c_str(), "%lf", &t);
        if (t < 0) return -1;
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (benchcorpus::Folder().empty()) {
        benchcorpus::SayMissing();
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--kyr") return RunKyr(std::stoul(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--bare") return RunBare(std::stoul(argv[2]), false);
    if (argc == 3 && std::string(argv[1]) == "--bare-block")
        return RunBare(std::stoul(argv[2]), true);
    const pid_t display = viewruns::StartDisplay();
    const std::string self = fs::canonical("/proc/self/exe").string();
    int failed = 0;
    for (const size_t mb : {size_t{0}, size_t{5}}) {
        const Run r = Median(self, mb << 20);
        const double bare = MedianBare(self, "--bare", mb << 20);
        const double block = MedianBare(self, "--bare-block", mb << 20);
        if (r.Typing < 0 || bare < 0 || block < 0) {
            std::printf("%zu MB novel: a step failed\n", mb);
            failed = 1;
            continue;
        }
        const double book = static_cast<double>(r.BookBytes) / (1 << 20);
        std::printf(
            "%.2f MB novel: %d letters typed in %.2f s until the book's model has them (%.2f s "
            "after the last key; the keys themselves take the simulator some 0.8 s), %.0f ms a "
            "letter (%.2f s of it waiting for the view); a bare view types them in %.2f s in "
            "design mode, %.2f s with the paragraph's block alone editable\n",
            book, LetterCount, r.Typing, r.AfterLastKey, r.Typing * 1000 / LetterCount,
            r.TypingWaited, bare, block);
        std::printf(
            "%.2f MB novel: a click in the book's middle shows the caret's place in %.2f s (%.2f s "
            "of it waiting for the view)\n",
            book, r.Click, r.ClickWaited);
        std::printf(
            "%.2f MB novel: replace all of %zu names in %.2f s (%.2f s of it waiting for the "
            "view); save in %.2f s (%.2f s of it waiting for the view)\n",
            book, r.Names, r.Replace, r.ReplaceWaited, r.Save, r.SaveWaited);
    }
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}

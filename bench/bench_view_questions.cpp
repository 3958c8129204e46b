// The questions a command asks of the page view while it waits for the
// answer: the scroll position and the boxes of elements, as the page-image
// pagination asks them a dozen times a page. 1000 of each on a laid-out book
// page; the figure is the wall time per question (the engine answers from its
// own process, so the wait is what a person waits). Needs a display: without
// one it starts its own virtual display.
#include <signal.h>
#include <sys/wait.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/ViewRuns.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"

namespace {

constexpr int Questions = 1000;

template <typename Ask>
double MsPerQuestion(Ask ask) {
    const auto start = std::chrono::steady_clock::now();
    int sum = 0;
    for (int i = 0; i < Questions; ++i) sum += ask(i);
    const double ms = viewruns::SecondsSince(start) * 1000.0 / Questions;
    if (sum == -1) std::printf("(never)\n");
    return ms;
}

int Run() {
    if (!viewruns::StartWx("bench_view_questions")) return 1;
    core::TempProgramFolder folder;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "questions", wxDefaultPosition, wxSize(640, 800));
    auto* view = new webview::WebViewSurface(frame);
    view->View()->SetSize(0, 0, 600, 780);
    frame->Show();
    html::Document doc;
    doc.Load(viewruns::Book(200 << 10), 1252);
    doc.SetSurface(view);
    if (!view->ShowDocument(doc, "file://" + folder.Fs() + "/")) {
        std::printf("the page did not load\n");
        return 1;
    }
    html::Element* body = doc.Body();
    html::ElementCollection divs = doc.GetElementsByTagName("DIV");
    const int count = divs.Length();
    if (!body || count == 0) return 1;
    const double scroll = MsPerQuestion([&](int) { return body->ScrollTop(); });
    const double box = MsPerQuestion([&](int i) { return divs.Item(i % count)->OffsetTop(); });
    std::printf("scroll position: %.3f ms a question\nelement box: %.3f ms a question\n", scroll,
                box);
    doc.SetSurface(nullptr);
    view->SetClosing(true);
    delete view;
    frame->Destroy();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    const pid_t display = viewruns::StartDisplay();
    const int rc = Run();
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return rc;
}

// What a person waits for when Foliocrafter is started on a book of another
// format: from the program's start on the file to the painted view of the
// imported book (the html0 written and loaded, its text shown). Beside it
// the import pass alone (the format's importer called without a window, in a
// fresh process of its own), the program started on the html0 that the
// import made (the window's own part: its start and the view's load of that
// book) and on the blank page (the window's fixed cost). Books of 1 and 5 MB
// made from the corpus's real books repeated: a hard-wrapped English text, a
// Russian text of one paragraph a line, the English text printed as a PDF,
// and the English web pages as one .htm. Each figure is the median of five
// fresh processes (this program started again). The web pages' pictures lie
// beside the book as they would beside a saved page (small ones, made here:
// the corpus keeps the pages' text alone), so that the import takes them in
// and no message box about left-out pictures waits for an answer; a run that
// meets a box answers it and counts as failed. Beside each book's size, the
// peak memory of the window's open (its main process, over the blank start's
// peak) and of the import alone. The window's figure should
// stay within twice the import alone plus the open of its html0, and grow as
// the book does. Needs a display: without one it starts its own virtual
// display.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bench/Corpus.h"
#include "bench/PeakMemory.h"
#include "bench/ViewRuns.h"
#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/BookImports.h"
#include "importers/tests/PlainPdf.h"
#include "mainwin/forms/Form1.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/WebViewSurface.h"

namespace {

namespace fs = std::filesystem;
using viewruns::ChildOutput;
using viewruns::SecondsSince;

// A fresh process a run: the machine moves one by a tenth of a second.
constexpr int Runs = 5;
// The window may take this many times the import alone, over its fixed cost.
constexpr double WindowShare = 2;
// A figure that grows more than this many times as fast as the book does
// not grow with it (as `scripts/bench-run` flags a family).
constexpr double GrowthFlag = 1.5;
constexpr size_t PdfRowsPerPage = 50;

struct BookKind {
    const char* Name;
    const char* Extension;
    std::vector<const char*> Sources;  // corpus files, repeated in turn
};

const BookKind Kinds[] = {
    {"hard-wrapped English text", "txt", {"katrine.txt", "colonel.txt"}},
    {"Russian text, one paragraph a line", "txt", {"kapitan.txt", "igrok.txt"}},
    {"the English text as a PDF", "pdf", {"katrine.txt", "colonel.txt"}},
    {"the English web pages as one .htm", "htm", {"katrine.htm", "colonel.htm"}},
};

std::string Corpus(const char* name) {
    return core::ReadWholeFile(core::FromFsPath(benchcorpus::Folder() + "/" + name));
}

// The corpus files one after another, cut after the last `end` within
// `size` bytes.
std::string RepeatedText(const std::vector<std::string>& parts, size_t size, const char* end) {
    std::string text;
    for (size_t i = 0; text.size() < size; ++i) text += parts[i % parts.size()];
    const size_t cut = text.rfind(end, size);
    text.resize(cut == std::string::npos ? size : cut + std::char_traits<char>::length(end));
    return text;
}

std::string Body(const std::string& page) {
    const size_t open = page.find('>', page.find("<body"));
    const size_t close = page.rfind("</body>");
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return page.substr(open + 1, close - open - 1);
}

// The first page's head, then the pages' bodies in turn up to the size.
std::string RepeatedPage(const BookKind& kind, size_t size) {
    const std::string first = Corpus(kind.Sources[0]);
    const std::string head = first.substr(0, first.find('>', first.find("<body")) + 1);
    const std::string body =
        RepeatedText({Body(first), Body(Corpus(kind.Sources[1]))}, size - head.size(), "</p>");
    return head + body + "\n</body>\n</html>\n";
}

// A small picture at every address `src="images/..."` (or "./images/...")
// of the page, in the format its extension names, below `folder`.
void PutPictures(const std::string& page, const std::string& folder) {
    static const std::string mark = "src=\"";
    imaging::Picture picture;
    picture.Create(16, 16, {90, 120, 200});
    for (size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        std::string name = page.substr(from, page.find('"', from) - from);
        if (name.rfind("./", 0) == 0) name.erase(0, 2);
        if (name.rfind("images/", 0) != 0) continue;
        const std::string path = folder + "/" + name;
        if (fs::exists(path)) continue;
        fs::create_directories(fs::path(path).parent_path());
        picture.Save(path,
                     imaging::FormatForExtension(fs::path(path).extension().string().substr(1)));
    }
}

std::string MakeBook(const BookKind& kind, size_t size) {
    const std::string ext = kind.Extension;
    if (ext == "htm") return RepeatedPage(kind, size);
    const std::string text =
        RepeatedText({Corpus(kind.Sources[0]), Corpus(kind.Sources[1])}, size, "\n");
    if (ext == "pdf")
        return importers::testing::PlainPdf(importers::testing::PagesOfLines(text, PdfRowsPerPage));
    return text;
}

// The tools the imports start, in the program folder as the suite installs
// them.
void PutTools(const core::TempProgramFolder& folder) {
    fs::copy_file(FC_PDFTOHTML_EXE, folder.Fs() + "/pdftohtml");
}

struct Usage {
    double Wall = 0, Processor = 0;
};

// Processor seconds of this process and of the children it waited for (the
// office suite and the PDF tool).
double ProcessorSeconds() {
    double seconds = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        seconds += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

// The newest html0 below the folder: its age since `start`; 0 when none.
double Html0WrittenAfter(const std::string& folder, fs::file_time_type start) {
    double latest = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".html0")
            latest = std::max(latest,
                              std::chrono::duration<double>(it->last_write_time() - start).count());
    return latest;
}

// One window run in this process: the program started on the book (none:
// the blank page) until the view is painted; prints "seconds processor
// html0-seconds shown peak-kB" (the main process's peak from the start).
int RunWindow(const std::string& book) {
    if (!viewruns::StartWx()) return 1;
    const viewruns::BoxAnswerer boxes;
    core::TempProgramFolder folder;
    PutTools(folder);
    std::vector<std::string> args;
    if (!book.empty()) args.push_back(book);
    peakmemory::ResetPeak();
    const double processor = ProcessorSeconds();
    const auto fileStart = fs::file_time_type::clock::now();
    const auto start = std::chrono::steady_clock::now();
    mainwin::Form1* form = mainwin::StartFoliocrafter({folder.Fs(), args});
    const bool ready =
        webview::WebViewSurface::PumpUntil([&] { return form->ReadyCount() >= 1; }, 600000);
    wxImage shot;
    const bool painted = ready && form->BookView().CapturePage({0, 0, 64, 64}, shot, 60000);
    const double seconds = SecondsSince(start);
    const double used = ProcessorSeconds() - processor;
    // The book's text is in the view (not a failure message over the blank page).
    std::string length;
    const bool shown = painted && boxes.Seen.empty() &&
                       form->BookView().Script("document.body.innerText.length", &length) &&
                       std::atol(length.c_str()) > (book.empty() ? -1 : 10000);
    std::printf("%.3f %.3f %.3f %d %ld\n", seconds, used, Html0WrittenAfter(folder.Fs(), fileStart),
                shown ? 1 : 0, viewruns::StatusKb(getpid(), "VmHWM:"));
    core::Instances().Release();
    viewruns::ExitRun(folder, 0);
}

// The import pass alone in this process: the format's importer with the
// program's settings and bindings, no window; prints "seconds processor
// made peak-kB" (the peak above what the process held before the import). The html0 it made is kept
// at `keep`.
int RunImport(const std::string& book, const std::string& keep) {
    core::TempProgramFolder folder;
    PutTools(folder);
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::SettingsHost host;
    core::RestoreSettings(host, true, false);
    mainwin::BindSuiteServices();
    core::BookSession session;
    session.BookFolder = folder / "book";
    core::MakeDir(session.BookFolder);
    importers::BookImports imports;
    std::string path = core::FromFsPath(book);
    const peakmemory::Watch watch;
    const double processor = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const core::ImportOutcome outcome =
        imports.ImporterFor(core::LowerExtension(path))->Import(session, path);
    const double seconds = SecondsSince(start);
    const double used = ProcessorSeconds() - processor;
    const size_t peak = watch.PeakBytes();
    const std::string html0 = core::ReadWholeFile(outcome.WorkingPath);
    const bool made = html0.size() > 10000 && core::WriteWholeFile(core::FromFsPath(keep), html0);
    std::printf("%.3f %.3f %d %zu\n", seconds, used, made ? 1 : 0, peak / 1024);
    viewruns::ExitRun(folder, 0);
}

struct Figures {
    double Seconds = 0, Processor = 0, Html0 = 0, PeakKb = 0;
    bool Ok = true;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of each figure over fresh runs of a window run (`--window`
// book) or an import alone (`--import` book kept-html0).
Figures MedianRuns(const std::string& self, const std::vector<std::string>& args) {
    const bool window = args[0] == "--window";
    std::vector<double> seconds, processor, html0, peak;
    Figures f;
    for (int i = 0; i < Runs; ++i) {
        double s = 0, p = 0, h = 0, k = 0;
        int ok = 0;
        const std::string out = ChildOutput(self, args);
        const int read = window
                             ? std::sscanf(out.c_str(), "%lf %lf %lf %d %lf", &s, &p, &h, &ok, &k)
                             : std::sscanf(out.c_str(), "%lf %lf %d %lf", &s, &p, &ok, &k);
        f.Ok = f.Ok && read == (window ? 5 : 4) && ok == 1;
        seconds.push_back(s);
        processor.push_back(p);
        html0.push_back(h);
        peak.push_back(k);
    }
    f.Seconds = Median(seconds);
    f.Processor = Median(processor);
    f.Html0 = Median(html0);
    f.PeakKb = Median(peak);
    return f;
}

struct BookFigures {
    // The window on the book, the import alone, and the window on the html0
    // that the import made (the start and the view's load of that book).
    Figures Window, Import, Imported;
    double Bytes = 0;
};

// One book; true when every run worked.
bool PrintBook(const std::string& self, const BookKind& kind, size_t mb, const std::string& folder,
               const Figures& blank, BookFigures& out) {
    const std::string path =
        folder + "/book" + std::to_string(mb) + "." + std::string(kind.Extension);
    const std::string kept = path + ".html0";
    const std::string book = MakeBook(kind, mb << 20);
    core::WriteWholeFile(core::FromFsPath(path), book);
    if (std::string(kind.Extension) == "htm") PutPictures(book, folder);
    out.Bytes = static_cast<double>(fs::file_size(path));
    out.Import = MedianRuns(self, {"--import", path, kept});
    out.Window = MedianRuns(self, {"--window", path});
    out.Imported = MedianRuns(self, {"--window", kept});
    const double bound = WindowShare * out.Import.Seconds + out.Imported.Seconds;
    std::printf(
        "%s, %zu MB (%.2f MB file): the window %.2f s (processor %.2f s; html0 written at %.2f "
        "s)%s; the import alone %.2f s (processor %.2f s)%s; the window on the imported html0 "
        "%.2f s; %s %.0fx the import plus the open of the html0 (%.2f s)\n",
        kind.Name, mb, out.Bytes / 1e6, out.Window.Seconds, out.Window.Processor, out.Window.Html0,
        out.Window.Ok ? "" : " (NOT shown)", out.Import.Seconds, out.Import.Processor,
        out.Import.Ok ? "" : " (NOT made)", out.Imported.Seconds,
        out.Window.Seconds <= bound ? "within" : "OVER", WindowShare, bound);
    std::printf(
        "  peak memory: the window's open %.0f MB over the blank start's peak, %.1fx the file; "
        "the import alone %.0f MB, %.1fx the file\n",
        (out.Window.PeakKb - blank.PeakKb) / 1024,
        (out.Window.PeakKb - blank.PeakKb) * 1024 / out.Bytes, out.Import.PeakKb / 1024,
        out.Import.PeakKb * 1024 / out.Bytes);
    std::fflush(stdout);
    fs::remove(path);
    fs::remove(kept);
    return out.Window.Ok && out.Import.Ok && out.Imported.Ok;
}

double Growth(const Figures& small, const Figures& big) {
    return big.Seconds / std::max(small.Seconds, 1e-3);
}

// The growth of the book's figures from 1 to 5 MB, flagged when the window's
// grows faster than the book.
void PrintGrowth(const BookKind& kind, const BookFigures& small, const BookFigures& big) {
    const double size = big.Bytes / small.Bytes;
    const double window = Growth(small.Window, big.Window);
    std::printf(
        "  growth from 1 to 5 MB, %s: the window %.1fx, the import alone %.1fx, the window on "
        "the html0 %.1fx, for %.1fx the book%s\n",
        kind.Name, window, Growth(small.Import, big.Import), Growth(small.Imported, big.Imported),
        size, window > GrowthFlag * size ? "  <-- grows faster than the book" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 3 && std::string(argv[1]) == "--window") return RunWindow(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--import") return RunImport(argv[2], argv[3]);
    if (benchcorpus::Folder().empty()) {
        benchcorpus::SayMissing();
        return 0;
    }
    const pid_t display = viewruns::StartDisplay();
    const std::string self = fs::canonical("/proc/self/exe").string();
    const Figures blank = MedianRuns(self, {"--window", ""});
    std::printf(
        "program start on the blank page (the window's fixed cost): %.2f s to the painted "
        "view (processor %.2f s); peak %.0f MB (main process)\n",
        blank.Seconds, blank.Processor, blank.PeakKb / 1024);
    const std::string folder =
        fs::temp_directory_path() / ("fc-open-imports-" + std::to_string(getpid()));
    fs::create_directories(folder);
    int failed = blank.Ok ? 0 : 1;
    for (const BookKind& kind : Kinds) {
        BookFigures small, big;
        if (!PrintBook(self, kind, 1, folder, blank, small)) failed = 1;
        if (!PrintBook(self, kind, 5, folder, blank, big)) failed = 1;
        PrintGrowth(kind, small, big);
    }
    fs::remove_all(folder);
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}

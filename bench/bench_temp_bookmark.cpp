// The temporary reading-position anchor set in the middle of a book and the
// return to it (a zoom's or a resize's work around its relayout) on generated
// books of 1 and 5 MB, on the headless layout. The growth table after the run
// shows the cost against the book's size: 5 when linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/Growth.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"
#include "readview/TempBookmark.h"

namespace {

std::string MakeParagraphBook(int mb) {
    const size_t bytes = static_cast<size_t>(mb) * 1024 * 1024;
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The rain kept on all night over the roofs "
        "of the town, and nobody in the house slept until the morning came grey.</DIV>\r\n";
    std::string s = "<HTML><BODY>";
    // The extra 64 bytes don't cover a whole paragraph, so the last one may still make the string
    // grow once. This happens before any timing.
    s.reserve(bytes + 64);
    while (s.size() < bytes) s += paragraph;
    return s + "</BODY></HTML>";
}

// The main window as the anchor sees it: the book and nothing else.
class BookOnlyWindow : public readview::ReadingWindow {
  public:
    // Not owned. It is null until ParagraphBook's constructor sets it, and Book() hands it out as
    // it is.
    html::Document* Doc = nullptr;
    html::Document* Book() override { return Doc; }
    // The sizes have to agree with each other: a view from 0 to 600 with the status line beginning
    // at 600, 800 wide inside and 808 outside. They never change, so every round sees the same
    // window.
    int ViewControlHeight() override { return 600; }
    int ViewTop() override { return 0; }
    int StatusTop() override { return 600; }
    int InnerWidth() override { return 800; }
    int CoverEdgeOffset() override { return 0; }
    void SetScrollBarRange(int) override {}
    void SetScrollBarSteps(int, int) override {}
    void SetScrollBarValue(int) override {}
    int ScrollBarValue() override { return 0; }
    void ShowScrollBar(bool) override {}
    void PlaceCover(readview::Cover, const readview::ControlRect&) override {}
    void HideCover(readview::Cover) override {}
    void SetStatusText(const std::string&, const std::string&) override {}
    std::string EditorPageBoxText() override { return ""; }
    void ShowEditorPageBox(const std::string&) override {}
    std::string ReaderPageBoxText() override { return ""; }
    void SetReaderPageBoxText(const std::string&) override {}
    void MeasurePageText(const std::string&, int& width, int& height) override {
        // Both outputs must be set, as the caller has no other source for them.
        width = height = 10;
    }
    void SizeReaderPageBox(int, int) override {}
    void SetScrollButton(int, bool, int, const std::string&) override {}
    int ViewZoom() override { return 2; }
    void SetViewZoom(int) override {}
    void SetPictureRoom(int) override {}
    bool PageHasViewSize() override { return true; }
    void SetPageBoxFontPoints(int) override {}
    void MoveReaderPageBox(int, int) override {}
    void SetReaderPageBoxTextColor(int32_t) override {}
    int OuterWidth() override { return 808; }
    int ArrangeScreen(bool) override { return 0; }
    void ShowReaderDecorations(bool) override {}
    void CloseModeWindows() override {}
    void FocusBookSoon() override {}
    void FocusBookNow() override {}
};

// One laid-out book with its window. `doc` keeps a pointer to `surface`, and `window` one to
// `doc`, so the object must stay at one address. `surface` is declared before `doc` so that it is
// destroyed after it.
struct ParagraphBook {
    html::HeadlessSurface surface;
    html::Document doc;
    BookOnlyWindow window;
    explicit ParagraphBook(int mb) {
        doc.SetSurface(&surface);
        doc.Load(MakeParagraphBook(mb));
        // The layout is the view's work: made before timing.
        doc.GetWindow().ScrollTo(0, doc.Body()->ScrollHeight() / 2);
        window.Doc = &doc;
    }
};

// The library may call a benchmark function several times while it looks for an iteration count.
// Keeping the books until the program ends spares a new load and layout each time.
ParagraphBook& BookOf(int mb) {
    static std::map<int, std::unique_ptr<ParagraphBook>> books;
    // A size asked for the first time gets a null pointer from the map, which is the sign to build
    // the book.
    auto& b = books[mb];
    if (!b) b = std::make_unique<ParagraphBook>(mb);
    return *b;
}

void BM_SetAndReturn(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    ParagraphBook& book = BookOf(mb);
    // These settings are global to the program, so they are set at every run and don't depend on
    // what ran before.
    core::Settings().ScrollType = "BR";
    core::Settings().EditorModeFlag = false;
    readview::ReadingView().PageMargin = 30;
    // Has to come before the first SetTempBookmark, which has no window argument and reaches the
    // book through this one.
    readview::SetWindow(&book.window);
    // The position at the start of this run. The book is shared between runs, so this is where the
    // last one left it.
    const int middle = book.doc.Body()->ScrollTop();
    for (auto _ : state) {
        growth::Timer t("set and return", mb);
        readview::SetTempBookmark();
        readview::ReturnToTempBookmark();
    }
    // The drift over all rounds together: 0 means that the returns ended where the run began, and
    // a small error in each round would add up here.
    state.counters["moved"] = book.doc.Body()->ScrollTop() - middle;
    // Leaves no pointer to this book's window behind for code that runs later.
    readview::SetWindow(nullptr);
}

}  // namespace

BENCHMARK(BM_SetAndReturn)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

GROWTH_BENCHMARK_MAIN();

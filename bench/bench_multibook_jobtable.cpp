// Reading a MultiBook job table back and building it again in place (rows
// per second): the same rate at 100 and 1000 rows means both are linear.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "multibook/JobTable.h"
#include "platform/html/Dom.h"

namespace {

// Stands in for the real window: it supplies the document that holds the table and a fixed width
// of 600, and ignores the other requests.
class BenchTableWindow : public multibook::IJobTableWindow {
  public:
    std::unique_ptr<html::Document> Doc = std::make_unique<html::Document>(1251);
    html::Document* TableDocument() override { return Doc.get(); }
    double DefaultWidthRest(const multibook::ColumnWidthList&) override { return 600; }
    void LoadPageFile(const std::string&) override {}
    void HideInfoList() override {}
    void HideGenrePanel() override {}
    void CloseCoverPreview() override {}
};

void BM_JobTableReadBackAndRebuild(benchmark::State& state) {
    multibook::MultiBookJobState job;
    job.JobRowCount = static_cast<int32_t>(state.range(0));
    multibook::ResizeJob(job, job.JobRowCount);
    // Rows count from 1, so JobRows must hold index JobRowCount after ResizeJob; the loop leaves
    // element 0 alone.
    for (int32_t n = 1; n <= job.JobRowCount; ++n) {
        multibook::JobRow& r = job.JobRows[n];
        r.InputFile = "C:\\books\\book" + std::to_string(n) + ".txt";
        r.Author = "Author Number " + std::to_string(n);
        // Quotes and angle brackets are markup characters in HTML, so these titles test more than
        // plain text on the way through the page.
        r.Title = "A \"quoted\" title <" + std::to_string(n) + ">";
        r.Genre = "novel";
        r.InputType = "txt";
        r.InputKind = "Text";
    }
    BenchTableWindow window;
    // The page has to be in the document before the loop, since the first pass already reads its
    // rows back from there.
    window.Doc->Load(multibook::BuildJobPage(job, "windows-1251"), 1251);
    job.SkipNextCollect = false;
    for (auto _ : state) {
        multibook::LoadBooksTable(job, window,
                                  {.InPlace = true, .NoCollect = false, .KeepWidths = true});
        benchmark::DoNotOptimize(job.JobRows.data());
    }
    // Counted in rows, not passes: 10 iterations at 1000 rows make 10,000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_JobTableReadBackAndRebuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

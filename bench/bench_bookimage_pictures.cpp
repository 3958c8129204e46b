// Fitting the pictures of a page-image book's page HTML: a 1 MB page with
// 600 pictures against a 5 MB page with 3000. The picture sizes come from a
// recording source, so the figure is the pass over the text; the growth
// table should show about 5x.
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "bookimage/PagePictures.h"
#include "bookimage/PictureMakers.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"

namespace {

constexpr int PicturesPerMb = 600;

std::string MakePage(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const size_t pictures = static_cast<size_t>(PicturesPerMb) * megabytes;
    const std::string paragraph =
        "<DIV align=justify>Early in the morning the sun rose over the forest, and the river "
        "lay quiet under the mist.</DIV>\r\n";
    const size_t stretch = size / pictures;
    std::string page;
    page.reserve(size + 4096);
    for (size_t i = 0; i < pictures; ++i) {
        page += i % 2 ? "<IMG src=\"pic.png\" align=left>" : "<img width=500 src=pic.png>";
        const size_t end = page.size() + stretch;
        while (page.size() < end) page += paragraph;
    }
    return page;
}

void BM_FitPagePictures(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::WriteWholeFile(folder / "pic.png", "picture");
    core::Session().BookFolder = folder.Path();
    long sizeCalls = 0;
    bookimage::Makers().GetPictureSize = [&sizeCalls](const std::string&, float& w, float& h) {
        ++sizeCalls;
        w = 612;
        h = 400;
    };
    const std::string page = MakePage(mb);
    const bookimage::PageTextArea area{306, 444};
    for (auto _ : state) {
        std::string html = page;
        {
            growth::Timer timer("FitPagePictures", mb);
            bookimage::FitPagePictures(html, area);
        }
        benchmark::DoNotOptimize(html);
    }
    state.counters["size reads"] = static_cast<double>(sizeCalls);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page.size()));
    bookimage::ResetPictureMakers();
    core::ResetSession();
}

BENCHMARK(BM_FitPagePictures)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();

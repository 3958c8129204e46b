// The line writer of the advanced LRS style over generated books of 1 and
// 5 MB: every paragraph fitted, hyphenated, justified and written into pages.
// The MB/s figure should hold at both sizes, and a bold or italic tag never
// reads the width-table file ("disk reads" stays 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/LrsBookSetup.h"
#include "bench/PlainPass.h"
#include "lrf/LrfState.h"
#include "lrf/LrsLineFitting.h"
#include "lrf/LrsPageWriter.h"
#include "platform/winapi/CodePages.h"

namespace {

std::vector<std::string> MakeParagraphs(int megabytes) {
    const std::string russian = winapi::Utf8ToSingleByte(
        "<DIV align=justify>Ранним утром <B>солнце поднялось</B> над лесом, и река лежала "
        "тихо под <I>туманом у старой мельницы</I>; путники &amp; их лошади медленно "
        "поднимались по дороге к перевалу.</DIV>",
        1251);
    const std::string english =
        "<DIV align=justify>Early in the morning <I>the sun rose</I> over the forest, and the "
        "river lay quiet under the mist &amp; the <B>hills beyond the old mill</B>, where "
        "travellers climbed slowly towards the pass.</DIV>";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::vector<std::string> paragraphs;
    size_t total = 0;
    while (total < size) {
        const std::string& p = paragraphs.size() % 2 == 0 ? russian : english;
        paragraphs.push_back(p);
        total += p.size();
    }
    return paragraphs;
}

void BM_FitAndWriteLrsLines(benchmark::State& state) {
    lrfbench::LrsBookSetup setup;
    const std::vector<std::string> paragraphs = MakeParagraphs(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (const std::string& p : paragraphs) bytes += p.size();
    lrf::LrsParagraphRequest request;
    request.FirstLinePrefix = "  ";
    const int32_t readsBefore = lrf::Lrf().WidthTableFileReads;
    for (auto _ : state) {
        lrf::StartLrsBody();
        lrf::Lrf().LrsBody.append(lrf::OpenLrsPage());
        for (const std::string& p : paragraphs) lrf::WriteFittedLrsParagraph(p, request);
        benchmark::DoNotOptimize(lrf::Lrf().LrsBody.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["pages"] = lrf::Lrf().LrsPageNumber;

    state.counters["disk reads"] = lrf::Lrf().WidthTableFileReads - readsBefore;
}
BENCHMARK(BM_FitAndWriteLrsLines)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The plain pass over the same paragraphs, the yardstick of the fitting.
void BM_PlainPass(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    std::string book;
    for (const std::string& p : MakeParagraphs(mb)) book += p;
    plainpass::Run(state, book, mb);
}
BENCHMARK(BM_PlainPass)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

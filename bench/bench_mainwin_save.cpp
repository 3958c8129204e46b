// Throughput of the save rewrite (serialised document -> html0) on a 5 MB
// book, and of the serialisation of the model that precedes it (MB/s).
#include <benchmark/benchmark.h>

#include <string>

#include "mainwin/SaveBook.h"
#include "platform/html/Dom.h"

namespace {

// The size is a lower bound: the loop stops after the first paragraph that reaches it, and the
// closing tags come on top. The counter makes each paragraph differ from the last. The bytes above
// 0x7F are single-byte text, which BM_SerialiseModel loads as code page 1251.
std::string Serialised(size_t size) {
    std::string text = "<HTML><HEAD><TITLE>Book</TITLE></HEAD>\r\n<BODY>";
    for (size_t i = 0; text.size() < size; ++i)
        text +=
            "\r\n<DIV align=justify>\x7f\x7f\x7f\x7f\xCE\xED \xE2\xEE\xF8\xB8\xEB <EM>and</EM> "
            "looked at the "
            "<STRONG>window</STRONG> for a long time, \r\nsaying nothing " +
            std::to_string(i) + ".<BR>Line</DIV>";
    return text + "</BODY></HTML>";
}

void BM_SaveRewrite(benchmark::State& state) {
    const std::string text = Serialised(static_cast<size_t>(state.range(0)));
    mainwin::SaveLook look;
    for (auto _ : state) {
        std::string out = mainwin::MakeSavedHtml0(text, look, false);
        benchmark::DoNotOptimize(out.data());
    }
    // The rate counts the text really built, which is a little longer than the size asked for.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_SerialiseModel(benchmark::State& state) {
    const std::string text = Serialised(static_cast<size_t>(state.range(0)));
    html::Document doc;
    // Parsed once before the loop, so that the timed part is the walk from the model back to text
    // alone.
    doc.Load(text, 1251);
    for (auto _ : state) {
        std::string out = doc.DocumentElement()->OuterHtml();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

}  // namespace

// 5 << 20 is 5,242,880 bytes, the least length of the text.
BENCHMARK(BM_SaveRewrite)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialiseModel)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

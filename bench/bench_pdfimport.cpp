// The text steps of the PDF import (decoding, page marks, kept links, text
// extraction and the running heads) over generated tool output of 2 and 10
// MB, 300 pages. It prints its growth from 2 to 10 MB, which is 5 for steps
// that cost what the output holds.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "importers/PdfImport.h"

namespace {

constexpr int SmallMb = 2;
constexpr int BigMb = 10;
constexpr int Pages = 300;
constexpr int Iterations = 3;

// Tool output of about the size: pages with a running title, a page number
// and positioned lines, a link now and then.
std::string ToolOutput(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const size_t perPage = size / Pages;
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<title>tmp</title>\n</head>\n<body>\n";
    html.reserve(size + 4096);
    for (int page = 1; page <= Pages; ++page) {
        const std::string n = std::to_string(page);
        const size_t start = html.size();
        html += "<!-- Page " + n + " -->\n<a name=\"" + n + "\"></a>\n<div id=\"page" + n +
                "-div\" style=\"position:relative\">\n";
        html +=
            "<p style=\"position:absolute;top:36px\" class=\"ft00\">The Quiet Harbour</p><br>\n";
        html += "<p style=\"position:absolute;top:60px\" class=\"ft00\">- " + n + " -</p><br>\n";
        for (int line = 0; html.size() - start < perPage; ++line)
            html += line % 40 == 0
                        ? "<p class=\"ft00\">See <a href=\"tmp.html#2\">the second page</a> "
                          "for the map.</p><br>\n"
                        : "<p style=\"position:absolute;top:84px\" class=\"ft00\">Early in the "
                          "morning the sun rose over the wide forest and the river.</p><br>\n";
        html += "</div>\n";
    }
    return html + "</body>\n</html>\n";
}

void BM_PdfToolHtmlToText(benchmark::State& state) {
    core::InitGlobalDefinitions();
    core::ResetSettings();
    const int mb = static_cast<int>(state.range(0));
    const std::string html = ToolOutput(mb);
    for (auto _ : state) {
        std::string copy = html;
        growth::Timer timer("PdfToolHtmlToText", mb);
        const std::string text = importers::PdfToolHtmlToText(std::move(copy), true);
        if (text.find("The Quiet Harbour") != std::string::npos)
            state.SkipWithError("the running title stayed");
        benchmark::DoNotOptimize(text);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(html.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PdfToolHtmlToText)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN()

// Leafsprout's page capture over a generated PDF of 25 and 100 pages: each
// page is rendered at its box's zoom, cropped, reduced to 16 colours and
// saved. The time per page should stay the same as the document grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/BookMaker.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/PdfOpen.h"
#include "leafsprout/WindowPorts.h"
#include "platform/pdf/tests/PdfFixture.h"

namespace {

// The tools window's choices and nothing else.
class QuietTools : public leafsprout::IToolsWindow {
  public:
    // Answers by control name, with an empty string for a name not listed. The width and height
    // agree with the 600 by 800 reader limits set in the benchmark.
    std::string ControlText(const std::string& name) override {
        if (name == "ReaderListL") return "REB1200";
        if (name == "ScreenL") return "16 colors";
        if (name == "rWidthT") return "600";
        if (name == "rHeightT") return "800";
        return "";
    }
    void SetControlText(const std::string&, const std::string&) override {}
    void SetControlColour(const std::string&, uint32_t) override {}
    void EnableControl(const std::string&, bool) override {}
    void SetControlRange(const std::string&, int, int) override {}
    void SetStatusText(const std::string&) override {}
    void OpenPdfWithDialog() override {}
    void PreviewPage(int16_t) override {}
    void OpenAdvancedSettings() override {}
    void SaveSelectionAsImage(const std::string&) override {}
    void StartBook(bool) override {}
    void ShowOutputSummary() override {}
};

std::vector<pdf::fixture::Page> Pages(int count) {
    std::vector<pdf::fixture::Page> pages;
    // The box's second number runs from 72 to 121 and starts again at page index 50, so
    // neighbouring pages differ: all 25 pages of the small document are distinct, while in the
    // 100-page one each layout comes twice.
    for (int i = 0; i < count; ++i)
        pages.push_back({612, 792, {{72, 72.0 + i % 50, 300, 200, 0.2, 0.4, 0.8}}});
    return pages;
}

void BM_LeafsproutCapture(benchmark::State& state) {
    core::TempProgramFolder dir;
    leafsprout::ResetLeaf();
    leafsprout::InitDefinitions();
    leafsprout::InitViewGeometry();
    leafsprout::SetReaderLimits(600, 800);
    QuietTools tools;
    // Registered by address, so the pointer has to be cleared before this local object goes out of
    // scope.
    leafsprout::SetToolsWindow(&tools);
    leafsprout::InstallPdfLayer();
    const int count = static_cast<int>(state.range(0));
    const std::string path = dir / "generated.pdf";
    pdf::fixture::WritePdf(core::ToFsPath(path), Pages(count), "Bench", "Bench");
    leafsprout::OpenPdf(path);
    // The range is given as text and counts from 1: "1" to "25" takes in the whole of the small
    // document.
    leafsprout::Leaf().Book.StartPageText = "1";
    leafsprout::Leaf().Book.EndPageText = std::to_string(count);
    for (auto _ : state) leafsprout::MakePageImageBook();
    leafsprout::SetToolsWindow(nullptr);
    // Cleared while the temporary folder with the PDF still exists, as dir is destroyed only on
    // return.
    leafsprout::SetCurrentDocument(nullptr);
    // An item is a page: two runs over 100 pages count 200, so the items per second can be
    // compared directly between the two sizes.
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_LeafsproutCapture)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();

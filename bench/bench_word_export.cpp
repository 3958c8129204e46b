// The picture preparation of the export through the office suite and the
// plain-text export over generated html0 books of 1 and 5 MB, with a picture
// tag every 1700 bytes (3000 in the big book). Both should cost what the book
// holds: the growth printed at the end stays near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "bench/PlainPass.h"
#include "convert/ConvertServices.h"
#include "convert/TextExport.h"
#include "convert/WordExport.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "textlib/HtmlTextState.h"

namespace {

constexpr size_t PictureEvery = 5 * (1 << 20) / 3000;

std::string MakeBook(int megabytes) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early in the morning <I>the sun</I> rose "
        "over the forest, and the river lay quiet under the mist &amp; the hills.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book = "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>";
    book.reserve(size + 1024);
    size_t nextPicture = PictureEvery;
    int pictures = 0;
    while (book.size() < size) {
        book += paragraph;
        if (book.size() < nextPicture) continue;
        book +=
            "<DIV align=center><IMG src=\"pic.png\" width=40 height=" + std::to_string(++pictures) +
            "></DIV>\r\n";
        nextPicture += PictureEvery;
    }
    return book + "</BODY></HTML>";
}

// The picture maker's stand-in writes a small file, so that the cost
// measured is the text's; the book has no kept description.
class SmallPictures : public convert::IConversionSteps {
  public:
    void InsertFb2Description(std::string&, bool) override {}
    bool ConvertPictureToSizedPng(const std::string&, const std::string& target, float,
                                  float) override {
        return core::WriteWholeFile(target, "\x89PNG");
    }
};

// A program folder with the book's picture.
struct Setting {
    core::TempProgramFolder dir;
    SmallPictures steps;
    Setting() {
        core::InitGlobalDefinitions();
        core::MakeDir(dir / "book");
        core::MakeDir(dir / "work");
        core::WriteWholeFile(core::JoinPath(dir / "book", "pic.png"), "\x89PNG");
        core::Session().BookFolder = dir / "book";
        convert::ConversionSteps().Use(&steps);
    }
};

Setting& Shared() {
    static Setting setting;
    return setting;
}

void BM_PreparePicturesForWord(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakeBook(mb);
    const std::string work = Shared().dir / "work";
    for (auto _ : state) {
        // The export starts on an empty work folder, so its pictures are new
        // files (a file replaced would be flushed to the disk first).
        state.PauseTiming();
        core::FileOperation(core::FaDeleteFolderTree, work);
        core::MakeDir(work);
        state.ResumeTiming();
        std::string text = book;
        growth::Timer timer("PreparePicturesForWord", mb);
        convert::PreparePicturesForWord(text, work, "doc");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}
BENCHMARK(BM_PreparePicturesForWord)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Html0ToText(benchmark::State& state) {
    Shared();
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakeBook(mb);
    for (auto _ : state) {
        growth::Timer timer("Html0ToText", mb);
        std::string text = convert::Html0ToText(book);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}
BENCHMARK(BM_Html0ToText)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

// The plain pass over the same book, the yardstick of the two above.
void BM_PlainPass(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    plainpass::Run(state, MakeBook(mb), mb);
}
BENCHMARK(BM_PlainPass)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    growth::PrintGrowth();
    return 0;
}

// The VuviderBook body passes (note links, pictures with an encoder that only
// records, the html0-to-body conversion) over generated books of 1 and 5 MB
// with 800 links and 100 pictures per MB: the growth printed at the end
// should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2Body.h"
#include "fb2/Fb2Links.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace {

constexpr int LinksPerMb = 800;
constexpr int PicturesPerMb = 100;

class CountingEncoder : public fb2::Fb2PictureEncoder {
  public:
    bool Encode(const std::string&, const std::string&, float, float) override {
        ++count;
        return true;
    }
    int count = 0;
};

// Paragraphs of every kind the conversion meets, with links and pictures
// spread evenly.
std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const int links = LinksPerMb * megabytes;
    const int pictures = PicturesPerMb * megabytes;
    const size_t gap = size / static_cast<size_t>(links);
    const std::string block =
        "<DIV align=justify>Early in the <B>morning</B> the sun rose over the <I>forest</I> and "
        "the river lay quiet<BR>under the mist.</DIV><DIV align=center>A centred line</DIV>"
        "<SPAN id=verse><DIV align=justify>One line</DIV><DIV align=justify>Two "
        "lines</DIV></SPAN>";
    std::string book;
    book.reserve(size + 4096);
    for (int i = 0; i < links; ++i) {
        book += "<H2>Chapter " + std::to_string(i) + "</H2><DIV align=justify><A name=a" +
                std::to_string(i) + "></A>Text<A href=\"#n" + std::to_string(i) + "\">" +
                std::to_string(i) + "</A>";
        if (i % (links / pictures) == 0) book += "<IMG src=\"p.jpg\" width=100 height=80>";
        book += "</DIV>";
        for (size_t end = book.size() + gap; book.size() < end;) book += block;
    }
    return book;
}

void BM_Fb2BodyPasses(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    const std::string folder = program / "book";
    core::MakeDir(folder);
    textlib::HtmlText().BookFolder = folder;
    imaging::Picture picture;
    picture.Create(32, 24, {10, 120, 200});
    picture.Save(core::ToFsPath(core::JoinPath(folder, "p.jpg")), "JPEG");
    fb2::RegisterFb2Services();
    const std::string book = MakeBook(mb);
    const fb2::OptionBoxes boxes;
    for (auto _ : state) {
        std::string text = book;
        CountingEncoder encoder;
        {
            growth::Timer timer("bookmarks", mb);
            fb2::HTML_Fb2MakeBookmarks(text);
        }
        {
            growth::Timer timer("pictures", mb);
            fb2::HTML_Fb2ArrangeHtmlImages(text, encoder);
        }
        {
            growth::Timer timer("body conversion", mb);
            fb2::ValidateFB2FileWhole(text, boxes);
        }
        benchmark::DoNotOptimize(text);
        state.counters["pictures"] = encoder.count;
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(book.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    textlib::HtmlText().BookFolder.clear();
}

}  // namespace

BENCHMARK(BM_Fb2BodyPasses)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();

// The three LRS compilers on generated books of 1, 5 and 20 MB (UTF-16LE, as
// the main program saves them), each from the source file to the book file,
// timed against a zlib compression of the same bytes at the level of
// `gzip -6`, measured in the same run: the ratio says how far a compiler
// stands from a plain pass over its input (at most 4 at 20 MB), and the
// growth printed at the end from the small books to the big one should follow
// the size. Times are processor times of the running thread; the case's own
// time (what scripts/bench-run prints) is the compiler's alone, the zlib
// reference timed with the benchmark's clock stopped.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench/Growth.h"
#include "bench/PeakMemory.h"
#include "lrsconv/sourcepress/Converter.h"
#include "lrsconv/typemill/Typemill.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"
#include "zentel/BookParser.h"

namespace {

// A 1x1 picture of 35 bytes. "\x02" "D" stay apart: a hex escape takes every
// hex digit after it.
const char GifBytes[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;";
const std::string Gif(GifBytes, sizeof GifBytes - 1);

std::string Utf16Le(const std::string& utf8) {
    std::u16string wide = winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8);
    std::string out;
    out.reserve(wide.size() * 2);
    for (char16_t c : wide) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

const char* const Head = R"(<?xml version="1.0" encoding="UTF-16"?>
<NyraZentel version="1.0">
<Property/>
<BookInformation>
<Info version="1.0">
<BookInfo>
<Title reading="">Война &amp; мир</Title>
<Author reading="">Лев Толстой</Author>
<BookID>FBabc123</BookID>
<Category>Genre: prose</Category>
<FreeText></FreeText>
</BookInfo>
<DocInfo>
<CThumbnail file="thumb.gif"/>
<Language>ru</Language>
<Creator>Foliocrafter</Creator>
<CreationDate>01.02.2026</CreationDate>
<Producer>Foliocrafter</Producer>
<SumPage>%PAGES%</SumPage>
</DocInfo>
</Info>
<TOC>
<TocLabel refobj="im_cov" refpage="pg_cov">Book Cover</TocLabel>
)";

const char* const Cover =
    R"(<Page pagestyle="ps_cov" objid="pg_cov"><ImageBlock x0="0" y0="0" x1="600" y1="800" )"
    R"(xsize="600" ysize="800" refstream="streem_cov" objid="im_cov" topskip="0" )"
    R"(sidemargin="0" blockstyle="bs_cov">
</ImageBlock>
</Page>
)";

const char* const Tail = R"(</Main>
<Style>
<PageStyle stylelabel="ps_gen" objid="ps1" setemptyview="empty" setwaitprop="noreplay" pageposition="any" bgimagemode="fix" evensidemargin="0" oddsidemargin="0" footheight="0" footspace="0" headheight="0" headsep="0" layout="LrTb" textheight="760" textwidth="575" topmargin="0"/>
<TextStyle stylelabel="ts_p" objid="ts_p1" fontfacename="Vellumin" fontsize="100" fontwidth="-10" wordspace="25" fontescapement="0" fontorientation="0" textcolor="0x00000000" letterspace="0" charspace="0" baselineskip="120" linespace="0" parindent="0" parskip="0" rubyalign="start" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0xfe46" emplineposition="before" emplinetype="none" column="1" columnsep="0" align="head" textlinewidth="10" linecolor="0x00000000" fontweight="400"/>
<BlockStyle stylelabel="bs_p" objid="bs_p1" blockwidth="575" blockheight="760" blockrule="horz-adjustable" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" topskip="0" sidemargin="0" footskip="0" bgimagemode="fix"/>
<PageStyle stylelabel="ps_cov" objid="ps_covim" setemptyview="show" setwaitprop="noreplay" pageposition="any" bgimagemode="fix" textwidth="600" textheight="800" evensidemargin="0" oddsidemargin="0" topmargin="0" footheight="0" footspace="0" headheight="0" headsep="0" layout="LrTb"/>
<BlockStyle stylelabel="bs_cov" objid="bs_covim" blockwidth="600" blockheight="800" sidemargin="0" topskip="0" blockrule="horz-adjustable" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" footskip="0" bgimagemode="fix"/>
<BookStyle stylelabel="book" objid="5">
<SetDefault rubyalign="center" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0x30fb" emplineposition="after" emplinetype="solid" empdotsfontname="Mincho" setwaitprop="noreplay"/>
<BookSetting bindingdirection="Lr" dpi="1600" screenwidth="600" screenheight="800" colordepth="24"/>
</BookStyle>
</Style>
<Objects>
<ImageStream encoding="GIF" file="cover.gif" objid="streem_cov">
</ImageStream>
)";

// Words of running text, drawn in a fixed pseudo-random order so that the
// book compresses as prose does rather than as one paragraph repeated.
std::string Sentence(uint32_t& seed, int words) {
    static const char* const vocabulary[] = {
        "дед",       "баба",    "курочка", "яичко",     "золотое", "простое", "мышка", "бежала",
        "хвостиком", "махнула", "упало",   "разбилось", "плачет",  "не",      "плачь", "снесу",
        "тебе",      "другое",  "жили",    "были",      "у",       "них",     "и",     "да",
        "the",       "old",     "man",     "woman",     "hen",     "laid",    "an",    "egg",
        "golden",    "mouse",   "ran",     "by",        "tail",    "fell",    "broke", "wept",
        "дорога",    "лесом",   "полем",   "река",      "берег",   "ночью",   "утром", "свет"};
    const uint32_t count = sizeof vocabulary / sizeof vocabulary[0];
    std::string out;
    for (int i = 0; i < words; ++i) {
        seed = seed * 1664525u + 1013904223u;
        if (i > 0) out += (seed >> 28) == 0 ? ", " : " ";
        out += vocabulary[(seed >> 8) % count];
    }
    return out;
}

// One page of paragraphs with bold, italic and sized spans, a footnote link
// (a character button) on every tenth page, as the LRS writer makes them.
std::string BookPage(int n, uint32_t& seed, bool prose, std::string& toc, std::string& objects) {
    std::string id = std::to_string(n);
    std::string page = "<Page pagestyle=\"ps_gen\" objid=\"pg_" + id +
                       "\"><TextBlock textstyle=\"ts_p\" objid=\"tb_" + id +
                       "\" blockstyle=\"bs_p\"><P/>\n<P>Глава " + id + "</P>\n";
    for (int k = 0; k < 24; ++k) {
        if (!prose) seed = 1;  // the same paragraph again and again
        page += "<P>      " + Sentence(seed, 8) + " <Bold>" + Sentence(seed, 1) + "</Bold> " +
                Sentence(seed, 6) + ", <Italic>" + Sentence(seed, 2) + "</Italic> " +
                Sentence(seed, 5) + " <Span fontsize=\"80\">" + Sentence(seed, 1) +
                "</Span> &amp; " + Sentence(seed, 4) + " &#8212; " + Sentence(seed, 6) + ".</P>\n";
    }
    if (n % 10 == 0) {
        toc += "<TocLabel refobj=\"tb_" + id + "\" refpage=\"pg_" + id + "\">Глава " + id +
               "</TocLabel>\n";
        objects += "<Button objid=\"but_" + id + "\">\n<PushButton>\n<JumpTo refpage=\"pg_" + id +
                   "\" refobj=\"tb_" + id + "\"/>\n</PushButton>\n</Button>\n";
        page += "<P><CharButton refobj=\"but_" + id +
                "\"><EmpLine emplineposition=\"after\" emplinetype=\"solid\">ссылка</EmpLine>"
                "</CharButton></P><CR/>\n";
    }
    return page + "</TextBlock>\n</Page>\n";
}

// The whole book as UTF-16LE bytes with a byte-order mark, about `bytes` long.
std::string MakeBook(size_t bytes, bool prose) {
    std::string pages, toc, objects;
    size_t size = 0;
    int n = 0;
    uint32_t seed = 1;
    while (size < bytes) {
        std::string page = BookPage(++n, seed, prose, toc, objects);
        size += 2 * winapi::MultiByteToWideChar(winapi::Utf8CodePage, page).size();
        pages += page;
    }
    std::string head = Head;
    head.replace(head.find("%PAGES%"), 7, std::to_string(n + 1));
    return "\xFF\xFE" + Utf16Le(head + toc + "</TOC>\n</BookInformation>\n<Main>\n" + Cover +
                                pages + Tail + objects + "</Objects>\n</NyraZentel>\n");
}

// The book and its pictures in a folder of their own, made once.
struct BookFolder {
    std::string Folder;
    std::string Source;
    std::string Bytes;
    BookFolder(int megabytes, bool prose) {
        Folder = winapi::MakeTempFolder("compilers-bench-");
        Source = Folder + "/book.lrs";
        Bytes = MakeBook(static_cast<size_t>(megabytes) << 20, prose);
        std::ofstream(Source, std::ios::binary) << Bytes;
        std::ofstream(Folder + "/thumb.gif", std::ios::binary) << Gif;
        std::ofstream(Folder + "/cover.gif", std::ios::binary) << Gif;
    }
    ~BookFolder() { winapi::RemoveTree(Folder); }
};

// The book of the running benchmark: prose, or one paragraph repeated (which
// zlib compresses several times faster, so its ratios come out higher).
BookFolder* CurrentBook = nullptr;

BookFolder& Book() {
    return *CurrentBook;
}

BookFolder& BookOf(int megabytes, bool prose) {
    static std::map<std::pair<int, bool>, std::unique_ptr<BookFolder>> books;
    auto& book = books[{megabytes, prose}];
    if (!book) book = std::make_unique<BookFolder>(megabytes, prose);
    return *book;
}

// Processor time of this thread: on a busy machine wall time swings with
// the other work, while both sides of the ratio run on this one thread.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const std::function<bool()>& run, bool& ok) {
    double start = ThreadSeconds();
    ok = run();
    return ThreadSeconds() - start;
}

// The reference: zlib's one-call compression at level 6, that of gzip -6.
bool Compress(const std::string& bytes) {
    constexpr int GzipSix = 6;
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    return compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                     reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), GzipSix) == Z_OK;
}

bool RunTypemill() {
    std::ostringstream sink;
    return typemill::RunTypemill({Book().Source, Book().Folder + "/typemill.lrf"}, sink) == 0;
}

bool RunSourcepress() {
    std::ostringstream sink;
    return sourcepress::ConvertLrsToLrf(Book().Source, Book().Folder + "/sourcepress.lrf", sink) ==
           0;
}

bool RunZentel() {
    zentel::CreateParser();
    zentel::BookParser& parser = *zentel::Zentel().parser;
    parser.outputName = Book().Folder + "/zentel.lrf";
    bool ok = zentel::ParseDocument(parser, Book().Source) == 1;
    zentel::ReleaseParser();
    return ok;
}

// The shortest of the runs on each side, which is the least disturbed by
// the rest of the machine.
void CompileAgainstZlib(benchmark::State& state, const char* name, bool (*compile)()) {
    const int megabytes = static_cast<int>(state.range(0));
    const bool prose = state.range(1) == 1;
    CurrentBook = &BookOf(megabytes, prose);
    const std::string& bytes = Book().Bytes;
    double compiler = 1e9, zlib = 1e9;
    const std::string kind = std::string(name) + (prose ? " prose" : " repeated");
    for (auto _ : state) {
        bool ok = false, packed = false;
        // The reference runs with the benchmark's clock stopped: the case's
        // own time is the compiler's alone.
        state.PauseTiming();
        zlib = std::min(zlib, Seconds([&] { return Compress(bytes); }, packed));
        state.ResumeTiming();
        {
            growth::Timer timer(kind.c_str(), megabytes);
            compiler = std::min(compiler, Seconds(compile, ok));
        }
        if (!ok || !packed) state.SkipWithError("the compile failed");
    }
    // The peak in a compile of its own after the timed ones; the source stays
    // in memory, so the peak counts what the compile takes above it.
    const double peak = static_cast<double>(peakmemory::PeakOf(compile));
    double mb = static_cast<double>(bytes.size()) / (1 << 20);
    double ratio = compiler / zlib;
    state.counters["MB"] = mb;
    state.counters["ratio_to_zlib"] = ratio;
    state.counters["peak MB"] = peak / (1 << 20);
    state.counters["peak/book"] = peak / static_cast<double>(bytes.size());
    std::printf(
        "%s: %.1f MB of LRS (%s) in %.0f ms, zlib %.0f ms, ratio %.1fx; peak memory %.1f MB, "
        "%.1fx the LRS\n",
        name, mb, prose ? "prose" : "one paragraph repeated", compiler * 1000, zlib * 1000, ratio,
        peak / (1 << 20), peak / static_cast<double>(bytes.size()));
}

void BM_Typemill(benchmark::State& state) {
    CompileAgainstZlib(state, "Typemill", &RunTypemill);
}
void BM_Sourcepress(benchmark::State& state) {
    CompileAgainstZlib(state, "Sourcepress", &RunSourcepress);
}
void BM_ZentelParser(benchmark::State& state) {
    CompileAgainstZlib(state, "ZentelParser", &RunZentel);
}

// The size in MB first (the family of bench-run), then prose (1) or one
// paragraph repeated (0).
void Sizes(benchmark::internal::Benchmark* b) {
    for (int megabytes : {1, 5, 20})
        for (int prose : {1, 0}) b->Args({megabytes, prose});
    b->Unit(benchmark::kMillisecond)->Iterations(2);
}

BENCHMARK(BM_Typemill)->Apply(Sizes);
BENCHMARK(BM_Sourcepress)->Apply(Sizes);
BENCHMARK(BM_ZentelParser)->Apply(Sizes);

}  // namespace

GROWTH_BENCHMARK_MAIN();

// The document model on a generated 5 MB html0 book: loading, reading the
// body markup, editing with undo. Loading plus one body innerHTML read is
// compared with gumbo's own parse of the same text in the same run. The
// whole-book commands run on books of 1 and 10 MB and print their growth.
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <malloc.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/Growth.h"
#include "platform/html/Dom.h"
#include "platform/html/TextModel.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace {

std::string MakeBook(size_t bytes) {
    {
        std::string para = winapi::Utf8ToAnsi(
            "Он шёл по улице, думая о том, что завтра будет новый день, и что всё ещё можно "
            "исправить; "
            "ветер гнал листья вдоль тротуара, а фонари зажигались один за другим. ");
        std::string s =
            "<HTML>\r\n<META http-equiv=Content-Type content=\"text/html; "
            "charset=windows-1251\">\r\n"
            "<BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:3\" text=#000000 bgColor=#FFFFFF>\r\n"
            "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>Author</B></FONT></H2>\r\n"
            "<H2 id=BookTitle align=center><FONT color=#B90000><B>Title</B></FONT></H2>\r\n";
        int n = 0;
        while (s.size() < bytes) {
            if (n % 60 == 0)
                s += "<SPAN id=title><DIV align=center><FONT color=#001950><B>Chapter " +
                     std::to_string(n / 60) + "</B></FONT></DIV></SPAN>\r\n";
            if (n % 120 == 1)
                s += "<SPAN id=epigraph><I><FONT color=#0000CD><DIV "
                     "align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" +
                     para + "</DIV></FONT></I></SPAN>\r\n";
            if (n % 200 == 2)
                s += "<DIV align=center><IMG src=\"pic" + std::to_string(n) + ".jpg\"></DIV>\r\n";
            s += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + para + "<B>" + std::to_string(n) +
                 "</B> " + para + "</DIV>\r\n";
            ++n;
        }
        s += "</BODY></HTML>";
        return s;
    }
}

const std::string& Book(int mb = 5) {
    static std::map<int, std::string> books;
    std::string& b = books[mb];
    if (b.empty()) b = MakeBook(static_cast<size_t>(mb) * 1024 * 1024);
    return b;
}

const std::string& BookUtf8() {
    static std::string u = winapi::AnsiToUtf8(Book());
    return u;
}

double GumboSeconds() {
    auto t0 = std::chrono::steady_clock::now();
    GumboOutput* out =
        gumbo_parse_with_options(&kGumboDefaultOptions, BookUtf8().data(), BookUtf8().size());
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GumboParse(benchmark::State& state) {
    for (auto _ : state) {
        GumboOutput* out =
            gumbo_parse_with_options(&kGumboDefaultOptions, BookUtf8().data(), BookUtf8().size());
        benchmark::DoNotOptimize(out);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Book().size()));
}
BENCHMARK(BM_GumboParse)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        html::Document d;
        d.Load(Book());
        benchmark::DoNotOptimize(d.AllLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Book().size()));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_BodyInnerHtml(benchmark::State& state) {
    html::Document d;
    d.Load(Book());
    for (auto _ : state) benchmark::DoNotOptimize(d.Body()->InnerHtml());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Book().size()));
}
BENCHMARK(BM_BodyInnerHtml)->Unit(benchmark::kMillisecond);

// Load plus one body innerHTML read against gumbo's parse of the same text;
// the counter "ratio" must stay at or below 4.
void BM_LoadAndReadVsGumbo(benchmark::State& state) {
    double ours = 0, gumbo = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            html::Document d;
            d.Load(Book());
            benchmark::DoNotOptimize(d.Body()->InnerHtml());
        }
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gumbo += GumboSeconds();
    }
    state.counters["ratio"] = ours / gumbo;
}
BENCHMARK(BM_LoadAndReadVsGumbo)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a loaded book holds in memory, per byte of the book, on books of 1
// and 5 MB: the tree (nodes, attributes, texts, the `all` sequence), the
// character model, and the headless layout's figures (heap in use, small
// blocks and mapped ones); "total_x" is their sum and must stay at or below
// 3, whatever the size. "nodes" counts the tree's nodes, "chars" and "runs"
// the model's.
size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // small blocks and mapped big ones
}

void BM_MemoryOfTheModel(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const double book = static_cast<double>(Book(mb).size());
    double tree = 0, model = 0, layout = 0, nodes = 0;
    {
        // The code page's tables are made once for the program, not per book.
        html::Document warm;
        warm.Load(Book(mb).substr(0, 4096));
        benchmark::DoNotOptimize(warm.Model().Length());
        benchmark::DoNotOptimize(warm.Body()->OffsetHeight());
    }
    for (auto _ : state) {
        malloc_trim(0);
        const size_t base = HeapInUse();
        auto d = std::make_unique<html::Document>();
        d->Load(Book(mb));
        const size_t loaded = HeapInUse();
        benchmark::DoNotOptimize(d->Model().Length());
        const size_t modelled = HeapInUse();
        benchmark::DoNotOptimize(d->Body()->OffsetHeight());
        // A box inside the book: a child of the body laid out in full.
        benchmark::DoNotOptimize(d->All(d->AllLength() / 2)->OffsetTop());
        const size_t laidOut = HeapInUse();
        tree = static_cast<double>(loaded - base) / book;
        model = static_cast<double>(modelled - loaded) / book;
        layout = static_cast<double>(laidOut - modelled) / book;
        nodes = static_cast<double>(d->AllocatedNodes());
        state.counters["chars"] = d->Model().Length();
        state.counters["runs"] = d->Model().RunCount();
    }
    state.counters["tree_x"] = tree;
    state.counters["model_x"] = model;
    state.counters["layout_x"] = layout;
    state.counters["total_x"] = tree + model + layout;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_MemoryOfTheModel)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OuterHtmlEditAndUndo(benchmark::State& state) {
    html::Document d;
    d.Load(Book());
    html::ElementCollection divs = d.GetElementsByTagName("DIV");
    html::Element* target = divs.Item(divs.Length() / 2);
    int index = target->SourceIndex();
    for (auto _ : state) {
        html::Element* e = d.All(index);
        e->SetOuterHtml("<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Replaced <B>text</B>.</DIV>");
        benchmark::DoNotOptimize(d.All(index)->SourceIndex());
        d.Undo();
        d.ClearUndo();
    }
}
BENCHMARK(BM_OuterHtmlEditAndUndo)->Unit(benchmark::kMicrosecond);

// A thousand edits spread over the book (each found by source index, as the
// editor does), then a thousand undos. "nodes" counts what the steps kept.
void BM_ThousandEditsAndUndos(benchmark::State& state) {
    html::Document d;
    d.Load(Book());
    const int count = d.AllLength();
    size_t before = d.AllocatedNodes();
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            int i = 10 + static_cast<int>((static_cast<long long>(k) * 7919) % (count - 20));
            html::Element* e = d.All(i);
            while (e && e->TagName() != "DIV") e = e->Parent();
            if (!e || e == d.Body()) continue;
            if (k % 3 == 0)
                e->SetOuterHtml("<DIV align=justify>Edit " + std::to_string(k) + "</DIV>");
            else if (k % 3 == 1)
                e->InsertAdjacentHtml("afterEnd", "<HR>");
            else
                e->SetAttribute("align", "center");
            benchmark::DoNotOptimize(e->SourceIndex());
        }
        while (d.Undo()) {
        }
        d.ClearUndo();
    }
    state.counters["nodes"] = static_cast<double>(d.AllocatedNodes() - before) / state.iterations();
}
BENCHMARK(BM_ThousandEditsAndUndos)->Unit(benchmark::kMillisecond);

// Text ranges: the character model of the whole book, a search for a word
// near its end, a thousand character moves, selecting all and reading its
// markup, and a thousand replacements (each one an edit and a model update).
void BM_TextModelBuild(benchmark::State& state) {
    html::Document d;
    d.Load(Book());
    for (auto _ : state) {
        html::TextModel m(d);
        benchmark::DoNotOptimize(m.Length());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Book().size()));
}
BENCHMARK(BM_TextModelBuild)->Unit(benchmark::kMillisecond);

void BM_FindTextNearEnd(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    html::Document d;
    d.Load(Book(mb));
    html::Element* last = d.GetElementsByTagName("DIV").Items().back();
    last->InsertAdjacentHtml("beforeEnd", " Zanzibar");
    std::string word = "zanzibar";
    for (auto _ : state) {
        growth::Timer timer("FindTextNearEnd", mb);
        html::TextRange r = html::CreateTextRange(&d);
        bool found = r.FindText(word, 1000000000, 2);
        if (!found) state.SkipWithError("not found");
        benchmark::DoNotOptimize(r.Start());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Book(mb).size()));
}
BENCHMARK(BM_FindTextNearEnd)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_ThousandCharacterMoves(benchmark::State& state) {
    html::Document d;
    d.Load(Book());
    html::TextRange r = html::CreateTextRange(&d);
    r.Collapse(true);
    r.Move("character", 2000000);
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) r.Move("character", (k & 1) ? -1 : 1);
        benchmark::DoNotOptimize(r.Start());
    }
}
BENCHMARK(BM_ThousandCharacterMoves)->Unit(benchmark::kMicrosecond);

void BM_SelectAllHtmlText(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    html::Document d;
    d.Load(Book(mb));
    for (auto _ : state) {
        growth::Timer timer("SelectAllHtmlText", mb);
        html::ExecCommand(&d, "SelectAll");
        benchmark::DoNotOptimize(html::GetSelection(&d).CreateRange().HtmlText());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Book(mb).size()));
}
BENCHMARK(BM_SelectAllHtmlText)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A thousand replacements of a word near the start of the book, each found
// after the last (each one an edit and a model update).
void BM_ThousandReplacements(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        html::Document d;
        d.Load(Book(mb));
        state.ResumeTiming();
        growth::Timer timer("ThousandReplacements", mb);
        html::TextRange r = html::CreateTextRange(&d);
        r.Collapse(true);
        int done = 0;
        while (done < 1000 && r.FindText(winapi::Utf8ToAnsi("ветер"), 1000000000, 0)) {
            r.SetText("wind");
            ++done;
        }
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_ThousandReplacements)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Bold over the whole book: one command, one undo step.
void BM_BoldWholeBook(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        html::Document d;
        d.Load(Book(mb));
        state.ResumeTiming();
        growth::Timer timer("BoldWholeBook", mb);
        html::ExecCommand(&d, "SelectAll");
        html::ExecCommand(&d, "Bold");
        benchmark::DoNotOptimize(d.UndoDepth());
    }
}
BENCHMARK(BM_BoldWholeBook)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Layout after edits: a page break before every title, each placed after
// reading the title's offsetTop (as the page-break command does).
void BM_PageBreaksBeforeTitles(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        html::Document d;
        d.Load(Book(mb));
        state.ResumeTiming();
        growth::Timer timer("PageBreaksBeforeTitles", mb);
        html::ElementCollection titles = d.AllNamed("title");
        int last = 0;
        for (html::Element* t : titles) {
            int top = t->OffsetTop();
            if (last > 0 && top - last < 400) continue;
            t->InsertAdjacentHtml("beforeBegin", "<HR>");
            last = t->OffsetTop();
        }
        benchmark::DoNotOptimize(last);
        state.counters["titles"] = titles.Length();
    }
}
BENCHMARK(BM_PageBreaksBeforeTitles)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN()

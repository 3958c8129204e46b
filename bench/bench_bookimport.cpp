// The imports that convert a book element by element, over generated books
// of 1 and 5 MB: VuviderBook with its note links, titles and pictures, and
// generic XML with its chapters. The MB/s figure should hold at both sizes;
// each prints its growth from 1 to 5 MB, which is 5 for a pass that costs
// what the book holds.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bench/Growth.h"
#include "bench/PlainPass.h"
#include "core/Base64.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/Fb2Import.h"
#include "importers/XmlImport.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace {

constexpr size_t Mb = size_t(1) << 20;
// Per megabyte of text: 400 note links, 100 titles; and a megabyte of pictures.
constexpr int NotesPerMb = 400, TitlesPerMb = 100, PicturesPerMb = 10;

std::string Paragraph(int note) {
    return "<p>Early in the morning the sun rose over the forest, and the river lay quiet under "
           "the mist<a l:href=\"#n" +
           std::to_string(note) + "\" type=\"note\">" + std::to_string(note) +
           "</a> while the hunters went out.</p>\r\n";
}

// One section: a title, four paragraphs with a note link each, filler
// paragraphs up to its share of the megabyte, and sometimes a picture.
std::string Section(int number, int& note) {
    std::string s = "<section id=\"s" + std::to_string(number) + "\"><title><p>Chapter " +
                    std::to_string(number) + "</p></title>\r\n";
    for (int i = 0; i < NotesPerMb / TitlesPerMb; ++i) s += Paragraph(++note);
    const std::string filler =
        "<p>" + std::string(200, 'w') + " and <emphasis>more</emphasis></p>\r\n";
    while (s.size() < Mb / TitlesPerMb) s += filler;
    if (number % (TitlesPerMb / PicturesPerMb) == 0)
        s += "<image l:href=\"#p" + std::to_string(number) + "\"/>\r\n";
    return s + "</section>\r\n";
}

std::string MakeFb2(int megabytes) {
    std::string fb2 =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<VuviderBook><description>"
        "<title-info><author><first-name>Ann</first-name><last-name>Lee</last-name></author>"
        "<book-title>The Long Road</book-title></title-info></description><body>\r\n";
    int note = 0;
    for (int n = 1; n <= TitlesPerMb * megabytes; ++n) fb2 += Section(n, note);
    fb2 += "</body><body name=\"notes\">\r\n";
    for (int n = 1; n <= note; ++n)
        fb2 += "<section id=\"n" + std::to_string(n) + "\"><title><p>" + std::to_string(n) +
               "</p></title><p>The note.</p></section>\r\n";
    fb2 += "</body>\r\n";
    const std::string picture = core::Base64Encode(std::string(Mb / PicturesPerMb * 3 / 4, 'g'));
    for (int n = TitlesPerMb / PicturesPerMb; n <= TitlesPerMb * megabytes;
         n += TitlesPerMb / PicturesPerMb)
        fb2 += "<binary id=\"p" + std::to_string(n) + "\" content-type=\"image/jpeg\">" + picture +
               "</binary>\r\n";
    return fb2 + "</VuviderBook>";
}

// A program folder and book folder with the default settings and the
// program's start-up binding.
struct ImportSetting {
    core::TempProgramFolder dir;
    // The session of the imports: the one the program binds.
    core::BookSession& book = core::Session();
    ImportSetting() {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        textlib::BookCharset() = "Win1251";
        book.BookFolder = dir.Path();
        mainwin::BindSuiteServices();
    }
};

void BM_ConvertFb2ToHtml0(benchmark::State& state) {
    ImportSetting setting;
    const std::string fb2 = MakeFb2(static_cast<int>(state.range(0)));
    const std::string source = setting.dir / "book.fb2";
    core::WriteWholeFile(source, fb2);
    plainpass::Beside beside(state, fb2);
    for (auto _ : state)
        beside.Time("ConvertFb2", static_cast<int>(state.range(0)), [&] {
            benchmark::DoNotOptimize(importers::ConvertFb2ToHtml0(setting.book, source));
        });
}

// 400 chapters per megabyte, each with its heading in a quoted attribute.
std::string MakeXml(int megabytes) {
    constexpr int ChaptersPerMb = 400;
    std::string xml =
        "<?xml version=\"1.0\"?><book><description><author>Ann Lee</author>"
        "<book-title>The Long Road</book-title><annotation><P>About it.</P></annotation>"
        "</description><BODY>\r\n";
    const std::string paragraph =
        "<P> - Early in the morning the sun rose over the forest -- and the river lay "
        "quiet.</P>\r\n";
    for (int n = 1; n <= ChaptersPerMb * megabytes; ++n) {
        std::string chapter = "<CHAPTER title=\"Chapter " + std::to_string(n) + "\">\r\n";
        while (chapter.size() < Mb / ChaptersPerMb) chapter += paragraph;
        xml += chapter + "</CHAPTER>\r\n";
    }
    return xml + "</BODY></book>";
}

// With bookmarks and contents, so that every heading is anchored and listed.
void BM_ConvertXmlToHtml0(benchmark::State& state) {
    ImportSetting setting;
    core::Settings().Bookmarks = core::Settings().Contents = true;
    const std::string xml = MakeXml(static_cast<int>(state.range(0)));
    const std::string source = setting.dir / "book.xml";
    core::WriteWholeFile(source, xml);
    plainpass::Beside beside(state, xml);
    for (auto _ : state)
        beside.Time("ConvertXml", static_cast<int>(state.range(0)), [&] {
            benchmark::DoNotOptimize(importers::ConvertXmlToHtml0(setting.book, source));
        });
}

}  // namespace

// Argument: megabytes.
BENCHMARK(BM_ConvertXmlToHtml0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
// Argument: megabytes of text (and as many of pictures).
BENCHMARK(BM_ConvertFb2ToHtml0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN()

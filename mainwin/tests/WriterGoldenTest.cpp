// The whole-book writers give the same bytes for a real book as they gave
// before their speed work: a change to how a writer builds its output must
// not change a book. Each output is hashed from its text on (the head holds
// the day's date); a change that means to change the books updates the hash
// here, which the failure prints.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Fb2TestBook.h"
#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/CoverFrame.h"
#include "convert/WordExport.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/MiscFunctions.h"
#include "core/ReaderRecords.h"
#include "fb2/Fb2Services.h"
#include "lrf/LrfState.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBookBuild.h"
#include "platform/winapi/CodePages.h"
#include "reader2/ReaderExport.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

std::string Hash(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The UTF-16 document from its "<Main>" on: the pages, styles and objects.
std::string FromMain(const std::string& lrs) {
    const std::string main = winapi::Utf8ToUtf16Le("<Main>");
    for (size_t at = lrs.find(main); at != std::string::npos; at = lrs.find(main, at + 1))
        if (at % 2 == 0) return lrs.substr(at);
    return "";
}

class WriterGolden : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        // The book's signature carries the day it was made: the hashes are
        // of books made on the day they were taken.
        core::Clock().FixedNow = core::DateTime{2026, 12, 19, 12, 0, 0};
        core::InitGlobalDefinitions();
        BindSuiteServices();
        auto& s = core::Settings();
        s.LrfAutoLoadBook = 0;
        s.LrfValidateFailed = 0;
        s.LrfToc = 1;
        s.LrfTocOpt = "full";
        s.LrfPictures = 1;
        s.LrfLinks = 1;
        s.Fb2ZipFile = 0;
        s.Fb2OutputFolder = folder.Path();
    }
    void TearDown() override {
        ResetImporters();
        core::ResetClock();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    // Opens a copy of the corpus book as the main window does; false when the
    // corpus is not there. The copy lies in the test's own folder, because
    // the book's links to files beside it keep their path, relative to the
    // work folder, in the book: where the corpus lies must not change a hash.
    bool Open(const std::string& name) {
        const fs::path corpus = fs::path(FC_CORPUS_DIR) / name;
        if (!fs::exists(corpus)) return false;
        const fs::path path = fs::path(folder.Fs()) / "books" / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(corpus, path, fs::copy_options::overwrite_existing);
        std::string input = core::FromFsPath(path.string());
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
        return !core::CurrentBookFile().empty();
    }
    std::string WorkFile(const std::string& name) {
        return core::ReadWholeFile(core::JoinPath(core::Globals().TmpOutFolder, name));
    }
    std::string AdvancedLrs() {
        lrf::LrfExportRequest request;
        request.Title = "Golden";
        request.Author = "Test";
        request.PageHeaders = true;
        request.ParagraphIndent = 2;
        request.OutputFile = folder / "book.lrf";
        core::Settings().LrfBookStyle = "advanced";
        lrf::MakeAdvancedLrfBook(request);
        return Hash(FromMain(WorkFile("tmp.lrs")));
    }
    std::string ReaderLrs() {
        core::SetDefaultReaderOptions();
        core::SetDefaultReaderStyles();
        core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
        core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
        reader2::ReaderBookRequest request;
        request.OutputBox = folder / "reader.lrf";
        reader2::MakeReaderBook(request, {});
        return Hash(FromMain(WorkFile("tmp.lrs")));
    }
    std::string Fb2Body() {
        // A book of its own: the one of the book before is not asked about.
        core::DeleteFiles(folder / "golden.fb2");
        const fb2::MakeBookResult made =
            mainwin::testing::MakeFb2TestBook({"Golden", "FC-GOLDEN", "golden", "", ""});
        const std::string file = core::ReadWholeFile(made.OutputPath);
        const size_t body = file.find("<body");
        return Hash(body == std::string::npos ? "" : file.substr(body));
    }
    std::string WordHtml() {
        std::string html = core::ReadWholeFile(core::CurrentBookFile());
        const std::string work = folder / "word";
        core::MakeDir(work);
        convert::PreparePicturesForWord(html, work, "doc");
        return Hash(html);
    }
};

struct Golden {
    const char* book;
    const char* advancedLrs;
    const char* readerLrs;
    const char* fb2Body;
    const char* wordHtml;
};

TEST_F(WriterGolden, RealBooksKeepTheirBytes) {
    const Golden books[] = {
        // The initials that sign its preface and a letter ("E.M.L.", "F.R.")
        // are no titles, nor are its title page, the names that sign its
        // letters and the publisher's header and footer. (Its hashes changed
        // when its dedication in verse kept its lines and the import's
        // contents came to stand before the text.)
        {"katrine.txt", "f66d75875a96695f", "1657175ec8fd2eb6", "8b80b7b9638b1359",
         "750a88409ecf45b9"},
        // Its footnotes' numbers ("1" alone before each note) are no titles.
        // The row of dots under its first chapter's epigraph, which stands
        // for the lines left out, keeps its length in the book and its
        // device books; its contents stand before the text.
        {"kapitan.txt", "e62ed960f1df2a8d", "1ceb7acba35fa627", "db59d4137b9e932d",
         "5b5e9393b924150d"},
        // The page's Zürich, château, fête and Rhône are kept as references;
        // its pictures, not beside it, are left out and leave no frame.
        // (Both books' advanced hashes changed when a chapter after another's
        // text on one page began a page and a contents entry of its own, and
        // again when the capitals lines right under a title on its title
        // page, its dedication and its publisher's list, the play's
        // "CHARACTERS", became subtitles and the printer's town under his
        // name a line of the text; all four changed when each chapter's name
        // under its "CHAPTER I." became its subtitle, as on the text road,
        // by the page's own heading shape. The three books' advanced hashes
        // changed when every heading, a subtitle that heads a part too, got
        // its contents entry in the short contents, and so the running
        // footers name it. Its .fb2 hash changed when its links to the music
        // files beside the page, which lead to nothing in the book, kept only
        // their text.)
        {"colonel.htm", "0a65ce158bc95d1c", "cabe848cf1fd110f", "a725a0e92b73eaad",
         "39325f5f09f4e296"},
    };
    for (const Golden& g : books) {
        SCOPED_TRACE(g.book);
        if (!Open(g.book)) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        EXPECT_EQ(AdvancedLrs(), g.advancedLrs);
        EXPECT_EQ(ReaderLrs(), g.readerLrs);
        EXPECT_EQ(Fb2Body(), g.fb2Body);
        EXPECT_EQ(WordHtml(), g.wordHtml);
    }
}

}  // namespace
}  // namespace mainwin::testing

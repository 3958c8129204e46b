/*
 * Checks makelrf at two levels: direct calls for the command line, the page cutting and the book
 * id, and runs of the built program in a temporary folder. The fixture writes the input files,
 * starts the program there and hands back its exit code and printed output. A finished book is
 * opened with the LRF reader and compared with the input. After a failed run the test looks for
 * the message and for the old book's content. Run creates no input itself, so the files have to be
 * written first.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/makelrf/MakelrfTool.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"

namespace {

namespace fs = std::filesystem;
using makelrftool::MakelrfArgs;

TEST(MakelrfArgs, ReadsEveryFormOfTheCommandLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // Filled by position in the order of MakelrfArgs: book id, output, thumbnail, pictures,
        // text file, page list.
        MakelrfArgs wanted;
    } cases[] = {
        {"every part",
         {"-b", "fc_1", "-o", "tmplrf.lrf", "-i", "VarnelImgTumb.gif", "VarnelImgCover.gif",
          "lrf.txt"},
         {"fc_1", "tmplrf.lrf", "VarnelImgTumb.gif", {"VarnelImgCover.gif"}, "lrf.txt", ""}},
        {"no cover, no thumbnail",
         {"-b", "fc_2", "-o", "b.lrf", "lrf.txt"},
         {"fc_2", "b.lrf", "", {}, "lrf.txt", ""}},
        {"page list",
         {"-b", "fc_3", "-o", "b.lrf", "-i", "t.gif", "@lrf.opf"},
         {"fc_3", "b.lrf", "t.gif", {}, "", "lrf.opf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakelrfArgs parsed;
        std::string error;
        ASSERT_TRUE(makelrftool::ParseMakelrfArgs(c.args, parsed, error)) << error;
        EXPECT_EQ(parsed.BookId, c.wanted.BookId);
        EXPECT_EQ(parsed.Output, c.wanted.Output);
        EXPECT_EQ(parsed.Thumbnail, c.wanted.Thumbnail);
        EXPECT_EQ(parsed.Pictures, c.wanted.Pictures);
        EXPECT_EQ(parsed.TextFile, c.wanted.TextFile);
        EXPECT_EQ(parsed.PageList, c.wanted.PageList);
    }
}

TEST(MakelrfArgs, RefusesAnIncompleteCommandLine) {
    const std::vector<std::string> bad[] = {
        {"-o", "b.lrf", "lrf.txt"},  // no book id
        {"-b", "x", "lrf.txt"},      // no output
        {"-b", "x", "-o", "b.lrf"},  // no text
        {"-b", "x", "-o"},           // option without its value
        {},
    };
    // Each case needs a new error string, because the parser reports failure by whether the string
    // is empty and a leftover message would spoil the next case.
    for (const auto& args : bad) {
        MakelrfArgs parsed;
        std::string error;
        EXPECT_FALSE(makelrftool::ParseMakelrfArgs(args, parsed, error)) << args.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(MakelrfText, CutsLinesIntoPagesAndBuildsTheCompilersBookId) {
    std::string text;
    for (int n = 1; n <= 5; ++n) text += "line " + std::to_string(n) + "\r\n";
    // Five lines at two a page fill two pages and leave one line for the third.
    auto pages = makelrftool::CutIntoPages(text, 2);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(pages[2], (std::vector<std::string>{"line 5"}));
    // A text without lines still has one page.
    EXPECT_EQ(makelrftool::CutIntoPages("", 2).size(), 1u);
    EXPECT_EQ(makelrftool::CompilerBookId("fc_1234567890123"), "FBfc123456789012");
    EXPECT_EQ(makelrftool::CompilerBookId(""), "FB");
}

// Writes the low byte first, as the FF FE mark announces: Л, U+041B, becomes 1B 04. Characters
// outside the basic plane work too, as their two halves are written one after the other.
std::string Utf16File(const std::u16string& text) {
    std::string bytes = "\xff\xfe";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xff);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// A work folder as the very simple export leaves it, and the program run in it.
class MakelrfProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "makelrf-test-XXXXXX").string();
        // mkdtemp changes the string in place, so work_ takes the name only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
    }
    void TearDown() override {
        // With an error_code a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(work_ / name, std::ios::binary) << bytes;
    }
    // The title holds an escaped ampersand while the text lines hold a bare & and <more>, which
    // covers both escaping rules of the program. Classification, FreeText and CreationDate are
    // left out of info.xml, so the book is also made with missing elements.
    void WriteBookFiles() {
        Write("info.xml",
              Utf16File(u"<?xml version=\"1.0\" ?>\r\n<Info version=\"1.0\" >\r\n<BookInfo>\r\n"
                        u"<Title>Tom &amp; Jerry</Title>\r\n<Author>Лев Толстой</Author>\r\n"
                        u"<Category>Fiction</Category>\r\n</BookInfo>\r\n<DocInfo>\r\n"
                        u"<Language>ru</Language>\r\n</DocInfo>\r\n</Info>"));
        std::u16string text;
        for (int n = 1; n <= 30; ++n)
            text += u"Line " + lrfread::Utf8ToUtf16(std::to_string(n)) + u" & <more>\r\n";
        // One heading line and thirty numbered ones make 31 lines, enough to run over a page of
        // 26.
        Write("lrf.txt", Utf16File(u"  Первая строка\r\n" + text));
        Write("VarnelImgCover.gif", std::string("GIF89aX\2 \3 cover", 16));
        // The length is given because the literal holds zero bytes; without it the string would
        // end at the first.
        Write("VarnelImgTumb.gif", std::string("GIF89a<\0P\0 thumb", 16));
    }
    // Runs the built program in the work folder; its output lands in `output`.
    int Run(const std::vector<std::string>& args, std::string& output) {
        // The strings stay in this vector until execv, since argv only points into them. The
        // vector is complete before the pointers are taken, as growing it could move the strings.
        std::vector<std::string> all{MAKELRF_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        fs::path log = work_ / "run.log";
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Only standard output goes to the log, which is where the program prints its
            // messages. 127 stands for a run that never started, apart from the program's own 0
            // and 1.
            if (fd < 0 || dup2(fd, 1) < 0 || chdir(work_.c_str()) != 0) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        // The log is read only after the program has ended, when its output is complete.
        waitpid(pid, &status, 0);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        // An end by signal gives -1, so a crash does not pass for the exit code 1 of bad input.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path work_;
};

TEST_F(MakelrfProgram, MakesABookThatReadsBackWithItsLinesTitleAndAuthor) {
    WriteBookFiles();
    std::string output;
    ASSERT_EQ(Run({"-b", "fc_1234567890123", "-o", "tmplrf.lrf", "-i", "VarnelImgTumb.gif",
                   "VarnelImgCover.gif", "lrf.txt"},
                  output),
              0)
        << output;
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile((work_ / "tmplrf.lrf").string(), book, error)) << error;
    // The ampersand is still escaped exactly once in the book's information.
    EXPECT_NE(book.DocumentInfo.find(u"<Title reading=\"\">Tom &amp; Jerry</Title>"),
              std::u16string::npos);
    EXPECT_NE(book.DocumentInfo.find(u"<Author reading=\"\">Лев Толстой</Author>"),
              std::u16string::npos);
    EXPECT_NE(book.DocumentInfo.find(u"<Language>ru</Language>"), std::u16string::npos);
    EXPECT_FALSE(book.Thumbnail.empty());

    std::vector<std::u16string> texts;
    // Collects one plain text for each text object, in the order the reader returns them.
    for (const lrfread::Object* text : book.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error)) << error;
        texts.push_back(lrfread::TextPlain(items));
    }
    // 31 lines: one full page of 26 and one of 5, after the cover page.
    ASSERT_EQ(texts.size(), 2u);
    // rfind with position 0 matches only at the start, so this also proves that the two leading
    // spaces of the first line were kept and that no text comes before it.
    EXPECT_EQ(texts[0].rfind(u"  Первая строка\nLine 1 & <more>\n", 0), 0u);
    EXPECT_NE(texts[1].find(u"Line 30 & <more>"), std::u16string::npos);
    EXPECT_EQ(book.OfType(lrfcommon::ObjPage).size(), 3u);
    // Two pictures were given but only the cover becomes an image object; the thumbnail is found
    // in book.Thumbnail.
    EXPECT_EQ(book.OfType(lrfcommon::ObjImage).size(), 1u);
}

TEST_F(MakelrfProgram, BadInputExitsWithAMessageAndLeavesTheOldBook) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // A file deleted before the run; an empty name deletes nothing.
        const char* removed;
        const char* message;
    } cases[] = {
        {"no info.xml", {"-b", "x", "-o", "old.lrf", "lrf.txt"}, "info.xml", "info.xml"},
        {"missing text", {"-b", "x", "-o", "old.lrf", "gone.txt"}, "", "gone.txt"},
        {"missing cover", {"-b", "x", "-o", "old.lrf", "cover.gif", "lrf.txt"}, "", "cover.gif"},
        {"no output", {"-b", "x", "lrf.txt"}, "", "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, because the first one deletes info.xml and the later ones
        // need it.
        WriteBookFiles();
        Write("old.lrf", "old book");
        if (*c.removed) fs::remove(work_ / c.removed);
        std::string output;
        EXPECT_EQ(Run(c.args, output), 1);
        // The message has to name the missing file, or show the usage, and not just report a
        // failure.
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        std::ifstream old(work_ / "old.lrf");
        std::string kept;
        std::getline(old, kept);
        // The program replaces the output as its last step, so a run that fails earlier leaves the
        // old content.
        EXPECT_EQ(kept, "old book");
    }
}

}  // namespace

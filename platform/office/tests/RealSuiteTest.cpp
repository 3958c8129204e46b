// Runs the installed office suite: one profile per run, a few small files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/imaging/tests/HostilePictures.h"
#include "platform/office/OfficeSuite.h"
#include "platform/office/PdfPrinter.h"
#include "platform/testmain/LoopbackListener.h"

namespace office {
namespace {

namespace fs = std::filesystem;

// A one-pixel PNG as RTF picture hex.
const char* const PixelPng =
    "89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
    "53de0000000c4944415478da63f8cfc000000301010018dd8db00000000049454e44ae426082";

std::string Rtf() {
    return std::string(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
               "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\n"
               "{\\info{\\author John Writer}{\\title Book}}\n"
               "\\pard\\qc Centred Title\\par\n"
               "\\pard\\s1\\b\\fs32 First Heading\\par\n"
               "\\pard\\plain Some {\\b bold} and {\\i italic} text.\\par\n"
               "\\pard\\plain \\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? world\\par\n"
               "\\pard\\s1\\b\\fs32 Second Heading\\par\n"
               "\\pard\\plain "
               "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 "
               "Item one\\par\n"
               "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720 Item "
               "two\\par\n"
               "\\pard\\plain\\par\n"
               "\\pard {\\pict\\pngblip\\picw1\\pich1\\picwgoal300\\pichgoal300 ") +
           PixelPng + "}\\par\n}";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RealSuiteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
        folder_ = fs::temp_directory_path() / ("fc_realsuite_" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "book.rtf", std::ios::binary) << Rtf();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string Save(const char* name, int32_t format, const char* work = "work") {
        std::unique_ptr<Application> app = CreateApplication((folder_ / work).string());
        EXPECT_TRUE(app);
        if (!app) return "";
        EXPECT_TRUE(app->Open((folder_ / "book.rtf").string()));
        app->SetSaveEncoding(1251);
        app->SaveAs((folder_ / name).string(), format);
        app->Close();
        app->Quit();
        return ReadFile(folder_ / name);
    }
    fs::path folder_;
};

// Showing a document to the user is reported only when the suite can draw a
// window here; the suite without window-system plugins cannot.
TEST_F(RealSuiteTest, ShowingToTheUserNeedsASuiteWithWindows) {
    std::unique_ptr<Application> app = CreateApplication((folder_ / "work").string());
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->Open((folder_ / "book.rtf").string()));
    EXPECT_EQ(app->ShowToUser(), SuiteCanShowWindows());
    app->Close();
    app->Quit();
}

TEST_F(RealSuiteTest, RtfSavedAsHtmlHasTheProcessorShape) {
    const std::string html = Save("book.htm", FormatHtml);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("charset=windows-1251"), std::string::npos);
    EXPECT_NE(html.find("\xCF\xF0\xE8\xE2\xE5\xF2"), std::string::npos) << "Cyrillic in 1251";
    EXPECT_EQ(html.find("\xD0\x9F"), std::string::npos) << "no UTF-8 left";
    EXPECT_NE(html.find("\r\n"), std::string::npos);
    EXPECT_EQ(html.find("<font"), std::string::npos);
    EXPECT_NE(html.find("<b>bold</b>"), std::string::npos);
    EXPECT_NE(html.find("<i>italic</i>"), std::string::npos);
    EXPECT_NE(html.find("First Heading"), std::string::npos);
    EXPECT_NE(html.find("<h1>"), std::string::npos) << "no script-kind class";
    EXPECT_EQ(html.find("class=\"western\""), std::string::npos);
    EXPECT_NE(html.find("<p class=FcCentered"), std::string::npos);
    EXPECT_NE(html.find("p.FcCentered\r\n\t{text-align:center;}"), std::string::npos);
    EXPECT_NE(html.find("<o:Author>John Writer</o:Author>"), std::string::npos);
    EXPECT_NE(html.find("&#183;&nbsp;Item"), std::string::npos);
    EXPECT_NE(html.find("</li>"), std::string::npos);
    EXPECT_NE(html.find("<o:p>&nbsp;</o:p></p>"), std::string::npos);
    EXPECT_NE(html.find("src=book_files/"), std::string::npos);
    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder_ / "book_files")) {
        (void)entry;
        ++pictures;
    }
    EXPECT_EQ(pictures, 1u);
}

// A current folder that was removed meanwhile does not stop the suite.
TEST_F(RealSuiteTest, SavesWhileTheCurrentFolderIsGone) {
    const fs::path before = fs::current_path();
    const fs::path gone = folder_ / "gone";
    fs::create_directories(gone);
    fs::current_path(gone);
    fs::remove(gone);
    const std::string text = Save("book.txt", FormatText);
    fs::current_path(before);
    EXPECT_NE(text.find("Centred Title\r\n"), std::string::npos) << text;
}

// A program installed under a folder with a blank in its name: the suite's
// profile lies in the work folder and is handed over as a url.
TEST_F(RealSuiteTest, SavesFromAWorkFolderWithABlankInItsPath) {
    const std::string text = Save("book.txt", FormatText, "My Work");
    EXPECT_NE(text.find("Centred Title\r\n"), std::string::npos) << text;
}

TEST_F(RealSuiteTest, RtfSavedAsTextIsOneLinePerParagraph) {
    const std::string text = Save("book.txt", FormatText);
    EXPECT_NE(text.find("Centred Title\r\nFirst Heading\r\nSome bold and italic text.\r\n"
                        "\xCF\xF0\xE8\xE2\xE5\xF2 world\r\nSecond Heading\r\n"),
              std::string::npos)
        << text;
}

// A page whose pictures are a PostScript file and a web address, with a
// style sheet on the web: the suite runs no program for it and fetches
// nothing, and the page's text comes through.
TEST_F(RealSuiteTest, AHostilePageRunsNothingAndFetchesNothing) {
    fctest::LoopbackListener web;
    const fs::path marker = folder_ / "marker";
    std::ofstream(folder_ / "eps.png", std::ios::binary)
        << imaging::testing::HostileFileNamed("eps.png", marker.string()).Bytes;
    std::ofstream(folder_ / "page.htm", std::ios::binary)
        << "<html><head><title>Page</title><link rel=stylesheet href=\"" << web.Url()
        << "/style.css\"></head><body><p>First words.</p><p><img src=\"eps.png\"></p>"
        << "<p><img src=\"" << web.Url() << "/far.png\"></p><p>Last words.</p></body></html>";
    std::unique_ptr<Application> app = CreateApplication((folder_ / "work").string());
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->Open((folder_ / "page.htm").string()));
    app->SaveAs((folder_ / "page_out.htm").string(), FormatHtml);
    const std::string html = ReadFile(folder_ / "page_out.htm");
    EXPECT_NE(html.find("Last words."), std::string::npos) << html;
    EXPECT_FALSE(fs::exists(marker)) << "the PostScript ran";
    EXPECT_FALSE(web.Reached()) << "the suite went to the web";
}

// Every file under the folder, by its path.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto e = fs::recursive_directory_iterator(folder, ec); !ec && e != end(e); e.increment(ec))
        files.push_back(e->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// On a desktop that gives no folder for the session (no XDG_RUNTIME_DIR),
// what the suite keeps for its session stays in its run's own folder, not in
// the cache folder of the home; so does everything else it writes.
TEST_F(RealSuiteTest, ARunWritesNothingIntoTheHome) {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime = given ? given : "";
    unsetenv("XDG_RUNTIME_DIR");
    const fs::path home = std::getenv("HOME");
    const std::vector<std::string> before = FilesUnder(home);
    const std::string text = Save("book.txt", FormatText, "fresh work");
    if (given) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_NE(text.find("Centred Title"), std::string::npos) << text;
    EXPECT_EQ(FilesUnder(home), before);
}

}  // namespace
}  // namespace office

namespace office {
namespace {

// A long book has a bookmark for each of its many chapters: more than a
// command line's PostScript may hold. The PDF is made with all of them.
TEST(BookPdf, ALongBooksBookmarksAreAllInItsPdf) {
    if (GhostscriptProgram().empty()) GTEST_SKIP() << "Ghostscript is not installed";
    const fs::path folder = fs::temp_directory_path() / ("fc_bookpdf_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "pages.ps") << "%!PS\n/Times-Roman findfont 12 scalefont setfont\n"
                                          "72 720 moveto (One) show showpage\n"
                                          "72 720 moveto (Two) show showpage\n"
                                          "72 720 moveto (Three) show showpage\n";
    ASSERT_EQ(
        RunSuiteProgram(
            {GhostscriptProgram(), "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
             "-sOutputFile=" + (folder / "kept.pdf").string(), (folder / "pages.ps").string()},
            "", 60),
        0);
    BookPdfRequest request{.PrintFile = (folder / "pages.ps").string(),
                           .KeptPdf = (folder / "kept.pdf").string(),
                           .Width = 351,
                           .Height = 431,
                           .Title = "A long book",
                           .Author = "Its author"};
    for (int n = 1; n <= 150; ++n)
        request.Bookmarks.push_back({"Chapter " + std::to_string(n), n % 3 + 1});
    const fs::path pdf = folder / "book.pdf";
    ASSERT_TRUE(MakeBookPdf(request, pdf.string()));
    const std::string made = ReadFile(pdf);
    size_t titles = 0;
    for (size_t at = made.find("/Title"); at != std::string::npos; at = made.find("/Title", at + 1))
        ++titles;
    EXPECT_GE(titles, 150u);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace office

// The PDF and html roads with the office suite of this machine; skipped
// without it.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <poppler/cpp/poppler-toc.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadWord.h"
#include "iliad/tests/IliadFixture.h"
#include "mainwin/tests/WordsKept.h"
#include "platform/office/OfficeSuite.h"
#include "platform/office/PdfPrinter.h"

namespace iliadtest {
namespace {

// Here the suite, the converter and the files are real, and the results are read back from disk
// with poppler or pdftotext. Only the message box is scripted, so a message the road raises is
// collected in box_ and can be checked.
class RealSuiteTest : public IliadTest {
  protected:
    void SetUp() override {
        // The skip leaves SetUp before the base fixture has run, but GoogleTest still calls
        // TearDown afterwards. What TearDown calls must therefore bear a test that was never set
        // up.
        if (office::SuiteProgram().empty()) GTEST_SKIP() << "no office suite";
        IliadTest::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Settings().ILiadOutputFolder = folder_ / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {});
        // Switched off so that the roads make their file without a preview.
        controls_["ShowPreviewB"].Value = 0;
        controls_["FileSavedB"].Text = "Harbour";
        controls_["TitBox"].Text = "Quiet Harbour";
    }
    // The real suite is closed before the message box is taken away and before the base fixture
    // cleans up.
    void TearDown() override {
        iliad::CloseWordApplication();
        core::SetMsgBoxHost(nullptr);
        IliadTest::TearDown();
    }
    // The stem is the name put into FileSavedB by SetUp; change both together.
    std::string Output(const char* extension) const {
        return core::JoinPath(core::Settings().ILiadOutputFolder,
                              std::string("Harbour") + extension);
    }
    // Builds a heading and two chapters of thirty paragraphs each. The sixty paragraphs are there
    // to fill more than one iLiad page, which ExpectIliadPdf demands, and the heading and chapter
    // titles are what the bookmark test looks for. Title and text go in unescaped, so they must be
    // valid html in the code page of the document.
    static std::string Book(const std::string& title, const std::string& text) {
        std::string book = "<HTML><BODY><H2 id=BookTitle align=center>" + title + "</H2>";
        for (const char* chapter : {"One", "Two"}) {
            book += "<SPAN id=title><DIV align=center>" + std::string(chapter) + "</DIV></SPAN>";
            for (int i = 0; i < 30; ++i) book += "<DIV align=justify>" + text + "</DIV>";
        }
        return book + "</BODY></HTML>";
    }
    // The made PDF: more than a page, each of the iLiad page (124 x 152 mm),
    // the book's title on the first, as text or (where the road keeps only
    // the glyphs) as a printed line.
    void ExpectIliadPdf(bool textReadable) {
        std::unique_ptr<poppler::document> pdf(
            poppler::document::load_from_file(core::ToFsPath(Output(".pdf"))));
        ASSERT_TRUE(pdf);
        ASSERT_GT(pdf->pages(), 1);
        std::unique_ptr<poppler::page> first(pdf->create_page(0));
        const poppler::rectf box = first->page_rect();
        // 124 mm are 124 / 25.4 * 72 = 351.5 points and 152 mm are 430.9, hence the tolerance of
        // one point.
        EXPECT_NEAR(box.width(), 351, 1);
        EXPECT_NEAR(box.height(), 431, 1);
        if (textReadable) {
            const poppler::byte_array text = first->text().to_utf8();
            EXPECT_NE(std::string(text.begin(), text.end()).find("Quiet Harbour"),
                      std::string::npos);
        } else {
            // Text kept as mere shapes cannot be searched, so the page is rendered and its ink
            // counted instead; a blank page would give 0.
            EXPECT_GT(DarkPixels(*first), 100);
        }
    }
    // Reads the information entries of the PDF made last, so the road has to run first. Both
    // arguments are compared as UTF-8, whatever the code page of the book.
    void ExpectInformation(const std::string& title, const std::string& author) {
        std::unique_ptr<poppler::document> pdf(
            poppler::document::load_from_file(core::ToFsPath(Output(".pdf"))));
        ASSERT_TRUE(pdf);
        const auto utf8 = [](const poppler::ustring& s) {
            const poppler::byte_array bytes = s.to_utf8();
            return std::string(bytes.begin(), bytes.end());
        };
        EXPECT_EQ(utf8(pdf->info_key("Title")), title);
        EXPECT_EQ(utf8(pdf->info_key("Author")), author);
    }
    // The words of a UTF-8 text (runs of letters, Latin or Cyrillic, as they
    // stand) with how often each comes.
    static std::map<std::string, int> Words(const std::string& text) {
        std::map<std::string, int> counts;
        static const std::regex word("(?:[A-Za-z]|\xD0[\x81\x90-\xBF]|\xD1[\x80-\x8F\x91])+");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
             it != std::sregex_iterator(); ++it)
            ++counts[it->str()];
        return counts;
    }
    // At 72 dpi a pixel is one point, so an iLiad page gives about 351 by 431 pixels.
    static int DarkPixels(const poppler::page& page) {
        poppler::page_renderer renderer;
        const poppler::image image = renderer.render_page(&page, 72, 72);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Rows are found by bytes_per_row and not by width times four, since a row may be
            // padded.
            const unsigned char* row = reinterpret_cast<const unsigned char*>(image.const_data()) +
                                       y * image.bytes_per_row();
            for (int x = 0; x < image.width(); ++x)
                if (row[4 * x] < 128 && row[4 * x + 1] < 128 && row[4 * x + 2] < 128) ++dark;
        }
        return dark;
    }
    core::ScriptedMsgBox box_;
    iliad::IliadControls controls_;
};

// This road needs the suite but no Ghostscript, so there is no second skip here.
TEST_F(RealSuiteTest, OpenDozeviRoadMakesIliadPages) {
    core::WriteWholeFile(
        core::CurrentBookFile(),
        Book("Quiet Harbour", "The boats lay still in the grey water of the bay."));
    bool test = false;
    iliad::MakeILiadPdfWithOpenDozevi(controls_, test);
    EXPECT_TRUE(box_.Messages.empty());
    ExpectIliadPdf(true);
}

// The PDF printer road: the suite prints the book through the PDF printer of
// this system (Ghostscript), and the print file becomes the book's PDF.
// The book's PDF keeps its text, which a reader searches and copies, and
// names its title and author.
TEST_F(RealSuiteTest, PdfPrinterRoadMakesIliadPages) {
    if (office::GhostscriptProgram().empty()) GTEST_SKIP() << "Ghostscript is not installed";
    core::WriteWholeFile(
        core::CurrentBookFile(),
        Book("Quiet Harbour", "The boats lay still in the grey water of the bay."));
    // The author has no value from SetUp, and the information check at the end needs one.
    controls_["AuthBox"].Text = "Ann Lee";
    bool test = false;
    iliad::MakeILiadPdfWithPdfCreator(controls_, test);
    // The message is indexed only on failure, when there is one to show.
    EXPECT_TRUE(box_.Messages.empty()) << box_.Messages[0];
    ExpectIliadPdf(true);
    EXPECT_EQ(controls_["FileSavedB"].Text, Output(".pdf"));
    ExpectInformation("Quiet Harbour", "Ann Lee");
    // Its bookmarks are the book's heading and its chapters.
    std::unique_ptr<poppler::document> pdf(
        poppler::document::load_from_file(core::ToFsPath(Output(".pdf"))));
    ASSERT_TRUE(pdf);
    std::unique_ptr<poppler::toc> toc(pdf->create_toc());
    // create_toc gives null for a PDF without bookmarks, so the pointer is checked before its root
    // is read.
    ASSERT_TRUE(toc);
    std::vector<std::string> titles;
    // Only the direct children of the root are gathered. The expected list therefore also says
    // that the chapters stand on the same level as the book's heading, not beneath it.
    for (poppler::toc_item* item : toc->root()->children()) {
        const poppler::byte_array title = item->title().to_utf8();
        titles.emplace_back(title.begin(), title.end());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Quiet Harbour", "One", "Two"}));
}

// A Russian novel of the corpus through the PDF printer road: pdftotext
// reads its words back from the PDF, whose information names its Russian
// title and author.
TEST_F(RealSuiteTest, PdfPrinterRoadKeepsTheTextOfARussianNovel) {
    if (office::GhostscriptProgram().empty()) GTEST_SKIP() << "Ghostscript is not installed";
    const std::string corpus = std::string(FC_CORPUS_DIR) + "/kapitan.txt";
    if (!std::filesystem::exists(corpus) || !std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no corpus or no pdftotext";
    // The novel's lines as the book's paragraphs, in the program's code page.
    const std::string novel = core::ReadWholeFile(core::FromFsPath(corpus));
    std::string book = "<HTML><BODY>";
    size_t from = 0;
    // Cuts the novel at its line ends; the last line may lack one. For "ab\ncd" the first pass
    // takes 0 to 2 and moves to 3, the second finds no line end, takes up to 5 and moves to 6,
    // which ends the loop. An empty line gives an empty paragraph.
    while (from < novel.size()) {
        size_t end = novel.find('\n', from);
        if (end == std::string::npos) end = novel.size();
        std::string line = novel.substr(from, end - from);
        // The ampersand has to go first: done after "<", it would turn the new "&lt;" into
        // "&amp;lt;".
        core::ReplaceAll(line, "&", "&amp;");
        core::ReplaceAll(line, "<", "&lt;");
        // The line is converted after it was cut and escaped; the tags around it are plain ASCII
        // and need no conversion.
        book += "<DIV align=justify>" + core::AnsiText(line) + "</DIV>\r\n";
        from = end + 1;
    }
    core::WriteWholeFile(core::CurrentBookFile(), book + "</BODY></HTML>");
    controls_["TitBox"].Text = core::AnsiText("Капитанская дочка");
    controls_["AuthBox"].Text = core::AnsiText("Александр Пушкин");
    bool test = false;
    iliad::MakeILiadPdfWithPdfCreator(controls_, test);
    EXPECT_TRUE(box_.Messages.empty()) << box_.Messages[0];
    const std::string text = core::JoinPath(folder_.Path(), "read back.txt");
    // UTF-8 output matches the encoding of the corpus file, so the words of both can be compared
    // byte for byte. The assertion stops the test if the tool fails, as there would be no text to
    // compare.
    ASSERT_TRUE(core::RunArgumentsAndWait({"/usr/bin/pdftotext", "-enc", "UTF-8",
                                           core::ToFsPath(Output(".pdf")), core::ToFsPath(text)},
                                          ""));
    // Words are compared by how often they come, not by their order, and 0.99 leaves room for a
    // small loss on the way through the pages.
    EXPECT_GE(mainwin::testing::WordsKept(Words(novel), Words(core::ReadWholeFile(text))), 0.99);
    ExpectInformation("Капитанская дочка", "Александр Пушкин");
}

// A book in code page 1252 stays in single bytes and names its charset, while one in 1251 is
// written as UTF-8 with a byte order mark. The sample texts are given in the bytes of their own
// code page.
TEST_F(RealSuiteTest, HtmlRoadKeepsTheBooksCodePage) {
    struct Row {
        int codePage;
        std::string title, text;
        bool bom;
    };
    const Row rows[] = {
        {1252, "Caf\xE9", "Un caf\xE9 au bord de l'eau.", false},
        {1251, "\xCF\xF0\xE8\xF1\xF2\xE0\xED\xFC", "\xD2\xE8\xF5\xE8\xE9 \xE7\xE0\xEB\xE8\xE2.",
         true},
    };
    for (const Row& row : rows) {
        UseDocumentCodePage(row.codePage);
        core::WriteWholeFile(core::CurrentBookFile(), Book(row.title, row.text));
        // Both rows write to the same path. Without the deletion a road that wrote nothing in the
        // second row would be judged by the page of the first.
        core::DeleteFiles(Output(".htm"));
        bool test = true;
        iliad::MakeILiadHtml(controls_, test);
        const std::string page = core::ReadWholeFile(Output(".htm"));
        ASSERT_FALSE(page.empty()) << row.codePage;
        EXPECT_EQ(page.starts_with("\xEF\xBB\xBF"), row.bom) << row.codePage;
        if (row.bom) {
            // The title begins with the bytes CF F0 E8 in code page 1251; converted, they are the
            // six bytes looked for here.
            EXPECT_NE(page.find("\xD0\x9F\xD1\x80\xD0\xB8"), std::string::npos);  // UTF-8 "При"
        } else {
            // Lowered first because the name of a charset may be written in either case.
            EXPECT_NE(core::LowerAnsi(page).find("windows-1252"), std::string::npos);
            EXPECT_NE(page.find("Caf\xE9"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace iliadtest

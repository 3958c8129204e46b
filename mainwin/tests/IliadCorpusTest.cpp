// Real books opened as a person opens them and made into iLiad text and the
// iLiad page for the word processor: every word and every chapter title of
// the book must be found again.
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "CorpusNovel.h"
#include "Fixture.h"
#include "ForeignLetters.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookPages.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "iliad/IliadWord.h"
#include "mainwin/tests/PdfBookmarks.h"
#include "mainwin/tests/WordsKept.h"
#include "platform/office/OfficeSuite.h"
#include "platform/office/PdfPrinter.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// The words of a text, tags, entities and soft hyphens taken out, in lower
// case.
std::map<std::string, int> IliadWordCounts(std::string text) {
    std::erase(text, '\xAD');
    text = std::regex_replace(text, std::regex("<[^>]*>|&[a-zA-Z#0-9]+;"), " ");
    std::map<std::string, int> counts;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += core::LowerAsciiChar(c);
        } else if (!word.empty()) {
            ++counts[word];
            word.clear();
        }
    }
    return counts;
}

std::vector<std::string> IliadTitleTexts(const std::string& html) {
    std::vector<std::string> titles;
    static const std::regex title("<SPAN id=title>([\\s\\S]*?)</SPAN>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), title);
         it != std::sregex_iterator(); ++it) {
        std::string t = std::regex_replace((*it)[1].str(), std::regex("<[^>]*>|\r\n"), " ");
        t = std::regex_replace(t, std::regex(" +"), " ");
        if (!core::TrimBlanks(t).empty()) titles.push_back(core::TrimBlanks(t));
    }
    return titles;
}

class IliadCorpus : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        BindSuiteServices();
        core::MakeDir(core::Globals().TmpOutFolder);
        iliad::ResetIliadOutput();
    }
    void TearDown() override {
        ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    void MakeIliadFrom(const std::string& name) {
        if (!fs::exists(fs::path(FC_CORPUS_DIR) / name))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        MakeIliadOf(core::FromFsPath((fs::path(FC_CORPUS_DIR) / name).string()), {});
    }
    void MakeIliadOf(std::string input, const std::vector<std::string>& notes) {
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
        std::string html = core::ReadWholeFile(core::CurrentBookFile());
        ASSERT_FALSE(html.empty());
        const std::vector<std::string> titles = IliadTitleTexts(html);
        ASSERT_GT(titles.size(), 10u);
        std::string plain = html;
        bookdoc::RemoveSignatureBlock(plain);
        const std::map<std::string, int> words = IliadWordCounts(plain);

        const std::string text = iliad::IliadBookToText(html, false);
        EXPECT_GE(WordsKept(words, IliadWordCounts(text)), 0.995);
        for (const std::string& title : titles)
            EXPECT_NE(text.find(title), std::string::npos) << title;
        for (const std::string& note : notes) EXPECT_NE(text.find(note), std::string::npos) << note;
        EXPECT_EQ(text.find("\r\n\r\n\r\n"), std::string::npos);

        std::string page = html;
        bool failed = false;
        iliad::MakeIliadWordHtml(page, failed, {"Book"});
        EXPECT_FALSE(failed);
        EXPECT_GE(WordsKept(words, IliadWordCounts(page)), 0.995);
        EXPECT_GE(core::CountSubstring(page, "page-break-before", true), 10);
    }
};

// A length of the suite's page rule ("4.88in", "12.4cm") in millimetres.
double RuleMillimetres(const std::string& length) {
    const double n = std::atof(length.c_str());
    if (length.ends_with("in")) return n * 25.4;
    if (length.ends_with("cm")) return n * 10;
    return n;
}

// A real novel with pictures, opened as a person opens it and made into the
// iLiad web page through the office suite: every picture of the book is in
// the page, beside it, and the page is the window's (124 x 152 mm).
TEST_F(IliadCorpus, TheWebPageOfANovelHoldsItsPicturesOnTheIliadPage) {
    const fs::path novel = fs::path(FC_CORPUS_DIR) / "katrine.htm";
    if (!fs::exists(novel)) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "no office suite";
    // The novel's pictures, which the corpus does not carry.
    const std::string book = folder / "katrine";
    core::MakeDir(book);
    core::MakeDir(core::JoinPath(book, "images"));
    core::FileOperation(core::FaCopyFiles, core::FromFsPath(novel.string()),
                        core::JoinPath(book, "katrine.htm"));
    for (const char* picture : {"katrine.png", "084.gif", "195.gif"})
        ASSERT_TRUE(core::RunArgumentsAndWait(
            {"/usr/bin/gm", "convert", "-size", "120x90", "xc:gray40",
             core::ToFsPath(core::JoinPath(core::JoinPath(book, "images"), picture))},
            ""));
    std::string input = core::JoinPath(book, "katrine.htm");
    NoBookView view;
    core::BookOpening brought{input, core::OpeningMode::NewFile};
    Show_book(core::Session(), brought, view);
    // The pictures the book holds (a tag whose picture was missing has none).
    const std::string html = core::ReadWholeFile(core::CurrentBookFile());
    const size_t pictures =
        core::CountSubstring(html, "<IMG", false) - core::CountSubstring(html, "src=\"\"", false);
    ASSERT_GE(pictures, 2u) << "the import kept " << pictures << " pictures";

    messages.clear();
    core::Settings().ILiadOutputFolder = folder / "iLiad";
    core::MakeDir(core::Settings().ILiadOutputFolder);
    iliad::IliadControls controls = iliad::MakeIliadControls();
    iliad::FillIliadWindowFromSettings(controls, false, {});
    controls["ShowPreviewB"].Value = 0;
    controls["FileSavedB"].Text = "Katrine";
    controls["TitBox"].Text = "Katrine";
    bool test = false;
    iliad::MakeILiadHtml(controls, test);
    iliad::CloseWordApplication();
    EXPECT_TRUE(messages.empty()) << messages[0];
    const std::string output = core::JoinPath(core::Settings().ILiadOutputFolder, "Katrine.htm");
    const std::string page = core::ReadWholeFile(output);
    ASSERT_FALSE(page.empty());

    static const std::regex img("<img\\b[^>]*?\\bsrc=\"?([^\" >]+)", std::regex::icase);
    size_t found = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img);
         it != std::sregex_iterator(); ++it, ++found) {
        const fs::path src =
            fs::path(core::ToFsPath(core::Settings().ILiadOutputFolder)) / (*it)[1].str();
        EXPECT_TRUE(fs::is_regular_file(src)) << src;
    }
    EXPECT_EQ(found, pictures);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(
        page, size, std::regex("@page\\s*\\{[^}]*size:\\s*([0-9.]+\\w+)\\s+([0-9.]+\\w+)")))
        << page.substr(0, 600);
    EXPECT_NEAR(RuleMillimetres(size[1].str()), 124, 1);
    EXPECT_NEAR(RuleMillimetres(size[2].str()), 152, 1);
}

// A real English novel with letters that its code page lacks, opened as a
// person opens it and made into the iLiad PDF through the PDF printer road:
// pdftotext reads back its words, those written with the ligatures fi, fl
// and ff among them, and every such letter as itself; its bookmarks lead to
// its chapters, not to a page that only names them (a play's programme).
TEST_F(IliadCorpus, ThePdfOfANovelReadsBackWithItsLigaturesAndLetters) {
    const fs::path corpus = fs::path(FC_CORPUS_DIR) / "colonel.txt";
    if (!fs::exists(corpus) || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no corpus or no pdftotext";
    if (office::SuiteProgram().empty() || office::GhostscriptProgram().empty())
        GTEST_SKIP() << "no office suite or no Ghostscript";
    std::string input = folder / "colonel.txt";
    core::WriteWholeFile(input, NovelTextWithForeignSentences(
                                    core::ReadWholeFile(core::FromFsPath(corpus.string()))));
    NoBookView view;
    core::BookOpening brought{input, core::OpeningMode::NewFile};
    Show_book(core::Session(), brought, view);
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    ASSERT_FALSE(html.empty());
    bookdoc::RemoveSignatureBlock(html);

    core::Settings().ILiadOutputFolder = folder / "iLiad";
    core::MakeDir(core::Settings().ILiadOutputFolder);
    iliad::IliadControls controls = iliad::MakeIliadControls();
    iliad::FillIliadWindowFromSettings(controls, false, {});
    controls["ShowPreviewB"].Value = 0;
    controls["FileSavedB"].Text = "Colonel";
    controls["TitBox"].Text = "The Little Colonel's Hero";
    bool test = false;
    iliad::MakeILiadPdfWithPdfCreator(controls, test);
    iliad::CloseWordApplication();
    EXPECT_TRUE(messages.empty()) << messages[0];
    const std::string text = folder / "read back.txt";
    ASSERT_TRUE(core::RunArgumentsAndWait(
        {"/usr/bin/pdftotext", "-enc", "UTF-8",
         core::ToFsPath(core::JoinPath(core::Settings().ILiadOutputFolder, "Colonel.pdf")),
         core::ToFsPath(text)},
        ""));
    std::string read = core::ReadWholeFile(text);
    for (char& c : read)
        if (c == '\n' || c == '\f') c = ' ';
    const std::map<std::string, int> words = IliadWordCounts(html), back = IliadWordCounts(read);
    EXPECT_GE(WordsKept(words, back), 0.995);
    for (const char* ligature : {"first", "off", "find", "fly", "office"}) {
        const std::map<std::string, int> only = {{ligature, words.at(ligature)}};
        EXPECT_GE(WordsKept(only, back), 0.99) << ligature << ": " << words.at(ligature);
    }
    for (const ForeignWord& word : ForeignWordForms)
        EXPECT_EQ(TimesIn(read, word.Utf8), ForeignPlaces) << word.Utf8;

    // Each chapter's bookmark leads to the page where it begins.
    EXPECT_EQ(ChaptersMissingTheirPages(core::ReadWholeFile(core::CurrentBookFile()),
                                        core::ToFsPath(core::JoinPath(
                                            core::Settings().ILiadOutputFolder, "Colonel.pdf"))),
              std::vector<std::string>{});
}

TEST_F(IliadCorpus, Colonel) {
    MakeIliadFrom("colonel.txt");
}

TEST_F(IliadCorpus, Katrine) {
    MakeIliadFrom("katrine.txt");
}

// The .fb2 novel: its sections' titles and its notes come back in the text.
TEST_F(IliadCorpus, KatrineVuviderBook) {
    if (!fs::exists(fs::path(FC_CORPUS_DIR) / "katrine.txt"))
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    const CorpusNovel novel =
        MakeCorpusNovel(core::FromFsPath((fs::path(FC_CORPUS_DIR) / "katrine.txt").string()),
                        folder / "Katrine.fb2");
    MakeIliadOf(novel.Path, novel.Notes);
}

}  // namespace
}  // namespace mainwin::testing

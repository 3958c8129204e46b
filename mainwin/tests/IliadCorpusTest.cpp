// Real books opened as a person opens them and made into iLiad text and the
// iLiad page for the word processor: every word and every chapter title of
// the book must be found again.
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "CorpusNovel.h"
#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookPages.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

class NoIliadView : public IBookSurface {
  public:
    bool HasDocument() override { return true; }
    bool SwitchDesignOffAndWait(int) override { return true; }
    void Navigate(const std::string&) override {}
};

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

// The share of the book's words found as often in the made text.
double IliadWordsKept(const std::map<std::string, int>& book,
                      const std::map<std::string, int>& made) {
    int all = 0, kept = 0;
    for (const auto& [word, n] : book) {
        all += n;
        const auto it = made.find(word);
        kept += std::min(n, it == made.end() ? 0 : it->second);
    }
    return all == 0 ? 0 : static_cast<double>(kept) / all;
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
        core::Form1().NewFileOpening = true;
        NoIliadView view;
        Show_book(input, view);
        std::string html = core::ReadWholeFile(core::CurrentBookFile());
        ASSERT_FALSE(html.empty());
        const std::vector<std::string> titles = IliadTitleTexts(html);
        ASSERT_GT(titles.size(), 10u);
        std::string plain = html;
        bookdoc::RemoveSignatureBlock(plain);
        const std::map<std::string, int> words = IliadWordCounts(plain);

        const std::string text = iliad::IliadBookToText(html, false);
        EXPECT_GE(IliadWordsKept(words, IliadWordCounts(text)), 0.995);
        for (const std::string& title : titles)
            EXPECT_NE(text.find(title), std::string::npos) << title;
        for (const std::string& note : notes) EXPECT_NE(text.find(note), std::string::npos) << note;
        EXPECT_EQ(text.find("\r\n\r\n\r\n"), std::string::npos);

        std::string page = html;
        bool failed = false;
        iliad::MakeIliadWordHtml(page, failed, {"Book"});
        EXPECT_FALSE(failed);
        EXPECT_GE(IliadWordsKept(words, IliadWordCounts(page)), 0.995);
        EXPECT_GE(core::CountSubstring(page, "page-break-before", true), 10);
    }
};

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

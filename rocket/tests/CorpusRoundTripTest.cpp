// Real books taken the way a person takes them: opened (imported), made into
// a Rocket book, and its page read back out of the container. The reader
// must find the words and every chapter heading again, the index must point
// into the page, the go-to menu must reach every chapter, and every picture
// and the cover must be stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "mainwin/tests/CorpusNovel.h"
#include "mainwin/tests/Fixture.h"
#include "rocket/RocketBook.h"
#include "textlib/HtmlEntities.h"
#include "textlib/TextPrimitives.h"

namespace {

namespace fs = std::filesystem;

class NoBookView : public mainwin::IBookSurface {
  public:
    bool HasDocument() override { return true; }
    bool SwitchDesignOffAndWait(int) override { return true; }
    void Navigate(const std::string&) override {}
};

// The words of HTML markup as a reader counts them: letters and digits of
// any script, in lower case.
std::multiset<std::string> WordsOfHtml(const std::string& html) {
    const size_t body = core::FindNoCaseAscii(html, "<BODY");
    std::string text = body == std::string::npos ? html : html.substr(body);
    core::ReplaceAll(text, "&nbsp;", " ");
    text = core::RegExpReplace(text, "<[^>]*>", " ", false);
    textlib::ReplaceHtmlEntities(text);
    // No-break spaces part words; the page writes the ellipsis as three dots.
    for (char& c : text)
        if (c == '\xA0' || c == '\x85') c = ' ';
    std::erase(text, '\xAD');
    const std::string utf8 = core::Utf8Text(text);
    std::multiset<std::string> words;
    std::string word;
    for (size_t i = 0; i <= utf8.size(); ++i) {
        const unsigned char c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : ' ';
        if (c >= 0x80 || std::isalnum(c)) {
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (!word.empty()) words.insert(word);
        word.clear();
    }
    return words;
}

// The text of markup with every tag a blank, blanks squeezed.
std::string Plain(const std::string& html) {
    std::string text = core::RegExpReplace(html, "<[^>]*>", " ", false);
    core::ReplaceAll(text, "&nbsp;", " ");
    textlib::ReplaceHtmlEntities(text);
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\xA0') c = ' ';
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

double WordsKept(const std::multiset<std::string>& source, const std::multiset<std::string>& got) {
    size_t kept = 0;
    for (auto it = source.begin(); it != source.end(); it = source.upper_bound(*it))
        kept += std::min(source.count(*it), got.count(*it));
    return source.empty() ? 1.0 : static_cast<double>(kept) / static_cast<double>(source.size());
}

std::string Entry(const std::string& container, const std::string& name) {
    std::vector<bookdoc::RbEntry> table;
    if (!bookdoc::ReadRbTable(container, table)) return "";
    for (const bookdoc::RbEntry& e : table) {
        std::string_view bytes;
        if (e.Name != name || !bookdoc::RbEntryBytes(container, e, bytes)) continue;
        std::string data;
        if (!(e.Flags & bookdoc::RbFlagCompressed)) return std::string(bytes);
        return bookdoc::UncompressChunked(bytes, data) ? data : "";
    }
    return "";
}

class RocketRoundTrip : public mainwin::testing::MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        mainwin::BindSuiteServices();
    }
    void TearDown() override {
        mainwin::ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    static std::string MenuList(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string all = " (menu:";
        for (const auto& [name, text] : entries)
            if (name.rfind("FcRbChapter", 0) != 0) all += " [" + name + ": " + text + "]";
        return all.substr(0, 1500) + ")";
    }
    // The go-to menu: an entry for every chapter heading, its name in the
    // index pointing at the chapter's title in the page; notes by their text.
    static void CheckMenu(const std::string& container, const std::string& stored,
                          const std::vector<mainwin::testing::CorpusChapter>& chapters,
                          const std::vector<std::string>& notes) {
        const std::string menu = Entry(container, "FcRbMenu.html");
        ASSERT_FALSE(menu.empty()) << "no go-to menu";
        const std::string hidx = Entry(container, "FcRbBook.hidx");
        static const std::regex link("<A HREF=\"FcRbBook.html#([^\"]*)\" REL=\"toc\">([^<]*)</A>");
        std::vector<std::pair<std::string, std::string>> entries;  // name, text
        for (auto it = std::sregex_iterator(menu.begin(), menu.end(), link);
             it != std::sregex_iterator(); ++it)
            entries.emplace_back((*it)[1].str(), (*it)[2].str());
        for (const auto& chapter : chapters) {
            std::string heading = chapter.Heading;
            if (!heading.empty() && heading.back() == '.') heading.pop_back();
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                return e.second.rfind(heading, 0) == 0 &&
                       (e.second.size() == heading.size() ||
                        std::string(" .:").find(e.second[heading.size()]) != std::string::npos);
            });
            ASSERT_NE(entry, entries.end()) << "not in the menu: " << chapter.Heading;
            // The name's offset lies just before the heading in the page.
            const std::regex line("\n\"" + entry->first + "\" ([0-9]+)\n");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(hidx, m, line)) << entry->first;
            const size_t offset = std::stoul(m[1].str());
            ASSERT_LT(offset, stored.size());
            EXPECT_EQ(Plain(stored.substr(offset, 200)).rfind(heading, 0), 0u)
                << chapter.Heading << " reaches " << Plain(stored.substr(offset, 80));
        }
        for (const std::string& note : notes) {
            const std::string start = note.substr(0, 20);
            EXPECT_TRUE(std::any_of(
                entries.begin(), entries.end(),
                [&](const auto& e) { return e.second.find(start) != std::string::npos; }))
                << "no menu entry named by the note " << note << MenuList(entries);
        }
        for (const auto& e : entries) EXPECT_NE(e.second, "no name") << e.first;
    }
    void RoundTrip(const std::string& name) {
        const fs::path corpus = fs::path(FC_CORPUS_DIR) / name;
        if (!fs::exists(corpus))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        RoundTripOf(core::FromFsPath(corpus.string()),
                    mainwin::testing::CorpusChapters(core::FromFsPath(corpus.string())), {});
    }
    void RoundTripOf(std::string input,
                     const std::vector<mainwin::testing::CorpusChapter>& chapters,
                     const std::vector<std::string>& notes) {
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        mainwin::Show_book(core::Session(), brought, view);
        std::string html = core::ReadWholeFile(core::CurrentBookFile());
        ASSERT_FALSE(html.empty()) << (messages.empty() ? "" : messages[0]);

        rocket::RocketBookRequest request;
        request.TitleBox = "Round Trip";
        request.AuthorBox = "Test";
        request.SaveFile = true;
        request.ShowPreview = false;
        request.Page.HypSoft = true;
        request.OutputPath = folder / "round trip.rb";
        const rocket::RocketBookResult made = rocket::MakeRbBook(request);
        ASSERT_TRUE(made.ContainerMade && made.Saved);
        const std::string container = core::ReadWholeFile(request.OutputPath);
        const std::string stored = Entry(container, "FcRbBook.html");
        std::string page = stored;
        core::ReplaceAll(page, "&shy;", "");

        bookdoc::RemoveSignatureBlock(html);
        const std::multiset<std::string> words = WordsOfHtml(html);
        const std::multiset<std::string> got = WordsOfHtml(page);
        std::string missing;
        for (auto it = words.begin(); it != words.end(); it = words.upper_bound(*it))
            if (words.count(*it) > got.count(*it) && missing.size() < 600)
                missing += *it + "(" + std::to_string(words.count(*it) - got.count(*it)) + ") ";
        EXPECT_GE(WordsKept(words, got), 0.995) << missing;
        // Every chapter title of the opened book stands in the page.
        static const std::regex title("<SPAN id=title>([\\s\\S]*?)</SPAN>", std::regex::icase);
        const std::string pageText = Plain(page);
        size_t titles = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), title);
             it != std::sregex_iterator(); ++it, ++titles)
            EXPECT_NE(pageText.find(Plain((*it)[1].str())), std::string::npos)
                << Plain((*it)[1].str());
        EXPECT_GT(titles, 10u);
        // Every paragraph offset of the index stands just past a tag of the page.
        const std::string hidx = Entry(container, "FcRbBook.hidx");
        const std::regex line("\n([0-9]+) ([0-9]+)(?=\n)");
        size_t lines = 0;
        for (auto it = std::sregex_iterator(hidx.begin(), hidx.end(), line);
             it != std::sregex_iterator(); ++it, ++lines) {
            const size_t offset = std::stoul((*it)[1].str());
            ASSERT_LE(offset, stored.size());
            EXPECT_EQ(stored[offset - 1], '>') << offset;
        }
        EXPECT_GT(lines, 100u);
        CheckMenu(container, stored, chapters, notes);
        // Every picture of the book (the cover among them) is stored.
        size_t pictures = 0;
        std::vector<bookdoc::RbEntry> table;
        ASSERT_TRUE(bookdoc::ReadRbTable(container, table));
        for (const bookdoc::RbEntry& e : table)
            pictures += e.Name.size() > 4 && e.Name.substr(e.Name.size() - 4) == ".png";
        EXPECT_EQ(pictures, static_cast<size_t>(core::CountSubstring(html, "<IMG", false)));
    }
};

TEST_F(RocketRoundTrip, Colonel) {
    RoundTrip("colonel.txt");
}

TEST_F(RocketRoundTrip, Katrine) {
    RoundTrip("katrine.txt");
}

// The .fb2 novel: chapters as sections, a cover, two pictures, three notes.
TEST_F(RocketRoundTrip, KatrineVuviderBook) {
    const fs::path corpus = fs::path(FC_CORPUS_DIR) / "katrine.txt";
    if (!fs::exists(corpus)) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    const mainwin::testing::CorpusNovel novel = mainwin::testing::MakeCorpusNovel(
        core::FromFsPath(corpus.string()), folder / "Katrine.fb2");
    RoundTripOf(novel.Path, novel.Chapters, novel.Notes);
}

// A novella whose chapters are headed by bare Roman numerals: each chapter's
// entry of the go-to menu is its numeral, as the reader sees it above the
// chapter, not the numeral and the first words of its text.
TEST_F(RocketRoundTrip, ChaptersOfBareNumeralsAreCalledByTheirNumerals) {
    const fs::path corpus = fs::path(FC_CORPUS_DIR) / "kazaki.txt";
    if (!fs::exists(corpus)) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    std::string input = core::FromFsPath(corpus.string());
    NoBookView view;
    core::BookOpening brought{input, core::OpeningMode::NewFile};
    mainwin::Show_book(core::Session(), brought, view);
    rocket::RocketBookRequest request;
    request.TitleBox = "Kazaki";
    request.SaveFile = true;
    request.ShowPreview = false;
    request.OutputPath = folder / "kazaki.rb";
    ASSERT_TRUE(rocket::MakeRbBook(request).Saved);
    const std::string menu = Entry(core::ReadWholeFile(request.OutputPath), "FcRbMenu.html");
    static const std::regex chapter("#FcRbChapter[0-9]+\" REL=\"toc\">([^<]*)</A>");
    static const std::regex numeral("[IVXL]+\\.?");
    size_t chapters = 0;
    for (auto it = std::sregex_iterator(menu.begin(), menu.end(), chapter);
         it != std::sregex_iterator(); ++it, ++chapters)
        EXPECT_TRUE(std::regex_match((*it)[1].str(), numeral)) << (*it)[1].str();
    EXPECT_EQ(chapters, 42u);
}

}  // namespace

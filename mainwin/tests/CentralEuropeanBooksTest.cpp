// A Polish poem and a Czech story, opened as a person opens them with the
// book language "auto", in the two Central European code pages, in UTF-8
// and in UTF-16: each comes in with every letter.
#include <filesystem>
#include <set>

#include "Fixture.h"
#include "ForeignLetters.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextLibState.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// Opens one UTF-8 fixture in four encodings, each as a new book through Show_book, and searches
// the resulting html0 for the words that hold a letter outside ASCII. AccentedWords draws those
// words from the fixture itself, so no list of expected words is kept by hand. The book language
// is shared state: SetUp puts it to "auto", and OpenInEveryCodePage overwrites the one in
// Settings() before its openings.
std::string Fixture(const char* name) {
    return core::ReadWholeFile(core::FromFsPath((fs::path(FC_TEST_DATA) / name).string()));
}

// The words of a UTF-8 text that hold a letter outside ASCII.
std::set<std::string> AccentedWords(const std::string& utf8) {
    std::set<std::string> words;
    std::string word;
    bool accented = false;
    const auto flush = [&] {
        if (accented) words.insert(word);
        word.clear();
        accented = false;
    };
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        // DecodeUtf8 moves pos past the character while start stays on its first byte, so pos -
        // start is the number of bytes to copy: 2 for a letter such as U+0142. The loop has no
        // other step forward.
        const char32_t cp = winapi::DecodeUtf8(utf8, pos);
        // 0xD7 and 0xF7 are the multiplication and division signs, not letters. The limit of
        // 0x2000 keeps out dashes and curly quotes, so a quoted word is stored without its quotes.
        const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
                            (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && cp < 0x2000);
        if (!letter) {
            flush();
            continue;
        }
        word.append(utf8, start, pos - start);
        accented = accented || cp >= 0x80;
    }
    // A text that ends in a letter meets no separator, so its last word is stored here.
    flush();
    return words;
}

class CentralEuropeanBooks : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        UseInstanceWorkFolders();
        BindSuiteServices();
        core::Settings().BookLanguage = "auto";
        textlib::BookLanguage() = "auto";
    }
    void TearDown() override {
        ResetImporters();
        MainwinTest::TearDown();
    }
    void OpenInEveryCodePage(const char* name, const char* language);
    std::string Open(const std::string& input) {
        NoDocumentSurface surface;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, surface);
        return core::FileExists(core::CurrentBookFile())
                   ? core::ReadWholeFile(core::CurrentBookFile())
                   : "";
    }
};

void CentralEuropeanBooks::OpenInEveryCodePage(const char* name, const char* language) {
    core::Settings().BookLanguage = language;
    const std::string utf8 = Fixture(name);
    const std::set<std::string> words = AccentedWords(utf8);
    // With no words the search below would pass without checking anything. A failed ASSERT leaves
    // only this function, and the test goes on with its next language or book.
    ASSERT_GT(words.size(), 50u);
    for (const int32_t page : {1250, 28592, winapi::Utf8CodePage, winapi::Utf16CodePage}) {
        SCOPED_TRACE(std::string(name) + " in code page " + std::to_string(page) + ", " + language);
        // Only the UTF-16 bytes get a byte order mark, FF FE, in front.
        const std::string bytes = page == winapi::Utf8CodePage ? utf8
                                  : page == winapi::Utf16CodePage
                                      ? "\xFF\xFE" + winapi::Utf8ToUtf16Le(utf8)
                                      : winapi::Utf8ToSingleByte(utf8, page);
        const std::string html0 = Open(Write(std::to_string(page) + name, bytes));
        ASSERT_FALSE(html0.empty()) << ::testing::PrintToString(messages);
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        EXPECT_FALSE(textlib::TextLib().CharsetUndecided);
        // Page 28592 is expected to give a Win1250 book too: the check is on the charset of the
        // book, not on that of the input.
        if (page == 1250 || page == 28592) {
            EXPECT_EQ(textlib::BookCharset(), "Win1250");
        }
        html::Document doc;
        doc.Load(html0);
        size_t missed = 0;
        // The count goes on after the fifth failure: with 8 lost words, five are named and the
        // check below reports 8.
        for (const std::string& word : words)
            if (TimesFound(doc, word) == 0 && ++missed <= 5) ADD_FAILURE() << word;
        EXPECT_EQ(missed, 0u) << "of " << words.size() << " words";
    }
}

// The book language "auto" or the book's own: Polish or Czech.
TEST_F(CentralEuropeanBooks, EveryLetterReachesTheBookInEveryCodePage) {
    const std::pair<const char*, const char*> books[] = {{"polish-verse.txt", "Polish"},
                                                         {"czech-prose.txt", "Czech"}};
    for (const auto& [name, own] : books)
        for (const char* language : {"auto", own}) OpenInEveryCodePage(name, language);
}

}  // namespace
}  // namespace mainwin::testing

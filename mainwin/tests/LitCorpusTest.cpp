// Real books taken the way a person takes them: opened (imported) and made
// into an MS Reader package with a stand-in makelit that keeps the package.
// The content document must hold the book's words, as one ASCII line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "palmlit/LitBook.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlEntities.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// Words as a reader counts them, lower-cased ASCII letters and digits and any
// other character above 127 (UTF-8).
std::multiset<std::string> LitWords(const std::string& utf8) {
    std::multiset<std::string> words;
    std::string word;
    for (size_t i = 0; i <= utf8.size(); ++i) {
        const unsigned char c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : ' ';
        if (c >= 0x80 || std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
            continue;
        }
        if (!word.empty()) words.insert(word);
        word.clear();
    }
    return words;
}

std::string LitWithoutTags(std::string text) {
    text = core::RegExpReplace(text, "<[^>]*>", " ", false);
    core::ReplaceAll(text, "&nbsp;", " ");
    return text;
}

// The book file's text (ANSI code page) as UTF-8.
std::string LitBookPlainText(const std::string& html) {
    const size_t body = core::FindNoCaseAscii(html, "<BODY");
    std::string text = LitWithoutTags(body == std::string::npos ? html : html.substr(body));
    textlib::ReplaceHtmlEntities(text);
    for (char& c : text)
        if (c == '\xA0') c = ' ';
    std::erase(text, '\xAD');
    return core::Utf8Text(text);
}

// One character of the Basic Multilingual Plane as UTF-8.
std::string LitUtf8Of(char32_t cp) {
    const char utf16[2] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF)};
    return winapi::Utf16LeToUtf8(std::string_view(utf16, 2));
}

// The content document's references as UTF-8; the no-break space a blank.
std::string LitDocumentPlainText(const std::string& document) {
    std::string text = LitWithoutTags(document);
    std::string out;
    const std::regex reference("&#(\\d+);");
    size_t at = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
        out.append(text, at, static_cast<size_t>(it->position()) - at);
        const char32_t cp = static_cast<char32_t>(std::stoul((*it)[1]));
        out += LitUtf8Of(cp == 0xA0 ? U' ' : cp);
        at = static_cast<size_t>(it->position() + it->length());
    }
    out.append(text, at, std::string::npos);
    core::ReplaceAll(out, "&amp;", "&");
    return out;
}

class LitCorpus : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        BindSuiteServices();
        core::Settings().LitOutputFolder = folder / "out";
        const fs::path program = fs::path(folder.Fs()) / "makelit";
        const std::string seen = folder.Fs() + "/seen";
        std::ofstream(program, std::ios::binary)
            << "#!/bin/sh\ncp tmp.htm " + seen + ".htm\nprintf 'LIT book' > \"$2\"\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override {
        ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    // A copy of the corpus book: a web page goes through the word processor,
    // which works beside the page (a backup, the page's links repointed).
    std::string OpenBook(const std::string& name) {
        const fs::path copy = fs::path(folder.Fs()) / name;
        fs::copy_file(fs::path(FC_CORPUS_DIR) / name, copy, fs::copy_options::overwrite_existing);
        std::string input = core::FromFsPath(copy.string());
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
        return core::ReadWholeFile(core::CurrentBookFile());
    }
};

TEST_F(LitCorpus, RealBooksKeepTheirWordsInTheContentDocument) {
    for (const char* name : {"katrine.htm", "colonel.txt"}) {
        SCOPED_TRACE(name);
        if (!fs::exists(fs::path(FC_CORPUS_DIR) / name))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        const std::string html = OpenBook(name);
        ASSERT_FALSE(html.empty());
        palmlit::LitBookRequest request;
        request.Package = {"Round Trip", "Test", false, ""};
        request.Hyphenate = false;
        request.OutputPath = folder / "out\\book.lit";
        ASSERT_EQ(palmlit::MakeLitFileNoWord(request), palmlit::LitMakeResult::Made);
        const std::string document = core::ReadWholeFile(folder / "seen.htm");
        EXPECT_EQ(document.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(std::count_if(document.begin(), document.end(),
                                [](char c) { return static_cast<unsigned char>(c) > 127; }),
                  0);
        const std::multiset<std::string> want = LitWords(LitBookPlainText(html));
        const std::multiset<std::string> got = LitWords(LitDocumentPlainText(document));
        size_t kept = 0;
        std::string missing;
        for (auto it = want.begin(); it != want.end(); it = want.upper_bound(*it)) {
            const size_t have = std::min(want.count(*it), got.count(*it));
            kept += have;
            if (have < want.count(*it) && missing.size() < 300) missing += *it + " ";
        }
        ASSERT_GT(want.size(), 1000u);
        EXPECT_GE(static_cast<double>(kept) / static_cast<double>(want.size()), 0.995) << missing;
    }
}

}  // namespace
}  // namespace mainwin::testing

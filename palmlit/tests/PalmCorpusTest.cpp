// Real books of the shared corpus taken the way a person takes them: the
// text opened (imported), made into a Palm Reader book and a PalmDOC book
// through fake compilers that keep what they are given, and read back. What
// a reader must find again: the words and every chapter title.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "palmlit/PalmDocWriter.h"
#include "palmlit/PmlWriter.h"
#include "palmlit/tests/PalmFixture.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"

namespace palmtest {
namespace {

// Lower-cases the text and splits it into words, keeping repeats so that a word lost once from
// many places still counts. Bytes from 0x80 up are taken as letters, since the Win1251 text has
// its Cyrillic there.
std::multiset<std::string> CorpusWords(const std::string& text) {
    std::multiset<std::string> words;
    std::string word;
    // Runs one step past the end: the blank supplied there closes a word that ends with the text.
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (c >= 0x80 || std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
            continue;
        }
        if (!word.empty()) words.insert(word);
        word.clear();
    }
    return words;
}

// The share of the source's words found again, from 0 to 1. Each distinct word gives the smaller
// of its two counts: 3 times in the source and 2 in the result keeps 2 of 3, and surplus copies in
// the result add nothing.
double CorpusWordsKept(const std::multiset<std::string>& source,
                       const std::multiset<std::string>& got) {
    size_t kept = 0;
    for (auto it = source.begin(); it != source.end(); it = source.upper_bound(*it))
        kept += std::min(source.count(*it), got.count(*it));
    // An empty source counts as fully kept, which also avoids dividing by zero.
    return source.empty() ? 1.0 : double(kept) / double(source.size());
}

// The book's text: its body without tags and entities.
std::string BodyText(const std::string& html) {
    std::string text = core::ReplaceText(html, "&nbsp;", " ");
    // The head goes with its contents before the tags do; stripping only its tags would leave the
    // words between them in the count.
    text = core::RegExpReplace(text, "<HEAD>[\\s\\S]*</HEAD>", " ", false);
    return core::RegExpReplace(text, "<[^>]*>", " ", true);
}

// PML without its codes and title line.
std::string PmlText(const std::string& pml) {
    // The title line must go first: the general pattern below would take its \v marks and leave
    // the words between them.
    std::string text = core::RegExpReplace(pml, "\\\\v[^\\\\]*\\\\v", " ", true);
    // Removed without a blank, so that "sn\-ow" is one word again.
    text = core::ReplaceText(text, "\\-", "");
    text = core::RegExpReplace(text, "\\\\[A-Za-z][0-9]*(=\"[^\"]*\")?", " ", true);
    return text;
}

// The titles in book order, each as a single line of plain text, ready to be searched for in the
// made books.
std::vector<std::string> ChapterTitles(const std::string& html) {
    std::vector<std::string> titles;
    size_t at = html.find("<SPAN id=title>");
    while (at != std::string::npos) {
        const size_t end = html.find("</SPAN>", at);
        std::string t = core::RegExpReplace(html.substr(at, end - at), "<[^>]*>", " ", true);
        // A title broken over two lines would otherwise never match its one-line form.
        t = core::ReplaceText(core::ReplaceText(t, "\r", " "), "\n", " ");
        textlib::CollapseRepeatedSymbol(t, " ", "", true);
        titles.push_back(core::TrimBlanks(t));
        at = html.find("<SPAN id=title>", end);
    }
    return titles;
}

class PalmCorpus : public PalmFixture {
  protected:
    // Converts a copy in the temporary program folder, so the corpus itself stays untouched.
    // Returns an empty path when the book is not there.
    std::string Import(const std::string& name) {
        const std::filesystem::path source = std::filesystem::path(FC_CORPUS_DIR) / name;
        if (!std::filesystem::exists(source)) return {};
        core::SetRecordDefaults(core::Settings(), core::Globals());
        textlib::BookCharset() = "Win1251";
        core::Settings().Contents = true;
        const std::string copy = dir / name;
        core::WriteWholeFile(copy, core::ReadWholeFile(core::FromFsPath(source.string())));
        importers::TxtImportRequest request;
        request.SourcePath = copy;
        request.InputExtension = "txt";
        request.Book = &core::Session();  // the fixture's, which holds the folder
        return importers::ConvertTxtToHtml0(request);
    }
    // Makes both kinds of book from one import and compares each with the imported HTML, not with
    // the source text. A skip or a failed ASSERT leaves only this method, so the tests do nothing
    // after calling it.
    void RoundTrip(const std::string& name) {
        const std::string book = Import(name);
        if (book.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        core::CurrentBookFile() = book;
        const std::string html = core::ReadWholeFile(book);
        const std::multiset<std::string> words = CorpusWords(BodyText(html));
        const std::vector<std::string> titles = ChapterTitles(html);
        // With no titles the loops over them below would pass without checking anything.
        ASSERT_FALSE(titles.empty());

        // A name field the made book's name goes into, and the text as it is.
        MakeTool("dropbook.exe", "{ printf '%032d' 0; cat tmp.pml; } > tmp.pdb\n");
        palmlit::PalmMakeOptions options;
        options.DbName = "Round Trip";
        options.OutputPath = dir / "Palm\\round trip.pdb";
        ASSERT_TRUE(palmlit::MakePalmReaderFile(options).Made);
        // Skips the 32 bytes the fake compiler put before the text as the name field.
        const std::string pml = core::ReadWholeFile(options.OutputPath).substr(32);
        const std::vector<std::string> misplaced = MisplacedClosingTags(pml);
        EXPECT_TRUE(misplaced.empty())
            << misplaced.size() << " closing tags off their line's start, "
            << "the first at " << misplaced.front();
        // Allows a loss of 5 words in 1000.
        EXPECT_GE(CorpusWordsKept(words, CorpusWords(PmlText(pml))), 0.995);
        // Chapter titles as level-1 titles (their bold marks and anchors aside).
        std::string plain = core::ReplaceText(core::ReplaceText(pml, "\\b", ""), "\\i", "");
        // An anchor may stand between the \X1 code and the title, which are searched for side by
        // side.
        plain = core::RegExpReplace(plain, "\\\\Q=\"l[0-9]+\"", "", true);
        for (const std::string& title : titles)
            EXPECT_NE(plain.find("\\c\\X1" + title + "\\X1"), std::string::npos) << title;
        // Every link has its anchor.
        for (size_t at = pml.find("\\q=\"#l"); at != std::string::npos;
             at = pml.find("\\q=\"#l", at + 1)) {
            // The searched prefix is 6 characters long, so the number runs from there to the
            // closing quote: \q="#l12" gives 12 and needs \Q="l12" somewhere in the book.
            const std::string number = pml.substr(at + 6, pml.find('"', at + 6) - at - 6);
            EXPECT_NE(pml.find("\\Q=\"l" + number + "\""), std::string::npos) << number;
        }

        MakeTool("makedoc8.exe", "cp palm.txt palm.prc\n");
        options.FileType = palmlit::FileTypeSimplePrc;
        options.OutputPath = dir / "Palm\\round trip.prc";
        ASSERT_TRUE(palmlit::MakeSimplePalmFile(options).Made);
        const std::string doc = core::ReadWholeFile(options.OutputPath);
        EXPECT_GE(CorpusWordsKept(words, CorpusWords(doc)), 0.995);
        // Looks for at least four blanks before the title; a deeper indent matches too.
        for (const std::string& title : titles)
            EXPECT_NE(doc.find("    " + title), std::string::npos) << title;
        EXPECT_TRUE(box.Messages.empty());
    }
};

TEST_F(PalmCorpus, Colonel) {
    RoundTrip("colonel.txt");
}

TEST_F(PalmCorpus, Katrine) {
    RoundTrip("katrine.txt");
}

}  // namespace
}  // namespace palmtest

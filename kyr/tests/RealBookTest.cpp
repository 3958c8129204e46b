// A real novel made by another tool (the format's published namespace, a
// root spelled otherwise than this suite writes it, notes, a cover):
// loaded, edited, saved and validated, the saved book compared with the
// original element by element.
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "kyr/BookFile.h"
#include "kyr/KyrStart.h"
#include "kyr/SourceView.h"
#include "kyr/Validation.h"
#include "kyr/tests/BookElements.h"
#include "kyr/tests/CorpusNovel.h"
#include "kyr/tests/EditorViewFixture.h"
#include "platform/html/Browser.h"

namespace {

using kyrtest::BookElement;
using kyrtest::BookElements;
using kyrtest::NovelSpelling;

const char* const TypedIn = "Ravenel Plantation quietly occupies";

class RealBook : public kyrtest::KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        if (kyrtest::CorpusNovel(FC_CORPUS_DIR, FC_RESOURCES_DIR).empty())
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        Define();
        CopySchemas();
        windows.blankPage = [](const std::string&, const std::string&, const std::string&, bool,
                               bool) {};
    }
    std::string Novel(const NovelSpelling& spelling = {}) {
        const std::string novel = kyrtest::CorpusNovel(FC_CORPUS_DIR, FC_RESOURCES_DIR, spelling);
        if (novel.empty()) ADD_FAILURE() << "no corpus at " << FC_CORPUS_DIR;
        return novel;
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    bool Load(const std::string& path) {
        const bool ok = kyr::LoadFb2File(browser, window, path, false);
        if (ok) browser.GetDocument()->SetDesignMode("On");
        return ok;
    }
    // The word typed into the first chapter's first paragraph.
    void TypeAWord() {
        html::TextRange r = html::CreateTextRange(browser.GetDocument());
        ASSERT_TRUE(r.FindText("Ravenel Plantation occupies"));
        r.SetText(TypedIn);
    }
    // The original's elements as the save must give them back: the program
    // named beside the other tool, the typed word.
    static std::vector<BookElement> Expected(const BookElements& original) {
        std::vector<BookElement> want = original.Elements;
        for (BookElement& e : want) {
            if (e.Name == "program-used") e.Text += ", Kyr";
            core::ReplaceAll(e.Text, "Ravenel Plantation occupies", TypedIn);
        }
        return want;
    }

    // Saves the edited book in the output style; the saved file's text.
    std::string SaveIn(const std::string& style) {
        kyr::Kyr().Settings.OutputStyle = style;
        const std::string out = folder / "saved.fb2";
        EXPECT_TRUE(kyr::SaveFb2File(browser, window, out, false, false));
        EXPECT_EQ(window.Message, "file saved as: " + core::ShownPath(out));
        return core::ReadWholeFile(out);
    }

    html::Browser browser;
    kyrtest::RecordedWindow window;
};

// However the root is spelled, the save writes one root end tag, keeps the
// root's namespaces and gives back every element, word, note and picture.
TEST_F(RealBook, SavedWholeWhateverTheRootAndNamespace) {
    const NovelSpelling spellings[] = {
        {"fb:VuviderBook", kyrtest::PublishedNamespace},
        {"VuviderBook", kyrtest::PublishedNamespace},
        {"Novel", kyrtest::PublishedNamespace},
        {"VuviderBook", kyr::VuviderBookNamespaceUri},
    };
    for (const NovelSpelling& spelling : spellings) {
        SCOPED_TRACE(spelling.Root + " " + spelling.Namespace);
        const std::string book = Novel(spelling);
        const BookElements original = kyrtest::ReadBookElements(book);
        ASSERT_TRUE(original.WellFormed) << original.Error;
        ASSERT_TRUE(Load(Write("novel.fb2", book)));
        TypeAWord();
        for (const char* style : {"tags tree", "line ends", "compact"}) {
            SCOPED_TRACE(style);
            const BookElements saved = kyrtest::ReadBookElements(SaveIn(style));
            ASSERT_TRUE(saved.WellFormed) << saved.Error;
            EXPECT_EQ(saved.RootNamespaces, original.RootNamespaces);
            const std::vector<BookElement> want = Expected(original);
            EXPECT_EQ(kyrtest::FirstDifference(want, saved.Elements), "");
            std::vector<std::string> words = original.Words;
            words.insert(words.begin() +
                             static_cast<long>(std::find(words.begin(), words.end(), "occupies") -
                                               words.begin()),
                         "quietly");
            words.insert(std::find(words.begin(), words.end(), "2.4") + 1, "Kyr");
            *(std::find(words.begin(), words.end(), "2.4")) = "2.4,";
            EXPECT_EQ(kyrtest::FirstWordDifference(words, saved.Words), "");
        }
    }
}

// A book whose note links stand inside paragraphs ("evening[1], and"), in
// every output style: after one typed word, every paragraph reads as it did
// (its white space as a reader shows it), but the typed one.
TEST_F(RealBook, SaveChangesNoParagraphButTheTypedOne) {
    NovelSpelling spelling;
    spelling.NotesInText = true;
    const std::string book = Novel(spelling);
    const std::vector<std::string> original = kyrtest::ReaderParagraphs(book);
    ASSERT_GT(original.size(), 1000u);
    std::vector<std::string> want = original;
    size_t typed = 0;
    for (std::string& p : want) {
        const std::string before = p;
        core::ReplaceAll(p, "Ravenel Plantation occupies", TypedIn);
        typed += p != before;
    }
    ASSERT_EQ(typed, 1u);
    ASSERT_NE(book.find("</a>, "), std::string::npos);
    ASSERT_TRUE(Load(Write("novel.fb2", book)));
    TypeAWord();
    for (const char* style : {"tags tree", "line ends", "compact"}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(kyrtest::ParagraphDifferences(want, kyrtest::ReaderParagraphs(SaveIn(style))),
                  "");
    }
}

// The book is shown as a tree (no namespace box), and validates against the
// schema although its namespace is another: that is said once, plainly.
TEST_F(RealBook, ValidatesAgainstTheSchemaWhateverTheNamespace) {
    const std::string path = Write("novel.fb2", Novel());
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(box.Messages, std::vector<std::string>{});
    EXPECT_NE(core::ReadWholeFile(kyr::Kyr().CurrentViewFile).find("MARGIN-LEFT"),
              std::string::npos);
    kyr::Kyr().Settings.ValidationMode = "schema";
    kyr::Kyr().Settings.CommandLineInfo = 1;
    const std::string note = std::string(" The book's namespace is ") +
                             kyrtest::PublishedNamespace + ", not the schema's " +
                             kyr::VuviderBookNamespaceUri + ".";
    kyr::ValidateFb2Document(browser, window, nullptr);
    EXPECT_EQ(window.Message, "No errors (against schema)." + note);
    EXPECT_FALSE(kyr::FileHasValidationErrors(path));
    // "Kyr novel.fb2 -V": the report, and the program ends.
    EXPECT_FALSE(kyr::ValidateFileFromCommandLine(path));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().Text, "No errors (against schema)." + note + kyr::CrLf + "novel.fb2");
    EXPECT_TRUE(loaded.empty());
    // A book in our own namespace needs no word about it; one whose root is
    // named otherwise is told so.
    const std::string own = Write("own.fb2", Novel({"VuviderBook", kyr::VuviderBookNamespaceUri}));
    EXPECT_FALSE(kyr::ValidateFileFromCommandLine(own));
    EXPECT_EQ(reports.back().Text,
              std::string("No errors (against schema)") + kyr::CrLf + "own.fb2");
    const std::string novel = Write("other.fb2", Novel({"Novel", kyr::VuviderBookNamespaceUri}));
    EXPECT_FALSE(kyr::ValidateFileFromCommandLine(novel));
    EXPECT_EQ(reports.back().Text,
              std::string("No errors (against schema). The book's root element is Novel, not "
                          "the schema's VuviderBook.") +
                  kyr::CrLf + "other.fb2");
    // In namespace mode the book is only checked for being well-formed.
    kyr::Kyr().Settings.ValidationMode = "namespace";
    kyr::ValidateFb2Document(browser, window, nullptr);
    EXPECT_EQ(window.Message, "No errors (against namespace)");
}

// A broken copy (one paragraph's end tag removed) is reported by its true
// error first: at load and in the validation, with no word of a namespace.
TEST_F(RealBook, ABrokenCopyIsReportedByItsTrueError) {
    std::string book = Novel();
    const size_t p = book.find("</p>", book.find("Ravenel Plantation occupies"));
    ASSERT_NE(p, std::string::npos);
    book.erase(p, 4);
    const std::string path = Write("broken.fb2", book);
    kyr::Kyr().Settings.ValidationMode = "schema";
    // "Kyr broken.fb2 -V" loads the book into the editor.
    EXPECT_TRUE(kyr::ValidateFileFromCommandLine(path));
    EXPECT_EQ(loaded, std::vector<std::string>{path + " (clear)"});
    ASSERT_TRUE(Load(path));
    ASSERT_EQ(box.Messages.size(), 1u);
    const std::string mismatch = "Opening and ending tag mismatch: p line ";
    EXPECT_EQ(box.Messages[0].rfind("The book is not well-formed: " + mismatch, 0), 0u)
        << box.Messages[0];
    EXPECT_EQ(box.Messages[0].find("amespace"), std::string::npos) << box.Messages[0];
    kyr::ValidateFb2Document(browser, window, nullptr);
    EXPECT_EQ(window.Message.rfind("The book is not well-formed XML: " + mismatch, 0), 0u)
        << window.Message;
    EXPECT_EQ(window.Message.find("amespace"), std::string::npos) << window.Message;
    // A namespace error proper still says so.
    const std::string prefix =
        Write("prefix.fb2", core::ReplaceText(Novel(), "<book-title>", "<x:book-title>", 0, 1));
    ASSERT_TRUE(Load(prefix));
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Messages[1].rfind("Namespace error", 0), 0u) << box.Messages[1];
}

}  // namespace

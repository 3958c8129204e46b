#include <gtest/gtest.h>

#include <string>

#include "ElementBook.h"
#include "core/BookSession.h"
#include "editops/ElementFormat.h"

using namespace editops;
using fakes::Indent;
using fakes::Paragraph;

namespace {

// Holds only the indent, which BuilderText trims to "", so Shape shows it as E.
const std::string Empty = "<DIV align=justify>" + Indent + "</DIV>";

// The body's children as short words: P(text), T(text), E (empty
// paragraph), H (heading).
std::string Shape(fakes::ElementBook& book) {
    // The heading and the title are sorted out before the test for empty text, so a title without
    // text would show as T() and not be mistaken for an empty paragraph.
    std::string out;
    for (html::Element* e : book.doc.Body()->Children()) {
        const std::string text = fakes::BuilderText(e->OuterHtml());
        if (e->Is("H2"))
            out += "H ";
        else if (e->Is("SPAN") && e->GetAttribute("id") == "title")
            out += "T(" + text + ") ";
        else if (text.empty())
            out += "E ";
        else
            out += "P(" + text + ") ";
    }
    return out;
}

void SelectWhole(fakes::ElementBook& book, int i) {
    book.Select(book.Child(i), 0, book.Child(i), -1);
}

TEST(FormatAs, WordInTheMiddleOfAParagraphBecomesATitle) {
    fakes::ElementBook book(Paragraph("Before middle after.") + Paragraph("Next."));
    // "middle" starts at 7 in the text and ends before 13; the 4 is the indent.
    book.Select(book.Child(0), 4 + 7, book.Child(0), 4 + 13);  // "middle"
    ApplyElementTypeToSelection(book.doc, "title", {}, false);
    EXPECT_EQ(Shape(book), "P(Before) T(middle) P(after.) P(Next.) ");
    EXPECT_EQ(book.Selected(), "middle");
    // The paragraph is split in three around the word, and Undo() takes back exactly this many
    // steps, so a wrong count would leave the book half restored below.
    EXPECT_EQ(book.undoSteps, 3);
    EXPECT_EQ(book.window.StatusPanelText("SymNum"), "title");
    // No element named EmptySpan may stay behind in the book after the command.
    EXPECT_EQ(book.doc.GetElementsByName("EmptySpan").Length(), 0);
    EXPECT_FALSE(core::Session().BookSaved);
    book.Undo();
    EXPECT_EQ(Shape(book), "P(Before middle after.) P(Next.) ");
}

// Across two paragraphs the old ones go in two steps.
TEST(FormatAs, PartsOfTwoParagraphsBecomeOneTitle) {
    fakes::ElementBook book(Paragraph("One two.") + Paragraph("Three four.") + Paragraph("End."));
    // From "two." at 4 in the first text to the end of "Three" at 5 in the second. The two parts
    // are joined with one blank in the title, and the rests "One" and "four." stay as paragraphs
    // of their own.
    book.Select(book.Child(0), 4 + 4, book.Child(1), 4 + 5);  // "two.", "Three"
    ApplyElementTypeToSelection(book.doc, "title", {}, false);
    EXPECT_EQ(Shape(book), "P(One) T(two. Three) P(four.) P(End.) ") << book.Body();
    // One step more than within a single paragraph, where the same command takes three.
    EXPECT_EQ(book.undoSteps, 4);
    book.Undo();
    EXPECT_EQ(Shape(book), "P(One two.) P(Three four.) P(End.) ");
}

TEST(FormatAs, EmptyParagraphsAroundATitle) {
    struct Case {
        const char* name;
        std::string body;
        int at;
        EmptyParagraphFlags flags;
        const char* shape;
    };
    const std::string h2 = "<H2 id=BookTitle align=center>Book</H2>";
    // Without flags a title gets an empty paragraph on both sides, except right after the book
    // title, where none comes before it. An empty paragraph that is already there does not count
    // as the new one, hence "E E T(b.)". Around also puts one after the book title: H, b., Empty
    // becomes H E T(b.) E E.
    const Case cases[] = {
        {"between two paragraphs",
         Paragraph("a.") + Paragraph("b.") + Paragraph("c."),
         1,
         {},
         "P(a.) E T(b.) E P(c.) "},
        {"after the book title", h2 + Paragraph("b.") + Paragraph("c."), 1, {}, "H T(b.) E P(c.) "},
        {"next to an empty paragraph",
         Empty + Paragraph("b.") + Paragraph("c."),
         1,
         {},
         "E E T(b.) E P(c.) "},
        {"break+title+break", h2 + Paragraph("b.") + Empty, 1, {.Around = true}, "H E T(b.) E E "},
        {"break+title",
         Paragraph("a.") + Paragraph("b.") + Paragraph("c."),
         1,
         {.Before = true},
         "P(a.) E T(b.) E P(c.) "},
    };
    for (const Case& c : cases) {
        fakes::ElementBook book(c.body);
        SelectWhole(book, c.at);
        ApplyElementTypeToSelection(book.doc, "title", c.flags, false);
        EXPECT_EQ(Shape(book), c.shape) << c.name << "\n" << book.Body();
    }
}

TEST(FormatAs, PanelWordsAndUnknownWords) {
    struct Case {
        const char* word;
        const char* panel;
    };
    // The panel shows its own wording and not the type word. Type words are case-sensitive:
    // "title" is known, but "Title" is not and must give an empty panel text.
    const Case cases[] = {{"paragraphKeepStyles", "paragraph"},
                          {"txtaut", "text author"},
                          {"left", "division"},
                          {"center", "centred"},
                          {"Title", ""}};
    for (const Case& c : cases) {
        fakes::ElementBook book(Paragraph("a.") + Paragraph("b.") + Paragraph("c."));
        std::string builder;
        book.corrector.RunBuilder = [&](const MarkupBuilderCall& call, std::string& html) {
            // The slash makes the string non-empty on every run, so an empty string later proves
            // that no builder was called at all.
            builder = call.Builder + "/" + call.Alignment;
            html = Paragraph("x.");
        };
        const std::string before = book.Body();
        SelectWhole(book, 1);
        ApplyElementTypeToSelection(book.doc, c.word, {}, true);
        EXPECT_EQ(book.window.StatusPanelText("SymNum"), c.panel) << c.word;
        // An unknown word has to leave the book exactly as it was. For the known words only the
        // panel text is compared.
        if (!*c.panel) {
            EXPECT_EQ(book.Body(), before);
            EXPECT_EQ(builder, "");
        }
    }
}

}  // namespace

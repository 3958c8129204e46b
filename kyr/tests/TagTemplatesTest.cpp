/*
 * Checks the tag templates and their insertion into the editor's view. A template is first
 * normalised, then its closing tag is derived from the result, and InsertTagFromList puts both
 * into the document. Where they go depends on the state in kyr::Kyr().Editor: around the
 * selection, inside a painted tag at the place of the mouse, or as lines of their own around whole
 * nodes. Link templates are stored with a bare colon and shown with a prefix.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kyr/TagTemplates.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

struct TemplateCase {
    const char* Template;
    const char* Normalised;
    const char* Closing;  // as the view shows it; "" for none
};

TEST(TagTemplates, NormaliseAndClose) {
    // Blanks inside the brackets are reduced to those that part the name from its attributes. The
    // closing tag takes the name only, so <section id=""> gives </section>. A self-closing tag, an
    // end tag and an empty "<>" have none, but a bare word such as "emphasis" does.
    const TemplateCase cases[] = {
        {"<p>", "<p>", "</p>"},
        {"< p >", "<p>", "</p>"},
        {"<section   id=\"\">", "<section id=\"\">", "</section>"},
        {"<empty-line />", "<empty-line/>", ""},
        {"<image :href=\"#\"/>", "<image :href=\"#\"/>", ""},
        {"</p>", "</p>", ""},
        {"  emphasis  ", "emphasis", "</emphasis>"},
        {"<>", "<>", ""},
    };
    for (const TemplateCase& c : cases) {
        const std::string n = kyr::NormaliseTagTemplate(c.Template);
        EXPECT_EQ(n, c.Normalised) << c.Template;
        const std::string closing = kyr::ClosingTagFor(n, true);
        // The +2 skips "</" and the -1 drops ">", so "</p>" leaves "p" and the expected markup is
        // the painted &lt;/p&gt;. An empty Closing must not reach this arithmetic, hence the test
        // of its first character.
        const std::string expected =
            *c.Closing
                ? "<SPAN class=t>&lt;/" +
                      std::string(c.Closing + 2, c.Closing + strlen(c.Closing) - 1) + "&gt;</SPAN>"
                : "";
        EXPECT_EQ(closing, expected) << c.Template;
        EXPECT_EQ(kyr::ClosingTagFor(n, false), "") << c.Template;
    }
    EXPECT_EQ(kyr::DefaultTagTemplates().size(), 16u);
}

class TagInsertion : public kyrtest::EditorView {
  protected:
    std::string ViewText() { return html::CreateTextRange(&doc).Text(); }
    // Counts the DIV elements, as each line of the view is one; a difference tells how many lines
    // were added.
    int Divs() {
        int n = 0;
        for (int i = 0; i < doc.AllLength(); ++i) n += doc.All(i)->NodeName() == "DIV";
        return n;
    }
};

struct InsertCase {
    const char* Template;
    bool Close;
    const char* Expected;
};

TEST_F(TagInsertion, AroundTheSelection) {
    // A template without a closing tag goes before the selection and leaves it in place. With
    // Close false only the opening tag is put in, still normalised.
    const InsertCase cases[] = {
        {"<p>", true, "<p>abc</p>"},
        {"<emphasis>", true, "<emphasis>abc</emphasis>"},
        {"<empty-line/>", true, "<empty-line/>abc"},
        {"<section id=\"\">", true, "<section id=\"\">abc</section>"},
        {"< p >", false, "<p>abc"},
    };
    for (const InsertCase& c : cases) {
        // A fresh book for each case keeps earlier tags out of the text and lets the undo count
        // start anew.
        LoadBook(kyrtest::SmallBook);
        Found("abc").Select();
        kyr::Kyr().BookUnchanged = true;
        kyr::InsertTagFromList(doc, c.Template, c.Close);
        EXPECT_NE(ViewText().find(c.Expected), std::string::npos)
            << c.Template << ": " << ViewText();
        EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1) << c.Template;
        EXPECT_FALSE(kyr::Kyr().BookUnchanged) << c.Template;
    }
}

TEST_F(TagInsertion, InsidePaintedTag) {
    // The caret is 3 characters into "<section id", after "<se". Without closing tags the brackets
    // of the template are dropped there and only "p" goes in.
    kyr::Kyr().Editor.MouseDownRange = CaretAt("<section id", 3);
    kyr::InsertTagFromList(doc, "<p>", false);
    EXPECT_NE(ViewText().find("<sepction id"), std::string::npos) << ViewText();
    // With "close tags" the pair goes in whole.
    LoadBook(kyrtest::SmallBook);
    kyr::Kyr().Editor.MouseDownRange = CaretAt("<section id", 3);
    kyr::InsertTagFromList(doc, "<p>", true);
    EXPECT_NE(ViewText().find("<se<p></p>ction id"), std::string::npos) << ViewText();
}

TEST_F(TagInsertion, WholeNodeLines) {
    const int before = Divs();
    SelectFromTo("<p>abc", "abc</p>");
    // The flag is set by hand here and makes the tags go in as new lines instead of into the line
    // of the selected text. The opening and the closing line are each an undo step of their own,
    // hence the 2.
    kyr::Kyr().Editor.WholeNodesSelected = true;
    kyr::InsertTagFromList(doc, "<section>", true);
    EXPECT_EQ(Divs(), before + 2);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    EXPECT_NE(ViewText().find("<section>\r\n<p>abc</p>\r\n</section>"), std::string::npos)
        << ViewText();
    // A template without a closing tag is one new line.
    LoadBook(kyrtest::SmallBook);
    SelectFromTo("<p>abc", "abc</p>");
    kyr::InsertTagFromList(doc, "<empty-line/>", true);
    EXPECT_EQ(Divs(), before + 1);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
}

// The list shows a link template under the prefix it goes in with: the
// book's own, or the one its root will be given; stored, it has the bare
// colon again.
TEST_F(TagInsertion, TemplatesShownUnderTheBooksLinkPrefix) {
    // "l" is the choice when the root declares no link prefix. In the last book "l" is bound to
    // another namespace, so "xlink" is taken instead.
    const struct {
        const char* Root;
        const char* Prefix;
    } books[] = {{"xmlns:l=\"http://www.w3.org/1999/xlink\"", "l"},
                 {"xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "xlink"},
                 {"", "l"},
                 {"xmlns:l=\"http://example.org/other\"", "xlink"}};
    for (const auto& b : books) {
        LoadBook(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
                             "xmlns=\"http://www.vuviderbook.org/xml/2.0\" ") +
                 b.Root + "><body><section><p>abc</p></section></body></VuviderBook>");
        const std::string prefix = kyr::LinkPrefixForTemplates(doc);
        EXPECT_EQ(prefix, b.Prefix) << b.Root;
        const std::string shown = kyr::ShownTagTemplate("<a :href=\"#\" type=\"\">", prefix);
        EXPECT_EQ(shown, "<a " + prefix + ":href=\"#\" type=\"\">");
        // The way back must give exactly the stored form, or a template would keep the prefix of
        // one book and be wrong in the next.
        EXPECT_EQ(kyr::StoredTagTemplate(shown, prefix), "<a :href=\"#\" type=\"\">");
    }
    // With no prefix the bare colon stays.
    EXPECT_EQ(kyr::ShownTagTemplate("<image :href=\"#\"/>", ""), "<image :href=\"#\"/>");
}

TEST_F(TagInsertion, EmptyTemplateDoesNothing) {
    const std::string before = ViewText();
    // The selection and the request to close tags would let any real template change the text.
    Found("abc").Select();
    kyr::InsertTagFromList(doc, "", true);
    EXPECT_EQ(ViewText(), before);
}

}  // namespace

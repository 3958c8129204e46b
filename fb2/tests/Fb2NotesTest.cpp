/*
 * Checks how note blocks in a book's HTML become an FB2 notes body, and when the warning about
 * unformatted notes is shown. A conversion has two results: the string passed in loses its note
 * blocks in place, and the notes XML is left in the shared state behind fb2::Fb2(), so the
 * conversion tests read that state after the call. The warning test works from the current book
 * file on disk instead, with a scripted message box giving the answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2Notes.h"
#include "fb2/tests/Fb2Fixture.h"

namespace {

class Fb2Notes : public fb2test::Fb2Fixture {};

// The lines before the first note are the notes body's title.
TEST_F(Fb2Notes, ABlockOfThreeNotes) {
    // Each named anchor starts a new section. The centred paragraph of n1 becomes its title, while
    // n3 has none and gets no title. The bar in n|2 is replaced to give the id n_2, and the xlink
    // namespace is declared just on the section that holds a link.
    std::string book =
        "<DIV>Main</DIV><SPAN id=NoteBlock><FONT color=#808080><DIV>Stray text</DIV>"
        "<DIV align=center><A name=n1></A>1</DIV>"
        "<DIV align=justify>First note with <I>italic</I> and <EM>em</EM>.</DIV>"
        "<DIV align=justify><A name=n|2></A>Second note, see <A href=\"#n1\">one</A>.</DIV>"
        "<DIV align=justify><A name=n3></A>Third <B>bold</B>&nbsp;note.</DIV></FONT></SPAN>"
        "<DIV>After</DIV>";
    fb2::Fb2MakeNotesBody(book, false);
    EXPECT_EQ(book, "<DIV>Main</DIV><DIV>After</DIV>");
    EXPECT_EQ(fb2::Fb2().NotesBody,
              "\r\n<body name=\"notes\"><title><p>Stray text</p></title>"
              "<section id=\"n1\"><title><p>1</p></title>"
              "<p>First note with <emphasis>italic</emphasis> and <emphasis>em</emphasis>.</p>"
              "</section>"
              "<section xmlns:l=\"http://www.w3.org/1999/xlink\" id=\"n_2\">"
              "<p>Second note, see <a l:href=\"#n1\">one</a>.</p></section>"
              "<section id=\"n3\"><p>Third <strong>bold</strong> note.</p></section>"
              "</body>\r\n");
}

// A note keeps the inline formatting its paragraphs may hold, each element
// closed in the paragraph it opens in; its title is strong as it stands.
TEST_F(Fb2Notes, InlineFormattingStaysInsideEachParagraph) {
    // The note text is placed inside a DIV that is already open, so "</DIV><DIV>" within a case
    // splits it into paragraphs. In "across paragraphs" the bold is closed after "one" and
    // reopened before "two"; the crossing </B> then closes the italic first, which leaves " three"
    // plain.
    const struct {
        const char *name, *note, *section;
    } cases[] = {
        {"every kind",
         "<B>b</B> <STRONG>s</STRONG> <I>i</I> x<SUP>2</SUP> H<SUB>2</SUB>O <S>s</S> "
         "<STRIKE>k</STRIKE> <DEL>d</DEL> <U>u</U> <CODE>c</CODE> <FONT color=red>f</FONT>",
         "<p><strong>b</strong> <strong>s</strong> <emphasis>i</emphasis> x<sup>2</sup> "
         "H<sub>2</sub>O <strikethrough>s</strikethrough> <strikethrough>k</strikethrough> "
         "<strikethrough>d</strikethrough> <strikethrough>u</strikethrough> <code>c</code> f</p>"},
        {"across paragraphs", "<B>one</DIV><DIV>two <I>and</B> three</I></DIV><DIV>four",
         "<p><strong>one</strong></p><p><strong>two <emphasis>and</emphasis></strong> three</p>"
         "<p>four</p>"},
        {"an end without a start", "one</B> two<SUP>", "<p>one two</p>"},
        {"a paragraph of formatting only", "one</DIV><DIV><B> </B></DIV><DIV>two",
         "<p>one</p><p>two</p>"},
    };
    for (const auto& c : cases) {
        std::string book = std::string(
                               "<SPAN id=NoteBlock><DIV align=center><A name=n1></A>"
                               "<B>1</B></DIV><DIV align=justify>") +
                           c.note + "</DIV></SPAN>";
        fb2::Fb2MakeNotesBody(book, false);
        EXPECT_EQ(fb2::Fb2().NotesBody, std::string("\r\n<body name=\"notes\"><section id=\"n1\">"
                                                    "<title><p>1</p></title>") +
                                            c.section + "</section></body>\r\n")
            << c.name;
    }
}

TEST_F(Fb2Notes, NumberedTitlesAndPlainBlocks) {
    // With true as the second argument, a note without a title of its own is given its number,
    // here 1. The second block has no anchor, so its text stays in the book and just the SPAN and
    // FONT around it go.
    std::string book =
        "<SPAN id=NoteBlock><DIV><A name=a></A>Alpha</DIV></SPAN>"
        "<SPAN id=NoteBlock><FONT color=red><DIV>Not a note</DIV></FONT></SPAN>";
    fb2::Fb2MakeNotesBody(book, true);
    EXPECT_EQ(book, "<DIV>Not a note</DIV>");
    EXPECT_EQ(fb2::Fb2().NotesBody,
              "\r\n<body name=\"notes\"><section id=\"a\"><title><p>1</p></title><p>Alpha</p>"
              "</section></body>\r\n");

    // The call above left a section in the shared state, so the empty result also shows that a
    // book without notes clears the old body.
    std::string plain = "<DIV>No notes</DIV>";
    fb2::Fb2MakeNotesBody(plain, false);
    EXPECT_EQ(plain, "<DIV>No notes</DIV>");
    EXPECT_EQ(fb2::Fb2().NotesBody, "");
}

TEST_F(Fb2Notes, EveryNoteOfAHugeBlock) {
    constexpr int Notes = 6000;
    std::string book = "<SPAN id=NoteBlock>";
    for (int i = 1; i <= Notes; ++i)
        book += "<DIV align=justify><A name=n" + std::to_string(i) + "></A>Note " +
                std::to_string(i) + "</DIV>";
    book += "</SPAN>";
    fb2::Fb2MakeNotesBody(book, false);
    EXPECT_EQ(book, "");
    const std::string& body = fb2::Fb2().NotesBody;
    EXPECT_EQ(core::CountSubstring(body, "<section id=", true), Notes);
    // The last note must sit directly before the closing body tag, which a matching count alone
    // would not prove.
    EXPECT_NE(body.find("<section id=\"n6000\"><p>Note 6000</p></section></body>"),
              std::string::npos);
}

TEST_F(Fb2Notes, WarningOnlyForALibraryBookWithUnformattedNotes) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    core::CurrentBookFile() = program_ / "book.htm";
    // The anchor lies outside any NoteBlock span, which is what makes this note count as
    // unformatted.
    core::WriteWholeFile(core::CurrentBookFile(), "<DIV>Text<A name=n1></A></DIV>");

    EXPECT_FALSE(fb2::CheckForUnformattedNotes());  // option off
    EXPECT_TRUE(box.Shown.empty());

    SetBookForLibrary(true);
    // Answers are used up in order, one per box: "yes" makes the first check return true, "no"
    // makes the second return false.
    box.Answers = {{"yes", 0}, {"no", 0}};  // the first button is captioned "no"
    EXPECT_TRUE(fb2::CheckForUnformattedNotes());
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Shown[0].FirstButton, "no");
    EXPECT_EQ(box.Shown[0].SecondButton, "yes");
    // rfind with position 0 can match only at the start, so this is a prefix test, and the wording
    // must agree letter for letter.
    EXPECT_EQ(box.Shown[0].Message.rfind("Warning. The book containes notes", 0), 0u);
    EXPECT_FALSE(fb2::CheckForUnformattedNotes());
    EXPECT_EQ(core::MsgBoxResult().MsgBoxAnswer, "");

    // The same anchor inside a NoteBlock raises no warning, so the count of boxes stays at 2 and
    // no third answer is needed.
    core::WriteWholeFile(core::CurrentBookFile(),
                         "<SPAN id=NoteBlock><DIV><A name=n1></A>x</DIV></SPAN>");
    EXPECT_FALSE(fb2::CheckForUnformattedNotes());
    EXPECT_EQ(box.Shown.size(), 2u);
    core::SetMsgBoxHost(nullptr);
}

}  // namespace

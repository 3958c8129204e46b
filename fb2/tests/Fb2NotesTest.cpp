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
              "<section id=\"n3\"><p>Third bold note.</p></section>"
              "</body>\r\n");
}

TEST_F(Fb2Notes, NumberedTitlesAndPlainBlocks) {
    std::string book =
        "<SPAN id=NoteBlock><DIV><A name=a></A>Alpha</DIV></SPAN>"
        "<SPAN id=NoteBlock><FONT color=red><DIV>Not a note</DIV></FONT></SPAN>";
    fb2::Fb2MakeNotesBody(book, true);
    EXPECT_EQ(book, "<DIV>Not a note</DIV>");
    EXPECT_EQ(fb2::Fb2().NotesBody,
              "\r\n<body name=\"notes\"><section id=\"a\"><title><p>1</p></title><p>Alpha</p>"
              "</section></body>\r\n");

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
    EXPECT_NE(body.find("<section id=\"n6000\"><p>Note 6000</p></section></body>"),
              std::string::npos);
}

TEST_F(Fb2Notes, WarningOnlyForALibraryBookWithUnformattedNotes) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    core::CurrentBookFile() = program_ / "book.htm";
    core::WriteWholeFile(core::CurrentBookFile(), "<DIV>Text<A name=n1></A></DIV>");

    EXPECT_FALSE(fb2::CheckForUnformattedNotes());  // option off
    EXPECT_TRUE(box.Shown.empty());

    SetBookForLibrary(true);
    box.Answers = {{"yes", 0}, {"no", 0}};  // the first button is captioned "no"
    EXPECT_TRUE(fb2::CheckForUnformattedNotes());
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Shown[0].FirstButton, "no");
    EXPECT_EQ(box.Shown[0].SecondButton, "yes");
    EXPECT_EQ(box.Shown[0].Message.rfind("Warning. The book containes notes", 0), 0u);
    EXPECT_FALSE(fb2::CheckForUnformattedNotes());
    EXPECT_EQ(core::MsgBoxResult().MsgBoxAnswer, "");

    core::WriteWholeFile(core::CurrentBookFile(),
                         "<SPAN id=NoteBlock><DIV><A name=n1></A>x</DIV></SPAN>");
    EXPECT_FALSE(fb2::CheckForUnformattedNotes());
    EXPECT_EQ(box.Shown.size(), 2u);
    core::SetMsgBoxHost(nullptr);
}

}  // namespace

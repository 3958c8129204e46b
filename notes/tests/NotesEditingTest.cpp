#include <gtest/gtest.h>

#include <regex>

#include "core/BookSession.h"
#include "notes/NotesMessages.h"
#include "notes/tests/NotesBook.h"

namespace {

using namespace notestest;
using Rows = std::vector<std::string>;

TEST(NotesWindowEditing, AddNoteNeedsASelectionAndSelectsTheNewNote) {
    NotesBook book;
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("bad notes");
    // A caret is no selection.
    book.SelectText("");
    const std::string before = book.Body();
    m.AddNote();
    EXPECT_EQ(book.box.Messages, Rows{notes::Msg(notes::MsgId::AddNoteNoSelection)});
    EXPECT_EQ(book.Body(), before);
    EXPECT_TRUE(core::Session().BookSaved);

    // Two words become one note, the selected row of "all notes".
    book.SelectText("to nothing");
    m.AddNote();
    const std::string body = book.Body();
    std::smatch found;
    std::regex_search(body, found, std::regex("<A name=(uBmk_[0-9]{6})>to nothing</A>"));
    ASSERT_FALSE(found.empty()) << book.Body();
    EXPECT_EQ(m.Notes.Kind, "all notes");
    EXPECT_EQ(m.ChooserText, "all notes");
    ASSERT_GE(m.Notes.Current, 0);
    EXPECT_EQ(m.Notes.CurrentElement()->GetAttribute("name"), found[1].str());
    EXPECT_EQ(m.Notes.Top, m.Notes.Current);
    EXPECT_TRUE(m.NewNoteName.empty());
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    // One undo takes it back.
    ASSERT_TRUE(book.doc.Undo());
    EXPECT_EQ(book.Body(), before);
}

TEST(NotesWindowEditing, AddLinkNeedsAChosenNoteAndText) {
    NotesBook book;
    notes::NotesWindowModel m = book.Model();
    // No note row: M2, even with text selected.
    m.ChooseKind("bad notes");
    book.SelectText("web");
    m.AddLinkToNote();
    // A note chosen but only a caret: M3.
    m.ChooseKind("all notes");
    book.SelectText("");
    m.AddLinkToNote();
    EXPECT_EQ(book.box.Messages, (Rows{notes::Msg(notes::MsgId::AddLinkNoNote),
                                       notes::Msg(notes::MsgId::AddLinkNoText)}));
    // Both: a link with nothing but its href, listed with the note's links.
    book.SelectText("Text after");
    m.AddLinkToNote();
    EXPECT_NE(book.Body().find("<A href=\"#dup\">Text after</A>"), std::string::npos)
        << book.Body();
    EXPECT_EQ(Shown(m.Links), (Rows{"Text after|6", "to dup|6"}));
    EXPECT_EQ(m.Links.Kind, "links of chosen note");
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_TRUE(book.doc.Undo());
    EXPECT_EQ(book.Body().find("Text after</A>"), std::string::npos);
}

TEST(NotesWindowEditing, RemovingAMixedAnchorKeepsItsOtherRoleAndItsId) {
    NotesBook book(
        "<DIV><A id=keep name=both href=\"#both\">two  roles</A> text</DIV>"
        "<DIV><A name=only>plain   note</A> end</DIV>");
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("all links");
    m.RemoveChosenLinks();
    EXPECT_EQ(book.Body(),
              "<DIV><A id=keep name=both>two  roles</A> text</DIV>\r\n"
              "<DIV><A name=only>plain   note</A> end</DIV>");
    book.doc.Undo();
    m.ChooseKind("all notes");
    m.Notes.Selected.assign(2, true);
    m.RemoveChosenNotes();
    // The mixed anchor stays a link; the plain note gives way to its text.
    EXPECT_EQ(book.Body(),
              "<DIV><A href=\"#both\">two  roles</A> text</DIV>\r\n"
              "<DIV>plain note end</DIV>");
    EXPECT_TRUE(book.box.Messages.empty());
    EXPECT_EQ(m.Notes.Count(), 0);
    // One undo takes the whole removal back.
    book.doc.Undo();
    EXPECT_EQ(book.Body(),
              "<DIV><A id=keep name=both href=\"#both\">two  roles</A> text</DIV>\r\n"
              "<DIV><A name=only>plain   note</A> end</DIV>");
}

TEST(NotesWindowEditing, RemoveAllTouchesOnlyTheRowsShown) {
    NotesBook book;
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("bad notes");
    m.RemoveAllNotes();
    m.ChooseKind("all notes");
    EXPECT_EQ(Shown(m.Notes),
              (Rows{"Note x|2", "Description|4", "Aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd|5",
                    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|5", "blank|6"}));
    // "remove all" of the links without a selected row: M6, the fields emptied.
    m.ChooseKind("empty links");
    m.Links.Selected.assign(m.Links.Count(), false);
    m.RemoveAllLinks();
    EXPECT_EQ(book.box.Messages, Rows{notes::Msg(notes::MsgId::RemoveAllLinksNoRow)});
    EXPECT_EQ(m.Fields.TotLinksT, "");
    EXPECT_EQ(m.Fields.HrefT, "");
    // With a row selected every empty link goes, the one to the removed
    // "dup" notes among them.
    m.ChooseKind("empty links");
    EXPECT_EQ(Shown(m.Links), (Rows{"to x|2", "to nothing|3", "web|3", "to dup|6"}));
    m.RemoveAllLinks();
    m.ChooseKind("all links");
    EXPECT_EQ(m.Links.Count(), 0);
    EXPECT_EQ(book.box.Messages.size(), 1u);
}

TEST(NotesWindowEditing, RemoveWithoutASelectedRowSaysSoAndChangesNothing) {
    NotesBook book;
    notes::NotesWindowModel m = book.Model();
    const std::string before = book.Body();
    // Lists without rows: no message.
    m.ChooseKind("nothing");
    m.RemoveChosenNotes();
    m.RemoveChosenLinks();
    m.RemoveAllNotes();
    EXPECT_TRUE(book.box.Messages.empty());
    EXPECT_EQ(m.Fields.TotBookmarksT, "");
    m.ChooseKind("bad notes");
    m.RemoveChosenNotes();
    m.ChooseKind("all links");
    m.Links.Selected.assign(m.Links.Count(), false);
    m.RemoveChosenLinks();
    EXPECT_EQ(book.box.Messages, (Rows{notes::Msg(notes::MsgId::RemoveNotesNoRow),
                                       notes::Msg(notes::MsgId::RemoveLinksNoRow)}));
    EXPECT_EQ(book.Body(), before);
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST(NotesWindowEditing, SetChangesTheChosenAnchorAndReselectsItsRows) {
    NotesBook book;
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("all notes");
    m.Notes.SelectOnly(2);  // "x "
    m.NotesClick();
    EXPECT_EQ(m.Fields.NameT, "x ");
    EXPECT_EQ(m.Fields.AnchorTypeT, "note");
    const std::string before = book.Body();
    struct Typed {
        const char* Name;
        const char* Href;
    };
    // Blanks only, and the texts as shown (blanks around them ignored): no change.
    for (const Typed t : {Typed{"  ", " "}, Typed{" x ", ""}}) {
        m.Fields.NameT = t.Name;
        m.Fields.HrefT = t.Href;
        m.ChosenAnchorName = "x";
        m.ChangeChosenAnchorAttributes();
        EXPECT_EQ(book.Body(), before);
    }
    // An emptied name keeps the old one; a typed target makes the note mixed.
    m.ChosenAnchorName = "x ";
    m.Fields.NameT = "";
    m.Fields.HrefT = " dup ";
    m.ChangeChosenAnchorAttributes();
    EXPECT_NE(book.Body().find("<A name=\"x \" href=\"#dup\">Note x</A>"), std::string::npos)
        << book.Body();
    EXPECT_EQ(m.Notes.Current, 2);
    EXPECT_TRUE(m.Notes.Selected[2]);
    EXPECT_EQ(m.Fields.AnchorTypeT, "mixed");
    EXPECT_EQ(m.Caption, " Notes and Links");
    // A link gets a name on Enter (the note is a link now too: row 0).
    m.ChooseKind("all links");
    m.Links.SelectOnly(1);
    m.LinksClick();
    m.Fields.NameT = "named";
    m.ChangeChosenAnchorAttributes();
    EXPECT_NE(book.Body().find("<A href=\"#x\" name=named>to x</A>"), std::string::npos)
        << book.Body();
    // An anchor changed since it was shown is left alone.
    m.ChooseKind("all links");
    m.Links.CurrentElement()->SetAttribute("name", "other");
    m.Fields.NameT = "again";
    const std::string now = book.Body();
    m.ChangeChosenAnchorAttributes();
    EXPECT_EQ(book.Body(), now);
}

TEST(NotesWindowEditing, NoFreeNoteNameLeavesTheBookAsItWas) {
    NotesBook book("<DIV>word</DIV>");
    notes::NotesWindowModel m = book.Model();
    m.MakeNoteName = [](html::Document&) { return std::string(); };
    book.SelectText("word");
    m.AddNote();
    EXPECT_EQ(book.box.Messages, Rows{notes::Msg(notes::MsgId::AddNoteNoFreeName)});
    EXPECT_EQ(book.Body(), "<DIV>word</DIV>");
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_FALSE(book.doc.CanUndo());
}

TEST(NotesWindowEditing, MessagesHaveBothWordings) {
    using notes::MsgId;
    for (MsgId id : {MsgId::AddNoteNoSelection, MsgId::AddLinkNoNote, MsgId::AddLinkNoText,
                     MsgId::RemoveNotesNoRow, MsgId::RemoveLinksNoRow, MsgId::RemoveAllLinksNoRow,
                     MsgId::AddNoteNoFreeName}) {
        EXPECT_EQ(notes::MsgIn(id, false).rfind("\"", 0), 0u);
        EXPECT_NE(notes::MsgIn(id, true), notes::MsgIn(id, false));
    }
    core::Settings().RusHelp = true;
    EXPECT_EQ(notes::Msg(MsgId::RemoveNotesNoRow),
              "сноска не удалена, т.к. она не была выбрана в окне \"notes\".");
    core::Settings().RusHelp = false;
    EXPECT_EQ(notes::Msg(MsgId::AddLinkNoText),
              "\"add link\" operation failed: nothing selected in the main window.\r\n"
              "In order to perform this operation\r\nselect first some text in the main window.");
}

}  // namespace

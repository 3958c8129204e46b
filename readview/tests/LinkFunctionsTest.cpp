/*
 * Exercises the links of a loaded book: note popups on hovering, jumps and browser calls on
 * clicking, and the reader's own bookmarks. Each test loads a small HTML book, points at an
 * element by its id and then checks what the recording windows were asked to do, together with the
 * shared state in Notes() and the session. That state outlives a single hover, so the fixture
 * resets the notes before and after each test, and the tests that loop over hover cases reset them
 * again for each case.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/Commands.h"
#include "platform/html/TextRange.h"
#include "readview/LinkFunctions.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using readview::Notes;

// The note window and the browser, recording what the links ask of them.
class FakeLinkWindows : public readview::ILinkWindows {
  public:
    void ShowCommentWin(html::Element& link) override { shownFor.push_back(&link); }
    void UnloadCommentWin() override { ++unloads; }
    // Only the length is noted and no timer runs, so a note stays shown until the test itself
    // hovers or closes it.
    void StartWaitUnload(int ms) override { waits.push_back(ms); }
    bool OpenInBrowser(const std::string& a) override {
        browsed.push_back(a);
        return true;
    }
    std::vector<html::Element*> shownFor;
    int unloads = 0;
    std::vector<int> waits;
    std::vector<std::string> browsed;
};

class LinkTest : public readviewtest::ReadingTest {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    // The base fixture is set up first and torn down last, so the notes are reset while the
    // document still stands.
    void SetUp() override {
        ReadingTest::SetUp();
        core::InitGlobalDefinitions();
        readview::ResetNotes();
    }
    void TearDown() override {
        readview::ResetNotes();
        ReadingTest::TearDown();
    }
    html::Element* ById(const std::string& id) { return doc.GetElementById(id); }
    // A point a little inside the element's first character.
    void Hover(const std::string& id) {
        html::Element* e = ById(id);
        ASSERT_NE(e, nullptr) << id;
        // Offsets are measured from the top of the document, while the hover takes a point in the
        // view, hence the scroll position is subtracted. An element at 1000 with the view scrolled
        // to 900 is pointed at with y = 105.
        readview::ShowNotePopupOnHover(doc, e->OffsetLeft() + 2, e->OffsetTop() - ScrollTop() + 5);
    }
    bool Click(const std::string& id) {
        html::Element* e = ById(id);
        EXPECT_NE(e, nullptr) << id;
        // The point is converted as in Hover. The result tells whether the link was followed
        // inside the book; a link handed to the browser gives false.
        return readview::FollowClickedLink(doc, e->OffsetLeft() + 2,
                                           e->OffsetTop() - ScrollTop() + 5);
    }
    // Builds the note straight from the first anchor of that name, without a hover, so neither a
    // link nor a window takes part. The anchor is passed as its index in the document's source
    // order.
    std::string NoteFor(const std::string& name) {
        readview::BuildNoteText(doc, doc.GetElementsByName(name).Item(0)->SourceIndex(),
                                readview::NoteStepLimit);
        return Notes().NoteHtml;
    }

    FakeLinkWindows windows;
    // Declared after windows, which it refers to: members are built in order and destroyed in
    // reverse, so the fake outlives it.
    core::UsingImplementer<readview::ILinkWindows> passedIn{readview::LinkWindows(), windows};
    // These four are references to the fake's own records, so clearing one here clears what the
    // fake has recorded.
    std::vector<html::Element*>& shownFor = windows.shownFor;
    int& unloads = windows.unloads;
    std::vector<int>& waits = windows.waits;
    std::vector<std::string>& browsed = windows.browsed;
};

// ---- the note's text

const char* const NoteBook =
    "<HTML><BODY>"
    "<DIV>Text<A id=l1 href=\"#n1\">1</A> and <A id=l2 href=\"#n2\">2</A></DIV>"
    "<SPAN id=NoteBlock>"
    "<DIV><A name=n1></A>First note</DIV>"
    "<DIV><A name=n2></A>Second note <A href=\"#back\">back</A></DIV>"
    "<DIV>more of the second</DIV>"
    "<DIV><A name=n3></A>Third note</DIV>"
    "</SPAN>"
    "<DIV>After the block</DIV>"
    "<SPAN id=NoteBlock><DIV><A name=t1>1</A> Text anchor one</DIV>"
    "<DIV><A name=t2>2</A> Text anchor two</DIV></SPAN>"
    "<SPAN id=NoteBlock><A name=w1></A>Whole <FONT color=red>block</FONT> note</SPAN>"
    "<DIV>Outside</DIV>"
    "<A name=d1></A><DIV>Div note</DIV><DIV>not this</DIV>"
    "<A name=h1></A><H2>Heading note</H2><DIV>not this either</DIV>"
    "<P><A name=p1>1)</A></P><P> </P><P>Para\x7Ftext</P><P>later</P>"
    "<A name=e1></A><P>&nbsp;</P><P> </P>"
    "</BODY></HTML>";

// Each case names an anchor, the pieces its note must hold and the pieces of neighbouring notes or
// tags it must not. Link tags are taken out but their text stays, with a space where a tag stood:
// the link "back" at the end of the second note is looked for as " back ".
TEST_F(LinkTest, BuildNoteTextTakesOnlyTheNoteOfItsAnchor) {
    Load(NoteBook);
    struct Case {
        const char* name;
        std::vector<std::string> has, hasNot;
    } cases[] = {
        // In a block: the following elements up to the next note.
        {"n1", {"First note"}, {"Second", "Third", "<A"}},
        {"n2", {"Second note", "more of the second", " back "}, {"First", "Third", "<A", "</A>"}},
        // The last note of a block stops at the block's bottom.
        {"n3", {"Third note"}, {"After the block", "Second"}},
        // Anchors with text of their own: the paragraph that holds one, alone.
        {"t1", {" 1 ", "Text anchor one"}, {"two", "After the block"}},
        {"t2", {" 2 ", "Text anchor two"}, {"one", "Outside"}},
        // A block that is the note as a whole, without its FONT tags.
        {"w1", {"Whole ", "block", " note", "<SPAN"}, {"<FONT", "</FONT>", "Outside"}},
        // Outside a block: a DIV or H2 alone.
        {"d1", {"Div note"}, {"not this"}},
        {"h1", {"Heading note", "<H2"}, {"not this either"}},
        // Otherwise the element and the next non-empty one; the marker
        // character comes out as a no-break space.
        {"p1", {"1)", "Para&nbsp;text"}, {"later", "<A", "\x7F"}},
    };
    // All cases run on one loaded book, so building a note must replace the text of the one
    // before; leftovers would show up in the hasNot pieces.
    for (const Case& c : cases) {
        const std::string note = NoteFor(c.name);
        for (const std::string& s : c.has)
            EXPECT_NE(note.find(s), std::string::npos) << c.name << " lacks " << s << ": " << note;
        for (const std::string& s : c.hasNot)
            EXPECT_EQ(note.find(s), std::string::npos) << c.name << " has " << s << ": " << note;
    }
    // Only empty elements after the anchor: no note, and no window.
    EXPECT_EQ(NoteFor("e1"), "");
    // The element at index 0 is no note's anchor, and the text must stay empty.
    readview::BuildNoteText(doc, 0, readview::NoteStepLimit);
    EXPECT_EQ(Notes().NoteHtml, "");
}

TEST_F(LinkTest, AMissingTargetGivesTheReportInEitherLanguage) {
    Load("<HTML><BODY><DIV><A id=l href=\"#gone\">1</A></DIV></BODY></HTML>");
    struct Case {
        bool russian;
        std::string expected;
    } cases[] = {
        {false,
         "<BR><DIV align=center><FONT color=black><B><FONT color=red>empty link: </FONT>"
         "href=\"#gone\"<BR><FONT color=red>note not found: </FONT>name=gone<BR><BR>"
         "It is recommended to fix this problem with \"Edit -> notes and links\"</B></FONT><DIV>"},
        {true, core::AnsiText("<BR><DIV align=center><FONT color=black><B><FONT color=red>пустой "
                              "линк: </FONT>href=\"#gone\"<BR><FONT color=red>потерянная ссылка: "
                              "</FONT>name=gone<BR><BR>Рекомендуется правка при помощи \"Edit -> "
                              "notes and links\"</B></FONT><DIV>")},
    };
    // A lost target still counts as a note: the report becomes the note's text, the window opens
    // beside the link and the href is remembered like that of a found note.
    for (const Case& c : cases) {
        // Without this the second round would hover over the href already shown, which opens
        // nothing, and the Russian text would never be built.
        readview::ResetNotes();
        shownFor.clear();
        core::Settings().RusHelp = c.russian;
        Hover("l");
        EXPECT_EQ(Notes().NoteHtml, c.expected);
        ASSERT_EQ(shownFor.size(), 1u);
        EXPECT_EQ(shownFor[0], ById("l"));
        EXPECT_TRUE(Notes().NoteWindowShown);
        EXPECT_EQ(Notes().LastNoteHref, "#gone");
    }
}

// ---- hovering

const char* const HoverBook =
    "<HTML><BODY>"
    "<DIV>Plain words here <A id=a1 href=\"#n1\">one</A> <A id=a2 href=\"#n2\">two</A></DIV>"
    "<DIV><A id=web href=\"page.htm#http://x.org\">web</A> "
    "<A id=webs href=\"x#see https:/y\">webs</A> <A id=ftp href=\"ftp://y\">ftp</A> "
    "<A id=descr href=\"#Vuvider_Book_Description_Name_False\">descr</A> "
    "<A id=nohref href=\"\">nolink</A></DIV>"
    "<DIV><A id=bl href=\"#n2\"><B id=bold>bold</B> words</A> <SPAN id=plain>plain</SPAN></DIV>"
    "<DIV><A name=n1></A>Note one</DIV><DIV><A name=n2></A>Note two</DIV>"
    "</BODY></HTML>";

// Each case hovers over its elements in turn and counts how often the window was opened. Repeats
// are told by the href and not by the element: the link around the bold word and a2 both point to
// "#n2", so moving from one to the other opens only one window.
TEST_F(LinkTest, HoverShowsNotesOfNoteLinksOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> hovers;
        size_t shown;
        const char* lastHref;
    } cases[] = {
        {"web link anywhere in the href", {"web"}, 0, ""},
        {"https:/ inside the href", {"webs"}, 0, ""},
        {"ftp:/", {"ftp"}, 0, ""},
        {"the description link", {"descr"}, 0, ""},
        {"the same href twice", {"a1", "a1"}, 1, "#n1"},
        {"a bold word inside a link", {"bold"}, 1, "#n2"},
        {"another link replaces the note", {"a1", "a2"}, 2, "#n2"},
        {"a link after the bold one's twin keeps it", {"bold", "a2"}, 1, "#n2"},
    };
    for (const Case& c : cases) {
        readview::ResetNotes();
        shownFor.clear();
        Load(HoverBook);
        for (const std::string& id : c.hovers) Hover(id);
        EXPECT_EQ(shownFor.size(), c.shown) << c.what;
        // For links that are no notes the href must stay empty as well, so that they leave no
        // trace for the next hover.
        EXPECT_EQ(Notes().LastNoteHref, c.lastHref) << c.what;
        EXPECT_EQ(Notes().NoteWindowShown, c.shown > 0) << c.what;
    }
    // The note shown for the bold word is its link's, and the window stands by the link.
    readview::ResetNotes();
    shownFor.clear();
    Hover("bold");
    ASSERT_EQ(shownFor.size(), 1u);
    // The element passed on is the enclosing link, not the B element under the pointer.
    EXPECT_EQ(shownFor[0], ById("bl"));
    EXPECT_NE(Notes().NoteHtml.find("Note two"), std::string::npos);
    EXPECT_EQ(Notes().NoteHtml.find("Note one"), std::string::npos);
}

TEST_F(LinkTest, HoverOpensNothingWhileSelectingOrSwitchedOff) {
    Load(HoverBook);
    // A selection of 17 characters (136 px) is the reader selecting text.
    html::TextRange words = html::CreateTextRange(&doc);
    ASSERT_TRUE(words.FindText("Plain words here "));
    words.Select();
    Hover("a1");
    EXPECT_TRUE(shownFor.empty());
    // A narrow selection (3 characters, 24 px) does not stop it.
    ASSERT_TRUE(words.FindText("Pla"));
    words.Select();
    Hover("a1");
    // This also shows that the blocked hover did not remember "#n1"; otherwise the second one
    // would pass for a repeat and open nothing.
    EXPECT_EQ(shownFor.size(), 1u);

    readview::ResetNotes();
    shownFor.clear();
    // The selection is dropped so that the setting alone can be what stops the note.
    html::GetSelection(&doc).Empty();
    core::Settings().PopUpNotes = 0;
    Hover("a2");
    EXPECT_TRUE(shownFor.empty());
    EXPECT_FALSE(Notes().NoteWindowShown);
}

// Follows one note through its life: nothing open, open, waiting to close, closed by an empty
// link, opened again and closed by a press. The steps build on each other, so their order matters.
TEST_F(LinkTest, LeavingTheLinksStartsTheWaitAndAPressCloses) {
    Load(HoverBook);
    Hover("plain");
    EXPECT_TRUE(waits.empty()) << "nothing is shown: no wait";
    Hover("a1");
    // Set by hand, as if the pointer had been over the note window, to see that the next move over
    // the book clears it.
    Notes().PointerOverNote = true;
    Hover("plain");
    EXPECT_EQ(waits, std::vector<int>{readview::NoteWaitUnloadMs});
    EXPECT_FALSE(Notes().PointerOverNote) << "every move over the book clears it";
    // Leaving the link only starts the wait; the note still counts as shown until something closes
    // it.
    EXPECT_TRUE(Notes().NoteWindowShown);
    // A link with an empty href closes the window at once.
    Hover("nohref");
    EXPECT_FALSE(Notes().NoteWindowShown);
    // Forgetting the href is what lets the same link a1 open its note again in the next step.
    EXPECT_EQ(Notes().LastNoteHref, "");
    Hover("a1");
    // The count is taken here because only the difference made by CloseNotePopup matters, not what
    // earlier hovers have added.
    const int before = unloads;
    readview::CloseNotePopup();
    EXPECT_EQ(unloads, before + 1);
    EXPECT_FALSE(Notes().NoteWindowShown);
    readview::CloseNotePopup();
    EXPECT_EQ(unloads, before + 1) << "nothing open: nothing to close";
}

// ---- clicking

TEST_F(LinkTest, ClickFollowsInternalLinksAndHandsWebTargetsToTheBrowser) {
    std::string book =
        "<HTML><BODY><DIV><A id=web href=\"#http://x\">web</A> "
        "<A id=webs href=\"#https://x\">webs</A> <A id=gone href=\"#nowhere\">gone</A> "
        "<A id=go href=\"#far\"><B id=inner>far</B></A> <SPAN id=txt>text</SPAN></DIV>";
    // Eighty lines push the targets well below the first page, so a followed link has to scroll to
    // bring one into view.
    for (int i = 0; i < 80; ++i)
        book += "<DIV id=line" + std::to_string(i) + ">Line " + std::to_string(i) + "</DIV>";
    book += "<DIV><A name=far></A>Far target</DIV><DIV><A name=\"https://x\"></A>Named</DIV>";
    Load(book + "</BODY></HTML>");
    struct Case {
        const char* id;
        bool result;
        std::vector<std::string> browsed;
    } cases[] = {
        {"web", false, {"http://x"}},
        {"webs", true, {}},  // a name in the book, not an address
        {"gone", false, {}},
        {"line20", false, {}},  // no link within ten elements before it
        {"inner", true, {}},    // the link before the clicked bold word
    };
    for (const Case& c : cases) {
        browsed.clear();
        // Every case starts from the top, so that a click which is not followed can be told by the
        // view still standing at 0.
        ScrollTo(0);
        // Looking for the link and its target must not edit the book; an unchanged version number
        // proves it. Nor may a selection be left over, which would show as highlighted text.
        const uint64_t version = doc.Version();
        EXPECT_EQ(Click(c.id), c.result) << c.id;
        EXPECT_EQ(browsed, c.browsed) << c.id;
        EXPECT_EQ(doc.Version(), version) << c.id << " changed the book";
        EXPECT_EQ(html::GetSelection(&doc).Type(), "None") << c.id;
        if (!c.result) {
            EXPECT_EQ(ScrollTop(), 0) << c.id;
        }
    }
    // The found target is in view.
    ScrollTo(0);
    ASSERT_TRUE(Click("go"));
    // The anchor itself is empty, so the position is taken from the DIV that holds it.
    const html::Element* far = doc.GetElementsByName("far").Item(0)->ParentElement();
    EXPECT_GT(ScrollTop(), 0);
    // The target's top must lie from the view's top edge up to, but not including, its bottom
    // edge.
    EXPECT_GE(far->OffsetTop(), ScrollTop());
    EXPECT_LT(far->OffsetTop(), ScrollTop() + doc.Body()->ClientHeight());
}

// The special link of the VuviderBook description opens its window when the
// book has its kept description, and is never followed.
TEST_F(LinkTest, TheDescriptionLinkOpensTheKeptDescription) {
    core::TempProgramFolder folder;
    core::ResetSession();
    core::Session().BookFolder = folder.Path();
    // The kept description is looked for beside the book under a name made from the book's:
    // story.html0 goes with storyDescription.html0, the file written further down.
    core::Session().LoadedPath = folder / "story.html0";
    int opened = 0;
    // The handler holds a reference to the local counter, so it must be unregistered before the
    // test returns.
    mainwin::RegisterCommand("ShowFf2Description",
                             [&opened](const mainwin::CommandArgs&) { ++opened; });
    // The book also holds an anchor with the link's target name, so an ordinary link would be
    // followed here and give true.
    Load(
        "<HTML><BODY><DIV align=center><A id=\"Vuvider_Book_Description||link\" "
        "href=\"#Vuvider_Book_Description_Name_False\">Vuvider Book Description</A></DIV>"
        "<DIV><A name=Vuvider_Book_Description_Name_False></A>Text</DIV></BODY></HTML>");
    // The link has an id but no name; the lookup by name has to find it by that id.
    html::Element* link = doc.GetElementsByName("Vuvider_Book_Description||link").Item(0);
    ASSERT_NE(link, nullptr);
    const int x = link->OffsetLeft() + 2, y = link->OffsetTop() + 5;
    EXPECT_FALSE(readview::FollowClickedLink(doc, x, y));
    EXPECT_EQ(opened, 0) << "no kept description";
    core::WriteWholeFile(folder / "storyDescription.html0", "<HTML><BODY>kept</BODY></HTML>");
    // The result is false even when the description opens, since the view does not move inside the
    // book.
    EXPECT_FALSE(readview::FollowClickedLink(doc, x, y));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(html::GetSelection(&doc).Type(), "None");
    EXPECT_TRUE(browsed.empty());
    mainwin::UnregisterCommand("ShowFf2Description");
    core::ResetSession();
}

// ---- reader bookmarks

TEST_F(LinkTest, SetBookmarkWrapsTheSelectionInAFreshReaderAnchor) {
    // Keeps the messages in a list, so the failure text can be compared.
    core::ScriptedMsgBox boxes;
    core::SetMsgBoxHost(&boxes);
    Load(
        "<HTML><BODY><DIV>Some <A name=rBmk_123456>two words</A> and more words</DIV>"
        "</BODY></HTML>");
    // Starting from a saved book without undo steps makes both outcomes visible: a refused
    // bookmark leaves it saved, a made one clears the flag and adds one step.
    core::Session().BookSaved = true;
    core::Session().UndoStepCount = 0;
    // Nothing is selected yet, so this first call must only report the failure and add no anchor.
    readview::AddReaderBookmark(doc);
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Messages[0],
              "\"add bookmark\" operation failed: no word selected in the main window.\r\n"
              "In order to perform this operation\r\n"
              "select first some word in the main window.");
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(doc.GetElementsByTagName("A").Length(), 1);

    html::TextRange r = html::CreateTextRange(&doc);
    ASSERT_TRUE(r.FindText("more words"));
    r.Select();
    readview::AddReaderBookmark(doc);
    EXPECT_EQ(boxes.Messages.size(), 1u);
    std::vector<html::Element*> made;
    // Leaves out the anchor the book came with. If the new one had been given the same name it
    // would be left out too, and the count of one would fail.
    for (html::Element* a : doc.GetElementsByTagName("A"))
        if (a->Name() != "rBmk_123456") made.push_back(a);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(std::regex_match(made[0]->Name(), std::regex("rBmk_[0-9]{6}")));
    EXPECT_EQ(made[0]->InnerText(), "more words");
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    // The host is a local object, so it is taken out before it goes out of scope.
    core::SetMsgBoxHost(nullptr);
}

}  // namespace

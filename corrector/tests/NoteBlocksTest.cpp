// Note blocks marked and unmarked on a small model book laid out by the
// headless surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/FormatSelection.h"
#include "corrector/NoteBlocks.h"
#include "corrector/tests/TextBook.h"
#include "editops/EditopsHooks.h"
#include "editops/SelectionModel.h"
#include "editops/tests/StatusWindow.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace corrector {
namespace {

using fixtures::EmptyPar;
using fixtures::Par;

// Builds one numbered note: Note(1, "First.") puts <A name=n1>1</A> and the text into a paragraph.
// The named anchor matters, since MarkNoteBlock refuses a selection that has none.
std::string Note(int n, const std::string& text) {
    return Par("<A name=n" + std::to_string(n) + ">" + std::to_string(n) + "</A> " + text);
}
// The markup a marked block must have: one span with the block's id around one coloured font. The
// colour repeats the NoteBlockColor that SetUp chooses, so the two have to change together.
std::string Block(const std::string& content) {
    return "<SPAN id=NoteBlock><FONT color=#808080>" + content + "</FONT></SPAN>";
}
// Holds only a link to a note, not a named anchor. It opens the body in nearly every book here,
// which makes it child 0 and puts the first note or block at child 1.
const std::string Story = Par("Story text<A href=\"#n1\">1</A> goes on.");

// Gives the commands a laid-out book and replaces the parts they report to: the message box, the
// status window and the element browser. The commands reach these through global hooks that point
// at members of the fixture, so a hook must not outlive its test.
class NoteBlockTest : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    // The globals are initialised before the record defaults, which take them as an argument. The
    // two colours follow the defaults so that no default can replace them; the expected markup
    // below spells out both values.
    void SetUp() override {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::Settings().NoteBlockColor = "#808080";
        core::Settings().TitleColor = "#001950";
        core::ResetForm1();
        editops::ResetClickSelection();
        bookdoc::ResetEditorDisplay();
        // The undo mark is reached through a function and lasts beyond one test, so it is emptied
        // here to keep a mark from an earlier book out of this one.
        CountedUndoMark() = {};
        RegisterUndoCounting();
        // The lambda captures the fixture itself and hands out its document, so TearDown has to
        // clear it before the fixture goes away.
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        core::SetMsgBoxHost(&box);
        editops::CorrectorWork().Use(&browser);
        doc.SetSurface(&surface);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown has run, so the box, the browser and the
        // document still exist while the pointers to them are withdrawn.
        core::SetMsgBoxHost(nullptr);
        editops::CorrectorWork().Use(nullptr);
        bookdoc::LiveDocHooks().FileDoc.Clear();
        bookdoc::UndoSteps().Use(nullptr);
    }
    // Starts each book from values that a command visibly changes: saved, with 7 undo steps. The
    // successful commands below leave 1 or 2, so a 7 afterwards means the counter was not touched.
    // Messages and refreshes are cleared last, so nothing that loading causes is counted.
    void Load(const std::string& body) {
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
        core::Session().UndoStepCount = 7;
        box.Messages.clear();
        refreshes = 0;
    }
    std::string Body() const { return doc.Body()->InnerHtml(); }
    // Passes expected markup through a second document, so that both sides of a comparison are
    // written by the same engine. Comparing with the hand-written string instead would fail on
    // mere differences of spelling, such as quotes or letter case.
    static std::string AsEngineWrites(const std::string& body) {
        html::Document other;
        other.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        return other.Body()->InnerHtml();
    }
    html::Element* Child(int i) const { return doc.Body()->Children().Item(i); }
    // The whole text of the elements from `first` to `last`, as a double
    // click and a Shift+click select them.
    void SelectElements(html::Element* first, html::Element* last) {
        // The first range covers the first element, and its end is then pulled to the end of the
        // second range, so everything between is selected too. A failed ASSERT leaves only this
        // helper, and the calling test continues with the selection it had.
        html::TextRange r(&doc, 0, 0), end(&doc, 0, 0);
        ASSERT_TRUE(r.MoveToElementText(first));
        ASSERT_TRUE(end.MoveToElementText(last));
        r.SetEndPoint("EndToEnd", end);
        r.Select();
    }
    void SelectChildren(int first, int last) { SelectElements(Child(first), Child(last)); }

    editops::fakes::StatusWindow window;
    core::ScriptedMsgBox box;
    html::HeadlessSurface surface;
    html::Document doc;
    // Counts the element browser's refreshes.
    struct Browser : editops::ICorrectorWork {
        int refreshes = 0;
        void RefreshElementBrowser() override { ++refreshes; }
    } browser;
    // Another name for the counter inside the browser, so setting it to 0 in Load resets the count
    // itself. It must be declared after the browser, which it is bound to.
    int& refreshes = browser.refreshes;
};

TEST_F(NoteBlockTest, MarkingCleansTheSelectedNotes) {
    // An empty paragraph as it stands while no-break spaces are shown: four 0x7F characters take
    // their place. The last case also sets this string as the editor's empty paragraph markup, so
    // the cleaning has to recognise and keep that form.
    const std::string shownEmpty = "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV>";
    struct Case {
        const char* name;
        std::vector<std::string> notes;  // the selected elements, after the story
        std::string block;               // the block's content
        bool markersShown = false;
    } cases[] = {
        {"adjacent empty paragraphs merged",
         {Note(1, "First."), EmptyPar, EmptyPar, Note(2, "Second.")},
         Note(1, "First.") + EmptyPar + Note(2, "Second.")},
        {"a leading empty paragraph dropped",
         {EmptyPar, Note(1, "First."), Note(2, "Second.")},
         Note(1, "First.") + Note(2, "Second.")},
        {"a line break inside a note",
         {Par("<A name=n1>1</A> First<BR>line two.")},
         Par("<A name=n1>1</A> First" + EmptyPar + "line two.")},
        {"structure spans and colours inside dropped",
         {Note(1, "First."),
          "<SPAN id=title><DIV align=center><FONT color=#001950>More</FONT></DIV></SPAN>",
          Note(2, "Second.")},
         Note(1, "First.") + "<DIV align=center>More</DIV>" + Note(2, "Second.")},
        {"shown no-break markers",
         {Note(1, "First."), shownEmpty, shownEmpty, Note(2, "Second.")},
         Note(1, "First.") + shownEmpty + Note(2, "Second."),
         true},
    };
    // The cases share one fixture. The display is reset for each of them, or the markers switched
    // on by one case would still be on in whichever followed it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bookdoc::ResetEditorDisplay();
        if (c.markersShown) {
            bookdoc::EditorDisplay().NbspMarkersShown = true;
            bookdoc::EditorDisplay().EmptyParagraphMarkup = shownEmpty;
        }
        std::string body = Story;
        for (const std::string& n : c.notes) body += n;
        Load(body);
        // The story is child 0, so the notes are children 1 to size: four strings in the case give
        // the selection 1 to 4.
        SelectChildren(1, static_cast<int>(c.notes.size()));
        MarkNoteBlock(doc);
        EXPECT_EQ(Body(), AsEngineWrites(Story + Block(c.block)));
        EXPECT_EQ(box.Messages, std::vector<std::string>{});
        // The count depends on how much was selected. The line break case has a single paragraph
        // and leaves 1; the others select three or four elements and leave 2.
        EXPECT_EQ(core::Session().UndoStepCount, c.notes.size() > 1 ? 2 : 1);
        EXPECT_FALSE(core::Session().BookSaved);
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(window.panels["SymNum"], "note block");
    }
}

// Each refusal shows its message in the interface language and leaves the
// book as it was.
TEST_F(NoteBlockTest, RefusalsShowTheirMessageInBothLanguages) {
    // The children by number: 0 the story, 1 the note, 2 and 3 the paragraphs without an anchor.
    // In the marked book child 1 is the whole block and child 2 the text after it. The selections
    // below rely on these places.
    const std::string book = Story + Note(1, "First.") + Par("Plain text.") + Par("More.");
    const std::string marked = Story + Block(Note(1, "First.")) + Par("After.");
    // What is selected before the command runs. FromTheStory begins in child 0 and ends with the
    // block, so it contains the block and must still be refused, because of where it starts.
    enum Selection { Nothing, PartOfTheNote, PlainParagraphs, TheNote, FromTheStory };
    struct Case {
        const char* name;
        std::string book;
        Selection selection;
        // Marking, unmarking and unmarking all share one signature, so a plain function pointer
        // lets a single table drive all three.
        void (*run)(html::Document&);
        std::string english, russian;  // the first line
    } cases[] = {
        {"mark: nothing selected", book, Nothing, MarkNoteBlock, "Error: bad selection.",
         "Ошибка: неправильный выбор блока сносок."},
        {"mark: part of a note paragraph", book, PartOfTheNote, MarkNoteBlock,
         "Error: bad selection.", "Ошибка: неправильный выбор блока сносок."},
        {"mark: no anchor", book, PlainParagraphs, MarkNoteBlock,
         "Error: no bookmarks inside selection",
         "Ошибка: внутри выбранного фрагмента нет закладок "},
        {"unmark: no block in the book", book, TheNote, UnmarkNoteBlock,
         "no note blocks - nothing to remove", "Не найден блок сносок"},
        {"unmark all: no block in the book", book, Nothing, UnmarkAllNoteBlocks,
         "no note blocks - nothing to remove", "Не найден блок сносок"},
        {"unmark: nothing selected", marked, Nothing, UnmarkNoteBlock,
         "Error: the note block is not selected.", "Ошибка: не выбран блок сносок."},
        {"unmark: selection starts before the block", marked, FromTheStory, UnmarkNoteBlock,
         "Error: the note block is not selected.", "Ошибка: не выбран блок сносок."},
    };
    for (const Case& c : cases) {
        for (const bool russian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (russian ? " (Russian)" : ""));
            core::Settings().RusHelp = russian;
            Load(c.book);
            const std::string before = Body();
            if (c.selection == PartOfTheNote) {
                html::TextRange r(&doc, 0, 0);
                ASSERT_TRUE(r.MoveToElementText(Child(1)));
                // Pulls the end back three characters, so the selection stops inside the note's
                // text. The anchor is still selected, which shows that a paragraph taken in part
                // is refused even when it has one.
                r.MoveEnd("character", -3);
                r.Select();
            } else if (c.selection != Nothing) {
                // The comparison with TheNote yields 1 or 0 and serves as the index.
                // PlainParagraphs selects children 2 to 3, TheNote 1 to 1 and FromTheStory 0 to 1.
                const int first = c.selection == PlainParagraphs ? 2 : c.selection == TheNote;
                SelectChildren(first, c.selection == PlainParagraphs ? 3 : 1);
            }
            c.run(doc);
            // An ASSERT, because the next line reads the first message and must not run on an
            // empty list. It also rules out a second message.
            ASSERT_EQ(box.Messages.size(), 1u);
            const std::string& shown = box.Messages[0];
            // Only the text before the first line break is compared. For a message of one line,
            // find returns npos and substr takes the whole of it.
            EXPECT_EQ(shown.substr(0, shown.find("\r\n")), russian ? c.russian : c.english);
            EXPECT_EQ(Body(), before);
            EXPECT_TRUE(core::Session().BookSaved);
            EXPECT_EQ(core::Session().UndoStepCount, 7);
        }
    }
}

TEST_F(NoteBlockTest, UnmarkingTheSelectedBlockIsOneUndoStep) {
    Load(Story + Block("<DIV align=center>Notes</DIV>" + Note(1, "First.") + Note(2, "Second.")) +
         Par("After."));
    // An edit before the command, which its undo must leave alone.
    Child(2)->SetOuterHtml(Par("Changed."));
    // Taken after the edit of child 2, so the undo at the end has to stop here. Going back to the
    // book as loaded would bring "After." back and fail the comparison.
    const std::string beforeUnmark = Body();
    // All() lists the descendants in source order: item 0 is the block's font element and item 1
    // the centred heading inside it. The check on the next line guards that count.
    html::Element* heading = doc.GetElementById("NoteBlock")->All().Item(1);
    ASSERT_TRUE(heading->Is("DIV"));
    // Only the heading is selected, yet the whole block is unmarked, so a selection inside the
    // block is enough to name it.
    SelectElements(heading, heading);
    UnmarkNoteBlock(doc);
    // Besides losing the span and the grey font, the centred paragraph becomes a title in
    // TitleColor. The notes return to plain paragraphs with their anchors, and the earlier edit
    // remains.
    EXPECT_EQ(Body(), AsEngineWrites(
                          Story +
                          "<SPAN id=title><DIV align=center><FONT color=#001950>Notes</FONT></DIV>"
                          "</SPAN>" +
                          Note(1, "First.") + Note(2, "Second.") + Par("Changed.")));
    EXPECT_EQ(doc.GetElementsByName("NoteBlock").Length(), 0);
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), beforeUnmark);
}

TEST_F(NoteBlockTest, UnmarkAllTakesEveryBlockInOneUndo) {
    core::TempProgramFolder folder;
    const std::string book = Story + Block(Note(1, "First.")) + Par("Between.") +
                             Block(Note(2, "Second.") + Note(3, "Third."));
    Load(book);
    const std::string original = Body();
    UnmarkAllNoteBlocks(doc);
    EXPECT_EQ(Body(), AsEngineWrites(Story + Note(1, "First.") + Par("Between.") +
                                     Note(2, "Second.") + Note(3, "Third.")));
    // The counter stands at 2, yet the single undo below brings back both blocks.
    EXPECT_EQ(core::Session().UndoStepCount, 2);
    EXPECT_EQ(window.shown, "...removing note blocks...");
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), original);

    // A block whose id is not on a span stays a block after its rewrite: it
    // is named in the error log and the command still ends.
    Load("<DIV id=NoteBlock>" + Note(1, "First.") + "</DIV>" + Block(Note(2, "Second.")));
    UnmarkAllNoteBlocks(doc);
    // The block that remains is the DIV. With no span left in the book, the second block was
    // unmarked although the first could not be, so one failure does not stop the pass.
    EXPECT_EQ(doc.GetElementsByName("NoteBlock").Length(), 1);
    EXPECT_EQ(doc.GetElementsByTagName("SPAN").Length(), 0);
    const std::string log = core::ReadWholeFile(core::Core().ErrorLogFile);
    EXPECT_NE(log.find("note block not unmarked"), std::string::npos) << log;
}

}  // namespace
}  // namespace corrector

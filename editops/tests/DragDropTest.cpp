/*
 * Drives the dragging of elements, the dropping of picture files and the double-click on inline
 * pictures against a small headless book. DragBook selects elements, copies them the way a drag
 * does and turns a child index into a drop point; the tests then read the outcome back from the
 * body, the undo count, BookSaved and the recorded message boxes. The selection and the drag
 * content have to be in place before MoveDraggedElements is called. Settings, session and click
 * selection are global and reset by the ElementBook constructor, so the case tables build a new
 * book per pass and change settings only after that.
 */
#include <gtest/gtest.h>

#include <string>

#include "ElementBook.h"
#include "core/BookSession.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "editops/DragDrop.h"
#include "editops/ElementClipboard.h"
#include "platform/imaging/Imaging.h"

using namespace editops;
using fakes::FiveParagraphs;
using fakes::Paragraph;

namespace {

// Adds drag helpers, recorded message boxes and counted beeps to ElementBook. The message box host
// is a global pointer to the boxes member, so the constructor sets it once the members exist and
// the destructor clears it before they go.
class DragBook : public fakes::ElementBook {
  public:
    explicit DragBook(const std::string& body = FiveParagraphs) : ElementBook(body) {
        core::SetMsgBoxHost(&boxes);
    }
    ~DragBook() { core::SetMsgBoxHost(nullptr); }
    // A point in the middle of the first line of top element i.
    struct Point {
        int X = 0, Y = 0;
    };
    // The point is worked out from the present layout, so it has to be taken before a move changes
    // which child stands at index i. 40 right of the left edge and 5 below the top keeps it within
    // the first line.
    Point In(int i) {
        const html::Rect r = Child(i)->BoundingRect();
        return {r.Left + 40, r.Top + 5};
    }
    // Selects the whole elements from i to j and starts a drag there.
    void DragElements(int i, int j) {
        // An end offset of -1 reaches the end of j's text, so the selection covers the elements
        // completely. The copy that follows is not a cut and has the drag flag set, so the book
        // itself stays as it is.
        Select(Child(i), 0, Child(j), -1);
        CutCopySelection(doc, false, true);
    }
    // The drag content as the clipboard gives it.
    void DragContent(const std::string& content) { corrector.ClipboardText = content; }
    // The texts of the selected complete elements ("" when the selection
    // covers none exactly).
    std::string SelectedElements() {
        // A move is expected to leave the moved elements selected, and this reads that back
        // through the same bounds function the editing code offers. Other coverages, such as
        // CoverOneInside, give "", so a selection that is off by a part of an element fails the
        // comparison.
        const ElementBounds b = GetSelectionElementBounds(doc, nullptr, false);
        if (b.Coverage != CoverOne && b.Coverage != CoverRun) return "";
        std::string out;
        for (int i = 0; i < doc.Body()->Children().Length(); ++i) {
            // First and Last are source indexes, not child positions, so the element's own
            // SourceIndex is compared and not i.
            const int index = Child(i)->SourceIndex();
            if (index >= b.First && index <= b.Last)
                out += fakes::BuilderText(Child(i)->OuterHtml()) + "|";
        }
        return out;
    }

    core::ScriptedMsgBox boxes;
    // Has to stand before countedBeeps, which is initialised from it and counts into it.
    int beeps = 0;
    core::CountedBeeps countedBeeps{beeps};
};

TEST(MoveDraggedElements, WholeElementsGoBeforeTheElementAtTheDropPointAndStaySelected) {
    struct Case {
        const char* name;
        int first, last, dropOn;
        const char* texts;
        const char* selected;
    };
    // The indexes count the children before the move. Dragging 1 onto 3 puts "Two two." before
    // "Four.", which gives One, Three, Two, Four, Five; a drop on the last paragraph likewise
    // lands before it, so "Five is a word here." stays last.
    const Case cases[] = {
        {"one paragraph below the next", 1, 1, 3,
         "One one.|Three.|Two two.|Four.|Five is a word here.|", "Two two.|"},
        {"three paragraphs up", 2, 4, 0, "Three.|Four.|Five is a word here.|One one.|Two two.|",
         "Three.|Four.|Five is a word here.|"},
        {"two paragraphs down to the end", 0, 1, 4,
         "Three.|Four.|One one.|Two two.|Five is a word here.|", "One one.|Two two.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragBook book;
        book.DragElements(c.first, c.last);
        const DragBook::Point at = book.In(c.dropOn);
        MoveDraggedElements(book.doc, at.X, at.Y);
        EXPECT_EQ(book.Texts(), c.texts);
        EXPECT_EQ(book.SelectedElements(), c.selected);
        // Undo() runs as many steps as were last reported, so this count also decides whether the
        // book is fully restored further down.
        EXPECT_EQ(book.undoSteps, 2);
        EXPECT_FALSE(core::Session().BookSaved);
        EXPECT_FALSE(ClickSelection().PlainClickSelection);
        EXPECT_TRUE(book.boxes.Messages.empty());
        // The two steps give the book back as it was.
        book.Undo();
        EXPECT_EQ(book.Texts(), "One one.|Two two.|Three.|Four.|Five is a word here.|");
    }
}

TEST(MoveDraggedElements, PartOfAnElementMovesOnlyAsPlainText) {
    struct Case {
        const char* name;
        const char* content;
        bool bothSettingsOff;
        const char* texts;
        int undo;
        bool message;
    };
    // The expected texts where nothing may move. With both import settings off the texts stay too,
    // yet one undo step is reported and the book counts as unsaved.
    const char* const Unchanged = "One one.|Two two.|Three.|Four.|Five is a word here.|";
    const Case cases[] = {
        {"plain text into another paragraph", "word", false,
         "One one.|Two two.|Three.|Four.|Five is a here.|", 2, false},
        {"markup: selection error", "<B>word</B>", false, Unchanged, 0, true},
        {"no-break space counts as markup", "word&nbsp;", false, Unchanged, 0, true},
        {"both import settings off", "word", true, Unchanged, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragBook book;
        // Set after the book is built, because its constructor resets the settings and turns
        // KeepBookFormat on.
        core::Settings().KeepBookFormat = core::Settings().ReformatHTML = !c.bothSettingsOff;
        // "word" of the last paragraph: part of one element.
        const std::string five = book.Child(4)->InnerText();
        // InnerText holds the four indent characters as well, so "word" is found at 4 + 10 = 14
        // and the selection runs from 14 to 18.
        book.Select(book.Child(4), static_cast<int>(five.find("word")), book.Child(4),
                    static_cast<int>(five.find("word") + 4));
        // Precondition of the whole table: if the selection covered the complete element, the move
        // would take the other path and the cases would prove nothing.
        ASSERT_EQ(GetSelectionElementBounds(book.doc, nullptr, false).Coverage, CoverOneInside);
        book.DragContent(c.content);
        // Set to true beforehand so that the check for false shows that the call clears it, in the
        // refused cases too.
        ClickSelection().PlainClickSelection = true;
        const DragBook::Point at = book.In(0);
        MoveDraggedElements(book.doc, at.X, at.Y);
        std::string texts = book.Texts();
        // The exact letter at which the word lands depends on the layout, so this case only checks
        // that the first paragraph holds it. With "word" taken out again, the rest must read as
        // before the drop, less the word in the last paragraph.
        if (std::string(c.name) == "plain text into another paragraph") {
            // The text stands in the first paragraph where it was dropped.
            EXPECT_NE(book.Child(0)->InnerText().find("word"), std::string::npos)
                << book.Child(0)->InnerText();
            core::ReplaceAll(texts, "word", "");
            EXPECT_EQ(texts, "One one.|Two two.|Three.|Four.|Five is a here.|");
        } else {
            EXPECT_EQ(texts, c.texts);
        }
        EXPECT_EQ(book.undoSteps, c.undo);
        EXPECT_EQ(core::Session().BookSaved, c.undo == 0);
        EXPECT_FALSE(ClickSelection().PlainClickSelection);
        // ASSERT and not EXPECT, since Shown[0] is read next and must exist.
        ASSERT_EQ(book.boxes.Shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            const core::MsgBoxRequest& box = book.boxes.Shown[0];
            EXPECT_EQ(box.Title, "Foliocrafter: selection error");
            EXPECT_EQ(box.Alignment, core::MsgAlign::Left);
            EXPECT_EQ(box.Message,
                      "Only complete element(s) can be moved\r\n"
                      "     to select a single complete element:\r\n"
                      "double-click on the element\r\n"
                      "     to select multiple complete elements:\r\n"
                      "double-click on the first element then Shift+click on the last element");
        }
    }
}

TEST(MoveDraggedElements, DropOnTheDraggedElementsChangesNothing) {
    struct Case {
        const char* name;
        int first, last, dropOn, x;
    };
    // x is the distance from the left edge of the element dropped on. With x = 1 the point is at
    // the very start of the selection, the edge where "before this element" and "where it already
    // is" are the same place.
    const Case cases[] = {
        {"the selection's own start", 1, 1, 1, 1},
        {"inside the dragged run", 1, 3, 2, 40},
        {"the run's last element", 1, 3, 3, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragBook book;
        book.DragElements(c.first, c.last);
        const html::Rect r = book.Child(c.dropOn)->BoundingRect();
        MoveDraggedElements(book.doc, r.Left + c.x, r.Top + 5);
        EXPECT_EQ(book.Texts(), "One one.|Two two.|Three.|Four.|Five is a word here.|");
        // A drop that changes nothing must not leave an undo step or mark the book as unsaved.
        EXPECT_EQ(book.undoSteps, 0);
        EXPECT_TRUE(core::Session().BookSaved);
    }
}

// A 400 x 300 picture beside the book, and a book with an empty line.
class PictureDropBook : public DragBook {
  public:
    PictureDropBook() : DragBook(Paragraph("First.") + "<BR>" + Paragraph("Second.")) {
        // The file lies in the program folder and not in the book folder, so a copy found in the
        // book folder later can only come from the insertion.
        picture = dir / "photo.png";
        imaging::Picture p;
        p.Create(400, 300, {10, 20, 30});
        p.Save(core::ToFsPath(picture), "PNG");
    }
    std::string picture;
};

TEST(InsertDroppedPictureFile, CentredPictureBeforeTheParagraphOrAfterTheEmptyLine) {
    struct Case {
        const char* name;
        int dropOn;
        int width;
        const char* layout;  // the top elements, the picture block as IMG
    };
    // The children are First. (0), BR (1) and Second. (2). A drop on the BR goes after it and a
    // drop on Second. goes before it, so cases two and three end in the same layout.
    const Case cases[] = {
        {"on a paragraph: before it", 0, 200, "IMG|First.|BR|Second.|"},
        {"on the empty line: after it", 1, 200, "First.|BR|IMG|Second.|"},
        {"another width", 2, 100, "First.|BR|IMG|Second.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureDropBook book;
        core::Settings().PictureDefaultWidth = c.width;
        ClickSelection().PlainClickSelection = true;
        html::Element* target = book.Child(c.dropOn);
        const html::Rect r = target->BoundingRect();
        // The insertion has to succeed for the rest to make sense, so a failure ends the test
        // here.
        ASSERT_TRUE(InsertDroppedPictureFile(book.doc, book.picture, r.Left + 4, r.Top + 2));
        EXPECT_EQ(book.undoSteps, 1);
        EXPECT_FALSE(core::Session().BookSaved);
        EXPECT_FALSE(ClickSelection().PlainClickSelection);
        EXPECT_EQ(book.beeps, 0);
        // The book starts without pictures, so the first image is the inserted one.
        html::Element* img = book.doc.Images().Item(0);
        ASSERT_NE(img, nullptr);
        html::Element* block = img->ParentElement();
        EXPECT_EQ(block->OuterHtml().rfind("<DIV align=center><IMG", 0), 0u) << block->OuterHtml();
        // The marker id may not stay in the book: neither an element with that id nor an id on the
        // picture itself is left.
        EXPECT_EQ(book.doc.GetElementById(DroppedPictureMarker), nullptr);
        EXPECT_FALSE(img->HasAttribute("id"));
        // The 400 x 300 source keeps its 4:3 shape: width 200 gives height 150, and width 100
        // gives 75.
        const std::string height = std::to_string(c.width * 3 / 4);
        EXPECT_EQ(img->GetStyle().CssText(),
                  "HEIGHT: " + height + "px; WIDTH: " + std::to_string(c.width) + "px");
        // The copy in the book's work folder is what the tag names.
        const std::string src = img->GetAttribute("src");
        // The tag holds a bare file name that starts with "pRnd_", not a full path, which is why
        // it is joined to the book folder for the next check.
        EXPECT_EQ(src.rfind("pRnd_", 0), 0u) << src;
        EXPECT_TRUE(core::FileExists(core::JoinPath(book.bookFolder, src))) << src;
        // The picture block stands where the case says, the empty line kept.
        std::string layout;
        // The order of the tests matters: substr(4) cuts off the four indent characters and throws
        // on a shorter text, so the picture block and the BR have to be sorted out first.
        for (html::Element* e : book.doc.Body()->Children())
            layout += (e == block ? "IMG" : e->Is("BR") ? "BR" : e->InnerText().substr(4)) + "|";
        EXPECT_EQ(layout, c.layout);
    }
}

TEST(InsertDroppedPictureFile, UnreadablePictureBeepsAndSaysSoWithItsPath) {
    PictureDropBook book;
    const std::string bad = book.dir / "broken.png";
    core::WriteWholeFile(bad, "not a picture");
    const std::string before = book.Body();
    const html::Rect r = book.Child(0)->BoundingRect();
    // One path exists but holds no picture, the other does not exist; both must end in the same
    // beep and message. The book is shared by both passes, so messages and beeps are cleared in
    // each.
    for (const std::string& path : {bad, book.dir / "missing.png"}) {
        SCOPED_TRACE(path);
        book.boxes.Messages.clear();
        book.beeps = 0;
        EXPECT_FALSE(InsertDroppedPictureFile(book.doc, path, r.Left + 4, r.Top + 2));
        EXPECT_EQ(book.beeps, 1);
        ASSERT_EQ(book.boxes.Messages.size(), 1u);
        EXPECT_EQ(book.boxes.Messages[0], "cannot insert the picture:\r\n" + core::ToFsPath(path));
        EXPECT_EQ(book.Body(), before);
        EXPECT_TRUE(core::Session().BookSaved);
    }
    // A picture dropped beyond every block is not placed either.
    book.boxes.Messages.clear();
    // The picture is good here, but y = 590 lies far below the three short lines, so there is no
    // block to place it at.
    EXPECT_FALSE(InsertDroppedPictureFile(book.doc, book.picture, 4, 590));
    EXPECT_EQ(book.boxes.Messages.size(), 1u);
    EXPECT_EQ(book.Body(), before);
}

// Two things must hold together: the tag name passed in is "IMG" and the element has the id
// _InLineImg_. Each of the first two calls breaks one of them and must leave the dialog closed.
TEST(EditInlinePictureOnDblClick, OnlyAPictureOfTheRunningTextOpensTheDialog) {
    DragBook book(Paragraph("Text <IMG id=_InLineImg_ src=a.png> and <IMG id=other src=b.png>."));
    struct Dialog : IPictureDialogWork {
        int opened = 0;
        void PictureEditDblClick() override { ++opened; }
    } dialog;
    core::UsingImplementer<IPictureDialogWork> passedIn(PictureDialogWork(), dialog);
    const int& opened = dialog.opened;
    html::Element* inline_ = book.doc.GetElementById("_InLineImg_");
    html::Element* other = book.doc.GetElementById("other");
    EXPECT_FALSE(EditInlinePictureOnDblClick(book.doc, "IMG", other));
    EXPECT_FALSE(EditInlinePictureOnDblClick(book.doc, "DIV", inline_));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(EditInlinePictureOnDblClick(book.doc, "IMG", inline_));
    EXPECT_EQ(opened, 1);
    // The picture's own range, for comparison: the call has to select exactly the picture, not
    // just open the dialog.
    html::TextRange picture(&book.doc, 0, 0);
    picture.MoveToElementText(inline_);
    EXPECT_TRUE(html::GetSelection(&book.doc).CreateRange().IsEqual(picture));
}

}  // namespace

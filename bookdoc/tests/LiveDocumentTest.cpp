/*
 * Runs the commands that edit the open book against a document held in memory, with a headless
 * layout in place of a window. The LiveDoc fixture hands its document to the commands through
 * LiveDocHooks() and stands in for the windows and the undo counter, noting each call in its own
 * fields. A test loads a body, runs a command, and then reads the document, the fixture's notes
 * and the shared EditorDisplay() state. The hooks are global, so they are set when the fixture is
 * built and withdrawn when it goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

using namespace bookdoc;

namespace {

// The engine may write line ends of its own when it serialises, so they are taken out before a
// comparison with markup put together by hand.
std::string WithoutLineEnds(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string Page(const std::string& body) {
    return "<HTML><HEAD></HEAD><BODY>" + body + "</BODY></HTML>";
}

const std::string Start = "<SPAN id=FbSection></SPAN>";
const std::string End = "<SPAN id=FbSectionEnd></SPAN>";
std::string Para(const std::string& text) {
    return "<DIV align=justify>" + text + "</DIV>";
}
// A title brings a DIV of its own, which counts in the tests that number the DIV elements.
std::string Title(const std::string& text) {
    return "<SPAN id=title><DIV align=center><B>" + text + "</B></DIV></SPAN>";
}

class LiveDoc : public ::testing::Test {
  protected:
    html::Document doc{1251};
    // Keeps the calls in order, so a comparison with a vector of one false proves a single call as
    // well as its value.
    std::vector<bool> savedFlags;
    // Holds the last count handed over, not a sum; -1 means that none has come yet.
    int32_t undoSteps = -1;
    int menuRefreshes = 0, treeRebuilds = 0, bookmarkTimers = 0;
    bool navigatorOpen = false;

    // The windows above the commands, kept in the fixture's fields.
    struct Windows : ILiveDocumentWindows {
        // A reference to the fixture, whose note fields are declared before the windows member and
        // therefore exist when it is built.
        LiveDoc& t;
        bool findOpen = false;
        explicit Windows(LiveDoc& test) : t(test) {}
        bool FindWindowOpen() override { return findOpen; }
        void SetBookSavedFlag(bool saved) override { t.savedFlags.push_back(saved); }
        // Checks the marks as part of the refresh, so the section flags in EditorDisplay() follow
        // the document after a command that refreshes the menus.
        void EnableSectionMenus() override {
            ++t.menuRefreshes;
            CheckSectionMarks();
        }
        bool SectionNavigatorOpen() override { return t.navigatorOpen; }
        void MakeSectionsTree() override { ++t.treeRebuilds; }
        void StartTempBookmarkTimer() override { ++t.bookmarkTimers; }
    } windows{*this};
    struct UndoCount : IUndoSteps {
        int32_t& steps;
        explicit UndoCount(int32_t& count) : steps(count) {}
        void SetUndoStepCount(int32_t count) override { steps = count; }
    } undoCount{undoSteps};

    // The resets come first; run later, they would throw away the document hook set here.
    LiveDoc() {
        ResetEditorDisplay();
        ResetLiveDocHooks();
        LiveDocHooks().FileDoc = [this] { return &doc; };
        LiveDocumentWindows().Use(&windows);
        UndoSteps().Use(&undoCount);
    }
    ~LiveDoc() override {
        ResetEditorDisplay();
        ResetLiveDocHooks();
        LiveDocumentWindows().Use(nullptr);
        UndoSteps().Use(nullptr);
    }

    void Load(const std::string& body) { doc.Load(Page(body), 1251); }
    std::string Body() { return doc.Body()->InnerHtml(); }

    struct Mark {
        std::string id, text, margin, colour;
    };
    // Collects the section marks in document order and passes over other spans, such as titles.
    // The result can be compared by index with a table of expected marks.
    std::vector<Mark> Marks() {
        std::vector<Mark> out;
        for (html::Element* e : doc.GetElementsByTagName("SPAN")) {
            std::string id = e->Id();
            if (id != "FbSection" && id != "FbSectionEnd") continue;
            html::Style s = e->GetStyle();
            out.push_back({id, e->InnerText(), s.Get("margin-left"), s.Color()});
        }
        return out;
    }
};

TEST_F(LiveDoc, SectionLabelMarkup) {
    // The margin is 5 pixels a level, so level 1 gives 5px and level 7 further down gives 35px.
    EXPECT_EQ(
        MakeSectionLabel(1, "start"),
        "<SPAN id=FbSection style=\"FONT-WEIGHT: bold; margin-left: 5px; COLOR: #0000FF; "
        "BACKGROUND-COLOR: #FFFF00\"><DIV align=justify>\x8Bsection\x9B level: 1</DIV></SPAN>");
    // A level below zero keeps a margin of 0px instead of a negative one, and has a red of its
    // own.
    EXPECT_EQ(
        MakeSectionLabel(-1, "end"),
        "<SPAN id=FbSectionEnd style=\"FONT-WEIGHT: bold; margin-left: 0px; COLOR: #FF0000; "
        "BACKGROUND-COLOR: #FFFF00\"><DIV align=justify>\x8B/section\x9B level: -1</DIV></SPAN>");
    // Level 7 is past the run of separate colours and gets the one that levels 0 and 5 have in the
    // table below.
    EXPECT_NE(MakeSectionLabel(7, "end").find("margin-left: 35px; COLOR: #8A2BE2"),
              std::string::npos);
}

TEST_F(LiveDoc, SectionLevelsTable) {
    struct Expect {
        std::string id;
        int level;
        std::string margin, colour;
    };
    const std::string S = "FbSection", E = "FbSectionEnd";
    // An end mark carries the level of the start it closes. In the first row the starts count 0
    // and 1, the ends go back 1 and 0, and the next start is at 0 again. An end too many after a
    // closed pair gets -1; with no start at all the first end is still 0 and the second -1.
    struct Case {
        std::string name, body;
        std::vector<Expect> marks;
    } cases[] = {
        {"nested then a second top section",
         Start + Para("a") + Start + Para("b") + End + End + Start + Para("c") + End,
         {{S, 0, "0px", "#8a2be2"},
          {S, 1, "5px", "#0000ff"},
          {E, 1, "5px", "#0000ff"},
          {E, 0, "0px", "#8a2be2"},
          {S, 0, "0px", "#8a2be2"},
          {E, 0, "0px", "#8a2be2"}}},
        {"a surplus end mark",
         Start + Para("a") + End + Para("b") + End,
         {{S, 0, "0px", "#8a2be2"}, {E, 0, "0px", "#8a2be2"}, {E, -1, "0px", "#ff0000"}}},
        {"six levels deep",
         Start + Start + Start + Start + Start + Start + Para("deep") + End + End + End + End +
             End + End,
         {{S, 0, "0px", "#8a2be2"},
          {S, 1, "5px", "#0000ff"},
          {S, 2, "10px", "#1e90ff"},
          {S, 3, "15px", "#00bfff"},
          {S, 4, "20px", "#00ffff"},
          {S, 5, "25px", "#8a2be2"},
          {E, 5, "25px", "#8a2be2"},
          {E, 4, "20px", "#00ffff"},
          {E, 3, "15px", "#00bfff"},
          {E, 2, "10px", "#1e90ff"},
          {E, 1, "5px", "#0000ff"},
          {E, 0, "0px", "#8a2be2"}}},
        {"starts after the last end nest deeper",
         Start + Para("a") + End + Start + Para("b") + Start + Para("c"),
         {{S, 0, "0px", "#8a2be2"},
          {E, 0, "0px", "#8a2be2"},
          {S, 0, "0px", "#8a2be2"},
          {S, 1, "5px", "#0000ff"}}},
        {"ends without starts",
         Para("a") + End + End,
         {{E, 0, "0px", "#8a2be2"}, {E, -1, "0px", "#ff0000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Para("top") + c.body);
        // Drops earlier notes, so that the flags checked at the end of the loop come from this one
        // command.
        savedFlags.clear();
        ShowHideSections("show");
        std::vector<Mark> marks = Marks();
        // Fatal on purpose: the loop below uses one index for both lists.
        ASSERT_EQ(marks.size(), c.marks.size());
        for (size_t i = 0; i < marks.size(); ++i) {
            const std::string word = c.marks[i].id == S ? "section" : "/section";
            EXPECT_EQ(marks[i].id, c.marks[i].id) << i;
            EXPECT_EQ(marks[i].text,
                      "\x8B" + word + "\x9B level: " + std::to_string(c.marks[i].level))
                << i;
            EXPECT_EQ(marks[i].margin, c.marks[i].margin) << i;
            // The colours read back in small letters, although MakeSectionLabel writes them in
            // capitals.
            EXPECT_EQ(marks[i].colour, c.marks[i].colour) << i;
        }
        EXPECT_TRUE(EditorDisplay().SectionMarksShown);
        EXPECT_TRUE(EditorDisplay().BookHasSectionMarks);
        // Showing the labels changes the document, so the book is marked as unsaved, and just once
        // however many marks there are.
        EXPECT_EQ(savedFlags, std::vector<bool>{false});
    }
}

TEST_F(LiveDoc, SectionsHiddenRemovedAndAbsent) {
    const std::string book = Para("a") + Start + Para("b") + End;
    Load(book);
    // The tree of sections is rebuilt for an open navigator, and one show must rebuild it once.
    navigatorOpen = true;
    ShowHideSections("show");
    EXPECT_EQ(treeRebuilds, 1);
    ShowHideSections("hide");
    // Hiding empties the spans but leaves them in place, so the sections survive and can be shown
    // again. The word level occurs nowhere but in the labels, which makes its absence the proof
    // that they are gone.
    EXPECT_NE(Body().find("<SPAN id=FbSection></SPAN>"), std::string::npos);
    EXPECT_NE(Body().find("<SPAN id=FbSectionEnd></SPAN>"), std::string::npos);
    EXPECT_EQ(Body().find("level"), std::string::npos);
    CheckSectionMarks();
    EXPECT_TRUE(EditorDisplay().BookHasSectionMarks);
    EXPECT_FALSE(EditorDisplay().SectionMarksShown);

    ShowHideSections("show");
    // Removing takes the spans away as well, while the text between them, here b, stays.
    ShowHideSections("remove");
    EXPECT_EQ(Body().find("FbSection"), std::string::npos);
    EXPECT_NE(Body().find(">b<"), std::string::npos);
    EXPECT_FALSE(EditorDisplay().BookHasSectionMarks);
    // One timer start for each of the four commands so far: show, hide, show and remove. The show
    // on a book without marks below adds none.
    EXPECT_EQ(bookmarkTimers, 4);

    // no marks: the document stays as it is, the menus are still refreshed
    Load(Para("plain"));
    std::string before = Body();
    int refreshes = menuRefreshes;
    savedFlags.clear();
    ShowHideSections("show");
    EXPECT_EQ(Body(), before);
    EXPECT_EQ(menuRefreshes, refreshes + 1);
    EXPECT_TRUE(savedFlags.empty());
    EXPECT_EQ(bookmarkTimers, 4);
}

TEST_F(LiveDoc, NonBreakingSpacesShownAndHidden) {
    const std::string nb = "&nbsp;", m = "\x7F";
    const std::string six = nb + nb + nb + nb + nb + nb;
    const std::string book = Para(six + "a" + nb + "b" + nb + "c") + Para(nb + "d" + nb + "e");
    struct Case {
        // True leaves the blanks that open a paragraph alone and marks those between words; false
        // marks both.
        bool inner;
        std::string shown;
    } cases[] = {
        // the opening run stays, however long; the ones inside become markers
        {true, Para(six + "a" + m + "b" + m + "c") + Para(nb + "d" + m + "e")},
        {false, Para(m + m + m + m + m + m + "a" + m + "b" + m + "c") + Para(m + "d" + m + "e")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inner);
        Load(book);
        // Taken from the engine after loading, not from the book string, because the engine may
        // serialise the same content differently.
        const std::string original = Body();
        ShowHideNbsp("show", c.inner, false);
        EXPECT_EQ(WithoutLineEnds(Body()), c.shown);
        EXPECT_TRUE(EditorDisplay().NbspMarkersShown);
        EXPECT_EQ(EditorDisplay().CurrentNbspText, m);
        // The markup for new empty paragraphs changes with the display, so that a paragraph added
        // now looks like the ones already shown.
        EXPECT_EQ(EditorDisplay().EmptyParagraphMarkup,
                  "<DIV align=justify>" + m + m + m + m + "</DIV>");

        // Hides with the inner flag off in both rows: the way back does not depend on how the
        // blanks were shown.
        ShowHideNbsp("hide", false, false);
        EXPECT_EQ(Body(), original);
        EXPECT_FALSE(EditorDisplay().NbspMarkersShown);
        EXPECT_EQ(EditorDisplay().CurrentParagraphIndent, "&nbsp;&nbsp;&nbsp;&nbsp;");
        EXPECT_EQ(EditorDisplay().EmptyParagraphMarkup,
                  "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>");
    }

    // loading a book resets the state without touching the document
    ShowHideNbsp("show", false, false);
    const std::string withMarkers = Body();
    // The last argument limits the call to the display state. The markers remain in the text,
    // while the state already says that they are hidden.
    ShowHideNbsp("hide", false, true);
    EXPECT_EQ(Body(), withMarkers);
    EXPECT_FALSE(EditorDisplay().NbspMarkersShown);
    EXPECT_EQ(EditorDisplay().CurrentNbspText, "&nbsp;");
}

// Paragraphs of one line each after a title, so that the next title stands
// `pixels` below the first.
std::string TitlesApart(int lines, const std::string& beforeSecond = "") {
    // At 20 pixels a line the titles stand (lines + 1) * 20 apart, the first title being a line
    // itself: 14 lines give 300 and 19 give 400.
    std::string body = Title("One");
    for (int i = 0; i < lines; ++i) body += Para("line " + std::to_string(i));
    return body + beforeSecond + Title("Two") + Para("end");
}

TEST_F(LiveDoc, PageBreaksBeforeTitles) {
    struct Case {
        std::string name, body;
        int apart;  // pixels between the two titles before the breaks
        // Counts the breaks left in the whole document, so the two put around the body by the test
        // must be gone.
        int breaks;
        std::vector<int> titlesAfterBreak;  // 0-based titles with an HR just before
        // One step for each break put in and one for each empty paragraph taken out: the third row
        // has two breaks and one paragraph, which makes 3. Taking out the old breaks adds nothing
        // to the count.
        int undoSteps;
    } cases[] = {
        {"300 pixels apart", TitlesApart(14), 300, 1, {0}, 1},
        {"400 pixels apart", TitlesApart(19), 400, 2, {0, 1}, 2},
        {"400 pixels apart, an empty paragraph before the second",
         TitlesApart(19, "<DIV></DIV>"),
         400,
         2,
         {0, 1},
         3},
        {"three close titles after a distant one",
         TitlesApart(19) + Title("Three") + Title("Four"),
         400,
         2,
         {0, 1},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("<HR>" + c.body + "<HR>");
        html::ElementCollection titles = doc.AllNamed("title");
        ASSERT_GE(titles.Length(), 2);
        // Checks the layout before the command, so that a change in line height shows up here and
        // not as a wrong number of breaks. The first title gets a break in each row; the second
        // gets one at 400 pixels but not at 300.
        ASSERT_EQ(titles.Item(1)->OffsetTop() - titles.Item(0)->OffsetTop(), c.apart);
        savedFlags.clear();
        InsertAllPageBreaks();
        EXPECT_EQ(doc.GetElementsByTagName("HR").Length(), c.breaks);
        for (int t : c.titlesAfterBreak) {
            html::Element* title = doc.AllNamed("title").Item(t);
            // The element one place earlier in document order must be the break, with nothing
            // between it and the title.
            html::Element* before = doc.All(title->SourceIndex() - 1);
            ASSERT_NE(before, nullptr);
            EXPECT_EQ(before->TagName(), "HR") << t;
        }
        EXPECT_EQ(undoSteps, c.undoSteps);
        EXPECT_EQ(savedFlags, std::vector<bool>{false});
    }
}

TEST_F(LiveDoc, PageBreaksWithoutTitlesAndEmptyParagraphs) {
    Load(Para("a") + "<HR>" + Para("b") + "<HR>");
    savedFlags.clear();
    // Old breaks go even when there is no title to put new ones before.
    InsertAllPageBreaks();
    EXPECT_EQ(doc.GetElementsByTagName("HR").Length(), 0);
    EXPECT_TRUE(savedFlags.empty());

    // an empty paragraph before a title gives way to the break
    Load(Para("a") + "<DIV></DIV>" + Title("One"));
    InsertAllPageBreaks();
    EXPECT_EQ(doc.GetElementsByTagName("DIV").Length(), 2);  // the paragraph and the title's own
    // Taking out the paragraph and putting in the break are separate steps. Undoing both brings
    // back the third DIV.
    EXPECT_EQ(undoSteps, 2);
    EXPECT_NE(Body().find("<HR><SPAN id=title>"), std::string::npos) << Body();
    for (int i = 0; i < 2; ++i) doc.Undo();
    EXPECT_EQ(doc.GetElementsByTagName("DIV").Length(), 3);

    // an empty title in an empty container keeps its container
    Load(Para("a") + "<DIV><SPAN id=title></SPAN></DIV>");
    InsertAllPageBreaks();
    EXPECT_NE(doc.GetElementById("title"), nullptr);
    EXPECT_EQ(doc.GetElementsByTagName("HR").Length(), 1);
}

TEST_F(LiveDoc, TextRangeLength) {
    // The line end counts as two characters: abcde fills 0 to 5, CR LF 5 to 7 and fgh 7 to 10. The
    // range from 4 to 8 is therefore e, CR, LF and f, a length of 4.
    Load(Para("abcde") + Para("fgh"));  // "abcde", CR LF, "fgh"
    struct Case {
        int start, end, length;
    } cases[] = {{3, 3, 0}, {0, 0, 0}, {1, 4, 3}, {0, 10, 10}, {4, 8, 4}};
    for (const Case& c : cases) {
        html::TextRange range(&doc, c.start, c.end);
        EXPECT_EQ(GetTextRangeLength(range), c.length) << c.start << ".." << c.end;
        // Measuring must leave the caller's range where it was.
        EXPECT_EQ(range.Start(), c.start);
        EXPECT_EQ(range.End(), c.end);
    }
    // A range without a document has length 0.
    EXPECT_EQ(GetTextRangeLength(html::TextRange()), 0);
}

// The headless layout whose view jumps when it is asked for its position a
// second time, as the engine's view does when a selection is made again.
class JumpingSurface : public html::HeadlessSurface {
  public:
    // The reads are counted from the last time a test set them to 0; a negative jumpTo switches
    // the jump off.
    int reads = 0, jumpTo = -1;
    std::vector<int> scrolledTo;
    int ScrollTop(html::Document& doc) override {
        // Moves the view through the base class, so the jump itself does not appear in scrolledTo.
        // What is listed there was asked for by a caller.
        if (++reads == 2 && jumpTo >= 0) html::HeadlessSurface::ScrollTo(doc, 0, jumpTo);
        return html::HeadlessSurface::ScrollTop(doc);
    }
    void ScrollTo(html::Document& doc, int x, int y) override {
        scrolledTo.push_back(y);
        html::HeadlessSurface::ScrollTo(doc, x, y);
    }
};

TEST_F(LiveDoc, SelectionRestoredWithoutJump) {
    std::string body;
    // Enough lines to make the page taller than the view, so that it can be scrolled to 300 at
    // all.
    for (int i = 0; i < 100; ++i) body += Para("line " + std::to_string(i));
    Load(body);
    JumpingSurface surface;
    doc.SetSurface(&surface);
    doc.GetWindow().ScrollTo(0, 300);
    ASSERT_EQ(doc.Body()->ScrollTop(), 300);
    html::GetSelection(&doc).SelectRange(2, 5);
    bool& findOpen = windows.findOpen;

    // The preparation above has used the surface too, so its notes start afresh before the
    // command.
    surface.reads = 0;
    surface.scrolledTo.clear();
    surface.jumpTo = 900;
    RestoreSelectionAndScroll();
    EXPECT_TRUE(surface.scrolledTo.empty());  // the find window is closed

    findOpen = true;
    surface.reads = 0;
    // The first read gives 300, the second finds the view at 900, and the command answers the
    // difference with a scroll back to 300.
    RestoreSelectionAndScroll();
    EXPECT_EQ(surface.scrolledTo, std::vector<int>{300});  // back to where it was
    EXPECT_EQ(doc.Body()->ScrollTop(), 300);
    html::TextRange selected = html::GetSelection(&doc).CreateRange();
    EXPECT_EQ(selected.Start(), 2);
    EXPECT_EQ(selected.End(), 5);

    // no jump, no scroll
    surface.reads = 0;
    surface.jumpTo = -1;
    surface.scrolledTo.clear();
    RestoreSelectionAndScroll();
    EXPECT_TRUE(surface.scrolledTo.empty());

    // Without an open document the command has to return quietly; getting past this call is the
    // whole check.
    LiveDocHooks().FileDoc = [] { return nullptr; };
    RestoreSelectionAndScroll();
    // The surface is local to this test while the document belongs to the fixture and lives
    // longer, so the link is cut here.
    doc.SetSurface(nullptr);
}

TEST_F(LiveDoc, HighlightRemoval) {
    const std::string marked = "<FONT style=\"BACKGROUND-COLOR: #ffb848\">found</FONT>";
    const std::string other = "<FONT style=\"BACKGROUND-COLOR: #ffff00\">kept</FONT>";
    Load(Para(marked + " and " + marked + other));
    RemoveAllHighlightMarks();
    html::ElementCollection fonts = doc.GetElementsByTagName("FONT");
    // The FONT elements stay, three of them; the background colour is cleared from the two that
    // have the highlight colour, and another colour is kept.
    ASSERT_EQ(fonts.Length(), 3);
    EXPECT_EQ(fonts.Item(0)->GetStyle().BackgroundColor(), "");
    EXPECT_EQ(fonts.Item(1)->GetStyle().BackgroundColor(), "");
    EXPECT_EQ(fonts.Item(2)->GetStyle().BackgroundColor(), "#ffff00");

    // the highlight colour as the page's own background: nothing to tell apart
    doc.Load("<HTML><BODY bgColor=#ffb848>" + Para(marked) + "</BODY></HTML>", 1251);
    ASSERT_EQ(doc.BgColor(), "#ffb848");
    RemoveAllHighlightMarks();
    EXPECT_EQ(doc.GetElementsByTagName("FONT").Item(0)->GetStyle().BackgroundColor(), "#ffb848");
}

TEST_F(LiveDoc, PictureDropPoint) {
    // Collects messages and beeps in place of a real dialog, which would stop the test.
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    // The window places are given in twips, 15 to a pixel, and the other sizes in pixels.
    DropPointMetrics m;
    m.MainLeftTwips = 1500;     // 100 px
    m.MainTopTwips = 750;       // 50 px
    m.CaptionFrameTwips = 450;  // 30 px
    m.BookViewLeft = 10;
    m.BookViewTop = 40;
    m.EdgeWidth = 2;
    m.BorderWidth = 1;
    m.MenuHeight = 19;
    struct Case {
        int mouseX, mouseY;
        bool menu, ok;
        // Both results are written on a refusal too. Mouse x 115 less the 116 pixels to the left
        // of the view gives -1, while y is still 300 - 139 = 161. A result of 0 lies inside the
        // view.
        int x, y;
    } cases[] = {
        {300, 400, true, true, 184, 261},  // 300-100-10-2-1-3, 400-80-40-19
        {300, 400, false, true, 184, 280}, {116, 139, true, true, 0, 0},  // the view's very corner
        {115, 300, true, false, -1, 161},                                 // left of the view
        {300, 138, true, false, 184, -1},                                 // above it
    };
    for (const Case& c : cases) {
        m.MouseX = c.mouseX;
        m.MouseY = c.mouseY;
        // The 19 pixels of the menu count just while it is shown: the same mouse y of 400 gives
        // 261 with it and 280 without.
        m.MenuBarShown = c.menu;
        // Captures the metrics by reference, so the hook returns the values of the current row.
        LiveDocHooks().ReadDropPointMetrics = [&] { return m; };
        // A value that no row expects, so an output left unwritten would be noticed.
        int32_t x = -99, y = -99;
        size_t shown = box.Messages.size();
        EXPECT_EQ(GetPictureDropPoint(x, y), c.ok) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(box.Messages.size(), shown + (c.ok ? 0 : 1));
    }
    EXPECT_EQ(box.Beeps, 2);
    ASSERT_FALSE(box.Messages.empty());
    // The literal is split because the a that follows is a hex digit and would be drawn into the
    // escape before it.
    EXPECT_EQ(box.Messages.back(),
              "\xD0\xA1"
              "annot insert the picture\r\nTry to drop the file to same other point");
    // The box is local, so the global host must not point to it any longer.
    core::SetMsgBoxHost(nullptr);
}

}  // namespace

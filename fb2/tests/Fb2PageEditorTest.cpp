/*
 * Presses elements of the description page by id and checks the returned action, the page document
 * and the stored pieces. The document holds what is on show; when a block is collapsed, the pieces
 * take over its edited content, from which the writer and a later expansion get it back. Author
 * rows, in contrast, are added to and removed from the document directly. The other tests cover
 * which addresses and keys the page reacts to, and the window resize, which moves the controls and
 * fits the page's fields to the new width.
 */
#include <gtest/gtest.h>

#include <string>

#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Page.h"
#include "fb2/Fb2PageEditor.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

namespace {

// A press gets both Doc and Pieces, since collapsing a block moves content from one to the other.
// Metrics is read at the time of the press, so changing it between presses stands for a browser of
// another width.
struct EditorPageModel {
    fb2::PagePieces Pieces;
    fb2::PageMetrics Metrics = fb2::ComputePageMetrics({9000, 255, 15});
    html::Document Doc{1251};

    EditorPageModel() {
        fb2::PageRequest request;
        request.Values = fb2::CleanDescription();
        request.Metrics = Metrics;
        Pieces = fb2::BuildFb2PagePieces(request);
        // Assembly is handed a copy, so Pieces stays as it was built, whatever assembly stores in
        // the set it gets.
        fb2::PagePieces shown = Pieces;
        Doc.Load(fb2::AssembleFb2Page(shown, request), 1251);
    }
    fb2::PageAction Press(const std::string& id) {
        return fb2::PressOnPage(Doc, Pieces, id, Metrics);
    }
    // Null when the id is not on the page, as for title_inf once its block is collapsed.
    html::Element* Field(const char* id) { return Doc.GetElementById(id); }
    // Author rows repeat their ids, so they are counted by name instead of being looked up as one
    // element.
    int Count(const char* id) { return Doc.AllNamed(id).Length(); }
};

TEST(Fb2PageEditor, CollapsedBlocksKeepTheirEditsForTheWriter) {
    EditorPageModel page;
    page.Field("b_annot")->SetInnerText("Edited annotation");
    page.Field("b_title")->SetAttribute("value", "Typed title");
    // The edits so far exist only in the document. The press has to carry them into the pieces
    // before title_inf is taken out, or they would go with the elements.
    EXPECT_EQ(page.Press("title_tit"), fb2::PageAction::BlockToggled);
    EXPECT_EQ(page.Field("title_inf"), nullptr);
    EXPECT_EQ(page.Field("title_tit")->GetAttribute("src"), "plus.gif");
    EXPECT_NE(page.Pieces.TitleInfoHeading.find("plus.gif"), std::string::npos);
    EXPECT_NE(page.Pieces.AnnotationContent.find("Edited annotation"), std::string::npos);
    // The writer gets both stores, but title_inf has left the document, so the values of that
    // block have to come from the pieces.
    const std::string written = fb2::Fb2MakeDescription(page.Pieces, &page.Doc, {});
    EXPECT_NE(written.find("<p>Edited annotation</p>"), std::string::npos) << written;
    EXPECT_NE(written.find("<book-title>Typed title</book-title>"), std::string::npos);

    // Expanded again at a wider browser: the values are back, at the new widths.
    page.Metrics = fb2::ComputePageMetrics({10500, 255, 15});
    EXPECT_EQ(page.Press("title_tit"), fb2::PageAction::BlockToggled);
    fb2::GenreBox genre;
    fb2::FitPageFields(page.Doc, page.Metrics, {0, 0, 10500, 255, 15, 15, 2}, genre);
    EXPECT_EQ(page.Field("b_title")->GetAttribute("value"), "Typed title");
    EXPECT_EQ(page.Field("b_annot")->InnerText(), "Edited annotation");
    // (10500 - 255) / 15 is 683 pixels; less 120 that leaves 563 for a value. The genre box is 15
    // narrower, 548, and the text area 110 wider, 673.
    EXPECT_EQ(page.Field("b_title")->GetStyle().Get("width"), "563px");
    EXPECT_EQ(page.Field("b_genre")->GetStyle().Get("width"), "548px");
    EXPECT_EQ(page.Field("b_annot")->GetStyle().Get("width"), "673px");
    EXPECT_NE(page.Pieces.TitleInfoHeading.find("minus.gif"), std::string::npos);

    // The history collapses inside document info and comes back with it.
    page.Field("b_history")->SetInnerText("Fixed");
    page.Press("doc_his");
    EXPECT_EQ(page.Field("his_cont"), nullptr);
    // Document info is closed and opened while the history inside it stays collapsed. Had the
    // outer block come back with the history open, the last press would close it and b_history
    // would be null below.
    page.Press("title_doc");
    page.Press("title_doc");
    page.Press("doc_his");
    EXPECT_EQ(page.Field("b_history")->InnerText(), "Fixed");
}

TEST(Fb2PageEditor, AuthorRowsAreAddedAfterTheOthersAndRemovedFromTheEnd) {
    EditorPageModel page;
    ASSERT_EQ(page.Count("bookauthor"), 1);
    EXPECT_EQ(page.Press("RemoveBookAuthor"), fb2::PageAction::RowRemoved);
    EXPECT_EQ(page.Count("bookauthor"), 0);
    // With no row left, a removal still answers RowRemoved. The add after it has no other row to
    // follow and must still find its place in front of btitle.
    EXPECT_EQ(page.Press("RemoveBookAuthor"), fb2::PageAction::RowRemoved);
    EXPECT_EQ(page.Press("AddBookAuthor"), fb2::PageAction::RowAdded);
    ASSERT_EQ(page.Count("bookauthor"), 1);
    html::Element* row = page.Doc.AllNamed("bookauthor").Item(0);
    // Right before the title line: the next element after the row's own.
    EXPECT_EQ(page.Doc.All(row->SourceIndex() + row->All().Length() + 1), page.Field("btitle"));
    EXPECT_EQ(page.Field("b_first")->GetAttribute("value"), "");

    page.Field("t_first")->SetAttribute("value", "First");
    // New rows go behind the typed one, so item 0 keeps "First" with three rows, and again after
    // the removal takes the last of them.
    page.Press("AddTransAuthor");
    page.Press("AddTransAuthor");
    const html::ElementCollection translators = page.Doc.AllNamed("t_first");
    ASSERT_EQ(translators.Length(), 3);
    EXPECT_EQ(translators.Item(0)->GetAttribute("value"), "First");
    page.Press("RemoveTransAuthor");
    EXPECT_EQ(page.Count("t_first"), 2);
    EXPECT_EQ(page.Doc.AllNamed("t_first").Item(0)->GetAttribute("value"), "First");
    page.Press("AddDocAuthor");
    EXPECT_EQ(page.Count("d_e-mail"), 2);
}

TEST(Fb2PageEditor, PressesElsewhereGuardAndDelete) {
    EditorPageModel page;
    const std::string before = page.Doc.Body()->OuterHtml();
    // These ids, the empty one included, have no action of their own, so the body's markup must be
    // the same before and after.
    for (const char* id : {"", "title_inf", "ann_inf", "b_title", "btitle"})
        EXPECT_EQ(page.Press(id), fb2::PageAction::None) << id;
    EXPECT_EQ(page.Doc.Body()->OuterHtml(), before);
    EXPECT_EQ(page.Press("ShowGenreList"), fb2::PageAction::ToggleGenreList);

    const std::string pageUrl = "file:///tmp/work/fb2Description.htm";
    // Only the page's own address may load; another file in the same folder and about:blank are
    // cancelled like a web address.
    EXPECT_FALSE(fb2::CancelsNavigation(pageUrl, pageUrl));
    for (const char* url : {"http://example.org/", "file:///tmp/work/other.htm", "about:blank"})
        EXPECT_TRUE(fb2::CancelsNavigation(url, pageUrl)) << url;

    winapi::MemoryClipboard clipboard;
    winapi::SetClipboard(&clipboard);
    // The model holds no selection inside a form field; a selection of the
    // page's text stands for it.
    html::TextRange range = html::CreateTextRange(&page.Doc);
    ASSERT_TRUE(range.FindText("Publish Info"));
    // Moving the start by one word shrinks the selection from "Publish Info" to "Info", the text
    // expected on the clipboard.
    range.MoveStart("word", 1);
    range.Select();
    // Key code 65 comes first, while the clipboard is still empty, to show that it copies nothing.
    // Code 46, the Delete key, then cuts the selection.
    EXPECT_FALSE(fb2::CutOnDelete(page.Doc, 65));
    EXPECT_EQ(clipboard.GetText().value_or(""), "");
    EXPECT_TRUE(fb2::CutOnDelete(page.Doc, 46));
    EXPECT_EQ(clipboard.GetText().value_or(""), "Info");
    EXPECT_EQ(page.Doc.Body()->InnerText().find("Publish Info"), std::string::npos);
    // The clipboard is a local of this test, so the pointer to it is withdrawn before the object
    // goes.
    winapi::SetClipboard(nullptr);
}

TEST(Fb2PageEditor, WindowLayoutFollowsItsSize) {
    fb2::Fb2WindowLayout designed;
    designed.Window = {0, 0, 13500, 9600};
    designed.Frame1 = {10000, 200, 3200, 5000};
    designed.MakeBook = {100, 8800, 1200, 375};
    designed.Header = {30, 300, 9910, 7500};
    designed.RightAnchored.assign(26, {10100, 300, 1000, 300});
    designed.BottomAnchored.assign(8, {100, 8500, 1000, 300});
    // The minimum equals the designed size, so a smaller window falls back to the designed
    // positions and the controls move by 0.
    designed.MinWidth = 13500;
    designed.MinHeight = 9600;
    designed.RightMargin = 300;
    designed.CaptionAndBordersHeight = 425;
    designed.InitialLayoutPending = false;
    const fb2::PageFit fit;

    struct Case {
        const char* What;
        float Width, Height;
        bool Minimised;
        float Moved;     // twips the right-anchored controls moved
        int ValueWidth;  // (header width - scroll bar) / 15 - 110 - 10 pixels
    };
    // The 600 twips of extra width are 40 pixels at 15 twips a pixel, which takes the value width
    // from 524 to 564.
    const Case cases[] = {
        {"same size", 13500, 9600, false, 0, 524},
        {"wider by 600", 14100, 9600, false, 600, 564},
        {"smaller snaps back", 12000, 9000, false, 0, 524},
        {"minimised", 2000, 300, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a new page and a copy of the designed layout, because a resize
        // changes both and the moves would add up.
        EditorPageModel page;
        fb2::Fb2WindowLayout layout = designed;
        layout.Window.Width = c.Width;
        layout.Window.Height = c.Height;
        fb2::GenreBox genre{1, 2, 3, 4};
        // Starts at the 463 pixels of a 9000-twip browser, so the 524 expected even at the
        // designed size shows that the resize computed it anew.
        fb2::PageMetrics metrics = page.Metrics;
        fb2::ResizeFb2Window(layout, c.Minimised, &page.Doc, metrics, fit, genre);
        if (c.Minimised) {
            // The minimum width is not enforced on a minimised window: 2000 stays, and neither the
            // controls nor the genre box are touched.
            EXPECT_EQ(layout.Window.Width, 2000) << c.What;
            EXPECT_EQ(layout.RightAnchored[0].Left, 10100) << c.What;
            EXPECT_EQ(genre, (fb2::GenreBox{1, 2, 3, 4}));
            continue;
        }
        EXPECT_GE(layout.Window.Width, 13500) << c.What;
        for (const fb2::ControlRect& r : layout.RightAnchored)
            EXPECT_EQ(r.Left, 10100 + c.Moved) << c.What;
        // The header reaches to 60 twips before the frame: 10000 - 30 - 60 = 9910 as designed,
        // 10510 when the frame has moved by 600.
        EXPECT_EQ(layout.Header.Width, designed.Frame1.Left + c.Moved - 30 - 60) << c.What;
        EXPECT_EQ(metrics.ValueWidth, c.ValueWidth) << c.What;
        EXPECT_EQ(metrics.TextAreaWidth, c.ValueWidth + 110) << c.What;
        EXPECT_EQ(page.Field("b_title")->GetStyle().Get("width"),
                  std::to_string(metrics.ValueWidth) + "px");
        EXPECT_NE(genre, (fb2::GenreBox{1, 2, 3, 4})) << c.What;
        // Labels keep their width: they carry none of their own.
        EXPECT_EQ(page.Doc.Body()->OuterHtml().find("class=s style"), std::string::npos);
    }

    // With Title Info collapsed the genre box keeps its values; the other
    // blocks are still sized.
    EditorPageModel page;
    page.Press("title_tit");
    fb2::Fb2WindowLayout layout = designed;
    layout.Window.Width = 14100;
    fb2::GenreBox genre{1, 2, 3, 4};
    fb2::ResizeFb2Window(layout, false, &page.Doc, page.Metrics, fit, genre);
    EXPECT_EQ(genre, (fb2::GenreBox{1, 2, 3, 4}));
    EXPECT_EQ(page.Field("d_id")->GetStyle().Get("width"),
              std::to_string(page.Metrics.ValueWidth) + "px");

    // The first resize lays out the controls only.
    EditorPageModel first;
    // Drops the 14100 width of the block above, so that only the pending flag differs from the
    // design.
    layout = designed;
    layout.InitialLayoutPending = true;
    fb2::ResizeFb2Window(layout, false, &first.Doc, first.Metrics, fit, genre);
    EXPECT_FALSE(layout.InitialLayoutPending);
    // An empty width means that the page's fields were not fitted; the cleared flag lets the next
    // resize do that.
    EXPECT_EQ(first.Field("b_title")->GetStyle().Get("width"), "");
}

}  // namespace

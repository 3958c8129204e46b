/*
 * Runs the cell view and the column view of the books table against a parsed html::Document, with
 * a small window class in place of a real one. Table tests start from a job of three rows that
 * LoadBooksTable has turned into a page. They change input values in the document as a user would
 * by typing, then check that leaving a view stores them in the job's rows and brings the table
 * back. The last test needs neither job nor window and checks the arithmetic of the cover preview
 * size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "multibook/JobTableClick.h"
#include "multibook/TableViews.h"
#include "platform/html/Dom.h"

namespace {

using multibook::MultiBookJobState;

// Plays both the table window and the cover preview, which is why ShowCellView gets the same
// object twice. It records what it was asked to do; -1 in the preview numbers means that no
// preview was asked for yet.
class ViewWindow : public multibook::IJobTableWindow, public multibook::ICoverPreview {
  public:
    std::unique_ptr<html::Document> Doc;
    // A replaced document is kept here instead of being destroyed, so a reload in the middle of a
    // call does not free the page that call may still be using.
    std::vector<std::unique_ptr<html::Document>> Old;
    std::string LastPage, PreviewPath;
    int PreviewLeft = -1, PreviewBottom = -1, Hides = 0, PreviewCloses = 0;
    html::Document* TableDocument() override { return Doc.get(); }
    double DefaultWidthRest(const multibook::ColumnWidthList&) override { return 600; }
    void LoadPageFile(const std::string& path) override {
        // The page is kept as text as well as parsed, so tests can search the markup exactly as it
        // was written.
        LastPage = core::ReadWholeFile(path);
        if (Doc) Old.push_back(std::move(Doc));
        Doc = std::make_unique<html::Document>(1251);
        Doc->Load(LastPage, 1251);
    }
    void HideInfoList() override { ++Hides; }
    void HideGenrePanel() override {}
    void CloseCoverPreview() override { ++PreviewCloses; }
    void ShowCoverPreview(const std::string& path, int left, int bottom) override {
        PreviewPath = path;
        PreviewLeft = left;
        PreviewBottom = bottom;
    }
};

class TableViews : public ::testing::Test {
  protected:
    void SetUp() override {
        job.JobRowCount = 3;
        multibook::ResizeJob(job, 3);
        // Rows count from 1, and so do the ids of the page: JobRows[2] is shown by Author_2,
        // Title_2 and the other ids ending in 2.
        for (int n = 1; n <= 3; ++n) {
            multibook::JobRow& r = job.JobRows[n];
            r.InputFile = "C:\\books\\book" + std::to_string(n) + ".txt";
            r.Author = "Author " + std::to_string(n);
            r.Title = "Title " + std::to_string(n);
            r.Cover = "C:\\pics\\cover" + std::to_string(n) + ".jpg";
        }
        // The quotes and the length check that a value comes back unchanged after it was written
        // into an attribute.
        job.JobRows[2].Author = "A very long \"quoted\" author name that does not fit its cell";
        job.JobTableHtmlPath = folder / "MultiBookHtml.htm";
        job.SkipNextCollect = false;
        // Comes last, because the page is made from the rows and the path set above.
        multibook::LoadBooksTable(job, win, {});
    }
    // A missing element gives a text of its own rather than a null access, so a failed lookup
    // shows in the comparison.
    std::string Value(const std::string& id) {
        html::Element* e = win.Doc->GetElementById(id);
        return e ? e->GetAttribute("value") : "<missing>";
    }
    void Cell(const std::string& id) {
        multibook::ShowCellView(job, win, win, [id] { return id; });
    }
    void Column(const std::string& id) {
        multibook::ShowColumnView(job, win, [id] { return id; });
    }
    // Declared first and therefore destroyed last: the folder outlives the job and the window that
    // use its files.
    core::TempProgramFolder folder;
    MultiBookJobState job;
    ViewWindow win;
};

TEST_F(TableViews, CellViewWidensOneFieldAndComesBack) {
    // Kept to show later that widening a field of row 2 leaves row 1 as it was.
    const std::string row1 = win.Doc->GetElementById("ROW_1")->OuterHtml();
    win.Doc->Body()->SetScrollLeft(40);
    const int scrolled = win.Doc->Body()->ScrollLeft();  // as far as the page lets it
    Cell("Author_2");
    ASSERT_TRUE(job.CellViewActive);
    html::Element* widened = win.Doc->GetElementById("AuthorWhole");
    ASSERT_TRUE(widened);
    // The id of the widened input has no row number, so the row is carried by the name.
    EXPECT_EQ(widened->GetAttribute("name"), "2");
    EXPECT_EQ(widened->GetAttribute("value"), job.JobRows[2].Author);
    EXPECT_EQ(widened->GetStyle().BackgroundColor(), "#00ffff");
    html::Element* span = win.Doc->GetElementById("RowWhole");
    ASSERT_TRUE(span);
    EXPECT_EQ(span->GetAttribute("name"), "2");
    EXPECT_EQ(span->Children().Length(), 1);
    EXPECT_EQ(win.Doc->GetElementsByName("captionTable").Length(), 1);
    EXPECT_EQ(Value("caption"), "book author");
    // This caption belongs to the full table only; its return at the end of the test shows that
    // the table is back.
    EXPECT_FALSE(win.Doc->GetElementById("caption3"));
    EXPECT_EQ(win.Doc->GetElementById("ROW_1")->OuterHtml(), row1);
    EXPECT_TRUE(win.Doc->GetElementById("ROW_3"));
    // The table's horizontal position is saved and the page goes to its left edge; after the
    // return the saved value is 0 again.
    EXPECT_EQ(job.SavedScrollLeft, scrolled);
    EXPECT_EQ(win.Doc->Body()->ScrollLeft(), 0);

    // A click on the widened input changes nothing; one on empty space
    // brings the row back with the edit stored.
    class NoLists : public multibook::IJobTableLists {
      public:
        // Both lists report that they are hidden and the other calls do nothing, so the clicks
        // below exercise the cell view alone.
        bool InfoListShown() override { return false; }
        void ShowInfoList(int32_t, const multibook::ListPlace&, const std::string&) override {}
        bool GenreListShown() override { return false; }
        void ShowGenreList(const multibook::ListPlace&) override {}
        std::string ChooseCoverPicture(int32_t) override { return ""; }
        void ShowCellView() override {}
        void ShowColumnView() override {}
        void LeaveColumnView() override {}
    } lists;
    multibook::JobTableClick(job, win, lists, {false, false, "AuthorWhole"}, {});
    EXPECT_TRUE(job.CellViewActive);
    // Uses the pointer taken before the first click. Had that click rebuilt the page, this edit
    // would land in a stale element and the check on JobRows[2] would fail.
    widened->SetAttribute("value", "Edited Author");
    multibook::JobTableClick(job, win, lists, {false, false, ""}, {});
    EXPECT_FALSE(job.CellViewActive);
    EXPECT_EQ(job.JobRows[2].Author, "Edited Author");
    EXPECT_EQ(Value("Author_2"), "Edited Author");
    EXPECT_TRUE(win.Doc->GetElementById("caption3"));
    EXPECT_FALSE(win.Doc->GetElementById("RowWhole"));
    EXPECT_EQ(job.SavedScrollLeft, 0);
}

TEST_F(TableViews, CellViewKindsAndThingsThatBuildNone) {
    Cell("InpFile_1");
    EXPECT_EQ(Value("InpFileWhole"), "C:\\books\\book1.txt");
    // Only the presence of the attribute is tested, not its value.
    EXPECT_NE(win.Doc->GetElementById("InpFileWhole")->OuterHtml().find("CONTENTEDITABLE"),
              std::string::npos);
    // Shift+click on the widened field: the view of the field under the pointer then.
    Cell("Cover_3");
    EXPECT_FALSE(win.Doc->GetElementById("InpFileWhole"));
    EXPECT_EQ(Value("CoverWhole"), "C:\\pics\\cover3.jpg");
    EXPECT_EQ(win.PreviewPath, "C:\\pics\\cover3.jpg");
    // The bottom starts at -1, so zero or more shows that a place was passed along with the
    // picture.
    EXPECT_GE(win.PreviewBottom, 0);
    const std::string table = win.Doc->Body()->OuterHtml();
    // A button, a caption, no element and a bare row have no field to widen. The first pass starts
    // with the cover still widened, so it also shows that such a call closes an open view.
    for (const char* id : {"ButAut_1", "caption3", "", "ROW_2"}) {
        Cell(id);
        EXPECT_FALSE(job.CellViewActive) << id;
        EXPECT_TRUE(win.Doc->GetElementById("Author_2")) << id;
    }
    MultiBookJobState empty;
    // Even a job without rows, for which no view is built, hides the info list exactly once.
    const int hides = win.Hides;
    multibook::ShowCellView(empty, win, win, [] { return std::string("Author_1"); });
    EXPECT_EQ(win.Hides, hides + 1);
    EXPECT_FALSE(empty.CellViewActive);
}

TEST_F(TableViews, ColumnViewPageAndBack) {
    // Changed in the page only: the column view has to store it in the job before it replaces the
    // page, or the typing would be lost.
    win.Doc->GetElementById("Title_1")->SetAttribute("value", "typed just before");
    Column("Title_2");
    ASSERT_TRUE(job.ColumnViewActive);
    EXPECT_EQ(job.ColumnViewField, "Title");
    EXPECT_EQ(job.JobRows[1].Title, "typed just before");
    const std::string& page = win.LastPage;
    EXPECT_NE(page.find("<DIV><INPUT id=caption style=\"font: 9pt times new "
                        "roman;font-weight:bold;text-align:left;"),
              std::string::npos);
    EXPECT_NE(page.find("\" value=\"book title\"></DIV><DIV><INPUT id=Title_1 title=\"click "
                        "outside fields to see "
                        "the whole table\" style=\"font: 9pt ms sans serif;"),
              std::string::npos);
    EXPECT_NE(page.find("value=\"typed just before\"></DIV>"), std::string::npos);
    // One caption and three rows make four inputs.
    EXPECT_EQ(win.Doc->GetElementsByTagName("INPUT").Length(), 4);

    // Inside the column view a Ctrl+click changes nothing.
    Column("Title_3");
    EXPECT_EQ(job.ColumnViewField, "Title");
    win.Doc->GetElementById("Title_2")->SetAttribute("value", "New Title");
    multibook::LeaveColumnView(job, win);
    EXPECT_FALSE(job.ColumnViewActive);
    EXPECT_EQ(job.JobRows[2].Title, "New Title");
    EXPECT_EQ(Value("Title_2"), "New Title");
    EXPECT_TRUE(win.Doc->GetElementById("ButAut_3"));
}

TEST_F(TableViews, ReadOnlyColumnsAndRowSpans) {
    Column("Cover_1");
    // The column shows the file name without folder and extension.
    EXPECT_EQ(Value("Cover_2"), "cover2");
    EXPECT_NE(win.LastPage.find("<INPUT id=Cover_1 CONTENTEDITABLE=false title="),
              std::string::npos);
    // The shown text is shortened, so storing it would destroy the full path. An edit forced into
    // this column must be dropped on leaving.
    win.Doc->GetElementById("Cover_2")->SetAttribute("value", "x");
    multibook::LeaveColumnView(job, win);
    EXPECT_EQ(job.JobRows[2].Cover, "C:\\pics\\cover2.jpg");

    // From the cell view the column view follows.
    Cell("Author_1");
    Column("Serie_3");
    EXPECT_FALSE(job.CellViewActive);
    EXPECT_TRUE(job.ColumnViewActive);
    multibook::LeaveColumnView(job, win);

    Column("ROW_2");
    EXPECT_FALSE(job.ColumnViewActive);
    EXPECT_TRUE(win.Doc->GetElementById("Author_2"));
    Column("Author_2");
    EXPECT_TRUE(job.ColumnViewActive);
    for (const char* id : {"ButGen_1", "caption5"}) {
        // Leaves first, because a call made inside the column view changes nothing and would prove
        // nothing. In the second pass no column view is open, so leaving must also be harmless
        // then.
        multibook::LeaveColumnView(job, win);
        Column(id);
        EXPECT_FALSE(job.ColumnViewActive) << id;
    }
}

TEST(CoverPreview, SizeInTwips) {
    using S = multibook::PreviewSize;
    // EXPECT_EQ compares exactly, so the height of about 1333.3 is written as a float expression
    // and not as a rounded number.
    EXPECT_EQ(multibook::CoverPreviewSize(600, 800, 15, 15), (S{1000, 1000.0f * 800 / 600}));
    EXPECT_EQ(multibook::CoverPreviewSize(800, 600, 15, 15), (S{1000, 750}));
    // At a width of 1000 this picture would be 10000 high, so the height stops at 3000 and the
    // width follows: 3000 * 100 / 1000 = 300.
    EXPECT_EQ(multibook::CoverPreviewSize(100, 1000, 15, 15), (S{300, 3000}));
    EXPECT_EQ(multibook::CoverPreviewSize(0, 0, 15, 15), S{});
}

}  // namespace

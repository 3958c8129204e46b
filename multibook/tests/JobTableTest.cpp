/*
 * The job table is checked on its way from job rows to an HTML page and back. Rows are built into
 * a page, a fake window loads that page into a model document, and the values typed there are
 * collected into the rows again before a removal or a rebuild. Helpers at the top spell out the
 * expected HTML piece by piece, so a changed blank or attribute in the page builder fails the
 * comparison. The last tests need no document: they work on column borders and widths held in the
 * job state alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "multibook/ColumnResize.h"
#include "multibook/JobTable.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"

namespace {

using multibook::JobRow;
using multibook::MultiBookJobState;

// The window as the table operations see it: the page file is loaded into a
// model document as the browser would load it.
class FakeTableWindow : public multibook::IJobTableWindow {
  public:
    std::unique_ptr<html::Document> Doc;
    int Loads = 0, Hides = 0;
    std::string LastPage;
    // A rest of 600 gives the first three columns 192 each, the same width the expected captions
    // use.
    double Rest = 600;
    html::Document* TableDocument() override { return Doc.get(); }
    double DefaultWidthRest(const multibook::ColumnWidthList&) override { return Rest; }
    // Each load makes a new document, so a test can tell a full load from an in-place rebuild by
    // the document's address. Pointers to elements of the earlier document do not outlive this
    // call.
    void LoadPageFile(const std::string& path) override {
        ++Loads;
        LastPage = core::ReadWholeFile(path);
        Doc = std::make_unique<html::Document>(1251);
        Doc->Load(LastPage, 1251);
    }
    void HideInfoList() override { ++Hides; }
    void HideGenrePanel() override {}
    void CloseCoverPreview() override {}
};

// The style strings stop inside the open attribute, right after "width:". The helpers below add
// the number and the closing quote.
const std::string CaptionStyle =
    " style=\"font: 9pt times new roman;font-weight:bold;text-align:center;border-style:solid;"
    "border-width:1px;margin-left:4px;background-color:#F0F8FF;color:#00008B;height=20;width:";
const std::string SpacerStyle =
    " style=\"font: 9pt times new roman;font-weight:bold;text-align:center;border-style:solid;"
    "border:no;margin-left:4px;background-color:#e6e6e6;height=20;width:";
const std::string CellStyle =
    " style=\"font: 9pt ms sans serif; font-weight:bold;border-style:solid;border-width:1px;"
    "margin-left:4px;padding-left:2px;height=20;width:";
const std::string ButtonStyle =
    " style=\"font: 8pt ms sans serif;font-weight:bold;;margin-left:4px;height=20;width:";

std::string Caption(int k, const std::string& style, int width, const std::string& value) {
    return "<INPUT id=caption" + std::to_string(k) + " CONTENTEDITABLE=false" + style +
           std::to_string(width) + "\" value=\"" + value + "\">";
}

// Captions 2, 4, 6, 8 and 10 are blank spacers, 16 wide like the row buttons they stand over.
// Shelf name and output file have no button, so captions 11, 12 and 13 follow each other directly.
// A new column or button shifts these numbers.
std::string ExpectedCaptionRow() {
    return "<SPAN id=captionTable><DIV>" + Caption(1, CaptionStyle, 192, "input file") +
           Caption(2, SpacerStyle, 16, "") + Caption(3, CaptionStyle, 192, "book author") +
           Caption(4, SpacerStyle, 16, "") + Caption(5, CaptionStyle, 192, "book title") +
           Caption(6, SpacerStyle, 16, "") + Caption(7, CaptionStyle, 80, "book genre") +
           Caption(8, SpacerStyle, 16, "") + Caption(9, CaptionStyle, 80, "book serie") +
           Caption(10, SpacerStyle, 16, "") + Caption(11, CaptionStyle, 80, "cover picture") +
           Caption(12, CaptionStyle, 80, "shelf name") +
           Caption(13, CaptionStyle, 80, "output file") + "</DIV></SPAN>";
}

const std::string PageStart =
    "<HTML><meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">"
    "<BODY LEFTMARGIN=0 RIGHTMARGIN=0 TOPMARGIN=0 BOTTOMMARGIN=0 bgColor=#e6e6e6><PRE>";
const std::string PageEnd = "</PRE></BODY></HTML>";

// Rows made here differ only in file, author and title, so a test that moves rows has to tell them
// apart by those.
JobRow SampleRow(const std::string& file, const std::string& author, const std::string& title) {
    JobRow r;
    r.InputFile = file;
    r.Author = author;
    r.Title = title;
    r.Genre = "novel";
    r.Serie = "Saga 2";
    r.Cover = "C:\\pics\\front.jpg";
    r.Shelf = "Tolstoy_War";
    r.OutputFile = "war";
    r.InputType = "txt";
    r.InputKind = "Text";
    // The length 8 keeps the zero bytes inside the text; without it the string would end after
    // "one".
    r.BookStart = std::string("one\0two\0", 8);
    return r;
}

// The vector counts from 0 and the job's rows from 1, hence i + 1. The count is set and the job
// resized before a row is written, so that its slot exists.
MultiBookJobState JobOf(const std::vector<JobRow>& rows) {
    MultiBookJobState job;
    job.JobRowCount = static_cast<int32_t>(rows.size());
    multibook::ResizeJob(job, job.JobRowCount);
    for (size_t i = 0; i < rows.size(); ++i) job.JobRows[i + 1] = rows[i];
    return job;
}

// Blanks and wording are part of the comparison: cells have a blank before "=false" where captions
// have none, and the title runs over two lines parted by \r\n. Its second line joins the row's
// InputType and InputKind.
std::string TextCell(const std::string& prefix, int n, bool readOnly, int width,
                     const std::string& value) {
    return "<INPUT id=" + prefix + std::to_string(n) + (readOnly ? " CONTENTEDITABLE =false" : "") +
           " title=\"Shift+click - sell view, Ctrl+click - column view\r\nfile type=txt (Text "
           "file)\"" +
           CellStyle + std::to_string(width) + "\" value=\"" + value + "\">";
}

// The two blanks before "type" and the unquoted letter are expected as they stand.
std::string Button(const std::string& prefix, int n, const std::string& title, char c) {
    return "<INPUT id=" + prefix + std::to_string(n) + " title=\"" + title + "\"" + ButtonStyle +
           "16\"  type=button value=" + c + ">";
}

TEST(JobTablePage, EmptyAndTwoRowPagesByteForByte) {
    core::TempProgramFolder folder;
    MultiBookJobState empty;
    // A job without rows still gets its caption row.
    EXPECT_EQ(multibook::BuildJobPage(empty, "windows-1251"),
              PageStart + ExpectedCaptionRow() + PageEnd);

    MultiBookJobState job = JobOf({SampleRow("C:\\books\\War.and.Peace.txt", "Leo Tolstoy", "War"),
                                   SampleRow("D:\\b\\x.txt", "A", "B")});
    // The input file cell shows the name without its folder and last extension only:
    // C:\books\War.and.Peace.txt becomes War.and.Peace. The cover cell likewise shows "front".
    // Both are read-only.
    const std::string row1 =
        "<SPAN id=ROW_1><DIV>" + TextCell("InpFile_", 1, true, 192, "War.and.Peace") +
        Button("ButAut_", 1, "choose book author", 'a') +
        TextCell("Author_", 1, false, 192, "Leo Tolstoy") +
        Button("ButTit_", 1, "choose book title", 't') + TextCell("Title_", 1, false, 192, "War") +
        Button("ButGen_", 1, "choose book genre", 'g') + TextCell("Genre_", 1, false, 80, "novel") +
        Button("ButSer_", 1, "choose book serie", 's') +
        TextCell("Serie_", 1, false, 80, "Saga 2") +
        Button("ButCov_", 1, "choose book cover file", 'c') +
        TextCell("Cover_", 1, true, 80, "front") + TextCell("Shelf_", 1, false, 80, "Tolstoy_War") +
        TextCell("OutFile_", 1, false, 80, "war") + "</DIV></SPAN>";
    EXPECT_EQ(multibook::BuildJobRow(job, 1), row1);
    const std::string page = multibook::BuildJobPage(job, "windows-1251");
    EXPECT_EQ(page,
              PageStart + ExpectedCaptionRow() + row1 + multibook::BuildJobRow(job, 2) + PageEnd);
    // A second build gives the same bytes, so building leaves nothing behind in the job that would
    // change the page.
    EXPECT_EQ(page, multibook::BuildJobPage(job, "windows-1251"));
    EXPECT_NE(page.find("<INPUT id=InpFile_2 CONTENTEDITABLE =false"), std::string::npos);
}

TEST(JobTablePage, BookTextInValuesIsEscapedAndReadsBackUnchanged) {
    core::TempProgramFolder folder;
    // The text holds each character that could end the attribute or open a tag: a quote, angle
    // brackets and an ampersand.
    const std::string hostile = "say \"hi\" \"><script>alert(1)</script> & <b>";
    MultiBookJobState job = JobOf({SampleRow("C:\\a.txt", hostile, "T")});
    const std::string page = multibook::BuildJobPage(job, "windows-1251");
    EXPECT_NE(
        page.find(
            "value=\"say &quot;hi&quot; &quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt; &amp; "
            "&lt;b&gt;\""),
        std::string::npos);
    html::Document doc(1251);
    doc.Load(page, 1251);
    EXPECT_EQ(doc.GetElementsByTagName("SCRIPT").Length(), 0);
    // The field is emptied first, so the text compared below can only have come from the document.
    job.JobRows[1].Author.clear();
    multibook::CollectJobTable(job, doc);
    EXPECT_EQ(job.JobRows[1].Author, hostile);
}

TEST(JobTableWidths, DefaultsFromTheRestAndNoLowerBound) {
    const std::pair<double, int16_t> cases[] = {
        {600, 192}, {100, 25}, {0, -8}, {-300, -108}, {601.5, 192}};
    for (const auto& [rest, width] : cases) {
        // Eight different start values make a column that was not written show up in the
        // comparison.
        multibook::ColumnWidthList w{1, 2, 3, 4, 5, 6, 7, 8};
        multibook::SetDefaultColumnWidths(w, rest);
        EXPECT_EQ(w, (multibook::ColumnWidthList{width, width, width, 80, 80, 80, 80, 80})) << rest;
    }
}

class JobTableDoc : public ::testing::Test {
  protected:
    void SetUp() override {
        // The global definitions are set up before MultiBookFolder is read from them, and the
        // folder is made before the table is loaded, since the page reaches the window through a
        // file.
        core::InitGlobalDefinitions();
        job = JobOf({SampleRow("C:\\1.txt", "A1", "T1"), SampleRow("C:\\2.txt", "A2", "T2"),
                     SampleRow("C:\\3.txt", "A3", "T3"), SampleRow("C:\\4.txt", "A4", "T4")});
        job.JobTableHtmlPath = folder / "MultiBook\\MultiBookHtml.htm";
        core::MakeDir(core::Globals().MultiBookFolder);
        multibook::LoadBooksTable(job, win, {});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null document.
        ASSERT_TRUE(win.Doc);
    }
    // Sets the value as if the user had typed it; the job learns of it only when the table is
    // collected. The id must be one on the page, as the element is used unchecked.
    void Type(const std::string& id, const std::string& value) {
        win.Doc->GetElementById(id)->SetAttribute("value", value);
    }
    core::TempProgramFolder folder;
    FakeTableWindow win;
    MultiBookJobState job;
};

// The input file and cover cells show shortened names, so reading them back would replace the full
// paths in the rows. Changes put into those two cells must therefore be ignored.
TEST_F(JobTableDoc, ReadBackTakesTypedCellsOnly) {
    Type("Author_2", "typed author");
    Type("OutFile_4", "out4");
    win.Doc->GetElementById("Title_3")->SetOuterHtml("<B>gone</B>");
    win.Doc->GetElementById("InpFile_1")->SetAttribute("value", "x");
    win.Doc->GetElementById("Cover_1")->SetAttribute("value", "y");
    multibook::CollectJobTable(job, *win.Doc);
    EXPECT_EQ(job.JobRows[2].Author, "typed author");
    EXPECT_EQ(job.JobRows[4].OutputFile, "out4");
    EXPECT_EQ(job.JobRows[3].Title, "T3");  // cell missing: field kept
    EXPECT_EQ(job.JobRows[1].InputFile, "C:\\1.txt");
    EXPECT_EQ(job.JobRows[1].Cover, "C:\\pics\\front.jpg");
}

TEST_F(JobTableDoc, RemovingRowsMovesEveryFieldAndKeepsTypedValues) {
    // A copy of the whole row, so the comparison after the move also covers fields that have no
    // cell, such as BookStart.
    const JobRow second = job.JobRows[2];
    // The value is typed into row 3 but not collected by the test: the removal itself has to read
    // the table first, or the text is lost in the rebuild. Once row 1 is gone it belongs to row 2.
    Type("Title_3", "typed before removal");
    ASSERT_TRUE(multibook::RemoveSelectedRow(job, win, "InpFile_1"));
    ASSERT_EQ(job.JobRowCount, 3);
    EXPECT_EQ(job.JobRows[1], second);
    EXPECT_EQ(job.JobRows[2].Title, "typed before removal");
    // The slot freed at the end is blanked, so a row added later does not inherit old fields.
    EXPECT_EQ(job.JobRows[4], JobRow{});
    EXPECT_TRUE(win.Doc->GetElementById("ROW_3"));
    EXPECT_FALSE(win.Doc->GetElementById("ROW_4"));

    ASSERT_TRUE(multibook::RemoveSelectedRow(job, win, "ButAut_3"));  // a row button, the last row
    EXPECT_EQ(job.JobRowCount, 2);
    EXPECT_EQ(job.JobRows[2].Title, "typed before removal");
    EXPECT_TRUE(win.Doc->GetElementById("ROW_1") && win.Doc->GetElementById("ROW_2"));
    EXPECT_FALSE(win.Doc->GetElementById("ROW_3"));

    // None of these ids names a row of the job, which has two left: captions, an empty id, a
    // number past the end and one that is no number. Each is refused without loading a page.
    const int loads = win.Loads;
    for (const char* id : {"caption3", "captionTable", "", "ROW_9", "Author_x"})
        EXPECT_FALSE(multibook::RemoveSelectedRow(job, win, id)) << id;
    EXPECT_EQ(win.Loads, loads);

    multibook::RemoveAllRows(job, win);
    EXPECT_EQ(job.JobRowCount, 0);
    EXPECT_EQ(win.LastPage, PageStart + ExpectedCaptionRow() + PageEnd);
    multibook::RemoveAllRows(job, win);
    EXPECT_EQ(win.Loads, loads + 1);  // an empty job is not rebuilt
    EXPECT_EQ(job.JobRows[1], JobRow{});
}

TEST_F(JobTableDoc, ButtonFourRemovesRowFour) {
    ASSERT_TRUE(multibook::RemoveSelectedRow(job, win, "ButAut_4"));
    EXPECT_EQ(job.JobRowCount, 3);
    EXPECT_EQ(job.JobRows[3].Author, "A3");
}

// With InPlace the same document object gets the new content, so the window loads no page. Typed
// values are still collected before the rebuild, or "poetry" would be overwritten by "novel".
TEST_F(JobTableDoc, InPlaceRebuildKeepsTheDocument) {
    html::Document* before = win.Doc.get();
    Type("Genre_1", "poetry");
    // Index 3 is the fourth column, the genre, whose heading is caption7 because of the spacers in
    // between.
    job.ColumnWidths[3] = 120;
    multibook::LoadBooksTable(job, win, {.InPlace = true});
    EXPECT_EQ(win.Doc.get(), before);
    EXPECT_EQ(job.JobRows[1].Genre, "poetry");
    EXPECT_NE(win.Doc->GetElementById("caption7")->OuterHtml().find("width:120"),
              std::string::npos);
    // A second PRE would mean the new table was added to the old one instead of replacing it.
    EXPECT_EQ(win.Doc->GetElementsByTagName("PRE").Length(), 1);
}

// Caption borders of the table in the drag tests.
MultiBookJobState EdgesJob() {
    MultiBookJobState job;
    job.Edges.CaptionBottom = 22;
    // The other borders are put at 1000 and beyond, out of reach of the points tried. Only the
    // right border of column 2, at 300, and the left border of column 3, at 310, can be caught.
    for (int k = 0; k < 8; ++k) {
        job.Edges.Lefts[k] = 1000 + 100 * k;
        job.Edges.Rights[k] = 1050 + 100 * k;
    }
    job.Edges.Rights[1] = 300;
    job.Edges.Lefts[2] = 310;
    return job;
}

// The reach is uneven: the right border at 300 is caught from 296 to 300, the left one at 310 at
// 309 and 314 but not at 315. Borders are kept in page coordinates, so the scroll is added to x
// first: 196 with a scroll of 100 counts as 296. Points at y 2 and y 23 fall outside the caption
// row, whose bottom is 22.
TEST(ColumnResize, BordersCaughtWithinReach) {
    struct Case {
        int x, y, scroll;
        bool shown;
        int column;
        bool right;
    };
    const Case cases[] = {{296, 10, 0, true, 2, true},     {300, 10, 0, true, 2, true},
                          {295, 10, 0, false, 0, false},   {301, 10, 0, false, 0, false},
                          {196, 10, 100, true, 2, true},   {200, 10, 100, true, 2, true},
                          {195, 10, 100, false, 0, false}, {309, 10, 0, true, 3, false},
                          {314, 10, 0, true, 3, false},    {315, 10, 0, false, 0, false},
                          {300, 2, 0, false, 0, false},    {300, 23, 0, false, 0, false}};
    for (const Case& c : cases) {
        MultiBookJobState job = EdgesJob();
        const multibook::TrackResult r = multibook::TrackColumnBorder(job, c.x, c.y, c.scroll, 15);
        EXPECT_FALSE(r.Unchanged);
        EXPECT_EQ(r.Bar.Visible, c.shown) << c.x << "," << c.y;
        EXPECT_EQ(job.Edges.ResizeBarShown, c.shown) << c.x;
        if (!c.shown) continue;
        EXPECT_EQ(job.Edges.ResizeColumn, c.column) << c.x;
        EXPECT_EQ(job.Edges.ResizeRightEdge, c.right) << c.x;
        // The drag start and the bar's place use the window's x without the scroll: 196 stays 196
        // and puts the bar at 196 * 15 = 2940 twips.
        EXPECT_EQ(job.Edges.ResizeStartX, c.x);
        EXPECT_FLOAT_EQ(r.Bar.LeftTwips, c.x * 15.0f);
    }
    // Right borders before left ones: a left border in reach of the same point.
    MultiBookJobState both = EdgesJob();
    // The point 299 is now in reach of two borders, the right one of column 2 and the left one of
    // column 4, and the right one has to win.
    both.Edges.Lefts[3] = 299;
    multibook::TrackColumnBorder(both, 299, 10, 0, 15);
    EXPECT_TRUE(both.Edges.ResizeRightEdge);
    EXPECT_EQ(both.Edges.ResizeColumn, 2);
    // Leaving the caption row resets a drag state.
    both.Edges.ResizeStartX = 5;
    multibook::TrackColumnBorder(both, 299, 2, 0, 15);
    EXPECT_EQ(both.Edges.ResizeStartX, 0);
}

// Each pass sets just one of the three flags. The point 300, 10 would catch a border otherwise, so
// the unchanged result comes from the flag.
TEST(ColumnResize, NothingOfferedInTheViewsOrWhileDragging) {
    for (int which = 0; which < 3; ++which) {
        MultiBookJobState job = EdgesJob();
        job.CellViewActive = which == 0;
        job.ColumnViewActive = which == 1;
        job.Edges.ResizeDragging = which == 2;
        EXPECT_TRUE(multibook::TrackColumnBorder(job, 300, 10, 0, 15).Unchanged) << which;
        EXPECT_FALSE(job.Edges.ResizeBarShown);
    }
}

// A right border adds the way moved to the width: 192 + (350 - 300) = 242. A left border takes it
// off, so moving left widens: 80 - (470 - 500) = 110. Results under 80 are raised to it, as with
// 192 - 150 = 42.
TEST(ColumnResize, DragChangesTheWidthDownTo80) {
    struct Case {
        int column;
        bool right;
        int start, end;
        int16_t before, after;
    };
    const Case cases[] = {{2, true, 300, 350, 192, 242},
                          {2, true, 300, 150, 192, 80},
                          {4, false, 500, 470, 80, 110},
                          {4, false, 500, 530, 80, 80}};
    for (const Case& c : cases) {
        MultiBookJobState job;
        job.ColumnWidths[c.column - 1] = c.before;
        job.Edges.ResizeColumn = static_cast<int16_t>(c.column);
        job.Edges.ResizeRightEdge = c.right;
        job.Edges.ResizeStartX = static_cast<int16_t>(c.start);
        job.Edges.ResizeEndX = static_cast<int16_t>(c.end);
        multibook::ApplyColumnResizeWidth(job);
        EXPECT_EQ(job.ColumnWidths[c.column - 1], c.after) << c.column << " " << c.end;
    }
    MultiBookJobState none;
    // Column numbers run from 1 to 8 here, so 9 names no column and must leave all widths alone.
    // The widths are copied before the call for the comparison.
    none.Edges.ResizeColumn = 9;
    const auto widths = none.ColumnWidths;
    multibook::ApplyColumnResizeWidth(none);
    EXPECT_EQ(none.ColumnWidths, widths);
}

}  // namespace

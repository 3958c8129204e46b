/*
 * Clicks on the job table are played against a page built from a five-row job and held in a model
 * document. Each click goes through JobTableClick, which changes the job's current row and field
 * and asks a recording window to show or hide its lists and views. Other tests call the helpers
 * directly: row numbers read from element ids, commands on a field, word shifting and the genre
 * list with its file. The table tests share one fixture, whose job and document must be filled
 * before the first click.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "multibook/JobTableClick.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"

namespace {

using multibook::ListPlace;
using multibook::MultiBookJobState;

// One object stands in for both interfaces JobTableClick asks for, so a list shown through one can
// be hidden through the other.
class ClickWindow : public multibook::IJobTableWindow, public multibook::IJobTableLists {
  public:
    std::unique_ptr<html::Document> Doc;
    bool InfoShown = false, GenresShown = false;
    int32_t InfoRow = 0;
    std::string InfoTip, Cover;
    std::vector<std::string> Calls;
    html::Document* TableDocument() override { return Doc.get(); }
    double DefaultWidthRest(const multibook::ColumnWidthList&) override { return 600; }
    void LoadPageFile(const std::string&) override {}
    void HideInfoList() override { InfoShown = false; }
    void HideGenrePanel() override { GenresShown = false; }
    void CloseCoverPreview() override {}
    bool InfoListShown() override { return InfoShown; }
    void ShowInfoList(int32_t row, const ListPlace&, const std::string& tip) override {
        InfoShown = true;
        InfoRow = row;
        InfoTip = tip;
    }
    bool GenreListShown() override { return GenresShown; }
    // Opening the genre list also closes the info list here, so a caller need not hide that one
    // first.
    void ShowGenreList(const ListPlace&) override {
        GenresShown = true;
        InfoShown = false;
    }
    std::string ChooseCoverPicture(int32_t) override { return Cover; }
    void ShowCellView() override { Calls.push_back("cell"); }
    void ShowColumnView() override { Calls.push_back("column"); }
    void LeaveColumnView() override { Calls.push_back("leave"); }
};

class TableClicks : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rows count from 1, so slots 1 to 5 are filled. The page is built after that, as its
        // element ids (Author_1 to Author_5) come from the rows.
        job.JobRowCount = 5;
        multibook::ResizeJob(job, 5);
        for (int n = 1; n <= 5; ++n)
            job.JobRows[n].InputFile = "C:\\b\\" + std::to_string(n) + ".txt";
        win.Doc = std::make_unique<html::Document>(1251);
        win.Doc->Load(multibook::BuildJobPage(job, "windows-1251"), 1251);
    }
    bool Click(const std::string& id, bool ctrl = false, bool shift = false) {
        return multibook::JobTableClick(job, win, win, {ctrl, shift, id}, {});
    }
    core::TempProgramFolder folder;
    MultiBookJobState job;
    ClickWindow win;
};

TEST_F(TableClicks, ViewsAndBookkeeping) {
    // Ctrl wins over Shift: with both held the column view opens, with Shift alone the cell view.
    Click("Author_2", true, true);
    Click("Author_2", false, true);
    EXPECT_EQ(win.Calls, (std::vector<std::string>{"column", "cell"}));
    Click("Title_4");
    EXPECT_EQ(job.CurrentRow, 4);
    // An id without a row number sets the current row to -1, while the row left behind, 4, is kept
    // as the previous one.
    Click("AuthorWhole");
    EXPECT_EQ(job.CurrentRow, -1);
    EXPECT_EQ(job.PreviousRow, 4);
    EXPECT_EQ(job.CurrentFieldId, "AuthorWhole");
    win.InfoShown = win.GenresShown = true;
    Click("captionTable");
    EXPECT_EQ(win.Calls.back(), "leave");
    EXPECT_FALSE(win.InfoShown || win.GenresShown);
    job.Edges.ResizeBarShown = true;
    EXPECT_FALSE(Click("Title_1"));  // only the engine's own action is cancelled
    EXPECT_EQ(job.CurrentRow, 1);
}

// A second click on the same button closes its list. A click on another button while the list is
// open moves it to the new field instead: from Author_3 to Title_3, then to row 5. The current
// field becomes the text cell beside the button, not the button itself.
TEST_F(TableClicks, InfoAndGenreListsToggle) {
    Click("ButAut_3");
    EXPECT_TRUE(win.InfoShown);
    EXPECT_EQ(win.InfoRow, 3);
    EXPECT_EQ(job.CurrentFieldId, "Author_3");
    Click("ButAut_3");
    EXPECT_FALSE(win.InfoShown);
    Click("ButAut_3");
    Click("ButTit_3");
    EXPECT_TRUE(win.InfoShown);
    EXPECT_EQ(job.CurrentFieldId, "Title_3");
    EXPECT_EQ(win.InfoTip, "Click - replace title, Ctrl+Click - add title");
    Click("ButAut_5");
    EXPECT_TRUE(win.InfoShown);
    EXPECT_EQ(win.InfoRow, 5);
    Click("ButGen_5");
    EXPECT_TRUE(win.GenresShown);
    EXPECT_FALSE(win.InfoShown);
    EXPECT_EQ(job.CurrentFieldId, "Genre_5");
    Click("ButGen_5");
    EXPECT_FALSE(win.GenresShown);
}

// An empty path from the chooser means nothing was picked, and the row keeps its cover. After a
// choice the row holds the full path, while the cell shows the file name only.
TEST_F(TableClicks, CoverChoice) {
    Click("ButCov_2");
    EXPECT_EQ(job.JobRows[2].Cover, "");
    win.Cover = folder / "name.jpg";
    core::WriteWholeFile(win.Cover, "picture");
    Click("ButCov_2");
    EXPECT_EQ(job.JobRows[2].Cover, win.Cover);
    EXPECT_EQ(win.Doc->GetElementById("Cover_2")->GetAttribute("value"), "name.jpg");
}

// Pixels become twips by the factor 15: 1530 is (100 + 2) * 15 and 480 is 32 * 15.
TEST(TablePlacement, TwipsUnderTheField) {
    EXPECT_EQ(multibook::PlaceUnderField(100, 40, 20, 30, {2, 15, 15}), (ListPlace{1530, 480}));
}

TEST_F(TableClicks, HitTests) {
    // The number is taken from the id alone: Author_12 gives 12 though the job has five rows, so a
    // caller has to check the range itself.
    const std::pair<const char*, int> rows[] = {
        {"Author_12", 12}, {"ButGen_4", 4}, {"captionTable", -1}, {"", -1}, {"AuthorWhole", -1}};
    for (const auto& [id, row] : rows)
        EXPECT_EQ(multibook::RowNumberFromFieldId(job, win.Doc.get(), id), row) << id;
    // In the cell view a field bears a Whole id without a number, and its row is read from the
    // name attribute. The second lookup must use the new id, as the first line has just renamed
    // the element.
    job.CellViewActive = true;
    win.Doc->GetElementById("Author_2")->SetAttribute("id", "AuthorWhole");
    win.Doc->GetElementById("AuthorWhole")->SetAttribute("name", "2");
    EXPECT_EQ(multibook::RowNumberFromFieldId(job, win.Doc.get(), "AuthorWhole"), 2);
    job.CellViewActive = false;

    // An editable cell is a text field with a place for a list. The read-only input file cell has
    // a place only, and the output file cell counts as neither.
    multibook::FieldHit hit = multibook::HitTestTextField(job, *win.Doc, "Genre_3", {});
    EXPECT_TRUE(hit.TextField);
    EXPECT_TRUE(hit.HasPlace);
    EXPECT_EQ(hit.Extension, "txt");
    hit = multibook::HitTestTextField(job, *win.Doc, "InpFile_3", {});
    EXPECT_FALSE(hit.TextField);
    EXPECT_TRUE(hit.HasPlace);
    hit = multibook::HitTestTextField(job, *win.Doc, "OutFile_3", {});
    EXPECT_FALSE(hit.TextField || hit.HasPlace);
    hit = multibook::HitTestTextField(job, *win.Doc, "caption1", {});
    EXPECT_EQ(hit.Extension, "");
    EXPECT_EQ(hit.Row, -1);
}

// The document's version shows whether anything was touched: a refused command must leave it as it
// was. Undo counts as run even though nothing was typed before.
TEST_F(TableClicks, CommandsOnlyOverTextFields) {
    const uint64_t before = win.Doc->Version();
    EXPECT_FALSE(multibook::RunTableCommand(job, *win.Doc, "InpFile_1", "delete"));
    EXPECT_EQ(win.Doc->Version(), before);
    EXPECT_TRUE(multibook::RunTableCommand(job, *win.Doc, "Author_1", "undo"));
}

// The first word goes to the end while the gaps keep their places and lengths, so "  one   two "
// still starts with two blanks. Words move by position, so repeated words and words inside other
// words do no harm, and &nbsp; parts words as a blank does.
TEST(TableWords, ShiftAndCase) {
    const std::pair<const char*, const char*> cases[] = {{"one two three", "two three one"},
                                                         {"  one   two ", "  two   one "},
                                                         {"a b a", "b a a"},
                                                         {"The the", "the The"},
                                                         {"b ab", "ab b"},
                                                         {"single", "single"},
                                                         {"", ""},
                                                         {"one&nbsp;two", "two&nbsp;one"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(multibook::ShiftWordsLeft(in), out) << in;
    // The blank after \xE2 ends the escape; without it the letters abc would be read as more hex
    // digits. Case is changed by code page 1251, where E0 becomes C0, and ASCII letters change
    // along with it.
    const std::string cyr = "\xE0\xE1\xE2 abc";  // а б в
    EXPECT_EQ(multibook::ChangeLetterCase(cyr, true, 1251), "\xC0\xC1\xC2 ABC");
    EXPECT_EQ(multibook::ChangeLetterCase("\xC0\xC1\xC2 ABC", false, 1251), cyr);
}

TEST(GenreList, FileDefaultsAndClicks) {
    core::TempProgramFolder folder;
    const std::string file = folder / "MultiFcGenres.dat";
    core::WriteWholeFile(file, "  fantasy  \r\n\r\nnovel\r\n");
    // Lines are trimmed and empty ones dropped. Adding compares without regard to case and returns
    // an empty string on success, otherwise the message to show.
    std::vector<std::string> genres = multibook::LoadMultiBookGenres(file);
    EXPECT_EQ(genres, (std::vector<std::string>{"fantasy", "novel"}));
    EXPECT_EQ(multibook::AddGenreToList(genres, "Fantasy"),
              "the word Fantasy is already in the list");
    EXPECT_EQ(multibook::AddGenreToList(genres, "  "),
              "no word in the \"genre\" box - nothing added");
    EXPECT_EQ(multibook::RemoveGenres(genres, {}), "nothing selected - nothing removed");
    EXPECT_EQ(genres.size(), 2u);
    EXPECT_EQ(multibook::AddGenreToList(genres, " history "), "");
    EXPECT_EQ(genres.front(), "history");

    multibook::WriteDefaultMultiBookGenres(file);
    genres = multibook::LoadMultiBookGenres(file);
    ASSERT_EQ(genres, multibook::DefaultMultiBookGenres());
    EXPECT_EQ(genres[5], "history");
    // Index 5 counts from 0. The last argument chooses between replacing the field's text (false)
    // and adding to it (true). The taken genre moves to the front of the list in memory, which is
    // why the next call finds it at 0.
    EXPECT_EQ(multibook::TakeGenre(genres, 5, "fantasy", false), "history");
    EXPECT_EQ(genres.front(), "history");
    EXPECT_EQ(multibook::LoadMultiBookGenres(file)[5], "history");  // the file keeps its order
    EXPECT_EQ(multibook::TakeGenre(genres, 0, " fantasy ", true), "fantasy, history");
    // Adding to an empty field puts no comma before the word.
    EXPECT_EQ(multibook::TakeGenre(genres, 0, "", true), "history");

    // Saving an empty list removes the file instead of leaving an empty one.
    multibook::SaveMultiBookGenres(file, {});
    EXPECT_FALSE(core::FileExists(file));
}

}  // namespace

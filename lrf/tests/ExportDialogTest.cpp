/*
 * Tests the export dialog without a window: plain control structs are filled from the settings,
 * changed as a person would change them, and passed to the click handlers and the store. The
 * checks look at both ends, the boxes shown and the settings kept, because a store also writes
 * corrections back into boxes. Later tests install recording writers to see which request a make
 * hands over. Settings, globals and export state are shared by the process, so the fixture resets
 * them around a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/PassedIn.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "lrf/ExportCommands.h"
#include "lrf/ExportDialog.h"
#include "lrf/LrfState.h"

namespace {

using lrf::LrfExportControls;

// The settings of a run without a settings file.
void DefaultSettings() {
    // Clears the record, then fills in the defaults. These are set with the help of Globals(), so
    // InitGlobalDefinitions has to run first, as it does in SetUp.
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
}

// The text of a list or text box of the controls.
template <class B>
std::function<std::string&(LrfExportControls&)> Box(B LrfExportControls::*box) {
    // Returns a reference into the controls it is handed, not into fixed ones, so one table row
    // can write the box before the store and read it after.
    return [box](LrfExportControls& c) -> std::string& { return (c.*box).Text; };
}

class ExportDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        core::InitGlobalDefinitions();
        DefaultSettings();
        lrf::ResetLrf();
        lrf::ResetLrfExport();
    }
    void TearDown() override {
        lrf::ResetLrfExport();
        lrf::ResetLrf();
        core::ResetSettings();
        core::ResetGlobals();
    }
    // Fills the boxes from the settings, then lets the book style enable, disable and clear them.
    // The style step works on boxes already filled, so the order counts.
    LrfExportControls Loaded() {
        LrfExportControls c;
        lrf::LoadLrfSettingsToControls(c);
        lrf::ApplyBookStyleToControls(c);
        return c;
    }
    core::TempProgramFolder folder;
};

TEST_F(ExportDialog, DefaultsShowWithoutPictureColourUntilTheFirstStore) {
    LrfExportControls c = Loaded();
    const std::vector<std::pair<std::string, std::string>> shown = {
        {c.BookStyleC.Text, "advanced"},
        {c.DeviceL.Text, "Kavo Reader"},
        {c.FontNameL.Text, "Courier 10 Pitch Win95BT"},
        {c.HeaderSizeC.Text, "24"},
        {c.TitleSizeC.Text, "20"},
        {c.SubTitleSizeC.Text, "20"},
        {c.TextSizeC.Text, "17"},
        {c.LineSkipC.Text, "100"},
        {c.MarLRT.Text, "20"},
        {c.MarTBT.Text, "0"},
        {c.WidthT.Text, "560"},
        {c.LinesPerPageC.Text, "auto"},
        {c.DashesL.Text, "middle"},
        {c.TocOpt.Text, "short"},
        {c.CoverPictureL.Text, "full screen"},
        {c.ImageColorL.Text, ""},
        {c.BookIdT.Text, ""},
    };
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].first, shown[i].second) << i;
    for (const lrf::CheckBox* on :
         {&c.TocB, &c.PageNumbersB, &c.PageFootersB, &c.PageBreaksB, &c.PicturesB, &c.LinksB,
          &c.StylesB, &c.HyphenateBookB, &c.AutoLoadBookB})
        EXPECT_TRUE(on->On);
    EXPECT_FALSE(c.BoldB.On);
    EXPECT_FALSE(c.ValidateFailedB.On);
    EXPECT_EQ(c.LinesPerPageC.Items.size(), 31u);
    // 19 is the number of whole sizes from 14 to 32, the limits to which the next test sees typed
    // sizes corrected.
    EXPECT_EQ(c.TextSizeC.Items.size(), 19u);

    // The colour box is empty until a store; the store then puts grey into the box and the
    // settings and sets the colour count to 64.
    lrf::StoreLrfSettingsFromControls(c);
    EXPECT_EQ(c.ImageColorL.Text, "grey");
    EXPECT_EQ(core::Settings().LrfImageColor, "grey");
    EXPECT_EQ(lrf::Lrf().LrfPictureColourCount, 64);
}

TEST_F(ExportDialog, StoreCorrectsTypedValuesAndShowsTheCorrection) {
    using C = LrfExportControls;
    // One typed value: box picks the control, stored reads the setting back as text, and the two
    // wants may differ, since not every correction is written into the box.
    struct Case {
        const char* what;
        std::function<std::string&(C&)> box;
        const char* typed;
        std::function<std::string()> stored;
        const char* storedWant;
        const char* shownWant;
    };
    // The readers below keep references into this record across DefaultSettings, so a reset must
    // refill the same object rather than replace it.
    auto& s = core::Settings();
    auto num = [](auto& v) { return [&v] { return std::to_string(static_cast<int>(v)); }; };
    auto text = [](std::string& v) { return [&v] { return v; }; };
    // Sizes end up between 14 and 32 (40 gives 32; 9 and abc give 14), an indent of 7 becomes 6
    // and a spacing of 90 becomes 100. A list text that is not accepted falls back to a fixed
    // choice: an empty device becomes Kavo Varnel, though the defaults hold Kavo Reader.
    const Case cases[] = {
        {"size 40", Box(&C::TextSizeC), "40", num(s.LrfTextSize), "32", "32"},
        {"size 99999", Box(&C::HeaderSizeC), "99999", num(s.LrfHeaderSize), "32", "32"},
        {"size 9", Box(&C::TitleSizeC), "9", num(s.LrfTitleSize), "14", "14"},
        {"size abc", Box(&C::SubTitleSizeC), "abc", num(s.LrfSubTitleSize), "14", "14"},
        {"spacing 90", Box(&C::LineSkipC), "90", num(s.LrfLineSkip), "100", "100"},
        {"spacing 175", Box(&C::LineSkipC), "175", num(s.LrfLineSkip), "175", "175"},
        {"indent 7", Box(&C::ParIndB), "7", num(s.ParIndent), "6", "6"},
        {"indent x", Box(&C::ParIndB), "x", num(s.ParIndent), "0", "0"},
        {"margin 20px", Box(&C::MarLRT), "20px", num(s.LrfMarginLR), "20", "20px"},
        {"margin too big for 16 bits", Box(&C::MarTBT), "70000", num(s.LrfMarginTB), "0", "70000"},
        {"lines x", Box(&C::LinesPerPageC), "x", text(s.LrfLinesPerPage), "x", "x"},
        {"device", Box(&C::DeviceL), "", text(s.LrfDevice), "Kavo Varnel", "Kavo Varnel"},
        {"font", Box(&C::FontNameL), "Arial", text(s.LrfFontName), "Courier 10 Pitch Win95BT",
         "Courier 10 Pitch Win95BT"},
        {"dashes", Box(&C::DashesL), "", text(s.LrfDashes), "middle", "middle"},
        {"cover style", Box(&C::CoverPictureL), "stretched", text(s.LrfCoverPicture), "full screen",
         "full screen"},
        {"contents kind", Box(&C::TocOpt), "", text(s.LrfTocOpt), "short", "short"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DefaultSettings();
        LrfExportControls c = Loaded();
        k.box(c) = k.typed;
        lrf::StoreLrfSettingsFromControls(c);
        EXPECT_EQ(k.stored(), k.storedWant);
        // The two margin rows keep the typed text in the box: 20px stays although 20 is stored,
        // and 70000 stays although 0 is stored.
        EXPECT_EQ(k.box(c), k.shownWant);
    }
    // The last row left the default font, and the store has built the path of the width table from
    // the font name.
    EXPECT_EQ(
        lrf::LrfExport().LrfWidthTableFile,
        core::JoinPath(core::Globals().VarnelToolsFolder, "Courier 10 Pitch Win95BT_8_36.swt"));
}

TEST_F(ExportDialog, EachStyleKeepsItsOwnPageWidth) {
    core::Settings().LrfBookStyle = "simple";
    LrfExportControls c = Loaded();
    c.BookStyleC.Text = "very simple";
    lrf::BookStyleClicked(c);
    EXPECT_EQ(c.WidthT.Text, "530");
    c.WidthT.Text = "500";
    // 500 goes to the field of the chosen style; the other field keeps 560, which comes back below
    // when advanced is chosen. The active width follows the style.
    lrf::StoreLrfSettingsFromControls(c);
    EXPECT_EQ(core::Settings().LrfVerySimplePageWidth, 500);
    EXPECT_EQ(core::Settings().LrfPageWidth, 560);
    EXPECT_EQ(lrf::Lrf().LrfActivePageWidth, 500);
    c.BookStyleC.Text = "advanced";
    lrf::BookStyleClicked(c);
    EXPECT_EQ(c.WidthT.Text, "560");
}

TEST_F(ExportDialog, PageBreaksOffClearContentsAndFooters) {
    LrfExportControls c = Loaded();
    c.PageBreaksB.On = false;
    lrf::PageBreaksClicked(c);
    EXPECT_FALSE(c.TocB.On);
    EXPECT_FALSE(c.PageFootersB.On);
    EXPECT_FALSE(c.TocOpt.Enabled);

    // Stored with page breaks off, both are off whatever the boxes showed.
    c.TocB.On = true;
    c.PageFootersB.On = true;
    // The store applies the rule itself, since the boxes were ticked here without any click
    // handler.
    lrf::StoreLrfSettingsFromControls(c);
    EXPECT_EQ(core::Settings().LrfToc, 0);
    EXPECT_EQ(core::Settings().LrfPageFooters, 0);
    EXPECT_FALSE(c.TocB.On);
    EXPECT_FALSE(c.PageFootersB.On);

    // Loaded with page breaks off, the two boxes show cleared.
    core::Settings().LrfToc = 1;
    core::Settings().LrfPageFooters = 1;
    // The settings now say on for both while page breaks are still stored as off; the load has to
    // resolve that.
    LrfExportControls again = Loaded();
    EXPECT_FALSE(again.TocB.On);
    EXPECT_FALSE(again.PageFootersB.On);
}

TEST_F(ExportDialog, EnablingFollowsTheBookStyle) {
    struct Case {
        const char* style;
        bool plainControls;   // margins, sizes, contents, headers, page breaks ...
        bool styledControls;  // contents kind, footers, images, links, styles
    };
    // The style fancy is not in the list: the box shows nothing for it and the controls behave as
    // for advanced.
    for (const Case& k : {Case{"very simple", false, false}, Case{"simple", true, false},
                          Case{"advanced", true, true}, Case{"fancy", true, true}}) {
        SCOPED_TRACE(k.style);
        DefaultSettings();
        core::Settings().LrfBookStyle = k.style;
        LrfExportControls c = Loaded();
        if (std::string(k.style) == "fancy") {
            EXPECT_EQ(c.BookStyleC.Text, "");
        }
        for (bool e : {c.MarLRT.Enabled, c.MarTBT.Enabled, c.BoldB.Enabled, c.LinesPerPageC.Enabled,
                       c.BookIdT.Enabled, c.ValidateFailedB.Enabled, c.HeaderSizeC.Enabled,
                       c.TextSizeC.Enabled, c.LineSkipC.Enabled, c.TocB.Enabled,
                       c.PageNumbersB.Enabled, c.PageBreaksB.Enabled})
            EXPECT_EQ(e, k.plainControls);
        for (bool e : {c.TocOpt.Enabled, c.PageFootersB.Enabled, c.PicturesB.Enabled,
                       c.ImageColorL.Enabled, c.LinksB.Enabled, c.StylesB.Enabled})
            EXPECT_EQ(e, k.styledControls);
        for (bool e : {c.WidthT.Enabled, c.FontNameL.Enabled, c.TitleSizeC.Enabled,
                       c.DashesL.Enabled, c.DeviceL.Enabled, c.CoverPictureL.Enabled,
                       c.ParIndB.Enabled, c.HyphenateBookB.Enabled, c.AutoLoadBookB.Enabled})
            EXPECT_TRUE(e);
    }
    // With the advanced style the colour list follows the images box.
    DefaultSettings();
    core::Settings().LrfPictures = 0;
    LrfExportControls c = Loaded();
    EXPECT_FALSE(c.ImageColorL.Enabled);
    c.PicturesB.On = true;
    lrf::PicturesClicked(c);
    EXPECT_TRUE(c.ImageColorL.Enabled);
}

// The very simple book has no contents: its box shows unticked while the
// style is chosen, and the choice made for the other styles stays.
TEST_F(ExportDialog, TheVerySimpleStyleShowsNoContents) {
    LrfExportControls c = Loaded();
    ASSERT_TRUE(c.TocB.On);
    c.BookStyleC.Text = "very simple";
    lrf::BookStyleClicked(c);
    EXPECT_FALSE(c.TocB.On);
    EXPECT_FALSE(c.TocB.Enabled);
    // The box was unticked by the style, not by the person, so the store must leave LrfToc at 1;
    // otherwise the return to simple could not tick it again.
    lrf::StoreLrfSettingsFromControls(c);
    EXPECT_EQ(core::Settings().LrfToc, 1);
    c.BookStyleC.Text = "simple";
    lrf::BookStyleClicked(c);
    EXPECT_TRUE(c.TocB.On);
    // Unticked for the simple style, it stays unticked after a detour.
    c.TocB.On = false;
    // The handler is what records the person's choice. Advanced would allow the contents again, so
    // it shows that the choice outlasted the detour.
    lrf::TocClicked(c);
    for (const char* style : {"very simple", "advanced"}) {
        c.BookStyleC.Text = style;
        lrf::BookStyleClicked(c);
        EXPECT_FALSE(c.TocB.On) << style;
    }
    // A book style saved as very simple opens so too.
    DefaultSettings();
    core::Settings().LrfBookStyle = "very simple";
    EXPECT_FALSE(Loaded().TocB.On);
}

TEST_F(ExportDialog, FootersAreOfferedOnlyWithAdvancedStyleAndContents) {
    struct Case {
        const char* style;
        bool pageBreaks, toc;
        bool offered, tocAfter;
    };
    // Footers need the advanced style, page breaks and contents together; each later row drops one
    // of them. In the last row the missing page breaks clear the contents box as well, so tocAfter
    // is false although toc was true.
    const Case cases[] = {
        {"advanced", true, true, true, true},
        {"advanced", true, false, false, false},
        {"simple", true, true, false, true},
        {"advanced", false, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.style) + (k.pageBreaks ? " breaks" : "") +
                     (k.toc ? " toc" : ""));
        DefaultSettings();
        LrfExportControls c = Loaded();
        c.BookStyleC.Text = k.style;
        c.PageBreaksB.On = k.pageBreaks;
        c.TocB.On = k.toc;
        c.PageFootersB.On = true;
        // One handler is enough after several boxes changed: it works out the state from the
        // controls as they stand, not just from the contents box.
        lrf::TocClicked(c);
        EXPECT_EQ(c.TocOpt.Enabled, k.offered);
        EXPECT_EQ(c.PageFootersB.Enabled, k.offered);
        EXPECT_EQ(c.PageFootersB.On, k.offered);
        EXPECT_EQ(c.TocB.On, k.tocAfter);
    }
}

TEST_F(ExportDialog, PickedGenreMovesToTheTopAndShowsAfterTheTimer) {
    lrf::ListBox genre;
    genre.Items = {"prose", "poetry", "detective", "poetry"};
    genre.Text = "poetry ";
    lrf::GenrePicker picker;
    // The picked text is trimmed and put first, and its duplicates are removed: four entries with
    // poetry twice become three, and the others keep their order.
    picker.ItemPicked(genre);
    EXPECT_EQ(genre.Items, (std::vector<std::string>{"poetry", "prose", "detective"}));
    // The box's own change after the pick starts the timer; a typed change does not.
    genre.Text = "prose";
    picker.TextChanged();
    EXPECT_TRUE(picker.TimerOn());
    // The tick puts the picked genre back over prose and spends the pick, so the next change
    // counts as typed and starts no timer.
    picker.Tick(genre);
    EXPECT_FALSE(picker.TimerOn());
    EXPECT_EQ(genre.Text, "poetry");
    picker.TextChanged();
    EXPECT_FALSE(picker.TimerOn());
}

// The name drops the title's guillemets when the title is typed, not when
// the window fills its boxes.
TEST_F(ExportDialog, OutputNameFollowsTheTitleNotTheAuthor) {
    LrfExportControls c = Loaded();
    c.BookTitleB.Text = "\xABNight\xBB";
    lrf::MakeLrfOutputName(c, true);
    const std::string atRefresh = c.FileSavedB.Text;
    EXPECT_EQ(atRefresh, core::Settings().LrfOutputFolder + "\\\xABNight\xBB.lrf");
    c.BookAuthorB.Text = "Ann Lee";
    lrf::BookBoxChanged(c, lrf::BookBox::Author);
    EXPECT_EQ(c.FileSavedB.Text, atRefresh);
    // The literal is split because a hex escape takes in every hex digit that follows: the D and a
    // of Day would join the AB. Night above starts with N, so it needs no split.
    c.BookTitleB.Text =
        "\xAB"
        "Day\xBB";
    lrf::BookBoxChanged(c, lrf::BookBox::Title);
    EXPECT_EQ(c.FileSavedB.Text, core::Settings().LrfOutputFolder + "\\Day.lrf");
}

// Writers that record each request they are handed.
class RecordingWriters : public lrf::ILrfWriters {
  public:
    void MakeVerySimpleLrf(lrf::LrfExportRequest& request) override { Run("very simple", request); }
    void MakeSimpleLrf(lrf::LrfExportRequest& request) override { Run("simple", request); }
    void MakeAdvancedLrf(lrf::LrfExportRequest& request) override { Run("advanced", request); }
    std::vector<std::string> runs;
    // The request the last writer was handed.
    lrf::LrfExportRequest last;

  private:
    // Notes the style, the test flag, the cover and the title as one line, and checks that the run
    // is marked as going on while a writer works.
    void Run(const std::string& name, lrf::LrfExportRequest& request) {
        last = request;
        runs.push_back(name + (request.TestBook ? " test" : "") + " " + request.CoverPicturePath +
                       " " + request.Title);
        EXPECT_TRUE(core::ExportRunning());
    }
};

TEST_F(ExportDialog, MakeRunsTheWriterOfTheStyleWithTheBoxesAndTestFlag) {
    RecordingWriters writers;
    const std::vector<std::string>& runs = writers.runs;
    const lrf::LrfExportRequest& made = writers.last;
    LrfExportControls c = Loaded();
    c.BookTitleB.Text = "Night";
    c.FileSavedB.Text = "C:\\out\\Night.lrf";
    c.BookIdT.Text = " ab-12 ";
    std::string cover = "c.jpg";
    {
        // The writers are installed for this block only; the make after it finds none and reports
        // NotAvailable.
        const core::UsingImplementer<lrf::ILrfWriters> passed(lrf::LrfWriters(), writers);
        // An empty style runs the advanced writer, which is why its test line appears twice in the
        // expected runs.
        for (const char* style : {"very simple", "simple", "advanced", ""}) {
            c.BookStyleC.Text = style;
            EXPECT_EQ(lrf::MakeLrfBook(true, c, cover).Outcome, lrf::MakeOutcome::Made);
        }
        // A test make followed by a make: the second is a full book.
        EXPECT_EQ(lrf::MakeLrfBook(false, c, cover).Outcome, lrf::MakeOutcome::Made);
        EXPECT_EQ(runs,
                  (std::vector<std::string>{"very simple test c.jpg Night",
                                            "simple test c.jpg Night", "advanced test c.jpg Night",
                                            "advanced test c.jpg Night", "advanced c.jpg Night"}));
        EXPECT_FALSE(core::ExportRunning());
        EXPECT_EQ(made.OutputFile, "C:\\out\\Night.lrf");
        EXPECT_EQ(made.ParagraphIndent, 2);
        EXPECT_TRUE(made.PageHeaders);
        // A typed book id is corrected on the store and shown so.
        EXPECT_EQ(c.BookIdT.Text, "FBab12");
        EXPECT_EQ(made.BookId, "FBab12");

        // A make while one runs is refused.
        const core::ExportRun other;
        // The object other marks an export as running and ends with the block, so the later make
        // is not refused as busy.
        EXPECT_EQ(lrf::MakeLrfBook(false, c, cover).Outcome, lrf::MakeOutcome::Busy);
    }
    // A writer not there is reported.
    c.BookStyleC.Text = "simple";
    const lrf::MakeResult missing = lrf::MakeLrfBook(false, c, cover);
    EXPECT_EQ(missing.Outcome, lrf::MakeOutcome::NotAvailable);
    EXPECT_EQ(missing.Style, "simple");
    // Four test makes and one full one; the refused and the unavailable make reached no writer.
    EXPECT_EQ(runs.size(), 5u);
}

// The styles share one name: the simple book made after the advanced one
// of the same book replaces it only when the person says so.
TEST_F(ExportDialog, ABookThereAlreadyIsReplacedOnlyWhenThePersonSaysSo) {
    RecordingWriters writers;
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    const std::string path = folder / "Night.lrf";
    core::WriteWholeFile(path, "the advanced book");
    LrfExportControls c = Loaded();
    c.BookStyleC.Text = "simple";
    c.FileSavedB.Text = path;
    std::string cover;
    const core::UsingImplementer<lrf::ILrfWriters> passed(lrf::LrfWriters(), writers);
    struct Case {
        const char* answer;  // "" the box closed
        lrf::MakeOutcome outcome;
        std::string written;
    };
    // Closing the box keeps the old book and writes nothing, no leads to the new name Night_1.lrf,
    // and yes keeps the name in the box.
    const Case cases[] = {{"", lrf::MakeOutcome::Kept, ""},
                          {"no", lrf::MakeOutcome::Made, folder / "Night_1.lrf"},
                          {"yes", lrf::MakeOutcome::Made, path}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer);
        box.Answers = {{k.answer, 0}};
        box.Messages.clear();
        box.Shown.clear();
        writers.runs.clear();
        // A row answered with no has put Night_1.lrf into the box, so the path is set again.
        c.FileSavedB.Text = path;
        EXPECT_EQ(lrf::MakeLrfBook(false, c, cover).Outcome, k.outcome);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_NE(box.Messages[0].find("Night.lrf"), std::string::npos);
        EXPECT_EQ(writers.runs.size(), k.written.empty() ? 0u : 1u);
        if (!k.written.empty()) {
            EXPECT_EQ(writers.last.OutputFile, k.written);
            EXPECT_EQ(c.FileSavedB.Text, k.written);
        }
        box.Answers.clear();
    }
    // Unchanged even after yes: MakeLrfBook hands the name on and leaves the writing to the
    // writer, and these writers only record.
    EXPECT_EQ(core::ReadWholeFile(path), "the advanced book");
    core::SetMsgBoxHost(nullptr);
}

TEST_F(ExportDialog, TickerCountsWholeSecondsAndNamesTheSlowConverter) {
    const std::string work = core::Globals().TmpOutFolder;
    core::MakeDir(work);
    const std::string slow =
        "...creating lrf...may take several minutes..."
        "ZentelParser is very slow, be patient...";
    // Milliseconds are cut, not rounded: 75400 gives 75 and 2999 gives 2.
    EXPECT_EQ(lrf::LrfTickerText(75400, work), slow + "75 sec");
    EXPECT_EQ(lrf::LrfTickerText(2999, work), slow + "2 sec");
    // Either program name in the work folder drops the sentence about the slow converter. The file
    // is deleted after its turn so that the second name is tried on its own.
    for (const char* name : {"Sourcepress.exe", "Sourcepress"}) {
        SCOPED_TRACE(name);
        const std::string program = core::JoinPath(work, name);
        core::WriteWholeFile(program, "x");
        EXPECT_EQ(lrf::LrfTickerText(75400, work),
                  "...creating lrf...may take several minutes...75 sec");
        core::DeleteFiles(program);
    }
}

TEST_F(ExportDialog, CleanRemovesTheDefaultOutputFolderOnly) {
    const std::string varnel = core::Globals().OutFolderVarnel;
    const std::string chosen = folder / "MyBooks";
    core::MakeDir(core::JoinPath(varnel, "sub"));
    core::WriteWholeFile(core::JoinPath(varnel, "sub\\a.lrf"), "x");
    core::MakeDir(chosen);
    core::WriteWholeFile(core::JoinPath(chosen, "b.lrf"), "x");
    // The setting points to the chosen folder, yet the clean must remove the default one, with its
    // nested file, and leave this one alone.
    core::Settings().LrfOutputFolder = chosen;
    lrf::CleanVarnelFolder();
    EXPECT_FALSE(core::FolderExists(varnel));
    EXPECT_TRUE(core::FileExists(core::JoinPath(chosen, "b.lrf")));
    lrf::CleanVarnelFolder();  // a missing folder changes nothing
    EXPECT_TRUE(core::FileExists(core::JoinPath(chosen, "b.lrf")));
}

}  // namespace

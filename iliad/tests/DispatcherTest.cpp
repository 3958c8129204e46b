/*
 * Tests the step between the export window and the code that makes a book, using the controls as
 * plain data. MakeILiadBook reads the file type and printer, picks a road from a replaceable table
 * and calls it; here the roads only record that they were taken. Other tests cover the output path
 * and the question about an old file, the shortened test book, the success report, unit
 * conversion, folder cleaning and the life of the shared Word object. Roads, hooks, message host
 * and Word object are global, so each test has to leave them restored.
 */
#include <string>
#include <vector>

#include "core/ExportRun.h"
#include "core/ScriptedMsgBox.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadWord.h"
#include "iliad/tests/IliadFixture.h"
#include "platform/office/FakeOffice.h"

namespace iliadtest {
namespace {

class DispatcherTest : public IliadTest {
  protected:
    // The output folder is only named here, not created, so a test can see whether the dispatcher
    // makes it. The controls must be made before they can be filled from the settings.
    void SetUp() override {
        IliadTest::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Settings().ILiadOutputFolder = folder_ / "iLiad";
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {});
        iliad::IliadRoadTable& roads = iliad::IliadRoads();
        // Makes a road that does no work and notes its name, with " test" added when the test flag
        // is set.
        auto record = [this](const char* name) {
            return [this, name](iliad::IliadControls&, bool& test) {
                taken_.push_back(std::string(name) + (test ? " test" : ""));
            };
        };
        // The entries are matched to the table by position, so their order has to follow the order
        // of its fields.
        roads = {record("PdfCreator"),     record("OpenDozevi"), record("UserWord"),
                 record("UserOpenDozevi"), record("Html"),       record("Txt")};
        // Notes the path instead of starting a viewer, and reports success.
        iliad::Hooks().OpenFile = [this](const std::string& path) {
            opened_.push_back(path);
            return true;
        };
    }
    // The road table outlives the test, and its entries hold a pointer to this fixture, so the
    // program's own roads are put back before the fixture dies. Word is closed while the fixture
    // is still whole.
    void TearDown() override {
        iliad::CloseWordApplication();
        iliad::ResetIliadRoads();
        core::SetMsgBoxHost(nullptr);
        IliadTest::TearDown();
    }
    core::ScriptedMsgBox box_;
    iliad::IliadControls controls_;
    std::vector<std::string> taken_, opened_;
};

TEST_F(DispatcherTest, EachTypeAndPrinterReachesItsRoad) {
    struct Row {
        std::string type, printer;
        bool test;
        std::string road, message;
    };
    // The type is read without regard to case or outer spaces, as " HTML" shows. The printer
    // counts only for pdf: "nonsense" does not keep a txt book from its road.
    const Row rows[] = {
        {"pdf", "PDFCreator", false, "PdfCreator", ""},
        {"pdf", "Open Dozevi", true, "OpenDozevi test", ""},
        {"pdf", "user: MS Word", false, "UserWord", ""},
        {"pdf", "user: Open Dozevi", false, "UserOpenDozevi", ""},
        {" HTML", "PDFCreator", false, "Html", ""},
        {"txt", "nonsense", true, "Txt test", ""},
        // Unknown texts are corrected to the "user: MS Word" PDF road.
        {"doc", "PDFCreator2", false, "UserWord", ""},
    };
    for (const Row& row : rows) {
        // Emptied for each row, so the comparison also proves that no second road was taken.
        taken_.clear();
        controls_["FileTypeL"].Text = row.type;
        controls_["PdfPrinterL"].Text = row.printer;
        iliad::MakeILiadBook(controls_, row.test);
        EXPECT_EQ(taken_, std::vector<std::string>{row.road}) << row.type << row.printer;
        // The recording roads report no success, so there is no file to show.
        EXPECT_FALSE(controls_["ShowFileB"].Enabled);
    }
    EXPECT_TRUE(core::FolderExists(core::Settings().ILiadOutputFolder));
    // Correcting an unknown type or printer happens without a message.
    EXPECT_TRUE(box_.Messages.empty());
    // A road not there is not supported.
    iliad::IliadRoads().Txt = nullptr;
    // An empty entry must lead to a message instead of a call. A missing text road is blamed on
    // the format, a missing pdf road on the printer.
    iliad::IliadRoads().PdfCreator = nullptr;
    controls_["FileTypeL"].Text = "txt";
    iliad::MakeILiadBook(controls_, false);
    controls_["FileTypeL"].Text = "pdf";
    controls_["PdfPrinterL"].Text = "PDFCreator";
    iliad::MakeILiadBook(controls_, false);
    EXPECT_EQ(box_.Messages,
              (std::vector<std::string>{"not supported book format", "not supported pdf printer"}));
}

TEST_F(DispatcherTest, TheProgramsOwnRoadsAreInTheTable) {
    // Drops the recorders that SetUp put in, so the table checked here is the real one.
    iliad::ResetIliadRoads();
    const iliad::IliadRoadTable& roads = iliad::IliadRoads();
    EXPECT_TRUE(roads.Txt && roads.Html && roads.OpenDozevi && roads.UserOpenDozevi &&
                roads.PdfCreator && roads.UserWord);
}

TEST_F(DispatcherTest, AMakeWaitsForTheOneRunning) {
    // An export counts as running for as long as such an object lives. The dispatcher then returns
    // without taking a road.
    const core::ExportRun other;
    controls_["FileTypeL"].Text = "txt";
    iliad::MakeILiadBook(controls_, false);
    EXPECT_TRUE(taken_.empty());
}

// The book made before is replaced only when the person says so.
TEST_F(DispatcherTest, OutputPathAndTheOldFile) {
    // Only the last part of the typed path is used. Outer spaces and the folder go, the colon
    // turns into a space and .txt gives way to the asked extension, which leaves "My Book.htm" in
    // the output folder.
    controls_["FileSavedB"].Text = "  C:\\x\\My:Book.txt ";
    std::string path = iliad::IliadOutputPath(controls_, ".htm");
    // Kept apart because FreeIliadOutputFile may change the path it is given.
    const std::string asked = path;
    EXPECT_EQ(path, core::JoinPath(core::Settings().ILiadOutputFolder, "My Book.htm"));
    core::MakeDir(core::Settings().ILiadOutputFolder);
    core::WriteWholeFile(path, "old");
    // Used in order. An empty answer stops the make and keeps the old file, "no" keeps it and
    // moves the new book to "My Book_1.htm", and "yes" deletes it and keeps the name.
    box_.Answers = {{"", 0}, {"no", 0}, {"yes", 0}};
    EXPECT_FALSE(iliad::FreeIliadOutputFile(path));
    EXPECT_EQ(core::ReadWholeFile(asked), "old");
    path = asked;
    EXPECT_TRUE(iliad::FreeIliadOutputFile(path));
    EXPECT_EQ(path, core::JoinPath(core::Settings().ILiadOutputFolder, "My Book_1.htm"));
    EXPECT_EQ(core::ReadWholeFile(asked), "old");
    // The "no" answer changed the path, so the first name is set again before the last try.
    path = asked;
    EXPECT_TRUE(iliad::FreeIliadOutputFile(path));
    EXPECT_FALSE(core::FileExists(path));
    ASSERT_EQ(box_.Messages.size(), 3u);
    box_.Messages.clear();
    // A file that cannot be replaced: the message names it.
    core::MakeDir(path);
    // A folder with something in it cannot be deleted as a file, so the name stays taken. The
    // single message is the complaint itself; no question comes before it.
    core::WriteWholeFile(core::JoinPath(path, "inside"), "x");
    EXPECT_FALSE(iliad::FreeIliadOutputFile(path));
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0], core::ToFsPath(path) +
                                    "\r\nis in use by some program\r\nchoose another file name in "
                                    "\"save file as\" box");
}

TEST_F(DispatcherTest, TheTestCutClosesItsSpans) {
    std::string book = "<HTML><BODY><SPAN id=annotation>";
    // 400 paragraphs of 43 characters make 17200, well past the cut, which must stay below 10100.
    // The SPAN opened before them is still open at the cut and has to be closed before BODY and
    // HTML.
    for (int i = 0; i < 400; ++i) book += "<DIV align=justify>Words of the book.</DIV>";
    core::WriteWholeFile(core::CurrentBookFile(), book + "</SPAN></BODY></HTML>");
    const std::string cut = iliad::ReadIliadBookText(true);
    EXPECT_LT(cut.size(), 10100u);
    EXPECT_TRUE(cut.ends_with("</SPAN></BODY></HTML>")) << cut.substr(cut.size() - 60);
    EXPECT_EQ(iliad::ReadIliadBookText(false), book + "</SPAN></BODY></HTML>");
}

TEST_F(DispatcherTest, SuccessIsReportedInTheWindow) {
    const std::string path = folder_ / "made.txt";
    // With the preview off the report must not open the file.
    controls_["ShowPreviewB"].Value = 0;
    iliad::ReportIliadSuccess(controls_, path);
    EXPECT_TRUE(opened_.empty());
    controls_["ShowPreviewB"].Value = 1;
    // Disabled again, since the first report may already have enabled it and the check below is
    // meant for the second.
    controls_["ShowFileB"].Enabled = false;
    iliad::ReportIliadSuccess(controls_, path);
    EXPECT_EQ(controls_["FileSavedL"].Text, "file has been saved as");
    EXPECT_EQ(controls_["FileSavedB"].Text, path);
    EXPECT_TRUE(controls_["ShowFileB"].Enabled);
    EXPECT_EQ(iliad::IliadOutput().IliadLastOutputFile, path);
    EXPECT_EQ(opened_, std::vector<std::string>{path});
}

// The factors are 2.8346 points and 3.78 pixels to a millimetre: 124 × 2.8346 = 351.4904, where 72
// / 25.4 would give about 351.496. The comparison is exact, so a finer factor fails here.
TEST_F(DispatcherTest, UnitsOfThePage) {
    EXPECT_EQ(iliad::MillimetersToPoints(124), 351.4904f);
    EXPECT_EQ(iliad::MillimetersToPoints(152), 430.8592f);
    EXPECT_EQ(iliad::MillimetersToPixels(100), 378.0f);
}

TEST_F(DispatcherTest, CleaningTheOutputFoldersAsksFirst) {
    const std::string chosen = core::Settings().ILiadOutputFolder;
    core::MakeDir(chosen);
    // The first call is refused and must leave the folder alone; the second is agreed to and
    // removes it. The question has to name the folder.
    box_.Answers = {{"no", 0}, {"yes", 0}};
    iliad::CleanIliadOutputFolders();
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_NE(box_.Messages[0].find(core::ToFsPath(chosen)), std::string::npos);
    EXPECT_TRUE(core::FolderExists(chosen));
    iliad::CleanIliadOutputFolders();
    EXPECT_FALSE(core::FolderExists(chosen));
}

TEST_F(DispatcherTest, TheWordObjectQuitsHiddenInstancesAndLeavesTheUsersAlone) {
    office::FakeOffice office;
    office.State.Printers = {"PDFCreator", "Laser"};
    office.State.ActivePrinterName = "Laser";
    iliad::CloseWordApplication();  // none: nothing happens
    // Without a Word object the change of printer fails and no call reaches Word.
    EXPECT_FALSE(iliad::SetWordActivePrinter("PDFCreator"));
    EXPECT_TRUE(office.State.Calls.empty());

    ASSERT_NE(iliad::CreateWordApplication(), nullptr);
    // The printer to put back when the instance is quit.
    iliad::IliadOutput().IliadFormerPrinter = "Laser";
    EXPECT_TRUE(iliad::SetWordActivePrinter("PDFCreator"));
    // An unknown printer is still tried, so the call is recorded below, but the result is false.
    EXPECT_FALSE(iliad::SetWordActivePrinter("Nowhere"));
    // A second road quits the hidden first instance, its printer put back.
    iliad::CreateWordApplication();
    EXPECT_EQ(office.State.Calls,
              (std::vector<std::string>{"PrintSetup PDFCreator 1", "PrintSetup Nowhere 1",
                                        "PrintSetup Laser 1", "Close", "Quit"}));
    EXPECT_EQ(office.State.ActivePrinterName, "Laser");
    // The instance handed to the user is let go, never closed or quit.
    office.State.Calls.clear();
    // From here on the program no longer owns the instance, so the quit that follows has nothing
    // to act on.
    iliad::HandWordApplicationToUser();
    iliad::QuitWordRestoringPrinter();
    EXPECT_EQ(iliad::WordApplication(), nullptr);
    iliad::CreateWordApplication();
    iliad::HandWordApplicationToUser();
    // Making a new object must not close the one just handed over. The single "Close" and "Quit"
    // below belong to this last instance.
    iliad::CreateWordApplication();
    iliad::CloseWordApplication();
    EXPECT_EQ(office.State.Calls, (std::vector<std::string>{"Close", "Quit"}));
}

}  // namespace
}  // namespace iliadtest

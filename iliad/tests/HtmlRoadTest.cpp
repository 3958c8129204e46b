/*
 * Makes the iLiad html output through a fake office suite and checks what the suite was asked to
 * do, what it was handed and what reached the output folder. SetUp prepares a small book, the
 * window's controls and the html that the suite is to save. Make then runs one conversion, and the
 * tests compare the suite's call list, the saved file and the messages.
 */
#include <string>
#include <vector>

#include "core/ScriptedMsgBox.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadWord.h"
#include "iliad/tests/IliadFixture.h"
#include "platform/office/FakeOffice.h"

namespace iliadtest {
namespace {

class HtmlRoadTest : public IliadTest {
  protected:
    void SetUp() override {
        IliadTest::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Settings().ILiadOutputFolder = folder_ / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {});
        controls_["ShowPreviewB"].Value = 0;
        controls_["ShowFileB"].Enabled = false;
        controls_["FileSavedB"].Text = "Harbour";
        controls_["TitBox"].Text = "Quiet Harbour";
        core::WriteWholeFile(core::CurrentBookFile(),
                             "<HTML><BODY><DIV align=justify>Text.</DIV></BODY></HTML>");
        // What the fake writes when asked to save as html. Without this entry the suite runs but
        // produces no file, which the last test uses.
        office_.State.Outputs[office::FormatHtml] = "<html>saved</html>";
    }
    void TearDown() override {
        // Closes an application that a make may have left open, while office_ still exists and
        // before the shared state is reset.
        iliad::CloseWordApplication();
        core::SetMsgBoxHost(nullptr);
        IliadTest::TearDown();
    }
    std::string Output() const {
        return core::ReadWholeFile(
            core::JoinPath(core::Settings().ILiadOutputFolder, "Harbour.htm"));
    }
    // A make of its own: the page of the make before is gone.
    void Make() {
        core::DeleteFiles(core::JoinPath(core::Settings().ILiadOutputFolder, "Harbour.htm"));
        bool test = false;
        iliad::MakeILiadHtml(controls_, test);
    }
    office::FakeOffice office_;
    core::ScriptedMsgBox box_;
    iliad::IliadControls controls_;
};

TEST_F(HtmlRoadTest, TheSuiteSavesThePageInTheBooksCodePage) {
    // Only code page 1252 is saved in itself. The 1251 book is saved as 65001, which is UTF-8, and
    // its output then starts with the three-byte UTF-8 mark.
    const std::pair<int, std::string> rows[] = {
        {1252, "<html>saved</html>"},
        {1251, "\xEF\xBB\xBF<html>saved</html>"},
    };
    for (const auto& [codePage, output] : rows) {
        UseDocumentCodePage(codePage);
        // The expected list covers a single make, so the calls of the row before must go.
        office_.State.Calls.clear();
        Make();
        EXPECT_EQ(Output(), output);
        const std::string work = core::ToFsPath(iliad::WorkHtmlPath());
        // Saved under the output's name, on the window's iLiad page.
        const std::string saved = core::ToFsPath(
            core::JoinPath(core::Globals().TmpOutFolder, "WordSavedHtml\\Harbour.htm"));
        EXPECT_EQ(office_.State.Calls,
                  (std::vector<std::string>{
                      "Open " + work, "PageSetup 351 431 2.8346 2.8346 8.5038 0",
                      "SaveEncoding " + std::to_string(codePage == 1252 ? 1252 : 65001),
                      "SaveAs " + saved + " 8", "Close", "Quit"}));
        EXPECT_TRUE(controls_["ShowFileB"].Enabled);
        // The suite is started for one make and quit at its end, so no application is left over
        // for the next row.
        EXPECT_EQ(iliad::WordApplication(), nullptr);
        // A book without a charset of its own is handed over with the book's.
        EXPECT_NE(office_.State.SavedSources.back().find("charset=windows-" +
                                                         std::to_string(codePage) + "\">"),
                  std::string::npos);
    }
    // The page handed to the suite is the html output's, titled by the box.
    EXPECT_NE(office_.State.SavedSources.back().find("<TITLE>Quiet Harbour</TITLE>"),
              std::string::npos);
}

TEST_F(HtmlRoadTest, NothingSavedOrNoSuiteIsReported) {
    // The suite is still installed here and runs, but saves nothing. That has its own message, and
    // the button to show the file stays off.
    office_.State.Outputs.clear();
    Make();
    EXPECT_EQ(box_.Messages, std::vector<std::string>{"cannot create html file"});
    EXPECT_FALSE(controls_["ShowFileB"].Enabled);
    office_.State.Installed = false;
    box_.Messages.clear();
    Make();
    // Checks only that there is exactly one message, not its wording.
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_FALSE(
        core::FileExists(core::JoinPath(core::Settings().ILiadOutputFolder, "Harbour.htm")));
}

}  // namespace
}  // namespace iliadtest

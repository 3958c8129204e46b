#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/tests/KyrFormsFixture.h"

namespace {

using KyrProgramStart = kyrformstest::KyrWindows;

// Closes the report once it waits for the user with its OK button, as a
// person does, keeping what it showed; a report without the button is ended
// all the same (and the test fails).
class ReportCloser : public wxTimer {
  public:
    ReportCloser() { Start(20); }
    void Notify() override {
        kyr::CommLineInfoF* report = kyr::CommLineInfoF::Instance();
        if (seen || report == nullptr || !report->IsShown() || !report->IsModal()) return;
        seen = true;
        Stop();
        text = std::string(report->ReportL->GetLabel().utf8_str());
        title = std::string(report->GetTitle().utf8_str());
        size = report->GetSize();
        const kyr::KyrState& k = kyr::Kyr();
        // The title's text and the caption bar's close box.
        titleFits = report->GetClientSize().x >=
                    report->GetTextExtent(report->GetTitle()).x + 2 * k.CaptionHeight;
        wxButton* ok = report->OkB;
        button = ok && ok->IsShown() && ok->GetLabel() == "OK" &&
                 wxRect(report->GetClientSize()).Contains(ok->GetRect());
        if (!button) {
            report->EndModal(wxID_CANCEL);
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
    }
    bool seen = false, button = false, titleFits = false;
    std::string text, title;
    wxSize size;
};

// "Kyr valid.fb2 -V": the modal report names the result and the file under
// its whole title; its OK button closes it and ends the program, which
// writes no settings.
TEST_F(KyrProgramStart, ValidBookIsReportedAndTheProgramEnds) {
    const std::filesystem::path schemas = folder.Fs() + "/Kyr Dozevi/Schemas";
    std::filesystem::create_directories(schemas);
    for (const auto& entry : std::filesystem::directory_iterator(FC_KYR_SCHEMAS))
        std::filesystem::copy_file(entry.path(), schemas / entry.path().filename());
    const std::string book = folder.Fs() + "/valid.fb2";
    std::filesystem::copy_file(std::string(FC_TEST_DATA) + "/valid.fb2", book);
    ReportCloser closer;
    const kyr::RunOutcome outcome = kyr::StartKyr({folder.Fs(), {book, "-V"}});
    EXPECT_TRUE(closer.seen);
    EXPECT_EQ(closer.text, "No errors (against schema)\nvalid.fb2");
    EXPECT_EQ(closer.title, " Vuvider Book validation result");
    EXPECT_TRUE(closer.titleFits);
    EXPECT_TRUE(closer.button);
    EXPECT_EQ(outcome, kyr::RunOutcome::Ended);
    EXPECT_EQ(kyr::CommLineInfoF::Instance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.Fs() + "/Kyr.ini"));
    EXPECT_EQ(kyr::Kyr().Settings.CommandLineInfo, 1);
}

using KyrVerdict = kyrformstest::KyrStarted;

// "Kyr <book> -V" on a book whose one fault is a genre code outside the
// list, under a name too long for one line of the screen: the box gives
// the verdict, within a 1280-pixel screen and its lines broken to fit; once
// it is closed the book goes to the editor.
TEST_F(KyrVerdict, AFailedBookGetsItsVerdictInABoxThatFitsTheScreen) {
    std::string text =
        core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/valid.fb2"));
    core::ReplaceAll(text, "<genre>sf_history</genre>", "<genre>psy_personal</genre>");
    const std::string name =
        "a book with a name so long that no screen shows it on one line of the report, "
        "as some publishers name their files with the author, the series, the number in "
        "the series, the title and the year, and then some more words.fb2";
    const std::string path = folder.Fs() + "/" + name;
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(path), text));
    ReportCloser closer;
    const kyr::RunOutcome outcome = kyr::StartKyr({folder.Fs(), {path, "-V"}});
    ASSERT_TRUE(closer.seen);
    EXPECT_TRUE(closer.button);
    EXPECT_EQ(closer.text.rfind("validation failed\nError against schema. ", 0), 0u) << closer.text;
    EXPECT_NE(closer.text.find("'genre'"), std::string::npos) << closer.text;
    EXPECT_NE(closer.text.find("some more words.fb2"), std::string::npos) << closer.text;
    // The name is broken into lines: it is wider than the screen.
    EXPECT_EQ(closer.text.find(name), std::string::npos) << closer.text;
    EXPECT_LE(closer.size.x, 1280);
    EXPECT_EQ(outcome, kyr::RunOutcome::Running);
    EXPECT_NE(kyr::Form1::Instance(), nullptr);
}

// A progress report the user closes is gone, not hidden.
TEST_F(KyrProgramStart, ClosedProgressReportIsGone) {
    kyr::CommLineInfoF::Get()->ShowActionReport("...validating file...wait, please...", "", false,
                                                true);
    ASSERT_NE(kyr::CommLineInfoF::Instance(), nullptr);
    kyr::CommLineInfoF::Instance()->Close();
    EXPECT_EQ(kyr::CommLineInfoF::Instance(), nullptr);
}

}  // namespace

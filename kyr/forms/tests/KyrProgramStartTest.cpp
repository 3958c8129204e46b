#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/tests/KyrFormsFixture.h"

namespace {

using KyrProgramStart = kyrformstest::KyrWindows;

// Closes the report once it waits for the user, keeping what it showed.
class ReportCloser : public wxTimer {
  public:
    ReportCloser() { Start(20); }
    void Notify() override {
        kyr::CommLineInfoF* report = kyr::CommLineInfoF::Instance();
        if (seen || report == nullptr || !report->IsShown() || !report->IsModal()) return;
        seen = true;
        Stop();
        text = std::string(report->ReportL->GetLabel().utf8_str());
        report->EndModal(wxID_CANCEL);
    }
    bool seen = false;
    std::string text;
};

// "Kyr valid.fb2 -V": the modal report names the result and the file;
// closing it ends the program, which writes no settings.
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
    EXPECT_EQ(outcome, kyr::RunOutcome::Ended);
    EXPECT_EQ(kyr::CommLineInfoF::Instance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.Fs() + "/Kyr.ini"));
    EXPECT_EQ(kyr::Kyr().Settings.CommandLineInfo, 1);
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

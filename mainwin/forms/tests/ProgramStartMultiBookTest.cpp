#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "multibook/JobTable.h"
#include "multibook/forms/MultiBookF.h"

namespace {

using namespace programstart;

class MultiBookWindow : public ProgramStart {
  protected:
    void TearDown() override {
        multibook::ResetMultiBookJob();
        ProgramStart::TearDown();
    }
    // A sample book of the program folder as the user would drop it.
    std::string Sample(const std::string& name) {
        const std::string from = std::string(FC_BUILD_DIR) + "/Foliocrafter/MultiBookSamples/" + name;
        const std::string to = folder / name;
        core::WriteWholeFile(to, core::ReadWholeFile(core::FromFsPath(from)));
        return to;
    }
};

// "MultiBook jobs", three books dropped, "make ebooks": three own book files
// made unattended, and the progress bar at its end.
TEST_F(MultiBookWindow, DroppedBooksAreMadeUnattended) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnMultiBookJobs"));
    multibook::MultiBookF* w = multibook::MultiBookF::Current();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Pump([&] { return w->IsShown() && w->Document(); }));
    EXPECT_EQ(w->OutFileTypeL->GetCount(), 10u);
    EXPECT_EQ(w->BookShellL->GetCount(), 6u);
    EXPECT_EQ(w->LanguageL->GetCount(), 7u);
    EXPECT_FALSE(w->MakeBooksB->IsEnabled());

    w->AddFiles({Sample("harbour.txt"), Sample("lighthouse.fb2"), Sample("shipwreck.html")});
    multibook::MultiBookJobState& job = multibook::MultiBookJob();
    ASSERT_EQ(job.JobRowCount, 3);
    EXPECT_NE(job.JobRows[2].Author.find("Lee"), std::string::npos);
    ASSERT_TRUE(w->Document()->GetElementById("ROW_3"));
    EXPECT_EQ(w->Document()->GetElementById("Author_2")->GetAttribute("value"), job.JobRows[2].Author);

    const std::string out = folder / "made";
    w->PathOutT->ChangeValue(core::AnsiToWx(out));
    w->BookShellL->SetSelection(1);
    w->OutFileNameL->SetSelection(1);
    w->MakeNames();
    ASSERT_TRUE(w->MakeBooksB->IsEnabled());
    Click(w->MakeBooksB);
    EXPECT_EQ(w->OveralProgress->GetValue(), w->OveralProgress->GetRange());
    EXPECT_EQ(w->OveralProgress->GetValue(), 3);
    int made = 0;
    for (int n = 1; n <= 3; ++n)
        made += core::FileExists(core::JoinPath(out, job.JobRows[n].OutputFile + ".html0")) ? 1 : 0;
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

}  // namespace

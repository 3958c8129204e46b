/*
 * Drives the width table window through the lrf window that opens it. Both tests run the
 * make-e-book item, then send a click event to the lrf window's MakeWidthTableB and find the new
 * window through Current(). The first checks opening and closing, the second saves a table, plots
 * from it and closes both windows.
 */
#include <gtest/gtest.h>

#include "hyphen/forms/TtfWidthTableF.h"
#include "hyphen/forms/TtfWidthTestF.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsEditor.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class WidthTableWindow : public ProgramStart {};

TEST_F(WidthTableWindow, OpensFromTheLrfWindowAndCloses) {
    OpensAndCloses(
        [&] {
            ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
            lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
            ASSERT_NE(lrfWindow, nullptr);
            wxCommandEvent open(wxEVT_BUTTON, lrfWindow->MakeWidthTableB->GetId());
            lrfWindow->MakeWidthTableB->GetEventHandler()->ProcessEvent(open);
        },
        [] { return hyphen::TtfWidthTableF::Current(); });
    // Closing the table window must leave the lrf window that opened it in place.
    EXPECT_NE(lrf::MakeLrfF::Current(), nullptr);
}

TEST_F(WidthTableWindow, WidthTableMakerFromTheLrfWindowSavesATableAndPlots) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    wxCommandEvent open(wxEVT_BUTTON, lrfWindow->MakeWidthTableB->GetId());
    lrfWindow->MakeWidthTableB->GetEventHandler()->ProcessEvent(open);
    hyphen::TtfWidthTableF* maker = hyphen::TtfWidthTableF::Current();
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->IsShown());

    core::MakeDir(folder / "Tables");
    // Only the folder of this path shows in the result: any.swt is typed, but the table is
    // expected as DejaVu Sans.swt, after the font family set next.
    maker->FileNameT->SetValue(wxString::FromUTF8(folder / "Tables\\any.swt"));
    maker->TtfFontFamilyT->SetValue("DejaVu Sans");
    wxCommandEvent save(wxEVT_BUTTON, maker->MakeWidthTableB->GetId());
    // ProcessEvent returns once the handler has run, so the status and the file are checked
    // without pumping events.
    maker->MakeWidthTableB->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(maker->Status->GetStatusText().utf8_string(), "done");
    EXPECT_TRUE(core::FileExists(folder / "Tables\\DejaVu Sans.swt"));

    maker->sNumT->SetValue("87");
    wxCommandEvent plot(wxEVT_BUTTON, maker->PlotB->GetId());
    maker->PlotB->GetEventHandler()->ProcessEvent(plot);
    // std::stoi throws when the field holds no leading number, so a plot that leaves the width
    // blank fails here too.
    EXPECT_GT(std::stoi(maker->WidthT->GetValue().utf8_string()), 0);
    EXPECT_FALSE(maker->ValABCT->GetValue().empty());
    EXPECT_TRUE(boxes.Seen.empty());
    EXPECT_TRUE(CloseAndWait(maker));
    EXPECT_TRUE(CloseAndWait(lrfWindow));
    EXPECT_EQ(hyphen::TtfWidthTableF::Current(), nullptr);
}

}  // namespace

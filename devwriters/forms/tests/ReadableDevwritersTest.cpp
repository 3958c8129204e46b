/*
 * Opens each device writer's window from the menu of the started program and fails with a list of
 * everything that cannot be read in it. ExpectReadable loads a small book, opens the window and
 * checks it at its first size; where options reveal or hide controls, the test then clicks them
 * and calls ExpectReadableNow again on the same window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "devwriters/forms/FranklinF.h"
#include "devwriters/forms/HiebookF.h"
#include "devwriters/forms/ImpF.h"
#include "devwriters/forms/PsionF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace programstart;

// Each window at its first size, opened from the make-e-books menu on a
// small book: nothing cut, overlapping or off the screen.
class ReadableWindows : public ProgramStart {
  protected:
    // The window does not exist until the menu item has run, so it is asked for through a
    // function. An ASSERT in here ends this helper but not the test, which is why tests check the
    // window again before using it.
    void ExpectReadable(const char* menuItem, const std::function<wxTopLevelWindow*()>& current) {
        Start({Book("night.html0",
                    "<HTML><BODY><H2 id=BookAuthor align=center>Ann Lee</H2>"
                    "<H2 id=BookTitle align=center>Night Train</H2>"
                    "<DIV align=justify>&nbsp;&nbsp;The first paragraph.</DIV></BODY></HTML>")});
        ASSERT_TRUE(Ready());
        // Starts after the book has loaded, so that the warnings seen belong to opening the
        // window.
        wintest::ToolkitWarnings warnings;
        ASSERT_TRUE(RunMakeEbooksItem(form, menuItem));
        ASSERT_TRUE(Pump([&] { return current() && current()->IsShown(); }));
        wxTopLevelWindow* w = current();
        ExpectReadableNow(w, "at its first size");
        std::string seen;
        for (const std::string& warning : warnings.Seen()) seen += "\n  " + warning;
        EXPECT_TRUE(warnings.Seen().empty()) << seen;
    }
    static void ExpectReadableNow(wxTopLevelWindow* w, const std::string& when) {
        // Layout may still be pending after opening or a click, and sizes read before it settles
        // would be wrong.
        wintest::SettleWindow(w);
        std::string faults;
        for (const std::string& f : wintest::ReadabilityFaults(w)) faults += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << when << faults;
    }
    // A person's click on a check box of the window.
    static void Click(wxCheckBox* box) {
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(box->GetValue() ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(ReadableWindows, HiebookF) {
    ExpectReadable("Hiebook (kml) (Ctrl+F4)", [] { return devwriters::HiebookF::Current(); });
}

// Also after each option that shows more controls: the commands below them
// keep their room.
TEST_F(ReadableWindows, PsionF) {
    ExpectReadable("Psion(tcr) (Ctrl+F10)", [] { return devwriters::PsionF::Current(); });
    devwriters::PsionF* w = devwriters::PsionF::Current();
    ASSERT_NE(w, nullptr);
    // Click turns the box over, so it has to start ticked for the next check to see it unticked.
    ASSERT_TRUE(w->pplB->GetValue());
    Click(w->pplB);
    ExpectReadableNow(w, "with \"PPL standard\" unticked");
    if (!w->Replace34B->GetValue()) Click(w->Replace34B);
    ExpectReadableNow(w, "with \"replace ...\" ticked");
}

TEST_F(ReadableWindows, FranklinF) {
    ExpectReadable("eBookMan (prc) (Ctrl+F9)", [] { return devwriters::FranklinF::Current(); });
    devwriters::FranklinF* w = devwriters::FranklinF::Current();
    ASSERT_NE(w, nullptr);
    // Either starting state will do: the message reads the box after the click.
    Click(w->PalmHypC);
    ExpectReadableNow(
        w, std::string("with \"hyphenate\" ") + (w->PalmHypC->GetValue() ? "ticked" : "unticked"));
}

TEST_F(ReadableWindows, ImpF) {
    ExpectReadable("REB1200, GEB1150/2150, SoftBook (imp) (Ctrl+F7)",
                   [] { return devwriters::ImpF::Current(); });
}

}  // namespace

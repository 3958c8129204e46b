#include <gtest/gtest.h>

#include <functional>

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
    void ExpectReadable(const char* menuItem, const std::function<wxTopLevelWindow*()>& current) {
        Start({Book("night.html0",
                    "<HTML><BODY><H2 id=BookAuthor align=center>Ann Lee</H2>"
                    "<H2 id=BookTitle align=center>Night Train</H2>"
                    "<DIV align=justify>&nbsp;&nbsp;The first paragraph.</DIV></BODY></HTML>")});
        ASSERT_TRUE(Ready());
        wintest::ToolkitWarnings warnings;
        ASSERT_TRUE(RunMakeEbooksItem(form, menuItem));
        ASSERT_TRUE(Pump([&] { return current() && current()->IsShown(); }));
        wxTopLevelWindow* w = current();
        wintest::SettleWindow(w);
        std::string faults;
        for (const std::string& f : wintest::ReadabilityFaults(w)) faults += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << faults;
        std::string seen;
        for (const std::string& warning : warnings.Seen()) seen += "\n  " + warning;
        EXPECT_TRUE(warnings.Seen().empty()) << seen;
    }
};

TEST_F(ReadableWindows, HiebookF) {
    ExpectReadable("Hiebook (kml) (Ctrl+F4)", [] { return devwriters::HiebookF::Current(); });
}

TEST_F(ReadableWindows, PsionF) {
    ExpectReadable("Psion(tcr) (Ctrl+F10)", [] { return devwriters::PsionF::Current(); });
}

TEST_F(ReadableWindows, FranklinF) {
    ExpectReadable("eBookMan (prc) (Ctrl+F9)", [] { return devwriters::FranklinF::Current(); });
}

TEST_F(ReadableWindows, ImpF) {
    ExpectReadable("REB1200, GEB1150/2150, SoftBook (imp) (Ctrl+F7)",
                   [] { return devwriters::ImpF::Current(); });
}

}  // namespace

// The navigation windows as a person first sees them, opened through the
// program's real start-up and menus: nothing cut, overlapping, off-screen or
// too small to read.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/AboutInfo.h"
#include "navhelp/BookInfoPage.h"
#include "navhelp/DiskSearch.h"
#include "navhelp/forms/BookContentsF.h"
#include "navhelp/forms/BookInfoF.h"
#include "navhelp/forms/ElementBrowserF.h"
#include "navhelp/forms/ElementPropertiesF.h"
#include "navhelp/forms/FcAboutF.h"
#include "navhelp/forms/FindBookF.h"
#include "navhelp/forms/FindFileF.h"
#include "navhelp/forms/SectionNavigatorF.h"
#include "navhelp/forms/ValidParEndsF.h"
#include "navhelp/forms/tests/ModalLooker.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using programstart::Pump;

// One title and one indented paragraph; the title gives the contents window a first line to list
// beside the long one its test adds.
const char* const NavBook =
    "<HTML><BODY><SPAN id=title><DIV align=center>Chapter One</DIV></SPAN>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;A paragraph.</DIV></BODY></HTML>";

class ReadableWindows : public programstart::ProgramStart {
  protected:
    // A fatal failure here keeps the test body from running, so the bodies use form without
    // checking the start again.
    void SetUp() override {
        ProgramStart::SetUp();
        Start({Book("nav.html0", NavBook)});
        ASSERT_TRUE(Ready());
        Settle();
    }
    // The null check ends only this helper, not the test that calls it. A test that itself reads
    // members of the window needs its own check, as ValidParEndsF makes for the browser.
    void ExpectReadable(wxTopLevelWindow* w) {
        ASSERT_NE(w, nullptr);
        // Made before the window settles, so that warnings raised by the layout itself are counted
        // too.
        wintest::ToolkitWarnings warnings;
        wintest::SettleWindow(w);
        EXPECT_TRUE(wintest::Readable(w));
        EXPECT_TRUE(warnings.Seen().empty());
    }
    // The result of the wait is not looked at: if the window never comes up, Current() is returned
    // as it stands, and a null fails in ExpectReadable.
    template <class Window>
    Window* Opened() {
        Pump([] { return Window::Current() && Window::Current()->IsShown(); });
        return Window::Current();
    }
};

TEST_F(ReadableWindows, ElementBrowserF) {
    ASSERT_TRUE(ChooseMenuItem("MnElementBrowser"));
    ExpectReadable(Opened<navhelp::ElementBrowserF>());
}

TEST_F(ReadableWindows, ValidParEndsF) {
    ASSERT_TRUE(ChooseMenuItem("MnElementBrowser"));
    navhelp::ElementBrowserF* browser = Opened<navhelp::ElementBrowserF>();
    ASSERT_NE(browser, nullptr);
    // The dialog is modal, so ProcessEvent below returns only after it closes. The looker must
    // therefore exist first: its timer fires inside the dialog's loop, runs these checks and ends
    // the dialog.
    navhelptest::ModalLooker<navhelp::ValidParEndsF> looker([](navhelp::ValidParEndsF* d) {
        wintest::SettleWindow(d);
        EXPECT_TRUE(wintest::Readable(d));
    });
    wxCommandEvent run(wxEVT_MENU, browser->GoodEndsItem->GetId());
    browser->GetEventHandler()->ProcessEvent(run);
    // Without this line a dialog that never opened would pass, since the checks inside the looker
    // would simply not run.
    EXPECT_TRUE(looker.Looked);
}

TEST_F(ReadableWindows, SectionNavigatorF) {
    // The marks go in after loading because empty marks in a file are lost when it loads. The pair
    // encloses the whole body.
    form->FileDoc()->Body()->InsertAdjacentHtml("afterBegin", "<SPAN id=FbSection></SPAN>");
    form->FileDoc()->Body()->InsertAdjacentHtml("beforeEnd", "<SPAN id=FbSectionEnd></SPAN>");
    ASSERT_TRUE(ChooseMenuItem("MnShowSections"));
    ASSERT_TRUE(ChooseMenuItem("MnShowSectionTree"));
    ExpectReadable(Opened<navhelp::SectionNavigatorF>());
}

// A title longer than a line of the list shows (cut to its first 100
// letters) stands whole in the window at its first size.
TEST_F(ReadableWindows, BookContentsF) {
    // This title has 130 characters with its spaces, 30 more than a line of the list keeps.
    form->FileDoc()->Body()->InsertAdjacentHtml(
        "beforeEnd",
        "<SPAN id=title><DIV align=center>Chapter Two, in which the colonel rides out at dawn to "
        "the far fields beyond the river and meets the miller's daughter at the ford</DIV></SPAN>");
    ASSERT_TRUE(programstart::MenuChooser::Works());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    // The chooser is given its menu and item before the menu shows, because the choice has to be
    // made while the menu is open.
    programstart::MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                                      menus.Item(mainwin::ContextMenu::Reader, "MnBookContent"));
    mainwin::ShowReaderContextMenu();
    ExpectReadable(Opened<navhelp::BookContentsF>());
}

TEST_F(ReadableWindows, ElementPropertiesF) {
    ASSERT_TRUE(ChooseMenuItem("MnElementPropertiesViewer"));
    ExpectReadable(Opened<navhelp::ElementPropertiesF>());
}

TEST_F(ReadableWindows, FindBookF) {
    ASSERT_TRUE(ChooseMenuItem("MnuFindBook"));
    ExpectReadable(Opened<navhelp::FindBookF>());
}

// Without a name nothing is searched and the window stands open.
TEST_F(ReadableWindows, FindFileF) {
    navhelp::FindFileF::TryToFindTheFile("", navhelp::AllHardDrives, "", "");
    ExpectReadable(Opened<navhelp::FindFileF>());
    // The folder chooser opens within the same window and changes what has to fit there, so the
    // window is checked a second time.
    programstart::Click(navhelp::FindFileF::Current()->ChangeDir);
    EXPECT_TRUE(navhelp::FindFileF::Current()->FolderChooserShown());
    ExpectReadable(navhelp::FindFileF::Current());
}

// With the program in its folder, as a person starts it: the update line
// names the program's date and shows it whole.
TEST_F(ReadableWindows, FcAboutF) {
    core::WriteWholeFile(navhelp::ProgramFilePath(), "program");
    const std::string line = navhelp::AboutUpdateLine(navhelp::ProgramFilePath());
    // A line without a date would make the label comparison below pass while showing nothing of
    // interest, so the test stops here.
    ASSERT_NE(line, "last update:");
    navhelptest::ModalLooker<navhelp::FcAboutF> looker([&](navhelp::FcAboutF* d) {
        wintest::ToolkitWarnings warnings;
        wintest::SettleWindow(d);
        EXPECT_EQ(d->UpdateT->GetLabel().utf8_string(), line);
        EXPECT_TRUE(wintest::Readable(d));
        EXPECT_TRUE(warnings.Seen().empty());
    });
    ASSERT_TRUE(ChooseMenuItem("MnFoliocrafterUpdate"));
    EXPECT_TRUE(looker.Looked);
}

// The page names the book's files as the desktop writes their paths.
TEST_F(ReadableWindows, BookInfoF) {
    ASSERT_TRUE(ChooseMenuItem("MnBookInfo"));
    ExpectReadable(Opened<navhelp::BookInfoF>());
    const std::string page = core::ReadWholeFile(navhelp::BookInfoPagePath());
    const std::string loaded = core::Session().LoadedPath;
    // With no backslash in the path, the two checks below would search for the same string and
    // contradict each other.
    ASSERT_NE(loaded.find('\\'), std::string::npos);
    EXPECT_NE(page.find(core::ToFsPath(loaded)), std::string::npos) << page;
    EXPECT_EQ(page.find(loaded), std::string::npos) << page;
}

}  // namespace

#include "Fixture.h"
#include "mainwin/Navigation.h"

namespace mainwin::testing {
namespace {

class NavigationCheck : public MainwinTest {};

TEST_F(NavigationCheck, GuardTable) {
    const std::string book = Write("book.html0", "<HTML><BODY>x</BODY></HTML>");
    struct Case {
        std::string url;
        bool program;
        NavAction action;
    } cases[] = {
        {"about:blank", true, NavAction::ShowBlank},
        {"", true, NavAction::ShowBlank},
        {"http:///x", true, NavAction::ShowBlank},
        {"ftp:///x", true, NavAction::ShowBlank},
        {"http://host/page.htm", true, NavAction::Proceed},
        {"res://ieframe.dll/x", true, NavAction::ShowBlank},
        {"file:///::{20D04FE0}", true, NavAction::ShowBlank},
        {"\\\\server\\share\\book.htm", true, NavAction::ShowBlank},
        {FileUrl(book), true, NavAction::Proceed},
        {FileUrl(book), false, NavAction::DropBook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        core::Form1().ProgramNavigation = c.program;
        core::Form1().NewFileOpening = true;
        bool ignore = false;
        NavDecision d = CheckNavigation(c.url, ignore);
        EXPECT_EQ(d.Action, c.action);
        EXPECT_EQ(d.Cancel, c.action != NavAction::Proceed);
        EXPECT_FALSE(core::Form1().ProgramNavigation);
        if (c.action == NavAction::ShowBlank) {
            EXPECT_FALSE(core::Form1().NewFileOpening);
        }
        if (c.action == NavAction::DropBook) {
            EXPECT_TRUE(ignore);
            EXPECT_EQ(d.DroppedFilePath, book);
        }
    }
}

TEST_F(NavigationCheck, DropsAndSpecialModes) {
    const std::string picture = Write("p.JPG", "not really a picture");
    bool ignore = false;
    NavDecision d = CheckNavigation(FileUrl(picture), ignore);
    EXPECT_EQ(d.Action, NavAction::DropPicture);
    EXPECT_TRUE(ignore);

    // While an empty book is made, a drop is refused without anything else.
    core::Form1().EmptyBookPending = true;
    ignore = false;
    d = CheckNavigation(FileUrl(picture), ignore);
    EXPECT_EQ(d.Action, NavAction::Refuse);
    EXPECT_TRUE(ignore);
    core::Form1().EmptyBookPending = false;

    // An encoding reload passes unchecked and keeps ProgramNavigation.
    core::Form1().EncodingReload = true;
    core::Form1().ProgramNavigation = true;
    d = CheckNavigation("about:blank", ignore);
    EXPECT_EQ(d.Action, NavAction::PassUnchecked);
    EXPECT_FALSE(d.Cancel);
    EXPECT_TRUE(core::Form1().ProgramNavigation);
}

}  // namespace
}  // namespace mainwin::testing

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
        MainWin().ProgramNavigation = c.program;
        core::BookSession session;
        session.PendingLoad = {book, core::OpeningMode::NewFile};
        bool ignore = false;
        NavDecision d = CheckNavigation(c.url, session, ignore);
        EXPECT_EQ(d.Action, c.action);
        EXPECT_EQ(d.Cancel, c.action != NavAction::Proceed);
        EXPECT_FALSE(MainWin().ProgramNavigation);
        if (c.action == NavAction::ShowBlank) {
            EXPECT_TRUE(session.PendingLoad.Is(core::OpeningMode::Other));
        }
        if (c.action == NavAction::DropBook) {
            EXPECT_TRUE(ignore);
            EXPECT_EQ(d.DroppedFilePath, book);
        }
    }
}

TEST_F(NavigationCheck, DropsAndSpecialModes) {
    const std::string picture = Write("p.JPG", "not really a picture");
    core::BookSession session;
    bool ignore = false;
    NavDecision d = CheckNavigation(FileUrl(picture), session, ignore);
    EXPECT_EQ(d.Action, NavAction::DropPicture);
    EXPECT_TRUE(ignore);

    // While an empty book is made, a drop is refused without anything else.
    const core::BookOpening empty{folder / "NewBook.html0", core::OpeningMode::EmptyBook};
    session.PendingLoad = empty;
    ignore = false;
    d = CheckNavigation(FileUrl(picture), session, ignore);
    EXPECT_EQ(d.Action, NavAction::Refuse);
    EXPECT_TRUE(ignore);
    // A refused page of the program's own navigation shows the blank page,
    // and the empty book stays pending (its guard with it).
    MainWin().ProgramNavigation = true;
    d = CheckNavigation("about:blank", session, ignore);
    EXPECT_EQ(d.Action, NavAction::ShowBlank);
    EXPECT_TRUE(session.PendingLoad.Is(core::OpeningMode::EmptyBook));
    EXPECT_EQ(session.PendingLoad.Path, empty.Path);

    // An encoding reload passes unchecked and keeps ProgramNavigation.
    session.PendingLoad = {FileUrl(picture), core::OpeningMode::EncodingReload};
    MainWin().ProgramNavigation = true;
    d = CheckNavigation("about:blank", session, ignore);
    EXPECT_EQ(d.Action, NavAction::PassUnchecked);
    EXPECT_FALSE(d.Cancel);
    EXPECT_TRUE(MainWin().ProgramNavigation);
}

}  // namespace
}  // namespace mainwin::testing

#include "Fixture.h"
#include "mainwin/Navigation.h"

namespace mainwin::testing {
namespace {

class NavigationCheck : public MainwinTest {};

// The navigation check, the view's completion and the end of the load work
// on the session of the opening alone: the program's session, another
// book's with a load of its own pending, is left as it was.
TEST_F(NavigationCheck, GuardTable) {
    const std::string book = Write("book.html0", "<HTML><BODY>x</BODY></HTML>");
    core::BookSession& program = core::Session();
    program.BookName = "other";
    program.UndoStepCount = 4;
    program.PendingLoad = {folder / "other.html0", core::OpeningMode::RecentList};
    program.PendingLoad.ProgramNavigation = true;
    const auto facts = [](const core::BookSession& b) {
        return std::vector<std::string>{b.BookName,
                                        b.PendingLoad.Path,
                                        std::to_string(static_cast<int>(b.PendingLoad.Mode)),
                                        b.PendingLoad.ProgramNavigation ? "program" : "view",
                                        b.BookSaved ? "saved" : "unsaved",
                                        std::to_string(b.UndoStepCount)};
    };
    const std::vector<std::string> programBefore = facts(program);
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
        core::BookSession session;
        session.BookName = "own";
        session.UndoStepCount = 2;
        session.PendingLoad = {book, core::OpeningMode::NewFile};
        session.PendingLoad.ProgramNavigation = c.program;
        bool ignore = false;
        NavDecision d = CheckNavigation(c.url, session, ignore);
        EXPECT_EQ(d.Action, c.action);
        EXPECT_EQ(d.Cancel, c.action != NavAction::Proceed);
        EXPECT_FALSE(session.PendingLoad.ProgramNavigation);
        if (c.action == NavAction::ShowBlank) {
            EXPECT_TRUE(session.PendingLoad.Is(core::OpeningMode::Other));
        }
        if (c.action == NavAction::DropBook) {
            EXPECT_TRUE(ignore);
            EXPECT_EQ(d.DroppedFilePath, book);
        }
        // The completion a drop marked to be ignored ends the pending load;
        // any other is the book's load, and the book stands as saved.
        const bool dropped = ignore;
        EXPECT_EQ(TakeDocumentComplete(session, ignore, true), !dropped);
        EXPECT_FALSE(ignore);
        EXPECT_EQ(session.BookSaved, !dropped);
        if (dropped) {
            EXPECT_TRUE(session.PendingLoad.Is(core::OpeningMode::Other));
        }
        if (c.action == NavAction::Proceed) {
            const BookReady ready = FinishBookLoad(session);
            EXPECT_EQ(ready.Caption, "Foliocrafter - own");
            EXPECT_FALSE(ready.EmptyBookCaret);
            EXPECT_TRUE(session.PendingLoad.Is(core::OpeningMode::Other));
            EXPECT_EQ(session.UndoStepCount, 0);
        }
        EXPECT_EQ(facts(program), programBefore);
    }
    // Without a document the completion shows nothing, and saves nothing.
    core::BookSession unloaded;
    bool ignore = false;
    EXPECT_FALSE(TakeDocumentComplete(unloaded, ignore, false));
    EXPECT_FALSE(unloaded.BookSaved);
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
    session.PendingLoad.ProgramNavigation = true;
    d = CheckNavigation("about:blank", session, ignore);
    EXPECT_EQ(d.Action, NavAction::ShowBlank);
    EXPECT_FALSE(session.PendingLoad.ProgramNavigation);
    EXPECT_TRUE(session.PendingLoad.Is(core::OpeningMode::EmptyBook));
    EXPECT_EQ(session.PendingLoad.Path, empty.Path);

    // An encoding reload passes unchecked and keeps ProgramNavigation.
    session.PendingLoad = {FileUrl(picture), core::OpeningMode::EncodingReload};
    session.PendingLoad.ProgramNavigation = true;
    d = CheckNavigation("about:blank", session, ignore);
    EXPECT_EQ(d.Action, NavAction::PassUnchecked);
    EXPECT_FALSE(d.Cancel);
    EXPECT_TRUE(session.PendingLoad.ProgramNavigation);
}

}  // namespace
}  // namespace mainwin::testing

#include "Fixture.h"
#include "mainwin/DropPicture.h"
#include "mainwin/Navigation.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlTextState.h"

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
        core::Form1().NewFileOpening = true;
        bool ignore = false;
        NavDecision d = CheckNavigation(c.url, ignore);
        EXPECT_EQ(d.Action, c.action);
        EXPECT_EQ(d.Cancel, c.action != NavAction::Proceed);
        EXPECT_FALSE(MainWin().ProgramNavigation);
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
    MainWin().ProgramNavigation = true;
    d = CheckNavigation("about:blank", ignore);
    EXPECT_EQ(d.Action, NavAction::PassUnchecked);
    EXPECT_FALSE(d.Cancel);
    EXPECT_TRUE(MainWin().ProgramNavigation);
}

TEST_F(NavigationCheck, DroppedPictureGoesBesideTheBookAndIntoTheDocument) {
    // A 2 x 3 pixel BMP.
    std::string bmp = std::string("BM") + std::string(4, '\0') + std::string(4, '\0') +
                      std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) +
                      std::string("\x02\0\0\0", 4) + std::string("\x03\0\0\0", 4) +
                      std::string("\x01\0\x18\0", 4) + std::string(24, '\0') +
                      std::string(24, '\x7f');
    const std::string picture = Write("drop.bmp", bmp);
    textlib::HtmlText().BookFolder = folder / "book";
    core::MakeDir(textlib::HtmlText().BookFolder);
    html::Document doc;
    doc.Load("<HTML><BODY><DIV id=a>one</DIV><DIV id=b>two</DIV></BODY></HTML>", 1251);
    core::Globals().BookSaved = true;
    ASSERT_TRUE(InsertDroppedPictureFile(doc, picture, doc.GetElementById("a")));
    EXPECT_FALSE(core::Globals().BookSaved);
    EXPECT_TRUE(core::FileExists(core::JoinPath(textlib::HtmlText().BookFolder, "drop.bmp")));
    EXPECT_EQ(doc.Body()->InnerHtml(),
              "<DIV id=a>one</DIV><IMG src=drop.bmp width=2 height=3>\r\n<DIV id=b>two</DIV>")
        << doc.Body()->InnerHtml();
    EXPECT_FALSE(InsertDroppedPictureFile(doc, Write("bad.png", "not a picture"), nullptr));
}

}  // namespace
}  // namespace mainwin::testing

#include <gtest/gtest.h>

#include "bookdoc/CoverFrame.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class OwnBookWindow : public ProgramStart {};

TEST_F(OwnBookWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(RunMakeEbooksItem(form, "Foliocrafter (html0)")); },
                   [] { return bookdoc::MakeFcFileF::Current(); });
}

TEST_F(OwnBookWindow, MakeEbooksMenuOpensTheOwnBookWindowWhichFollowsTheNextBook) {
    const auto book = [](const std::string& title) {
        return "<HTML><BODY><H2 id=BookTitle align=center>" + title +
               "</H2><DIV align=justify>Some text of the book.</DIV></BODY></HTML>";
    };
    Start({Book("first.html0", book("First Title"))});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Foliocrafter (html0)"));
    bookdoc::MakeFcFileF* maker = bookdoc::MakeFcFileF::Current();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->GetParent(), form);
    EXPECT_EQ(std::string(maker->TitBox->GetValue().utf8_str()), "First Title");

    // The open window follows the next book shortly after it has loaded.
    std::string second = core::FromFsPath(Book("second.html0", book("Second Title")));
    form->Show_book(second);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(Pump(
        [&] {
            return bookdoc::MakeFcFileF::Current() &&
                   std::string(bookdoc::MakeFcFileF::Current()->TitBox->GetValue().utf8_str()) ==
                       "Second Title";
        },
        3000));
    if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) EXPECT_TRUE(CloseAndWait(w));
}

}  // namespace

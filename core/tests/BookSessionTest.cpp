#include <gtest/gtest.h>

#include "core/BookSession.h"

namespace {

// Without a main window the routines read a standing session; once an owner
// binds its session every reader and writer reaches that one.
TEST(BookSession, ReadersReachTheBoundOwnerElseTheStandingSession) {
    core::BindSession(nullptr);
    core::ResetSession();
    core::Session().BookFolder = "standing";
    core::BookSession owner;
    owner.BookFolder = "owned";
    core::BindSession(&owner);
    EXPECT_EQ(&core::Session(), &owner);
    core::Session().InputPath = "C:\\books\\a.txt";
    EXPECT_EQ(owner.InputPath, "C:\\books\\a.txt");
    core::ResetSession();
    EXPECT_TRUE(owner.BookFolder.empty());
    core::BindSession(nullptr);
    EXPECT_EQ(core::Session().BookFolder, "standing");
    core::ResetSession();
}

// A picture left out is named once, in the form a person reads a path in,
// however the roads of the import gave its address.
TEST(BookSession, APictureLeftOutIsNamedOnceAsAPath) {
    core::BookSession book;
    const auto far = core::LeftOutBecause::NotInTheDocumentsFolder;
    core::TellPictureLeftOut(book, "file:///home/ann/far%20away.png", far);
    core::TellPictureLeftOut(book, "\\home\\ann\\far away.png", far);
    core::TellPictureLeftOut(book, "file://localhost/home/ann/far away.png", far);
    core::TellPictureLeftOut(book, "http://example.org/a%20b.png", far);
    EXPECT_EQ(book.LeftOutPictures,
              (std::vector<std::string>{"/home/ann/far away.png (not in the document's folder)",
                                        "http://example.org/a%20b.png (not in the document's "
                                        "folder)"}));
}

}  // namespace

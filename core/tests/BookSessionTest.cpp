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

}  // namespace

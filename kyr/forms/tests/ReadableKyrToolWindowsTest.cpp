/*
 * Opens each tool window at its first size, lets it settle and asks wintest::Readable whether its
 * contents can be read. The windows get just enough input to open, such as a null document or a
 * bare schema, since their behaviour is not exercised here. SettleWindow comes first and is
 * asserted, so a window that never settles ends the test before it is judged.
 */
#include <gtest/gtest.h>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/KyrState.h"
#include "kyr/forms/KyrAboutF.h"
#include "kyr/forms/tests/KyrToolWindowsFixture.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using ReadableKyrToolWindows = kyrformstest::KyrToolWindows;

TEST_F(ReadableKyrToolWindows, SpecialCharactersF) {
    auto* form = kyr::SpecialCharactersF::Show(nullptr, [] { return nullptr; });
    ASSERT_TRUE(wintest::SettleWindow(form));
    EXPECT_TRUE(wintest::Readable(form));
}

// This window lives on the stack, so it is shown without a modal loop and hidden again before it
// goes out of scope.
TEST_F(ReadableKyrToolWindows, KyrAboutF) {
    kyr::KyrAboutF about(nullptr);
    about.Show();
    ASSERT_TRUE(wintest::SettleWindow(&about));
    EXPECT_TRUE(wintest::Readable(&about));
    about.Hide();
}

TEST_F(ReadableKyrToolWindows, SchemaViewerF) {
    const std::string file = core::JoinPath(folder.Path(), "a.xsd");
    core::WriteWholeFile(file, "<schema/>");
    kyr::SchemaViewerF* viewer = kyr::SchemaViewerF::ShowShemaInWB(nullptr, file);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(viewer));
    EXPECT_TRUE(wintest::Readable(viewer));
}

// The data is the eight-byte PNG signature with no image behind it. That is enough for the entry
// to be listed and for the viewer to open.
void PutOnePicture() {
    kyr::Kyr().BinaryPart = "<binary content-type=\"image/png\" id=\"cover.png\">" +
                            core::Base64Encode(std::string("\x89PNG\r\n\x1A\n", 8)) + "</binary>";
}

TEST_F(ReadableKyrToolWindows, BinaryListF) {
    PutOnePicture();
    kyr::BinaryListF* list = kyr::BinaryListF::GetBinaryTags(nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(list));
    EXPECT_TRUE(wintest::Readable(list));
}

TEST_F(ReadableKyrToolWindows, ImageViewerF) {
    PutOnePicture();
    kyr::ExtractAndShowImage(nullptr, "cover.png");
    kyr::ImageViewerF* viewer = kyr::ImageViewerF::Instance();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(viewer));
    EXPECT_TRUE(wintest::Readable(viewer));
    // It opens at the top left corner of the screen.
    EXPECT_LE(viewer->GetScreenPosition().x, 10);
}

}  // namespace

namespace {

TEST_F(ReadableKyrToolWindows, FbTagListF) {
    kyr::FbTagListF* form = kyr::FbTagListF::Show(nullptr, [] { return nullptr; });
    form->DefaultPressed();
    ASSERT_TRUE(wintest::SettleWindow(form));
    EXPECT_TRUE(wintest::Readable(form));
}

}  // namespace

namespace {

TEST_F(ReadableKyrToolWindows, KyrEditHtmlWbF) {
    kyr::KyrEditHtmlWbF* form = kyr::KyrEditHtmlWbF::Show(nullptr, [] { return nullptr; });
    ASSERT_TRUE(wintest::SettleWindow(form));
    EXPECT_TRUE(wintest::Readable(form));
    // Narrower than it opened it cannot go; lower it can.
    const wxSize opened = form->GetSize();
    // Both sides are asked to shrink by 100 pixels. The width must stay as opened while the height
    // follows, so only the width has its opening size as the minimum.
    form->SetSize(wxSize(opened.x - 100, opened.y - 100));
    EXPECT_EQ(form->GetSize().x, opened.x);
    EXPECT_EQ(form->GetSize().y, opened.y - 100);
}

}  // namespace

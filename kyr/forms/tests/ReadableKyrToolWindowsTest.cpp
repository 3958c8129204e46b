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

TEST_F(ReadableKyrToolWindows, BinaryListFAndImageViewerF) {
    kyr::Kyr().BinaryPart = "<binary content-type=\"image/png\" id=\"cover.png\">" +
                            core::Base64Encode(std::string("\x89PNG\r\n\x1A\n", 8)) + "</binary>";
    kyr::BinaryListF* list = kyr::BinaryListF::GetBinaryTags(nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(list));
    EXPECT_TRUE(wintest::Readable(list));
    list->ShowSelectedBinaryImage(0);
    kyr::ImageViewerF* viewer = kyr::ImageViewerF::Instance();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(viewer));
    EXPECT_TRUE(wintest::Readable(viewer));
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
}

}  // namespace

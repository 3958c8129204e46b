#include <gtest/gtest.h>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SystemInfo.h"
#include "core/TempProgramFolder.h"

using namespace core;

TEST(Base64, Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xFF\x10", 3), "AP8Q"},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), coded);
        EXPECT_EQ(Base64Decode(coded), plain);
    }
}

TEST(Base64, IndentedBlockDecodes) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    std::string coded = Base64Encode(bytes);
    std::string indented;
    for (size_t i = 0; i < coded.size(); i += 60) indented += "\r\n    " + coded.substr(i, 60);
    indented += "\r\n  ";
    EXPECT_EQ(Base64Decode(indented), bytes);
    // Characters after the last complete group are ignored.
    EXPECT_EQ(Base64Decode("Zm9vYg"), "foo");
}

// Data that must come whole is refused when its text was damaged: a
// stranger among the letters, data after the padding, padding too early or a
// last group of one letter; blanks and line ends of wrapped data, and a
// last group without its padding, are no damage.
TEST(Base64, WholeDataIsToldFromDamagedText) {
    const std::pair<const char*, const char*> whole[] = {
        {"Zm9vYmFy", "foobar"}, {"Zm9v\r\n  YmE=", "fooba"}, {"Zm9vYg", "foob"}, {"", ""}};
    for (const auto& [coded, plain] : whole) {
        std::string out;
        EXPECT_TRUE(Base64DecodeWhole(coded, out)) << coded;
        EXPECT_EQ(out, plain) << coded;
    }
    for (const char* damaged : {"Zm9v*mFy", "Zm9vYg==Zm9v", "Zm=vYmFy", "Zm9vY", "Zm9v\x01YmFy"}) {
        std::string out;
        EXPECT_FALSE(Base64DecodeWhole(damaged, out)) << damaged;
    }
}

TEST(PngColorType, FixturesAndNames) {
    TempProgramFolder dir;
    const std::string data = FromFsPath(FC_TEST_DATA);
    EXPECT_EQ(GetPngColorType(JoinPath(data, "palette.png"), true), 3);
    EXPECT_EQ(GetPngColorType(JoinPath(data, "rgba.png"), true), 6);
    EXPECT_EQ(GetPngColorType(JoinPath(data, "gif-renamed.png"), true), -1);
    EXPECT_EQ(GetPngColorType(JoinPath(data, "missing.png"), false), -1);

    // The name test is case-insensitive and comes before the file is read.
    FileOperation(FaCopyFiles, JoinPath(data, "palette.png"), dir / "picture.PNG");
    FileOperation(FaCopyFiles, JoinPath(data, "palette.png"), dir / "picture.jpg");
    FileOperation(FaCopyFiles, JoinPath(data, "palette.png"), dir / "short.png");
    WriteWholeFile(dir / "short.png", "\x89PNG");
    EXPECT_EQ(GetPngColorType(dir / "picture.PNG", true), 3);
    EXPECT_EQ(GetPngColorType(dir / "picture.jpg", true), -1);
    EXPECT_EQ(GetPngColorType(dir / "picture.jpg", false), 3);
    EXPECT_EQ(GetPngColorType(dir / "short.png", true), -1);
}

TEST(SystemServices, VersionRegistrationAndCharsets) {
    EXPECT_GE(GetWindowsMajorVersion(), 5);
    RegisterComServer(0, "\\no\\such\\library.dll", true);  // returns normally
    EXPECT_TRUE(IsCharsetValid("DejaVu Sans", 204));
    EXPECT_TRUE(IsCharsetValid("DejaVu Sans", 0));
    EXPECT_FALSE(IsCharsetValid("dejavu sans", 204));  // the name must match exactly
    EXPECT_FALSE(IsCharsetValid("No Such Font Family", 204));
}

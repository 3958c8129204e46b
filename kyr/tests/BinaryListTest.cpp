/*
 * Checks how the pictures embedded in a book are listed, taken out to files and shown. The tests
 * build binary elements as text with Binary(), read the start tags back with GetBinaryTags(), and
 * take one picture out by its id through the fixture's Extract(). The outcome is returned, while
 * the path and start tag stay in the fixture's image for the checks after it. One test goes
 * through the program's own state instead, adding a picture with AddImageResource() and then
 * listing and extracting from the same part.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/BinaryList.h"
#include "kyr/ImageResources.h"
#include "kyr/tests/KyrFixture.h"

namespace {

// The length 8 takes the signature without the literal's closing zero. These leading bytes matter:
// the picture type can be told from the data.
const std::string PngBytes = std::string("\x89PNG\r\n\x1A\n", 8) + "png-data";
const std::string JpgBytes = "\xFF\xD8\xFF\xE0jpg-data";

// The attributes go in as given, so the caller chooses the quotes and may leave the type out.
std::string Binary(const std::string& attributes, const std::string& data) {
    return "<binary " + attributes + ">" + core::Base64Encode(data) + "</binary>\r\n";
}

class BinaryList : public kyrtest::KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
    }
    // Clears image first, so a failed call cannot leave the path of an earlier picture to be
    // checked.
    kyr::ExtractOutcome Extract(const std::string& part, const std::string& id) {
        image = {};
        return kyr::ExtractImageById(part, id, image);
    }
    kyr::ExtractedImage image;
};

TEST_F(BinaryList, ListsStartTags) {
    const std::string part = Binary("content-type=\"image/png\" id=\"a.png\"", PngBytes) +
                             "<binary content-type='image/jpeg' id='b.jpg'>AAAA</binary>";
    std::vector<std::string> progress;
    const auto tags =
        kyr::GetBinaryTags(part, [&](const std::string& text) { progress.push_back(text); });
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], "<binary content-type=\"image/png\" id=\"a.png\">");
    // The number runs one ahead of the tags found: it starts at 1 before any is found, so two tags
    // end at 3.
    EXPECT_EQ(progress.back(), "3...extracting images...");
    // Only a double-quoted image type is shown from the list.
    EXPECT_EQ(kyr::ListedImageId(tags[0]), "a.png");
    EXPECT_EQ(kyr::ListedImageId(tags[1]), "");
    EXPECT_EQ(kyr::ListedImageId("<binary content-type=\"application/x\" id=\"f\">"), "");
    // No binaries: nothing listed, the first progress text stays.
    progress.clear();
    EXPECT_TRUE(kyr::GetBinaryTags("<p>no pictures</p>", [&](const std::string& text) {
                    progress.push_back(text);
                }).empty());
    EXPECT_EQ(progress, std::vector<std::string>{"1...extracting images..."});
    // An empty part and a null progress callback are both accepted.
    EXPECT_TRUE(kyr::GetBinaryTags("", nullptr).empty());
}

TEST_F(BinaryList, ListsAtMostFiveThousand) {
    std::string part;
    for (int i = 0; i < 5003; ++i) part += "<binary id=\"i" + std::to_string(i) + "\">A</binary>";
    const auto tags = kyr::GetBinaryTags(part, nullptr);
    ASSERT_EQ(tags.size(), 5000u);
    // Ids count from 0, so the last one kept is i4999; i5000 to i5002 are dropped.
    EXPECT_EQ(tags.back(), "<binary id=\"i4999\">");
}

TEST_F(BinaryList, ExtractsByWholeId) {
    // img10 comes first and begins with img1: img1 itself is taken.
    const std::string part = Binary("content-type=\"image/jpeg\" id=\"img10\"", JpgBytes) +
                             Binary("content-type=\"image/png\" id=\"img1\"", PngBytes);
    ASSERT_EQ(Extract(part, "img1"), kyr::ExtractOutcome::Shown);
    EXPECT_EQ(core::ReadWholeFile(image.Path), PngBytes);
    EXPECT_EQ(image.StartTag, "<binary content-type=\"image/png\" id=\"img1\">");
    EXPECT_EQ(core::FileOperation(core::FaFolderPart, image.Path),
              kyr::Kyr().TempImagesFolder + "\\");
    EXPECT_EQ(image.Path.rfind(".png"), image.Path.size() - 4);
    // The folder holds only the picture being shown.
    const std::string first = image.Path;
    ASSERT_EQ(Extract(part, "img10"), kyr::ExtractOutcome::Shown);
    // Both pictures may be given the same file name; only when the names differ must the first
    // file be gone.
    if (first != image.Path) {
        EXPECT_FALSE(core::FileExists(first));
    }
    kyr::RemoveExtractedImagesFolder();
    EXPECT_FALSE(core::FolderExists(kyr::Kyr().TempImagesFolder));
}

// Ext is compared with the last four characters of the path, so it must be a dot and three
// letters.
struct TypeCase {
    const char* Id;
    bool Png;
    const char* Ext;
};

TEST_F(BinaryList, PictureTypeFromIdOrData) {
    // An id ending in .png or .jpg decides, in either case and even against the data: p.PNG with
    // JPEG bytes gives .png. With another ending or none the data decides: p.jpeg with PNG bytes
    // gives .png.
    const TypeCase cases[] = {
        {"p.jpeg", false, ".jpg"}, {"p.jpeg", true, ".png"}, {"p.gif", false, ".jpg"},
        {"p.PNG", false, ".png"},  {"p.jpg", true, ".jpg"},  {"noext", true, ".png"},
    };
    for (const TypeCase& c : cases) {
        const std::string part = Binary(std::string("content-type=\"image/x\" id=\"") + c.Id + "\"",
                                        c.Png ? PngBytes : JpgBytes);
        ASSERT_EQ(Extract(part, c.Id), kyr::ExtractOutcome::Shown) << c.Id;
        EXPECT_EQ(image.Path.substr(image.Path.size() - 4), c.Ext) << c.Id << " png " << c.Png;
    }
}

TEST_F(BinaryList, BrokenLinesDecodeTheSame) {
    std::string encoded = core::Base64Encode(JpgBytes + JpgBytes + JpgBytes);
    std::string broken = encoded;
    // Works from the end so that the positions still to come do not shift. The 36 bytes encode to
    // 48 characters, so breaks go in at 44, 40 and so on down to 4. The length must be a multiple
    // of 4, or the unsigned index would step past 0.
    for (size_t at = broken.size() - 4; at > 0; at -= 4) broken.insert(at, "\r\n");
    const std::string part =
        "<binary content-type=\"image/jpeg\" id=\"x.jpg\">\r\n" + broken + "\r\n</binary>";
    ASSERT_EQ(Extract(part, "x.jpg"), kyr::ExtractOutcome::Shown);
    EXPECT_EQ(core::ReadWholeFile(image.Path), JpgBytes + JpgBytes + JpgBytes);
}

TEST_F(BinaryList, Failures) {
    const std::string font = Binary("content-type=\"application/x-font\" id=\"f.ttf\"", "x");
    EXPECT_EQ(Extract("", "a"), kyr::ExtractOutcome::NotFound);
    EXPECT_EQ(Extract(font, "g.ttf"), kyr::ExtractOutcome::NotFound);
    // The id is there but its content type is no image, which is told apart from a missing id.
    EXPECT_EQ(Extract(font, "f.ttf"), kyr::ExtractOutcome::NotImage);
    // Without an end tag the element counts as not found, though its id matches.
    EXPECT_EQ(Extract("<binary content-type=\"image/png\" id=\"open\">AAAA", "open"),
              kyr::ExtractOutcome::NotFound);
    EXPECT_TRUE(image.Path.empty());
}

// A picture added after loading is in the part the list reads.
TEST_F(BinaryList, PictureAddedAfterLoading) {
    kyr::Kyr().BinaryPart = Binary("content-type=\"image/png\" id=\"old.png\"", PngBytes);
    kyr::Kyr().Editor.CaretLinkTarget = "new.jpg";
    const std::string file = core::JoinPath(kyr::Kyr().TempFolder, "new.jpg");
    core::MakeDirWithParents(kyr::Kyr().TempFolder);
    ASSERT_TRUE(core::WriteWholeFile(file, JpgBytes));
    // The callback stands in for the file dialog and returns the file written above.
    kyr::AddImageResource([&](const kyr::ImageDialogRequest&) { return file; });
    const auto tags = kyr::GetBinaryTags(kyr::Kyr().BinaryPart, nullptr);
    ASSERT_EQ(tags.size(), 2u);
    // The new picture comes after the one already in the part.
    EXPECT_EQ(kyr::ListedImageId(tags[1]), "new.jpg");
    ASSERT_EQ(Extract(kyr::Kyr().BinaryPart, "new.jpg"), kyr::ExtractOutcome::Shown);
    EXPECT_EQ(core::ReadWholeFile(image.Path), JpgBytes);
}

TEST_F(BinaryList, ViewerPageAndSize) {
    EXPECT_EQ(kyr::ImageViewerPage("file:///t/image_1.png"),
              "<HTML><BODY><BODY STYLE=\"margin-top:2px; margin-left:2px; margin-right:2px\">"
              "<DIV align=center><IMG id=pic src=\"file:///t/image_1.png\"></DIV></BODY></HTML>");
    // The text is not the exact size: a width of 203 is given as 200, while 150 stays.
    EXPECT_EQ(kyr::ImageSizeText(203, 150), "200x150");
}

}  // namespace

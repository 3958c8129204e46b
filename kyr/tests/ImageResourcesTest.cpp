#include <gtest/gtest.h>

#include <filesystem>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/ImageResources.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

using kyrtest::KyrFixture;
using kyrtest::RecordedWindow;

const std::string Png = std::string("\x89PNG\r\n\x1A\n", 8) + "png-data";
const std::string Jpg = "\xFF\xD8\xFF\xE0jpg-data";

std::string Element(const std::string& attributes, const std::string& data) {
    return "<binary " + attributes + ">" + core::Base64Encode(data) + "</binary>";
}

class Images : public KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
        kyr::Kyr().Settings.Sounds = 1;
    }
    std::vector<std::string> Extracted() {
        std::vector<std::string> names;
        const auto dir = core::ToFsPath(kyr::Kyr().ExtractedImagesFolder);
        if (!std::filesystem::exists(dir)) return names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file())
                names.push_back(std::filesystem::relative(e.path(), dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    RecordedWindow window;
};

TEST_F(Images, ExtractAll) {
    kyr::Kyr().BinaryPart = Element("content-type=\"image/jpeg\" id=\"cover.jpg\"", Jpg) + "\r\n" +
                            Element("content-type=\"image/png\" id=\"pic.png\"", Png) + "\r\n" +
                            Element("content-type=\"application/x-font\" id=\"font.ttf\"", "font") +
                            "\r\n" + Element("content-type=\"image/png\"", Png);
    kyr::ExtractAllImages(window);
    EXPECT_EQ(Extracted(), (std::vector<std::string>{"FbImage_3.png", "cover.jpg", "pic.png"}));
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(kyr::Kyr().ExtractedImagesFolder, "pic.png")),
              Png);
    EXPECT_EQ(window.Message, "images extracted: 3; saved to: " +
                                  core::ShownPath(kyr::Kyr().ExtractedImagesFolder));
    EXPECT_EQ(sounds, std::vector<std::string>{"FileSaved.wav"});
    kyr::DeleteExtractedImages(window);
    EXPECT_TRUE(Extracted().empty());
    EXPECT_EQ(window.Message, "extracted images have been deleted");
    // Only a font: nothing extracted.
    kyr::Kyr().BinaryPart = Element("content-type=\"application/x-font\" id=\"f\"", "font");
    sounds.clear();
    kyr::ExtractAllImages(window);
    EXPECT_EQ(window.Message, "no images extracted");
    EXPECT_EQ(sounds, std::vector<std::string>{"ParseError.wav"});
}

// Ids that name folders stay inside "Extracted Images".
TEST_F(Images, HostileIdsStayInside) {
    struct Case {
        const char* id;
        const char* name;
    } cases[] = {{"..\\..\\evil.png", "evil"}, {"../up.jpg", "up"}, {"c:x.png", "c_x"},
                 {"a/b\\c.png", "c"},          {"..", ""},          {"pic", "pic"}};
    for (const Case& c : cases) EXPECT_EQ(kyr::ExtractedImageName(c.id), c.name) << c.id;
    kyr::Kyr().BinaryPart = Element("content-type=\"image/png\" id=\"..\\..\\evil.png\"", Png) +
                            Element("content-type=\"image/png\" id=\"..\"", Png);
    kyr::ExtractAllImages(window);
    EXPECT_EQ(Extracted(), (std::vector<std::string>{"FbImage_2.png", "evil.png"}));
    EXPECT_FALSE(core::FileExists(kyr::Kyr().DozeviFolder + "\\evil.png"));
}

TEST_F(Images, TypesAndLookup) {
    EXPECT_EQ(kyr::PictureType("a.JPG", Png), ".jpg");
    EXPECT_EQ(kyr::PictureType("a", Png), ".png");
    EXPECT_EQ(kyr::PictureType("a.gif", Jpg), ".jpg");
    const std::string part = Element("content-type=\"image/png\" id=\"img10\"", Png);
    EXPECT_EQ(kyr::FindBinaryElementId(part, "img1"), std::string::npos);
    EXPECT_NE(kyr::FindBinaryElementId(part, "img10"), std::string::npos);
}

TEST_F(Images, ShowAddRemove) {
    kyr::EditorState& ed = kyr::Kyr().Editor;
    const std::string photoPng = folder / "photo.png", photoJpg = folder / "photo.jpg";
    core::WriteWholeFile(photoPng, Png);
    core::WriteWholeFile(photoJpg, Jpg);
    kyr::ImageDialogRequest asked;
    std::string answer;
    auto choose = [&](const kyr::ImageDialogRequest& r) {
        asked = r;
        return answer;
    };
    // Refusals: no href, a file type that does not match the href.
    ed.CaretLinkTarget = " ";
    kyr::AddImageResource(choose);
    ed.CaretLinkTarget = "pic1.png";
    answer = photoJpg;
    kyr::AddImageResource(choose);
    EXPECT_EQ(box.Messages,
              (std::vector<std::string>{"cannot add image resource: href not specified",
                                        "cannot add image resource\r\nimage file extension does "
                                        "not correspond to href"}));
    EXPECT_EQ(asked.Filter, "(*.png)|*.png|PNG - Portable Network Graphics|*.png|");
    EXPECT_EQ(kyr::Kyr().BinaryPart, "");
    // Accepted: one element, its base64 on one line.
    answer = photoPng;
    kyr::AddImageResource(choose);
    EXPECT_EQ(kyr::Kyr().BinaryPart, "\r\n<binary content-type=\"image/png\" id=\"pic1.png\">" +
                                         core::Base64Encode(Png) + "</binary>");
    EXPECT_EQ(kyr::Kyr().Settings.LastImageFolder, folder.Path() + "\\");
    // Show writes the picture and hands it to the viewer; img1 does not find
    // img10.
    std::vector<std::string> shown;
    auto viewer = [&](const std::string& file, const std::string& tag) {
        shown.push_back(core::ReadWholeFile(file) + "|" + tag);
    };
    kyr::ShowImageResource(viewer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Png + "|<binary content-type=\"image/png\" id=\"pic1.png\">");
    ed.CaretLinkTarget = "pic1";
    kyr::ShowImageResource(viewer);
    kyr::RemoveImageResource();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(box.Messages.back(), "cannot find image resource");
    EXPECT_EQ(box.Messages.size(), 4u);
    // Removing the only picture empties the binary part.
    ed.CaretLinkTarget = "pic1.png";
    kyr::RemoveImageResource();
    EXPECT_EQ(kyr::Kyr().BinaryPart, "");
    // Removing img1 leaves img10.
    kyr::Kyr().BinaryPart = Element("id=\"img10\"", Png) + "\r\n" + Element("id=\"img1\"", Jpg);
    ed.CaretLinkTarget = "img1";
    kyr::RemoveImageResource();
    EXPECT_EQ(kyr::Kyr().BinaryPart, Element("id=\"img10\"", Png) + "\r\n");
}

}  // namespace

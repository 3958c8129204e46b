// The suite's own publisher on packages like the exports write: the book's
// text, pictures, cover and metadata in the made .prc, its name field left
// zero-filled; a picture the manifest does not list and a damaged package.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/imaging/Imaging.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "platform/tools/mobipublisher/OebPackage.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/winapi/FileSystem.h"

namespace mobipub {
namespace {

namespace fs = std::filesystem;

// Holds the cases the tests lean on: a title in character references, two identifiers of which the
// second is the unique one, and a manifest that lists im__1.png but not im__2.png.
const char* const Package =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><package unique-identifier=\"uid\">"
    "<metadata><dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\" "
    "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\">"
    "<dc:Title>&#1044;&#1086;&#1084; &amp; Night</dc:Title><dc:Creator>Anna Lind</dc:Creator>"
    "<dc:Identifier id=\"other\">x</dc:Identifier>"
    "<dc:Identifier id=\"uid\">urn:fc:1</dc:Identifier><dc:Date>1.2.2024</dc:Date>"
    "</dc-metadata></metadata><manifest>"
    "<item id=\"cover\" href=\"cover.htm\" media-type=\"text/x-oeb1-document\"/>"
    "<item id=\"aaaaaaaaa\" href=\"mobitmp.htm\" media-type=\"text/x-oeb1-document\"/>"
    "<item id=\"cover-image\" href=\"cover.png\" media-type=\"image/png\"/>"
    "<item id=\"im__1\" href=\"im__1.png\" media-type=\"image/png\"/></manifest>"
    "<spine><itemref idref=\"cover\"/><itemref idref=\"aaaaaaaaa\"/></spine>"
    "<tours></tours><guide></guide></package>";

// Gives each test its own temporary folder, removed afterwards, so no book from another test can
// be mistaken for a result.
class Publish : public ::testing::Test {
  protected:
    void SetUp() override { dir = winapi::MakeTempFolder("publish"); }
    void TearDown() override { winapi::RemoveTree(dir); }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps line ends and code page bytes as given; the stream closes at the end
        // of the statement, before the publisher reads the file.
        std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
    }
    // A file that is not there reads as "".
    std::string Read(const std::string& name) {
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Picture(const std::string& name, int width, int height) {
        imaging::Picture p;
        p.Create(width, height, {20, 90, 160});
        p.Save((fs::path(dir) / name).string(), imaging::FormatForExtension("png"));
    }
    // Writes a complete package; a test then overwrites the part it wants different.
    void WritePackage(const std::string& opf = Package) {
        Write("mobitmp.opf", opf);
        Write("cover.htm",
              "<html>\r\n<body>\r\n<div align=\"center\">\r\n<img src=\"cover.png\">"
              "\r\n</div>\r\n</body>\r\n</html>");
        // The exports' documents are in the ANSI code page.
        Write("mobitmp.htm",
              "<HTML><BODY>\r\n<H2 align=center>\xC4\xEE\xEC</H2><DIV align=justify>See"
              "<A HREF=\"#n1\">[1]</A>.</DIV><mbp:pagebreak/><DIV align=center><IMG "
              "src=\"im__1.png\"></DIV><IMG src=\"im__2.png\"><DIV><A NAME=n1>1</A> The note."
              "</DIV></BODY></HTML>");
        Picture("cover.png", 160, 200);
        Picture("im__1.png", 40, 30);
        // This file does exist, so its absence from the book comes from the manifest and not from
        // a failed read.
        Picture("im__2.png", 40, 30);
    }
    std::string dir;
};

TEST_F(Publish, ThePackageBecomesABookWithItsTextPicturesCoverAndMetadata) {
    WritePackage();
    // A null converter: the path given to Publish is a file-system path already.
    const auto publisher = MakeSuiteMobiPublisher(nullptr);
    ASSERT_EQ(publisher->Publish((fs::path(dir) / "mobitmp.opf").string(), true), "");
    const std::string file = Read("mobitmp.prc");
    // The name field is the first 32 bytes of a Palm database.
    EXPECT_EQ(file.substr(0, 32), std::string(32, '\0'));
    palmdb::DatabaseView db;
    std::string error;
    ASSERT_TRUE(palmdb::ReadDatabase(file, db, error));
    palmdb::MobiBook book;
    ASSERT_TRUE(palmdb::ReadMobiBook(db, book, error)) << error;
    // The three character references of the title as UTF-8, two bytes each, and the "&amp;"
    // resolved.
    EXPECT_EQ(book.FullName, "\xD0\x94\xD0\xBE\xD0\xBC & Night");
    ASSERT_NE(palmdb::FindExth(book, palmdb::ExthAuthor), nullptr);
    EXPECT_EQ(palmdb::FindExth(book, palmdb::ExthAuthor)->Data, "Anna Lind");
    EXPECT_EQ(palmdb::FindExth(book, palmdb::ExthPublishingDate)->Data, "1.2.2024");
    ASSERT_NE(palmdb::FindExth(book, palmdb::ExthCoverOffset), nullptr);
    // The cover is record 1 of the pictures, stored counting from 0.
    EXPECT_EQ(palmdb::FindExth(book, palmdb::ExthCoverOffset)->Data, palmdb::ExthNumber(0));
    // The cover first, then the book's one listed picture; the picture
    // the manifest does not list is left out. Readers get GIF pictures.
    ASSERT_EQ(book.Pictures.size(), 2u);
    // "GIF8" begins both GIF87a and GIF89a, though the sources were PNG files.
    for (const std::string& p : book.Pictures) EXPECT_EQ(p.substr(0, 4), "GIF8");
    EXPECT_NE(book.Text.find("<img recindex=\"00001\">"), std::string::npos);
    EXPECT_NE(book.Text.find("<DIV align=center><img recindex=\"00002\"></DIV>"),
              std::string::npos);
    EXPECT_EQ(book.Text.find("im__2"), std::string::npos);
    // The bytes C4 EE EC of the document come out as UTF-8; the expected letters are those of code
    // page 1251.
    EXPECT_NE(book.Text.find("<H2 align=center>\xD0\x94\xD0\xBE\xD0\xBC</H2>"), std::string::npos);
    const size_t link = book.Text.find("<A filepos=");
    ASSERT_NE(link, std::string::npos);
    // "<A filepos=" is 11 characters long, and the ten digits follow it.
    EXPECT_EQ(std::stoul(book.Text.substr(link + 11, 10)), book.Text.find("<A NAME=n1>"));
    // This page break stood in the document itself; it is copied like any tag that is neither a
    // picture nor a link.
    EXPECT_NE(book.Text.find("</DIV><mbp:pagebreak/><DIV align=center>"), std::string::npos);
}

TEST_F(Publish, APictureTooLargeForABookIsMadeSmaller) {
    WritePackage();
    imaging::Picture p;
    // 600 by 600 pixels of three bytes make 1,080,000 bytes of uneven values, which compress far
    // worse than the single colour of the other pictures.
    std::vector<uint8_t> noise(600 * 600 * 3);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 7919) >> 3);
    p.FromRgb(600, 600, noise);
    // Takes the place of the small picture that WritePackage made under the same name.
    p.Save((fs::path(dir) / "im__1.png").string(), imaging::FormatForExtension("png"));
    ASSERT_EQ(PublishMobiPackage((fs::path(dir) / "mobitmp.opf").string()), "");
    palmdb::DatabaseView db;
    std::string error;
    const std::string file = Read("mobitmp.prc");
    ASSERT_TRUE(palmdb::ReadDatabase(file, db, error));
    palmdb::MobiBook book;
    ASSERT_TRUE(palmdb::ReadMobiBook(db, book, error));
    ASSERT_EQ(book.Pictures.size(), 2u);
    // Index 0 is the cover, used by the first document; index 1 is the noise picture.
    EXPECT_LE(book.Pictures[1].size(), palmdb::MaxMobiPictureBytes);
}

TEST_F(Publish, ADamagedPackageMakesNoBook) {
    WritePackage();
    // An older book under the output's name shows whether a failed run touches it.
    Write("mobitmp.prc", "the older book");
    const std::string opf = (fs::path(dir) / "mobitmp.opf").string();
    // Three failures at different stages: XML cut off after 200 characters, a spine without
    // entries, and a package that parses but names a document that is not in the folder. Both file
    // names have 11 characters, though replace would allow for a difference.
    for (const std::string& damaged :
         {std::string(Package).substr(0, 200), std::string("<package><spine/></package>"),
          std::string(Package).replace(std::string(Package).find("mobitmp.htm"), 11,
                                       "missing.htm")}) {
        Write("mobitmp.opf", damaged);
        // Any text but "" means that no book was made.
        EXPECT_NE(PublishMobiPackage(opf), "");
        EXPECT_EQ(Read("mobitmp.prc"), "the older book");
    }
}

TEST(OebPackage, TheMetadataManifestAndSpineAreRead) {
    OebPackage p;
    std::string error;
    ASSERT_TRUE(ParseOebPackage(Package, p, error)) << error;
    EXPECT_EQ(p.Title, "\xD0\x94\xD0\xBE\xD0\xBC & Night");
    ASSERT_EQ(p.Creators.size(), 1u);
    // The identifier "x" comes first in the package and has to give way to the one with the id
    // "uid".
    EXPECT_EQ(p.Identifier, "urn:fc:1");
    ASSERT_EQ(p.Manifest.size(), 4u);
    // Item 2 is the cover picture, item 1 the book's HTML document.
    EXPECT_TRUE(IsPictureItem(p.Manifest[2]));
    EXPECT_FALSE(IsPictureItem(p.Manifest[1]));
    ASSERT_EQ(p.Spine.size(), 2u);
    // Follows the second spine entry to its manifest item, the way the publisher reaches each
    // document.
    EXPECT_EQ(p.Item(p.Spine[1])->Href, "mobitmp.htm");
}

}  // namespace
}  // namespace mobipub

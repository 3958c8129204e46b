// The PML compiler on the PML that the eReader writer makes: the chapter
// list, anchors, pictures, notes and metadata of the book; the title
// placeholder that the writer replaces afterwards; the tool's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/tools/dropbook/DropbookTool.h"
#include "platform/tools/dropbook/PmlCompiler.h"
#include "platform/tools/palmdb/BookUnpack.h"
#include "platform/tools/palmdb/PalmDatabase.h"

namespace dropbooktool {
namespace {

// Just enough of a PNG for PngSize: the signature, the IHDR head and the two sizes with the
// highest byte first. What follows is no real picture data.
std::string Png(uint16_t width, uint16_t height) {
    // The length 16 is given because the literal holds zero bytes, at which the plain constructor
    // would stop.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (uint32_t v : {uint32_t{width}, uint32_t{height}})
        for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((v >> s) & 0xFF);
    return png + "rest of the picture";
}

// The sample joins the cases the first test checks: an escape in the author, \C titles, closed \X
// titles and an \X2 that never closes, an anchor, a picture without a file and a footnote. The
// runs of # in the last text line resemble the placeholder title.
const std::string Pml =
    "\\vTITLE=\"####\" AUTHOR=\"Anna \\a233Lind\"\\v\r\n"
    "\\c\\C2=\"BookCover\"\\m=\"cover.png\"\r\n\\c"
    "\\c\\X0\\lAnna Lind\\l\\X0\r\n\\c\\n\r\n"
    "\\c\\X1CHAPTER \\bI.\\b\\X1\r\n\\c\\n\r\n"
    "  A note\\Fn=\"n1\"[1]\\Fn and a \\q=\"#l1\"link\\q.\r\n"
    "\\c\\C2=\"Picture 1\"\\m=\"Picture1.png\"\\C2=\"Picture 2\"\\m=\"Picture2.png\"\r\n\\c"
    "\\X2Part\r\n  \\Q=\"l1\"The target. ## marks ###.\r\n"
    "<footnote id=\"n1\">\r\nThe \\inote\\i.\r\n</footnote>\r\n";

// Picture2.png is named in the text but left out here, which must give the one warning.
std::map<std::string, std::string> Pictures() {
    return {{"cover.png", Png(120, 160)}, {"Picture1.png", Png(30, 20)}};
}

CompiledPml Compiled() {
    const auto pictures = Pictures();
    return CompilePml(
        Pml,
        [&](const std::string& n) {
            auto it = pictures.find(n);
            return it == pictures.end() ? std::string() : it->second;
        },
        "tmp");
}

TEST(PmlCompiler, TheBookHasItsChaptersAnchorsPicturesNotesAndMetadata) {
    const CompiledPml c = Compiled();
    const palmdb::EReaderBook& book = c.Book;
    EXPECT_EQ(book.Name, "####");
    EXPECT_EQ(book.Metadata.Title, "####");
    EXPECT_EQ(book.Metadata.Author, "Anna \xE9Lind");
    // The text is kept byte for byte up to the first note block, tags included.
    EXPECT_EQ(book.Text, Pml.substr(0, Pml.find("<footnote")));
    // Each tag string is long enough that its first hit in the text is the opening tag of that
    // chapter, so find gives the expected offset. The names carry four blanks for each level.
    const struct {
        const char* tag;
        const char* name;
    } chapters[] = {
        {"\\C2=\"BookCover\"", "        BookCover"}, {"\\X0\\lAnna", "Anna Lind"},
        {"\\X1CHAPTER", "    CHAPTER I."},           {"\\C2=\"Picture 1\"", "        Picture 1"},
        {"\\C2=\"Picture 2\"", "        Picture 2"}, {"\\X2Part", "        Part"}};
    ASSERT_EQ(book.Chapters.size(), std::size(chapters));
    for (size_t i = 0; i < std::size(chapters); ++i) {
        EXPECT_EQ(book.Chapters[i].Name, chapters[i].name);
        EXPECT_EQ(book.Chapters[i].Offset, book.Text.find(chapters[i].tag)) << chapters[i].name;
    }
    ASSERT_EQ(book.Anchors.size(), 1u);
    EXPECT_EQ(book.Anchors[0].Name, "l1");
    EXPECT_EQ(book.Anchors[0].Offset, book.Text.find("\\Q="));
    ASSERT_EQ(book.Pictures.size(), 2u);
    EXPECT_EQ(book.Pictures[0].Name, "cover.png");
    // Both sizes in one number: 120 * 1000 + 160 = 120160.
    EXPECT_EQ(book.Pictures[0].Width * 1000 + book.Pictures[0].Height, 120160);
    EXPECT_EQ(book.Pictures[1].Png, Png(30, 20));
    ASSERT_EQ(c.Warnings.size(), 1u);
    EXPECT_NE(c.Warnings[0].find("Picture2.png"), std::string::npos);
    ASSERT_EQ(book.Footnotes.size(), 1u);
    EXPECT_EQ(book.Footnotes[0].Id, "n1");
    // The line breaks around the note are gone, while its \i tags remain.
    EXPECT_EQ(book.Footnotes[0].Text, "The \\inote\\i.");
}

// What the eReader writer does to the made book: the first two
// placeholders become the title, byte for byte.
std::string PutTitle(std::string file, const std::string& placeholder, const std::string& title) {
    size_t at = 0;
    for (int k = 0; k < 2; ++k) {
        at = file.find(placeholder, at);
        if (at == std::string::npos) break;
        file.replace(at, placeholder.size(), title);
        // The search goes on behind the title just written, so the second round finds the next
        // placeholder.
        at += placeholder.size();
    }
    return file;
}

TEST(PmlCompiler, ThePlaceholderIsFoundOnlyWhereTheTitleBelongs) {
    for (const std::string& title : {std::string("\xDF\xE3"), std::string("\xC4\xEE\xEC\xE0")}) {
        palmdb::EReaderBook book = Compiled().Book;
        // As many # as the title has bytes, here 2 and 4. The short one is the harder case, since
        // ## occurs in every added line.
        const std::string placeholder(title.size(), '#');
        // Both places are set, because the name field and the metadata record must each hold the
        // placeholder.
        book.Name = book.Metadata.Title = placeholder;
        // A text full of the placeholder's byte.
        for (int i = 0; i < 300; ++i) book.Text += "## # ### #### " + std::to_string(i) + "\r\n";
        std::string error;
        const std::string file = WriteCompiledBook(book, error);
        ASSERT_EQ(error, "");
        const std::string named = PutTitle(file, placeholder, title);
        const palmdb::UnpackedBook back = palmdb::UnpackPalmBook(named);
        ASSERT_TRUE(back.Ok) << back.Error;
        // The first replacement hit the name field, and the zero byte right after it shows that no
        // # is left over.
        EXPECT_EQ(named.substr(0, title.size() + 1), title + '\0');
        // The second replacement hit the metadata record and not the text, or the unpacked title
        // would still be the placeholder.
        EXPECT_NE(back.Output.find("<dc:Title>" + title + "</dc:Title>"), std::string::npos);
        // The last added line comes back unchanged.
        EXPECT_NE(back.Output.find("## # ### #### 299"), std::string::npos);
    }
}

TEST(DropbookTool, CompilesTheFileBesideItsPicturesIntoTheBook) {
    const ToolRequest r = ParseArguments({"work/tmp.pml"});
    EXPECT_EQ(r.Output, "work/tmp.pdb");
    EXPECT_EQ(r.PictureFolder, "work/tmp_img");
    EXPECT_NE(ParseArguments({}).Error, "");
    EXPECT_NE(ParseArguments({"a.pml", "b.pml"}).Error, "");

    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "dropbook-test";
    // Clears what an interrupted earlier run may have left, so that old files cannot decide the
    // result.
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp_img");
    for (const auto& [name, bytes] : Pictures())
        std::ofstream(dir / "tmp_img" / name, std::ios::binary) << bytes;
    // This file really exists beside the picture folder, so the empty answer to ../secret.png
    // below shows a refused path and not merely an absent file.
    std::ofstream(dir / "secret.png", std::ios::binary) << Png(1, 1);
    std::ofstream(dir / "tmp.pml", std::ios::binary) << Pml;
    EXPECT_EQ(ReadPictureFile((dir / "tmp_img").string(), "../secret.png"), "");
    ASSERT_EQ(RunTool({(dir / "tmp.pml").string()}), 0);
    std::ifstream in(dir / "tmp.pdb", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string book = s.str();
    // The name field starts with the title and a zero byte; the explicit length 5 keeps that zero
    // in the comparison.
    EXPECT_EQ(book.substr(0, 5), std::string("####\0", 5));
    // A Palm database has its type and creator, four bytes each, at offset 60.
    EXPECT_EQ(book.substr(60, 8), "PNRdPPrs");
    EXPECT_NE(book.find("PNG Picture1.png"), std::string::npos);
    // An input that cannot be read gives exit code 1 and creates no output file.
    EXPECT_EQ(RunTool({(dir / "missing.pml").string()}), 1);
    EXPECT_FALSE(fs::exists(dir / "missing.pdb"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dropbooktool

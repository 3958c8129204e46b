// What the unpacker gives the Palm import for each kind of book, the PML's
// tags as plain text, and a file that is no book or a damaged one refused
// with nothing to write.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/palmdb/BookUnpack.h"
#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/tools/palmdb/PmlTags.h"

namespace palmdb {
namespace {

TEST(PmlTags, TagsEscapesAndHiddenTextBecomePlainText) {
    const struct {
        const char* pml;
        const char* text;
    } cases[] = {
        {"\\c\\X1CHAPTER I.\\X1\r\n\\c\\n\r\n", "CHAPTER I.\r\n\r\n"},
        {"\\vTITLE=\"Rain\" AUTHOR=\"A\"\\vText", "Text"},
        {"\\bbold\\b \\iit\\i \\Spup\\Sp \\-soft", "bold it up soft"},
        // The escapes name characters of Windows-1252 and of Unicode; one
        // that the ANSI page lacks stays its character reference.
        {"a\\\\b \\a233t\\a169 \\U00E9\\a150\\U0416\\U4E2D",
         "a\\b &#233;t\xA9 &#233;\x96\xC6&#20013;"},
        {"\\q=\"#l1\"link\\q \\Q=\"l1\"anchor \\Fn=\"n1\"[1]\\Fn", "link anchor [1]"},
        {"one\\ptwo\\w=\"50%\"three", "one\r\ntwo\r\nthree"},
        {"\\m=\"cover.png\"\\C2=\"BookCover\"", ""},
        {"\\X2Sub\\X2 \\T=\"20%\"x", "Sub  x"},
        // Escapes without their digits give nothing (found by the fuzzer).
        {"\\U=\"zz\"x\\a=\"1\"y\\U12", "xy12"},
    };
    for (const auto& c : cases) EXPECT_EQ(PmlPlainText(c.pml), c.text) << c.pml;
    PmlTag tag;
    ASSERT_TRUE(NextPmlTag("ab\\X3x", 0, tag));
    EXPECT_EQ(tag.Name, "X3");
    EXPECT_EQ(PmlChapterLevel(tag.Name), 3);
    EXPECT_EQ(PmlChapterLevel("x"), 0);
    EXPECT_EQ(PmlChapterLevel("i"), -1);
    // The lines a chapter tag holds, a title of two lines as two.
    EXPECT_EQ(PmlChapterLines("\\x The Mill \\x\r\ntext \\X2I\r\n\\bAutumn\\b\\X2 \\C1=\"x\""),
              (std::vector<std::string>{"The Mill", "I", "Autumn"}));
}

TEST(BookUnpack, EachKindOfBookUnpacksAsTheImportReadsIt) {
    std::string error;
    const std::string text = "The river lay quiet.\r\nUnder the mist.";
    UnpackedBook doc = UnpackPalmBook(MakePalmDocBook(text, "River", error));
    ASSERT_TRUE(doc.Ok) << doc.Error;
    EXPECT_EQ(doc.Kind, PalmBookKind::PalmDoc);
    EXPECT_EQ(doc.Output, text);

    EReaderBook reader;
    reader.Name = "Rain";
    reader.Text = "\\vTITLE=\"Rain\"\\v\r\n\\c\\X1One\\X1\r\n\\c\\n\r\n  First \\ipart\\i.\r\n";
    reader.Footnotes = {{"n1", "The note."}};
    reader.HasMetadata = true;
    reader.Metadata.Title = "Rain";
    reader.Metadata.Author = "Anna Lind";
    const UnpackedBook pdb = UnpackPalmBook(WriteEReaderBook(reader, {}, error));
    ASSERT_TRUE(pdb.Ok) << pdb.Error;
    EXPECT_EQ(pdb.Output,
              "<metadata><dc:Title>Rain</dc:Title><dc:Creator>Anna Lind</dc:Creator>"
              "<chapter>One</chapter></metadata>"
              "\r\n\r\nOne\r\n\r\n  First part.\r\n\r\nThe note.");

    MobiBook mobi;
    mobi.Text =
        "<html><head><guide></guide></head><body><H2 align=center>"
        "\xD0\x94\xD0\xBE\xD0\xBC \xE2\x84\x96 \xE2\x98\x83</H2><IMG recindex=\"00001\">"
        "<a filepos=0000000010>x</a></body></html>";
    mobi.FullName = "Dom";
    mobi.Exth = {{ExthAuthor, "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0"}};
    mobi.Pictures = {"GIF89a"};
    const UnpackedBook prc = UnpackPalmBook(WriteMobiBook(mobi, error));
    ASSERT_TRUE(prc.Ok) << prc.Error;
    // In the ANSI code page; a letter it lacks as its reference; the
    // pictures' tags gone.
    EXPECT_EQ(prc.Output,
              "<HTML><HEAD><metadata><dc:Title>Dom</dc:Title><dc:Creator>\xC0\xED\xED\xE0"
              "</dc:Creator></metadata>\r\n</HEAD><body><H2 align=center>\xC4\xEE\xEC \xB9 "
              "&#9731;</H2><a filepos=0000000010>x</a></body></html>");
}

TEST(BookUnpack, AFileThatIsNoBookOrADamagedBookIsRefused) {
    std::string error;
    // A copy from before the record's start.
    Database damaged;
    damaged.Type = PalmDocType;
    damaged.Creator = PalmDocCreator;
    damaged.Records = {DocHeaderRecord(10, 1), "ab\x80\x40"};
    Database other;
    other.Type = "DATA";
    other.Creator = "abcd";
    other.Records = {"x"};
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"an empty file", ""},
        {"a text file", "Just some text, not a book at all, longer than the header of one."},
        {"another database", WriteDatabase(other, error)},
        {"a damaged record", WriteDatabase(damaged, error)},
    };
    for (const auto& c : cases) {
        const UnpackedBook b = UnpackPalmBook(c.file);
        EXPECT_FALSE(b.Ok) << c.what;
        EXPECT_NE(b.Error, "") << c.what;
        EXPECT_EQ(b.Output, "") << c.what;
    }
}

}  // namespace
}  // namespace palmdb

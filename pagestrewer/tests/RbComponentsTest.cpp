/*
 * Checks that the entries of a Rocket container become files in the components folder, and that
 * two page builders, for the width table and for a viewed page, give the expected HTML. Container
 * builds a book's bytes in memory, Book writes them into a temporary program folder, and
 * LoadRbFile reads them from there. The outcome is read back from two sides: the list in the
 * shared Pagestrewer state and the files on disk. The fixture starts that state on a folder of its
 * own before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "bookdoc/ChunkCodec.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "pagestrewer/RbComponents.h"

namespace {

using pagestrewer::Pagestrewer;

struct Entry {
    std::string Name, Data;
    // With 8 Container compresses the data before storing it; with another value the data goes in
    // as given.
    uint32_t Flags = 0;
    int64_t Offset = -1;  // -1: where the data is put
};

// Lowest byte first: 258 becomes 02 01 00 00. The four bytes must already exist, since nothing
// here grows the string.
void PutLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A Rocket container as the device's books lay it out.
// A count of -1 is the number of entries.
std::string Container(const std::vector<Entry>& entries, int32_t count = -1) {
    // The table starts at byte 300 with 44 bytes per entry: the name in the first 32, then size,
    // offset and flags at 32, 36 and 40. Data follows the table, so with two entries the first
    // data lies at 388.
    std::string bytes(300 + 44 * entries.size(), '\0');
    PutLe32(bytes, 296, uint32_t(count == -1 ? int32_t(entries.size()) : count));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        std::string stored = e.Data;
        if (e.Flags == 8) {
            EXPECT_TRUE(bookdoc::CompressChunked(e.Data, stored));
        }
        const size_t at = 300 + 44 * i;
        // A shorter name keeps zero bytes after it; one of 32 bytes or more fills the field and
        // has no terminator.
        std::memcpy(&bytes[at], e.Name.data(), std::min<size_t>(e.Name.size(), 32));
        PutLe32(bytes, at + 32, uint32_t(stored.size()));
        // The size is taken before the data is appended, so it is where the data will start. An
        // offset given by the test changes the table alone: the data still goes to the end.
        PutLe32(bytes, at + 36, e.Offset >= 0 ? uint32_t(e.Offset) : uint32_t(bytes.size()));
        PutLe32(bytes, at + 40, e.Flags);
        bytes += stored;
    }
    return bytes;
}

class RbComponents : public ::testing::Test {
  protected:
    void SetUp() override { pagestrewer::StartPagestrewer(folder.Path()); }
    std::string Book(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    // Sorted, because a directory iterator promises no order and the tests compare whole lists.
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e :
             std::filesystem::directory_iterator(core::ToFsPath(Pagestrewer().ComponentsFolder)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Component(const std::string& name) {
        return core::ReadWholeFile(core::JoinPath(Pagestrewer().ComponentsFolder, name));
    }
    core::TempProgramFolder folder;
};

TEST_F(RbComponents, EveryEntryBecomesAFileCompressedOnesInflated) {
    const std::string exact(3 * 4096, 'x');
    std::string padded = "index.html   ";
    padded += std::string(5, '\0');
    // page1.HTM stands twice: the list keeps five names, the folder holds four files, and the
    // later entry's data wins.
    std::string path = Book("book.RB", Container({{"page1.HTM", "<p>one</p>", 8},
                                                  {padded, "<p>index</p>"},
                                                  {"info", "TITLE=t"},
                                                  {"big.htm", exact, 8},
                                                  {"page1.HTM", "<p>later</p>"}}));
    ASSERT_TRUE(pagestrewer::LoadRbFile(path));
    EXPECT_EQ(
        Pagestrewer().ComponentNames,
        (std::vector<std::string>{"page1.HTM", "index.html", "info", "big.htm", "page1.HTM"}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"big.htm", "index.html", "info", "page1.HTM"}));
    EXPECT_EQ(Component("page1.HTM"), "<p>later</p>");
    EXPECT_EQ(Component("big.htm"), exact);
    EXPECT_EQ(Pagestrewer().CurrentBookPath, folder / "book.RB");
    EXPECT_EQ(Pagestrewer().LastFolder, folder.Path() + "\\");
}

// An unusable count is no failure: the load succeeds with one empty name and no files. With 500
// the table would end at byte 22300, far past this book's 345 bytes.
TEST_F(RbComponents, EmptyAndBrokenTablesListOneEmptyLine) {
    for (int32_t count : {0, -3, 500}) {
        std::string path = Book("empty.rb", Container({{"a.htm", "x"}}, count));
        ASSERT_TRUE(pagestrewer::LoadRbFile(path));
        EXPECT_EQ(Pagestrewer().ComponentNames, std::vector<std::string>{""}) << count;
        EXPECT_TRUE(Files().empty()) << count;
    }
}

// A name loses its folders, an empty one becomes entry_ with the entry's number counted from 1,
// and an entry whose data cannot be had gets no file but stays listed. So there are six names and
// four files, and ComponentsMissing is true.
TEST_F(RbComponents, HostileNamesAndOffsetsStayInsideTheFolder) {
    std::string path = Book("bad.rb", Container({{"..\\..\\evil.htm", "e"},
                                                 {"/tmp/abs.htm", "a"},
                                                 {"", "n"},
                                                 {"far.htm", "f", 0, 1 << 30},
                                                 {"broken.htm", "zzzz", 0},
                                                 {"after.htm", "after"}}));
    // A compressed entry that does not inflate.
    std::string bytes = core::ReadWholeFile(path);
    // This is the flags field of the fifth entry, at byte 516. With 8 in the Entry itself,
    // Container would have compressed the data properly.
    PutLe32(bytes, 300 + 44 * 4 + 40, 8);
    core::WriteWholeFile(path, bytes);
    ASSERT_TRUE(pagestrewer::LoadRbFile(path));
    EXPECT_EQ(Pagestrewer().ComponentNames.size(), 6u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"abs.htm", "after.htm", "entry_3", "evil.htm"}));
    EXPECT_FALSE(core::FileExists(folder / "evil.htm"));
    EXPECT_TRUE(pagestrewer::ComponentsMissing());
}

// LoadRbFile changes the path it is given: a refused file empties it, and a font replaces it with
// the path of its copy in the components folder. A load that succeeds also replaces the files of
// the one before.
TEST_F(RbComponents, FontsSecondBooksAndRefusedFiles) {
    std::string first = Book("one.rb", Container({{"one.htm", "1"}}));
    ASSERT_TRUE(pagestrewer::LoadRbFile(first));
    std::string second = Book("two.rb", Container({{"two.htm", "2"}}));
    ASSERT_TRUE(pagestrewer::LoadRbFile(second));
    EXPECT_EQ(Files(), std::vector<std::string>{"two.htm"});
    // A refused file clears the path and keeps the list.
    std::string text = Book("notes.txt", "x");
    EXPECT_FALSE(pagestrewer::LoadRbFile(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(Pagestrewer().ComponentNames, std::vector<std::string>{"two.htm"});
    // A font is copied and listed alone.
    std::string font = Book("large.rbf", "font bytes");
    ASSERT_TRUE(pagestrewer::LoadRbFile(font));
    EXPECT_EQ(Pagestrewer().ComponentNames, std::vector<std::string>{"large.rbf"});
    EXPECT_EQ(font, core::JoinPath(Pagestrewer().ComponentsFolder, "large.rbf"));
    EXPECT_EQ(Files(), std::vector<std::string>{"large.rbf"});
    pagestrewer::ClearComponents();
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Pagestrewer().CurrentBookPath, "");
}

// Names that start with a dot are files like any other here: the next book
// must not find them left over, nor take them for its own components.
TEST_F(RbComponents, DotNamedComponentsGoWithTheirBook) {
    std::string first = Book("one.rb", Container({{".hidden", "old"}, {"..x", "y"}}));
    ASSERT_TRUE(pagestrewer::LoadRbFile(first));
    EXPECT_EQ(Files(), (std::vector<std::string>{"..x", ".hidden"}));
    // The offset lies past the end of the book, so this .hidden gets no file. One left over from
    // the first book would pass for it, and ComponentsMissing would be false.
    std::string second = Book("two.rb", Container({{".hidden", "new", 0, 1 << 30}}));
    ASSERT_TRUE(pagestrewer::LoadRbFile(second));
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(pagestrewer::ComponentsMissing());
    ASSERT_TRUE(pagestrewer::LoadRbFile(first));
    pagestrewer::ClearComponents();
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(core::FileExists(core::JoinPath(Pagestrewer().ComponentsFolder, ".hidden")));
}

TEST(WidthTable, TwoHundredTwentyFourRowsOfBareCharacters) {
    std::array<uint8_t, 256> widths{};
    widths[65] = 7;
    const std::string page = pagestrewer::WidthTablePage(widths);
    size_t rows = 0;
    for (size_t at = 0; (at = page.find("  <TR>", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, 225u);  // the header row and codes 32 to 255
    EXPECT_NE(page.find("<TD width=\"33%\">A</TD>\r\n    <TD width=\"33%\">65</TD>\r\n"
                        "    <TD width=\"34%\">7</TD>"),
              std::string::npos);
    EXPECT_NE(page.find("<TD width=\"33%\"><</TD>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 14), "</BODY></HTML>");
}

// A book's page names no charset: the viewer is told the system code page,
// in which the book was written; a page that names its own keeps it.
TEST(ViewedPage, APageWithoutACharsetIsReadInTheSystemCodePage) {
    const std::string bare = "<html><body><p>\xC0\xED\xF2\xEE\xED</p></body></html>";
    const std::string page = pagestrewer::ViewedPage(bare);
    EXPECT_NE(page.find("charset=windows-1251"), std::string::npos) << page;
    // The charset is put in front; the page's own bytes stay unchanged up to the end.
    EXPECT_EQ(page.substr(page.size() - bare.size()), bare);
    for (const std::string declared :
         {"<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=koi8-r\">"
          "</HEAD><BODY>x</BODY></HTML>",
          "<meta charset=utf-8><p>x</p>"})
        EXPECT_EQ(pagestrewer::ViewedPage(declared), declared);
    // A charset named in the text is not the page's.
    EXPECT_NE(pagestrewer::ViewedPage("<p>charset=koi8-r</p>"), "<p>charset=koi8-r</p>");
}

}  // namespace

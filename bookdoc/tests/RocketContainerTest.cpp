/*
 * Builds Rocket containers with WriteRbFile, checks their bytes, and reads them back with
 * UnpackRbFile, GetRbBodyName and ExtractRbFonts. A container is a header, an entry table and the
 * entries' contents, and the info entry's BODY line names the main page. Writing changes the work
 * files of pages, so tests write them again before building another container. Unpacking also
 * leaves its page list and last error in OwnBook(), which the tests preset to see what a call
 * replaces.
 */
#include <ctime>

#include "bookdoc/ByteFields.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/tests/BookdocFixture.h"

using namespace bookdoc;
using bookdoc::fixture::BookdocTest;

namespace {

class RocketContainer : public BookdocTest {
  protected:
    const std::string infoName = std::string(26, 'i') + ".info";   // 31 characters
    const std::string pngName = std::string(28, 'p') + ".png";     // 32 characters
    const std::string pageName = std::string(35, 'h') + ".html";   // 40 characters
    const std::string shortPage = std::string(26, 'h') + ".html";  // its entry name
    const std::string page = "<HTML>" + fixture::PatternBytes(9000) + "</HTML>";
    // Random bytes with a fixed seed give the same picture on each run.
    const std::string png = fixture::RandomBytes(500, 3);

    RocketContainer() { core::MakeDir(P("w")); }

    // A container of info, page and picture, as the Rocket output writes it.
    std::string WriteThree(const std::string& body) {
        // All three files are written on each call, as the writer replaces the page's work file
        // with its compressed form. The list order below is also the order in the entry table.
        Write("w\\" + infoName, "TITLE=x\nBODY=" + body + "\nEND=1\n");
        Write("w\\" + pageName, page);
        Write("w\\" + pngName, png);
        EXPECT_TRUE(WriteRbFile(P("book.rb"),
                                {P("w\\" + infoName), P("w\\" + pageName), P("w\\" + pngName)}));
        return Read("book.rb");
    }
    // Stores v low byte first in a copy. A place that doesn't fit into the string gives the copy
    // back unchanged instead of writing past its end.
    static std::string Set32(std::string s, size_t at, uint32_t v) {
        if (at + 4 > s.size()) return s;
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    }
    // The table starts at 296 with a count of four bytes, so entries begin at 300. An entry has 44
    // bytes: 32 for the name, then size, offset and flags with four bytes each. Entry 2 is thus at
    // 388.
    static size_t EntryAt(size_t i) { return 300 + 44 * i; }
};

TEST_F(RocketContainer, LayoutOfThreeEntries) {
    std::string rb = WriteThree(shortPage);
    // The length is given because the string holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(rb.substr(0, 14), std::string("\xB0\x0C\xB0\x0C\x02\x00NUVO\0\0\0\0", 14));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The header stores the full local year and a month from 1 to 12, while tm counts years from
    // 1900 and months from 0.
    EXPECT_EQ(ReadLe16(rb, 14), local.tm_year + 1900);
    EXPECT_EQ(static_cast<unsigned char>(rb[16]), local.tm_mon + 1);
    EXPECT_EQ(ReadLe32(rb, 24), 296u);
    EXPECT_EQ(ReadLe32(rb, 28), rb.size());
    EXPECT_EQ(ReadLe32(rb, 296), 3u);
    EXPECT_EQ(rb.substr(rb.size() - 20), std::string(20, '\x01'));

    // Names: 31 characters and one zero byte; 32 and none; 40 shortened to 31.
    EXPECT_EQ(rb.substr(EntryAt(0), 32), infoName + std::string(1, '\0'));
    EXPECT_EQ(rb.substr(EntryAt(1), 32), shortPage + std::string(1, '\0'));
    EXPECT_EQ(rb.substr(EntryAt(2), 32), pngName);

    // In table order: 2 marks the info entry, 8 the compressed page and 0 the picture stored as it
    // is.
    uint32_t expectedFlags[] = {2, 8, 0};
    // Contents start right behind the table, at 300 + 3 * 44 = 432, and follow one another without
    // gaps. After the loop the offset stands at the 20 closing bytes.
    uint32_t offset = 432;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadLe32(rb, EntryAt(i) + 36), offset);
        EXPECT_EQ(ReadLe32(rb, EntryAt(i) + 40), expectedFlags[i]);
        offset += ReadLe32(rb, EntryAt(i) + 32);
    }
    EXPECT_EQ(offset + 20, rb.size());
    // The page's work file now holds its compressed form, as stored.
    std::string packed = Read("w\\" + pageName);
    EXPECT_EQ(rb.substr(ReadLe32(rb, EntryAt(1) + 36), packed.size()), packed);
    std::string back;
    ASSERT_TRUE(UncompressChunked(packed, back));
    EXPECT_EQ(back, page);
    EXPECT_EQ(rb.substr(432, ReadLe32(rb, EntryAt(0) + 32)), Read("w\\" + infoName));
}

TEST_F(RocketContainer, EntryNames) {
    // Names up to 32 characters stay whole. Longer ones are cut to 31 with the extension kept: 26
    // + 5 for .html, 27 + 4 for .png. Without an extension that can be kept, the first 32
    // characters remain.
    struct Case {
        std::string file, entry;
    } cases[] = {
        {"short.html", "short.html"},
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(35, 'b') + ".html", std::string(26, 'b') + ".html"},
        {std::string(40, 'c') + ".png", std::string(27, 'c') + ".png"},
        {std::string(40, 'd'), std::string(32, 'd')},  // no extension to keep
        {"e." + std::string(35, 'x'),
         ("e." + std::string(35, 'x')).substr(0, 32)},  // extension too long
    };
    for (const Case& c : cases) {
        std::string name = RbEntryName(c.file);
        EXPECT_EQ(name, c.entry) << c.file;
        EXPECT_LE(name.size(), 32u);
    }
}

TEST_F(RocketContainer, UnpacksWhatWasWritten) {
    WriteThree(shortPage);
    // The old entries must disappear, since an unpack replaces the list and doesn't add to it.
    OwnBook().UnpackedRbPages = {"stale", "list"};
    std::string main = UnpackRbFile(P("book.rb"), P("out"), true);
    EXPECT_EQ(main, P("out\\" + shortPage));
    EXPECT_EQ(Read("out\\" + shortPage), page);
    EXPECT_EQ(Read("out\\" + pngName), png);
    // The info entry is read for the main page but isn't written out.
    EXPECT_FALSE(Exists("out\\" + infoName));
    EXPECT_EQ(OwnBook().UnpackedRbPages, std::vector<std::string>{main});
    EXPECT_EQ(GetRbBodyName(P("book.rb")), shortPage);
    EXPECT_EQ(OwnBook().LastReadError, "");

    // Without pages only the pictures are written and there is no main page.
    EXPECT_EQ(UnpackRbFile(P("book.rb"), P("pics"), false), "");
    EXPECT_TRUE(Exists("pics\\" + pngName));
    EXPECT_FALSE(Exists("pics\\" + shortPage));
    // With no main page the list still holds one element, the empty string, so its first element
    // can be read.
    EXPECT_EQ(OwnBook().UnpackedRbPages, std::vector<std::string>{""});

    // A missing container changes nothing.
    OwnBook().UnpackedRbPages = {"kept"};
    // The source is checked before the list is touched or the target folder is made.
    EXPECT_EQ(UnpackRbFile(P("none.rb"), P("out2"), true), "");
    EXPECT_EQ(OwnBook().UnpackedRbPages, std::vector<std::string>{"kept"});
    EXPECT_FALSE(core::FolderExists(P("out2")));
}

TEST_F(RocketContainer, MainPageChoice) {
    // The key is in lower case here and must still be found. It names the second page, so the
    // result can't come from table order.
    Write("w\\a.info", "TITLE=t\nbody=second.htm\n");
    Write("w\\first.txt", "text page");
    Write("w\\second.htm", "<P>2</P>");
    Write("w\\MENUMARK.HTML", "<P>menu</P>");
    Write("w\\third.html", "<P>3</P>");
    ASSERT_TRUE(WriteRbFile(P("b.rb"), {P("w\\a.info"), P("w\\first.txt"), P("w\\second.htm"),
                                        P("w\\MENUMARK.HTML"), P("w\\third.html")}));
    EXPECT_EQ(UnpackRbFile(P("b.rb"), P("o"), true), P("o\\second.htm"));
    EXPECT_EQ(Read("o\\first.txt"), "text page");
    EXPECT_FALSE(Exists("o\\MENUMARK.HTML"));
    // The text page is written to disk but isn't listed.
    EXPECT_EQ(OwnBook().UnpackedRbPages,
              (std::vector<std::string>{P("o\\second.htm"), P("o\\third.html")}));

    // The go-to menu the info entry names is no page of the book: the book
    // read again would list its chapters twice.
    Write("w\\m.info", "TITLE=t\nBODY=Book.html\nMENUMARK=Menu.html\nTYPE=2\n");
    Write("w\\Book.html", "<P>text</P>");
    Write("w\\Menu.html", "<A HREF=\"Book.html#c1\">I</A><BR>");
    ASSERT_TRUE(WriteRbFile(P("m.rb"), {P("w\\m.info"), P("w\\Book.html"), P("w\\Menu.html")}));
    EXPECT_EQ(UnpackRbFile(P("m.rb"), P("om"), true), P("om\\Book.html"));
    EXPECT_FALSE(Exists("om\\Menu.html"));
    EXPECT_EQ(OwnBook().UnpackedRbPages, std::vector<std::string>{P("om\\Book.html")});

    // No BODY line: the first page in table order.
    Write("w\\a.info", "TITLE=t\n");
    // The pages are written anew because building b.rb has replaced their work files with the
    // packed form.
    Write("w\\first.txt", "text page");
    Write("w\\second.htm", "<P>2</P>");
    ASSERT_TRUE(WriteRbFile(P("c.rb"), {P("w\\a.info"), P("w\\first.txt"), P("w\\second.htm")}));
    EXPECT_EQ(UnpackRbFile(P("c.rb"), P("o2"), true), P("o2\\first.txt"));
    EXPECT_EQ(GetRbBodyName(P("c.rb")), "");

    // No page at all.
    Write("w\\p.png", "png");
    ASSERT_TRUE(WriteRbFile(P("d.rb"), {P("w\\p.png")}));
    EXPECT_EQ(UnpackRbFile(P("d.rb"), P("o3"), true), "");
    // The picture alone makes no main page, which gives the same one-element list as unpacking
    // without pages.
    EXPECT_EQ(OwnBook().UnpackedRbPages, std::vector<std::string>{""});
}

// Hostile containers: nothing lands outside the target folder, nothing
// damaged is written, and the intact entries beside the damage still come out.
TEST_F(RocketContainer, HostileContainers) {
    const std::string good = WriteThree(shortPage);
    std::string escaping = good;
    std::string evil = "..\\x.htm";
    // The name is filled up with zeros to its full 32 bytes, so the fields and contents behind it
    // keep their places.
    escaping.replace(EntryAt(1), 32, evil + std::string(32 - evil.size(), '\0'));
    // 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits, so a range check that adds offset and size in that
    // width would take the entry as valid.
    const std::string wrapping =
        Set32(Set32(good, EntryAt(1) + 32, 0x20), EntryAt(1) + 36, 0xFFFFFFF0);
    std::string corruptPage = good;
    // Changes a byte inside the packed page and leaves the table correct, so the damage shows when
    // the page is unpacked.
    corruptPage[ReadLe32(good, EntryAt(1) + 36) + 30] ^= 0x33;

    // The page entry's name is written as its bare file name.
    Write("hostile.rb", escaping);
    core::MakeDir(P("t"));
    EXPECT_EQ(UnpackRbFile(P("hostile.rb"), P("t\\out"), true), P("t\\out\\x.htm"));
    EXPECT_EQ(Read("t\\out\\x.htm"), page);
    EXPECT_FALSE(Exists("t\\x.htm"));

    // Damage to one entry spares the picture. A wrong count or a short header makes the table
    // itself unusable, and then no entry comes out.
    struct Case {
        const char* what;
        std::string rb;
        bool pictureComesOut;
    } cases[] = {
        {"page offset past the end", Set32(good, EntryAt(1) + 36, 0x7FFFFF00), true},
        {"page size past the end", Set32(good, EntryAt(1) + 32, static_cast<uint32_t>(good.size())),
         true},
        {"offset and size wrapping", wrapping, true},
        {"corrupted page stream", corruptPage, true},
        {"negative count", Set32(good, 296, 0xFFFFFFFF), false},
        {"negative 16-bit count", Set32(good, 296, 0x8000), false},
        {"count past the end", Set32(good, 296, 1000), false},
        {"shorter than the header", good.substr(0, 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case wrote; its picture would otherwise hide a missing one or
        // fail a case that expects none.
        core::FileOperation(core::FaDeleteFolderTree, P("bad"));
        Write("bad.rb", c.rb);
        EXPECT_EQ(UnpackRbFile(P("bad.rb"), P("bad"), true), "");
        EXPECT_FALSE(Exists("bad\\" + shortPage));
        EXPECT_EQ(Exists("bad\\" + pngName), c.pictureComesOut);
        EXPECT_NE(OwnBook().LastReadError.find("damaged"), std::string::npos);
        EXPECT_EQ(OwnBook().UnpackedRbPages, std::vector<std::string>{""});
    }
    // A body name read from a damaged info entry is empty, not a crash.
    Write("bad.rb", Set32(good, EntryAt(0) + 36, 0xFFFFFFFF));
    EXPECT_EQ(GetRbBodyName(P("bad.rb")), "");
}

TEST_F(RocketContainer, DeviceFonts) {
    // One font is far larger than the other, so both a long and a short content make the round
    // trip.
    const std::string large = fixture::PatternBytes(7000), small = fixture::PatternBytes(300);
    Write("w\\large.rbf", large);
    Write("w\\small.rbf", small);
    Write("w\\other.rbf", "x");
    ASSERT_TRUE(
        WriteRbFile(P("sysIcons.rb"), {P("w\\large.rbf"), P("w\\other.rbf"), P("w\\small.rbf")}));
    EXPECT_TRUE(ExtractRbFonts(P("sysIcons.rb")));
    EXPECT_EQ(Read("Tools\\fonts\\large_sys.rbf"), large);
    EXPECT_EQ(Read("Tools\\fonts\\small_sys.rbf"), small);
    // Just the fonts named large and small are taken over; another .rbf entry is passed by.
    EXPECT_FALSE(Exists("Tools\\fonts\\other_sys.rbf"));
    EXPECT_FALSE(Exists("Tools\\fonts\\large.rbf0"));

    Write("w\\p.png", "png");
    ASSERT_TRUE(WriteRbFile(P("nofonts.rb"), {P("w\\p.png")}));
    // Clears the fonts of the first call, so the check below shows whether the second call makes
    // the folder. Finding no fonts still counts as success.
    core::FileOperation(core::FaDeleteFolderTree, P("Tools"));
    EXPECT_TRUE(ExtractRbFonts(P("nofonts.rb")));
    EXPECT_FALSE(core::FolderExists(P("Tools\\fonts")));
}

TEST_F(RocketContainer, WriterLimits) {
    Write("book.rb", "old");
    // One entry more than the limit. The refusal must come before the existing container is
    // replaced.
    std::vector<std::string> many(RbMaxEntries + 1, P("w\\x.png"));
    EXPECT_FALSE(WriteRbFile(P("book.rb"), many));
    EXPECT_EQ(Read("book.rb"), "old");

    // A missing work file gives an entry without content.
    Write("w\\p.png", "png");
    ASSERT_TRUE(WriteRbFile(P("book.rb"), {P("w\\gone.html"), P("w\\p.png")}));
    std::string rb = Read("book.rb");
    EXPECT_EQ(ReadLe32(rb, EntryAt(0) + 32), 0u);
    // Two entries put the first content at 300 + 2 * 44 = 388. The empty entry takes no room, so
    // the picture starts right there.
    EXPECT_EQ(ReadLe32(rb, EntryAt(1) + 36), 300u + 88u);
    EXPECT_EQ(ReadLe32(rb, 28), rb.size());
}

}  // namespace

// The object-writing pass: value parsers, styles, pages, blocks and the
// commands in container streams.
#include <gtest/gtest.h>

#include <filesystem>

#include "ElementTestSupport.h"
#include "zentel/Text.h"

using namespace zentel;
using namespace zentel_test;

namespace {

// A leading 0 selects octal and 0x selects hex, so "010" is 8 and "0x10" is 16. Leading blanks are
// skipped, the first character that is no digit ends the number ("  42abc" gives 42), and text
// without digits gives 0 instead of an error.
TEST(Parsers, NumbersTakeTheirBaseFromTheText) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {{"010", 8}, {"0x10", 16}, {"  42abc", 42}, {"-5", -5},
                 {"abc", 0}, {"", 0},      {"0", 0}};
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
    // A value wider than 16 bits loses its upper bits: 0x12345 becomes 0x2345.
    EXPECT_EQ(ParseUnsigned16("0x12345"), 0x2345);
    EXPECT_EQ(ParseSigned16("-5"), -5);
}

TEST(Parsers, ColoursKeepTheByteOrderOfTheText) {
    ParserProbe p;
    // The count lives in the shared log and not in the probe, so it is cleared here; otherwise
    // warnings from earlier tests would spoil the two totals below.
    Log().warningCount = 0;
    // The parsed number is byte-swapped on purpose. PutU32 writes the low byte first, so
    // 0x44332211 lands in the file as 11 22 33 44, the order in which the text spells it.
    EXPECT_EQ(p.ParseColour("0x11223344"), 0x44332211u);
    std::string bytes;
    PutU32(bytes, p.ParseColour("0X11223344"));
    EXPECT_EQ(bytes, std::string("\x11\x22\x33\x44"));
    EXPECT_EQ(Log().warningCount, 0);
    // Both a wrong prefix and a wrong digit count give colour 0 with one warning apiece, hence the
    // total of 2.
    EXPECT_EQ(p.ParseColour("#112233"), 0u);
    EXPECT_EQ(p.ParseColour("0x1122"), 0u);
    EXPECT_EQ(Log().warningCount, 2);
}

TEST(Parsers, SharedSettersCheckTheirValues) {
    ParserProbe p;
    struct Case {
        const char* name;
        const char* value;
        // Exact bytes the setter must append; an empty string means that the value is refused and
        // nothing is written. In the table, xspace -3 is stored in two's complement as 0xFFFD, and
        // the font name "Ab" is preceded by its length in bytes, 4, not by its 2 characters.
        std::string bytes;
    } cases[] = {
        {"fontweight", "1001", ""},
        {"fontweight", "0", ""},
        {"fontweight", "1000", Tag16(0xF515, 1000)},
        {"column", "0", ""},
        {"column", "9", Tag16(0xF53D, 9)},
        {"align", "middle", Tag16(0xF53C, 1)},
        {"align", "foot", Tag16(0xF53C, 8)},
        {"evenheaderid", "0", Tag32(0xF508, 0)},
        {"evenheaderid", "h", Tag32(0xF508, 0)},  // not a number: id 0, no lookup
        {"emplinetype", "wavy", ""},
        {"xspace", "-3", Tag16(0xF547, 0xFFFD)},
        {"fontfacename", "Ab", Tag16(0xF516, 4) + W(u"Ab")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Set(c.name, c.value), c.bytes) << c.name << "=" << c.value;
    // Added only after the loop, so the table above runs against an empty registry. The lookup
    // goes by the label "7" and writes the entry's id 77. The same label asked for as a header
    // writes nothing, because the kind of the entry has to match as well.
    p.registry.Append({4, 0, 0, 77, "7", 0});
    EXPECT_EQ(p.Set("evenheaderid", "7"), "");  // a footer is not a header
    EXPECT_EQ(p.Set("evenfooterid", "7"), Tag32(0xF50A, 77));
}

// Follows the links a reader would follow: tree to pages, page stream to block, block stream to
// text object, then the decoded text. A wrong id at one step shows up as a failure at the next.
TEST(Writing, PlainBookDecodesPageByPage) {
    Workspace ws;
    lrfread::Book book = CompileAndRead(ws, PlainBook(4));
    auto pages = book.OfType(2);
    ASSERT_EQ(pages.size(), 4u);
    const lrfread::Object* tree = book.OfType(1).at(0);
    const lrfread::Tag* list = tree->Find(0xF55C);
    ASSERT_NE(list, nullptr);
    std::vector<uint32_t> pageIds;
    for (auto* p : pages) pageIds.push_back(p->Id);
    // The tree must list the pages in the same order in which the objects stand in the book, not
    // just the same set of ids.
    EXPECT_EQ(list->Ids, pageIds);
    for (size_t i = 0; i < pages.size(); ++i) {
        const lrfread::Object* page = pages[i];
        // The link runs both ways: the tree lists the page, and the page names the tree.
        ASSERT_NE(page->Find(0xF57C), nullptr);
        EXPECT_EQ(page->Find(0xF57C)->U32(), tree->Id);
        std::vector<lrfread::Tag> stream;
        std::string error;
        ASSERT_TRUE(
            lrfread::DecodeTags(page->StreamData.data(), page->StreamData.size(), stream, error));
        // Stays 0 if the page stream holds no 0xF503 link; if there are several, the last one
        // counts.
        uint32_t blockId = 0;
        for (const auto& t : stream)
            if (t.Code == 0xF503) blockId = t.U32();
        const lrfread::Object* block = book.Find(blockId);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Type, 6);
        std::vector<lrfread::Tag> blockStream;
        ASSERT_TRUE(lrfread::DecodeTags(block->StreamData.data(), block->StreamData.size(),
                                        blockStream, error));
        // A text block's stream is nothing but the link to its content, which is why the first tag
        // can be taken as the text object's id.
        ASSERT_EQ(blockStream.size(), 1u);
        const lrfread::Object* text = book.Find(blockStream[0].U32());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Type, 10);
        // 0x100 marks a packed stream, stored as a four-byte unpacked size followed by the
        // deflated data; LrfBook::StreamData tests the same bit.
        EXPECT_EQ(text->StreamFlags, 0x100);
        std::vector<lrfread::TextItem> items;
        ASSERT_TRUE(lrfread::DecodeTextStream(text->StreamData, items, error));
        EXPECT_EQ(lrfread::Utf16ToUtf8(lrfread::TextPlain(items)),
                  "Page " + std::to_string(i + 1) + " line one.\n\nSecond line.\n");
    }
}

TEST(Writing, PageListsItsObjectsStyleAndTree) {
    Workspace ws;
    lrfread::Book book = CompileAndRead(ws, PlainBook(1));
    const lrfread::Object* page = book.OfType(2).at(0);
    // Stops the test before the fixed indexes below could run past the end of the tag list.
    ASSERT_GE(page->Tags.size(), 3u);
    // The object list first, then the page style, the attributes and the tree.
    EXPECT_EQ(page->Tags[0].Code, 0xF50B);
    const lrfread::Object* block = book.OfType(6).at(0);
    const lrfread::Object* text = book.OfType(10).at(0);
    const lrfread::Object* blockStyle = book.OfType(7).at(0);
    const lrfread::Object* textStyle = book.OfType(11).at(0);
    // The order of the ids is part of the check: the block comes before its text, and the text
    // style before the block style.
    EXPECT_EQ(page->Tags[0].Ids,
              (std::vector<uint32_t>{block->Id, text->Id, textStyle->Id, blockStyle->Id}));
    EXPECT_EQ(page->Tags[1].Code, 0xF503);
    EXPECT_EQ(page->Tags[1].U32(), book.OfType(5).at(0)->Id);
    EXPECT_EQ(page->Tags.back().Code, 0xF57C);
    // The page stream is stored unpacked, unlike the stream of a text object.
    EXPECT_EQ(page->StreamFlags, 0);
}

// One source that must not compile, with the message that the log must then hold. The text in what
// only labels a failed check.
struct FailCase {
    const char* what;
    std::string lrs;
    const char* message;
};

TEST(Writing, RefusedElementsFailTheCompile) {
    const FailCase cases[] = {
        {"horz-fixed without width",
         BookWith(Text1,
                  "<BlockStyle stylelabel=\"bad\" objid=\"bs9\" blockrule=\"horz-fixed\"/>\n"),
         "blockwidthの指定とblockruleの値が対応しません。"},
        {"page without style",
         Head() + "<Main><Page objid=\"pg_1\"></Page></Main>" + Styles() + "</NyraZentel>",
         "PageStyleの指定がありません。"},
        {"unknown text style",
         BookWith("<TextBlock textstyle=\"nope\" objid=\"t\"><P>x</P></TextBlock>"),
         "Invalid textstyle name"},
        {"text block with objid only", BookWith("<TextBlock objid=\"t\"><P>x</P></TextBlock>"),
         "Can not find TextStyle object."},
        {"block list without lists",
         BookWith("<MiniPage objid=\"m\"><BlockList objid=\"bl\"/></MiniPage>"),
         "parent id and child id can not find."},
    };
    for (const FailCase& c : cases) {
        Workspace ws;
        EXPECT_EQ(ws.Compile(c.lrs), 0) << c.what;
        EXPECT_TRUE(Workspace::Logged(c.message)) << c.what << "\n" << Workspace::AllLines();
        // A refused source must not leave a partial book behind at the output path.
        EXPECT_FALSE(std::filesystem::exists(ws.Path("book.lrf"))) << c.what;
    }
}

// Both sources close as many elements as they open, so depth is what sets them apart from a valid
// book. The first nests 255 plain elements, the second only 40 canvases, which are objects of
// their own.
TEST(Writing, CraftedNestingIsRefusedNotACrash) {
    std::string deepObjects;
    for (int i = 0; i < 255; ++i) deepObjects += "<Objects>";
    for (int i = 0; i < 255; ++i) deepObjects += "</Objects>";
    std::string deepCanvas;
    // The ids run from c0 to c39; with a repeated objid the compile could fail for that reason
    // instead of for the depth.
    for (int i = 0; i < 40; ++i) deepCanvas += "<Canvas objid=\"c" + std::to_string(i) + "\">";
    for (int i = 0; i < 40; ++i) deepCanvas += "</Canvas>";
    const FailCase cases[] = {
        {"deep elements", BookWith(Text1, "", deepObjects), "nested too deeply"},
        {"deep objects", BookWith(Text1 + deepCanvas), "nested too deeply"},
    };
    for (const FailCase& c : cases) {
        Workspace ws;
        EXPECT_EQ(ws.Compile(c.lrs), 0) << c.what;
        EXPECT_TRUE(Workspace::Logged(c.message)) << c.what << "\n" << Workspace::AllLines();
    }
}

TEST(Writing, TemplateRegionsAreSkipped) {
    Workspace ws;
    // Inside the template: a duplicate objid, an unknown style, a page
    // without style: none of it counts.
    std::string lrs = BookWith(Text1 +
                               "<Template><TextBlock textstyle=\"nope\" objid=\"tb_1\"/>"
                               "<Page objid=\"x\"/></Template>");
    lrfread::Book book = CompileAndRead(ws, lrs);
    // BookWith supplies one page and Text1 one text, so a second object of either type would have
    // come from the template.
    EXPECT_EQ(book.OfType(2).size(), 1u);
    EXPECT_EQ(book.OfType(10).size(), 1u);
}

TEST(Writing, MiniPageAndContainerCommands) {
    Workspace ws;
    std::string body = Text1 +
                       "<MiniPage objid=\"m1\"><Locate pos=\"base\" xspace=\"10\"/><Locate/>"
                       "<PageDiv pain=\"3\" linecolor=\"0x11223344\"/>"
                       "<PageDiv pain=\"12\" spacesize=\"1\" linetype=\"solid\" linewidth=\"2\"/>"
                       "<RuledLine linelength=\"5\" linetype=\"dashed\"/>"
                       "<RuledLine linelength=\"5\" linetype=\"dashed\" linewidth=\"1\"/>"
                       "<BlockSpace yspace=\"-5\" xspace=\"3\"/>"
                       "<TextBlock textstyle=\"ts_p\" objid=\"tb_m\"/></MiniPage>";
    lrfread::Book book = CompileAndRead(ws, BookWith(body));
    std::string file = ReadFile(ws.Output());
    const lrfread::Object* mini = book.OfType(8).at(0);
    // The mini page has no attribute but its objid, so these are the defaults. They are written
    // out in full and in a fixed order, and not all of them are zero: 0xF534 gets 0xFF.
    EXPECT_EQ(InfoOf(file, mini->Id), Tag16(0xF541, 0) + Tag16(0xF542, 0) + Tag32(0xF534, 0xFF) +
                                          Tag16(0xF535, 0) + Tag16(0xF536, 0) + Tag32(0xF537, 0) +
                                          Tag16(0xF52E, 0) + Tag16(0xF529, 0) + Tag(0) + Tag(0) +
                                          Tag16(0xF554, 0));
    // The bytes follow the order of the elements. The empty Locate adds nothing. The PageDiv with
    // pain 3 gets zeros for its three missing values, and the one with pain 12 is dropped. The
    // RuledLine without linewidth is dropped too; the other ends in a zero colour. BlockSpace
    // writes yspace first, -5 as 0xFFFB, whatever the attribute order. The closing link names the
    // second block, because Text1 made the first.
    EXPECT_EQ(StreamOf(file, mini->Id),
              Tag(0xF54D) + Tag16(0xF547, 10) + Tag16(0xF54E, 3) + Tag(0) + Tag(0) + Tag(0) +
                  std::string("\x11\x22\x33\x44") + Tag16(0xF573, 5) + Tag(0x20) + Tag(1) + Tag(0) +
                  Tag(0) + Tag16(0xF546, 0xFFFB) + Tag16(0xF547, 3) +
                  Tag32(0xF503, book.OfType(6).at(1)->Id));
    // A cancelled command is only logged: the compile still succeeds and the commands after it are
    // written.
    EXPECT_TRUE(Workspace::Logged("PageDiv command is not completed. Command cancel."));
    EXPECT_TRUE(Workspace::Logged("RuledLine command is not completed. Command cancel."));
    // The page links the mini page in its stream.
    const lrfread::Object* page = book.OfType(2).at(0);
    std::string pageStream = StreamOf(file, page->Id);
    EXPECT_NE(pageStream.find(Tag32(0xF503, mini->Id)), std::string::npos);
}

TEST(Writing, StyleObjectsWriteTheirDefaults) {
    Workspace ws;
    std::string styles =
        "<BlockStyle stylelabel=\"empty\" objid=\"bs_e\"/>\n"
        "<TextStyle stylelabel=\"t2\" objid=\"ts_2\" fontweight=\"0\" column=\"12\"/>\n";
    lrfread::Book book = CompileAndRead(ws, BookWith(Text1, styles));
    std::string file = ReadFile(ws.Output());
    // Index 1, because the fixture's own block style comes first; the same holds for the text
    // style below.
    uint32_t emptyBlockStyle = book.OfType(7).at(1)->Id;
    // Close to the mini page's defaults but not the same: here 0xF529 is 1, there it is 0.
    EXPECT_EQ(InfoOf(file, emptyBlockStyle),
              Tag16(0xF533, 0) + Tag32(0xF534, 0xFF) + Tag16(0xF535, 0) + Tag16(0xF536, 0) +
                  Tag32(0xF537, 0) + Tag16(0xF52E, 0) + Tag16(0xF538, 0) + Tag16(0xF539, 0) +
                  Tag16(0xF53A, 0) + Tag16(0xF529, 1) + Tag(0) + Tag(0));
    const lrfread::Object* ts2 = book.OfType(11).at(1);
    // The refused fontweight 0 and column 12 do not reach the file; the defaults 400 and 1 stand
    // in their place.
    EXPECT_EQ(ts2->Find(0xF515)->U16(), 400);
    EXPECT_EQ(ts2->Find(0xF53D)->U16(), 1);
    // These two tags belong to the book style, so a text style must not carry them.
    EXPECT_EQ(ts2->Find(0xF575), nullptr);
    EXPECT_EQ(ts2->Find(0xF578), nullptr);
    // The book style: main tree, then the defaults group of SetDefault.
    const lrfread::Object* bookStyle = book.OfType(28).at(0);
    EXPECT_EQ(bookStyle->Tags[0].Code, 0xF57B);
    EXPECT_EQ(bookStyle->Tags[0].U32(), book.OfType(1).at(0)->Id);
    EXPECT_EQ(bookStyle->Find(0xF575)->U16(), 2);
    EXPECT_EQ(bookStyle->Find(0xF5DA)->U16(), 2);
}

TEST(Writing, BookStyleWithoutSetDefaultWritesTheDefaultGroup) {
    Workspace ws;
    std::string lrs = BookWith(Text1);
    size_t at = lrs.find("<SetDefault");
    // Cuts the whole element, the closing two characters included: if it starts at 100 and its
    // "/>" is at 140, 42 characters go. If the fixture ever loses its SetDefault, erase throws
    // out_of_range, so the test cannot pass by accident.
    lrs.erase(at, lrs.find("/>", at) + 2 - at);
    lrfread::Book book = CompileAndRead(ws, lrs);
    const lrfread::Object* bookStyle = book.OfType(28).at(0);
    const lrfread::Tag* dots = bookStyle->Find(0xF578);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(bookStyle->Find(0xF5DA)->U16(), 2);
    // The built-in default is 1, while the fixture's SetDefault leads to 2 in the test above; this
    // shows that the element was really gone.
    EXPECT_EQ(bookStyle->Find(0xF575)->U16(), 1);
}

}  // namespace

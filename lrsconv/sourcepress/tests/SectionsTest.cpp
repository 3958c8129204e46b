/*
 * Checks how the sections of a source become objects, tags and streams of the book, and which
 * broken structures end the run. A test puts its own markup into LrsParts, converts it and looks
 * up the objects by number. Those numbers follow from the order of the objids in the source,
 * beginning at 50, so adding an objid to the base parts shifts the later ones. The failing cases
 * check the message and that no new output was written.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "lrsconv/sourcepress/Common.h"

using namespace sptest;

namespace {

// Reads a tag operand made of a 16-bit count and that many 32-bit ids: 02 00, 32 00 00 00, 33 00
// 00 00 gives 50 and 51. A missing tag gives an empty list, so the test reports an absent id
// instead of following a null pointer.
std::vector<uint32_t> IdList(const LrfTag* tag) {
    std::vector<uint32_t> ids;
    if (!tag) return ids;
    for (uint16_t i = 0; i < lrfcommon::GetU16(tag->Operand, 0); ++i)
        ids.push_back(lrfcommon::GetU32(tag->Operand, 2 + 4 * i));
    return ids;
}

bool Has(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Ids in document order from 50: pg1, tb1 (main), then the style objids.
constexpr uint32_t Pg1 = 50, Tb1 = 51, Ps1 = 52, Ts1 = 53, Bs1 = 54;

// EXPECT does not stop the test, so after a failed conversion the returned book may lack objects.
// Callers therefore check with ASSERT before they follow a pointer.
LrfBook Book(const RunResult& r) {
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    LrfBook book = DecodeLrf(r.Lrf);
    EXPECT_TRUE(book.Ok) << book.Error;
    return book;
}

}  // namespace

TEST(Sections, TextBlockOnAPageMakesBlockTextAndPageLinks) {
    TempFolder folder;
    LrfBook book = Book(Convert(folder, MakeLrs({})));
    ASSERT_TRUE(book.Objects.count(Tb1));
    const LrfObject& block = book.Objects.at(Tb1);
    EXPECT_EQ(block.Type, 6);
    // The block's stream is one link: a two-byte code and the four-byte number of the text object.
    // That object is made by the converter and has no objid in the source, so its number has to be
    // read from here.
    ASSERT_EQ(block.Stream.size(), 6u);
    uint32_t textId = lrfcommon::GetU32(block.Stream, 2);
    ASSERT_TRUE(book.Objects.count(textId));
    const LrfObject& text = book.Objects.at(textId);
    EXPECT_EQ(text.Type, 10);
    EXPECT_EQ(lrfcommon::GetU32(text.Find(0xF503)->Operand, 0), Ts1);
    EXPECT_EQ(DescribeTextStream(text.Stream), "{F5A1:00000000}Text{F5A2}");

    const LrfObject& page = book.Objects.at(Pg1);
    EXPECT_EQ(page.Type, 2);
    // The page stream is a link of the same form, to 0x33, which is 51 or Tb1. The length is
    // passed because the literal contains zero bytes.
    EXPECT_EQ(page.Stream, std::string("\x03\xF5\x33\x00\x00\x00", 6));
    // The list holds what the page needs, including the styles reached through its block, but not
    // the page itself.
    std::vector<uint32_t> contained = IdList(page.Find(0xF50B));
    EXPECT_TRUE(Has(contained, Tb1));
    EXPECT_TRUE(Has(contained, Bs1));
    EXPECT_TRUE(Has(contained, Ps1));
    EXPECT_FALSE(Has(contained, Pg1));
    // F50B and F57C come right after F500, then the page's own tags.
    EXPECT_EQ(page.Tags[0].Code, 0xF50B);
    EXPECT_EQ(page.Tags[1].Code, 0xF57C);
    EXPECT_EQ(page.Tags[2].Code, 0xF503);
}

TEST(Sections, HeaderPlacementsEnterThePagesThatUseTheHeader) {
    TempFolder folder;
    LrsParts parts;
    parts.Main =
        "<Page pagestyle=\"ps\" objid=\"pg1\" oddheaderid=\"hd\">\n<TextBlock textstyle=\"ts\" "
        "objid=\"tb1\" "
        "blockstyle=\"bs\">\n<P>Text</P>\n</TextBlock>\n</Page>\n";
    // Appended to the base styles, so the ids of those stay as they are and the new ones follow as
    // 55 and 56.
    parts.Styles +=
        "<BlockStyle stylelabel=\"hbs\" objid=\"hbs1\" blockwidth=\"600\"/>\n"
        "<TextStyle stylelabel=\"hts\" objid=\"hts1\" fontsize=\"80\"/>\n";
    // The header names its block before that block appears, so the reference can be resolved only
    // once all objids are numbered. Dot and parentheses are part of the id and must be matched
    // literally.
    parts.Objects =
        "<Header objid=\"hd\">\n<PutObj x1=\"10\" y1=\"20\" refobj=\"h.tb(1)\"/>\n</Header>\n"
        "<TextBlock objid=\"h.tb(1)\" textstyle=\"hts\" "
        "blockstyle=\"hbs\">\n<P>Head</P>\n</TextBlock>\n";
    LrfBook book = Book(Convert(folder, MakeLrs(parts)));
    auto id = [&](const char* name) {
        // pg1 50, tb1 51, ps1 52, ts1 53, bs1 54, hbs1 55, hts1 56, then the objects.
        const std::pair<const char*, uint32_t> ids[] = {
            {"hbs1", 55}, {"hts1", 56}, {"hd", 58}, {"h.tb(1)", 59}};
        for (auto& [n, v] : ids)
            if (std::string(n) == name) return v;
        // Has to be unsigned like the table values, since the lambda's return type is deduced from
        // both returns. An unknown name gives 0, which matches no object here.
        return 0u;
    };
    const LrfObject& header = book.Objects.at(id("hd"));
    EXPECT_EQ(header.Type, 3);
    // A placement is the code F549, x as 0A 00 (10), y as 14 00 (20) and the number of the placed
    // block, 59.
    std::string placement("\x49\xF5\x0A\x00\x14\x00", 6);
    lrfcommon::PutU32(placement, id("h.tb(1)"));
    EXPECT_EQ(header.Stream, placement);
    std::vector<uint32_t> contained = IdList(book.Objects.at(Pg1).Find(0xF50B));
    // The page names only the header. The header's block and that block's two styles must be
    // followed from there into the page's list.
    EXPECT_TRUE(Has(contained, id("hd")));
    EXPECT_TRUE(Has(contained, id("h.tb(1)")));
    EXPECT_TRUE(Has(contained, id("hts1")));
    EXPECT_TRUE(Has(contained, id("hbs1")));
}

TEST(Sections, PushButtonWithJump) {
    TempFolder folder;
    LrsParts parts;
    parts.Objects =
        "<Button objid=\"b1\">\n<PushButton>\n<JumpTo refpage=\"pg1\" "
        "refobj=\"tb1\"/>\n</PushButton>\n</Button>\n";
    LrfBook book = Book(Convert(folder, MakeLrs(parts)));
    const LrfObject* button = book.First(19);
    ASSERT_NE(button, nullptr);
    std::vector<uint16_t> codes;
    for (const LrfTag& t : button->Tags) codes.push_back(t.Code);
    // The order matters: the jump F56C lies between F56A and F56B, and these in turn between F566
    // and F567. Its operand holds the page number first and the block number second.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0xF561, 0xF566, 0xF56A, 0xF56C, 0xF56B, 0xF567}));
    EXPECT_EQ(lrfcommon::GetU16(button->Tags[0].Operand, 0), 0x10);
    EXPECT_EQ(lrfcommon::GetU32(button->Tags[3].Operand, 0), Pg1);
    EXPECT_EQ(lrfcommon::GetU32(button->Tags[3].Operand, 4), Tb1);
}

TEST(Sections, ContentsEntriesWithEmptyLabels) {
    TempFolder folder;
    LrsParts parts;
    parts.Toc =
        "<TocLabel refobj=\"tb1\" refpage=\"pg1\"></TocLabel>\n<TocLabel refobj=\"tb1\" "
        "refpage=\"pg1\">"
        "Глава &amp; конец</TocLabel>\n";
    LrfBook book = Book(Convert(folder, MakeLrs(parts)));
    const LrfObject* toc = book.First(30);
    ASSERT_NE(toc, nullptr);
    EXPECT_EQ(toc->StreamFlags, 0x51);
    const std::string& s = toc->Stream;
    ASSERT_GE(s.size(), 12u);
    // The stream starts with the entry count and one offset per entry, which makes 12 bytes for
    // two entries. Offsets count from there.
    EXPECT_EQ(lrfcommon::GetU32(s, 0), 2u);
    EXPECT_EQ(lrfcommon::GetU32(s, 4), 0u);
    EXPECT_EQ(lrfcommon::GetU32(s, 8), 10u);
    // An entry is a page number, a block number, a 16-bit label length and the label. With an
    // empty label that is 4 + 4 + 2 = 10 bytes, so the second entry starts at 22.
    size_t second = 12 + 10;
    EXPECT_EQ(lrfcommon::GetU32(s, 12), Pg1);
    EXPECT_EQ(lrfcommon::GetU16(s, 20), 0u);
    EXPECT_EQ(lrfcommon::GetU32(s, second + 4), Tb1);
    // The label of the last entry runs to the end of the stream, so any byte after it would show
    // up here.
    EXPECT_EQ(winapi::Utf16LeToUtf8(s.substr(second + 10)), "Глава & конец");
    // The header names the contents object and its offset, the first object.
    EXPECT_EQ(book.Get32(68), toc->Id);
    EXPECT_EQ(book.Get32(72), book.TableOffsets[0]);
}

TEST(Sections, StructureErrorsEndTheRun) {
    struct Case {
        std::string Main, Objects, Styles, Message;
    };
    LrsParts base;
    // An empty Message marks a source that must convert: an unknown style element is tolerated.
    // The last case gives the objids pg1 and tb1 to elements that are no pages, so links to them
    // still have a number and the lack of pages is what gets reported.
    const Case cases[] = {
        {"<Page pagestyle=\"ps\" objid=\"pg1\">\n<TextBlock textstyle=\"ts\" objid=\"tb1\" "
         "blockstyle=\"bs\">\n<P>a</P>\n"
         "<TextBlock textstyle=\"ts\" objid=\"tb2\" "
         "blockstyle=\"bs\">\n<P>b</P>\n</TextBlock>\n</Page>\n",
         "", base.Styles, "ERROR!!! Error in LRS structure"},
        {"<Page pagestyle=\"ps\" objid=\"pg1\">\n<TextBlock textstyle=\"ts\" objid=\"tb1\" "
         "blockstyle=\"nope\">\n"
         "<P>a</P>\n</TextBlock>\n</Page>\n",
         "", base.Styles, "ERROR: Object references [nope] not found in object map"},
        {base.Main,
         "<Button objid=\"b1\">\n<PushButton>\n<SendMessage/>\n</PushButton>\n</Button>\n",
         base.Styles, "ERROR: This button type (SendMessage) does not supported!"},
        {base.Main,
         "<Header objid=\"hd\">\n<PutObj x1=\"1\" y1=\"1\" refobj=\"ghost\"/>\n</Header>\n",
         base.Styles, "ERROR: Found link with non existing object"},
        {base.Main, "", base.Styles + "<Whatever stylelabel=\"w\" objid=\"w1\" a=\"1\"/>\n", ""},
        {"<Nothing objid=\"pg1\"/><Nothing objid=\"tb1\"/>\n", "", base.Styles,
         "ERROR: Pages not found in LRS"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        LrsParts parts;
        parts.Main = c.Main;
        parts.Objects = c.Objects;
        parts.Styles = c.Styles;
        RunResult r = Convert(folder, MakeLrs(parts));
        if (c.Message.empty()) {
            EXPECT_EQ(r.ExitCode, 0) << r.Output;
            continue;
        }
        EXPECT_EQ(r.ExitCode, 1) << c.Message;
        EXPECT_NE(r.Output.find("\n" + c.Message), std::string::npos) << r.Output;
        // The folder is new for this case, so an empty result means that no output was written.
        EXPECT_TRUE(r.Lrf.empty());
    }
}

// A reference must reach a built object and an id must name one object;
// the document information must be one element. Each stops the run with a
// message naming it, and the old book stays.
TEST(Sections, DanglingReferencesAndTwiceDefinedIdsEndTheRun) {
    struct Case {
        const char* What;
        std::string From, To, Message;
    };
    LrsParts base;
    const std::string block = "<TextBlock textstyle=\"ts\" objid=\"tb1\"";
    const Case cases[] = {
        {"unknown id", "refobj=\"tb1\"", "refobj=\"ghost\"",
         "ERROR: Object references [ghost] not found in object map"},
        {"id of an element that makes no object", "refobj=\"tb1\"", "refobj=\"imp\"",
         "ERROR: Object references [imp] point to no object"},
        {"style label without an objid", block, "<TextBlock textstyle=\"loose\" objid=\"tb1\"",
         "ERROR: Object references [loose] point to no object"},
        {"page id twice", "</Page>\n", "</Page>\n<Page pagestyle=\"ps\" objid=\"pg1\">\n</Page>\n",
         "ERROR: Object id [pg1] is defined twice"},
        {"block id that a style has", block, "<TextBlock textstyle=\"ts\" objid=\"ts1\"",
         "ERROR: Object id [ts1] is defined twice"},
        {"two information roots", "</Info>\n", "</Info>\n<Info version=\"1.0\"></Info>\n",
         "ERROR: <Info> section holds more than one root element"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteBytes(folder.File("out.lrf"), "old book");
        LrsParts parts;
        // Both additions are in the source of every case. They do no harm by themselves: "loose"
        // has a label but no objid and Import makes no object, so the run fails once something
        // refers to them.
        parts.Styles += "<TextStyle stylelabel=\"loose\" fontsize=\"1\"/>\n";
        parts.Objects = "<Import objid=\"imp\" file=\"x.lrs\"/>\n";
        std::string lrs = MakeLrs(parts);
        // Guards the replacement below, which would throw if the base source no longer held the
        // text.
        ASSERT_NE(lrs.find(c.From), std::string::npos) << c.What;
        // Changes the first occurrence only. A second page or a second root is added by replacing
        // the end tag with itself and the new element.
        lrs.replace(lrs.find(c.From), c.From.size(), c.To);
        RunResult r = Convert(folder, lrs);
        EXPECT_EQ(r.ExitCode, 1) << c.What;
        EXPECT_NE(r.Output.find("\n" + c.Message), std::string::npos) << c.What << "\n" << r.Output;
        EXPECT_EQ(r.Lrf, "old book") << c.What;
    }
}

TEST(Sections, StyleWithoutObjidIsSkipped) {
    TempFolder folder;
    LrsParts parts;
    parts.Styles += "<TextStyle stylelabel=\"loose\" fontsize=\"1\"/>\n";
    LrfBook book = Book(Convert(folder, MakeLrs(parts)));
    int textStyles = 0;
    // Type 11 is the text style object. The base style makes the single one, and the style without
    // an objid adds none.
    for (auto& [id, o] : book.Objects) textStyles += o.Type == 11;
    EXPECT_EQ(textStyles, 1);
}

TEST(Sections, PageCommandsStandInThePageStreamBeforeItsBlocks) {
    TempFolder folder;
    LrsParts parts;
    parts.Main =
        "<Page pagestyle=\"ps\" objid=\"pg1\"><BlockSpace xspace=\"20\" yspace=\"30\"/>\n"
        "<PageDiv pain=\"1\" spacesize=\"2\" linewidth=\"3\" linecolor=\"0x00000000\"/>\n"
        "<RuledLine linelength=\"100\" linetype=\"solid\" linewidth=\"2\" "
        "linecolor=\"0x00000000\"/>\n"
        "<TextBlock textstyle=\"ts\" objid=\"tb1\" "
        "blockstyle=\"bs\">\n<P>Text</P>\n</TextBlock>\n</Page>\n";
    LrfBook book = Book(Convert(folder, MakeLrs(parts)));
    // The commands keep their source order. BlockSpace gives two tags of 4 bytes with 20 and 30,
    // PageDiv one of 14 and RuledLine one of 12 in which "solid" is 0x10. The link to block 51
    // closes the stream with 6, which makes the 40 bytes passed as length.
    std::string expected(
        "\x47\xF5\x14\x00\x46\xF5\x1E\x00"
        "\x4E\xF5\x01\x00\x02\x00\x00\x00\x03\x00\x00\x00\x00\x00"
        "\x73\xF5\x64\x00\x10\x00\x02\x00\x00\x00\x00\x00"
        "\x03\xF5\x33\x00\x00\x00",
        40);
    EXPECT_EQ(book.Objects.at(Pg1).Stream, expected);
    EXPECT_EQ(ReadingText(book), "Text\n");
}

TEST(Sections, ElementNamesMatchInAnyLetterCase) {
    TempFolder folder;
    LrsParts parts;
    // Start and end tags differ in case even within one element, so the end of a block has to be
    // found without regard to case as well.
    parts.Main =
        "<page pagestyle=\"ps\" objid=\"pg1\">\n<textblock textstyle=\"ts\" objid=\"tb1\" "
        "blockstyle=\"bs\">\n"
        "<p>low <italic>case</italic></p>\n</TEXTBLOCK>\n</PAGE>\n";
    LrfBook book = Book(Convert(folder, MakeLrs(parts)));
    EXPECT_EQ(ReadingText(book), "low case\n");
}

// A block whose end tag is missing would lose the text after its start tag:
// the source is refused, with the block named and its line, whether the
// block stands last on a page, before another block or among the objects.
TEST(Sections, ABlockWithoutItsEndTagIsRefused) {
    struct Case {
        const char* What;
        std::string Main, Objects, Id;
        std::string Before = "";  // the line above the block's own
    };
    // Start tag and text without the end tag. It leaves tb2 open, and the message must name this
    // block, not the one that follows it.
    const std::string open =
        "<TextBlock textstyle=\"ts\" objid=\"tb2\" blockstyle=\"bs\">\n<P>Notes</P>\n";
    auto closed = [](const char* id) {
        return "<TextBlock textstyle=\"ts\" objid=\"" + std::string(id) +
               "\" blockstyle=\"bs\">\n<P>x</P>\n</TextBlock>\n";
    };
    auto page = [](const char* id, const std::string& body) {
        return "<Page pagestyle=\"ps\" objid=\"" + std::string(id) + "\">\n" + body + "</Page>\n";
    };
    // The second case checks that the closed blocks of later pages do not make up for the open
    // one. In the third, the structure error is printed first and the line naming the block comes
    // after it.
    const Case cases[] = {
        {"last on its page", page("pg1", closed("tb1") + open), "", "tb2"},
        {"the second of four pages",
         page("pg1", closed("tb1")) + page("pg2", open) + page("pg3", closed("tb3")) +
             page("pg4", closed("tb4")),
         "", "tb2"},
        {"before another block of its page", page("pg1", closed("tb1") + open + closed("tb3")), "",
         "tb2", "ERROR!!! Error in LRS structure\n"},
        {"among the objects", LrsParts{}.Main,
         "<TextBlock textstyle=\"ts\" objid=\"ob1\" blockstyle=\"bs\">\n<P>Notes and Links</P>\n",
         "ob1"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure reported in this round.
        SCOPED_TRACE(c.What);
        TempFolder folder;
        LrsParts parts;
        parts.Main = c.Main;
        parts.Objects = c.Objects;
        const std::string source = MakeLrs(parts);
        const size_t at = source.find("objid=\"" + c.Id + "\"");
        // Lines count from 1, so the number is one more than the line breaks before the objid. The
        // objid stands on the same line as its start tag, which is the line the message gives.
        const std::string line =
            std::to_string(1 + std::count(source.begin(), source.begin() + at, '\n'));
        RunResult r = Convert(folder, source);
        EXPECT_EQ(r.ExitCode, 1) << r.Output;
        EXPECT_NE(r.Output.find("\n" + c.Before + "ERROR: <TextBlock objid=\"" + c.Id +
                                "\"> of line " + line + " has no end tag"),
                  std::string::npos)
            << r.Output;
        EXPECT_EQ(r.Output.find("Completed!"), std::string::npos);
        EXPECT_TRUE(r.Lrf.empty());
    }
}

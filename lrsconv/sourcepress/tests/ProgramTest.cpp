/*
 * Runs the converter as a whole and reads back the book it makes. Most tests take a small source
 * from MakeLrs, change one thing in it, convert it in a temporary folder and then check the exit
 * code, the console text and the decoded file. Two tests go below that level and call MakeDocInfo
 * and AssembleLrfFile themselves, which means setting up the global State() first and resetting it
 * afterwards. The last ones compile a sample book from the test data, from the file and from
 * memory.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Converter.h"
#include "lrsconv/sourcepress/LrfOutput.h"
#include "lrsconv/sourcepress/TagRecord.h"
#include "platform/zlib/Zlib.h"

using namespace lrfcommon;

using namespace sptest;

namespace {

// Unpacks the document information. The 16-bit field at 76 counts the compressed bytes plus the
// 4-byte length at 84, so a value of 6 means two compressed bytes from 88 on. The length at 84 is
// the unpacked size that zlib needs. A failed unpacking gives a text that no check expects.
std::string DocInfoText(const LrfBook& book) {
    uint16_t d = book.Get16(76);
    std::string out;
    if (!zlib::Uncompress(std::string_view(book.Bytes).substr(88, d - 4), book.Get32(84), out))
        return "(broken)";
    return winapi::Utf16LeToUtf8(out);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Exactly two arguments are accepted: one, three and none all print the banner and the usage and
// give exit code 1.
TEST(Program, UsageAndUnreadableInput) {
    for (auto args : {std::vector<std::string>{"a.lrs"}, std::vector<std::string>{"a", "b", "c"},
                      std::vector<std::string>{}}) {
        std::ostringstream out;
        EXPECT_EQ(sourcepress::RunSourcepress(args, out), 1);
        EXPECT_TRUE(
            Contains(out.str(), "LRS to LRF Converter v.0.1\n==========================\n\n"));
        EXPECT_TRUE(
            Contains(out.str(), "Usage: Sourcepress.exe input_file.lrs output_file.lrf\n\n"));
    }
    TempFolder folder;
    RunResult missing = ConvertFile(folder.File("none.lrs"), folder.File("out.lrf"));
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(Contains(missing.Output, "\nERROR: Internal conversion UNICODE->UTF8 error"));

    // A source saved as UTF-8 (with its mark or without) is refused as
    // such, leaving nothing.
    for (const std::string& utf8Source : {MakeLrs({}), MakeLrs({}).substr(3)}) {
        WriteBytes(folder.File("utf8.lrs"), utf8Source);
        RunResult utf8 = ConvertFile(folder.File("utf8.lrs"), folder.File("out.lrf"));
        EXPECT_EQ(utf8.ExitCode, 1);
        EXPECT_TRUE(Contains(utf8.Output, "the source is not UTF-16 text")) << utf8.Output;
        EXPECT_TRUE(utf8.Lrf.empty());
        std::string lrf;
        std::ostringstream console;
        EXPECT_EQ(sourcepress::ConvertLrsBytes(utf8Source, folder.Path(), lrf, console), 1);
        EXPECT_TRUE(Contains(console.str(), "the source is not UTF-16 text")) << console.str();
    }
}

TEST(Program, MissingSectionsFailAndLeaveTheOldOutput) {
    struct Case {
        std::string From, To, Message;
    };
    // Misspelling a start tag makes its section or element disappear for the converter while the
    // rest of the source stays good. The thumbnail case only drops the slash: an element that is
    // not closed in its own tag is not taken.
    const Case cases[] = {
        {"<Main>", "<Mian>", "ERROR: <Main> section does not found!\n"},
        {"<Style>", "<Stile>", "ERROR: <Style> section does not found!\n"},
        {"<TOC>", "<TOX>", "ERROR: <TOC> section does not found!\n"},
        {"<Objects>", "<Object>", "ERROR: <Objects> section does not found!\n"},
        {"<Info version", "<Inf version", "ERROR: <Info> section does not found!\n"},
        {"<CThumbnail file=\"thumb.gif\"/>", "<CThumbnail file=\"thumb.gif\">",
         "ERROR: Thumbnail image not found in header"},
        {"thumb.gif", "none.gif", "Can't open refered stream file: none.gif"},
        {"<SetDefault ", "<SetDefalt ", "ERROR: Book header not found <SETDEFAULT>"},
        {"<BookSetting ", "<BookSeting ", "ERROR: Document settings not found"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteBytes(folder.File("out.lrf"), "old book");
        RunResult r = Convert(folder, winapi::ReplaceAllCopy(MakeLrs({}), c.From, c.To));
        EXPECT_EQ(r.ExitCode, 1) << c.Message;
        // The line break in front requires the message to start a line of its own.
        EXPECT_TRUE(Contains(r.Output, "\n" + c.Message)) << r.Output;
        EXPECT_FALSE(Contains(r.Output, "Completed!"));
        // The output file held "old book" before the run, so a failure must not have truncated or
        // replaced it.
        EXPECT_EQ(r.Lrf, "old book");
    }
    // The empty thumb.gif is written before Convert, and the check relies on Convert leaving it in
    // place. An empty image is an error of its own, apart from a missing one.
    TempFolder folder;
    WriteBytes(folder.File("thumb.gif"), "");
    RunResult empty = Convert(folder, MakeLrs({}));
    EXPECT_TRUE(Contains(empty.Output, "\nERROR: Can't read data from thumbnail image"));
}

// Source and thumbnail are good here and only the output folder is missing, so the run gets as far
// as writing before it fails.
TEST(Program, UnwritableOutputIsAFailure) {
    TempFolder folder;
    WriteBytes(folder.File("book.lrs"), ToUtf16(MakeLrs({})));
    WriteBytes(folder.File("thumb.gif"), TinyGif());
    RunResult r = ConvertFile(folder.File("book.lrs"), folder.File("no/such/folder/out.lrf"));
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(Contains(r.Output, "\nERROR: Can't write output file: "));
    EXPECT_FALSE(Contains(r.Output, "Completed!"));
}

TEST(Program, NumbersAndHeaderFields) {
    TempFolder folder;
    LrsParts parts;
    // pg1, tb1, ps1, ts1, bs1, 5, and four more: ten objids in all.
    parts.Objects =
        "<ImageStream objid=\"i1\" encoding=\"GIF\" file=\"thumb.gif\"></ImageStream>\n"
        "<ImageStream objid=\"i2\" encoding=\"GIF\" file=\"thumb.gif\"></ImageStream>\n"
        "<ImageStream objid=\"i3\" encoding=\"GIF\" file=\"thumb.gif\"></ImageStream>\n"
        "<ImageStream objid=\"i4\" encoding=\"GIF\" file=\"thumb.gif\"></ImageStream>\n";
    RunResult r = Convert(folder, MakeLrs(parts));
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    // Ten objids use the numbers 50 to 59. The contents and the page tree are numbered after them,
    // as 61 and 62.
    EXPECT_TRUE(Contains(r.Output, "Toc Object ID: 61\nPageTree Object ID: 62\n"));
    EXPECT_TRUE(Contains(r.Output, "Completed!\n"));
    LrfBook book = DecodeLrf(r.Lrf);
    ASSERT_TRUE(book.Ok) << book.Error;
    EXPECT_EQ(book.Get16(8), 1000);
    EXPECT_EQ(book.Bytes[36], 1);
    EXPECT_EQ(book.Get16(38), 1600);
    EXPECT_EQ(book.Get16(42), 600);
    EXPECT_EQ(book.Get16(44), 800);
    EXPECT_EQ(book.Bytes[46], 24);
    EXPECT_EQ(book.Get16(78), 20);
    EXPECT_EQ(book.Get32(80), TinyGif().size());
    // The field at 16 holds the number of objects, the one at 12 the id of the type 28 object and
    // the one at 24 the offset of the object table.
    EXPECT_EQ(book.Get32(16), book.TableIds.size());
    EXPECT_EQ(book.Objects.at(book.Get32(12)).Type, 28);
    size_t table = book.Get32(24);
    // In front of the table lie the 88 bytes up to the compressed information, that information
    // (the field at 76 less the 4 of its length field), the thumbnail and four zero bytes.
    EXPECT_EQ(table, 88u + (book.Get16(76) - 4) + TinyGif().size() + 4);
    EXPECT_EQ(book.Bytes.substr(table - 4, 4), std::string(4, '\0'));
    EXPECT_EQ(book.Bytes.substr(table - 4 - TinyGif().size(), TinyGif().size()), TinyGif());
    // The objects follow the table directly and end the file.
    EXPECT_EQ(book.TableOffsets[0], table + 16 * book.TableIds.size());
    // A table entry takes 16 bytes, with the object's offset at 4 and its size at 8. For the last
    // entry the two must add up to the file size.
    EXPECT_EQ(book.Get32(table + 16 * (book.TableIds.size() - 1) + 4) +
                  book.Get32(table + 16 * (book.TableIds.size() - 1) + 8),
              book.Bytes.size());

    std::string info = DocInfoText(book);
    // rfind from position 0 can match at the start only, so it tests a prefix. The information
    // also gains the page count and loses the thumbnail element and the carriage returns.
    EXPECT_EQ(info.rfind("<?xml version=\"1.0\"?><Info version=\"1.0\">", 0), 0u) << info;
    EXPECT_TRUE(Contains(info, "<Page>1</Page>"));
    EXPECT_FALSE(Contains(info, "CThumbnail"));
    EXPECT_FALSE(Contains(info, "\r"));
}

TEST(Program, StreamFilesInSubfoldersKeepTheAttributesAfterTheirPath) {
    TempFolder folder;
    fs::create_directories(folder.File("pics"));
    WriteBytes(folder.File("pics/a.gif"), "GIF89a-picture");
    LrsParts parts;
    // The path has a slash and stands before the other attributes. Were the tag cut at that slash,
    // encoding and objid would be lost, and with them the stream flags and the object's number.
    parts.Objects =
        "<ImageStream file=\"pics/a.gif\" encoding=\"GIF\" objid=\"i1\">\n</ImageStream>\n";
    RunResult r = Convert(folder, MakeLrs(parts));
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    LrfBook book = DecodeLrf(r.Lrf);
    const LrfObject* stream = book.First(17);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->StreamFlags, 0x14);
    EXPECT_EQ(stream->Stream, "GIF89a-picture");

    parts.Objects =
        "<ImageStream file=\"../a.gif\" encoding=\"GIF\" objid=\"i1\">\n</ImageStream>\n";
    // The file really exists beside the temporary folder, so the refusal comes from the path
    // leaving the source folder and not from a missing file. It is removed before the checks,
    // which may fail.
    WriteBytes(folder.Path().parent_path() / "a.gif", "outside");
    RunResult outside = Convert(folder, MakeLrs(parts));
    fs::remove(folder.Path().parent_path() / "a.gif");
    EXPECT_EQ(outside.ExitCode, 1);
    EXPECT_TRUE(Contains(outside.Output, "\nCan't open refered stream file: ../a.gif (line "))
        << outside.Output;
}

TEST(Program, BookSettingValues) {
    // The pairs are the expected byte at 36 and the 16-bit value at 38. "Rl" gives 16 in any case
    // tried here, while "R1" is no direction and falls back to 1 like "Lr". A missing dpi gives
    // 1600, and a missing screenwidth gives the 584 checked below.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"<BookSetting bindingdirection=\"Rl\" dpi=\"166\"/>", {16, 166}},
        {"<BookSetting bindingdirection=\"Lr\"/>", {1, 1600}},
        {"<BookSetting bindingdirection=\"R1\" screenwidth=\"584\"/>", {1, 1600}},
    };
    for (auto& [setting, expected] : cases) {
        TempFolder folder;
        LrsParts parts;
        parts.BookSetting = setting;
        RunResult r = Convert(folder, MakeLrs(parts));
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_EQ(static_cast<unsigned char>(r.Lrf[36]), expected.first) << setting;
        EXPECT_EQ(lrfcommon::GetU16(r.Lrf, 38), expected.second) << setting;
        EXPECT_EQ(lrfcommon::GetU16(r.Lrf, 42), 584) << setting;
    }
}

TEST(Program, ThumbnailTypeFromTheName) {
    // The last extension decides, whatever its letter case: "a.gif.png" is a PNG with 18. An
    // unknown extension gives 0 but the picture is still loaded. The content is the plain text
    // "pic", so the type can come from the name alone.
    const std::pair<const char*, int> cases[] = {
        {"cover.JPEG", 17}, {"a.gif.png", 18}, {"x.tif", 0}, {"t.bmp", 19}, {"t.jpg", 17}};
    for (auto& [name, type] : cases) {
        TempFolder folder;
        WriteBytes(folder.File(name), "pic");
        sourcepress::ResetState();
        // MakeDocInfo looks for the thumbnail in this folder, so it has to be set after the reset
        // and before the call.
        sourcepress::State().SourceFolder = folder.Path();
        sourcepress::LrfHeader header = sourcepress::PrepareHeader();
        sourcepress::MakeDocInfo(
            std::string("<Info><CThumbnail file=\"") + name + "\" />\r\n</Info>", header,
            "<BookSetting dpi=\"1\"/>");
        EXPECT_EQ(header.ThumbnailType, type) << name;
        EXPECT_EQ(header.Thumbnail, "pic");
    }
    sourcepress::ResetState();
}

TEST(Program, ObjectOrderContentsPagesTreesThenTheRest) {
    sourcepress::ResetState();
    auto& list = sourcepress::State().ObjectList;
    // Builds a complete object record with a stream of the given size, so that DecodeLrf can read
    // the assembled file like a real book.
    auto object = [](uint32_t id, uint16_t type, size_t size) {
        sourcepress::ObjectBuilder o(type, id, nullptr, nullptr);
        o.AddStreamChunk(std::string(size, 'x'));
        return sourcepress::ObjectRecord{id, type, o.Write()};
    };
    // The list is deliberately not in file order. The contents (61) must come first, then the page
    // (63), the page tree (62) and last the style (60).
    list.push_back(object(60, 11, 10));  // A
    list.push_back(object(61, 30, 20));  // B
    list.push_back(object(62, 1, 30));   // C
    list.push_back(object(63, 2, 40));   // D
    sourcepress::State().TocId = 61;
    sourcepress::State().BookAttributesId = 60;
    sourcepress::LrfHeader header = sourcepress::PrepareHeader();
    header.DocInfo = "zz";
    header.Thumbnail = "thumb";
    std::ostringstream sink;
    // Console output goes to a local stream. The pointer is cleared again below, before that
    // stream is destroyed.
    sourcepress::State().Out = &sink;
    std::string file = sourcepress::AssembleLrfFile(header);
    sourcepress::ResetState();
    sourcepress::State().Out = nullptr;
    LrfBook book = DecodeLrf(file);
    ASSERT_TRUE(book.Ok) << book.Error;
    EXPECT_EQ(book.TableIds, (std::vector<uint32_t>{61, 63, 62, 60}));
    // Header, the compressed information with its length field, the thumbnail.
    uint32_t t = 88 + (2 + 4) + 5;
    EXPECT_EQ(book.Get32(24), t);
    // The table starts at 99 and its four entries of 16 bytes end at 163. The contents object
    // stands there as the first object, and the console line names the same offset.
    EXPECT_EQ(book.Get32(72), t + 64);
    EXPECT_EQ(book.Get32(68), 61u);
    EXPECT_EQ(book.Get32(12), 60u);
    EXPECT_TRUE(
        Contains(sink.str(), "TocObjectID: 61\nTocObjectOffset: 163\nStruct header size: 78\n"));
}

// 6000 characters take 18000 bytes in UTF-8 but 12000 in UTF-16, so a size taken from the wrong
// encoding would cut or overrun the text.
TEST(Program, TextRichInWideCharactersConverts) {
    TempFolder folder;
    LrsParts parts;
    std::string wide;
    for (int i = 0; i < 3000; ++i) wide += "漢字";
    parts.Main =
        "<Page pagestyle=\"ps\" objid=\"pg1\">\n<TextBlock textstyle=\"ts\" objid=\"tb1\" "
        "blockstyle=\"bs\">\n<P>" +
        wide + "</P>\n</TextBlock>\n</Page>\n";
    RunResult r = Convert(folder, MakeLrs(parts));
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    LrfBook book = DecodeLrf(r.Lrf);
    ASSERT_TRUE(book.Ok) << book.Error;
    EXPECT_EQ(ReadingText(book), wide + "\n");
}

TEST(Program, TheSampleBookCompiles) {
    TempFolder folder;
    RunResult r = ConvertFile(fs::path(FC_TEST_DATA) / "tale.lrs", folder.File("tale.lrf"));
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    LrfBook book = DecodeLrf(r.Lrf);
    ASSERT_TRUE(book.Ok) << book.Error;

    std::string text = ReadingText(book);
    EXPECT_EQ(text,
              "\n"
              "Глава первая. Дед и баба\n\n"
              "Жили-были дед да баба. И была у них курочка Ряба.\n\n"
              "Жили они <дружно> & весело, всё делили пополам.\n\n"
              "\n"
              "Глава вторая. Яичко\n\n"
              "Снесла курочка яичко, не простое — золотое.\n\n"
              "Дед бил, бил — не разбил. Баба била, била — не разбила.\n\n"
              "\n"
              "Глава третья. Мышка\n\n"
              "Мышка бежала, хвостиком махнула, яичко упало и разбилось.\n\n"
              "Конец.\n");

    // Three pages, a contents object of five entries, one picture.
    const LrfObject* tree = book.First(1);
    ASSERT_NE(tree, nullptr);
    // The operand of this tag starts with the number of pages. The contents stream below likewise
    // starts with its number of entries.
    EXPECT_EQ(lrfcommon::GetU16(tree->Find(0xF55C)->Operand, 0), 3);
    const LrfObject* toc = book.First(30);
    ASSERT_NE(toc, nullptr);
    EXPECT_EQ(lrfcommon::GetU32(toc->Stream, 0), 5u);
    EXPECT_TRUE(Contains(winapi::Utf16LeToUtf8(toc->Stream), "Глава вторая. Яичко"));
    const LrfObject* picture = book.First(17);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->StreamFlags, 0x12);
    EXPECT_EQ(picture->Stream, ReadBytes(fs::path(FC_TEST_DATA) / "LrsIm_1.png"));
    const LrfObject* image = book.First(12);
    ASSERT_NE(image, nullptr);
    // The image object refers to the picture by number, so the two must agree.
    EXPECT_EQ(lrfcommon::GetU32(image->Find(0xF54C)->Operand, 0), picture->Id);

    // Bold doubles the weight of the paragraph style and sets it back; italic
    // spans are marked.
    std::string all;
    // Joins all text streams, because the checks below do not depend on which text object holds a
    // phrase.
    for (auto& [id, o] : book.Objects)
        if (o.Type == 10) all += DescribeTextStream(o.Stream);
    // Operands are shown as bytes with the low one first: 2003 is 0x0320, or 800, and 9001 is
    // 0x0190, or 400.
    EXPECT_TRUE(Contains(all, "{F515:2003}Глава первая. Дед и баба{F515:9001}"));
    EXPECT_TRUE(Contains(all, "{F581}курочка Ряба{F582}"));
    EXPECT_EQ(book.Get16(78), 20);
    EXPECT_EQ(book.Get16(42), 600);
    EXPECT_TRUE(Contains(DocInfoText(book), "<Page>3</Page>"));
}

TEST(Program, ConversionInMemoryMakesTheFilesBook) {
    TempFolder folder;
    RunResult byFile = ConvertFile(fs::path(FC_TEST_DATA) / "tale.lrs", folder.File("tale.lrf"));
    ASSERT_EQ(byFile.ExitCode, 0) << byFile.Output;
    std::ostringstream console;
    std::string lrf;
    // The second argument is the folder in which the book's pictures are found, as the bytes alone
    // do not tell where the source came from.
    EXPECT_EQ(sourcepress::ConvertLrsBytes(ReadBytes(fs::path(FC_TEST_DATA) / "tale.lrs"),
                                           FC_TEST_DATA, lrf, console),
              0)
        << console.str();
    EXPECT_EQ(lrf, byFile.Lrf);
    EXPECT_TRUE(Contains(console.str(), "Completed!\n"));
    // lrf still holds the book of the first call, so this also checks that a failed conversion
    // empties it.
    EXPECT_EQ(sourcepress::ConvertLrsBytes("<", FC_TEST_DATA, lrf, console), 1);
    EXPECT_TRUE(lrf.empty());
}

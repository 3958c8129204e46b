// The LRF container: numbering, assembly, header, document information.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "BookFixture.h"
#include "LrfTestReader.h"
#include "zentel/LrfFile.h"
#include "zentel/Passes.h"
#include "zentel/ReferenceTree.h"
#include "zentel/Registry.h"

using namespace zentel;
using namespace zentel_test;

namespace {

// Numbering starts at 50 and follows the type, not the order of registration: pages (2) get 50 to
// 52, the contents (30) 53, the tree (1) 54 and the book style (28) 55. An entry of a type outside
// that order keeps id 0 and sorts to the front.
TEST(ObjectRegistry, NumbersByTypeOrderAndGivesTreeIds) {
    ObjectRegistry reg;
    ReferenceTree tree;
    // Registration order of a small book: tree, pages, TOC, book style.
    reg.Append({1, 0, 0, 0, "ZTMAINPAGETREE", 3});
    // Nodes start with id 0; numbering fills in the real one by name, which the lookup of pg_2
    // checks further down.
    for (const char* p : {"pg_1", "pg_2", "pg_3"}) {
        reg.Append({2, 0, 0, 0, p, 0});
        tree.AddNode(p, 0);
    }
    reg.Append({30, 0, 0, 0, "__ZTTOCID", 1});
    reg.Append({28, 0, 0, 0, "5", 0});
    tree.AddNode("5", 0);
    reg.Append({27, 0, 0, 0, "odd", 0});  // no place in the order
    uint32_t r = reg.NumberObjects(&tree);
    // The result is 51 plus the number of entries that got an id: 51 + 6 = 57 here, with "odd"
    // left out, and 51 for the empty registry below.
    EXPECT_EQ(r, 57u);
    std::vector<std::pair<std::string, uint32_t>> got;
    for (const auto& e : reg.Entries()) got.emplace_back(e.name, e.id);
    std::vector<std::pair<std::string, uint32_t>> want = {
        {"odd", 0},        {"pg_1", 50},           {"pg_2", 51}, {"pg_3", 52},
        {"__ZTTOCID", 53}, {"ZTMAINPAGETREE", 54}, {"5", 55}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(tree.FindFirst("pg_2")->id, 51u);
    EXPECT_EQ(reg.Find("5")->id, 55u);

    // The tree is optional: a null pointer numbers the registry alone.
    ObjectRegistry empty;
    EXPECT_EQ(empty.NumberObjects(nullptr), 51u);
}

TEST(ReferenceTree, WalksDepthFirstListingEachObjectOnce) {
    ReferenceTree tree;
    auto* p = tree.AddNode("P", 1);
    auto* b1 = tree.AddNode("B1", 2);
    auto* b2 = tree.AddNode("B2", 3);
    auto* t1 = tree.AddNode("T1", 4);
    auto* t2 = tree.AddNode("T2", 5);
    auto* s = tree.AddNode("S", 6);
    ReferenceTree::AddChildLink(p, b1);
    ReferenceTree::AddChildLink(p, b2);
    ReferenceTree::AddChildLink(b1, t1);
    ReferenceTree::AddChildLink(t1, s);
    ReferenceTree::AddChildLink(b2, t2);
    ReferenceTree::AddChildLink(t2, s);
    ReferenceTree::AddChildLink(s, p);  // a loop ends the walk
    // From P the walk takes B1 (2), T1 (4) and S (6), stops at the link back to P, then takes B2
    // (3) and T2 (5). S is reached again through T2 but is already listed.
    EXPECT_EQ(tree.CollectObjectList("P"), (std::vector<uint32_t>{2, 4, 6, 3, 5}));
    std::string out;
    // The list is written as a tag whose 16-bit value is the count, 5, followed by five bare
    // 32-bit ids; substr(2) removes the code from what Tag32 makes.
    ASSERT_EQ(tree.WriteObjectList("T2", out), 0);
    // T2 -> S -> P -> B1 -> T1, B2; the start node itself is never listed.
    EXPECT_EQ(out, Tag16(0xF50B, 5) + Tag32(0, 6).substr(2) + Tag32(0, 1).substr(2) +
                       Tag32(0, 2).substr(2) + Tag32(0, 4).substr(2) + Tag32(0, 3).substr(2));
    // Same name twice: lookups by name take the first, by id the second.
    auto* second = tree.AddNode("S", 9);
    EXPECT_EQ(tree.FindNode("S", 9), second);
    // Name and id must both match: "S" exists with 6 and 9, so 7 finds nothing.
    EXPECT_EQ(tree.FindNode("S", 7), nullptr);
}

TEST(ReferenceTree, ObjectListOverSixteenBitsFails) {
    // The count has 16 bits and ends at 65535, so 70000 entries cannot be told. The nodes share
    // one name and differ in id, which also shows that the walk does not take equal names for one
    // object. The output must stay empty on failure.
    ReferenceTree tree;
    auto* page = tree.AddNode("page", 1);
    for (uint32_t i = 0; i < 70000; ++i)
        ReferenceTree::AddChildLink(page, tree.AddNode("o", 100 + i));
    std::string out;
    EXPECT_EQ(tree.WriteObjectList("page", out), -1);
    EXPECT_TRUE(out.empty());
}

// Assembles objects of given sizes after a header block of `headerSize`.
std::string Assemble(size_t headerSize, const std::vector<size_t>& sizes, AssembleResult* result) {
    // Objects are appended to the registry in the order in which their bytes are laid down, so
    // each entry's offset is the length of `objects` before it. The first gets id 50 and type 28,
    // the book style; the rest are pages.
    ObjectRegistry reg;
    std::string objects;
    uint32_t id = 50;
    for (size_t size : sizes) {
        RegistryEntry e{static_cast<uint16_t>(id == 50 ? 28 : 2),
                        static_cast<uint32_t>(objects.size()),
                        static_cast<uint32_t>(size),
                        id,
                        "o" + std::to_string(id),
                        0};
        // The 32-bit id is written as its low half and a zero half, which holds for ids below
        // 65536.
        std::string o = Tag(0xF500) + Tag(static_cast<uint16_t>(id)) + Tag(0) + Tag(e.type);
        // Start tag, id and type take 8 bytes and the end tag 2, so the filler is size - 10: 12
        // bytes for a size of 22. A size below 10 would wrap around.
        o.append(size - 10, 'x');
        o += Tag(0xF501);
        objects += o;
        reg.Append(e);
        ++id;
    }
    std::string file(headerSize, '\0');
    // The signature holds zero bytes, so the string needs its explicit length of 8; a plain
    // literal would end after the "L".
    file.replace(0, 8, std::string("L\0R\0F\0\0\0", 8));
    *result = AssembleLrfFile(reg, objects, file);
    return file;
}

TEST(LrfFile, AssemblyLaysOutObjectsPaddingAndTable) {
    struct Case {
        size_t header;
        std::vector<size_t> sizes;
        size_t padding;
    };
    // 96 + 22 + 30 = 148 -> 12 bytes; 96 + 32 = 128 is aligned -> 16 bytes.
    for (const Case& c : {Case{96, {22, 30}, 12}, Case{96, {32}, 16}}) {
        AssembleResult r;
        std::string file = Assemble(c.header, c.sizes, &r);
        ASSERT_TRUE(r.ok);
        size_t objects = 0;
        for (size_t s : c.sizes) objects += s;
        // The table takes 16 bytes for each object. The first case comes to 96 + 52 + 12 + 32 =
        // 192 bytes with the table at 160, the second to 96 + 32 + 16 + 16 = 160 with the table at
        // 144.
        EXPECT_EQ(file.size(), c.header + objects + c.padding + 16 * c.sizes.size());
        EXPECT_EQ(r.tableOffset, c.header + objects + c.padding);
        EXPECT_EQ(U32(file, 24), r.tableOffset);
        EXPECT_EQ(U32(file, 16), c.sizes.size());
        EXPECT_EQ(U16(file, 8), 1000);
        EXPECT_EQ(U32(file, 12), 50u);  // the book style is the root
        // This field holds the id of the contents object. None of type 30 is registered here, so
        // it is 0; the plain book below has 53 in it.
        EXPECT_EQ(U32(file, 68), 0u);
        LrfBook book = ReadLrf(file);
        ASSERT_EQ(book.error, "");
        // Follows each table entry back into the file: start tag, own id and end tag must sit
        // exactly where offset and size say.
        for (const LrfObject& o : book.objects) {
            EXPECT_EQ(U16(file, o.offset), 0xF500);
            EXPECT_EQ(U32(file, o.offset + 2), o.id);
            EXPECT_EQ(U16(file, o.offset + o.size - 2), 0xF501);
        }
    }
}

TEST(LrfFile, UnwrittenObjectStopsTheAssembly) {
    ObjectRegistry reg;
    // Offset and size are 0, as for an object that was registered and numbered but never written.
    // The assembly must refuse it and not give it a table entry.
    reg.Append({2, 0, 0, 50, "pg", 0});
    std::string file(96, '\0');
    EXPECT_FALSE(AssembleLrfFile(reg, "", file).ok);
}

TEST(LrfFile, HeaderBlockPadsAndRefusesOversizedDocumentInformation) {
    BookSettingRecord setting;
    setting.dpi = 1600;
    std::string header;
    // 84 + 28 + 4 = 116 -> 12 bytes of padding; 84 + 28 + 16 = 128 -> 16.
    ASSERT_TRUE(BuildHeaderBlock(setting, std::string(28, 'd'), "\xFF\xD8xx", header));
    EXPECT_EQ(header.size(), 128u);
    // Offset 76 holds the 16-bit length of the document information, 78 the kind of thumbnail and
    // 80 its 32-bit length. The kind is read from the first bytes: FF D8, the start of a JPEG,
    // gives 17, while the unknown "zzzz" data below gives 0.
    EXPECT_EQ(U16(header, 76), 28);
    EXPECT_EQ(U16(header, 78), 17);
    EXPECT_EQ(U32(header, 80), 4u);
    EXPECT_EQ(U16(header, 38), 1600);
    EXPECT_EQ(static_cast<uint8_t>(header[36]), 1);
    // The same string is passed again and ends at 144 bytes, so the call replaces what it held and
    // does not append.
    ASSERT_TRUE(BuildHeaderBlock(setting, std::string(28, 'd'), std::string(16, 'z'), header));
    EXPECT_EQ(header.size(), 144u);
    EXPECT_EQ(U16(header, 78), 0);
    // The length field has 16 bits, so 70000 bytes do not fit, and the call must fail instead of
    // storing a cut length.
    EXPECT_FALSE(BuildHeaderBlock(setting, std::string(70000, 'd'), "", header));
}

TEST(LrfFile, PackedStreamsInflate) {
    std::string packed;
    // Even empty data gives a complete stream: the start tag with a length of 0, and the end tag.
    ASSERT_TRUE(PackStream("", packed));
    EXPECT_EQ(U16(packed, 0), 0xF505);
    EXPECT_EQ(U32(packed, 2), 0u);
    EXPECT_EQ(U16(packed, packed.size() - 2), 0xF506);
    std::string data(5000, 'q'), out;
    packed.clear();
    ASSERT_TRUE(CompressData(data, packed));
    // CompressData puts four bytes before the deflate data, and inflating must begin after them.
    // The size of the unpacked data is passed in.
    ASSERT_TRUE(InflateBuffer(std::string_view(packed).substr(4), data.size(), out));
    EXPECT_EQ(out, data);
    EXPECT_FALSE(InflateBuffer("garbage", 10, out));
}

TEST(Compile, OutputNameFollowsTheSourceName) {
    // Only a dot after the last separator starts an extension. The dot in "my.books" belongs to a
    // folder, so "novel" gets .lrf added, while "novel.lrs" has its ending replaced. Both kinds of
    // slash count as separators.
    EXPECT_EQ(DeriveOutputName("C:\\my.books\\novel"), "C:\\my.books\\novel.lrf");
    EXPECT_EQ(DeriveOutputName("C:\\books\\novel.lrs"), "C:\\books\\novel.lrf");
    EXPECT_EQ(DeriveOutputName("/tmp/my.books/novel"), "/tmp/my.books/novel.lrf");
}

TEST(Compile, PlainBookLaysOutTheContainer) {
    Workspace ws;
    ASSERT_EQ(ws.Compile(PlainBook(3)), 1) << Workspace::AllLines();
    EXPECT_EQ(ws.Output(), ws.Path("book.lrf"));
    LrfBook book = ReadLrf(ReadFile(ws.Output()));
    ASSERT_EQ(book.error, "");
    // Pages, the table of contents, the tree and the book style come first.
    ASSERT_GE(book.objects.size(), 6u);
    // The order is the one the registry test shows: three pages, the contents, the tree, the book
    // style. With three pages these are ids 50 to 55, and the size check before keeps the six
    // lookups within the list.
    uint16_t types[] = {2, 2, 2, 30, 1, 28};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(book.objects[i].id, 50u + i);
        EXPECT_EQ(book.objects[i].type, types[i]);
    }
    // The root is the book style, 55; the next two fields give the contents object's id, 53, and
    // its offset in the file.
    EXPECT_EQ(U32(book.file, 12), 55u);
    EXPECT_EQ(U32(book.file, 68), 53u);
    EXPECT_EQ(U32(book.file, 72), book.objects[3].offset);
    // Header block, objects, padding and table make up the whole file.
    size_t header = 84 + U16(book.file, 76) + U32(book.file, 80);
    header += 16 - header % 16;
    size_t sum = 0;
    uint32_t previous = 0;
    // Strictly rising ids prove that the table is sorted and holds no id twice; the sum of the
    // sizes is used below to show that the objects leave no gap.
    for (const LrfObject& o : book.objects) {
        EXPECT_EQ(U16(book.file, o.offset), 0xF500);
        EXPECT_EQ(U32(book.file, o.offset + 2), o.id);
        EXPECT_EQ(U16(book.file, o.offset + o.size - 2), 0xF501);
        EXPECT_GT(o.id, previous);
        previous = o.id;
        sum += o.size;
    }
    EXPECT_EQ(book.objects.front().offset, header);
    size_t end = header + sum;
    size_t padding = 16 - end % 16;
    EXPECT_EQ(book.TableOffset(), end + padding);
    EXPECT_EQ(book.file.size(), header + sum + padding + 16 * book.objects.size());
    EXPECT_EQ(U16(book.file, 78), 20);  // GIF thumbnail
    // The colour depth set in the BookSetting element of Styles.
    EXPECT_EQ(static_cast<uint8_t>(book.file[46]), 24);
    EXPECT_TRUE(Workspace::Logged("正常終了"));
}

TEST(Compile, DocumentInformationIsTheExactText) {
    Workspace ws;
    ASSERT_EQ(ws.Compile(PlainBook(1)), 1) << Workspace::AllLines();
    LrfBook book = ReadLrf(ReadFile(ws.Output()));
    // The creation date in the source, 01.01.2026, is not carried over: the book has the local
    // date of the compile.
    char date[16];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    // Several parts differ from the source. The producer is the name set on the parser, escaped
    // and marked with [_P], not the one in the file. SumPage comes out as Page with its value of
    // 3, although this book has one page. The thumbnail element is gone, an empty Publisher gains
    // a line break while an empty Classification does not, and lines end in CR LF.
    std::string expected =
        "\xEF\xBB\xBF<?xml version=\"1.0\" ?>\r\n<Info version=\"1.0\" >\r\n<BookInfo>\r\n"
        "<Title reading=\"\">Test &amp; Book</Title>\r\n"
        "<Author reading=\"\">A. Writer</Author>\r\n"
        "<BookID>FB123</BookID>\r\n"
        "<Publisher reading=\"\">\r\n</Publisher>\r\n"
        "<Label reading=\"\">Fc Varnel Book</Label>\r\n"
        "<Category>Genre: Fiction</Category>\r\n"
        "<Classification></Classification>\r\n"
        "<FreeText>A short annotation.\r\n</FreeText>\r\n"
        "</BookInfo>\r\n<DocInfo>\r\n"
        "<Language>ru</Language>\r\n"
        "<Creator>Foliocrafter</Creator>\r\n"
        "<CreationDate> " +
        std::string(date) +
        " </CreationDate>\r\n"
        "<Producer>Fc &amp; Co [_P]</Producer>\r\n"
        "<Page>3</Page>\r\n</DocInfo>\r\n</Info>\r\n";
    // The book stores this text as UTF-16LE, so the three bytes of the UTF-8 mark at its start
    // become FF FE.
    EXPECT_EQ(book.DocInfo(), Utf16LeBytes(expected));
}

// A publisher's text is everything since the last element that took text:
// also the text of the pages when it comes after them, which the length
// check then measures.
TEST(Compile, LatePublisherStillReadsTheTextBeforeIt) {
    const std::string plain = PlainBook(3);
    std::string late = plain;
    // The 8 passes the seven characters of "</Main>" and the line break after it.
    late.insert(late.find("</Main>") + 8, "<Publisher reading=\"\">x</Publisher>\n");
    struct Case {
        const char* what;
        const std::string& lrs;
        bool warned;
    };
    const Case cases[] = {{"publisher in the information", plain, false},
                          {"publisher after the pages", late, true}};
    for (const Case& c : cases) {
        Workspace ws;
        // The result is left unchecked, as the test is only about the length warning.
        ws.Compile(c.lrs);
        EXPECT_EQ(Workspace::Logged("Publisherの文字列が長すぎて"), c.warned)
            << c.what << "\n"
            << Workspace::AllLines();
    }
}

// The book is written beside the output and renamed over it only when
// complete: a compile that fails, however late, leaves an earlier book as it
// was and nothing else behind.
TEST(Compile, FailedCompileLeavesTheEarlierBookAsItWas) {
    struct Case {
        const char* what;
        std::string lrs;
        const char* message;
    };
    std::string unknownStyle = PlainBook(2);
    // The objid is part of the search text so that the second page is changed; the first one keeps
    // a valid style.
    const std::string style = "pagestyle=\"ps_gen\" objid=\"pg_2\"";
    unknownStyle.replace(unknownStyle.find(style), style.size(),
                         "pagestyle=\"ghost\" objid=\"pg_2\"");
    const Case cases[] = {
        {"malformed source", "<NyraZentel><Main></NyraZentel>", "ファイルが正しくありません"},
        {"reference to nothing", unknownStyle, "Can not find PageStyle object."},
    };
    for (const Case& c : cases) {
        Workspace ws;
        // The same name that the compile derives from book.lrs, so a finished book would replace
        // this one.
        WriteFile(ws.Path("book.lrf"), "the earlier book");
        EXPECT_EQ(ws.Compile(c.lrs), 0) << c.what;
        EXPECT_TRUE(Workspace::Logged(c.message)) << c.what << "\n" << Workspace::AllLines();
        EXPECT_TRUE(Workspace::Logged("強制終了")) << c.what;
        EXPECT_EQ(ReadFile(ws.Path("book.lrf")), "the earlier book") << c.what;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ws.Path("")))
            names.push_back(entry.path().filename().string());
        // The directory is listed in no fixed order, so the names are sorted before the
        // comparison. A temporary file left by the compile would appear as a fourth name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"book.lrf", "book.lrs", "thumb.gif"})) << c.what;
    }
}

TEST(Compile, OutputInAFolderThatTakesNoFileFailsBeforeTheCompile) {
    Workspace ws;
    WriteFile(ws.Path("book.lrs"), PlainBook(1));
    // The steps of Workspace::CompileFile are repeated here because the output name must be set
    // between creating the parser and parsing.
    CapturedLines().clear();
    zentel::CreateParser();
    zentel::Log().messageProc = &CaptureLine;
    zentel::Log().messageId = 0x400;
    zentel::BookParser& p = *zentel::Zentel().parser;
    // The folder is never created, so no file can be opened in it.
    p.outputName = ws.Path("missing-folder/book.lrf");
    EXPECT_EQ(zentel::ParseDocument(p, ws.Path("book.lrs")), 0);
    zentel::ReleaseParser();
    zentel::Log().messageProc = nullptr;
    EXPECT_TRUE(Workspace::Logged("LRFファイルを作成できません")) << Workspace::AllLines();
    // This line belongs to the checks of the source; its absence shows that the output was tried
    // first.
    EXPECT_FALSE(Workspace::Logged("ファイルの整合性をチェックします"));
}

// A UTF-16LE source is converted as the reader reads it: with or without
// its byte-order mark it makes the same book as its UTF-8 form, and a lone
// surrogate still fails the compile.
TEST(Compile, Utf16SourcesMakeTheSameBookAsUtf8) {
    std::string utf8 = PlainBook(2);
    // A character beyond the first plane: a surrogate pair in UTF-16.
    utf8.replace(utf8.find("Second line."), 12, "Second \xF0\x9D\x84\x9E line.");
    std::string declared = utf8;
    // The declaration has to name the encoding that the bytes will really have.
    declared.replace(declared.find("UTF-8"), 5, "UTF-16");
    std::string units = Utf16LeBytes(declared);
    std::string broken = units;
    // Converting the text before "line one" gives its offset in bytes, two for each ASCII
    // character. The unit found there, the "l", becomes D800 and is followed by an "i", so it has
    // no low half.
    size_t at = Utf16LeBytes(declared.substr(0, declared.find("line one"))).size();
    broken[at] = '\x00';
    broken[at + 1] = '\xD8';  // a high surrogate without its pair
    std::string book;
    {
        Workspace ws;
        ASSERT_EQ(ws.Compile(utf8), 1) << Workspace::AllLines();
        book = ReadFile(ws.Output());
    }
    for (const std::string& source : {"\xFF\xFE" + units, units}) {
        Workspace ws;
        ASSERT_EQ(ws.Compile(source), 1) << Workspace::AllLines();
        // Each compile runs in a new temporary folder, so equal bytes also show that neither the
        // folder's path nor the source's encoding gets into the book.
        EXPECT_EQ(ReadFile(ws.Output()), book);
    }
    Workspace ws;
    EXPECT_EQ(ws.Compile("\xFF\xFE" + broken), 0);
    EXPECT_TRUE(Workspace::Logged("ファイルが正しくありません")) << Workspace::AllLines();
}

// A UTF-16 source is read in place only when every surrogate stands in a
// pair, wherever it falls among the units checked together.
TEST(Compile, Utf16SourceWithALoneSurrogateIsNotReadInPlace) {
    // The units D83D and DE00, low byte first, which together make one character. The lengths are
    // given because the strings contain zero bytes.
    const std::string high("\x3D\xD8", 2), low("\x00\xDE", 2), blank(" \0", 2);
    // Moves the surrogates along by one unit a round, from unit 2 to unit 10. At 5 the pair fills
    // units 7 and 8, so a check that takes eight units at a time sees its halves in different
    // groups.
    for (size_t at = 0; at < 9; ++at) {
        // "<?" in UTF-16LE with no byte-order mark before it; the source must be recognised from
        // these units alone.
        std::string units = std::string("<\0?\0", 4);
        for (size_t k = 0; k < 10; ++k) units += blank;
        const size_t byte = 4 + 2 * at;
        const std::string pair = units.substr(0, byte) + high + low + units.substr(byte);
        const std::string loneHigh = units.substr(0, byte) + high + units.substr(byte);
        const std::string loneLow = units.substr(0, byte) + low + units.substr(byte);
        // A filled `utf16` means that the source is read in place, an empty one that it is not.
        // The pair is tested at each position too, so refusing every surrogate would not pass.
        EXPECT_FALSE(PrepareSource(pair).utf16.empty()) << at;
        EXPECT_TRUE(PrepareSource(loneHigh).utf16.empty()) << at;
        EXPECT_TRUE(PrepareSource(loneLow).utf16.empty()) << at;
        // Cut before its low half at the end of the source.
        EXPECT_TRUE(PrepareSource(units.substr(0, byte) + high).utf16.empty()) << at;
    }
}

TEST(Compile, MissingSourceFails) {
    Workspace ws;
    // CompileFile is called directly because Compile would write the file first.
    EXPECT_EQ(ws.CompileFile(ws.Path("absent.lrs")), 0);
    EXPECT_TRUE(Workspace::Logged("指定されたファイルが存在しません"));
}

TEST(Compile, RegistrationFailuresEndTheCompile) {
    struct Case {
        const char* what;
        std::string lrs;
        const char* message;
    };
    std::string dup = PlainBook(2);
    // Only the definition on the second page changes, so two text blocks now claim tb_1.
    dup.replace(dup.find("objid=\"tb_2\""), 12, "objid=\"tb_1\"");
    std::string noBookStyle = PlainBook(1);
    // Cuts from the opening tag to the end of the closing one, whose 12 characters are added to
    // its position.
    noBookStyle.replace(noBookStyle.find("<BookStyle"),
                        noBookStyle.find("</BookStyle>") + 12 - noBookStyle.find("<BookStyle"), "");
    std::string badId = PlainBook(1);
    // The underscore is the one character here that the accepted id FB123 does not have.
    badId.replace(badId.find("FB123"), 5, "FB_12");
    std::string noThumb = PlainBook(1);
    noThumb.replace(noThumb.find("thumb.gif"), 9, "none.gif");
    std::string outside = PlainBook(1);
    outside.replace(outside.find("thumb.gif"), 9, "../thumb.gif");
    const Case cases[] = {
        {"duplicate objid", dup, "ObjectIDが重複しています。"},
        {"no book style", noBookStyle, "BookStyle"},
        {"book id", badId, "BookIDには"},
        {"missing thumbnail", noThumb, "サムネイル画像ファイルが見つかりません: none.gif"},
        {"thumbnail outside the book folder", outside,
         "サムネイル画像ファイルが見つかりません: ../thumb.gif"},
    };
    for (const Case& c : cases) {
        Workspace ws;
        EXPECT_EQ(ws.Compile(c.lrs), 0) << c.what;
        EXPECT_TRUE(Workspace::Logged(c.message)) << c.what << "\n" << Workspace::AllLines();
        EXPECT_TRUE(Workspace::Logged("強制終了")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(ws.Path("book.lrf"))) << c.what;
    }
}

// A reference that names no object stops the compile (an id defined twice
// is refused at registration, above).
TEST(Compile, ReferencesThatResolveToNothingEndTheCompile) {
    struct Case {
        const char* what;
        // `from` must include enough text around the name to hit the intended place, since only
        // its first occurrence is replaced. In the jump case the closing tag is replaced by a
        // whole button and the tag itself; its refobj is valid, so just the page is unknown.
        std::string from, to;
        const char* message;
    };
    const Case cases[] = {
        {"contents object", "refobj=\"tb_1\" refpage", "refobj=\"ghost\" refpage",
         "ＴＯＣの指定が異常です。"},
        {"contents page", "refpage=\"pg_1\">First", "refpage=\"ghost\">First",
         "ＴＯＣの指定が異常です。"},
        {"page style", "pagestyle=\"ps_gen\" objid=\"pg_1\"", "pagestyle=\"ghost\" objid=\"pg_1\"",
         "Can not find PageStyle object."},
        {"block style", "objid=\"tb_1\" blockstyle=\"bs_p\"", "objid=\"tb_1\" blockstyle=\"ghost\"",
         "Invalid blockstyle name"},
        {"jump target", "</Objects>",
         "<Button objid=\"but_1\"><PushButton><JumpTo refpage=\"ghost\" refobj=\"tb_1\"/>"
         "</PushButton></Button></Objects>",
         "Can not find object."},
    };
    for (const Case& c : cases) {
        Workspace ws;
        std::string lrs = PlainBook(2);
        // Stops with a clear failure if the fixture's text has changed; the replace below would
        // throw on a position that was not found.
        ASSERT_NE(lrs.find(c.from), std::string::npos) << c.what;
        lrs.replace(lrs.find(c.from), c.from.size(), c.to);
        EXPECT_EQ(ws.Compile(lrs), 0) << c.what;
        EXPECT_TRUE(Workspace::Logged(c.message)) << c.what << "\n" << Workspace::AllLines();
        EXPECT_TRUE(Workspace::Logged("強制終了")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(ws.Path("book.lrf"))) << c.what;
    }
}

TEST(Compile, CurrentDirectoryIsRestoredOnEveryPath) {
    std::string before = std::filesystem::current_path().string();
    Workspace ws;
    // The broken source takes the failing way out of the compile and the plain book the successful
    // one; both must come back to the starting folder.
    ws.Compile("<broken");
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    ws.Compile(PlainBook(1));
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    // Naming the source moves into its folder; releasing without a compile
    // comes back.
    CreateParser();
    // The result on success is the length of the path.
    EXPECT_EQ(SetXmlFileName(*Zentel().parser, ws.Path("book.lrs")),
              static_cast<int32_t>(ws.Path("book.lrs").size()));
    // The current directory is reported with symbolic links resolved, so the temporary folder's
    // path is resolved as well before the two are compared.
    EXPECT_EQ(std::filesystem::current_path().string(),
              std::filesystem::canonical(ws.Path("")).string());
    // Must come before the Workspace is destroyed, which would otherwise remove the folder the
    // process is standing in.
    ReleaseParser();
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

}  // namespace

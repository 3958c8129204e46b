/*
 * Sends Palm books through ConvertPalmToHtml0, which lets makedoc8 unpack them and then leaves the
 * output as it is, cleans its HTML or rebuilds it from plain text. Some tests install a script
 * that copies known output, so that the route and the cleaning can be checked exactly; others copy
 * in the built tool and feed it books made here, whole, damaged or cut short. The extension,
 * KeepBookFormat and ReformatHTML choose the route. A failure shows in three ways at once: an
 * empty path, the failed flag and one message box. ReadPalmBookHead, PreparePalmText and
 * CleanPalmHtml are also checked alone.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreState.h"
#include "core/StringHelpers.h"
#include "importers/PalmImport.h"
#include "importers/tests/ImportFixture.h"
#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "textlib/MarkupTokens.h"

namespace importers {
namespace {

// Holds one example of each thing the routes treat differently: metadata, two headings for author
// and title and a third that is neither, a coloured chapter line, a quotation, a paragraph with a
// filepos attribute, a rule and a style block.
const std::string PalmHtml =
    "<HTML><HEAD><TITLE>x</TITLE></HEAD><BODY>"
    "<metadata><dc:Title>The Road</dc:Title><dc:Creator>Ann Lee</dc:Creator></metadata>"
    "<H2 align=center>Ann Lee</H2><H2 align=center>The Road</H2><H2 align=center>Part "
    "One</H2>"
    "<DIV align=center><FONT color=#123456>Chapter One</FONT></DIV>"
    "<DIV>&nbsp;The first paragraph is here.</DIV><DIV></DIV>"
    "<BLOCKQUOTE>A quoted paragraph.</BLOCKQUOTE>"
    "<P filepos=0001234>a fragment</P><hr size=2>"
    "<STYLE>p { margin: 0 }</STYLE></BODY></HTML>";

class PalmImportTest : public testing::ToolImportFixture {
  protected:
    // A stand-in makedoc8 that records its arguments and writes the output
    // (or nothing, for an empty output).
    void InstallTool(const std::string& output) {
        // The output goes into a file that the script copies, so the HTML needs no quoting for the
        // shell. Tmp.txt is a relative name and lands in the folder the tool is run from. With an
        // empty output the script still exists and runs, but writes no Tmp.txt.
        core::WriteWholeFile(dir / "output.txt", output);
        WriteFakeTool(
            "makedoc8.exe",
            output.empty() ? "" : "cp '" + core::ToFsPath(dir / "output.txt") + "' Tmp.txt\n");
    }
    std::string Import(const std::string& extension, bool& failed) {
        return ConvertPalmToHtml0(session, Source("book." + extension, "packed"), failed);
    }
};

TEST_F(PalmImportTest, RoutesByExtensionOutputAndSettings) {
    core::SettingsState& s = core::Settings();
    // ReformatHTML leads to the text route for both extensions. With it off, a prc file has its
    // HTML cleaned when KeepBookFormat is on and is left as it is otherwise, while a pdb file is
    // left as it is even with KeepBookFormat on.
    struct Case {
        const char* name;
        const char* extension;
        bool keepFormat, reformat;
        const char* route;  // "as is", "html", "text"
    } cases[] = {
        {"pdb with HTML, re-format off", "pdb", true, false, "as is"},
        {"prc with HTML, keep format on", "prc", true, false, "html"},
        {"prc with HTML, keep format off", "prc", false, false, "as is"},
        {"prc with HTML, re-format on", "prc", false, true, "text"},
        {"pdb with HTML, re-format on", "pdb", false, true, "text"},
    };
    InstallTool(PalmHtml);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.KeepBookFormat = c.keepFormat;
        s.ReformatHTML = c.reformat;
        // Starts as true, so the check below proves that a good import clears the flag.
        bool failed = true;
        const std::string book = Import(c.extension, failed);
        EXPECT_FALSE(failed);
        ASSERT_EQ(book, core::JoinPath(bookFolder, "book.html0"));
        const std::string html = core::ReadWholeFile(book);
        // The tool gets the book under the short name tmp with its own extension, not under the
        // source's name.
        EXPECT_EQ(RecordedArguments(), std::string("-d -b tmp.") + c.extension + " Tmp.txt\n");
        const std::string route = c.route;
        if (route == "as is") {
            // On this route the book must equal the tool's output to the last character.
            EXPECT_EQ(html, PalmHtml);
        } else if (route == "html") {
            // The first two headings get the ids of author and title, and the third becomes a
            // chapter title. The chapter's own colour, 123456, gives way to 001950, the quotation
            // becomes a justified paragraph, and the fragment keeps its paragraph tag but loses
            // filepos.
            for (const char* part :
                 {"<H2 id=BookAuthor align=center>Ann Lee</H2>",
                  "<H2 id=BookTitle align=center>The Road</H2>",
                  // The suite's heading after the book's two is a chapter.
                  "<SPAN id=title><DIV align=center><FONT color=#001950><B>Part "
                  "One</B></FONT></DIV>",
                  "<SPAN id=title><DIV align=center><FONT color=#001950>Chapter One</FONT></DIV>",
                  "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The first paragraph is here.</DIV>",
                  "<DIV align=justify>A quoted paragraph.</DIV>", "<P>a fragment</P>",
                  "</BODY></HTML>"})
                EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
            for (const char* gone : {"<STYLE>", "<hr", "filepos", "<HEAD>", "<TITLE>"})
                EXPECT_EQ(html.find(gone), std::string::npos) << gone << "\n" << html;
        } else {
            // On the text route author and title are headings built anew, and the metadata tags
            // must not turn up as words of the text.
            EXPECT_NE(html.find(">Ann Lee</FONT></H2>"), std::string::npos) << html;
            EXPECT_NE(html.find(">The Road</FONT></H2>"), std::string::npos) << html;
            EXPECT_NE(html.find("The first paragraph is here."), std::string::npos) << html;
            EXPECT_EQ(html.find("dc:Title"), std::string::npos) << html;
        }
    }
}

TEST_F(PalmImportTest, BookHeadAndTextPreparation) {
    // Tag names match in either case, so DC:CREATOR is closed by dc:creator. In the second case
    // the closing tag stands at 0 and the opening one at 14: an end before its start gives no
    // author, yet the title after it is still found.
    struct Case {
        const char* name;
        std::string output, author, title;
    } cases[] = {
        {"both", "<DC:CREATOR>Ann Lee</dc:creator><dc:Title>The Road</dc:Title>", "Ann Lee",
         "The Road"},
        {"end before start", "</dc:Creator>x<dc:Creator>Ann Lee<dc:Title>T</dc:Title>", "", "T"},
        {"empty", "<dc:Creator></dc:Creator>", "", ""},
    };
    for (const Case& c : cases) {
        const PalmBookHead head = ReadPalmBookHead(c.output);
        EXPECT_EQ(head.Author, c.author) << c.name;
        EXPECT_EQ(head.Title, c.title) << c.name;
    }
    // Author and title go in front on lines of their own, and the metadata block goes with its
    // content. The characters 1, 5 and 8 vanish; the byte A0, the numeric entity and the named one
    // each become a plain blank. \t and \x09 are the same tab character, so two tabs are left at
    // the end.
    std::string text = std::string("<metadata>skip me</metadata><p>one\x01\x05\x08") +
                       "\xA0two&#160;three&nbsp;four\t\x09</p>";
    PreparePalmText(text, {"Ann Lee", "The Road"});
    EXPECT_EQ(text, "Ann Lee\r\nThe Road\r\none two three four\t\t");
    // A quoted ">" does not end its tag: no piece of the tag is left.
    std::string quoted = "<p><img alt=\"a > b\" onerror=\"if(a>=0)go()\" src=x>Five words</p>";
    PreparePalmText(quoted, {"", ""});
    EXPECT_EQ(quoted, "Five words");
}

TEST_F(PalmImportTest, StyleBlocksGoOverLinesAndAnUnclosedOneStays) {
    // The block opens in small letters, closes in capitals and runs over three lines, so the
    // search must ignore case and go past line breaks.
    std::string closed =
        "<HTML><BODY><H2 align=center>A</H2><style>p {\r\n margin: 0 }\r\n</STYLE>text</BODY>";
    CleanPalmHtml(closed);
    EXPECT_EQ(closed.find("margin"), std::string::npos) << closed;
    EXPECT_NE(closed.find("text"), std::string::npos);
    // A long unclosed block: the cleaning ends and the rest is done.
    std::string unclosed = "<HTML><BODY><H2 align=center>A</H2><STYLE>" + std::string(200000, 'x') +
                           "\n" + std::string(200000, 'y') + "</BODY></HTML>";
    CleanPalmHtml(unclosed);
    EXPECT_NE(unclosed.find("<H2 id=BookAuthor align=center>A</H2>"), std::string::npos);
}

TEST_F(PalmImportTest, NoOutputGivesTheMessageAndTheFailureFlag) {
    // The pass without a tool has to come first, because an installed tool stays in the folder for
    // the rest of the test.
    for (const bool withTool : {false, true}) {
        SCOPED_TRACE(withTool ? "tool writes nothing" : "no tool");
        if (withTool) InstallTool("");
        box.Shown.clear();
        bool failed = false;
        EXPECT_EQ(Import("pdb", failed), "");
        EXPECT_TRUE(failed);
        // Stops the test when there is no message, as the next line reads the first one.
        ASSERT_EQ(box.Shown.size(), 1u);
        EXPECT_NE(box.Shown[0].Message.find("cannot unpack Palm-file"), std::string::npos);
        // The tool works with relative names, so an import may change the current folder. After a
        // failure it must be the program folder again.
        EXPECT_EQ(std::filesystem::current_path(),
                  std::filesystem::path(core::ToFsPath(core::Core().ProgramFolder)));
    }
}

// The program folder's own makedoc8: a book of each Palm kind opens with its
// text; a damaged one, or a file that is no book, gives the route's message
// and leaves nothing in the book folder.
TEST_F(PalmImportTest, TheProgramFoldersMakedocOpensEachKindAndRefusesADamagedBook) {
    std::filesystem::copy_file(FC_MAKEDOC8_EXE, core::ToFsPath(dir / "makedoc8"));
    std::string error;
    palmdb::EReaderBook reader;
    reader.Name = "Road";
    reader.Text = "\\c\\X1Chapter One\\X1\r\n\\c\\n\r\n  The eReader words.\r\n";
    palmdb::MobiBook mobi;
    mobi.Text =
        "<html><head></head><body><DIV align=center>Chapter One</DIV>"
        "<DIV align=justify>The MobiPocket words.</DIV></body></html>";
    mobi.FullName = "Road";
    // The table also feeds the damaged case further down, which alters the first file, so the
    // PalmDOC book should stay at the front.
    const struct {
        const char* extension;
        std::string file;
        const char* words;
    } books[] = {
        {"prc", palmdb::MakePalmDocBook("Chapter One\r\n  The PalmDOC words.\r\n", "Road", error),
         "PalmDOC words"},
        {"pdb", palmdb::WriteEReaderBook(reader, {}, error), "eReader words"},
        {"prc", palmdb::WriteMobiBook(mobi, error), "MobiPocket words"},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.words);
        bool failed = true;
        const std::string book =
            ConvertPalmToHtml0(session, Source("book." + std::string(b.extension), b.file), failed);
        EXPECT_FALSE(failed);
        EXPECT_NE(core::ReadWholeFile(book).find(b.words), std::string::npos);
        EXPECT_TRUE(box.Shown.empty());
        // The folder is emptied and made again, so that the next import starts from nothing. After
        // the last pass this also prepares the check that refused files leave nothing behind.
        std::filesystem::remove_all(core::ToFsPath(bookFolder));
        core::MakeDir(bookFolder);
    }
    // A table that names more records than the file can hold.
    std::string huge = books[0].file;
    // Byte 76 of a Palm database holds the number of records, high byte first. Each record takes 8
    // bytes in the table after the 78-byte header, so 60,000 of them would need 480,000 bytes, far
    // more than this short book has.
    palmdb::SetU16(huge, 76, 60000);
    // Each with why the tool refused it, in its words.
    const std::pair<std::string, const char*> refused[] = {
        {huge, "the record table of the file is empty or runs past its end"},
        {std::string(400, 'x'), "the file is no Palm book: its header holds no database name"}};
    for (const auto& [file, why] : refused) {
        box.Shown.clear();
        bool failed = false;
        EXPECT_EQ(ConvertPalmToHtml0(session, Source("broken.prc", file), failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Shown.size(), 1u);
        // The route's own sentence comes first, and the tool's reason follows on the next line of
        // the same message.
        EXPECT_NE(box.Shown[0].Message.find(std::string("cannot unpack Palm-file\r\n") + why),
                  std::string::npos)
            << box.Shown[0].Message;
        // A refused file must not leave a half-made book or a working file in the folder.
        EXPECT_TRUE(std::filesystem::is_empty(core::ToFsPath(bookFolder)));
    }
}

// The chapters an eReader book's PML marks come back as titles, however
// plain their words.
TEST_F(PalmImportTest, TheChaptersAnEReaderBookMarksAreItsTitles) {
    std::filesystem::copy_file(FC_MAKEDOC8_EXE, core::ToFsPath(dir / "makedoc8"));
    // The metadata is filled in so that author and title have a source of their own and no chapter
    // line needs to serve for them.
    palmdb::EReaderBook reader;
    reader.Name = "Road";
    reader.HasMetadata = true;
    reader.Metadata.Title = "The Road";
    reader.Metadata.Author = "Anna Lind";
    // Ordinary sentences, without a number or the word chapter, so nothing but the marks in the
    // book can make them titles.
    const char* const chapters[] = {"The mill race", "Autumn came early that year",
                                    "What the ferryman said"};
    for (const char* chapter : chapters) {
        reader.Text += std::string("\\c\\x") + chapter + "\\x\r\n\\c\\n\r\n";
        for (int p = 0; p < 3; ++p)
            reader.Text +=
                "  The river ran on past the mill, as it had run for a hundred "
                "years before the village stood there.\r\n";
        // The words of a later chapter on a line among the paragraphs (a
        // saying the book quotes before that chapter takes it for its name)
        // head nothing.
        if (chapter == chapters[0]) reader.Text += "  What the ferryman said.\r\n";
    }
    std::string error;
    bool failed = true;
    const std::string book = ConvertPalmToHtml0(
        session, Source("road.pdb", palmdb::WriteEReaderBook(reader, {}, error)), failed);
    ASSERT_FALSE(failed);
    const std::string html = core::ReadWholeFile(book);
    // Both kinds of heading are counted together. A total of 3 rules out a fourth heading made
    // from the line in the first chapter that repeats the third chapter's name.
    EXPECT_EQ(core::CountSubstring(html, "<SPAN id=title>", true) +
                  core::CountSubstring(html, "<SPAN id=subtitle>", true),
              3);
    // Each search starts where the last title ended, so the chapters must come in the order of the
    // book. Together with the count of 3 this ties one title to each chapter.
    size_t from = 0;
    for (const char* chapter : chapters) {
        const size_t title = html.find("<SPAN id=title>", from);
        ASSERT_NE(title, std::string::npos) << chapter << html;
        const size_t end = html.find("</SPAN>", title);
        EXPECT_NE(html.substr(title, end - title).find(chapter), std::string::npos)
            << html.substr(title, end - title);
        from = end;
    }
}

// A PalmDOC or MobiPocket book cut short opens with the text of the records
// it holds, and the opening keeps a note of why the rest is missing.
TEST_F(PalmImportTest, ABookCutShortOpensWithTheRecordsItHolds) {
    std::filesystem::copy_file(FC_MAKEDOC8_EXE, core::ToFsPath(dir / "makedoc8"));
    // One text record of each word: lines of 32 bytes fill a record exactly.
    std::string text;
    for (const char* word : {"alpha", "beta", "gamma"}) {
        std::string line = std::string("  The ") + word + " words";
        // For alpha the line has 17 characters and gets 13 dots, which makes 30, and the line
        // break brings it to 32. A record of 4096 bytes would take 128 such lines.
        line = line + std::string(30 - line.size(), '.') + "\r\n";
        for (size_t n = 0; n < palmdb::TextRecordBytes / line.size(); ++n) text += line;
    }
    std::string error;
    const std::string doc = palmdb::MakePalmDocBook(text, "Road", error);
    palmdb::MobiBook mobi;
    mobi.Text = "<html><body><DIV align=justify>The MobiPocket words.</DIV></body></html>";
    mobi.FullName = "Road";
    const std::string prc = palmdb::WriteMobiBook(mobi, error);
    // Half of the PalmDOC file ends somewhere around its middle record, so alpha must be there and
    // gamma must not; beta is left out because part of it may survive. The MobiPocket book loses
    // no words, so its lost entry is a character that its text does not have.
    const struct {
        const char* what;
        std::string file;
        const char* kept;
        const char* lost;
    } books[] = {
        {"PalmDOC cut in half", doc.substr(0, doc.size() / 2), "alpha words", "gamma words"},
        {"MobiPocket cut after its text", prc.substr(0, prc.size() - 90), "MobiPocket words",
         "\x01"},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.what);
        bool failed = true;
        std::string damage;
        // The fourth argument takes the note about the damage. The import still counts as a
        // success, so the failed flag stays off and the note is the way to learn that text is
        // missing.
        const std::string book =
            ConvertPalmToHtml0(session, Source("cut.prc", b.file), failed, &damage);
        EXPECT_FALSE(failed);
        const std::string html = core::ReadWholeFile(book);
        EXPECT_NE(html.find(b.kept), std::string::npos);
        EXPECT_EQ(html.find(b.lost), std::string::npos);
        EXPECT_NE(damage.find("the file is cut short"), std::string::npos) << damage;
        // gtest evaluates what follows the check only when it fails, so the first message is not
        // read from an empty list.
        EXPECT_TRUE(box.Shown.empty()) << box.Shown[0].Message;
        std::filesystem::remove_all(core::ToFsPath(bookFolder));
        core::MakeDir(bookFolder);
    }
}

// A MobiPocket book as another publisher makes it, written byte by byte:
// the later 256-byte MOBI header, uncompressed text records, the metadata
// (author, publisher, title) in its EXTH block and a full name of its own,
// and the text as plain HTML on one line, "<h2>" chapter headings and "<p>"
// paragraphs.
namespace foreign {

// Writes the high byte first, as Palm files have it: 0x1234 gives 12 and then 34. Bits above the
// sixteenth are dropped, which PutU32 relies on for its lower half.
void PutU16(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v >> 16);
    PutU16(out, v & 0xFFFF);
}

// An entry's length includes its own 8 bytes of type and length, and the block's length includes
// its 12 bytes of name, length and count. The filling at the end is not counted. For the single
// entry 524 with "en" the entry is 10 long and the block 22, and two zero bytes bring it to 24.
std::string Exth(const std::vector<std::pair<uint32_t, std::string>>& entries) {
    std::string body;
    for (const auto& [type, data] : entries) {
        PutU32(body, type);
        PutU32(body, static_cast<uint32_t>(8 + data.size()));
        body += data;
    }
    std::string block = "EXTH";
    PutU32(block, static_cast<uint32_t>(12 + body.size()));
    PutU32(block, static_cast<uint32_t>(entries.size()));
    block += body;
    block.append((4 - block.size() % 4) % 4, '\0');
    return block;
}

std::string FirstRecord(const std::string& text, size_t textRecords, const std::string& fullName,
                        const std::string& exth) {
    // The first record is a 16-byte PalmDOC header (2+2+4+2+2+4 as written below), then the MOBI
    // header of this length, the EXTH block and the full name. The offsets set further down are
    // worked out from this order.
    constexpr uint32_t HeaderLength = 256;
    std::string r;
    PutU16(r, 1);  // no compression
    PutU16(r, 0);
    PutU32(r, static_cast<uint32_t>(text.size()));
    PutU16(r, static_cast<uint32_t>(textRecords));
    // The size of a text record, which must agree with the pieces of 4096 that Book cuts the text
    // into.
    PutU16(r, 4096);
    PutU32(r, 0);  // not locked
    std::string mobi(HeaderLength, '\0');
    // Offsets count from the start of the record, and the 16 bytes before the MOBI header are
    // taken off here. So at must lie between 16 and 268; 268 fills the last four bytes of the
    // header, and the string keeps its length because four bytes replace four.
    const auto set = [&](size_t at, uint32_t v) {
        std::string b;
        PutU32(b, v);
        mobi.replace(at - 16, 4, b);
    };
    mobi.replace(0, 4, "MOBI");
    set(20, HeaderLength);
    set(24, 2);
    set(28, 1252);
    set(32, 0x1F2E3D4C);
    set(36, 6);
    // Ten fields, from 40 to 76, are filled with ones.
    for (size_t at = 40; at < 80; at += 4) set(at, 0xFFFFFFFF);
    set(80, static_cast<uint32_t>(textRecords + 1));
    set(84, static_cast<uint32_t>(16 + HeaderLength + exth.size()));
    set(88, static_cast<uint32_t>(fullName.size()));
    set(92, 2057);
    set(104, 6);
    set(108, 0xFFFFFFFF);
    set(128, 0x50);  // EXTH, and a bit of no meaning here
    set(168, 0xFFFFFFFF);
    set(172, 0xFFFFFFFF);
    for (size_t at = 256; at < 272; at += 4) set(at, 0xFFFFFFFF);
    // Field 84 holds 16 + 256 + the size of the EXTH block as the place of the full name, so
    // nothing may be put between these parts without changing it.
    r += mobi + exth + fullName;
    r.append(2, '\0');
    // Fills the record up to a multiple of four; the outer remainder keeps a record that already
    // fits from growing by four.
    r.append((4 - r.size() % 4) % 4, '\0');
    return r;
}

std::string Database(const std::string& name, const std::vector<std::string>& records) {
    // The name field is 32 bytes wide: a shorter name is filled with zeros and a longer one is
    // cut.
    std::string head = name;
    head.resize(32, '\0');
    PutU16(head, 0);
    PutU16(head, 0);
    for (int i = 0; i < 3; ++i) PutU32(head, i < 2 ? 0xC6A1B2C3u : 0);
    for (int i = 0; i < 3; ++i) PutU32(head, 0);
    head += "BOOKMOBI";
    PutU32(head, 0);
    PutU32(head, 0);
    PutU16(head, static_cast<uint32_t>(records.size()));
    // The first record starts after the 78-byte header, 8 bytes for each table entry and a gap of
    // two zero bytes. For three records that is 78 + 24 + 2 = 104. The gap is written after the
    // table and must match the 2 here.
    uint32_t offset = static_cast<uint32_t>(78 + 8 * records.size() + 2);
    for (size_t i = 0; i < records.size(); ++i) {
        PutU32(head, offset);
        PutU32(head, static_cast<uint32_t>(i));
        offset += static_cast<uint32_t>(records[i].size());
    }
    head.append(2, '\0');
    for (const std::string& r : records) head += r;
    return head;
}

std::string Book(const std::string& html, const std::string& author, const std::string& title) {
    std::vector<std::string> records;
    // A text of 10,000 bytes gives pieces of 4096, 4096 and 1808.
    for (size_t at = 0; at < html.size(); at += 4096) records.push_back(html.substr(at, 4096));
    const std::string exth =
        Exth({{100, author}, {101, "L. C. Page & Company"}, {503, title}, {524, "en"}});
    // The number of text records is read before the insertion, while the list holds nothing else.
    // Afterwards the first record is number 0, the text runs from 1 to N, and the closing record
    // added next is N + 1, the number that FirstRecord writes into field 80.
    records.insert(records.begin(), FirstRecord(html, records.size(), title, exth));
    records.push_back(std::string("\xE9\x8E\x0D\x0A", 4));
    return Database("Little_Colonel_s_Hero", records);
}

}  // namespace foreign

// The first chapters of a corpus novel, as "<h2>" headings (the chapter's
// heading and title) and "<p>" paragraphs.
struct CorpusChapters {
    // Html is what goes into the book. Headings and Paragraphs hold the same words without tags,
    // as the expected result to look for afterwards.
    std::string Html;
    std::vector<std::string> Headings, Paragraphs;
};

CorpusChapters FirstChapters(const std::string& txt, int count) {
    CorpusChapters c;
    std::vector<std::string> lines;
    for (size_t at = 0; at < txt.size();) {
        // A last line without a line break ends at the size of the text, and the next start then
        // lies past it and ends the loop. A carriage return before the break is left out: for
        // "ab\r\n" the length is 3 - 0 - 1 = 2. The check end > at keeps an empty line from
        // looking at the line before it.
        const size_t end = std::min(txt.find('\n', at), txt.size());
        lines.push_back(
            core::TrimBlanks(txt.substr(at, end - at - (end > at && txt[end - 1] == '\r'))));
        at = end + 1;
    }
    // Passes over whatever precedes the first chapter. If that line is not found, no headings are
    // collected, and the test stops at its check for three.
    size_t i = 0;
    while (i < lines.size() && lines[i] != "CHAPTER I.") ++i;
    std::string paragraph;
    // Does nothing when no words are waiting, so several blank lines in a row make no empty
    // paragraphs.
    const auto endParagraph = [&] {
        if (paragraph.empty()) return;
        c.Html += "<p>" + paragraph + "</p>";
        c.Paragraphs.push_back(paragraph);
        paragraph.clear();
    };
    for (int chapters = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("CHAPTER ", 0) == 0) {
            endParagraph();
            // Stops at the heading after the last chapter wanted: with a count of 3, at the
            // fourth. The paragraph before it has already been closed.
            if (++chapters > count) break;
            // The title stands two lines below the chapter line, and both are passed over with i
            // += 2 and the step of the loop. A chapter line therefore needs two more lines after
            // it.
            const std::string heading = lines[i] + " " + lines[i + 2];
            if (chapters > 1) c.Html += "<mbp:pagebreak/>";
            c.Html += "<h2>" + heading + "</h2>";
            c.Headings.push_back(heading);
            i += 2;
        } else if (lines[i].empty()) {
            endParagraph();
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + lines[i];
        }
    }
    c.Html = "<html><head><guide></guide></head><body>" + c.Html + "</body></html>";
    return c;
}

// A paragraph as both routes keep it: a word between underscores (which the
// text engine sets in italics) and "--" (its dash) read alike.
std::string Plain(std::string text) {
    // A word written as _word_ and the same word in italic tags both come out as the bare word.
    // The test treats the book and the expected paragraph alike before comparing them.
    for (const char* mark : {"<I>", "</I>", "_"}) core::ReplaceAll(text, mark, "");
    core::ReplaceAll(text, "--", "-");
    return text;
}

TEST_F(PalmImportTest, AMobiPocketBookMadeElsewhereKeepsItsChaptersAuthorAndTitle) {
    const std::string corpus = std::string(FC_CORPUS_DIR) + "/colonel.txt";
    // The novel is not part of the test data, so the test is skipped where it is not installed.
    if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    const CorpusChapters chapters = FirstChapters(core::ReadWholeFile(core::FromFsPath(corpus)), 3);
    ASSERT_EQ(chapters.Headings.size(), 3u);
    const std::string file =
        foreign::Book(chapters.Html, "Annie Fellows Johnston", "The Little Colonel's Hero");
    std::filesystem::copy_file(FC_MAKEDOC8_EXE, core::ToFsPath(dir / "makedoc8"));
    const struct {
        const char* route;
        bool keepFormat;
    } routes[] = {{"keep original format", true}, {"re-format completely", false}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        // The two settings are set as opposites, so each pass takes one route, and nothing set by
        // the pass before is carried over.
        core::Settings().KeepBookFormat = r.keepFormat;
        core::Settings().ReformatHTML = !r.keepFormat;
        bool failed = true;
        const std::string book = ConvertPalmToHtml0(session, Source("colonel.prc", file), failed);
        ASSERT_FALSE(failed);
        const std::string html = core::ReadWholeFile(book);
        EXPECT_NE(html.find(">Annie Fellows Johnston</FONT></H2>"), std::string::npos)
            << html.substr(0, 2000);
        EXPECT_NE(html.find(">The Little Colonel's Hero</FONT></H2>"), std::string::npos);
        // A missing author heading gives npos, the largest value, and fails the comparison too.
        const size_t authorAt = html.find("<H2 id=BookAuthor");
        EXPECT_LT(authorAt, html.find("<H2 id=BookTitle"));
        size_t from = 0;
        for (const std::string& heading : chapters.Headings) {
            const size_t title = html.find("<SPAN id=title>", from);
            ASSERT_NE(title, std::string::npos) << heading;
            const size_t end = html.find("</SPAN>", title);
            EXPECT_NE(html.substr(title, end - title).find(heading), std::string::npos)
                << html.substr(title, end - title);
            from = end;
        }
        const std::string plain = Plain(html);
        // The opening of a closing tag right behind the words means that the paragraph must end
        // there; one that ran on into the next paragraph would not be found.
        for (const std::string& p : chapters.Paragraphs)
            EXPECT_NE(plain.find(Plain(p) + "</"), std::string::npos) << p;
        std::filesystem::remove_all(core::ToFsPath(bookFolder));
        core::MakeDir(bookFolder);
    }
}

// The suite's own MobiPocket book, with its author and title and without:
// a chapter's heading comes back a title (never the book's author or
// title), a part's heading one level below it a subtitle, a centred line
// of separators a subtitle too, and the credit lines that end the book no
// heading at all.
TEST_F(PalmImportTest, TheSuitesMobiPocketBookKeepsItsHeadingsAndNoCreditHeading) {
    // Kept apart from the body so that the same chapters can be imported with and without it.
    // Without it, the first large heading in the book is that of a chapter, which must not be
    // taken for the author.
    const std::string head = "<H2 align=center>Ann Lee</H2><BR><H2 align=center>The Road</H2><BR>";
    const std::string body =
        "<H3 align=center><B>Part One</B></H3><BR><H2 align=center class=chapter><B>I</B></H2>"
        "<BR><DIV align=justify>Text of the first chapter.</DIV>"
        "<DIV align=center><B>* * *</B></DIV><DIV align=justify>More text.</DIV>\r\n"
        "<H2 align=center class=chapter><B>II</B></H2><BR><DIV align=justify>Text.</DIV>"
        "\r\n<BR>\r\n<DIV align=center>This file was created with<BR>\r\n"
        "Foliocrafter program<BR>\r\nmail@example.org<BR>\r\n04.05.2001</DIV></BODY></HTML>";
    for (const bool headed : {true, false}) {
        SCOPED_TRACE(headed ? "with its author and title" : "without");
        InstallTool("<HTML><BODY>" + (headed ? head : "") + body);
        bool failed = true;
        const std::string html = core::ReadWholeFile(Import("prc", failed));
        ASSERT_FALSE(failed);
        std::vector<std::string> headings;
        for (size_t at = html.find("<SPAN id="); at != std::string::npos;
             at = html.find("<SPAN id=", at + 1)) {
            // The search text is 9 characters long, so the kind runs from there to the closing
            // bracket: for a title that is 14 - 9 = 5 characters. Spans with other ids are passed
            // over.
            const std::string kind = html.substr(at + 9, html.find('>', at) - at - 9);
            if (kind == "title" || kind == "subtitle")
                headings.push_back(
                    kind + " " +
                    textlib::StripMarkup(html.substr(at, html.find("</SPAN>", at) - at - 2), ""));
        }
        // Comparing the whole list checks order and number as well as words, so a credit line
        // taken for a heading would fail here.
        EXPECT_EQ(headings, (std::vector<std::string>{"subtitle Part One", "title I",
                                                      "subtitle * * *", "title II"}));
        EXPECT_EQ(html.find("04.05.2001"), std::string::npos);
        // The author's heading must be there exactly when the book brought one.
        EXPECT_EQ(html.find("<H2 id=BookAuthor") != std::string::npos, headed);
    }
}
}  // namespace
}  // namespace importers

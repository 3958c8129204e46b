/*
 * Checks how the facts shown for a book are gathered: its bytes are brought to Windows-1251,
 * cleaned of markup and cut into a few short lines, while author, title, genre and series come
 * from the format's own description. The early tests take the steps singly, and later ones run
 * whole readers on small files written to a temporary folder. Outside programs are replaced by a
 * shell script or a fake office, except in the last test, which needs a real suite. Several tests
 * fill the row beforehand, because a reader that finds nothing must leave certain fields alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bookdoc/OwnBookFile.h"
#include "convert/DocTextReader.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "multibook/BookInfo.h"
#include "platform/office/FakeOffice.h"
#include "platform/winapi/CodePages.h"

namespace {

using multibook::BuildWin1251Table;

// The Russian sample in Windows-1251 and in the encodings it is detected in.
const std::string RussianUtf8 =
    "Лев Толстой\nВойна и мир\nТом первый\nЕще в начале года князь Василий "
    "приехал в Петербург, а я читала ему письма.";

// Goes through Windows-1251 first, so the sample holds only characters that page has, and
// converting back can give exactly the same bytes.
std::string Cp(int codePage) {
    const std::string ansi = core::AnsiText(RussianUtf8);
    return winapi::ConvertCodePage(ansi, 1251, codePage);
}

// The match is on the exact letters of the extension: "HTM" in capitals is unknown, as is an empty
// extension.
TEST(InputKind, ByExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"html0", "Foliocrafter"}, {"shtml", "HTML"},  {"xhtml", "HTML"},
        {"HTM", "unknown"},        {"pdf", "unknown"}, {"", "unknown"},
        {"zip", "Archve"},         {"pdb", "Palm"},    {"fb2", "VuviderBook"}};
    for (const auto& [ext, kind] : cases) EXPECT_EQ(multibook::GetInputKind(ext), kind) << ext;
}

// Every letter of the four tables agrees with the code page's published
// correspondence with Windows-1251; the rest is as the tables fix it.
TEST(Win1251Tables, LettersFollowTheCodePagesAndTheRestIsFixed) {
    struct Case {
        const char* Charset;
        int CodePage;
        // Byte ranges with both ends included; a letter standing apart from the alphabet is a run
        // of one, such as 163 and 179 in KOI8-R.
        std::vector<std::pair<int, int>> LetterRuns;
        std::vector<std::pair<int, int>> Fixed;  // byte, table value
    };
    const std::vector<Case> cases = {
        {"Koi8r",
         20866,
         {{192, 255}, {163, 163}, {179, 179}},
         {{128, 0}, {129, 124}, {130, 32}, {154, 160}, {191, 169}, {65, 65}}},
        {"iso",
         28595,
         {{176, 239}, {161, 161}, {241, 241}},
         {{160, 160}, {162, 32}, {173, 173}, {240, 185}, {253, 167}, {255, 32}}},
        {"CP866",
         866,
         {{128, 175}, {224, 241}},
         {{176, 32}, {196, 151}, {249, 149}, {252, 185}, {255, 160}, {251, 32}}},
        {"MacCyr",
         10007,
         {{128, 159}, {224, 254}, {221, 223}},
         {{160, 32}, {169, 169}, {202, 160}, {208, 150}, {215, 132}, {255, 164}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Charset);
        const multibook::Win1251Table table = BuildWin1251Table(c.Charset);
        // The ASCII half must map to itself, or markup and Latin text would be damaged along with
        // the conversion.
        for (int i = 0; i < 128; ++i) EXPECT_EQ(table[i], i);
        for (const auto& [from, to] : c.LetterRuns)
            for (int b = from; b <= to; ++b) {
                const std::string in(1, static_cast<char>(b));
                // The expected value comes from the platform's code page conversion, one byte at a
                // time, so the table is not checked against a second handwritten list.
                const std::string want = winapi::ConvertCodePage(in, c.CodePage, 1251);
                ASSERT_EQ(want.size(), 1u);
                EXPECT_EQ(table[b], static_cast<unsigned char>(want[0])) << b;
            }
        for (const auto& [b, value] : c.Fixed) EXPECT_EQ(table[b], value) << b;
    }
    // Charset names are matched with their letter case: "koi8r" is not "Koi8r" and gives the same
    // table as a value-initialized one.
    EXPECT_EQ(BuildWin1251Table("koi8r"), multibook::Win1251Table{});
}

TEST(InfoCharset, DetectsAndConvertsByTheBookLanguage) {
    const std::string ansi = core::AnsiText(RussianUtf8);
    struct Case {
        const char* Name;
        std::string Text;
        const char* Language;
        std::string Expected;
    };
    // The language decides how the text is treated. German and Polish samples come back byte for
    // byte, tags and entities included, and so does a very short Russian one. The English sentence
    // without a single "a" is judged not to be English and gives nothing, while "A cat and a dog
    // sat." passes and loses its markup. Mac Cyrillic is recognized even when the book is said to
    // be English.
    const std::vector<Case> cases = {
        {"KOI8-R", Cp(20866), "Russian", ansi},
        {"CP866", Cp(866), "Russian", ansi},
        {"ISO-8859-5", Cp(28595), "Russian", ansi},
        {"Mac Cyrillic", Cp(10007), "English", ansi},
        {"UTF-8", RussianUtf8, "Russian", ansi},
        {"Windows-1251", ansi, "Russian", ansi},
        {"KOI8-R in German", "<b>" + Cp(20866), "German", "<b>" + Cp(20866)},
        {"KOI8-R in Polish", Cp(20866) + "&amp;", "Polish", Cp(20866) + "&amp;"},
        {"short", "<i>x</i>&", "Russian", "<i>x</i>&"},
        {"English without enough a", "Wind of the North. Yes, it is so! Hmm.", "English", ""},
        {"English", "<p>A cat and a dog sat.</p>&nbsp;", "English", "A cat and a dog sat."},
        {"tags and entities only", "<p></p><br>&nbsp;&amp;", "Russian", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multibook::DetectAndConvertInfoText(c.Text, c.Language), c.Expected) << c.Name;
}

TEST(InfoLines, PicksShortLinesWithoutMarkers) {
    // One line for each rule: 79 characters pass and 80 do not; a lone carriage return also ends a
    // line, so "ab" stays and the single letter "c" is dropped; the library line, the dated line
    // and the blank one go too.
    std::string text = std::string(79, 'x') + "\r\n" + std::string(80, 'y') + "\n" + "ab\r" +
                       "c\n" + "  Public LIBRARY of books\n" + "written 12/05/1905\n   \n";
    for (int i = 1; i <= 25; ++i) text += "Line number " + std::to_string(i) + "\n";
    const std::vector<std::string> lines =
        multibook::SplitInfoLines(multibook::PickInfoLines(text));
    // Twenty lines is the limit: the two kept from the start of the text leave room for 18 of the
    // 25 numbered ones.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], std::string(79, 'x'));
    EXPECT_EQ(lines[1], "ab");
    EXPECT_EQ(lines[2], "Line number 1");
    EXPECT_EQ(lines[19], "Line number 18");
    const std::string picked = multibook::PickInfoLines("one\ntwo");
    // Each picked line ends with a zero byte, the last one too. The length 8 is given because a
    // string built from the literal alone would stop at the first zero.
    EXPECT_EQ(picked, std::string("one\0two\0", 8));
}

TEST(InfoLines, HtmlReaderTurnsBlocksIntoLines) {
    core::TempProgramFolder folder;
    // The number of blocks matters: with 20 the reader gives each its own line, with 19 it does
    // not.
    auto page = [](int blocks) {
        std::string html = "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>\r\n";
        for (int i = 0; i < blocks; ++i) html += "<P>para " + std::to_string(i) + "</P>";
        return html + "</BODY></HTML>";
    };
    const std::string many = folder / "many.html";
    core::WriteWholeFile(many, page(20));
    std::vector<std::string> lines = multibook::SplitInfoLines(
        multibook::PickInfoLines(multibook::ReadHtmlInfoText(many, 10000)));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "para 0");
    EXPECT_EQ(lines[1], "para 1");
    const std::string few = folder / "few.html";
    core::WriteWholeFile(few, page(19));
    // Fewer than 20 blocks: the page's own line breaks stand, the blocks share a line.
    EXPECT_NE(multibook::ReadHtmlInfoText(few, 10000).find("para 0 para 1 para 2"),
              std::string::npos);

    const std::string head = folder / "head.html";
    // substr(6) cuts the opening <HTML> from the page, since the text before it already supplies
    // one.
    core::WriteWholeFile(
        head, "<HTML><HEAD>\r\n<TITLE>Long Night</TITLE>\r\n</HEAD>" + page(20).substr(6));
    EXPECT_NE(multibook::ReadHtmlInfoText(head, 10000).find("Long Night"), std::string::npos);

    // The angle brackets come back as the single quotation marks 0x8B and 0x9B, so the text cannot
    // be taken for a tag later. In the last case the unknown entity vanishes and the two hard
    // spaces shrink to one. The "\x8B" literal is split from "b" because b is a hex digit and
    // would be read as part of the escape.
    const std::pair<const char*, std::string> entities[] = {
        {"&lt;b&gt;",
         "\x8B"
         "b\x9B"},
        {"&plusmn;", "\xB1"},
        {"&micro;", "i"},
        {"&macr;", "\x97;"},
        {"a&nbsp;&nbsp;&zzz;b", "a b"},
    };
    for (const auto& [entity, expected] : entities) {
        const std::string path = folder / "e.txt.html";
        core::WriteWholeFile(path, entity);
        EXPECT_EQ(multibook::ReadHtmlInfoText(path, 10000), expected) << entity;
    }
    // A missing file gives empty text rather than an error.
    EXPECT_EQ(multibook::ReadHtmlInfoText(folder / "gone.html", 10000), "");
}

// Keeps the texts of all panels in one list, with the panel number in front, so a test can check
// the order across panels.
class RecordedStatus : public multibook::IInfoStatus {
  public:
    std::vector<std::string> Seen;
    void ShowInfoStatus(int panel, const std::string& text) override {
        Seen.push_back(std::to_string(panel) + ":" + text);
    }
};

TEST(InfoLines, GetBookInfoReadsByTypeAndEmptiesTheStatus) {
    core::TempProgramFolder folder;
    const std::string txt = folder / "book.txt";
    core::WriteWholeFile(txt, "<b>Anna Karenina</b>\r\nby a writer\r\n");
    RecordedStatus status;
    multibook::BookInfoFields row;
    multibook::GetBookInfo(txt, "txt", "English", row, &status);
    EXPECT_EQ(multibook::SplitInfoLines(row.BookStart),
              (std::vector<std::string>{"Anna Karenina", "by a writer"}));
    // The empty texts at the end clear both panels, so no progress message is left standing after
    // the read.
    EXPECT_EQ(status.Seen, (std::vector<std::string>{"2:...detecting charset...", "1:", "2:"}));
    // A missing file keeps the row's lines; a type without a reader empties them.
    multibook::GetBookInfo(folder / "gone.txt", "txt", "English", row);
    EXPECT_FALSE(row.BookStart.empty());
    multibook::GetBookInfo(txt, "pdf", "English", row);
    EXPECT_EQ(row.BookStart, "");
}

}  // namespace

namespace {

// The padding goes in front of the description, so a large one pushes the description out of the
// part of the file that is read.
std::string Fb2Book(const std::string& description, size_t padding = 0) {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<VuviderBook>" +
           std::string(padding, ' ') + "<description>" + description +
           "</description><body><p>The harbour was quiet.</p></body></VuviderBook>";
}

TEST(BookFields, Fb2DescriptionFillsTheRow) {
    core::TempProgramFolder folder;
    std::string genres;
    // One genre more than the row takes: the expected text stops at g20.
    for (int i = 1; i <= 21; ++i) genres += "<genre>g" + std::to_string(i) + "</genre>";
    struct Case {
        const char* Name;
        std::string Description;
        multibook::BookInfoFields Expected;
    };
    // The outer spaces are trimmed but the double space inside the title stays, whereas the
    // sequence name "Long  Roads" comes out with a single one.
    const std::string title = "<book-title> Night  Train </book-title>";
    // A sequence with a number is written as "(name - number)", one without as the bare name. An
    // author with only a nickname is left out, so "Ames" stands alone with no comma. An author
    // under document-info does not count, and the row keeps the one it had.
    const std::vector<Case> cases = {
        {"two authors, a numbered sequence, 21 genres",
         "<title-info>" + genres +
             "<author><first-name>Ivan</first-name><middle-name>S.</middle-name>"
             "<last-name>Petrov</last-name></author><author><last-name>Smith</last-name></author>" +
             title + "<sequence name=\"Long  Roads\" number=\"2\"/></title-info>",
         {"", "Ivan S. Petrov, Smith", "Night  Train",
          "g1, g2, g3, g4, g5, g6, g7, g8, g9, g10, g11, g12, g13, g14, g15, g16, g17, g18, g19, "
          "g20",
          "(Long Roads - 2)"}},
        {"a nickname-only author first, a sequence without number",
         "<title-info><genre>prose</genre><author><nickname>zed</nickname></author>"
         "<author><last-name>Ames</last-name></author>" +
             title + "<sequence name=\"Roads\"/></title-info>",
         {"", "Ames", "Night  Train", "prose", "Roads"}},
        {"no title-info",
         "<document-info><author>x</author></document-info>",
         {"", "kept", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder / "b.fb2";
        core::WriteWholeFile(path, Fb2Book(c.Description));
        multibook::BookInfoFields row{"", "kept", "", "", ""};
        const std::string text = multibook::ReadFb2Info(path, 20000, row);
        EXPECT_NE(text.find("The harbour was quiet."), std::string::npos);
        EXPECT_EQ(row.Author, c.Expected.Author.empty() ? "kept" : c.Expected.Author);
        EXPECT_EQ(row.Title, c.Expected.Title);
        EXPECT_EQ(row.Genre, c.Expected.Genre);
        EXPECT_EQ(row.Serie, c.Expected.Serie);
    }
    // A description that ends beyond the bytes read gives no fields.
    const std::string far = folder / "far.fb2";
    // With 20000 spaces ahead of it the description begins past the 20000 bytes read, so even its
    // opening tag is not seen.
    core::WriteWholeFile(far, Fb2Book("<title-info>" + title + "</title-info>", 20000));
    multibook::BookInfoFields row;
    multibook::ReadFb2Info(far, 20000, row);
    EXPECT_EQ(row.Title, "");
}

TEST(BookFields, OwnBookFileHeaderAndBodyPlainOrPacked) {
    core::TempProgramFolder folder;
    const std::string body =
        "<HTML><BODY><H2>Long Night</H2><DIV>First&nbsp;line</DIV><DIV>Second "
        "line</DIV></BODY></HTML>";
    const std::string source = folder / "body.html";
    core::WriteWholeFile(source, body);
    // The first field is left empty, and the header then must not wipe the author already in the
    // row.
    bookdoc::FcHeaderFields fields{"", "The Title", "prose", "English", "", "", "Roads"};
    const std::string plain = folder / "plain.html0";
    // The picture block after the page must not reach the lines; the exact comparison below would
    // show it.
    core::WriteWholeFile(plain, bookdoc::MakeFcFileHeader(fields, false) + body +
                                    "<!FcPictureData name=a.jpg>xyz<!/FcPictureData>");
    const std::string packed = folder / "packed.html0";
    ASSERT_TRUE(bookdoc::WriteCompressedFcFile(source, packed, "", fields));
    std::vector<std::string> seen;
    // Both forms of the file hold the same header and body, so one set of expectations serves for
    // the plain and the packed one.
    for (const std::string& path : {plain, packed}) {
        SCOPED_TRACE(path);
        multibook::BookInfoFields row{"", "kept author", "", "", ""};
        // German: the lines as the reader gives them, no letter shares judged.
        multibook::GetBookInfo(path, "html0", "German", row);
        EXPECT_EQ(row.Author, "kept author");
        EXPECT_EQ(row.Title, "The Title");
        EXPECT_EQ(row.Genre, "prose");
        EXPECT_EQ(row.Serie, "Roads");
        const std::vector<std::string> lines = multibook::SplitInfoLines(row.BookStart);
        // Each block has a line of its own although the page has only three, unlike the plain HTML
        // reader with few blocks, and the hard space becomes an ordinary one.
        EXPECT_EQ(lines, (std::vector<std::string>{"Long Night", "First line", "Second line"}));
    }
}

}  // namespace

namespace {

class LitReader : public ::testing::Test {
  protected:
    // Puts a shell script in the program folder under the converter's name. The stream is a
    // temporary that closes at the end of its statement, so the script is fully written before it
    // is made executable and run.
    void Tool(const std::string& body) {
        const std::string program = folder_.Fs() + "/clit12a";
        std::ofstream(program) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // The folder the reader unpacks into; the tests expect it to be gone after success, a missing
    // tool and a time-out alike.
    std::string Work() const {
        return core::ToFsPath(core::JoinPath(core::InstanceWorkFolder(), "UnpackedHtmls"));
    }
    core::TempProgramFolder folder_;
};

TEST_F(LitReader, ManifestGivesAuthorAndTitleInTheBookCodePage) {
    const std::string book = folder_ / "b.lit";
    core::WriteWholeFile(book, "not really a lit book");
    // The script notes its arguments and current folder one to a line, then writes the manifest
    // into the folder given as its second argument. The quoted END keeps the shell from changing
    // anything in the XML.
    Tool("printf '%s\\n' \"$@\" \"$(pwd)\" > '" + folder_.Fs() + "/args.txt'\n" +
         "cat > \"$2/book.opf\" <<'END'\n<package><dc:Title>Night&#160;Train</dc:Title>"
         "<dc:Creator file-as=\"Ivanova\" role=\"aut\">&#1040;&#1085;&#1085;&#1072; "
         "Ivanova</dc:Creator></package>\nEND\n");
    // Old values everywhere show what is replaced: author and title change, while the genre, which
    // this manifest lacks, stays.
    multibook::BookInfoFields row{"", "old", "old", "g", "s"};
    EXPECT_EQ(multibook::ReadLitInfo(book, row, nullptr), "");
    EXPECT_EQ(row.Author, core::AnsiText("Анна Ivanova"));
    EXPECT_EQ(row.Title, "Night Train");
    EXPECT_EQ(row.Genre, "g");
    std::ifstream in(folder_.Fs() + "/args.txt");
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    // The tool is started inside the work folder, the third line being its current folder, and so
    // gets the book by the bare name tmp.lit.
    EXPECT_EQ(args, (std::vector<std::string>{"tmp.lit", Work(), Work()}));
    EXPECT_FALSE(std::filesystem::exists(Work()));
}

TEST_F(LitReader, MissingOrHangingToolGivesNoFields) {
    const std::string book = folder_ / "b.lit";
    core::WriteWholeFile(book, "x");
    multibook::BookInfoFields row{"", "old", "old", "", ""};
    // No script has been written yet, so this is the run with the tool missing.
    multibook::ReadLitInfo(book, row, nullptr);
    EXPECT_EQ(row.Author, "old");
    EXPECT_FALSE(std::filesystem::exists(Work()));

    // Writes its manifest, then hangs: ended at the time-out, nothing taken.
    Tool("echo '<dc:Title>Late</dc:Title>' > \"$2/book.opf\"\nexec sleep 30\n");
    const auto started = std::chrono::steady_clock::now();
    multibook::ReadLitInfo(book, row, nullptr, 1);
    // Well under the script's 30 seconds, so passing means the tool was stopped, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    // The manifest was already complete, yet a run that had to be ended gives no title.
    EXPECT_EQ(row.Title, "old");
    EXPECT_FALSE(std::filesystem::exists(Work()));
}

TEST(LitEntities, CyrillicAndHighBytes) {
    // Russian letters 1040 to 1103 fall on bytes 192 to 255, a shift of 848, so 1040 gives 0xC0
    // and 1103 gives 0xFF; 1025 and 1105 lie outside that run. 160 becomes a named entity and 150
    // its own byte, while 168 and 65 stay as written.
    EXPECT_EQ(multibook::DecodeLitEntities("&#1040;&#1103;&#1025;&#1105;&#160;&#150;&#168;&#65;"),
              "\xC0\xFF\xA8\xB8&nbsp;\x96&#168;&#65;");
}

}  // namespace

namespace {

// A Word 6/95 file: identifier at 512, the 32-bit count at 564, the text at 1280.
std::string Word6(const std::string& text, int32_t count, unsigned char identifier = 220) {
    std::string file(1280, '\0');
    file[512] = static_cast<char>(identifier);
    // Stored low byte first: 4000, or 0xFA0, becomes A0 0F 00 00, and -5 becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i) file[564 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return file + text;
}

TEST(DocReader, ReadsTheStartOfWord6Text) {
    core::TempProgramFolder folder;
    const std::string long_(4000, 'w');
    struct Case {
        const char* Name;
        std::string File;
        std::string Expected;
    };
    // The count in the header is not relied on: a negative one gives no text, and 100000 with five
    // bytes present gives just those five. Another identifier gives nothing. Of the control codes,
    // 0x0B becomes a line break with an extra newline and a space, a carriage return becomes a
    // full line break, 0x1F vanishes and 0x07 leaves a space.
    const std::vector<Case> cases = {
        {"beyond the limit", Word6(long_, 4000), std::string(3000, 'w')},
        {"another generation", Word6("text", 4, 236), ""},
        {"manual line break, paragraph, control codes",
         Word6("a\x0B"
               "b\rc\x1F"
               "d\x07",
               9),
         "a\r\n\n b\r\ncd "},
        {"a negative count", Word6("text", -5), ""},
        {"a count past the end", Word6("short", 100000), "short"},
    };
    for (const Case& c : cases) {
        const std::string path = folder / "d.doc";
        core::WriteWholeFile(path, c.File);
        EXPECT_EQ(convert::ReadDocTextStart(path, 3000), c.Expected) << c.Name;
    }
}

}  // namespace

namespace {

class OfficeReaders : public ::testing::Test {
  protected:
    core::TempProgramFolder folder_;
};

TEST_F(OfficeReaders, WordOnlyWhenAskedAndRtfAlwaysThroughTheSuite) {
    office::FakeOffice fake;
    fake.State.Outputs[office::FormatText] = "Anna Karenina\r\nA Novel at Last\r\n";
    const std::string doc = folder_ / "later.doc";
    core::WriteWholeFile(doc, Word6("x", 1, 236));  // not one the direct reader reads
    multibook::BookInfoFields row;
    multibook::GetBookInfo(doc, "doc", "English", row);
    EXPECT_EQ(row.BookStart, "");
    // With the default options an unreadable document just gives no lines, and the office program
    // is not touched.
    EXPECT_TRUE(fake.State.Calls.empty());

    RecordedStatus status;
    // The same file and row again, now with the options that allow the office program.
    multibook::GetBookInfo(doc, "doc", "English", row, &status, {true, true});
    EXPECT_EQ(multibook::SplitInfoLines(row.BookStart),
              (std::vector<std::string>{"Anna Karenina", "A Novel at Last"}));
    // Stops the test here if there are fewer calls, since the next checks index into the list.
    ASSERT_GE(fake.State.Calls.size(), 3u);
    // The text is asked for in Windows-1251, the encoding the picked lines are kept in.
    EXPECT_EQ(fake.State.Calls[1], "SaveEncoding 1251");
    EXPECT_NE(fake.State.Calls[2].find("TextFromWord.txt 3"), std::string::npos);
    EXPECT_EQ(status.Seen.front(), "1:later");
    EXPECT_NE(std::find(status.Seen.begin(), status.Seen.end(),
                        "2:...getting book info with Word: extracting text..."),
              status.Seen.end());
    // The folder for the extracted text is removed once the lines are taken.
    EXPECT_FALSE(std::filesystem::exists(
        core::ToFsPath(core::JoinPath(core::InstanceWorkFolder(), "InfoText"))));

    const std::string rtf = folder_ / "b.rtf";
    core::WriteWholeFile(rtf, "{\\rtf1 Anna}");
    // No options are passed here, yet the two lines of the fake's text arrive: RTF does not wait
    // to be asked for.
    multibook::GetBookInfo(rtf, "rtf", "English", row);
    EXPECT_EQ(multibook::SplitInfoLines(row.BookStart).size(), 2u);

    fake.State.Installed = false;
    EXPECT_EQ(multibook::ReadRtfText(rtf), "");
}

TEST_F(OfficeReaders, TheRealSuiteSavesAnRtfAsText) {
    // Without an installed suite there is nothing to check, so the test is reported as skipped
    // rather than failed.
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "no office suite here";
    const std::string rtf = folder_ / "real.rtf";
    core::WriteWholeFile(
        rtf, "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Harbour Tales\\par A Novel\\par}");
    const std::string text = multibook::ReadRtfText(rtf);
    // Only the words are looked for, since line ends and spacing are up to the suite.
    EXPECT_NE(text.find("Harbour Tales"), std::string::npos) << text;
    EXPECT_NE(text.find("A Novel"), std::string::npos);
}

}  // namespace

#include <filesystem>
#include <string>

#include "core/CoreState.h"
#include "importers/PalmImport.h"
#include "importers/tests/ImportFixture.h"
#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"

namespace importers {
namespace {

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
        core::WriteWholeFile(dir / "output.txt", output);
        WriteFakeTool(
            "makedoc8.exe",
            output.empty() ? "" : "cp '" + core::ToFsPath(dir / "output.txt") + "' Tmp.txt\n");
    }
    std::string Import(const std::string& extension, bool& failed) {
        return ConvertPalmToHtml0(Source("book." + extension, "packed"), failed);
    }
};

TEST_F(PalmImportTest, RoutesByExtensionOutputAndSettings) {
    core::SettingsState& s = core::Settings();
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
        bool failed = true;
        const std::string book = Import(c.extension, failed);
        EXPECT_FALSE(failed);
        ASSERT_EQ(book, core::JoinPath(bookFolder, "book.html0"));
        const std::string html = core::ReadWholeFile(book);
        EXPECT_EQ(RecordedArguments(), std::string("-d -b tmp.") + c.extension + " Tmp.txt\n");
        const std::string route = c.route;
        if (route == "as is") {
            EXPECT_EQ(html, PalmHtml);
        } else if (route == "html") {
            for (const char* part :
                 {"<H2 id=BookAuthor align=center>Ann Lee</H2>",
                  "<H2 id=BookTitle align=center>The Road</H2>", "<H2 align=center>Part One</H2>",
                  "<SPAN id=title><DIV align=center><FONT color=#001950>Chapter One</FONT></DIV>",
                  "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The first paragraph is here.</DIV>",
                  "<DIV align=justify>A quoted paragraph.</DIV>", "<P>a fragment</P>",
                  "</BODY></HTML>"})
                EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
            for (const char* gone : {"<STYLE>", "<hr", "filepos", "<HEAD>", "<TITLE>"})
                EXPECT_EQ(html.find(gone), std::string::npos) << gone << "\n" << html;
        } else {
            EXPECT_NE(html.find(">Ann Lee</FONT></H2>"), std::string::npos) << html;
            EXPECT_NE(html.find(">The Road</FONT></H2>"), std::string::npos) << html;
            EXPECT_NE(html.find("The first paragraph is here."), std::string::npos) << html;
            EXPECT_EQ(html.find("dc:Title"), std::string::npos) << html;
        }
    }
}

TEST_F(PalmImportTest, BookHeadAndTextPreparation) {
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
    std::string text = std::string("<metadata>skip me</metadata><p>one\x01\x05\x08") +
                       "\xA0two&#160;three&nbsp;four\t\x09</p>";
    PreparePalmText(text, {"Ann Lee", "The Road"});
    EXPECT_EQ(text, "Ann Lee\r\nThe Road\r\none two three four\t\t");
}

TEST_F(PalmImportTest, StyleBlocksGoOverLinesAndAnUnclosedOneStays) {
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
    for (const bool withTool : {false, true}) {
        SCOPED_TRACE(withTool ? "tool writes nothing" : "no tool");
        if (withTool) InstallTool("");
        box.Shown.clear();
        bool failed = false;
        EXPECT_EQ(Import("pdb", failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Shown.size(), 1u);
        EXPECT_NE(box.Shown[0].Message.find("cannot unpack Palm-file"), std::string::npos);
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
            ConvertPalmToHtml0(Source("book." + std::string(b.extension), b.file), failed);
        EXPECT_FALSE(failed);
        EXPECT_NE(core::ReadWholeFile(book).find(b.words), std::string::npos);
        EXPECT_TRUE(box.Shown.empty());
        std::filesystem::remove_all(core::ToFsPath(bookFolder));
        core::MakeDir(bookFolder);
    }
    std::string damaged = books[2].file;
    damaged.resize(damaged.size() - 90);
    for (const std::string& file : {damaged, std::string(400, 'x')}) {
        box.Shown.clear();
        bool failed = false;
        EXPECT_EQ(ConvertPalmToHtml0(Source("broken.prc", file), failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Shown.size(), 1u);
        EXPECT_NE(box.Shown[0].Message.find("cannot unpack Palm-file"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(core::ToFsPath(bookFolder)));
    }
}

}  // namespace
}  // namespace importers

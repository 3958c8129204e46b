#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/FileSizeLimit.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/PassedIn.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/Transforms.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/tests/Fb2Fixture.h"
#include "importers/Fb2Body.h"
#include "importers/Fb2Import.h"
#include "importers/ImportersHooks.h"
#include "platform/archive/ZipArchive.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDom.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace {

std::string MakeFixturePath(const std::string& name) {
    return std::string(FC_TEST_DATA) + "/make/" + name;
}

// The binaries' Base64 text depends on the picture library's encoder; the
// golden files hold a stand-in.
std::string WithoutBinaryData(std::string text) {
    static const std::regex binary("(<binary [^>]*>)[A-Za-z0-9+/=]+(\r\n</binary>)");
    return std::regex_replace(text, binary, "$1BASE64$2");
}

// The notes of a book read back, cut out as the program's editing operations
// cut them; the import's other passes stay without an implementer.
class NotesCutter : public importers::IImportTextEditing {
  public:
    std::string ExtractFb2NotesBlock(std::string& fb2) override {
        return editops::ExtractFb2NotesBlock(fb2);
    }
};

class Fb2Make : public fb2test::Fb2BookFixture {
  protected:
    void SetUp() override {
        Fb2BookFixture::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Clock().FixedNow = core::DateTime{2026, 5, 4, 10, 0, 0};
        textlib::TextLib().OwnDocumentCharset = "windows-1251";
        outFolder_ = program_ / "out";
        core::Settings().Fb2OutputFolder = outFolder_;
        core::CurrentBookFile() = core::JoinPath(bookFolder_, "book.htm");
        core::WriteWholeFile(core::CurrentBookFile(),
                             core::ReadWholeFile(MakeFixturePath("book.htm")));
        cover_ = AddPicture("cover.jpg", "JPEG");
        AddPicture("ship.png", "PNG");
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::ResetClock();
        core::ResetSettings();
        core::CurrentBookFile().clear();
        textlib::TextLib().OwnDocumentCharset = "windows-1251";
        Fb2BookFixture::TearDown();
    }
    // The prologue the window writes for the fixture book.
    std::string Description() {
        fb2::BookFacts facts;
        facts.Title = "The Sea Road";
        facts.Authors = {{"Ivan", "", "Petrov"}};
        facts.SeriesName = "Sea Tales";
        facts.SeriesNumber = "2";
        facts.LanguageCode = "en";
        facts.DefaultGenre = "adventure";
        facts.DateText = "04.05.2026";
        facts.DateValue = "2026-05-04";
        facts.DocumentId = "FC-0001";
        fb2::PageRequest page;
        page.Values = fb2::DescriptionFromBook(facts);
        fb2::PagePieces pieces = fb2::BuildFb2PagePieces(page);
        return fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(cover_));
    }
    fb2::MakeBookRequest Request(const std::string& name = "sea road") {
        fb2::MakeBookRequest request;
        request.FileNameText = name;
        request.DescriptionText = Description();
        request.CoverPath = cover_;
        request.CoverImgTag = "<IMG src=\"cover.jpg\">";
        return request;
    }
    std::string Made(const std::string& name) {
        return core::ReadWholeFile(core::JoinPath(outFolder_, name));
    }
    core::ScriptedMsgBox box_;
    std::string outFolder_, cover_;
};

void ExpectCleanLayout(const std::string& text) {
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n "), std::string::npos);
    EXPECT_EQ(text.find("  "), std::string::npos);
    for (size_t at = text.find("</binary>"); at != std::string::npos;
         at = text.find("</binary>", at + 1)) {
        EXPECT_EQ(text.compare(at - 2, 2, "\r\n"), 0);
        EXPECT_EQ(text.compare(at + 9, 2, "\r\n"), 0);
    }
}

TEST_F(Fb2Make, GoldenFiles) {
    const struct {
        const char* Golden;
        int Utf8;
        int NoLineEnds;
    } cases[] = {{"sea.cp1251.fb2", 0, 0}, {"sea.utf8.fb2", 1, 0}, {"sea.nolineends.fb2", 0, 1}};
    for (const auto& c : cases) {
        core::Settings().Fb2Utf8Output = static_cast<core::SettingsFlag>(c.Utf8);
        core::Settings().Fb2RemoveLineEnds = static_cast<core::SettingsFlag>(c.NoLineEnds);
        core::StatusLogWindow status;
        core::DeleteFiles(core::JoinPath(outFolder_, "sea road.fb2"));
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request());
        ASSERT_EQ(result.Outcome, fb2::MakeOutcome::Saved) << c.Golden;
        // The steps are told as the program's status texts are, from the dots.
        EXPECT_EQ(status.shown.rfind("...converting html to fb2: coding cover picture...|"
                                     "...converting html to fb2: removing non-used tags...|",
                                     0),
                  0u)
            << status.shown.substr(0, 200);
        const std::string made = Made("sea road.fb2");
        if (std::getenv("FC_WRITE_GOLDEN"))
            core::WriteWholeFile(MakeFixturePath(c.Golden), WithoutBinaryData(made));
        EXPECT_EQ(WithoutBinaryData(made), core::ReadWholeFile(MakeFixturePath(c.Golden)))
            << c.Golden;
        ExpectCleanLayout(made);
        EXPECT_EQ(core::CountSubstring(made, "id=\"cover.jpg\"", true), 1) << c.Golden;
        EXPECT_TRUE(xml::ParseXmlDocument(made).Ok) << c.Golden;
    }
}

TEST_F(Fb2Make, OutputNamesFolderAndZip) {
    const struct {
        const char* Box;
        const char* File;
    } names[] = {{"", "noname.fb2"},
                 {"  ", "noname.fb2"},
                 {"Vol.1", "Vol.fb2"},
                 {"\\some\\folder\\old name.fb2", "old name.fb2"}};
    for (const auto& n : names) {
        core::DeleteFiles(core::JoinPath(outFolder_, n.File));
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request(n.Box));
        EXPECT_EQ(result.OutputPath, core::JoinPath(outFolder_, n.File)) << n.Box;
        EXPECT_TRUE(core::FileExists(result.OutputPath)) << n.Box;
        EXPECT_EQ(fb2::Fb2().LastFile, result.OutputPath);
    }

    // Zipped: only the archive is written, a plain book of the name made
    // before stays, and Kyr has nothing to take.
    const std::string plain = core::JoinPath(outFolder_, "packed.fb2");
    core::WriteWholeFile(plain, "the plain book");
    fb2::MakeBookRequest zipped = Request("packed");
    zipped.Zip = true;
    const fb2::MakeBookResult result = fb2::MakeFb2Book(zipped);
    EXPECT_TRUE(result.Zipped);
    EXPECT_EQ(result.OutputPath, core::JoinPath(outFolder_, "packed.zip"));
    EXPECT_EQ(core::ReadWholeFile(plain), "the plain book");
    EXPECT_FALSE(core::FileExists(core::JoinPath(core::Globals().TmpOutFolder, "packed.fb2")));
    EXPECT_EQ(fb2::Fb2().LastFile, "");
    const std::string unpacked = program_ / "unpacked";
    core::MakeDir(unpacked);
    archives::ZipUnpackRequest unpack;
    unpack.ArchivePath = core::ToFsPath(result.OutputPath);
    unpack.TargetFolder = core::ToFsPath(unpacked);
    unpack.SizeCap = 1 << 24;
    ASSERT_EQ(archives::UnpackZip(unpack), archives::ZipUnpackResult::Done);
    const std::string inside = core::ReadWholeFile(core::JoinPath(unpacked, "packed.fb2"));
    EXPECT_TRUE(xml::ParseXmlDocument(inside).Ok);

    // The zip made before stays unless the person says otherwise.
    const std::string packed = core::ReadWholeFile(result.OutputPath);
    box_.Answers = {{"", 0}, {"no", 0}};
    EXPECT_EQ(fb2::MakeFb2Book(zipped).Outcome, fb2::MakeOutcome::Kept);
    EXPECT_EQ(core::ReadWholeFile(result.OutputPath), packed);
    const fb2::MakeBookResult own = fb2::MakeFb2Book(zipped);
    EXPECT_EQ(own.OutputPath, core::JoinPath(outFolder_, "packed_1.zip"));
    EXPECT_TRUE(own.Zipped);
    ASSERT_EQ(box_.Messages.size(), 2u);
    EXPECT_NE(box_.Messages[0].find("packed.zip\r\nis there already"), std::string::npos)
        << box_.Messages[0];
    box_.Messages.clear();
    box_.Answers.clear();
    box_.Shown.clear();

    // A missing output folder is made, one level deep only.
    core::Settings().Fb2OutputFolder = program_ / "new";
    EXPECT_EQ(fb2::MakeFb2Book(Request("a")).Outcome, fb2::MakeOutcome::Saved);
    EXPECT_TRUE(core::FileExists(core::JoinPath(program_ / "new", "a.fb2")));
    EXPECT_TRUE(box_.Messages.empty());
}

// A damaged JPEG (every 97th byte changed) and PostScript named as a
// picture stay out of the made book, whether its pictures keep their sizes
// or not, and the message that ends the export names both.
TEST_F(Fb2Make, DamagedAndRefusedPicturesAreLeftOutAndNamed) {
    std::string jpeg = core::ReadWholeFile(AddPicture("view.jpg", "JPEG"));
    for (size_t i = 96; i < jpeg.size(); i += 97) jpeg[i] = static_cast<char>(jpeg[i] ^ 0x5A);
    core::WriteWholeFile(core::JoinPath(bookFolder_, "cover.jpg"), jpeg);
    core::WriteWholeFile(core::JoinPath(bookFolder_, "ship.png"), "%!PS-Adobe-3.0\n{ } loop\n");
    for (const bool keepSizes : {false, true}) {
        SCOPED_TRACE(keepSizes ? "sizes kept" : "sizes fitted");
        core::Settings().Fb2KeepPictureSizes = keepSizes;
        box_.Messages.clear();
        core::DeleteFiles(core::JoinPath(outFolder_, "sea road.fb2"));
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request());
        ASSERT_EQ(result.Outcome, fb2::MakeOutcome::Saved);
        EXPECT_EQ(Made("sea road.fb2").find("<binary"), std::string::npos);
        ASSERT_EQ(box_.Messages.size(), 1u);
        EXPECT_NE(box_.Messages[0].find("These pictures were left out of the book:\r\n"
                                        "cover.jpg (damaged)\r\n"
                                        "ship.png (not a picture this program reads)"),
                  std::string::npos)
            << box_.Messages[0];
    }
}

TEST_F(Fb2Make, NothingChangesWhenTheTargetCannotBeReplaced) {
    core::MakeDir(outFolder_);
    const std::string old = core::JoinPath(outFolder_, "old.fb2");
    core::WriteWholeFile(old, "old book");
    fb2::Fb2().LastFile = "earlier.fb2";
    winapi::SetReadOnly(core::ToFsPath(old), true);
    for (bool russian : {false, true}) {
        core::Settings().RusHelp = static_cast<core::SettingsFlag>(russian ? 1 : 0);
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request("old"));
        EXPECT_EQ(result.Outcome, fb2::MakeOutcome::TargetBusy);
        EXPECT_EQ(result.Message, fb2::BusyTargetMessage(old));
    }
    ASSERT_EQ(box_.Messages.size(), 2u);
    EXPECT_EQ(box_.Messages[0], "File\r\n" + core::ToFsPath(old) +
                                    "\r\nis open in some program (check HaaliReader)\r\n"
                                    "Close the file and try again");
    EXPECT_EQ(box_.Messages[1].rfind("Файл\r\n" + core::ToFsPath(old) + "\r\n", 0), 0u);
    EXPECT_EQ(core::ReadWholeFile(old), "old book");
    EXPECT_EQ(fb2::Fb2().LastFile, "earlier.fb2");

    // A folder under the file's name cannot be replaced either.
    core::MakeDir(core::JoinPath(outFolder_, "dir.fb2"));
    EXPECT_EQ(fb2::MakeFb2Book(Request("dir")).Outcome, fb2::MakeOutcome::TargetBusy);

    // A failed write keeps the saved state of the last export.
    core::Settings().RusHelp = 0;
    core::Settings().Fb2OutputFolder = core::JoinPath(program_ / "no", "such");
    const fb2::MakeBookResult failed = fb2::MakeFb2Book(Request("lost"));
    EXPECT_EQ(failed.Outcome, fb2::MakeOutcome::WriteFailed);
    EXPECT_NE(failed.Message.find("lost.fb2"), std::string::npos);
    EXPECT_NE(failed.Message.find("the file cannot be written"), std::string::npos)
        << failed.Message;
    EXPECT_EQ(fb2::Fb2().LastFile, "earlier.fb2");

    // A full disk is told as such, and the old book stays, also when the
    // person said to replace it.
    core::Settings().Fb2OutputFolder = outFolder_;
    winapi::SetReadOnly(core::ToFsPath(old), false);
    box_.DefaultAnswer = "yes";
    {
        core::FileSizeLimit full(1024);
        ASSERT_TRUE(full.Set());
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request("old"));
        EXPECT_EQ(result.Outcome, fb2::MakeOutcome::WriteFailed);
        EXPECT_EQ(result.Message.rfind("The book could not be written: the disk is full\r\n", 0),
                  0u)
            << result.Message;
    }
    EXPECT_EQ(core::ReadWholeFile(old), "old book");
}

// A made file that would not parse is refused: the earlier file of the name
// stays, the window keeps acting on the earlier book and the user is told
// where the parser stopped. (The description writer escapes what a person
// types, "Cats <3 dogs" too; here the prologue is broken by hand.)
TEST_F(Fb2Make, AFileThatWouldNotParseIsNotWritten) {
    core::MakeDir(outFolder_);
    const std::string old = core::JoinPath(outFolder_, "broken.fb2");
    core::WriteWholeFile(old, "old book");
    fb2::Fb2().LastFile = "earlier.fb2";
    fb2::MakeBookRequest request = Request("broken");
    request.DescriptionText =
        core::ReplaceText(request.DescriptionText, "<book-title>The Sea Road</book-title>",
                          "<book-title>The Sea Road</book-titel>");
    // Even with leave to replace the earlier book, it stays.
    box_.DefaultAnswer = "yes";
    const fb2::MakeBookResult result = fb2::MakeFb2Book(request);
    EXPECT_EQ(result.Outcome, fb2::MakeOutcome::Refused);
    EXPECT_EQ(core::ReadWholeFile(old), "old book");
    EXPECT_EQ(fb2::Fb2().LastFile, "earlier.fb2");
    ASSERT_EQ(box_.Messages.size(), 2u);
    EXPECT_NE(box_.Messages[0].find("is there already"), std::string::npos) << box_.Messages[0];
    EXPECT_EQ(box_.Messages[1].rfind("The book was not saved: the file made of it is not "
                                     "well-formed XML (line ",
                                     0),
              0u)
        << box_.Messages[1];
}

// A UTF-8 book file is not encoded a second time and is declared as what it is.
TEST_F(Fb2Make, AUtf8BookStaysUtf8) {
    std::string book = core::ReadWholeFile(MakeFixturePath("book.htm"));
    textlib::CodePageToUtf8(book, 1251);
    core::WriteWholeFile(core::CurrentBookFile(), book);
    textlib::TextLib().OwnDocumentCharset = "UTF-8";
    ASSERT_EQ(fb2::MakeFb2Book(Request()).Outcome, fb2::MakeOutcome::Saved);
    const std::string made = Made("sea road.fb2");
    EXPECT_EQ(made.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_NE(made.find("The end of the \xD0\xB4\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB0."),
              std::string::npos);
    EXPECT_NE(made.find("asked Tom\xE2\x80\xA6"), std::string::npos);
    EXPECT_TRUE(xml::ParseXmlDocument(made).Ok) << xml::ParseXmlDocument(made).Reason << made;
}

// The exported file read back by the VuviderBook import gives the book again:
// heading, section titles, paragraphs and notes in order, cover and picture.
TEST_F(Fb2Make, ImportGivesTheBookBack) {
    // The import ends the book at the credit lines, which the library road
    // does not write.
    SetBookForLibrary(true);
    ASSERT_EQ(fb2::MakeFb2Book(Request()).Outcome, fb2::MakeOutcome::Saved);
    const std::string readBack = program_ / "readback";
    core::MakeDir(readBack);
    core::BookSession& book = core::Session();
    book.BookFolder = readBack;
    // The two folders meet as the program's start-up binds them.
    NotesCutter notes;
    core::UsingImplementer<importers::IImportTextEditing> cutting(importers::ImportTextEditing(),
                                                                  notes);
    const std::string html0 = core::ReadWholeFile(
        importers::ConvertFb2ToHtml0(book, core::JoinPath(outFolder_, "sea road.fb2")));
    // The import writes the book's angles in its own way; the rest is compared
    // as the reader sees it.
    std::string plain = core::RegExpReplace(html0, "<[^>]*>", " ", true);
    core::ReplaceAll(plain, "&nbsp;", " ");
    core::ReplaceAll(plain, "\r\n", " ");
    textlib::CollapseRepeatedSymbol(plain, " ", "", true);
    size_t at = 0;
    for (const char* piece :
         {"Ivan Petrov", "The Sea Road", "Chapter One", "Wise words of old.", "Sage",
          "Tom &amp; Jerry met by the sea, and a ", "- Where are you going? - asked Tom\x85",
          "- Home, - said Jerry", "The wind is high,", "The sea is wide.", "Chapter Two",
          "A picture of the ship:", "The end of the \xE4\xEE\xF0\xEE\xE3\xE0.", "First note.",
          "Second note."}) {
        const size_t found = plain.find(piece, at);
        EXPECT_NE(found, std::string::npos) << piece;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(winapi::FindEntries(core::ToFsPath(readBack), "Fb2toFcIm_*").size(), 2u);
}

// The texts of a book's headings and paragraphs, in order: tags dropped,
// no-break spaces and runs of blanks as one blank.
std::vector<std::string> BlockTexts(const std::string& html) {
    static const std::regex block("<(DIV|H2|P)\\b[^>]*>((?:(?!<DIV|<H2|<P\\b)[\\s\\S])*?)</\\1>",
                                  std::regex::icase);
    std::vector<std::string> texts;
    for (std::sregex_iterator at(html.begin(), html.end(), block), end; at != end; ++at) {
        std::string text = core::RegExpReplace((*at)[2].str(), "<[^>]*>", "", true);
        core::ReplaceAll(text, "&nbsp;", " ");
        core::ReplaceAll(text, "\xA0", " ");
        core::ReplaceAll(text, "\r\n", " ");
        textlib::CollapseRepeatedSymbol(text, " ", "", true);
        text = core::TrimBlanks(text);
        if (!text.empty()) texts.push_back(text);
    }
    return texts;
}

// A book without dashes comes back block by block: every heading, paragraph
// and note of the source, with the same text, in the same order.
TEST_F(Fb2Make, APlainBookComesBackBlockByBlock) {
    const std::string source = core::ReadWholeFile(MakeFixturePath("plain.htm"));
    core::WriteWholeFile(core::CurrentBookFile(), source);
    SetBookForLibrary(true);
    ASSERT_EQ(fb2::MakeFb2Book(Request("plain")).Outcome, fb2::MakeOutcome::Saved);
    const std::string readBack = program_ / "readback";
    core::MakeDir(readBack);
    core::BookSession& book = core::Session();
    book.BookFolder = readBack;
    NotesCutter notes;
    core::UsingImplementer<importers::IImportTextEditing> cutting(importers::ImportTextEditing(),
                                                                  notes);
    const std::string html0 = core::ReadWholeFile(
        importers::ConvertFb2ToHtml0(book, core::JoinPath(outFolder_, "plain.fb2")));
    const std::vector<std::string> expected = BlockTexts(source), got = BlockTexts(html0);
    ASSERT_EQ(expected.size(), 10u);
    size_t next = 0;
    for (const std::string& text : expected) {
        const auto found =
            std::find(got.begin() + static_cast<std::ptrdiff_t>(next), got.end(), text);
        EXPECT_NE(found, got.end()) << text << "\n" << html0;
        if (found != got.end()) next = static_cast<size_t>(found - got.begin()) + 1;
    }
}

// The book's own angles reach the file as references, in the body title too.
TEST_F(Fb2Make, TheBooksAnglesStayReferences) {
    core::WriteWholeFile(
        core::CurrentBookFile(),
        "<HTML><BODY><H2 id=BookTitle align=center>Cats &lt;3</H2>"
        "<DIV align=justify>\x8B quoted \x9B, 1 &lt; 2 &gt; 0</DIV></BODY></HTML>");
    ASSERT_EQ(fb2::MakeFb2Book(Request("angles")).Outcome, fb2::MakeOutcome::Saved);
    const std::string made = Made("angles.fb2");
    EXPECT_NE(made.find("<title>\r\n<p>Cats &lt;3</p>\r\n</title>"), std::string::npos);
    EXPECT_NE(made.find("<p>\x8B quoted \x9B, 1 &lt; 2 &gt; 0</p>"), std::string::npos);
    EXPECT_TRUE(xml::ParseXmlDocument(made).Ok);
}

TEST(Fb2MakeText, LinkRedirectsInIndexOrder) {
    const struct {
        const char* Name;
        std::vector<std::string> From, To;
        const char* Text;
        const char* Result;
    } cases[] = {
        {"each row",
         {"\"#b\"", "\"#c\""},
         {"\"#a\"", "\"#a\""},
         "x\"#b\"y\"#c\"\"#d\"",
         "x\"#a\"y\"#a\"\"#d\""},
        {"a later row rewrites what an earlier one wrote",
         {"\"#c\"", "\"#b\""},
         {"\"#b\"", "\"#a\""},
         "\"#c\"",
         "\"#a\""},
        {"an earlier row does not see a later one's result",
         {"\"#b\"", "\"#c\""},
         {"\"#a\"", "\"#b\""},
         "\"#c\"",
         "\"#b\""},
        {"the first of two equal rows",
         {"\"#b\"", "\"#b\""},
         {"\"#x\"", "\"#y\""},
         "\"#b\"",
         "\"#x\""},
        {"no rows", {}, {}, "\"#b\"", "\"#b\""},
    };
    for (const auto& c : cases) {
        std::string text = c.Text;
        fb2::ApplyLinkRedirects(text, c.From, c.To);
        EXPECT_EQ(text, c.Result) << c.Name;
    }
}

// The frame gives a body that the passes left without one its start tag,
// and "no line ends" also joins the description's lines.
TEST(Fb2MakeText, FrameAroundTheBody) {
    const struct {
        const char* Book;
        int NoLineEnds;
        const char* Notes;
        const char* Result;
    } cases[] = {
        {"<section><p>a</p></section>", 0, "",
         "<d>\r\n</d>\r\n<body><section><p>a</p></section></body>"},
        {"<body><section><p>a</p></section>", 0, "<body name=\"notes\"></body>",
         "<d>\r\n</d>\r\n<body><section><p>a</p></section></body><body name=\"notes\"></body>"},
        {"<p>a</p>", 1, "", "<d></d>\r\n<body><p>a</p></body>"},
    };
    for (const auto& c : cases) {
        fb2::Fb2().NotesBody = c.Notes;
        fb2::OptionBoxes boxes;
        boxes.RemoveLineEnds = c.NoLineEnds;
        EXPECT_EQ(fb2::FrameFb2Book(c.Book, "<d>\r\n</d>", boxes), c.Result) << c.Book;
    }
    fb2::Fb2().NotesBody.clear();
}

TEST(Fb2MakeText, LineLayout) {
    std::string text =
        "<description><title-info><author><first-name>A</first-name></author><date></date>"
        "</title-info></description><body><section><p>One <strong>two</strong> "
        "<emphasis>three</emphasis></p><empty-line/> <p>x</p></section></body>";
    fb2::Fb2_InsertLineEnds(text);
    EXPECT_EQ(text,
              "<description>\r\n<title-info>\r\n<author>\r\n<first-name>A</first-name>\r\n"
              "</author>\r\n<date></date>\r\n</title-info>\r\n</description>\r\n<body>\r\n"
              "<section>\r\n<p>One <strong>two</strong> <emphasis>three</emphasis></p>\r\n"
              "<empty-line/>\r\n<p>x</p>\r\n</section>\r\n</body>\r\n");
    // The longest of the inline tags, inline tags back to back, and tags
    // that keep their line only as the named tag (not with attributes).
    text =
        "<document-info><id>X</id><version>1.0</version></document-info><p><strikethrough>s"
        "</strikethrough><sub>2</sub><a l:href=\"#n1\">1</a></p>";
    fb2::Fb2_InsertLineEnds(text);
    EXPECT_EQ(text,
              "<document-info>\r\n<id>X</id>\r\n<version>1.0</version>\r\n</document-info>\r\n"
              "<p><strikethrough>s</strikethrough><sub>2</sub><a l:href=\"#n1\">1</a></p>\r\n");
}

}  // namespace

namespace {

// The made file's text as a reader has it (UTF-8), "" when it does not load.
std::string TextOfFile(const std::string& made) {
    xml::XmlDomDocument document;
    if (!document.LoadXml(winapi::SingleByteToUtf8(made, 1251))) return "";
    return document.TextContent();
}

std::string BookOfBody(const std::string& body) {
    return "<HTML><HEAD><TITLE>Page name</TITLE></HEAD><BODY>"
           "<H2 id=BookAuthor align=center>Ivan Petrov</H2>"
           "<H2 id=BookTitle align=center>The Sea Road</H2>" +
           body + "</BODY></HTML>";
}

// Whatever raw markup a book's text holds (what an import may leave: the end
// of a section of raw characters, a title element inside the body, a bare
// angle, a comment, a script) the made file is one the schema accepts, and
// the words of the text are the file's.
TEST_F(Fb2Make, RawMarkupOfTheTextNeverSpoilsTheFile) {
    const std::string schema = PlaceProgramSchema();
    struct Case {
        const char* Name;
        std::string Body;
        std::vector<std::string> Kept, Gone;
    };
    const Case cases[] = {
        {"the end of raw characters",
         "<DIV align=justify>Ends ]]> here and ]]&gt; there.</DIV>",
         {"Ends ]]> here and ]]> there."},
         {}},
        {"a title element in the body",
         "<DIV align=justify>Before <TITLE>Inner name</TITLE> after.</DIV>"
         "<TITLE>Between paragraphs</TITLE><DIV align=justify>Next.</DIV>",
         {"Inner name", "Between paragraphs", "Next."},
         {"Page name"}},
        {"bare angles",
         "<DIV align=justify>If a < b and c > d, a &lt; c.</DIV>",
         {"If a < b and c > d, a < c."},
         {}},
        {"a comment and a declaration",
         "<DIV align=justify>One<!-- a note --> two<![CDATA[ x ]]></DIV>",
         {"One two"},
         {"a note"}},
        {"a script and a style sheet",
         "<SCRIPT>if (a<b) { c(); }</SCRIPT><STYLE>p > a { }</STYLE>"
         "<DIV align=justify>Kept.</DIV>",
         {"Kept."},
         {"if (a", "p > a"}},
        {"a note with angles and an ampersand",
         "<DIV align=justify>Text<A href=\"#n1\">1</A>.</DIV>"
         "<SPAN id=NoteBlock><DIV align=justify><A name=n1></A>1 Here a &lt; b & c.</DIV></SPAN>",
         {"Here a < b & c."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        core::WriteWholeFile(core::CurrentBookFile(), BookOfBody(c.Body));
        core::DeleteFiles(core::JoinPath(outFolder_, "sea road.fb2"));
        box_.Messages.clear();
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request());
        ASSERT_EQ(result.Outcome, fb2::MakeOutcome::Saved)
            << (box_.Messages.empty() ? "" : box_.Messages.back());
        const std::string made = Made("sea road.fb2");
        const xml::XmlParseError valid = xml::ParseXmlDocument(made, schema);
        EXPECT_TRUE(valid.Ok) << valid.Reason << "\n" << made;
        const std::string text = TextOfFile(made);
        std::string plain = text;
        std::replace(plain.begin(), plain.end(), '\n', ' ');
        for (const std::string& kept : c.Kept)
            EXPECT_NE(plain.find(kept), std::string::npos) << kept << "\n" << plain;
        for (const std::string& gone : c.Gone)
            EXPECT_EQ(plain.find(gone), std::string::npos) << gone << "\n" << plain;
    }
}

// A genre that the program's schema does not know is written as the nearest
// one it knows, and the person is told; a known one stays.
TEST_F(Fb2Make, UnknownGenresBecomeTheNearestKnownOnes) {
    const std::string schema = PlaceProgramSchema();
    const struct {
        const char* Genre;
        const char* Written;
    } cases[] = {{"literature_20", "prose_classic"}, {"foreign_psychology", "sci_psychology"},
                 {"psy_personal", "sci_psychology"}, {"foreign_detective", "detective"},
                 {"unheard_of", "prose_classic"},    {"prose_classic", "prose_classic"},
                 {"sf_space", "sf_space"},           {"humor", "humor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Genre);
        fb2::MakeBookRequest request = Request();
        request.DescriptionText =
            core::ReplaceText(request.DescriptionText, "<genre>adventure</genre>",
                              std::string("<genre>") + c.Genre + "</genre>");
        core::DeleteFiles(core::JoinPath(outFolder_, "sea road.fb2"));
        box_.Messages.clear();
        const fb2::MakeBookResult result = fb2::MakeFb2Book(request);
        ASSERT_EQ(result.Outcome, fb2::MakeOutcome::Saved)
            << (box_.Messages.empty() ? "" : box_.Messages.back());
        const std::string made = Made("sea road.fb2");
        EXPECT_NE(made.find(std::string("<genre>") + c.Written + "</genre>"), std::string::npos);
        EXPECT_TRUE(xml::ParseXmlDocument(made, schema).Ok)
            << xml::ParseXmlDocument(made, schema).Reason;
        const bool changed = std::string(c.Genre) != c.Written;
        const bool told =
            std::any_of(box_.Messages.begin(), box_.Messages.end(), [&](const std::string& m) {
                return m.find(c.Genre) != std::string::npos &&
                       m.find(c.Written) != std::string::npos;
            });
        EXPECT_EQ(told, changed) << ::testing::PrintToString(box_.Messages);
    }
}

// A made file that the schema refuses for another reason is not written and
// nothing is called saved: the person is told the element that stops it.
TEST_F(Fb2Make, AFileTheSchemaRefusesIsNotWritten) {
    PlaceProgramSchema();
    fb2::MakeBookRequest request = Request();
    request.DescriptionText =
        core::ReplaceText(request.DescriptionText, "<book-title>The Sea Road</book-title>", "");
    const std::string target = core::JoinPath(outFolder_, "sea road.fb2");
    core::DeleteFiles(target);
    fb2::Fb2().LastFile = "earlier.fb2";
    const fb2::MakeBookResult result = fb2::MakeFb2Book(request);
    EXPECT_EQ(result.Outcome, fb2::MakeOutcome::Refused);
    EXPECT_FALSE(core::FileExists(target));
    EXPECT_EQ(fb2::Fb2().LastFile, "earlier.fb2");
    ASSERT_FALSE(box_.Messages.empty());
    const std::string& told = box_.Messages.back();
    EXPECT_EQ(told.rfind("The book was not saved: the file made of it does not pass", 0), 0u)
        << told;
    // The title is missing: the element that comes where it should is named.
    EXPECT_NE(told.find("Element 'date'"), std::string::npos) << told;
    EXPECT_NE(told.find("book-title"), std::string::npos) << told;
    EXPECT_EQ(told.find("vuviderbook.org"), std::string::npos) << told;
}

}  // namespace

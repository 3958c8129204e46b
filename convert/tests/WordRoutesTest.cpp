#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/ConvertServices.h"
#include "convert/DocTextReader.h"
#include "convert/DocumentSniffing.h"
#include "convert/WordAutomation.h"
#include "convert/WordCheck.h"
#include "convert/WordWorkText.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/office/FakeOffice.h"
#include "textlib/TextLibState.h"

namespace convert {
namespace {

// The instance work folder's files, by name.
std::vector<std::string> WorkFiles() {
    std::vector<std::string> names;
    const std::string folder = core::InstanceWorkFolder();
    // With the error code a missing folder gives an empty list instead of an exception, so "no
    // work files" also holds when the folder was never made.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(core::ToFsPath(folder), ec))
        names.push_back(entry.path().filename().string());
    return names;
}

// GoogleTest builds a new fixture for each test, so the folder, the recorded messages and the
// engine's runs start empty. What lives outside it, such as settings, language and pipeline state,
// is reset in SetUp.
class WordRoutesTest : public ::testing::Test {
  protected:
    convert::testing::FakeConversionSteps steps;
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    office::FakeOffice suite;
    std::vector<TxtEngineRequest> engineRuns;
    // The session of the book being converted.
    core::BookSession book;

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        // BookLanguage gives access to a shared value, which SaveEncodingFollowsTheBookLanguage
        // changes; each test therefore begins from "auto".
        textlib::BookLanguage() = "auto";
        core::SetMsgBoxHost(&box);
        ResetWordPipeline();
        // The engine stand-in writes the text it got as the book.
        steps.TxtEngine = [this](const TxtEngineRequest& request) {
            engineRuns.push_back(request);
            // A caller that names its output gets the book there; otherwise it goes to book.html0
            // in the Temp folder, and the returned path tells the caller where.
            const std::string book = request.ExplicitOutput
                                         ? request.OutputPath
                                         : core::JoinPath(dir / "Temp", "book.html0");
            core::MakeDir(dir / "Temp");
            core::WriteWholeFile(book, "<P>" + core::ReadWholeFile(request.SourcePath) + "</P>");
            return book;
        };
    }
    // The host is a plain pointer to a member of this fixture, so it is taken back before the
    // member is destroyed.
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir / name;
        core::WriteWholeFile(path, text);
        return path;
    }
};

TEST_F(WordRoutesTest, DocumentTypeComesFromTheContent) {
    // Ten brackets, and one more from the "<p>" before them, show that many tags are not enough
    // without an html tag.
    const std::string manyTags(10, '<');
    const std::string utf16Html = std::string("\xFF\xFE") + [] {
        std::string units;
        // The literal is wrapped in a std::string because a loop over the bare array would also
        // visit its closing zero. The braces below make a string of two characters, the letter and
        // a zero byte, which is UTF-16 in little-endian order after the mark FF FE.
        for (char c : std::string("<html><head></head><body><p>x</p></body></html>"))
            units += std::string{c, '\0'};
        return units;
    }();
    // Binary rows give their length explicitly, since a string built from a bare literal ends at
    // its first zero byte. In the zip rows 4 signature bytes and 26 zeros fill the 30 bytes of a
    // local file header, so the entry's name starts where a reader expects it.
    struct Case {
        const char* Name;
        std::string Text;
        const char* Type;
    } cases[] = {
        {"compound file", std::string("\xD0\xCF\x11\xE0", 4) + "rest", "doc"},
        {"rtf", "{\\rtf1 text}", "rtf"},
        {"rtf in capitals", "{\\RTF1 text}", "txt"},
        {"four angle brackets", "<html><p>a</p></html>", "txt"},
        {"five angle brackets", "<html><p>a</p></html><br>", "html"},
        {"many tags, no html", "<p>" + manyTags, "txt"},
        {"utf-16 html", utf16Html, "html"},
        // A later processor's document is a zip, which the suite reads.
        {"zipped document",
         std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "word/document.xml rest", "doc"},
        {"zipped open document",
         std::string("PK\x03\x04", 4) + std::string(26, '\0') +
             "mimetypeapplication/vnd.oasis.opendocument.text",
         "doc"},
        {"other zip", std::string("PK\x03\x04", 4) + std::string(26, '\0') + "book.txt text",
         "zip"},
        // An open document text in one XML file, which the suite reads too.
        {"flat open document",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body>"
         "<office:text><text:p>a</text:p></office:text></office:body></office:document>",
         "doc"},
        {"other xml", "<?xml version=\"1.0\"?><office:document>text</office:document>", "txt"},
    };
    // Every row is written under the same name, in.rtf, so the extension cannot explain the
    // differing answers.
    for (const Case& c : cases)
        EXPECT_EQ(DetectDocumentType(Write("in.rtf", c.Text)), c.Type) << c.Name;
    // A file that cannot be read counts as plain text; there is no separate answer for failure.
    EXPECT_EQ(DetectDocumentType(dir / "missing.doc"), "txt");

    std::string text;
    // The text comes back through the first argument, already in single bytes and without the byte
    // order mark.
    EXPECT_TRUE(IsHtmlText(text, Write("page.htm", utf16Html)));
    EXPECT_EQ(text, "<html><head></head><body><p>x</p></body></html>");
}

TEST_F(WordRoutesTest, JoinedPagesKeepTheirBodiesAndLeaveNoFiles) {
    // The pages differ in what can be cut from them: one has a body element, one only an html
    // element, and the third is no HTML and has to pass through the text engine first.
    const std::vector<std::string> pages = {
        Write("p1.html", "<html><head><title>t</title></head><body><p>a^b^c</p></body></html>"),
        Write("p2.html", "<HTML><p>one</p><p>two</p><br></HTML>"),
        Write("p3.txt", "just text"),
    };
    const std::string output = dir / "joined.html";
    JoinHtmlFiles(book, pages, output);
    const std::string joined = core::ReadWholeFile(output);
    // rfind with position 0 can match only at the start, so this tests a prefix. Of the two carets
    // in the first page the first is gone and the second stays. The two breaks at the end are the
    // second page's own and the one put after each page.
    EXPECT_EQ(joined.rfind("<html><body><p>ab^c</p><br><p>one</p><p>two</p><br><br>", 0), 0u)
        << joined;
    EXPECT_NE(joined.find("<P>just text"), std::string::npos) << joined;
    ASSERT_EQ(engineRuns.size(), 1u);
    EXPECT_TRUE(engineRuns[0].ExplicitOutput);
    EXPECT_EQ(engineRuns[0].Book, &book);
    // Joining uses up its input: the page files are deleted, so a caller must hand over copies it
    // can lose.
    for (const std::string& page : pages) EXPECT_FALSE(core::FileExists(page));
    EXPECT_TRUE(WorkFiles().empty());
}

// A Word 6 file: identifier at 512, text length at 564, text at 1280.
std::string Word6File(const std::string& text, int32_t length, unsigned char identifier = 0xDC) {
    // The header is all zeros but for the fields set below. "footnote" follows the main text, so a
    // reader that ran to the end of the file instead of obeying the length would show it.
    std::string file(1280, '\0');
    file[512] = static_cast<char>(identifier);
    // The length is stored low byte first. The cast to unsigned keeps the shifts plain for a
    // negative length too: -5 is stored as FB FF FF FF.
    for (int i = 0; i < 4; ++i)
        file[564 + i] = static_cast<char>((static_cast<uint32_t>(length) >> (8 * i)) & 0xFF);
    return file + text + "footnote";
}

TEST_F(WordRoutesTest, OldDocReaderGivesTheMainTextOnly) {
    // Codes 01, 0B and 0C each become a line break, a further line feed and a blank. 1F vanishes,
    // so "hy" and "phen" join; 0E, 1E and 05 become one blank each, which gives the three before
    // "end"; the closing return becomes CR LF. The last piece stands apart because \x05e would be
    // read as one escape.
    const std::string text = std::string("Pic\x01") + "Line\x0B" + "Page\x0C" +
                             "hy\x1Fphen\tx\x0E" + "\x1E\x05" + "end\r";
    std::string read;
    ASSERT_TRUE(
        ReadDocTextWithoutWord(Write("w6.doc", Word6File(text, int32_t(text.size()))), read, true));
    EXPECT_EQ(read, "Pic\r\n\n Line\r\n\n Page\r\n\n hyphen\tx   end\r\n");

    // With false as the last argument the same string is a path on input: the text goes to that
    // file and the path stays as it was.
    std::string target = dir / "w6.txt";
    ASSERT_TRUE(ReadDocTextWithoutWord(dir / "w6.doc", target, false));
    EXPECT_EQ(target, dir / "w6.txt");
    EXPECT_EQ(core::ReadWholeFile(target), read);
}

TEST_F(WordRoutesTest, OldDocReaderRefusesOtherFilesAndBadLengths) {
    // Only 12 bytes follow the header in these files, "text" and "footnote", so a length of 100
    // runs past the end. Each refusal gives an empty path, leaves no work file and never reaches
    // the text engine.
    struct Case {
        const char* Name;
        std::string File;
    } cases[] = {
        {"newer document", Word6File("text", 4, 0xEC)},
        {"length past the end", Word6File("text", 100)},
        {"negative length", Word6File("text", -5)},
        {"short file", "abc"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(ConvertDocWithoutWordToHtml0(book, Write("in.doc", c.File), output), "")
            << c.Name;
        EXPECT_TRUE(WorkFiles().empty()) << c.Name;
    }
    EXPECT_TRUE(engineRuns.empty());
}

TEST_F(WordRoutesTest, HtmlRouteJudgesByTheOutputFile) {
    const std::string doc = Write("book.doc", "document");
    const std::string html = Write("book.html", "old output");
    suite.State.Watched = {core::ToFsPath(html)};
    // An empty output file counts as a failed save, although the fake suite reported nothing
    // wrong.
    suite.State.Outputs[office::FormatHtml] = "";
    EXPECT_FALSE(SaveAsHtmlWithWord(doc, html, false));
    // The old output has to be gone before the save, or a save that wrote nothing would be taken
    // for a success.
    EXPECT_EQ(suite.State.WatchedAtSave, std::vector<bool>{false}) << "old output deleted first";
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("cannot keep initial book formatting"), std::string::npos);
    EXPECT_FALSE(SaveAsHtmlWithWord(doc, html, true));
    EXPECT_EQ(box.Messages.size(), 1u) << "quiet";

    suite.State.Outputs[office::FormatHtml] = "<html>";
    EXPECT_TRUE(SaveAsHtmlWithWord(doc, html, false));
    EXPECT_EQ(suite.State.Calls.back(), "Quit");

    suite.State.Installed = false;
    // Quiet holds back the message about lost formatting, but a missing processor is reported all
    // the same.
    EXPECT_FALSE(SaveAsHtmlWithWord(doc, html, true));
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_NE(box.Messages[1].find("Check your MS Word installation."), std::string::npos);
}

TEST_F(WordRoutesTest, LitRouteCleansItsInputAndTakesUtf16Output) {
    const std::string joined =
        "<?xml version=\"1.0\"?><html><head><META http-equiv=x "
        "content=\"charset=utf-8\"><meta name=a></head><body>Text</body>"
        "</html>";
    // The XML declaration and both meta tags go, the one that names a charset among them, while
    // the rest stays as it was.
    const std::string cleaned = "<html><head></head><body>Text</body></html>";
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<html><body>Saved</body></html>")) utf16 += {c, '\0'};
    const struct {
        const char* name;
        std::string output;
        bool ok;
        std::string kept;
    } cases[] = {
        {"single-byte output as it is", "<html>page</html>", true, "<html>page</html>"},
        {"UTF-16 output in the code page", utf16, true, "<html><body>Saved</body></html>"},
        {"empty output", "", false, ""},
    };
    for (const auto& c : cases) {
        // The route rewrites its input file in place, so every case needs a fresh copy.
        const std::string input = Write("LitHtml_000.htm", joined);
        suite.State.SavedSources.clear();
        suite.State.Outputs[office::FormatHtml] = c.output;
        const std::string out = dir / "out.html";
        EXPECT_EQ(SaveLitHtmlAsHtmlWithWord(input, out, true), c.ok) << c.name;
        EXPECT_EQ(core::ReadWholeFile(input), cleaned) << c.name;
        ASSERT_EQ(suite.State.SavedSources.size(), 1u) << c.name;
        EXPECT_EQ(suite.State.SavedSources[0], cleaned) << c.name;
        if (c.ok) {
            EXPECT_EQ(core::ReadWholeFile(out), c.kept) << c.name;
        }
    }
    EXPECT_TRUE(box.Messages.empty()) << "quiet";
    // The suite's output is still the empty one of the last case, so this save fails as well, now
    // with a caller that is not quiet.
    EXPECT_FALSE(SaveLitHtmlAsHtmlWithWord(Write("a.htm", joined), dir / "out.html", false));
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("cannot keep initial book formatting"), std::string::npos);
    // A missing processor is told even to a quiet caller.
    suite.State.Installed = false;
    EXPECT_FALSE(SaveLitHtmlAsHtmlWithWord(Write("b.htm", joined), dir / "out.html", true));
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_NE(box.Messages[1].find("\r\nOperation failed. Check your MS Word installation."),
              std::string::npos);
}

TEST_F(WordRoutesTest, PageInputIsRestoredAfterSuccessAndFailure) {
    for (const bool saves : {true, false}) {
        const std::string page = Write("page.htm", "<html>original</html>");
        const std::string backup = dir / "$$$_page.htm";
        // The fake suite notes at the moment of saving whether the watched file exists. That shows
        // the backup was already made when the suite ran, which cannot be seen afterwards because
        // it is deleted.
        suite.State.Watched = {core::ToFsPath(backup)};
        suite.State.WatchedAtSave.clear();
        suite.State.Outputs.clear();
        // Without an entry for the format the save fails, and the page must be restored then too.
        if (saves) suite.State.Outputs[office::FormatHtml] = "<html>";
        EXPECT_EQ(SaveAsHtmlWithWord(page, dir / "out.html", true), saves);
        EXPECT_EQ(suite.State.WatchedAtSave, std::vector<bool>{true});
        EXPECT_FALSE(core::FileExists(backup));
        EXPECT_EQ(core::ReadWholeFile(page), "<html>original</html>");
    }
}

// A rich-text file whose fields would include files of other places reaches
// the suite as a ready copy; the person's document is never changed, not
// even while the suite reads.
TEST_F(WordRoutesTest, ARichTextFileReachesTheSuiteAsAReadyCopy) {
    // The field's instruction names a file outside the document. In the copy that whole group is
    // gone, while the group of the field's result stays.
    const std::string rtf =
        "{\\rtf1 a{\\field{\\*\\fldinst INCLUDEPICTURE \"file:///etc/os-release\"}"
        "{\\fldrslt }}b}";
    const std::string doc = Write("book.rtf", rtf);
    suite.State.Outputs[office::FormatHtml] = "<html>";
    suite.State.Outputs[office::FormatText] = "a b\r\n";
    std::string output;
    for (const bool text : {false, true}) {
        suite.State.Calls.clear();
        suite.State.SavedSources.clear();
        if (text)
            ConvertWithWordAsTextToHtml0(book, doc, output);
        else
            SaveAsHtmlWithWord(doc, dir / "out.html", true);
        ASSERT_EQ(suite.State.SavedSources.size(), 1u);
        EXPECT_EQ(suite.State.SavedSources[0], "{\\rtf1 a{\\field{\\fldrslt }}b}");
        // The first recorded call is "Open " with a path, and that path must not be the document's
        // own. Cutting off those five characters below leaves the copy's path, which must no
        // longer exist.
        EXPECT_NE(suite.State.Calls.at(0), "Open " + core::ToFsPath(doc));
        EXPECT_EQ(core::ReadWholeFile(doc), rtf);
        EXPECT_FALSE(std::filesystem::exists(suite.State.Calls.at(0).substr(5)))
            << "the copy stays";
    }
}

// A rich-text document that the suite refuses with its pictures comes in
// without them, on the formatted and on the text road; each is named.
TEST_F(WordRoutesTest, ADocumentTheSuiteRefusesWithItsPicturesComesInWithout) {
    const std::string doc =
        Write("book.rtf", "{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b{\\pict\\jpegblip ffd8}c}");
    // The fake suite refuses any source that contains this string, so the first attempt fails and
    // the one without pictures passes. That is why two sources are expected below.
    suite.State.RefusedWhenHolding = "\\pict";
    suite.State.Outputs[office::FormatHtml] = "<html>";
    suite.State.Outputs[office::FormatText] = "a b c\r\n";
    std::string output;
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "formatted");
        suite.State.SavedSources.clear();
        // The list belongs to the shared session and would otherwise still hold the names from the
        // first road.
        core::Session().LeftOutPictures.clear();
        // The text road tells success by a path that is not empty, the formatted one by its bool.
        const bool came = text ? !ConvertWithWordAsTextToHtml0(book, doc, output).empty()
                               : SaveAsHtmlWithWord(doc, dir / "out.html", false);
        EXPECT_TRUE(came);
        ASSERT_EQ(suite.State.SavedSources.size(), 2u);
        EXPECT_EQ(suite.State.SavedSources[1], "{\\rtf1 abc}");
        EXPECT_EQ(core::Session().LeftOutPictures,
                  (std::vector<std::string>{"picture 1 (not a picture this program reads)",
                                            "picture 2 (not a picture this program reads)"}));
    }
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(box.Messages.empty()) << box.Messages.front();
    // A document the suite refuses without pictures too is told as before.
    suite.State.RefusedWhenHolding = "{\\rtf1";
    EXPECT_FALSE(SaveAsHtmlWithWord(doc, dir / "out.html", false));
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("cannot keep initial book formatting"), std::string::npos);
}

// The pictures the suite wrote for a rich-text document are known by their
// numbers in the document, past those left out before the suite read it.
TEST_F(WordRoutesTest, PicturesTheSuiteWroteAreNamedByTheirPlaceInTheDocument) {
    // Three pictures are counted here, since the shppict group and the nonshppict group after it
    // are two forms of one. The data of the first does not begin as a PNG does, so it is left out
    // before the suite reads the document.
    const std::string doc =
        Write("book.rtf",
              "{\\rtf1 {\\pict\\pngblip 68656c6c6f}a{\\*\\shppict{\\pict\\pngblip 89504e47}}"
              "{\\nonshppict{\\pict\\wmetafile8 01000900}}b{\\pict\\jpegblip ffd8ffe0}c}");
    // The two images the suite wrote are therefore pictures 2 and 3 of the document, and the
    // unquoted name in capitals SRC is matched like the other. own.png belongs to neither and
    // keeps its own name.
    suite.State.Outputs[office::FormatHtml] =
        "<html><body><p>a<img src=\"out_files/ready_book_html_1f.png\"></p>"
        "<p>b<IMG SRC=ready_book_html_2e.jpg></p><img src=\"own.png\"></body></html>";
    core::Session().LeftOutPictures.clear();
    core::Session().SuitePictureNames.clear();
    ASSERT_TRUE(SaveAsHtmlWithWord(doc, dir / "out.html", true));
    core::TellPictureLeftOut(core::Session(), "ready_book_html_2e.jpg",
                             core::LeftOutBecause::Damaged);
    core::TellPictureLeftOut(core::Session(), "own.png", core::LeftOutBecause::Damaged);
    EXPECT_EQ(core::Session().LeftOutPictures,
              (std::vector<std::string>{"picture 1 (not a picture this program reads)",
                                        "picture 3 (damaged)", "own.png (damaged)"}));
    // The names live in the shared session and could relabel a later document's pictures.
    core::Session().SuitePictureNames.clear();
}

// The style sheets a page names in its own folder reach the suite inside the
// page, cleaned as its style blocks are: nothing the suite reads imports or
// loads from another place, and the person's page and sheets stay as they are.
TEST_F(WordRoutesTest, APagesOwnStyleSheetsReachTheSuiteCleaned) {
    // Imports inside a linked sheet are dropped and not followed, so the rule in deep.css must not
    // appear, although that file exists.
    const std::string sheet =
        "@import url(http://127.0.0.1:9/i.css);\n@import \"deep.css\";\n"
        "p{background:url(http://127.0.0.1:9/b.png)}\nb{color:red}\n";
    Write("own.css", sheet);
    Write("deep.css", "s{color:green}");
    core::MakeDir(dir / "sub");
    Write("sub\\two.css", "u{color:blue}");
    // The page's own style block is treated differently: its import of sub/two.css is replaced by
    // the sheet's rules. The link to missing.css stays, as there is nothing to put in its place.
    const std::string original =
        "<html><head><link rel=stylesheet href=\"own.css\"><LINK REL=\"StyleSheet\" "
        "href=\"missing.css\"><style>@import \"sub/two.css\"; i{color:gray}</style></head>"
        "<body><p>text</p></body></html>";
    const std::string page = Write("page.htm", original);
    suite.State.Outputs[office::FormatHtml] = "<html>";
    ASSERT_TRUE(SaveAsHtmlWithWord(page, dir / "out.html", true));
    ASSERT_EQ(suite.State.SavedSources.size(), 1u);
    const std::string read = suite.State.SavedSources[0];
    for (const char* kept : {"b{color:red}", "u{color:blue}", "i{color:gray}", "missing.css"})
        EXPECT_NE(read.find(kept), std::string::npos) << kept << "\n" << read;
    for (const char* gone : {"http://", "own.css", "deep.css", "s{color:green}", "two.css"})
        EXPECT_EQ(read.find(gone), std::string::npos) << gone << "\n" << read;
    EXPECT_EQ(core::ReadWholeFile(page), original);
    EXPECT_EQ(core::ReadWholeFile(dir / "own.css"), sheet);
}

TEST_F(WordRoutesTest, SaveEncodingFollowsTheBookLanguage) {
    const std::string doc = Write("book.rtf", "{\\rtf1}");
    for (const auto& [language, codePage] : std::vector<std::pair<std::string, std::string>>{
             {"French", "1252"}, {"Polish", "1250"}, {"Russian", "1251"}, {"auto", "1251"}}) {
        textlib::BookLanguage() = language;
        suite.State.Calls.clear();
        SaveAsHtmlWithWord(doc, dir / "out.html", true);
        // Call 0 opens the document and call 1 sets the encoding. No output is prepared, so the
        // saves fail, but the calls are recorded all the same.
        EXPECT_EQ(suite.State.Calls.at(1), "SaveEncoding " + codePage) << language;
        // The text is asked for in UTF-8, which the text import turns into the
        // book's page without losing the letters the page lacks.
        suite.State.Calls.clear();
        std::string output;
        ConvertWithWordAsTextToHtml0(book, doc, output);
        EXPECT_EQ(suite.State.Calls.at(1), "SaveEncoding 65001") << language;
    }
}

TEST_F(WordRoutesTest, TextRouteLeavesNoWorkFile) {
    const std::string doc = Write("book.doc", "document");
    for (const bool saves : {true, false}) {
        suite.State.Outputs.clear();
        if (saves) suite.State.Outputs[office::FormatText] = "Line one\r\n";
        std::string output;
        const std::string made = ConvertWithWordAsTextToHtml0(book, doc, output);
        // An empty path is this route's sign of failure.
        EXPECT_EQ(made.empty(), !saves);
        if (saves) {
            EXPECT_EQ(core::ReadWholeFile(made), "<P>Line one\r\n</P>");
        }
        // Only the suite's text file is looked for, so other files in the work folder do not fail
        // the test.
        for (const std::string& name : WorkFiles()) EXPECT_NE(name, "book.txt");
    }
    suite.State.Installed = false;
    std::string output;
    EXPECT_EQ(ConvertWithWordAsTextToHtml0(book, doc, output), "");
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0].rfind("\r\nOperation failed.", 0), 0u);
}

TEST_F(WordRoutesTest, WordCheckNamesWhatWorks) {
    // The report is made once, because every message below must end with exactly this text,
    // whether the processor is suitable or not.
    const std::string report = ReportInstalledCodePages();
    EXPECT_NE(report.find("Cyrillic: True\r\nWestern Europe: True\r\nCentral Europe: True"),
              std::string::npos);
    // A version that is no number counts as unsuitable, just as 8.0 does; 9.0 is accepted.
    struct Case {
        bool Installed;
        const char* Version;
        const char* Start;
        bool Suitable;
    } cases[] = {
        {false, "", "   MS Word IS NOT INSTALLED\r\n", false},
        {true, "8.0", "   MS Word VERSION: 8.0\r\n", false},
        {true, "abc", "   MS Word VERSION: abc\r\n", false},
        {true, "9.0", "MS Word version: 9.0\r\n       it is suitable\r\n", true},
    };
    for (const Case& c : cases) {
        suite.State.Installed = c.Installed;
        suite.State.VersionText = c.Version;
        // Starting from the opposite of the expected answer makes the test fail if the function
        // leaves the flag untouched.
        bool suitable = !c.Suitable;
        const std::string message = WordCheckMessage(suitable);
        EXPECT_EQ(message.rfind(c.Start, 0), 0u) << message;
        EXPECT_EQ(suitable, c.Suitable) << c.Version;
        EXPECT_EQ(message.substr(message.size() - report.size()), report) << c.Version;
    }
}

}  // namespace
}  // namespace convert

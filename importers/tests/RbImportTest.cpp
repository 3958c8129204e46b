/*
 * Checks how an rb container becomes a book or a preview page, by packing real containers and
 * reading back the files, messages and flags the import leaves. Two settings choose the route:
 * both off opens the main page, KeepBookFormat keeps the look through the office suite or the text
 * engine, and ReformatHTML goes through plain text. The office suite is a fake whose output is
 * fixed, while text conversion runs the real engine through a hook. Each test sets its route
 * before it calls the import, as the settings are global.
 */
#include <string>
#include <utility>
#include <vector>

#include "bookdoc/RocketContainer.h"
#include "convert/ConvertServices.h"
#include "convert/WordAutomation.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/CoreState.h"
#include "core/Form1Functions.h"
#include "importers/RbImport.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "importers/tests/ImportFixture.h"
#include "platform/office/FakeOffice.h"

namespace importers::testing {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// What the fake office gives back for any HTML it is asked to save. Its text differs from the
// pages in the containers, so a test that wants to see what went into the office must look at
// SavedSources and not at the book.
const char* const WordPage =
    "<html><head><title></title></head><body><div class=Section1>"
    "<p class=MsoNormal>Ivan Petrov</p><p class=MsoNormal>The Road</p>"
    "<h1>One</h1><p class=MsoNormal>Text of the book.</p></div></body></html>";

// The upper-case tags and the title make a complete page, so a join of several has whole documents
// to deal with and not bare fragments.
std::string HtmlPage(const std::string& body) {
    return "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>" + body + "</BODY></HTML>";
}

class RbImportTest : public ToolImportFixture {
  protected:
    convert::testing::FakeConversionSteps steps;
    office::FakeOffice suite;
    // The base fixture goes first, because the folder and the session used below belong to it.
    // Both settings are then turned off, so a test that does not call Route gets the main page
    // route.
    void SetUp() override {
        ToolImportFixture::SetUp();
        core::MakeDir(dir / "Temp");
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = false;
        // The steps are faked, but this one hands the request on to the real text import, so the
        // text routes yield a real book. The lambda holds `this` and must not be called after the
        // fixture is gone.
        steps.TxtEngine = [this](const convert::TxtEngineRequest& r) {
            TxtImportRequest request;
            request.SourcePath = r.SourcePath;
            request.ExplicitOutput = r.ExplicitOutput;
            request.OutputPath = r.OutputPath;
            request.InputExtension = "rb";
            request.Book = &session;
            return ConvertTxtToHtml0(request);
        };
        suite.State.Outputs[office::FormatHtml] = WordPage;
    }
    void TearDown() override { ToolImportFixture::TearDown(); }
    // A container made by the suite's own writer from the entries, in order.
    std::string Container(const std::string& name, const Entries& entries) {
        const std::string source = dir / ("src_" + name);
        core::MakeDir(source);
        std::vector<std::string> files;
        for (const auto& [entry, content] : entries) {
            files.push_back(core::JoinPath(source, entry));
            core::WriteWholeFile(files.back(), content);
        }
        const std::string path = dir / name;
        EXPECT_TRUE(bookdoc::WriteRbFile(path, files));
        return path;
    }
    std::string InBook(const std::string& name) { return core::JoinPath(bookFolder, name); }
    // Sets both settings at once, so that neither keeps a value from before.
    void Route(bool keep, bool reformat) {
        core::Settings().KeepBookFormat = keep;
        core::Settings().ReformatHTML = reformat;
    }
};

// (What the page would run goes where the opening takes every book.)
TEST_F(RbImportTest, BothSettingsOffLoadTheMainPage) {
    const std::string rb = Container(
        "story.rb", {{"story.info", "TYPE=2\nBODY=main.html\n"},
                     {"first.html", HtmlPage("<P>Other page</P>")},
                     {"main.html", HtmlPage("<P onclick=\"x()\">Main page<IMG src=\"pic.png\"></P>"
                                            "<SCRIPT>x()</SCRIPT>")},
                     {"pic.png", "\x89PNG fake"}});
    // Starts as the opposite of what is expected, here and in the other tests, so the check fails
    // if the import leaves the flag untouched.
    bool failed = true;
    const std::string book = ConvertRbToHtml0(session, rb, failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(book, InBook("story.html0"));
    const std::string html = core::ReadWholeFile(book);
    EXPECT_NE(html.find("Main page"), std::string::npos) << html;
    // BODY names main.html although first.html comes earlier in the container, so the choice must
    // come from the info entry and not from the order.
    EXPECT_EQ(html.find("Other page"), std::string::npos) << html;
    // The picture stays because the book still refers to it; the page itself has become
    // story.html0 and is removed.
    EXPECT_TRUE(core::FileExists(InBook("pic.png")));
    EXPECT_FALSE(core::FileExists(InBook("main.html")));
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(RbImportTest, KeepFormatOfASingleTextPageIsNamedAfterTheWorkFile) {
    Route(true, false);
    const std::string rb =
        Container("story.rb", {{"story.info", "BODY=text.txt\n"},
                               {"text.txt",
                                "Ivan Petrov\r\nThe Road\r\n\r\nThe first paragraph of the "
                                "book, long enough to be a paragraph of text.\r\n"}});
    bool failed = true;
    const std::string book = ConvertRbToHtml0(session, rb, failed);
    EXPECT_FALSE(failed);
    // The book is named after the numbered work file and not after story.rb. Both the unpacked
    // text and the work file must be gone, and the office must not have been called.
    EXPECT_EQ(book, InBook("0000_005.html0"));
    EXPECT_NE(core::ReadWholeFile(book).find("first paragraph"), std::string::npos);
    EXPECT_FALSE(core::FileExists(InBook("text.txt")));
    EXPECT_FALSE(core::FileExists(convert::WorkFilePath("0000_005.txt")));
    EXPECT_TRUE(suite.State.Calls.empty());
}

TEST_F(RbImportTest, KeepFormatJoinsTheHtmlPagesForThePipeline) {
    Route(true, false);
    const std::string rb = Container("story.rb", {{"story.info", "BODY=one.html\n"},
                                                  {"one.html", HtmlPage("<P>Page one</P>")},
                                                  {"two.html", HtmlPage("<P>Page two</P>")}});
    bool failed = true;
    const std::string book = ConvertRbToHtml0(session, rb, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(book, InBook("story.html0"));
    // The fake office keeps the sources it was given: one entry means that the two pages arrived
    // as a single document.
    ASSERT_EQ(suite.State.SavedSources.size(), 1u);
    const std::string& joined = suite.State.SavedSources[0];
    const size_t one = joined.find("Page one"), two = joined.find("Page two");
    // Both must be found before the cut below, since substr throws when it starts at npos.
    ASSERT_NE(one, std::string::npos) << joined;
    ASSERT_NE(two, std::string::npos) << joined;
    EXPECT_NE(joined.substr(one, two - one).find("<br>"), std::string::npos) << joined;
    for (const char* left : {"one.html", "two.html", "JoinedHtmls.htm"})
        EXPECT_FALSE(core::FileExists(InBook(left))) << left;
    // Neither the pages nor WordPage holds this heading, so the conversion must have written it.
    EXPECT_NE(core::ReadWholeFile(book).find("<H2 id=BookAuthor"), std::string::npos);
}

TEST_F(RbImportTest, ReformatSeparatesThePagesByOneEmptyLine) {
    Route(false, true);
    const std::string rb = Container("story.rb", {{"one.html", HtmlPage("<P>Page one</P>")},
                                                  {"two.html", HtmlPage("<P>Page two</P>")}});
    bool failed = true;
    const std::string book = ConvertRbToHtml0(session, rb, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(book, InBook("story.html0"));
    EXPECT_TRUE(core::FileExists(book));
    const std::string text = core::ReadWholeFile(InBook("story.txt"));
    const size_t one = text.find("Page one"), two = text.find("Page two");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    // "Page one" is 8 characters long, so this takes what stands between the two texts. With the
    // first at 0 and the second at 12, it is the 4 characters of two line ends, which make one
    // empty line.
    std::string between = text.substr(one + 8, two - one - 8);
    EXPECT_EQ(between, "\r\n\r\n") << text;
    for (const char* left : {"one.html", "two.html"})
        EXPECT_FALSE(core::FileExists(InBook(left))) << left;
}

TEST_F(RbImportTest, NoContainerFailsInTheInterfaceLanguage) {
    const struct {
        bool russian;
        const char* message;
    } cases[] = {
        {false, "cannot convert rb-file to Foliocrafter format"},
        {true, "невозможно преобразовать rb-файл в Foliocrafter формат"},
    };
    // A failed import removes the book folder, so each round makes it again; the messages are
    // cleared so that the count of one holds for the round alone.
    for (const auto& c : cases) {
        core::MakeDir(bookFolder);
        core::Settings().RusHelp = c.russian;
        box.Messages.clear();
        const std::string rb = Source("plain.rb", "just some text, not a container");
        bool failed = false;
        EXPECT_EQ(ConvertRbToHtml0(session, rb, failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_EQ(box.Messages[0], core::ToFsPath(rb) + "\r\n" + c.message);
        EXPECT_FALSE(core::FolderExists(bookFolder));
    }
}

TEST_F(RbImportTest, PreviewPageOfTheMainPage) {
    const std::string rb = Container(
        "story.rb", {{"story.info", "BODY=main.html\n"},
                     {"main.html",
                      "<html><BODY><P>Soft\xADhyphen\xA0here</P><A HREF=\"other.html#n1\">n</A>"
                      "<BODY>second</BODY></html>"},
                     {"pic.png", "\x89PNG fake"}});
    // Success is returned here, and the paths of what was made are read from RbPreview.
    ASSERT_TRUE(ConvertRbToPreviewHtml(rb));
    const RbPreviewState& p = RbPreview();
    EXPECT_EQ(p.PagePath, core::JoinPath(p.PreviewFolder, "story.html"));
    EXPECT_TRUE(core::FileExists(p.CopyPath));
    EXPECT_TRUE(core::FileExists(core::JoinPath(p.PreviewFolder, "pic.png")));
    const std::string page = core::ReadWholeFile(p.PagePath);
    // rfind from position 0 can match only at the start, so this tests a prefix. The search for
    // the lower-case tag then shows that the source's own opening is replaced, not preceded by a
    // new one.
    EXPECT_EQ(page.rfind("<HTML><BODY>\r\n", 0), 0u) << page;
    EXPECT_EQ(page.find("<html>"), std::string::npos) << page;
    EXPECT_NE(page.find("\r\n<basefont size=\"3\" face=\"Verdana,Times New Roman\">\r\n<P>"),
              std::string::npos)
        << page;
    // Just the first BODY tag is rewritten; a later one stays as it was.
    EXPECT_NE(page.find("<BODY>second"), std::string::npos) << page;
    // The single bytes AD and A0 come out as named entities, and the link below loses its file
    // name, so it points inside the one preview page.
    EXPECT_NE(page.find("Soft&shy;hyphen&nbsp;here"), std::string::npos) << page;
    EXPECT_NE(page.find("HREF=\"#n1\""), std::string::npos) << page;

    const std::string bad = Source("bad.rb", "no container");
    EXPECT_FALSE(ConvertRbToPreviewHtml(bad));
    // The messages were not cleared after the good preview, so a count of one also shows that it
    // gave none.
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], core::ToFsPath(bad) + "\r\ncannot convert rb-file to html-file");
}

}  // namespace
}  // namespace importers::testing

#include <algorithm>

#include "bookdoc/Html0Dialect.h"
#include "convert/ConvertServices.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/BookSession.h"
#include "core/MsgBox.h"
#include "core/PassedIn.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "importers/WordDocumentImport.h"
#include "importers/tests/ImportFixture.h"
#include "platform/imaging/Imaging.h"
#include "platform/office/FakeOffice.h"
#include "textlib/TextPrimitives.h"

namespace importers::testing {
namespace {

const char* const CannotTransform = "cannot transform to Foliocrafter format";
const char* const SuiteMissing = "Operation failed. Check your MS Word installation.";
const std::string CompoundFile = std::string("\xD0\xCF\x11\xE0", 4) + "document body";
const char* const WordPageHtml =
    "<html><head><title></title></head><body><div class=Section1>"
    "<p class=MsoNormal>Ivan Petrov</p><p class=MsoNormal>The Road</p>"
    "<h1>One</h1><p class=MsoNormal>Text of the book.</p></div></body></html>";

class WordDocumentImportTest : public ImportFixture {
  protected:
    convert::testing::FakeConversionSteps steps;
    office::FakeOffice suite;
    core::ScriptedMsgBox box;
    std::string bookFolder;
    int engineRuns = 0;

    void SetUp() override {
        ImportFixture::SetUp();
        core::SetMsgBoxHost(&box);
        core::MakeDir(dir / "Temp");
        bookFolder = dir / "Temp" + "\\book";
        core::MakeDir(bookFolder);
        session.BookFolder = bookFolder;
        // The plain-text engine as the program binds it, counted.
        steps.TxtEngine = [this](const convert::TxtEngineRequest& r) {
            ++engineRuns;
            TxtImportRequest request;
            request.SourcePath = r.SourcePath;
            request.InputExtension = "txt";
            request.Book = &session;
            request.LinesAreParagraphs = r.LinesAreParagraphs;
            return ConvertTxtToHtml0(request);
        };
        suite.State.Outputs[office::FormatHtml] = WordPageHtml;
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    void Settings(bool keep, bool reformat) {
        core::Settings().KeepBookFormat = keep;
        core::Settings().ReformatHTML = reformat;
    }
    bool SuiteRan() const {
        for (const std::string& call : suite.State.Calls)
            if (call.rfind("SaveAs", 0) == 0) return true;
        return false;
    }
    // The messages shown, each without the input path before its line end.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& m : box.Messages) out.push_back(m.substr(m.find("\r\n") + 2));
        return out;
    }
};

TEST_F(WordDocumentImportTest, PagesGoByTheSettings) {
    const std::string page =
        "<HTML><BODY onload=\"steal()\"><P>One</P><P>Text of the book.</P>"
        "<SCRIPT>steal()</SCRIPT><A href=\"javascript:x()\">!</A></BODY></HTML>";
    // Both off: the page as it is, under "name.htm" (its scripts go where
    // the opening takes every book).
    Settings(false, false);
    bool asIs = false;
    const std::string copy = ConvertHtmlToHtml0(session, Source("story.shtml", page), asIs);
    EXPECT_TRUE(asIs);
    EXPECT_EQ(copy, core::JoinPath(bookFolder, "story.htm"));
    EXPECT_EQ(core::ReadWholeFile(copy), page);
    EXPECT_FALSE(SuiteRan());
    EXPECT_EQ(engineRuns, 0);

    // Keep format: the word-processor pipeline.
    Settings(true, false);
    asIs = false;
    const std::string book = ConvertHtmlToHtml0(session, Source("story.htm", page), asIs);
    EXPECT_FALSE(asIs);
    EXPECT_EQ(book, core::JoinPath(bookFolder, "story.html0"));
    EXPECT_NE(core::ReadWholeFile(book).find("<H2 id=BookAuthor"), std::string::npos);
    EXPECT_TRUE(box.Messages.empty()) << ::testing::PrintToString(box.Messages);

    // Re-format: the plain-text engine's book under the same name.
    Settings(false, true);
    suite.State.Calls.clear();
    const std::string text = ConvertHtmlToHtml0(session, Source("story.htm", page), asIs);
    EXPECT_EQ(text, core::JoinPath(bookFolder, "story.html0"));
    EXPECT_TRUE(core::FileExists(text));
    EXPECT_FALSE(SuiteRan());
}

// A page taken as it is shows its own pictures: each comes into the book
// folder (which the copy of the last book keeps) and the page names it
// there; one that is missing or unreadable is named to the person.
TEST_F(WordDocumentImportTest, APageAsItIsBringsItsPictures) {
    core::MakeDir(dir / "images");
    imaging::Picture thumb;
    ASSERT_TRUE(thumb.Create(120, 80, {200, 100, 50}));
    ASSERT_TRUE(thumb.Save(core::ToFsPath(dir / "images/thumb.png"), "PNG"));
    core::WriteWholeFile(dir / "images/bad.png", "no picture at all");
    const std::string page =
        "<html><body><p>Text of the book.</p><img src=\"images/thumb.png\" width=76>"
        "<IMG alt=x SRC='images/thumb.png'><img src=\"images/gone.png\">"
        "<img src=\"images/bad.png\"></body></html>";
    Settings(false, false);
    bool asIs = false;
    const std::string copy = ConvertHtmlToHtml0(session, Source("thumbs.htm", page), asIs);
    ASSERT_TRUE(asIs);
    const std::string shown = core::ReadWholeFile(copy);
    EXPECT_NE(shown.find("<img src=\"thumb.png\" width=76><IMG alt=x SRC='thumb.png'>"),
              std::string::npos)
        << shown;
    imaging::Picture brought;
    EXPECT_TRUE(brought.LoadBitmap(core::ToFsPath(core::JoinPath(bookFolder, "thumb.png"))));
    EXPECT_EQ(session.LeftOutPictures,
              (std::vector<std::string>{"images/gone.png (not found)",
                                        "images/bad.png (not a picture this program reads)"}));
}

TEST_F(WordDocumentImportTest, BlankPageAndPlainTextPages) {
    Settings(true, false);
    bool asIs = false;
    // The program's blank page is taken as it is, even when it is no HTML.
    const std::string blank = Source("FoliocrafterBlank.htm", "not a page");
    EXPECT_EQ(ConvertHtmlToHtml0(session, blank, asIs),
              core::JoinPath(bookFolder, "FoliocrafterBlank.html0"));
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(bookFolder, "FoliocrafterBlank.html0")),
              "not a page");
    EXPECT_EQ(engineRuns, 0);
    // The marker in other letter case is an ordinary page, here plain text.
    const std::string other = Source("foliocrafterblank.htm", "just words");
    EXPECT_FALSE(ConvertHtmlToHtml0(session, other, asIs).empty());
    EXPECT_EQ(engineRuns, 1);
    EXPECT_FALSE(SuiteRan());
    EXPECT_FALSE(asIs);
}

// A page or an rtf file whose formatting the suite cannot give back comes
// in with its text, and the person is told; only without the suite is the
// page lost, and the book folder with it.
TEST_F(WordDocumentImportTest, FailedKeepFormatBringsTheText) {
    const char* const NotKept =
        "the original formatting could not be kept: the book came in as text";
    Settings(true, false);
    suite.State.Outputs.clear();  // the suite runs and writes no page
    suite.State.Outputs[office::FormatText] =
        "Ivan Petrov\r\nThe Road\r\n\r\nText of the book.\r\n";
    bool asIs = false;
    const std::string page = ConvertHtmlToHtml0(session, Source("p.htm", WordPageHtml), asIs);
    EXPECT_NE(core::ReadWholeFile(page).find("Text of the book."), std::string::npos);
    const std::string rtf = ConvertRtfToHtml0(session, Source("r.rtf", "{\\rtf1 x}"));
    EXPECT_NE(core::ReadWholeFile(rtf).find("Text of the book."), std::string::npos);
    EXPECT_EQ(Messages(), (std::vector<std::string>{NotKept, NotKept}));

    box.Messages.clear();
    suite.State.Installed = false;
    EXPECT_EQ(ConvertHtmlToHtml0(session, Source("p.htm", WordPageHtml), asIs), "");
    EXPECT_EQ(Messages(), (std::vector<std::string>{SuiteMissing, CannotTransform}));
    EXPECT_FALSE(core::FolderExists(bookFolder));
}

// A page whose text the suite gives back only in part (its own reading of
// the page may end early) comes in whole through the plain-text engine.
TEST_F(WordDocumentImportTest, APageTheSuiteCutsComesInWhole) {
    Settings(true, false);
    std::string page = "<html><head><title>t</title></head><body>";
    for (int i = 0; i < 40; ++i)
        page += "<p>Paragraph " + std::to_string(i) + " holds words of the book.</p>";
    page += "</body></html>";
    suite.State.Outputs[office::FormatHtml] =
        "<html><body><p class=MsoNormal>Paragraph 0 holds words of the book.</p></body></html>";
    bool asIs = false;
    const std::string book = ConvertHtmlToHtml0(session, Source("cut.htm", page), asIs);
    EXPECT_NE(core::ReadWholeFile(book).find("Paragraph 39 holds"), std::string::npos);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("the office suite gave back only ", 0), 0u) << Messages()[0];
}

// A Cyrillic page that names no charset: the suite's page is a book only
// when it holds the page's words as the page's own code page reads them;
// letters misread in another page are not words of the book.
TEST_F(WordDocumentImportTest, APageWithoutACharsetIsCheckedInItsOwnPage) {
    const std::string cp866 =
        "\x86\xa8\xab\xa8 \xa1\xeb\xab\xa8 \xe1\xe2\xa0\xe0\xa8\xaa \xe1\xae \xe1\xe2\xa0\xe0\xe3"
        "\xe5\xae\xa9 \xe3 \xe1\xa0\xac\xae\xa3\xae \xe1\xa8\xad\xa5\xa3\xae \xac\xae\xe0\xef";
    const std::string cp1251 =
        "\xc6\xe8\xeb\xe8 \xe1\xfb\xeb\xe8 \xf1\xf2\xe0\xf0\xe8\xea \xf1\xee \xf1\xf2\xe0\xf0\xf3"
        "\xf5\xee\xe9 \xf3 \xf1\xe0\xec\xee\xe3\xee \xf1\xe8\xed\xe5\xe3\xee \xec\xee\xf0\xff";
    auto pageOf = [](const std::string& text, const char* paragraph) {
        std::string page = "<html><head><title>t</title></head><body>";
        for (int i = 0; i < 30; ++i) page += std::string(paragraph) + text + ".</p>";
        return page + "</body></html>";
    };
    struct Case {
        const char* Name;
        std::string SuiteText;
        bool Told;
    } cases[] = {
        {"the suite read the page's own letters", cp1251, false},
        {"the suite read the bytes in another page", cp866, true},
    };
    Settings(true, false);
    for (const Case& c : cases) {
        box.Messages.clear();
        suite.State.Outputs[office::FormatHtml] = pageOf(c.SuiteText, "<p class=MsoNormal>");
        bool asIs = false;
        const std::string book =
            ConvertHtmlToHtml0(session, Source("ru.htm", pageOf(cp866, "<p>")), asIs);
        EXPECT_NE(core::ReadWholeFile(book).find(cp1251), std::string::npos) << c.Name;
        EXPECT_EQ(Messages().size(), c.Told ? 1u : 0u)
            << c.Name << ::testing::PrintToString(Messages());
    }
    // Re-formatted, and taken as it is, the page is read in its own page too.
    Settings(false, true);
    bool asIs = false;
    std::string book = ConvertHtmlToHtml0(session, Source("ru.htm", pageOf(cp866, "<p>")), asIs);
    EXPECT_NE(core::ReadWholeFile(book).find(cp1251), std::string::npos);
    Settings(false, false);
    book = ConvertHtmlToHtml0(session, Source("ru.htm", pageOf(cp866, "<p>")), asIs);
    EXPECT_TRUE(asIs);
    EXPECT_NE(core::ReadWholeFile(book).find("charset=windows-1251"), std::string::npos);
    EXPECT_NE(core::ReadWholeFile(book).find(cp1251), std::string::npos);
}

// A German page through the office suite keeps the blanks its guillemets
// stand with, "\xBB...\xAB" as German writes them.
TEST_F(WordDocumentImportTest, AGermanPageKeepsTheBlanksOfItsQuotations) {
    const std::string quoted =
        "\xBBWas ist mit mir geschehen?\xAB dachte er. Es war kein Traum, und er wusste es.";
    const std::string second = "Er sah zum Fenster hinaus. \xBBWie w\xE4re es\xAB, dachte er.";
    std::string page = "<html><head><title>t</title></head><body>";
    for (int i = 0; i < 10; ++i)
        page += "<p class=MsoNormal>" + quoted + "</p><p class=MsoNormal>" + second + "</p>";
    page += "</body></html>";
    Settings(true, false);
    suite.State.Outputs[office::FormatHtml] = page;
    bool asIs = false;
    const std::string book = ConvertHtmlToHtml0(session, Source("de.htm", page), asIs);
    const std::string html = core::ReadWholeFile(book);
    EXPECT_NE(html.find("geschehen?\xAB dachte er"), std::string::npos) << html.substr(0, 3000);
    EXPECT_NE(html.find("hinaus. \xBBWie"), std::string::npos);
    EXPECT_NE(html.find("es\xAB, dachte"), std::string::npos);
}

TEST_F(WordDocumentImportTest, RtfRoutes) {
    struct Case {
        const char* Name;
        std::string Content;
        bool Keep, Reformat, Installed;
        bool Built;
        int EngineRuns;
        std::vector<std::string> Messages;
        bool FolderStays;
    } cases[] = {
        {"text in an rtf, both off", "plain words only", false, false, true, true, 1, {}, true},
        {"a processor document named rtf, keep format",
         CompoundFile,
         true,
         false,
         true,
         true,
         0,
         {},
         true},
        {"rtf, keep format", "{\\rtf1 x}", true, false, true, true, 0, {}, true},
        {"rtf, re-format", "{\\rtf1 x}", false, true, true, false, 0, {CannotTransform}, false},
        {"rtf, both off, no suite",
         "{\\rtf1 x}",
         false,
         false,
         false,
         false,
         0,
         {SuiteMissing, CannotTransform},
         false},
    };
    for (const Case& c : cases) {
        core::MakeDir(bookFolder);
        box.Messages.clear();
        engineRuns = 0;
        Settings(c.Keep, c.Reformat);
        suite.State.Installed = c.Installed;
        const std::string book = ConvertRtfToHtml0(session, Source("in.rtf", c.Content));
        EXPECT_EQ(!book.empty() && core::FileExists(book), c.Built) << c.Name;
        EXPECT_EQ(engineRuns, c.EngineRuns) << c.Name;
        EXPECT_EQ(Messages(), c.Messages) << c.Name;
        EXPECT_EQ(core::FolderExists(bookFolder), c.FolderStays) << c.Name;
    }
}

// The office suite's text of a document gives every paragraph as one
// line: re-formatted, a letter keeps each of its paragraphs apart, however
// its lines end; the printed lines of a wrapped text are still joined.
TEST_F(WordDocumentImportTest, AReformattedLetterKeepsItsParagraphs) {
    const std::vector<std::string> paragraphs = {
        "Letter 1",
        "To Mrs. Saville, England",
        "St. Petersburgh, Dec. 11th, 17-",
        "You will rejoice to hear that no disaster has accompanied the commencement of an "
        "enterprise which you have regarded with such evil forebodings",
        "I am already far north of London, and as I walk in the streets of Petersburgh, I "
        "feel a cold northern breeze play upon my cheeks, which braces my nerves and fills me "
        "with delight. Do you understand this feeling? This breeze, which has travelled from "
        "the regions towards which I am advancing, gives me a foretaste of those icy climes",
        "Inspirited by this wind of promise, my daydreams become more fervent and vivid; I try "
        "in vain to be persuaded that the pole is the seat of frost and desolation, it ever "
        "presents itself to my imagination as the region of beauty and delight, where the sun "
        "is for ever visible, its broad disk just skirting the horizon and diffusing a "
        "perpetual splendour, for with your leave, my sister, I will put some trust in the "
        "preceding navigators",
        "Your affectionate brother,",
        "R. Walton",
        "Letter 2",
        "To Mrs. Saville, England",
        "Archangel, 28th March, 17-",
        "How slowly the time passes here, encompassed as I am by frost and snow! Yet a second "
        "step is taken towards my enterprise; I have hired a vessel and am occupied in "
        "collecting my sailors, those whom I have already engaged appear to be men on whom I "
        "can depend and are certainly possessed of dauntless courage",
        "But I have one want which I have never yet been able to satisfy, and the absence of "
        "the object of which I now feel as a most severe evil, I have no friend, Margaret: when "
        "I am glowing with the enthusiasm of success, there will be none to participate my joy",
        "Most affectionately yours,",
        "R. Walton",
    };
    std::string text;
    for (const std::string& p : paragraphs) text += p + "\r\n";
    for (int i = 0; i < 3; ++i) text += text;
    Settings(false, true);
    suite.State.Outputs[office::FormatText] = text;
    const std::string book = ConvertRtfToHtml0(session, Source("letters.rtf", "{\\rtf1 x}"));
    const std::string html = core::ReadWholeFile(book);
    for (const std::string& p : paragraphs) {
        const size_t at = html.find(p.substr(0, 30));
        ASSERT_NE(at, std::string::npos) << p;
        // The paragraph starts a block of its own: markup stands before it.
        const size_t before = html.find_last_not_of(" \r\n&nbsp;", at - 1);
        EXPECT_EQ(html[before], '>') << p << "\n" << html.substr(before - 80, 200);
    }

    // A document of a wrapped text gives its printed lines: they are
    // joined into the paragraphs they wrap.
    std::string wrapped;
    for (int i = 0; i < 40; ++i)
        wrapped +=
            "The travellers went on along the road for many days, and\r\n"
            "nobody knew where it would end, for it was long and the\r\n"
            "weather was cold.\r\n\r\n";
    suite.State.Outputs[office::FormatText] = wrapped;
    const std::string joined =
        core::ReadWholeFile(ConvertRtfToHtml0(session, Source("wrapped.rtf", "{\\rtf1 x}")));
    EXPECT_NE(joined.find("days, and nobody knew where it would end, for it was long and the "
                          "weather was cold."),
              std::string::npos)
        << joined.substr(0, 2000);
}

// The text of a block of the book, "" when none holds `words`.
std::string BlockHolding(const std::string& html, const std::string& words) {
    const size_t at = html.find(words);
    if (at == std::string::npos) return "";
    const size_t from = html.rfind('>', at) + 1, to = html.find('<', at);
    return core::TrimBlanks(core::ReplaceText(html.substr(from, to - from), "&nbsp;", " "));
}

// Re-formatted completely, a page's blocks come in as its paragraphs and
// lines, whatever blank lines stand between them (a stanza's gap), and a
// page of preformatted text as its text does: its stanzas keep their lines
// and its wrapped prose is joined. Both with the markup kept and without.
TEST_F(WordDocumentImportTest, AReformattedPageKeepsItsBlocksAndItsTextsLines) {
    const std::string prose =
        "The travellers went on along the road for many days, and nobody knew where it would "
        "end, for it was long and the weather was cold all the way to the mountains.";
    const std::string scene = "SCENE. A garden at night, the moon above the trees.";
    std::string blocks = "<html><head><title>Songs</title></head><body>";
    std::string wrapped = "<html><head><title>Songs</title></head><body><pre>\n";
    for (int i = 1; i <= 60; ++i) {
        blocks += "<h3>Part " + std::to_string(i) + "</h3><p>" + prose + "</p><p>" + scene +
                  "</p><p>The wind is in the willow,<br>The rain is on the sea<br><br>"
                  "And all the birds are singing<br>Their songs to you and me.</p>";
        wrapped +=
            "The travellers went on along the road for many days, and\n"
            "nobody knew where it would end, for it was long and the\n"
            "weather was cold.\n\n"
            "    The wind is in the willow,\n    The rain is on the sea,\n"
            "    And all the birds are singing\n    Their songs to you and me.\n\n";
    }
    blocks += "</body></html>";
    wrapped += "</pre></body></html>";
    // The markup-keeping engine and the text of a page as the program
    // passes them in.
    MarkupKeepingEngine marked;
    struct PageText : bookdoc::IHtml0Queries {
        void ExtractTextFromHtml(std::string& html, bool removeAllTags, bool convertOnly,
                                 bool skipConversion) override {
            convert::ExtractTextFromHtml(html, {removeAllTags, convertOnly, skipConversion}, "htm");
        }
    } pageText;
    core::UsingImplementer<bookdoc::IHtml0Queries> passed(bookdoc::Html0Queries(), pageText);
    for (const bool keepMarkup : {false, true}) {
        SCOPED_TRACE(keepMarkup ? "markup kept" : "plain text");
        core::SettingsState& s = core::Settings();
        s.TxtKeepPictures = s.TxtKeepBookmarksLinks = keepMarkup ? 1 : 0;
        MarkedTextEngine().Use(keepMarkup ? &marked : nullptr);
        Settings(false, true);
        bool asIs = false;
        const std::string page =
            core::ReadWholeFile(ConvertHtmlToHtml0(session, Source("blocks.htm", blocks), asIs));
        EXPECT_EQ(BlockHolding(page, "The travellers"), prose);
        EXPECT_EQ(BlockHolding(page, "SCENE."), scene);
        for (const char* line : {"The wind is in the willow,", "Their songs to you and me."})
            EXPECT_EQ(BlockHolding(page, line), line);
        const std::string text =
            core::ReadWholeFile(ConvertHtmlToHtml0(session, Source("wrapped.htm", wrapped), asIs));
        EXPECT_EQ(BlockHolding(text, "The travellers"),
                  "The travellers went on along the road for many days, and nobody knew where it "
                  "would end, for it was long and the weather was cold.");
        for (const char* line : {"The wind is in the willow,", "Their songs to you and me."})
            EXPECT_EQ(BlockHolding(text, line), line);
    }
    MarkedTextEngine().Use(nullptr);
}

// Re-formatted completely with its links kept, a page whose headings hold
// their anchors lists each heading in the contents by its words: the
// anchor inside it is no part of its entry.
TEST_F(WordDocumentImportTest, AReformattedPagesContentsNamesItsHeadingsByTheirWords) {
    const std::string prose =
        "<p>The travellers went on along the road for many days, and nobody knew where it would "
        "end, for it was long and the weather was cold all the way to the mountains.</p>";
    std::string page = "<html><head><title>Roads</title></head><body>";
    for (const char* chapter : {"I", "II", "III"}) {
        page += std::string("<h2><a name=\"CHAPTER_") + chapter + "\" id=\"CHAPTER_" + chapter +
                "\" />CHAPTER " + chapter + ".</h2>";
        for (int i = 0; i < 5; ++i) page += prose;
    }
    page += "</body></html>";
    MarkupKeepingEngine marked;
    struct PageText : bookdoc::IHtml0Queries {
        void ExtractTextFromHtml(std::string& html, bool removeAllTags, bool convertOnly,
                                 bool skipConversion) override {
            convert::ExtractTextFromHtml(html, {removeAllTags, convertOnly, skipConversion}, "htm");
        }
    } pageText;
    core::UsingImplementer<bookdoc::IHtml0Queries> passed(bookdoc::Html0Queries(), pageText);
    MarkedTextEngine().Use(&marked);
    core::Settings().Contents = true;
    Settings(false, true);
    bool asIs = false;
    const std::string html =
        core::ReadWholeFile(ConvertHtmlToHtml0(session, Source("roads.htm", page), asIs));
    MarkedTextEngine().Use(nullptr);
    const size_t contents = html.find("<SPAN id=BCONTENTS>");
    ASSERT_NE(contents, std::string::npos) << html.substr(0, 3000);
    const std::string block = html.substr(contents, html.find("</SPAN>", contents) - contents);
    for (const char* entry : {"\">CHAPTER I.</A>", "\">CHAPTER II.</A>", "\">CHAPTER III.</A>"})
        EXPECT_NE(block.find(entry), std::string::npos) << entry << "\n" << block;
    EXPECT_EQ(block.find("name=\"CHAPTER"), std::string::npos) << block;
    EXPECT_EQ(block.find_first_of("\x16\x17"), std::string::npos) << block;
}

TEST_F(WordDocumentImportTest, DocKeepFormatFailureAsksAboutReformatting) {
    Settings(true, false);
    suite.State.Outputs[office::FormatHtml] = "";  // an empty page is a failure
    struct Case {
        const char* Name;
        std::string Answer;  // "yes" is the first button, captioned "no"
        size_t Messages;
        bool TextRouteTried;
    } cases[] = {
        {"no", "yes", 1, false},
        {"yes", "no", 2, true},
        {"box closed", "", 2, true},
    };
    for (const Case& c : cases) {
        box.Messages.clear();
        box.Shown.clear();
        box.Beeps = 0;
        suite.State.Calls.clear();
        box.Answers = {{c.Answer, 0}};
        EXPECT_EQ(ConvertDocToHtml0(session, Source("in.doc", CompoundFile)), "") << c.Name;
        ASSERT_EQ(box.Messages.size(), c.Messages) << c.Name;
        // Every box beeps: the question once, the failure message once.
        EXPECT_EQ(box.Beeps, static_cast<int>(c.Messages)) << c.Name;
        EXPECT_EQ(box.Shown[0].FirstButton, "no");
        EXPECT_EQ(box.Shown[0].SecondButton, "yes");
        EXPECT_NE(box.Messages[0].find("keeping original format\r\nDo you want to try the complete "
                                       "re-formatting?"),
                  std::string::npos);
        // The word processor's text route after the own reader refused.
        bool textRoute = false;
        for (const std::string& call : suite.State.Calls)
            textRoute = textRoute || call.find(" 3") != std::string::npos;
        EXPECT_EQ(textRoute, c.TextRouteTried) << c.Name;
        if (c.Messages == 2) {
            EXPECT_EQ(Messages()[1], CannotTransform) << c.Name;
        }
        // The doc import leaves its book folder.
        EXPECT_TRUE(core::FolderExists(bookFolder)) << c.Name;
    }
}

TEST_F(WordDocumentImportTest, DocOtherRoutes) {
    // Keep format that works.
    Settings(true, false);
    EXPECT_EQ(ConvertDocToHtml0(session, Source("in.doc", CompoundFile)),
              core::JoinPath(bookFolder, "in.html0"));
    EXPECT_TRUE(box.Messages.empty());
    // Text in a doc file goes the text route.
    EXPECT_FALSE(ConvertDocToHtml0(session, Source("note.doc", "plain words")).empty());
    EXPECT_EQ(engineRuns, 1);
    // Both off without the suite: only the suite's own message.
    Settings(false, false);
    suite.State.Installed = false;
    EXPECT_EQ(ConvertDocToHtml0(session, Source("in.doc", CompoundFile)), "");
    EXPECT_EQ(Messages(), (std::vector<std::string>{SuiteMissing}));
}

// A zip named as a document is opened as the document it is (the suite
// reads the later processors' zipped kinds) or refused by name, never taken
// for text.
TEST_F(WordDocumentImportTest, AZipNamedAsADocument) {
    Settings(true, false);
    const std::string zipped = std::string("PK\x03\x04", 4) + "word/document.xml";
    const std::string other = std::string("PK\x03\x04", 4) + "mimetypeapplication/zip";
    EXPECT_FALSE(ConvertDocToHtml0(session, Source("later.doc", zipped)).empty());
    EXPECT_TRUE(SuiteRan());
    EXPECT_TRUE(Messages().empty());
    suite.State.Calls.clear();
    for (const char* name : {"other.doc", "other.rtf"}) {
        box.Messages.clear();
        const std::string path = Source(name, other);
        const std::string book = std::string(name) == "other.doc"
                                     ? ConvertDocToHtml0(session, path)
                                     : ConvertRtfToHtml0(session, path);
        EXPECT_EQ(book, "") << name;
        EXPECT_EQ(engineRuns, 0) << name;
        EXPECT_EQ(Messages(), (std::vector<std::string>{
                                  "the file is a zip archive that holds no document: it is not "
                                  "opened"}))
            << name;
    }
    EXPECT_FALSE(SuiteRan());
}

// Titles of an html0 book, in order.
std::vector<std::string> TitlesOf(const std::string& html) {
    std::vector<std::string> titles;
    for (size_t at = html.find("<SPAN id=title>"); at != std::string::npos;
         at = html.find("<SPAN id=title>", at + 1)) {
        const size_t end = html.find("</SPAN>", at);
        std::string title = textlib::ReplaceTags(html.substr(at, end - at), "");
        std::erase_if(title, [](char c) { return c == '\r' || c == '\n'; });
        titles.push_back(core::TrimBlanks(title));
    }
    return titles;
}

// A novel in letters as a page: the name under a letter, after its closing
// line or alone before the next letter, the addressee under a letter's
// heading and a row of asterisks are no titles on either road of a page,
// and the letters' headings are.
TEST_F(WordDocumentImportTest, ALettersPageSignaturesAreNoTitles) {
    const std::string body =
        "I take this opportunity, my dear brother, of writing to you, for I have long "
        "wished to be better acquainted with you and your family, and the kindness of your "
        "invitation gives me the means of doing so at last, which I shall not lose. ";
    std::string page = "<html><head><title>Letters</title></head><body>";
    const std::vector<std::pair<std::string, std::string>> letters = {
        {"LADY SUSAN VERNON TO MR. VERNON.",
         "<p>Your most obliged and affectionate sister,</p>"
         "<p>S. VERNON.</p>"},
        {"MRS. JOHNSON TO LADY SUSAN.", "<p>ALICIA.</p>"},
        {"LADY SUSAN TO MRS. JOHNSON.", "<p>* * * * *</p>"},
    };
    int number = 0;
    for (const auto& [addressee, end] : letters) {
        page += "<h2>LETTER " +
                std::string(++number == 1 ? "I"
                            : number == 2 ? "II"
                                          : "III") +
                "</h2><p>" + addressee + "</p>";
        for (int i = 0; i < 6; ++i) page += "<p>" + body + body + "</p>";
        page += end;
    }
    page += "</body></html>";
    suite.State.Outputs[office::FormatHtml] = page;
    for (const bool keep : {true, false}) {
        Settings(keep, !keep);
        bool asIs = false;
        const std::string html =
            core::ReadWholeFile(ConvertHtmlToHtml0(session, Source("susan.htm", page), asIs));
        const std::vector<std::string> titles = TitlesOf(html);
        for (const char* heading : {"LETTER I", "LETTER II", "LETTER III"})
            EXPECT_NE(std::find(titles.begin(), titles.end(), heading), titles.end())
                << heading << " keep " << keep;
        // The addressee under a letter's heading is its subtitle on both roads.
        for (const char* line : {"LADY SUSAN VERNON TO MR. VERNON.", "MRS. JOHNSON TO LADY SUSAN."})
            EXPECT_EQ(std::find(titles.begin(), titles.end(), line), titles.end())
                << line << " keep " << keep;
        for (const char* line : {"S. VERNON.", "ALICIA."}) {
            EXPECT_EQ(std::find(titles.begin(), titles.end(), line), titles.end())
                << line << " keep " << keep;
            EXPECT_NE(html.find(line), std::string::npos) << line << " keep " << keep;
        }
        // The row of asterisks stays, a separator.
        EXPECT_TRUE(std::none_of(titles.begin(), titles.end(), [](const std::string& t) {
            return t.find('*') != t.npos;
        })) << keep;
        EXPECT_TRUE(html.find("*****") != std::string::npos ||
                    html.find("* * * * *") != std::string::npos)
            << keep;
    }
}

}  // namespace
}  // namespace importers::testing

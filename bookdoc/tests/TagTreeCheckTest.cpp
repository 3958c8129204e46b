/*
 * Checks the source view: how single tags are named, sorted and coloured, and how
 * BuildHtmlCodeTree turns a whole source into a view page and judges its tag tree. Check runs the
 * build, which prepares the source in place, writes the page as UTF-16 and sends progress to the
 * registered fragment editor. Body then reads that page back as UTF-8 without its frame, so it
 * shows the result of the latest call. View settings and the editor are global, which is why the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/SourceView.h"
#include "bookdoc/TagTreeCheck.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/CodePages.h"

using namespace bookdoc;

namespace {

const std::string NB = "\xC2\xA0";  // a no-break space as it comes back in UTF-8
// A coloured bracket. The helpers below rebuild the view's markup piece by piece, so expected
// bodies read like the source they come from.
const std::string Br = "<FONT class=TgBr>&lt;</FONT>";
const std::string Ket = "<FONT class=TgBr>&gt;</FONT>";
std::string Tn(const std::string& name) {
    return "<FONT class=TgN>" + name + "</FONT>";
}
std::string Coloured(const std::string& name) {
    return Br + Tn(name) + Ket;
}
// Opens a line of the tree view and doesn't close it. The tests add the closing DIV themselves,
// because the expected markup has none after a final coloured tag.
std::string Line(int margin) {
    return "<DIV style=\"MARGIN-LEFT: " + std::to_string(margin) + "px\">";
}
// For an open tag without a partner this stands before the line's DIV, for a wrong closing tag
// inside it.
const std::string Red = "<FONT id=BadTreeStart color=red>";

class TagTree : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    std::vector<std::string> reports;
    int emptyFileCalls = 0;

    // The editor's report box and work file.
    struct Editor : IFragmentEditor {
        // Refers back to the test that owns it, so reports and calls are collected in the fixture,
        // where the tests can read them.
        TagTree& t;
        explicit Editor(TagTree& test) : t(test) {}
        void ReportProgress(const std::string& text) override { t.reports.push_back(text); }
        void WriteEmptyFragmentFile() override { ++t.emptyFileCalls; }
    } editor{*this};

    // The settings are reset before the editor is registered and again at the end, so values set
    // in one test don't reach the next.
    TagTree() {
        ResetSourceViewSettings();
        FragmentEditor().Use(&editor);
    }
    ~TagTree() override {
        ResetSourceViewSettings();
        // The editor is a member and dies with the fixture, so the global pointer to it has to be
        // cleared first.
        FragmentEditor().Use(nullptr);
    }

    std::string ViewPath() const { return dir / "EditHtmlWb.htm"; }

    struct Run {
        int16_t result;
        std::string error;
        std::string source;  // as the call left it
    };
    // The source is taken by value because the build rewrites it; Run hands the changed text back.
    // The 4 passed below is the indent per level, which is why a tag one level deep is expected in
    // Line(4).
    Run Check(std::string source, bool tree = true, bool markSpaces = false, bool colour = true,
              int codePage = winapi::AnsiCodePage) {
        std::string error;
        CodeViewStyle style;
        int16_t r = BuildHtmlCodeTree(source, ViewPath(), tree, error, markSpaces, 4, colour, style,
                                      codePage);
        return {r, error, source};
    }

    std::string RawFile() const { return core::ReadWholeFile(ViewPath()); }

    // The view file as UTF-8; fails the test when it is not BOM + UTF-16LE.
    std::string FileText() const {
        // The failed expectations don't stop the function, so the loop keeps its own bounds.
        std::string raw = RawFile();
        EXPECT_GE(raw.size(), 2u);
        EXPECT_EQ(raw.substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(raw.size() % 2, 0u);
        std::string out;
        // Starts behind the two bytes of the mark and joins two bytes, low one first, into a
        // character. Surrogate pairs aren't joined, so this fits text whose characters take one
        // unit.
        for (size_t i = 2; i + 1 < raw.size(); i += 2) {
            char32_t u =
                static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
            winapi::AppendUtf8(out, u);
        }
        return out;
    }

    // What the view holds between the body tag and the end of the page.
    std::string Body() const {
        std::string text = FileText();
        // The search starts at the body tag, as the style sheet before it could hold the same
        // characters. The 3 added below skips the bracket and the line end.
        size_t start = text.find(">\r\n", text.find("<BODY"));
        size_t end = text.rfind("</BODY></HTML>");
        EXPECT_NE(start, std::string::npos);
        // 14 is the length of the closing tags, so this demands that the page ends right behind
        // them.
        EXPECT_EQ(end + 14, text.size());
        return text.substr(start + 3, end - start - 3);
    }
};

TEST(SourceViewMarkup, ColourTagMarkupTable) {
    // The name runs to the first blank, and blanks part the attributes. An attribute splits at a
    // colon if it has one behind the equals sign, else at the equals sign: title=a:b gives title=a
    // and b, xml:lang=ru gives xml:lang and ru. Two blanks in a row leave an empty attribute.
    // Without colour just the brackets are escaped.
    struct Case {
        std::string tag;
        bool colour;
        std::string expected;
    } cases[] = {
        {"<P align=center>", true,
         Br + Tn("P") + " <FONT class=AtN>align</FONT>=<FONT class=AtV>center</FONT>" + Ket},
        {"</B>", true, Br + Tn("/B") + Ket},
        {"<BR/>", true, Br + Tn("BR/") + Ket},
        // the colon after "=" splits; the colon before "=" does not
        {"<SPAN title=a:b>", true,
         Br + Tn("SPAN") + " <FONT class=AtN>title=a</FONT>:<FONT class=AtV>b</FONT>" + Ket},
        {"<HTML xml:lang=ru>", true,
         Br + Tn("HTML") + " <FONT class=AtN>xml:lang</FONT>=<FONT class=AtV>ru</FONT>" + Ket},
        {"<P style=color: red>", true,
         Br + Tn("P") + " <FONT class=AtN>style=color</FONT>:<FONT class=AtV>red</FONT>" + Ket},
        {"<FONT face=\"Arial\">", true,
         Br + Tn("FONT") +
             " <FONT class=AtN>face</FONT>=<FONT class=AtV><FONT class=Quote>\"</FONT>Arial"
             "<FONT class=Quote>\"</FONT></FONT>" +
             Ket},
        {"<A\"x\">", true, Br + Tn("A\"x\"") + Ket},  // no blank: quotes stay bare
        {"<P  nowrap>", true,
         Br + Tn("P") + " <FONT class=AtN></FONT> <FONT class=AtN>nowrap</FONT>" + Ket},
        {"<B>", false, "&lt;B&gt;"},
        {"<A href=a&amp;b>", false, "&lt;A href=a&amp;b&gt;"},
    };
    for (const Case& c : cases) {
        // A copy, because the function changes its argument as well as returning the result, and
        // both are compared.
        std::string tag = c.tag;
        EXPECT_EQ(ColourTagMarkup(tag, c.colour), c.expected) << c.tag;
        EXPECT_EQ(tag, c.expected);
    }
}

TEST(SourceViewMarkup, HeadHasEveryClassAndNoFinalLineEnd) {
    CodeViewStyle style;
    // Changes one colour from its default, so the check below shows that the style passed in is
    // used and not a fixed text.
    style.TgNColor = "olive";
    std::string head;
    MakeCodeViewHead(head, style);
    EXPECT_TRUE(
        head.starts_with("<HEAD><STYLE>span.Main\r\n\t{font-family:Times New Roman;\r\n"
                         "\tfont-size:12;\r\n\tfont-weight:bold;\r\n\ttext-align:left;\r\n"
                         "\tcolor:black;\r\n\tpage-break-after:avoid;}\r\n"));
    EXPECT_NE(head.find("font.TgN\r\n\t{font-weight:normal;\r\n\tcolor:olive;\r\n\tpage-break-"
                        "after:avoid;}\r\n"),
              std::string::npos);
    EXPECT_NE(head.find("font.Bc\r\n\t{background-color:#DCDCDC;\r\n"), std::string::npos);
    EXPECT_NE(head.find("font.Ent\r\n\t{color:#9370DB;\r\n"), std::string::npos);
    EXPECT_NE(head.find("span.BadTree\r\n\t{color:red;\r\n"), std::string::npos);
    EXPECT_TRUE(head.ends_with("</STYLE>\r\n</HEAD>"));
    // Starts at 1 because the last line has no line end: 38 lines hold 37 of them.
    size_t lines = 1;
    for (size_t p = head.find("\r\n"); p != std::string::npos; p = head.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 38u);
}

TEST(SourceViewMarkup, TagNameAndKind) {
    ResetSourceViewSettings();
    // A slash before the bracket comes first, so <BR/> is self-closing although BR is a single
    // tag. A single tag stays single even in the form </BR>. Names come back in upper case without
    // blanks, and a tag without a name counts as opening.
    struct Case {
        std::string tag, name;
        int16_t kind;
    } cases[] = {
        {"<P align=center>", "P", TagOpening},
        {"<p>", "P", TagOpening},
        {"</p>", "P", TagClosing},
        {"</ DIV >", "DIV", TagClosing},
        {"<BR>", "BR", TagSingle},
        {"</BR>", "BR", TagSingle},
        {"<BR/>", "BR", TagSelfClosing},
        {"<P/>", "P", TagSelfClosing},
        {"<img src=a.jpg>", "IMG", TagSingle},
        {"<BASEFONT size=3>", "BASEFONT", TagSingle},
        {"<!-- note -->", "!--", TagOpening},
        {"<!DOCTYPE html>", "!DOCTYPE", TagOpening},
        {"<>", "", TagOpening},
        {"<  >", "", TagOpening},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a call that left the kind unset couldn't pass on the value of
        // the case before.
        int16_t kind = 0;
        EXPECT_EQ(GetTagNameAndKind(c.tag, kind), c.name) << c.tag;
        EXPECT_EQ(kind, c.kind) << c.tag;
    }
}

TEST(TagTreeNames, NamesAreUpperCasedInTheGivenCodePage) {
    // The same two bytes give different results: in 1251, the default here, both letters have
    // capitals, while in 1252 the second one has none and stays.
    int16_t kind = 0;
    EXPECT_EQ(GetTagNameAndKind("<\xFF\xBA>", kind), "\xDF\xAA");        // я є in 1251
    EXPECT_EQ(GetTagNameAndKind("<\xFF\xBA>", kind, 1252), "\x9F\xBA");  // ÿ º in 1252
}

TEST_F(TagTree, EmptySourceWritesNothing) {
    // An old view must survive an empty source. The editor is asked to write its empty file
    // instead, and the closing report is sent even then.
    core::WriteWholeFile(ViewPath(), "old view");
    Run r = Check("");
    EXPECT_EQ(r.result, TreeEmptySource);
    EXPECT_EQ(emptyFileCalls, 1);
    EXPECT_EQ(RawFile(), "old view");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "tag tree calculation finished");
}

TEST_F(TagTree, PageFrameIsUtf16WithByteOrderMark) {
    SourceViewSettings().FragmentEditorFontName = "Arial";
    SourceViewSettings().FragmentEditorFontSize = 14;
    SourceViewSettings().FragmentEditorFontBold = false;
    // The literal is UTF-8, while the build expects bytes of the ANSI code page.
    std::string source = core::AnsiText("<B>Я</B>");
    std::string error;
    CodeViewStyle style;
    // The editor's font settings win over the font in the style and are written back into it. The
    // text colour has no such setting and is used as given.
    style.FontFamily = "ignored";
    style.TextColor = "navy";
    ASSERT_EQ(BuildHtmlCodeTree(source, ViewPath(), true, error, false, 4, true, style), TreeSound);
    EXPECT_EQ(style.FontFamily, "Arial");
    EXPECT_EQ(style.FontSize, "14");
    EXPECT_EQ(style.FontWeight, "normal");

    std::string raw = RawFile();
    ASSERT_GE(raw.size(), 14u);
    // The mark of two bytes and the six characters of the first tag at two bytes each make 14.
    EXPECT_EQ(raw.substr(0, 14), std::string("\xFF\xFE<\0H\0T\0M\0L\0>\0", 14));
    std::string text = FileText();
    EXPECT_TRUE(text.starts_with(
        "<HTML><meta content=\"text/html; charset=unicode\" http-equiv=\"Content-Type\">"
        "<HEAD><STYLE>span.Main\r\n\t{font-family:Arial;"));
    EXPECT_NE(
        text.find(
            "</HEAD><BODY id=BodyTag STYLE=\"font-family:Arial; font-size:14; font-weight:normal; "
            "text-align:left; word-wrap: break-word; margin-top:2px; margin-left:2px; "
            "margin-right:2px\" text=\"navy\" bgColor=\"white\">\r\n"),
        std::string::npos);
    EXPECT_NE(text.find("Я</DIV>"), std::string::npos);  // the 1251 letter as U+042F
    EXPECT_TRUE(text.ends_with("</BODY></HTML>"));
    EXPECT_EQ(reports.back(), "tag tree calculation finished");
}

TEST_F(TagTree, SoundTreesAndTheirLines) {
    // A line's margin is its depth times 4, and a closing tag stands at the margin of its start
    // tag: for <DIV><P>a</P></DIV> the margins are 0, 4, 4 and 0. Names match without regard to
    // case but are shown as written. Single and self-closing tags add no depth.
    struct Case {
        std::string source, body;
    } cases[] = {
        {"<B>x</B>", Line(0) + Coloured("B") + "x</DIV>" + Line(0) + Coloured("/B")},
        {"<DIV><P>a</P></DIV>", Line(0) + Coloured("DIV") + "</DIV>" + Line(4) + Coloured("P") +
                                    "a</DIV>" + Line(4) + Coloured("/P") + "</DIV>" + Line(0) +
                                    Coloured("/DIV")},
        {"<p>a</P>", Line(0) + Coloured("p") + "a</DIV>" + Line(0) + Coloured("/P")},
        {"<BR><BR/></BR><P/>", Line(0) + Coloured("BR") + "</DIV>" + Line(0) + Coloured("BR/") +
                                   "</DIV>" + Line(0) + Coloured("/BR") + "</DIV>" + Line(0) +
                                   Coloured("P/")},
        // a tag without a name is dropped, and the text after it starts a line
        {"a<>b", Line(0) + "a</DIV>" + Line(0) + "b</DIV>"},
        // text after the last tag, its outer blanks made visible
        {"<B>x</B> tail ", Line(0) + Coloured("B") + "x</DIV>" + Line(0) + Coloured("/B") + NB +
                               "tail" + NB + "</DIV>"},
        {"<I>&nbsp;a</I>", Line(0) + Coloured("I") +
                               "<FONT class=Ent><SPAN>&</SPAN>nbsp;</FONT>a</DIV>" + Line(0) +
                               Coloured("/I")},
        // line ends are no part of the tree view
        {"<B>\r\nx</B>\r\n", Line(0) + Coloured("B") + "x</DIV>" + Line(0) + Coloured("/B")},
    };
    for (const Case& c : cases) {
        Run r = Check(c.source);
        EXPECT_EQ(r.result, TreeSound) << c.source;
        EXPECT_EQ(r.error, "") << c.source;
        EXPECT_EQ(Body(), c.body) << c.source;
    }
}

// The closing tag matches its start tag in the source's own code page, and the
// view shows the source's characters.
TEST_F(TagTree, TagNamesMatchInTheSourcesCodePage) {
    // The two bytes are a small and a capital letter of one pair in 1252 and belong to two
    // different letters in 1251, so the same source is sound in one code page and bad in the
    // other.
    const std::string source = "<\xFF>x</\x9F>";  // ÿ and Ÿ in 1252, я and џ in 1251
    EXPECT_EQ(Check(source, true, false, true, 1252).result, TreeSound);
    // Must stand before the second Check, which writes the view file again.
    EXPECT_NE(Body().find("\xC3\xBF"), std::string::npos);  // ÿ as UTF-8
    EXPECT_NE(Check(source, true, false, true, 1251).result, TreeSound);
}

TEST_F(TagTree, PreparationRenamesStrongAndEmphasis) {
    // Only the names in capitals are renamed, and the whole name must match: EMBED begins with EM
    // and stays. Blanks around a tag's name are removed too.
    struct Case {
        std::string source, prepared;
    } cases[] = {
        {"<STRONG>a</STRONG>", "<B>a</B>"},
        {"<EM class=x>a</EM>", "<I class=x>a</I>"},
        {"<strong>a</strong>", "<strong>a</strong>"},
        {"<EMBED src=a>", "<EMBED src=a>"},
        {"< B >a</B >", "<B>a</B>"},
    };
    for (const Case& c : cases) {
        Run r = Check(c.source);
        EXPECT_EQ(r.source, c.prepared) << c.source;
    }
}

TEST_F(TagTree, BadTreesAreReportedAndMarked) {
    struct Case {
        // The message names the first fault met, or the open tags from the outside in when the
        // text ends too early. The parts in inBody are looked for singly, as the rest of the line
        // isn't of interest.
        std::string source, error;
        std::vector<std::string> inBody;
    } cases[] = {
        {"<P>a</DIV>",
         "bad tree: <P> does't match to </DIV>",
         {Red + Line(0) + "&lt;P&gt;</FONT>a</DIV>", Line(0) + Red + "&lt;/DIV&gt;</FONT></DIV>"}},
        {"<P>a</DIV>&amp; <B>",
         "bad tree: <P> does't match to </DIV>",
         {Red + "&lt;/DIV&gt;<SPAN>&</SPAN>amp; &lt;B&gt;</FONT></DIV>"}},
        {"</P>", "bad tree: tag </P> has no pair", {Line(0) + Red + "&lt;/P&gt;</FONT></DIV>"}},
        {"<DIV><P>a",
         "bad tree: tags <DIV><P> have no pairs",
         {Red + Line(0) + "&lt;DIV&gt;</FONT></DIV>" + Line(4) + Coloured("P") + "a</DIV>"}},
        {"<P>a", "bad tree: tag <P> has no pair", {Red + Line(0) + "&lt;P&gt;</FONT>a</DIV>"}},
        {"a < b",
         "bad tree: < bracket has no pair",
         {Line(0) + "a" + NB + "</DIV>" + Line(0) + Red + "&lt;b</FONT></DIV>"}},
        {"<!-- note -->",
         "bad tree: tag <!-- note --> has no pair",
         {Red + Line(0) + "&lt;!-- note --&gt;</FONT>"}},
        // the inner mismatch marks the innermost open tag
        {"<DIV><P>a</B>",
         "bad tree: <P> does't match to </B>",
         {Red + Line(4) + "&lt;P&gt;</FONT>a</DIV>"}},
    };
    // A wrong closing tag stops the colouring: the red element takes in the rest of the source, as
    // with the text and <B> behind </DIV>. A tag left open is red by itself, and what follows is
    // shown normally.
    for (const Case& c : cases) {
        Run r = Check(c.source);
        EXPECT_EQ(r.result, TreeBad) << c.source;
        EXPECT_EQ(r.error, c.error) << c.source;
        // The view is written for bad trees too, so the user can see the marked place.
        std::string body = Body();
        for (const std::string& part : c.inBody)
            EXPECT_NE(body.find(part), std::string::npos) << c.source << "\n" << body;
        // the first red element is the one the fragment editor finds
        EXPECT_EQ(body.find("<FONT id=BadTreeStart"), body.find("<FONT id=BadTreeStart color=red>"))
            << c.source;
    }
}

TEST_F(TagTree, PlainAndCodeViews) {
    struct Case {
        // A source without tags gives the plain view, whatever the tree flag. In a run of blanks
        // the second becomes a no-break space, since HTML would show the run as one. With
        // markSpaces each blank also gets a background. Blanks and line ends between two tags are
        // dropped in the code view.
        std::string source;
        bool tree, markSpaces, colour;
        int16_t result;
        std::string body;
    } cases[] = {
        {"plain text", true, false, true, TreePlainView, "plain text"},
        {" ", true, false, true, TreePlainView, NB},
        {"a  b &amp; c", false, true, true, TreePlainView,
         "a<FONT class=Bc> </FONT><FONT class=Bc>" + NB +
             "</FONT>b<FONT class=Bc> </FONT>"
             "<FONT class=Ent><SPAN>&</SPAN>amp;</FONT><FONT class=Bc> </FONT>c"},
        {"<P align=center>a  b</P> \r\n<B>c</B>", false, false, true, TreeSound,
         "<FONT class=TgBr>&lt;P align=center&gt;</FONT>a " + NB +
             "b<FONT class=TgBr>&lt;/P&gt;</FONT><FONT class=TgBr>&lt;B&gt;</FONT>c<FONT "
             "class=TgBr>&lt;/B&gt;</FONT>"},
        {"x <B>y</B> z", false, false, false, TreeSound,
         "x" + NB + "&lt;B&gt;y&lt;/B&gt;" + NB + "z"},
        // a bracket without its partner stays visible
        {"a>b", false, false, true, TreeSound, "a&gt;b"},
    };
    for (const Case& c : cases) {
        Run r = Check(c.source, c.tree, c.markSpaces, c.colour);
        EXPECT_EQ(r.result, c.result) << c.source;
        EXPECT_EQ(Body(), c.body) << c.source;
    }
}

TEST_F(TagTree, UnwritableViewFileStillReportsTheCheck) {
    std::string source = "<P>a</DIV>", error;
    CodeViewStyle style;
    // The folder doesn't exist, so the view can't be written. The failure goes to the log, while
    // the result and the message still tell what the check found.
    const std::string path = dir / "missing\\view.htm";
    EXPECT_EQ(BuildHtmlCodeTree(source, path, true, error, false, 4, true, style), TreeBad);
    EXPECT_EQ(error, "bad tree: <P> does't match to </DIV>");
    EXPECT_FALSE(core::FileExists(path));
    EXPECT_NE(core::ReadWholeFile(core::Core().ErrorLogFile).find("cannot write file: " + path),
              std::string::npos);
    EXPECT_EQ(reports.back(), "tag tree calculation finished");
}

// A generated book of html0 paragraphs, titles and sections, sound throughout.
std::string MakeSoundBook(size_t bytes) {
    std::string book = "<DIV id=BookBody>";
    // The loop stops after the round that passes the size, so the text ends a little longer; the
    // extra room covers that round and the closing tag.
    book.reserve(bytes + 1024);
    for (int n = 0; book.size() < bytes; ++n) {
        // A section opens at paragraph 0, 50, 100 and so on and ends after 49, 99 and so on. The
        // section marks are empty SPAN pairs, so the tree is sound even when the size is reached
        // in the middle of a section.
        if (n % 50 == 0)
            book +=
                "<SPAN id=FbSection></SPAN><SPAN id=title><DIV align=center><FONT "
                "color=#001950><B>Chapter " +
                std::to_string(n / 50) + "</B></FONT></DIV></SPAN>\r\n";
        book += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some <I>text</I> of paragraph " +
                std::to_string(n) +
                ", with a <B>bold</B> word and a line break<BR>inside it.</DIV>\r\n";
        if (n % 50 == 49) book += "<SPAN id=FbSectionEnd></SPAN>\r\n";
    }
    book += "</DIV>";
    return book;
}

TEST_F(TagTree, LargeSoundBookPasses) {
    std::string book = MakeSoundBook(5 * 1024 * 1024);
    size_t tags = 0;
    // The comparison adds 1 for each opening bracket, which here equals the number of tags.
    for (char c : book) tags += c == '<';
    ASSERT_GT(tags, 200000u);  // far more cycles than an early limit would allow
    Run r = Check(book);
    EXPECT_EQ(r.result, TreeSound);
    EXPECT_EQ(r.error, "");
    std::string raw = RawFile();
    EXPECT_EQ(raw.substr(0, 2), "\xFF\xFE");
    // The 14 closing characters take 28 bytes in UTF-16. The raw bytes are searched here, which
    // spares converting the whole large view.
    EXPECT_EQ(raw.substr(raw.size() - 28),
              std::string("<\0/\0B\0O\0D\0Y\0>\0<\0/\0H\0T\0M\0L\0>\0", 28));
    // The mark's 12 letters as 24 bytes; a sound book must not contain it.
    EXPECT_EQ(raw.find(std::string("B\0a\0d\0T\0r\0e\0e\0S\0t\0a\0r\0t\0", 24)), std::string::npos);
    // the progress line moves in tenths
    std::vector<std::string> progress;
    for (const std::string& t : reports)
        if (t.starts_with("...making tree")) progress.push_back(t);
    // Eleven reports match 0 to 100 percent in steps of ten, however many tags the book has.
    EXPECT_EQ(progress.size(), 11u);
    EXPECT_EQ(progress.back(), "...making tree 100%...");
}

TEST_F(TagTree, LargeBookWithFaultsAtItsEnd) {
    // Sound in itself, so the faults found below come from the tags added around it.
    std::string book = MakeSoundBook(2 * 1024 * 1024);
    // one tag left open at the very end is still found, and the outermost
    // item at the very start is marked with the whole view after it kept
    Run r = Check("<SPAN>" + book + "<P>last");
    EXPECT_EQ(r.result, TreeBad);
    EXPECT_EQ(r.error, "bad tree: tags <SPAN><P> have no pairs");
    std::string body = Body();
    // Only the outermost tag is red. The book's own DIV follows in normal colours, one level
    // deeper because the SPAN is still open.
    EXPECT_TRUE(
        body.starts_with(Red + Line(0) + "&lt;SPAN&gt;</FONT></DIV>" + Line(4) + Br + Tn("DIV")))
        << body.substr(0, 300);
    // The book's DIV is closed by now, so the last paragraph is back at the first level inside the
    // SPAN.
    EXPECT_TRUE(body.ends_with(Line(4) + Coloured("P") + "last</DIV>"));

    // All tags of the book are closed when </B> comes, so the message says it has no pair and not
    // that it fails to match an open tag.
    r = Check(book + "</B>");
    EXPECT_EQ(r.error, "bad tree: tag </B> has no pair");
}

}  // namespace

/*
 * Checks what goes into the package: LitPrepareHtml rewrites the body in place and writes tmp.opf
 * into TmpOut, while LitNormaliseTag and LitTagPass are also called directly for single tags and
 * pieces of text. No compiler runs here, so TmpOut stays and Package() can read the file back. The
 * pictures and icons that a case needs are made on disk beforehand, because the manifest follows
 * the files that are found. The saved canvas colour in Lit() is shared state that a package run
 * uses up.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "palmlit/LitPackage.h"
#include "palmlit/LitState.h"
#include "palmlit/tests/LitFixture.h"

namespace {

using palmlit::LitPackageRequest;

class LitPackageTest : public littest::LitTest {
  protected:
    std::string Package() const { return core::ReadWholeFile(TmpOut("tmp.opf")); }
    // The ids of the manifest items and the hrefs of the guide's references.
    static std::vector<std::string> Matches(const std::string& text, const char* pattern) {
        // The pattern needs one group in brackets, and its text is what is collected. The regex
        // has a name because the iterator keeps a pointer to it.
        std::vector<std::string> found;
        const std::regex re(pattern);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
             it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1]);
        return found;
    }
    static std::vector<std::string> Items(const std::string& opf) {
        return Matches(opf, "<item id=\"([^\"]+)\"");
    }
    static std::vector<std::string> References(const std::string& opf) {
        return Matches(opf, "<reference [^>]*href=\"([^\"]+)\"");
    }
};

TEST_F(LitPackageTest, DesktopPackageWithoutCoverTakesTheIconsAndWritesReferences) {
    WriteIcons();
    std::string body = "no tags at all";
    // A Cyrillic title ("Ночь") in the ANSI code page, an empty author box.
    palmlit::LitPrepareHtml(body, false, {"  \xCD\xEE\xF7\xFC ", "", false, ""});
    // Text without tags passes through unchanged, yet the package is written all the same. In it
    // the title has lost its outer spaces and its ANSI bytes have become character numbers, \xCD
    // for example &#1053;, and the empty author reads "Not entered".
    EXPECT_EQ(body, "no tags at all");
    EXPECT_EQ(Package(),
              "<package unique-identifier=\"FoliocrafterGUID\">\r\n"
              "  <metadata>\r\n"
              "   <dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\">\r\n"
              "     <dc:Title>&#1053;&#1086;&#1095;&#1100;</dc:Title>\r\n"
              "     <dc:Creator file-as=\"Not entered\">Not entered</dc:Creator>\r\n"
              "     <dc:Identifier id=\"FoliocrafterGUID\">0-123-45678-9</dc:Identifier>\r\n"
              "   </dc-metadata>\r\n"
              "   <x-metadata>\r\n"
              "     <meta name=\"Foliocrafter makelit\" />\r\n"
              "   </x-metadata>\r\n"
              " </metadata>\r\n"
              " <manifest>\r\n"
              "   <item id=\"content\" href=\"tmp.htm\" media-type=\"text/html\" />\r\n"
              "   <item id=\"coverPC\" href=\"coverPC.png\" media-type=\"image/png\" />\r\n"
              "   <item id=\"thumbPC\" href=\"thumbPC.png\" media-type=\"image/png\" />\r\n"
              " </manifest>\r\n"
              " <spine>\r\n"
              "   <itemref idref=\"content\" />\r\n"
              " </spine>\r\n"
              " <guide>\r\n"
              "  <reference type=\"other.ms-coverimage-standard\" title=\"Cover image\" "
              "href=\"coverPC.png\" />\r\n"
              "  <reference type=\"other.ms-thumbimage-standard\" title=\"Library image\" "
              "href=\"thumbPC.png\" />\r\n"
              " </guide>\r\n"
              "</package>");
    EXPECT_TRUE(core::FileExists(TmpOut("coverPC.png")));
    // All four icons were there to take, but a desktop package without a cover takes the desktop
    // pair alone.
    EXPECT_FALSE(core::FileExists(TmpOut("coverPocket.png")));
}

TEST_F(LitPackageTest, CoverItemsByDeviceCoverAndSavedCover) {
    const std::string cover = MakePicture(BookFile("cover.jpg"), 60, 80);
    struct Case {
        const char* Name;
        bool PocketPc, Cover, Saved, Icons;
        std::vector<std::string> Items;
    };
    // Without a cover the package has the icons of its own device, or no picture at all when there
    // are no icons. With a cover it has the images of both devices. The one exception is a desktop
    // cover saved from the preview, where coverPocket is not listed.
    const std::vector<Case> cases = {
        {"desktop, no cover, no icons", false, false, false, false, {"content"}},
        {"pocket, no cover, icons",
         true,
         false,
         false,
         true,
         {"content", "coverPocket", "thumbPocket"}},
        {"desktop, cover",
         false,
         true,
         false,
         false,
         {"content", "coverPC", "thumbPC", "coverPocket", "thumbPocket"}},
        {"pocket, cover",
         true,
         true,
         false,
         false,
         {"content", "coverPC", "thumbPC", "coverPocket", "thumbPocket"}},
        {"desktop, cover saved from the preview",
         false,
         true,
         true,
         false,
         {"content", "coverPC", "thumbPC", "thumbPocket"}},
        {"pocket, cover saved from the preview",
         true,
         true,
         true,
         false,
         {"content", "coverPC", "thumbPC", "coverPocket", "thumbPocket"}},
    };
    // Both folders are emptied for each case, since a picture left in TmpOut or icons by the case
    // before could turn up in the manifest.
    for (const Case& c : cases) {
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
        core::FileOperation(core::FaDeleteFolderTree, folder_ / "icons");
        core::MakeDir(core::Globals().TmpOutFolder);
        if (c.Icons) WriteIcons();
        // As the make route leaves a saved cover in TmpOut.
        if (c.Saved) MakePicture(TmpOut("coverPC.png"), 600, 800);
        if (c.Saved && c.PocketPc) MakePicture(TmpOut("coverPocket.png"), 600, 800);
        // A colour here goes together with a saved cover, and an empty text with none. The run
        // must clear it, which the last check of the loop shows, so that it does not reach the
        // next book.
        palmlit::Lit().LitSavedCanvasColor = c.Saved ? "#FF0000" : "";
        std::string body;
        palmlit::LitPrepareHtml(body, false, {"T", "A", c.PocketPc, c.Cover ? cover : ""});
        const std::string opf = Package();
        EXPECT_EQ(Items(opf), c.Items) << c.Name;
        // The first item is the content document; all the others are pictures, and the guide must
        // name the same ones in the same order, as files. With "content" alone the list is empty
        // and there must be no guide.
        std::vector<std::string> covers(c.Items.begin() + 1, c.Items.end());
        for (std::string& name : covers) name += ".png";
        EXPECT_EQ(References(opf), covers) << c.Name;
        EXPECT_EQ(opf.find("<guide>") != std::string::npos, !covers.empty()) << c.Name;
        // A part that is left out must not leave an empty line in its place.
        EXPECT_EQ(opf.find("\r\n\r\n"), std::string::npos) << c.Name;
        EXPECT_TRUE(palmlit::Lit().LitSavedCanvasColor.empty()) << c.Name;
    }
    // The saved cover itself went into the package, not one made again.
    EXPECT_EQ(Written(TmpOut("coverPocket.png")), std::make_pair(600, 800));
}

TEST_F(LitPackageTest, TitleAndAuthorOfThePackage) {
    struct Case {
        std::string Title, Author, TitleLine, CreatorLine;
    };
    // Spaces, a tab and \xA0 count as nothing entered. Quotes are escaped as well as & and <,
    // because the author also stands inside the file-as attribute, where a bare quote would end
    // the value.
    const std::vector<Case> cases = {
        {"", "", "<dc:Title>Untitled</dc:Title>",
         "<dc:Creator file-as=\"Not entered\">Not entered</dc:Creator>"},
        {" \t ", "\xA0", "<dc:Title>Untitled</dc:Title>",
         "<dc:Creator file-as=\"Not entered\">Not entered</dc:Creator>"},
        {"Tom & \"Jerry\"", "Ann <Lee>", "<dc:Title>Tom &amp; &quot;Jerry&quot;</dc:Title>",
         "<dc:Creator file-as=\"Ann &lt;Lee&gt;\">Ann &lt;Lee&gt;</dc:Creator>"},
    };
    for (const Case& c : cases) {
        std::string body;
        palmlit::LitPrepareHtml(body, false, {c.Title, c.Author, false, ""});
        const std::string opf = Package();
        EXPECT_NE(opf.find(c.TitleLine), std::string::npos) << opf;
        EXPECT_NE(opf.find(c.CreatorLine), std::string::npos) << opf;
    }
}

TEST_F(LitPackageTest, TagsKeepTheirValuesInOnePairOfQuotes) {
    struct Case {
        const char* Tag;
        const char* Expected;
    };
    // Names of tags and attributes become lower case, but values keep theirs, as links such as
    // Notes.HTM#Note1 need. A value in single quotes is put into double ones, so the double quotes
    // inside it turn into &quot;. An attribute without a value, like nowrap, stays bare, and the
    // closing slash is kept as it was written.
    const Case cases[] = {
        {"<A href=\"b.htm\">", "<a href=\"b.htm\">"},
        {"<DIV align=justify>", "<div align=\"justify\">"},
        {"<DIV align=justify class=p1>", "<div align=\"justify\" class=\"p1\">"},
        {"<A href=\"b.htm?a=b c\">", "<a href=\"b.htm?a=b c\">"},
        {"<A HREF=Notes.HTM#Note1 title='say \"hi\"'>",
         "<a href=\"Notes.HTM#Note1\" title=\"say &quot;hi&quot;\">"},
        {"<TD nowrap width=5>", "<td nowrap width=\"5\">"},
        {"<BR/>", "<br/>"},
        {"<P class=x />", "<p class=\"x\" />"},
        {"</DIV>", "</div>"},
    };
    for (const Case& c : cases) EXPECT_EQ(palmlit::LitNormaliseTag(c.Tag), c.Expected) << c.Tag;
}

TEST_F(LitPackageTest, TagPassKeepsTheTextAroundTags) {
    struct Case {
        const char* Body;
        const char* Expected;
    };
    // A > inside quotes does not end a tag, so href="x>y" stays whole. If the quote is never
    // closed, the tag ends at the first > after all and the quote is added: "open>rest" gives the
    // value open and the text rest. A < with no > after it stays as text, its case unchanged.
    const Case cases[] = {
        {"plain text & more", "plain text & more"},
        {"<B>bold</B>x", "<b>bold</b>x"},
        {"a<I>b</I>c<B", "a<i>b</i>c<B"},
        {"<A href=\"x>y\">link</A> <SPAN", "<a href=\"x>y\">link</a> <SPAN"},
        {"<A href=\"open>rest", "<a href=\"open\">rest"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> items;
        EXPECT_EQ(palmlit::LitTagPass(c.Body, false, items), c.Expected) << c.Body;
        // The list takes manifest lines for pictures, and there are none in these bodies.
        EXPECT_TRUE(items.empty());
    }
}

TEST_F(LitPackageTest, PicturesAreNumberedByThoseFound) {
    MakePicture(BookFile("one.png"), 40, 30);
    // Made with a backslash and capitals, but named with a slash in the book, so the test also
    // covers finding a file across the two separators.
    MakePicture(BookFile("Pics\\A.PNG"), 30, 40);
    std::vector<std::string> items;
    const std::string body =
        "<IMG src=\"one.png\" width=30 height=24>x<IMG src=gone.png>y<IMG alt=A "
        "src=\"Pics/A.PNG\">";
    // The missing gone.png loses its tag and uses up no number, so x and y meet and the next
    // picture is Picture2, not Picture3. The other attributes are dropped, and the extension is
    // written in lower case.
    EXPECT_EQ(palmlit::LitTagPass(body, false, items),
              "<img src=\"Picture1.png\" />xy<img src=\"Picture2.png\" />");
    EXPECT_EQ(items,
              (std::vector<std::string>{
                  "<item id=\"Picture1\" href=\"Picture1.png\" media-type=\"image/png\" />",
                  "<item id=\"Picture2\" href=\"Picture2.png\" media-type=\"image/png\" />"}));
    // The width in the tag goes into the copy itself: the 40-pixel picture is written 30 wide.
    EXPECT_EQ(Written(TmpOut("Picture1.png")).first, 30);
    EXPECT_TRUE(core::FileExists(TmpOut("Picture2.png")));
    EXPECT_FALSE(core::FileExists(TmpOut("Picture3.png")));

    // The whole writer puts them into the manifest after the covers.
    std::string book = body;
    // A second pass over the same body numbers the pictures from 1 again. No icons were made and
    // no cover is given, so the pictures follow "content" directly.
    palmlit::LitPrepareHtml(book, false, {"T", "A", true, ""});
    EXPECT_EQ(Items(Package()), (std::vector<std::string>{"content", "Picture1", "Picture2"}));
}

TEST_F(LitPackageTest, HeadingsBreaksAndEmptyLines) {
    struct Case {
        const char* Body;
        bool RemoveEmptyLines;
        const char* Expected;
    };
    // Headings of the levels tried here become a centred h2 without their class, or larger bold
    // text when empty lines are removed. The same option drops a DIV that holds nothing or just
    // \xA0, and BR too, so "a<BR>b" becomes "ab". HR turns into an empty div of the class pbb,
    // which the content document's style gives a page break. The frame tags HTML, BODY, META and
    // BASEFONT vanish and their text stays.
    const Case cases[] = {
        {"<H1 class=x>One</H1><H3>Two</H3>", false,
         "<h2 align=\"center\">One</h2><h2 align=\"center\">Two</h2>"},
        {"<H2 align=center>One</H2>", true, "<font size=\"4\"><b>One</b></font>"},
        {"<DIV align=justify>\xA0</DIV><DIV align=center></DIV>a<BR>b", true, "ab"},
        {"<DIV align=justify>\xA0</DIV>a<BR>b", false, "<div align=\"justify\">\xA0</div>a<br />b"},
        {"<EM>a</EM><STRONG>b</STRONG><HR>c", false, "<i>a</i><b>b</b><div class=\"pbb\"></div>c"},
        {"<HTML><BODY text=#000000><META name=a><BASEFONT size=3>x</BASEFONT></BODY></HTML>", false,
         "x"},
    };
    for (const Case& c : cases) {
        // LitPrepareHtml changes the string it is given, so each case works on a copy of its own.
        std::string body = c.Body;
        palmlit::LitPrepareHtml(body, c.RemoveEmptyLines, {"T", "A", false, ""});
        EXPECT_EQ(body, c.Expected) << c.Body;
    }
}

}  // namespace

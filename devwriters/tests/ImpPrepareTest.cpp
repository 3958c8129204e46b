/*
 * Checks how the editor's book is turned into the plain HTML that the publisher reads. A test
 * writes a book, sets options and calls Prepared(), which runs ImpPrepareHtml into the work folder
 * and returns the text written there. The converted pictures land in the same folder and are
 * loaded back to check their size and colours. Since the clock is fixed, most results can be
 * compared in full, down to the dated credit at the end. The last test calls the joining step
 * directly on a string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "devwriters/ImpPrepare.h"
#include "devwriters/tests/ImpFixture.h"
#include "platform/imaging/Imaging.h"

namespace {

using imptest::ImpTest;

class ImpPrepare : public ImpTest {
  protected:
    // ImpPrepareHtml also stores the indent it used in Settings().ParIndent, so tests that check
    // this setting must call Prepared() first.
    std::string Prepared() {
        const std::string target = core::JoinPath(devwriters::ImpWorkFolder(), "ImpHtml.html");
        devwriters::ImpPrepareHtml(options_, target);
        return core::ReadWholeFile(target);
    }
    // A colourful picture in the book's folder.
    std::string MakePicture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {0, 0, 0});
        // Red grows with x and green with y, which gives far more than two colours. A later count
        // of at most two therefore shows that the picture was reduced.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixel(x, y,
                                 {static_cast<uint8_t>(x * 255 / width),
                                  static_cast<uint8_t>(y * 255 / height), 90});
        const std::string path = folder_ / name;
        // The file extension picks the format: PNG for ".png", JPEG for any other.
        picture.Save(core::ToFsPath(path), name.ends_with(".png") ? "PNG" : "JPEG");
        return path;
    }
    static imaging::Picture Load(const std::string& path) {
        imaging::Picture picture;
        picture.LoadBitmap(core::ToFsPath(path));
        return picture;
    }
    // Hyphenation is off so that the expected texts hold their words unbroken.
    devwriters::ImpOptions options_ = [] {
        devwriters::ImpOptions o;
        o.Hyphenate = false;
        return o;
    }();
};

const std::string Credit =
    "\r\n<P align=center>This file was created with<BR>\r\nFoliocrafter program<BR>\r\n"
    "foliocrafter@example.org<BR>\r\n04.05.2026</P>";

// Headings of different levels all become centred H2 and lose their other attributes, an empty
// paragraph becomes a line break, and STRONG and EM become B and I. The byte 0xE9 is written as
// its decimal code, 233.
TEST_F(ImpPrepare, TheBookBecomesThePublishersPlainHtml) {
    WriteBook(
        "<H1>Chapter</H1>\r\n<h3 class=x>Sub</h3>\r\n<HR>\r\n"
        "<P>one <STRONG>b</STRONG></P>\r\n<P></P>\r\n<P><EM>i</EM> \xE9</P>");
    // Without joining, each paragraph keeps its own tag and its own indent.
    options_.JoinParagraphs = false;
    EXPECT_EQ(Prepared(),
              "\r\n<H2 align=center>Chapter</H2>\r\n<H2 align=center>Sub</H2>\r\n<HR SIZE=0>\r\n"
              "<P align=justify>&#160;&#160;one <B>b</B></P>\r\n<BR>\r\n"
              "<P align=justify>&#160;&#160;<I>i</I> &#233;</P>\r\n" +
                  Credit);
    // The options give no indent here, so 2 is the default, seen above as two &#160; before the
    // text.
    EXPECT_EQ(core::Settings().ParIndent, 2);
}

// Neighbouring justified paragraphs merge into one, with a line break and a new indent where each
// began. A centred paragraph ends the run and a new one starts after it. The loose "x" behind the
// last tag must not be lost.
TEST_F(ImpPrepare, JoinedParagraphsKeepTheCentredBlockAndWhatFollowsIt) {
    WriteBook(
        "<P>one</P>\r\n<P>two</P>\r\n<P align=center>mid</P>\r\n<P>three</P>\r\n<P>four</P>\r\n"
        "<P>five</P>\r\n<P align=center>end</P>x");
    EXPECT_EQ(Prepared(),
              "\r\n<P align=justify>&#160;&#160;one<BR>\r\n&#160;&#160;two</P>\r\n"
              "<P align=center>mid</P>\r\n"
              "<P align=justify>&#160;&#160;three<BR>\r\n&#160;&#160;four<BR>\r\n"
              "&#160;&#160;five</P>\r\n<P align=center>end</P>x\r\n" +
                  Credit);
}

TEST_F(ImpPrepare, TheIndentBoxIsReadLooselyAndClamped) {
    struct Case {
        const char* Box;
        int32_t Indent;
    };
    // Text that is no number gives the default of 2, values outside 0 to 6 are moved to the nearer
    // end (9 to 6, -3 to 0), and blanks around a number are ignored.
    for (const Case& c : {Case{"abc", 2}, {"9", 6}, {"0", 0}, {"-3", 0}, {" 4 ", 4}}) {
        WriteBook("<P>word</P>");
        options_.Indent = c.Box;
        const std::string html = Prepared();
        EXPECT_EQ(core::Settings().ParIndent, c.Indent) << c.Box;
        std::string indent;
        for (int i = 0; i < c.Indent; ++i) indent += "&#160;";
        EXPECT_NE(html.find("<P align=justify>" + indent + "word</P>"), std::string::npos)
            << c.Box << "\n"
            << html;
    }
}

TEST_F(ImpPrepare, TheCoverComesFirst) {
    WriteBook("<P>word</P>");
    // The cover is 60 pixels wide, yet the result is 318 wide with at most two colours: it is
    // scaled up and reduced, and saved under a fixed name in the work folder.
    options_.CoverPath = MakePicture("cover.png", 60, 80);
    const std::string html = Prepared();
    const std::string cover = core::JoinPath(devwriters::ImpWorkFolder(), "ImgCov.png");
    // A match at position 0 means that the document begins with the cover, ahead of the book's own
    // text.
    EXPECT_EQ(html.rfind("<P align=center><img src=\"" + cover + "\"></P>", 0), 0u) << html;
    EXPECT_TRUE(html.ends_with(Credit));
    const imaging::Picture made = Load(cover);
    EXPECT_EQ(made.PictureWidth(), 318);
    EXPECT_LE(made.NumberOfColorsUsed(), 2);
}

TEST_F(ImpPrepare, PicturesAreMadeForTheDevice) {
    MakePicture("a.jpg", 40, 30);
    struct Case {
        const char* Device;
        const char* Sizes;
        int Width, Height;
        bool OneBit;
    };
    // WIDTH and HEIGHT set the size of the converted picture, 100 by 50 here even though the
    // original is 40 by 30. Without them the original size stays. The device in the last row gets
    // two colours at most.
    for (const Case& c : {Case{"GEB2150", " WIDTH=100 HEIGHT=50", 100, 50, false},
                          {"GEB2150", "", 40, 30, false},
                          {"GEB1150", "", 40, 30, true}}) {
        WriteBook(std::string("<P><IMG src=\"a.jpg\"") + c.Sizes +
                  " alt=x> and <IMG src=\"gone.jpg\">" + " <IMG src=\"a.jpg\"" + c.Sizes +
                  " alt=x></P>");
        options_.Device = c.Device;
        const std::string html = Prepared();
        // Both uses of a.jpg share one converted file, the tag of the missing picture disappears,
        // and size and alt attributes are dropped. Numbering starts at 1 again with each
        // preparation, so every round expects im__1.png.
        EXPECT_NE(html.find("<IMG src=\"im__1.png\"> and <IMG src=\"im__1.png\">"),
                  std::string::npos)
            << html;
        EXPECT_EQ(html.find("gone"), std::string::npos);
        const imaging::Picture made =
            Load(core::JoinPath(devwriters::ImpWorkFolder(), "im__1.png"));
        EXPECT_EQ(made.PictureWidth(), c.Width) << c.Device << c.Sizes;
        EXPECT_EQ(made.PictureHeight(), c.Height);
        // Comparing for equality checks both ways: the first two rows must keep more than two
        // colours.
        EXPECT_EQ(made.NumberOfColorsUsed() <= 2, c.OneBit) << c.Device;
    }
}

// A book file that can't be found is no error for the preparation: the target is still written and
// holds just the credit.
TEST_F(ImpPrepare, AMissingBookGivesTheCreditAlone) {
    core::CurrentBookFile() = folder_ / "missing.htm";
    EXPECT_EQ(Prepared(), Credit);
}

// The two justified blocks are joined in place, while the centred block, which has no closing tag,
// must come through to its last character.
TEST_F(ImpPrepare, JoiningLeavesAnUnclosedCentredBlockWhole) {
    std::string html =
        "<DIV align=justify>a</DIV>\r\n<DIV align=justify>b</DIV>\r\n<DIV align=center>c";
    devwriters::RemoveImpParagraphSeparations(html);
    EXPECT_EQ(html, "<DIV align=justify>a<BR>\r\nb</DIV>\r\n<DIV align=center>c");
}

}  // namespace

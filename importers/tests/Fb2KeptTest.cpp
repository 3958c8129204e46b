/*
 * Checks how the description of an FB2 book, kept in a side file next to the book, is put into the
 * book's HTML, taken out again and carried through the program's own book file. The fixture writes
 * a small side file for book.html0, and the first three tests feed short strings to the insertion,
 * removal and extraction routines and compare the whole result. The last test converts a sample
 * from the test data, saves it with the description inside and opens the save in a second folder.
 */
#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/FcFileMaker.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookUnpack.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/PassedIn.h"
#include "core/Paths.h"
#include "editops/PictureDataBlocks.h"
#include "editops/Transforms.h"
#include "importers/Fb2Import.h"
#include "importers/Fb2Kept.h"
#include "importers/tests/ImportFixture.h"

namespace importers {
namespace {

const std::string Link = Fb2DescriptionLinkLine;
// The literal is broken after \xA0 because a hex escape takes in every hex digit that follows it:
// in an unbroken \xA0b the letter b would be read as part of the number.
const std::string Kept =
    "<HTML>\r\n<BODY>\r\n<fb2_description>\r\n<DIV align=center>Title Info</DIV>\r\n"
    "<DIV align=justify>a\xA0"
    "b</DIV>\r\n</fb2_description></BODY></HTML>";
// What Kept turns into inside a book: the HTML, BODY and fb2_description wrappers are gone, a line
// break leads, and the byte A0 has become a no-break space entity.
const std::string Inserted =
    "<BR>\r\n<DIV align=center>Title Info</DIV>\r\n<DIV align=justify>a&nbsp;b</DIV>\r\n";
const std::string ResolvedLink =
    "<DIV align=center><A id=Vuvider_Book_Description||link "
    "href=\"#Vuvider_Book_Description_Name\">Vuvider Book Description</A></DIV>";

class Fb2KeptTest : public testing::ImportFixture {
  protected:
    // The side file shares the base name of the book: book.html0 goes with bookDescription.html0.
    // The tests pass only the session and the text, so the names have to be in place before they
    // run.
    void SetUp() override {
        ImportFixture::SetUp();
        core::CurrentBookFile() = dir / "book.html0";
        session.InputPath = dir / "book.fb2";
        core::WriteWholeFile(dir / "bookDescription.html0", Kept);
    }
};

TEST_F(Fb2KeptTest, DescriptionGoesAtTheMarkOrBeforeTheEnd) {
    // The rows show the order of preference for the place: the FB2TEXTEND span, which the
    // description replaces, then before a closing BASEFONT, before a closing BODY (lower case
    // here), before a closing HTML, and last the plain end of the text. The link line is resolved
    // in the same call.
    const std::pair<std::string, std::string> cases[] = {
        {Link + "<P>x</P><SPAN id=FB2TEXTEND>\r\n</SPAN><P>sign</P>",
         ResolvedLink + "<P>x</P>" + Inserted + "<P>sign</P>"},
        {"<BODY><BASEFONT>x</BASEFONT></BODY>",
         "<BODY><BASEFONT>x" + Inserted + "</BASEFONT></BODY>"},
        {"<BODY>x</body></HTML>", "<BODY>x" + Inserted + "</body></HTML>"},
        {"<HTML>x</HTML>", "<HTML>x" + Inserted + "</HTML>"},
        {"x", "x" + Inserted},
    };
    for (const auto& [book, expected] : cases) {
        std::string html = book;
        InsertFb2Description(core::Session(), html, false);
        EXPECT_EQ(html, expected) << book;
    }
    // With the last argument true, a byte 1D stands right before the title's text; the rest equals
    // Inserted.
    std::string html = "x";
    InsertFb2Description(core::Session(), html, true);
    EXPECT_EQ(html,
              "x<BR>\r\n<DIV align=center>\x1DTitle Info</DIV>\r\n<DIV "
              "align=justify>a&nbsp;b</DIV>\r\n");
    EXPECT_EQ(Fb2Import().DescriptionFilePath, dir / "bookDescription.html0");

    // With the side file gone the book must come back unchanged, link line and end mark included,
    // and the extraction gives an empty string.
    core::FileOperation(core::FaDeleteFiles, dir / "bookDescription.html0");
    html = Link + "x<SPAN id=FB2TEXTEND></SPAN>";
    InsertFb2Description(core::Session(), html, false);
    EXPECT_EQ(html, Link + "x<SPAN id=FB2TEXTEND></SPAN>");
    EXPECT_EQ(GetFb2DescriptionHtml(core::Session(), html, false), "");
}

TEST_F(Fb2KeptTest, PageImageVariant) {
    struct Case {
        int clickable, pageBreaks;
        std::string book, expected;
        bool inserted, linkKept;
    };
    const std::string body = "x<SPAN id=FB2TEXTEND>\r\n</SPAN>";
    // Inserted without its leading line break: what comes before the part depends on the settings,
    // so each row adds its own lead.
    const std::string part =
        "\r\n<DIV align=center>Title Info</DIV>\r\n<DIV align=justify>a&nbsp;b</DIV>\r\n";
    // With both settings on, the link is kept under the id FbDescLine and two page break spans
    // lead the part. With both off, the link line is dropped and a line break leads.
    const Case cases[] = {
        {1, 1, Link + body,
         "<DIV align=center><A id=FbDescLine href=\"#Vuvider_Book_Description_Name\">Vuvider "
         "Book Description</A></DIV>x<SPAN id=FcPageBreakAbs></SPAN><SPAN id=FcPageBreak></SPAN>" +
             part,
         true, true},
        {0, 0, Link + body, "x<BR>" + part, true, false},
        // Without the marker nothing is put in.
        {1, 1, Link + "x", Link + "x", false, false},
    };
    for (const Case& c : cases) {
        core::Settings().BookImgClickableLinks = static_cast<int16_t>(c.clickable);
        core::Settings().BookImgPageBreaks = static_cast<int16_t>(c.pageBreaks);
        std::string html = c.book;
        const Fb2DescriptionBookImg done = InsertFb2DescriptionBookImg(core::Session(), html);
        EXPECT_EQ(html, c.expected) << c.book;
        EXPECT_EQ(done.Inserted, c.inserted) << c.book;
        EXPECT_EQ(done.LinkKept, c.linkKept) << c.book;
    }
}

TEST_F(Fb2KeptTest, TracesAndTheDescriptionPart) {
    std::string plain = "<P>no traces</P>";
    EXPECT_EQ(RemoveFb2DescriptionMarks(plain), "<P>no traces</P>");
    // Both spans must go, the lower-case one holding a line break and the empty upper-case one,
    // while the text between them stays.
    std::string html =
        Link + "<P>x</P><span id=FB2TEXTEND>\r\n</span><P>y</P>" + "<SPAN id=FB2TEXTEND></SPAN>";
    EXPECT_EQ(RemoveFb2DescriptionMarks(html), "<P>x</P><P>y</P>");
    // The extraction also edits the book it is given: with false it resolves the link line, with
    // true it takes out both the link line and the end mark.
    html = Link + "x";
    EXPECT_EQ(GetFb2DescriptionHtml(core::Session(), html, false),
              "\r\n<DIV align=center>Title Info</DIV>\r\n<DIV align=justify>a&nbsp;b</DIV>\r\n");
    EXPECT_EQ(html, ResolvedLink + "x");
    html = Link + "x<SPAN id=FB2TEXTEND></SPAN>";
    GetFb2DescriptionHtml(core::Session(), html, true);
    EXPECT_EQ(html, "x");
}

TEST_F(Fb2KeptTest, OwnBookFileCarriesTheDescriptionBack) {
    const std::string source = Source("saga.fb2", testing::ReadTestData("saga.fb2"));
    std::string text = core::ReadWholeFile(ConvertFb2ToHtml0(session, source));
    // The conversion writes this side file along with the book. If it were empty, there would be
    // nothing to carry through the save, so the test stops there.
    const std::string kept = core::ReadWholeFile(dir / "sagaDescription.html0");
    ASSERT_FALSE(kept.empty());
    session.InputPath = source;
    // The save's own steps, as the start-up passes them in.
    struct SaveSteps : bookdoc::IMakerServices {
        void PrepareBookHtmlForSave(std::string& html, bool quiet, bool dropPageBreaks) override {
            editops::PrepareBookHtmlForSave(html, quiet, dropPageBreaks);
        }
        void AppendFb2DescriptionSpan(std::string& html) override {
            importers::AppendFb2DescriptionSpan(core::Session(), html);
        }
        void MakePictureDataBlocks(std::string& html, std::string& blocks, bool keepSizes,
                                   const std::string& workFolder) override {
            editops::MakePictureDataBlocks(html, blocks, keepSizes, workFolder);
        }
    } steps;
    // Puts the steps in place as the maker services while this object lives, so it must come
    // before PrepareFcBookText, which gets the description span through them.
    core::UsingImplementer<bookdoc::IMakerServices> passed(bookdoc::MakerServices(), steps);
    std::string blocks;
    bookdoc::PrepareFcBookText(text, blocks, 1, false, false, dir.Path());
    EXPECT_NE(text.find("<SPAN id=Fb2Description><HTML>"), std::string::npos);
    core::WriteWholeFile(dir / "own.html0", bookdoc::MakeFcFileHeader({}, false) + text + blocks);

    // Opened again into another book folder, the kept file comes back.
    core::MakeDir(dir / "again");
    // The folder is new, so a side file found there after the opening can only have come out of
    // own.html0.
    std::string folder = dir / "again";
    ASSERT_EQ(bookdoc::Html0ToHtml0(core::Session(), dir / "own.html0", dir / "again\\own.html0",
                                    folder, false, false),
              1);
    // The save's tidying has joined its lines; its content and the annotation
    // span's end are there.
    const std::string back = core::ReadWholeFile(dir / "again\\ownDescription.html0");
    for (const char* part :
         {"<fb2_description><DIV align=center>", "name=Vuvider_Book_Description_Name>Title Info",
          "The Long Road</DIV>", "Who goes there?</DIV></FONT></SPAN>",
          "1.0</DIV></fb2_description></BODY></HTML>"})
        EXPECT_NE(back.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace importers

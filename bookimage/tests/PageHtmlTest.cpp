/*
 * Builds page HTML from small books written to the current book file and checks the text that
 * comes out, for whole books, test books cut short and preview samples. The PageHtml fixture
 * supplies the folder, a picture and a dialog filled from the settings; a test changes the dialog,
 * then makes the page and reads it back from the BookImageIniPage file. PreviewSample adds the
 * preview path, where the sample kept in BookImage() is shared state that a later preview can
 * reuse.
 */
#include <fstream>
#include <functional>

#include "bookdoc/BookMakerHost.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PageHtml.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/imaging/Imaging.h"

using namespace bookimage;

namespace {

// Author, title, a subtitle in brackets, the description line, an HR, three
// titles, a picture, a coloured FONT tag, a link and an "&nbsp;" paragraph.
const char* const FixtureBook =
    "<HTML><HEAD><meta content=\"text/html; charset=windows-1251\" "
    "http-equiv=Content-Type></HEAD><BODY>\r\n"
    "<H2 id=BookAuthor align=center>Jane Roe</H2>\r\n"
    "<H2 id=BookTitle align=center>Sea Tales</H2>\r\n"
    "<DIV align=center><SPAN id=subtitle>(a  novel)</SPAN></DIV>\r\n"
    "<DIV align=center><A id=FbDescLine href=\"#desc\">Vuvider Book Description</A></DIV>\r\n"
    "<HR>\r\n"
    "<DIV align=center><SPAN id=title>Chapter One</SPAN></DIV>\r\n"
    "<DIV align=justify>The sea was calm, <FONT color=#ff0000>red sails</FONT> came.</DIV>\r\n"
    "<DIV align=justify>&nbsp;</DIV>\r\n"
    "<DIV align=center><IMG src=\"ship.png\" align=left></DIV>\r\n"
    "<DIV align=center><SPAN id=title>Chapter Two</SPAN></DIV>\r\n"
    "<DIV align=justify>See the <A href=\"#n1\">note</A>.</DIV>\r\n"
    "<DIV align=center><SPAN id=title>Chapter Three</SPAN></DIV>\r\n"
    "<DIV align=justify><A name=n1></A>The note\x85</DIV>\r\n"
    "</BODY></HTML>";

// Tests change the dialog member and then call Page, which writes the book, makes the page and
// returns its text.
class PageHtml : public bookimagetest::BookImageTest {
  protected:
    void SetUp() override {
        BookImageTest::SetUp();
        // The book names its picture as plain "ship.png", so the picture is saved in the same
        // folder that the session gives as the book's.
        core::Session().BookFolder = dir.Path();
        core::CurrentBookFile() = dir / "book.htm";
        imaging::Picture picture;
        picture.Create(612, 400, {20, 120, 200});
        picture.Save(core::ToFsPath(dir / "ship.png"), imaging::FormatForExtension("png"));
        core::Settings().BookImgHyphenate = 0;
        // Comes after the settings above, because the dialog takes its starting values from them.
        ImgShowCurrentParameters(dialog);
    }
    void TearDown() override {
        // The hyphenation test registers an object local to its body; dropping the pointer keeps
        // later tests from calling an object that is gone.
        bookdoc::MakerServices().Use(nullptr);
        core::CurrentBookFile().clear();
        core::ResetSession();
        BookImageTest::TearDown();
    }
    // The page made from the book, with the program folder written "{folder}".
    std::string Page(const std::string& book = FixtureBook, bool testBook = false) {
        core::WriteWholeFile(core::CurrentBookFile(), book);
        MakeBookImagePageHtml(dialog, testBook, "");
        std::string page = core::ReadWholeFile(core::Globals().BookImageIniPage);
        // Both spellings of the temporary folder become fixed marks, so that the page can be
        // compared with a golden file whatever folder the test runs in.
        core::ReplaceAll(page, core::ToFsPath(dir.Path()), "{fsfolder}");
        return core::ReplaceAllCopy(page, dir.Path(), "{folder}");
    }
    static std::string Golden(const std::string& name) {
        // Binary mode keeps the CRLF line ends for a byte-exact comparison. A file that cannot be
        // opened gives an empty string, which shows up as a mismatch.
        std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        // Moves on by one character after each hit, so overlapping matches are counted too.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    BookImgControls dialog;
};

TEST_F(PageHtml, GoldenPageWithTheDefaults) {
    // Stands in for the pagination window and only counts the calls. It is declared before
    // passedIn and is therefore destroyed after it.
    struct Pagination : IPaginationWindow {
        int shown = 0;
        void ShowPaginationWindow() override { ++shown; }
    } pagination;
    core::UsingImplementer<IPaginationWindow> passedIn(PaginationWindow(), pagination);
    int& shown = pagination.shown;
    const std::string page = Page();
    EXPECT_EQ(page, Golden("BookImageIni.htm"));
    // The same call writes the empty page as a second file.
    EXPECT_EQ(core::ReadWholeFile(core::Globals().BookImageIniEmptyPage),
              Golden("BookImageIniEmpty.htm"));
    EXPECT_EQ(shown, 1);
    // Making the page stores the indent in use in the settings; the "indent 9" case below relies
    // on this as well.
    EXPECT_EQ(core::Settings().ParIndent, 2);
}

TEST_F(PageHtml, Variants) {
    struct Case {
        const char* name;
        // set changes the dialog before the page is made; check then looks at the finished page.
        std::function<void(BookImgControls&)> set;
        std::function<void(const std::string&)> check;
    } cases[] = {
        {"line height", [](BookImgControls& d) { d.LineHeightC.SetText("120%"); },
         [](const std::string& p) {
             // The chosen height applies to DIV only; H1 keeps the normal one.
             EXPECT_NE(p.find("<STYLE>DIV { line-height:120% }</STYLE><STYLE>H1 { "
                              "line-height:normal }</STYLE></HEAD>"),
                       std::string::npos);
         }},
        {"equal header size", [](BookImgControls& d) { d.HeaderSizeC = "10"; },
         [](const std::string& p) {
             // With the header size equal to the text size, the book's H2 title comes out as H1
             // and carries no font size of its own.
             EXPECT_NE(p.find("<H1 id=ColoredElem id=BookTitle align=center>"), std::string::npos);
             EXPECT_EQ(p.find("<H2"), std::string::npos);
             EXPECT_EQ(p.find("STYLE=\"font-size:10pt"), std::string::npos);
         }},
        {"REB1200", [](BookImgControls& d) { d.DeviceTypeL = "REB1200"; },
         [](const std::string& p) {
             // The fixture book has no <br> itself, so the count is exactly the padding put after
             // the end marker: 80 here, 60 for REB1100 further down.
             EXPECT_EQ(Count(p, "<br>"), 80u);
             EXPECT_NE(p.find("<SPAN id=fileend></SPAN><br><br>"), std::string::npos);
         }},
        {"links off", [](BookImgControls& d) { d.ClickAbleLinksB = 0; },
         [](const std::string& p) { EXPECT_EQ(p.find("<A"), std::string::npos); }},
        {"colours off", [](BookImgControls& d) { d.ColoredPicturesB = 0; },
         [](const std::string& p) {
             // The FONT tag stays and only its colour is turned to black.
             EXPECT_NE(p.find("<FONT color=#000000>red sails"), std::string::npos);
             EXPECT_EQ(p.find("ColoredElem"), std::string::npos);
         }},
        {"grey text keeps colours",
         [](BookImgControls& d) {
             // Colours are off just as in the case above; GrayScaleB alone makes the difference
             // that keeps #ff0000.
             d.ColoredPicturesB = 0;
             d.GrayScaleB = 1;
         },
         [](const std::string& p) {
             EXPECT_NE(p.find("<FONT color=#ff0000>"), std::string::npos);
         }},
        {"indent 9", [](BookImgControls& d) { d.ParIndB = "9"; },
         [](const std::string& p) {
             // An indent of 9 is limited to 6: six non-breaking spaces stand before the text, and
             // 6 is also what the settings receive.
             EXPECT_NE(p.find("<DIV align=justify>\xA0\xA0\xA0\xA0\xA0\xA0The sea"),
                       std::string::npos);
             EXPECT_EQ(core::Settings().ParIndent, 6);
         }},
        {"page breaks off", [](BookImgControls& d) { d.PageBreaksB = 0; },
         [](const std::string& p) {
             EXPECT_EQ(p.find("FcPageBreakAbs"), std::string::npos);
             // The plain marks remain, three for the three id=title headings; only the Abs kind
             // goes away.
             EXPECT_EQ(Count(p, "<SPAN id=FcPageBreak></SPAN>"), 3u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one dialog and run in order, so state and controls are set up anew
        // before each change.
        ResetBookImage();
        ImgShowCurrentParameters(dialog);
        c.set(dialog);
        c.check(Page());
    }
}

TEST_F(PageHtml, RocketPagesGetRocketPicturesAndNoColouredElements) {
    // Reports success without writing a picture, so the test checks only the name that the page
    // refers to.
    Makers().MakeRocketPicture = [](const std::string&, std::string&, float, float) {
        return true;
    };
    dialog.DeviceTypeL = "REB1100";
    const std::string page = Page();
    EXPECT_NE(page.find("<IMG SRC=\"RbImg_Im__1.png\">"), std::string::npos);
    EXPECT_EQ(page.find("ColoredElem"), std::string::npos);
    EXPECT_EQ(Count(page, "<br>"), 60u);
}

TEST_F(PageHtml, HyphenationGoesThroughTheBookHook) {
    struct Hyphenation : bookdoc::IMakerServices {
        void InsertSoftHyphens(std::string& html) override {
            // \xAD is the soft hyphen in the book's one-byte charset. The escape ends there
            // because "l" is not a hex digit; a following letter from a to f would be read as part
            // of it.
            core::ReplaceAll(html, "calm", "ca\xADlm");
        }
    } hyphenation;
    bookdoc::MakerServices().Use(&hyphenation);
    dialog.HyphenateB = 1;
    EXPECT_NE(Page().find("ca\xADlm"), std::string::npos);
    // The hook is still registered, so a page without the hyphen shows that the option decides.
    dialog.HyphenateB = 0;
    EXPECT_EQ(Page().find("ca\xADlm"), std::string::npos);
}

// A book of numbered paragraphs "<DIV align=justify>p<position></DIV>".
std::string NumberedBook(size_t length) {
    std::string book;
    // Each number is the 1-based position of its own "<DIV". The first paragraph is p1 and takes
    // 29 characters with its CRLF, so the second is p30. Paragraphs are added whole, so the book
    // may end up longer than asked.
    while (book.size() < length)
        book += "<DIV align=justify>p" + std::to_string(book.size() + 1) + "</DIV>\r\n";
    return book;
}

TEST_F(PageHtml, TestBookIsCutAtTheFirstParagraphAfterTheCutSize) {
    // Page breaks and indent are off because the marker expects "p" directly after ">"; indent
    // spaces would come between them.
    dialog.PageBreaksB = 0;
    dialog.ParIndB = "0";
    const std::string book = NumberedBook(50000);
    auto marker = [](size_t position) { return ">p" + std::to_string(position) + "</DIV>"; };
    for (const auto& [device, cut] :
         {std::pair{"GEB2150", size_t{20000}}, std::pair{"GEB1150", size_t{4000}}}) {
        SCOPED_TRACE(device);
        dialog.DeviceTypeL = device;
        // Position 4000 is index 3999, and the first "<DIV " from there on is where the book must
        // end.
        const size_t at = book.find("<DIV ", cut - 1);  // 1-based position `cut`
        // The paragraph before the cut is the last one kept, so the end marker has to follow it
        // directly. The + 1 in the checks turns an index into the position printed in the text.
        const size_t before = book.rfind("<DIV ", at - 1);
        const std::string page = Page(book, true);
        EXPECT_NE(page.find(marker(before + 1) + "\r\n<SPAN id=fileend>"), std::string::npos);
        EXPECT_EQ(page.find(marker(at + 1)), std::string::npos);
    }
    // Without a paragraph after the cut size the book stays whole.
    const std::string oneParagraph = "<DIV align=justify>" + std::string(6000, 'w') + " last</DIV>";
    // The only "<DIV " is at position 1, ahead of the cut size of 4000, so the search finds no
    // place to cut although the text runs past 6000.
    dialog.DeviceTypeL = "GEB1150";
    EXPECT_NE(Page(oneParagraph, true).find(" last</DIV>"), std::string::npos);
}

class PreviewSample : public PageHtml {
  protected:
    // Unlike Page, this does not write the book: the caller must fill the current book file first.
    // The folder names in the result are left as they are.
    std::string Preview(bool firstPage) {
        MakePreviewPageHtml(dialog, firstPage);
        return core::ReadWholeFile(core::Globals().BookImageIniPage);
    }
};

TEST_F(PreviewSample, SmallBookIsUsedWhole) {
    std::string book = NumberedBook(5999);
    // NumberedBook stops at a whole paragraph, so the excess is cut off to get exactly 5999
    // characters. The 7000 characters of the next test are already sampled.
    book.resize(5999);
    core::WriteWholeFile(core::CurrentBookFile(), book);
    PreparePreviewSample(dialog, false);
    EXPECT_EQ(BookImage().PreviewSampleLength, 5999);
    EXPECT_EQ(BookImage().BookFileLength, 5999);
    EXPECT_EQ(BookImage().PreviewSampleHtml, book);
}

// An inside sample is cut from the book's middle, where the page is one of
// the book's text and not of its front matter; a book too short for that
// from character 2000 on.
TEST_F(PreviewSample, SampleStartsAtAJustifiedParagraphOfTheBooksMiddle) {
    // Each replace overwrites as many characters as it inserts, 19 or 5, so the length and the
    // other offsets stay put.
    std::string book(100000, 'x');
    book.replace(1000, 19, "<DIV align=JUSTIFY>");
    book.replace(2499, 19, "<DIV align=justify>");  // front matter: not a start
    book.replace(50499, 19, "<DIV align=justify>");
    // The sample ends at the first "<DIV " at least 4000 characters after its start: 50499 + 4000
    // = 54499, so 54000 is too early and 54699 ends it, giving 4200 characters.
    book.replace(54000, 5, "<DIV ");  // before start + 4000
    book.replace(54699, 5, "<DIV ");
    core::WriteWholeFile(core::CurrentBookFile(), book);
    PreparePreviewSample(dialog, false);
    EXPECT_EQ(BookImage().PreviewSampleLength, 4200);
    EXPECT_EQ(BookImage().BookFileLength, 100000);
    EXPECT_EQ(BookImage().PreviewSampleHtml, book.substr(50499, 4200));

    std::string small(7000, 'x');
    small.replace(1000, 19, "<DIV align=justify>");  // before 2000: not a start
    small.replace(2099, 19, "<DIV align=justify>");
    // Start 2099 + 4000 = 6099, so the paragraph at 6399 ends the sample after 4300 characters.
    small.replace(6399, 5, "<DIV ");
    core::WriteWholeFile(core::CurrentBookFile(), small);
    // A sample already held is used again for an inside preview, so it has to be emptied before
    // the new book is read.
    BookImage().PreviewSampleHtml.clear();
    PreparePreviewSample(dialog, false);
    EXPECT_EQ(BookImage().PreviewSampleHtml, small.substr(2099, 4300));

    // A first-page sample begins at the book's start and ends at the first "<DIV " from 4000 on.
    // The ones at 1000 and 2499 are passed over, which leaves 4100 characters.
    book.replace(4100, 5, "<DIV ");
    core::WriteWholeFile(core::CurrentBookFile(), book);
    PreparePreviewSample(dialog, true);
    EXPECT_EQ(BookImage().PreviewSampleLength, 4100);
    // The book has "JUSTIFY" in capitals here; the sample holds the tag in lower case.
    EXPECT_EQ(BookImage().PreviewSampleHtml.substr(1000, 19), "<DIV align=justify>");
}

TEST_F(PreviewSample, PreviewPageHasNoBookEnd) {
    core::WriteWholeFile(core::CurrentBookFile(), FixtureBook);
    const std::string page = Preview(false);
    EXPECT_EQ(page.find("fileend"), std::string::npos);
    EXPECT_EQ(page.find("<br>"), std::string::npos);
    EXPECT_NE(page.find("MARGIN-TOP:0px; MARGIN-BOTTOM:0px\">"), std::string::npos);
    // A preview puts the plain mark before a title, and the Abs kind does not appear although page
    // breaks were not switched off.
    EXPECT_NE(page.find("<SPAN id=FcPageBreak></SPAN>\r\n<DIV align=center><SPAN id=title"),
              std::string::npos);
    EXPECT_EQ(page.find("FcPageBreakAbs"), std::string::npos);
    // The 612 x 400 picture from SetUp is shown at half its size.
    EXPECT_NE(page.find("<IMG style=\"WIDTH: 306px; HEIGHT: 200px\""), std::string::npos);
}

TEST_F(PreviewSample, TwoPreviewsReadTheBookOnce) {
    core::WriteWholeFile(core::CurrentBookFile(), FixtureBook);
    Preview(false);
    // Changes the file behind the held sample. The second preview still shows the old book but
    // takes the new text size, so only the reading is skipped, not the making of the page.
    core::WriteWholeFile(core::CurrentBookFile(), "<DIV align=justify>Another book</DIV>");
    dialog.TextSizeC = "12";
    const std::string second = Preview(false);
    EXPECT_NE(second.find("Sea Tales"), std::string::npos);
    EXPECT_NE(second.find("FONT-SIZE:12pt"), std::string::npos);
    // A first-page preview does not use the inside sample and reads the file again.
    EXPECT_NE(Preview(true).find("Another book"), std::string::npos);
}

}  // namespace

namespace {

// A chapter's number and name as two titles with an empty paragraph between
// (an imported .fb2 book) stay on one page; the cover's emptied block takes
// none of its own.
TEST_F(PageHtml, AChaptersNumberAndNameShareAPage) {
    // No "gone.png" exists in the book's folder, so its centred block ends up empty and must
    // vanish from the page, not remain as an empty DIV.
    const std::string page = Page(
        "<HTML><BODY>\r\n<DIV align=center><IMG src=\"gone.png\"></DIV>\r\n"
        "<SPAN id=title><DIV align=center><B>XIV</B></DIV></SPAN>\r\n"
        "<DIV align=justify>&nbsp;&nbsp;</DIV>\r\n"
        "<SPAN id=title><DIV align=center><B>IN CAMP</B></DIV></SPAN>\r\n"
        "<DIV align=justify>The camp lay by the river.</DIV>\r\n"
        "<SPAN id=title><DIV align=center><B>XV</B></DIV></SPAN>\r\n"
        "<DIV align=justify>Morning came.</DIV>\r\n</BODY></HTML>");
    // Three titles give two marks: XIV and IN CAMP share one, XV has its own.
    EXPECT_EQ(Count(page, PageBreakMark), 2u) << page;
    EXPECT_NE(page.find(std::string(PageBreakMark) + "<SPAN id=ColoredElem"), std::string::npos);
    // The first and the last hit are the same place, so joining the titles did not repeat the
    // name.
    EXPECT_EQ(page.find("IN CAMP"), page.rfind("IN CAMP"));
    EXPECT_EQ(page.find("<DIV align=center></DIV>"), std::string::npos) << page;
    const size_t name = page.find("IN CAMP");
    const size_t number = page.find("XIV");
    // Searching for "FcPageBreak" without its closing ">" also catches the Abs kind.
    EXPECT_EQ(page.substr(number, name - number).find("FcPageBreak"), std::string::npos);
}

// Two titles share a page only when nothing a reader sees lies between them:
// a contents list of subtitles under "CONTENTS", or a subtitle under a part's
// title, leaves the next title its own mark (and with it its page and its
// contents entry).
TEST_F(PageHtml, OnlyTitlesWithNothingBetweenShareAPage) {
    const std::string first =
        "<SPAN id=title><DIV align=center><B>CONTENTS</B></DIV>\r\n</SPAN>\r\n";
    const std::string second =
        "<SPAN id=title><DIV align=center><B>CHAPTER I.</B></DIV>\r\n</SPAN>\r\n";
    struct Case {
        const char* what;
        std::string between;
        // True when the second title must come without a mark of its own.
        bool shared;
    };
    const std::vector<Case> cases = {
        {"line breaks", "<BR><BR>\r\n", true},
        {"an empty paragraph", "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n", true},
        {"subtitles",
         "<DIV align=justify>&nbsp;</DIV><SPAN id=subtitle><DIV align=center><B>I. HER TWELFTH "
         "BIRTHDAY 11</B></DIV>\r\n</SPAN>\r\n<SPAN id=subtitle><DIV align=center><B>II. HOME "
         "25</B></DIV>\r\n</SPAN>\r\n",
         false},
        {"a paragraph", "<DIV align=justify>Some words.</DIV>\r\n", false},
        {"a hard break", "<HR>\r\n", false},
    };
    for (const Case& c : cases) {
        const std::string page =
            Page("<HTML><BODY>\r\n<DIV align=justify>Before.</DIV>\r\n" + first + c.between +
                 second + "<DIV align=justify>The story.</DIV>\r\n</BODY></HTML>");
        const size_t contents = page.find("CONTENTS"), chapter = page.find("CHAPTER I.");
        // Stops the whole test, with the cases still to come, if the titles are missing or out of
        // order, since the slice below needs them in this order.
        ASSERT_LT(contents, chapter) << c.what;
        // A mark stands before its title, so a slice from "CONTENTS" to "CHAPTER I." leaves out
        // the first title's mark and can hold only one that belongs to the second title or to what
        // lies between.
        const bool marked =
            page.substr(contents, chapter - contents).find(PageBreakMark) != std::string::npos;
        EXPECT_EQ(marked, !c.shared) << c.what << "\n" << page;
    }
}
}  // namespace

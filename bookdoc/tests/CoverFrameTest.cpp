/*
 * Checks how a book's cover is found, taken out of the text, handed to the windows that want one,
 * and laid out on screen. The search tests work on small HTML strings and on files in a temporary
 * book folder, since a picture counts when its name resolves to a file there. Tests that need the
 * picture check, the editor's document or the open windows plug in fakes through shared hooks. The
 * layout tests at the end use plain numbers and need no fixture.
 */
#include <gtest/gtest.h>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/PassedIn.h"
#include "core/ScriptedMsgBox.h"
#include "platform/html/Dom.h"
#include "platform/winapi/FileSystem.h"
#include "textlib/HtmlTextState.h"

namespace bookdoc {
namespace {

// Makes the temporary folder the current book folder with two pictures in it, and sets the shared
// services back before and after each test.
class CoverTest : public fixture::BookdocTest {
  protected:
    CoverTest() {
        MakerServices().Use(nullptr);
        ResetBookMaker();
        core::Session().BookFolder = dir.Path();
        // The contents are not real images; the lookups tested here succeed with them, going by
        // name, place and existence.
        Write("cover.jpg", "jpeg bytes");
        Write("second.png", "png bytes");
        core::SetMsgBoxHost(&box);
    }
    ~CoverTest() override {
        // Runs before the member box is destroyed, so the shared host never points at a dead
        // object.
        core::SetMsgBoxHost(nullptr);
        MakerServices().Use(nullptr);
        ResetBookMaker();
        // The takers may hold lambdas that refer to a finished test's locals, so they are emptied
        // here.
        OpenCoverTakers() = CoverTakers{};
    }
    // Builds the tag in one fixed spelling. The tests compare returned tags with this text
    // character by character, so a change here changes the expected results too.
    static std::string Img(const std::string& src, const std::string& id = "") {
        return "<IMG " + (id.empty() ? "" : "id=" + id + " ") + "src=\"" + src + "\">";
    }
    core::ScriptedMsgBox box;
    std::vector<std::string>& messages = box.Messages;
};

// A book from elsewhere may name any file as a picture: only picture files
// of the book's own folders are taken.
TEST_F(CoverTest, PicturesOutsideTheBookAreNotTaken) {
    // The file exists and has a picture's extension, so its place outside the book folder is what
    // gets it refused.
    const std::string elsewhere = winapi::MakeTempFolder("fc-elsewhere-");
    const std::string outside = core::JoinPath(core::FromFsPath(elsewhere), "x.png");
    ASSERT_TRUE(core::WriteWholeFile(outside, "png bytes"));
    EXPECT_EQ(ResolveBookPicture(outside), "");
    winapi::RemoveTree(elsewhere);
    EXPECT_EQ(ResolveBookPicture("..\\..\\x.png"), "");
    Write("notes.txt", "text");
    // The opposite case: the right folder but not a picture file.
    EXPECT_EQ(ResolveBookPicture("notes.txt"), "");
    EXPECT_EQ(ResolveBookPicture("second.png"), P("second.png"));
}

TEST_F(CoverTest, SkipsTheProgramsInlinePicturesAndStopsAtTheHeading) {
    struct Case {
        const char* name;
        std::string html;
        std::string cover;  // relative file name or ""
    };
    // Eleven marked pictures exceed what the search will skip; the case with ten cuts the first
    // tag off this string and then finds the cover.
    std::string elevenInline;
    for (int i = 0; i < 11; ++i) elevenInline += Img("second.png", "_InLineImg_");
    // The first unmarked picture decides: when its file is missing the result is empty, even
    // though a usable picture follows.
    const Case cases[] = {
        {"skips marked pictures",
         Img("second.png", "_InLineImg_") + Img("second.png", "_TeachingLangBut_") +
             Img("cover.jpg") + "<H2 id=BookAuthor align=center>A</H2>",
         "cover.jpg"},
        {"picture after the heading", "<H2 id=BookAuthor>A</H2>" + Img("cover.jpg"), ""},
        {"eleven marked pictures first", elevenInline + Img("cover.jpg") + "<H2>A</H2>", ""},
        {"ten marked pictures first",
         elevenInline.substr(Img("second.png", "_InLineImg_").size()) + Img("cover.jpg") +
             "<H2>A</H2>",
         "cover.jpg"},
        {"missing candidate, later one exists", Img("gone.jpg") + Img("cover.jpg") + "<H2>A</H2>",
         ""},
        {"no picture", "<H2>A</H2>", ""},
    };
    for (const Case& c : cases) {
        // The search takes the text by reference, and with the last argument false it must leave
        // it as it was.
        std::string html = c.html, tag;
        const std::string got = FindBookCoverPicture(html, tag, false);
        EXPECT_EQ(got, c.cover.empty() ? "" : P(c.cover)) << c.name;
        EXPECT_EQ(html, c.html) << c.name;
        if (!c.cover.empty()) {
            EXPECT_EQ(tag, Img(c.cover)) << c.name;
        }
    }
}

TEST_F(CoverTest, TextWithoutHeadingNeedsMoreThan5200Characters) {
    // The limit counts the whole text with the tag included, so the filler is shortened by the
    // tag's length.
    const std::string img = Img("cover.jpg");
    for (size_t length : {size_t(5200), size_t(5201)}) {
        std::string html = img + std::string(length - img.size(), 'x');
        std::string tag;
        EXPECT_EQ(FindBookCoverPicture(html, tag, false), length == 5201 ? P("cover.jpg") : "")
            << length;
    }
    // In a longer text the tag may start at position 5,000 but not at 5,001.
    for (size_t start : {size_t(4999), size_t(5000)}) {
        // Offsets count from 0 and positions from 1, so 4999 is position 5,000. The 400 characters
        // at the end bring the total above 5200, so the length rule is met and the start position
        // alone decides.
        std::string html = std::string(start, 'x') + img + std::string(400, 'y');
        std::string tag;
        EXPECT_EQ(FindBookCoverPicture(html, tag, true), start == 4999 ? P("cover.jpg") : "")
            << start;
        // With the last argument true a found tag is also cut out of the text; when nothing is
        // found the tag stays.
        EXPECT_EQ(html.find("<IMG") == std::string::npos, start == 4999) << "removed " << start;
    }
}

TEST_F(CoverTest, CoverTagTakenOutOfTheBookText) {
    const std::string tag = Img("cover.jpg");
    struct Case {
        const char* name;
        std::string html;
        bool withWrapper;
        std::string after;
    };
    // Blanks and nbsp next to the tag go with it, inside a wrapper or without one. With the flag
    // off just the tag is cut and an empty wrapper is left.
    const Case cases[] = {
        {"wrapper whole", "a<DIV align=center>" + tag + "</DIV>b", true, "ab"},
        {"blanks inside the wrapper", "a<DIV align=center> " + tag + " </DIV>b", true, "ab"},
        {"nbsp inside the wrapper", "a<DIV align=center>&nbsp;" + tag + "&nbsp;</DIV>b", true,
         "ab"},
        {"no wrapper, blank beside", "a " + tag + " b", true, "ab"},
        {"flag off keeps the wrapper", "a<DIV align=center>" + tag + "</DIV>b", false,
         "a<DIV align=center></DIV>b"},
    };
    for (const Case& c : cases) {
        std::string html = c.html;
        // Besides answering whether the tag shows this picture, the call edits the text on a
        // match, so each case works on its own copy.
        EXPECT_TRUE(IsCoverImageTag(html, P("cover.jpg"), tag, c.withWrapper)) << c.name;
        EXPECT_EQ(html, c.after) << c.name;
    }
    // Another picture, or the same path in other letter case, is no match.
    std::string html = "a" + tag + "b";
    EXPECT_FALSE(IsCoverImageTag(html, P("second.png"), tag, true));
    std::string upper = P("COVER.JPG");
    // The file is created so that the refusal comes from the letter case of the path and not from
    // a missing file.
    Write("COVER.JPG", "other");
    EXPECT_FALSE(IsCoverImageTag(html, upper, tag, true));
    EXPECT_FALSE(IsCoverImageTag(html, P("missing.jpg"), tag, true));
    // None of the three refusals may have touched the text.
    EXPECT_EQ(html, "a" + tag + "b");
}

TEST_F(CoverTest, DroppedFilesGoThroughThePictureCheck) {
    // Without the picture services no picture is taken.
    EXPECT_EQ(CheckPictureForPreview(P("a.JPEG")), "error");
    std::vector<std::string> checked;
    // Stands in for the picture services: it records each path it is asked about and refuses those
    // with .txt in them. An empty answer means the picture is accepted.
    struct PictureCheck : IMakerServices {
        std::vector<std::string>& checked;
        explicit PictureCheck(std::vector<std::string>& c) : checked(c) {}
        std::string CheckPictureForPreview(const std::string& path, float, float) override {
            checked.push_back(path);
            return path.find(".txt") == std::string::npos ? "" : "error";
        }
    } pictureCheck{checked};
    core::UsingImplementer<IMakerServices> passed(MakerServices(), pictureCheck);
    EXPECT_EQ(CoverFromDroppedFiles({P("cover.jpg"), P("notes.txt")}), P("cover.jpg"));
    EXPECT_EQ(CoverFromDroppedFiles({P("notes.txt")}), "");
    EXPECT_EQ(CoverFromDroppedFiles({}), "");
    // The first call stops at the accepted cover and never asks about its second file; the notes
    // entry comes from the second call, and the empty list asks nothing.
    EXPECT_EQ(checked, (std::vector<std::string>{P("cover.jpg"), P("notes.txt")}));
}

// The cover is looked for in the book file the editor holds, whichever
// window asks and whenever it asks.
TEST_F(CoverTest, CoverFromTheEditorFile) {
    // The second picture stands after the heading, so it is in the book but can't be its cover.
    Write("book.htm", Img("cover.jpg") + "<H2>A</H2>" + Img("second.png"));
    core::CurrentBookFile() = P("book.htm");
    std::string tag = "old";
    EXPECT_EQ(CoverFromEditorFile(tag), P("cover.jpg"));
    EXPECT_EQ(tag, Img("cover.jpg"));
    // A cover chosen elsewhere that is the book's own first picture gets its
    // tag, so that the body does not show it again; any other picture none.
    EXPECT_EQ(CoverTagInBook(P("cover.jpg")), Img("cover.jpg"));
    EXPECT_EQ(CoverTagInBook(P("second.png")), "");
    EXPECT_EQ(CoverTagInBook(""), "");
    core::CurrentBookFile() = P("missing.htm");
    EXPECT_EQ(CoverFromEditorFile(tag), "");
    // A failed search must clear the tag found earlier, or the caller would go on with a tag from
    // another book.
    EXPECT_EQ(tag, "");
    EXPECT_EQ(CoverTagInBook(P("cover.jpg")), "");
    // The path is shared state, so it is emptied before the next test.
    core::CurrentBookFile().clear();
}

TEST_F(CoverTest, SelectedPictureGoesToEveryOpenWindowInOrder) {
    std::vector<std::string> calls;
    // The takers are set in a different order from the one expected below, which shows that the
    // call order is fixed and doesn't follow registration.
    OpenCoverTakers().Franklin = [&](const std::string& p) { calls.push_back("franklin " + p); };
    OpenCoverTakers().Rocket = [&](const std::string& p) { calls.push_back("rocket " + p); };
    OpenCoverTakers().Fb2 = [&](const std::string& p) { calls.push_back("fb2 " + p); };
    OpenCoverTakers().Imp = [&](const std::string& p) { calls.push_back("imp " + p); };
    // With nothing selected, no window may be called.
    EXPECT_FALSE(SetSelectedPictureAsCover());
    EXPECT_TRUE(calls.empty());
    // A picture of the book selected in the editor.
    Write("pic.png", "png bytes");
    html::Document doc;
    doc.Load("<HTML><BODY><DIV align=center><IMG src=\"pic.png\"></DIV></BODY></HTML>", 1251);
    html::GetSelection(&doc).SelectControl(doc.Images().Item(0));
    LiveDocHooks().FileDoc = [&doc] { return &doc; };
    // The result is false here as well, so the recorded calls are what show that the picture was
    // delivered.
    EXPECT_FALSE(SetSelectedPictureAsCover());
    // The hook returns the address of a local document, so it must be reset before that document
    // goes away.
    ResetLiveDocHooks();
    const std::string pic = P("pic.png");
    EXPECT_EQ(calls, (std::vector<std::string>{"rocket " + pic, "fb2 " + pic, "franklin " + pic,
                                               "imp " + pic}));
}

// Everything is centred on the middle of the box, 100 + 2000 / 2 = 1100: the preview runs from 200
// for 1800, the hint from 700 for 800 and the caption from 600 for 1000.
TEST(CoverLayout, EmptyFrameAndShownPreview) {
    CoverFrameRects r;
    r.Box = {100, 200, 2000, 3000};
    r.Caption = {0, 200, 1000, 300};
    r.Hint = {0, 0, 800, 400};
    r.Browse = {200, 3000, 600, 300};
    ArrangeCoverFrame(r, 15);
    EXPECT_FLOAT_EQ(r.Preview.Width, 1800);
    EXPECT_FLOAT_EQ(r.Preview.Height, 0.9f * (3000 - 200 - 30));
    EXPECT_FLOAT_EQ(r.Preview.Left, 200);
    EXPECT_FLOAT_EQ(r.Preview.Top, 500);
    EXPECT_FLOAT_EQ(r.Hint.Left, 200 + 500);
    EXPECT_FLOAT_EQ(r.Hint.Top, 500 + (r.Preview.Height - 400) / 2);
    EXPECT_FLOAT_EQ(r.Caption.Left, 600);

    const PreviewBounds b = CoverPreviewBounds(r, 15, 15);
    EXPECT_FLOAT_EQ(b.LargestHeight, 0.9f * (3000 - 200 - 120));
    EXPECT_FLOAT_EQ(b.LargestWidth, 2000 - 200);
    EXPECT_FLOAT_EQ(b.SmallestWidth, 450);

    // A loaded picture has set its own size; centring keeps that size and moves the preview to
    // 1100 - 500 = 600. The hint leaves the middle of the preview and drops from 1546.5 to 1380.
    r.Preview.Width = 1000;
    r.Preview.Height = 1500;
    CentreCoverPreview(r, 15);
    EXPECT_FLOAT_EQ(r.Preview.Left, 600);
    EXPECT_FLOAT_EQ(r.Preview.Top, 515);
    EXPECT_FLOAT_EQ(r.Hint.Left, 700);
    EXPECT_FLOAT_EQ(r.Hint.Top, 200 + 1300 - 120);
}

// The smallest width gives way to the largest height. 10 x 1000 is lowered to 4 x 400, widened to
// 30 x 3000, then lowered again to 4 x 400, which is under the smallest width of 30.
TEST(CoverLayout, PictureScaling) {
    const PreviewBounds b{30, 300, 400};
    struct Case {
        float w, h, ew, eh;
    };
    const Case cases[] = {
        {100, 200, 200, 400},  // grown to the largest height
        {1000, 100, 300, 30},  // a wide picture narrowed to the largest width
        {10, 1000, 4, 400},    // a thin one widened, then lowered again: the height wins
    };
    for (const Case& c : cases) {
        // Width and height are changed in place, so the case's own numbers stay intact for the
        // failure text.
        float w = c.w, h = c.h;
        ScalePictureToBounds(w, h, b);
        EXPECT_NEAR(w, c.ew, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(h, c.eh, 0.01) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace bookdoc

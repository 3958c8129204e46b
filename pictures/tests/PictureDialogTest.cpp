// The picture dialog's work on a model book: a picture taken in, inserted,
// read back, edited, deleted, and the staging folder at the close.
#include <gtest/gtest.h>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "pictures/PictureDialog.h"
#include "pictures/tests/PictureFixture.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "textlib/HtmlTextState.h"

namespace pictures {
namespace {

// Sets up a dialog with a book folder of its own, predictable file names, and counters for undo
// steps and beeps. The hooks are global, so SetUp installs them and TearDown takes them out again.
class PictureDialogOnBook : public testing::PictureFixture {
  protected:
    html::Document doc;
    PictureDialogLogic dialog;
    std::string book;
    // Declared before undoCount and countedBeeps, which are initialised from these two counters.
    int32_t undoSteps = 0, beeps = 0;
    // Keeps the undo steps of the last command.
    struct UndoCount : bookdoc::IUndoSteps {
        int32_t& steps;
        explicit UndoCount(int32_t& count) : steps(count) {}
        void SetUndoStepCount(int32_t count) override { steps = count; }
    } undoCount{undoSteps};
    core::CountedBeeps countedBeeps{beeps};

    void SetUp() override {
        PictureFixture::SetUp();
        // Made after the base set-up has run, because the path is built from the fixture's dir.
        book = dir / "book";
        core::MakeDir(book);
        core::Session().BookFolder = book;
        int names = 0;
        // The lambda owns its copy of the counter, hence mutable. Every test starts again at
        // pRnd_0000000001, which lets the tests spell out the expected paths.
        dialog.MakeName = [names](const std::string& extension) mutable {
            return "pRnd_000000000" + std::to_string(++names) + "." + extension;
        };
        bookdoc::UndoSteps().Use(&undoCount);
    }
    void TearDown() override {
        // undoCount dies with this fixture, so the global pointer to it must be cleared first.
        bookdoc::UndoSteps().Use(nullptr);
        core::Session().BookFolder.clear();
        // A clipboard set by a test is a local of that test and has already been destroyed at this
        // point, so the global pointer must not survive.
        winapi::SetClipboard(nullptr);
    }
    // Places a caret, not a selection: the range starts the given number of characters into the
    // element and is then collapsed to its start.
    void CaretIn(const char* id, int characters) {
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(doc.GetElementById(id));
        r.MoveStart("character", characters);
        r.Collapse(true);
        r.Select();
    }
    void SelectElement(html::Element* e) {
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(e);
        r.Select();
    }
    static PictureApplyFields Fields(const std::string& source) {
        PictureApplyFields f;
        // The order is alignment, border, horizontal and vertical spacing, source, width, height.
        f.Markup = {"left", "1", "", "", source, "40", "30"};
        return f;
    }
};

TEST_F(PictureDialogOnBook, DroppedGifIsStagedThenInsertedIntoTheBookFolder) {
    doc.Load("<HTML><BODY><P id=a>one two</P></BODY></HTML>");
    // A file without an extension is refused before a name is drawn, which is why the GIF below
    // still gets number 1.
    EXPECT_FALSE(dialog.TakeIn(MakePicture("noext", 8, 6)));
    ASSERT_TRUE(dialog.TakeIn(MakePicture("drop.gif", 8, 6)));
    // The GIF is staged as a JPEG, in a folder inside the book's own folder.
    const std::string staged = core::JoinPath(book, "TmpImg\\pRnd_0000000001.jpg");
    EXPECT_EQ(dialog.PicturePath, staged);
    ASSERT_TRUE(core::FileExists(staged));

    // An empty source box inserts nothing.
    CaretIn("a", 3);
    // A source of one blank counts as empty. The refusal leaves the staged file usable, as the
    // insertion below shows.
    EXPECT_FALSE(dialog.InsertNewPicture(doc, Fields(" ")));
    EXPECT_EQ(doc.GetElementsByTagName("IMG").Length(), 0);

    // Text on both sides: the bare picture in the text, named by file name.
    ASSERT_TRUE(dialog.InsertNewPicture(doc, Fields(staged)));
    const std::string inBook = core::JoinPath(book, "pRnd_0000000001.jpg");
    // Inserting moves the dialog's path from the staging folder to the book folder, while the
    // markup gets the bare file name although the full staged path was passed.
    EXPECT_EQ(dialog.PicturePath, inBook);
    EXPECT_TRUE(core::FileExists(inBook));
    html::Element* img = doc.GetElementsByTagName("IMG").Item(0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->ParentElement()->Id(), "a");
    EXPECT_EQ(img->GetAttribute("src"), "pRnd_0000000001.jpg");
    // The id that marks a freshly pasted picture must not stay in the book.
    EXPECT_EQ(img->Id(), "");
    EXPECT_GE(undoSteps, 1);
    EXPECT_FALSE(core::Session().BookSaved);

    // Closing removes the staging folder with its contents; the inserted picture survives because
    // it has its own file in the book folder.
    dialog.Close();
    EXPECT_FALSE(core::FolderExists(core::JoinPath(book, "TmpImg")));
    EXPECT_TRUE(core::FileExists(inBook));
}

TEST_F(PictureDialogOnBook, EditedGifBecomesAJpegNamedByFileNameAndItsLoneFileGoes) {
    const std::string gif = MakePicture("book\\old.gif", 20, 10);
    doc.Load(
        "<HTML><BODY><P id=a>text</P><DIV id=b align=center><IMG id=p src=\"old.gif\" "
        "style=\"WIDTH: 10px\"></DIV></BODY></HTML>");
    SelectElement(doc.GetElementById("b"));
    // Has to run before ApplyEdit: it leaves the GIF's full path in PicturePath, and the fields
    // passed later name no file.
    const std::optional<PictureDialogValues> values = dialog.RestorePictureParameters(doc);
    ASSERT_TRUE(values.has_value());
    EXPECT_TRUE(values->Found);
    // The width 10 comes from the style. The style has no height, so the file's own height of 10
    // is shown and not one scaled to 5.
    EXPECT_EQ(values->NewWidth + "x" + values->NewHeight, "10x10");
    EXPECT_EQ(dialog.PicturePath, gif);

    // An emptied source box: the file name, never the work-folder path.
    PictureApplyFields fields = Fields("");
    ASSERT_TRUE(dialog.ApplyEdit(doc, fields));
    // ApplyEdit fills the emptied box in the caller's fields, which is why they are a named
    // variable and not a temporary.
    EXPECT_EQ(fields.Markup.Source, "old.jpg");
    const html::ElementCollection images = doc.GetElementsByTagName("IMG");
    // One picture in total means the old element was replaced and not joined by a second one.
    ASSERT_EQ(images.Length(), 1);
    EXPECT_EQ(images.Item(0)->GetAttribute("src"), "old.jpg");
    EXPECT_EQ(images.Item(0)->GetAttribute("align"), "left");
    EXPECT_EQ(doc.GetElementById(PastedPictureId), nullptr);
    EXPECT_TRUE(core::FileExists(core::JoinPath(book, "old.jpg")));
    // No other picture in the document names the GIF, so it is deleted once the JPEG has taken its
    // place.
    EXPECT_FALSE(core::FileExists(gif));

    // A PNG keeps its file; the empty box writes that file's name.
    MakePicture("book\\new.png", 6, 6);
    doc.Load("<HTML><BODY><DIV id=b><IMG src=\"new.png\"></DIV></BODY></HTML>");
    SelectElement(doc.GetElementById("b"));
    ASSERT_TRUE(dialog.RestorePictureParameters(doc).has_value());
    fields = Fields("");
    ASSERT_TRUE(dialog.ApplyEdit(doc, fields));
    EXPECT_EQ(doc.GetElementsByTagName("IMG").Item(0)->GetAttribute("src"), "new.png");
}

TEST_F(PictureDialogOnBook, MissingPictureBeepsAndNoPictureChangesNothing) {
    doc.Load("<HTML><BODY><P id=a>text</P></BODY></HTML>");
    dialog.PicturePath = "kept";
    CaretIn("a", 1);
    // No result at all means the selection holds no picture, and the dialog's earlier path stays.
    EXPECT_FALSE(dialog.RestorePictureParameters(doc).has_value());
    EXPECT_EQ(dialog.PicturePath, "kept");
    doc.Load("<HTML><BODY><P id=a>text</P><DIV id=b><IMG src=\"gone.png\"></DIV></BODY></HTML>");
    SelectElement(doc.GetElementById("b"));
    const std::optional<PictureDialogValues> values = dialog.RestorePictureParameters(doc);
    // A picture whose file is missing does give a result, so that the dialog can show the name;
    // only Found tells the two apart. The earlier path is cleared here, so that it cannot be taken
    // for this picture's file.
    ASSERT_TRUE(values.has_value());
    EXPECT_FALSE(values->Found);
    EXPECT_EQ(values->FileBox, "NOT FOUND: gone.png");
    EXPECT_EQ(dialog.PicturePath, "");
    // The count runs over both read-backs, so the first one must have been silent.
    EXPECT_EQ(beeps, 1);
}

TEST_F(PictureDialogOnBook, DeleteCutsOnlyAPictureOrItsLoneBlock) {
    doc.Load(
        "<HTML><BODY><P id=a>text</P><DIV id=b align=center><IMG src=\"x.png\"></DIV>"
        "<P>end</P></BODY></HTML>");
    SelectElement(doc.GetElementById("a"));
    // Plain text is refused with a beep and stays in the document.
    EXPECT_FALSE(dialog.DeleteSelectedPicture(doc));
    EXPECT_EQ(beeps, 1);
    EXPECT_NE(doc.GetElementById("a"), nullptr);

    SelectElement(doc.GetElementById("b"));
    // The block holds nothing but the picture, so selecting the block counts as selecting the
    // picture.
    ASSERT_TRUE(dialog.DeleteSelectedPicture(doc));
    EXPECT_EQ(doc.GetElementsByTagName("IMG").Length(), 0);
    EXPECT_NE(doc.GetElementById("a"), nullptr);
    EXPECT_FALSE(core::Session().BookSaved);
}

}  // namespace
}  // namespace pictures

namespace pictures {
namespace {

// The clipboard's picture becomes a JPEG in the staging folder; text on the
// clipboard, or no picture, leaves the dialog's picture as it was.
TEST_F(PictureDialogOnBook, ClipboardPictureIsStagedAsAJpeg) {
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    dialog.PicturePath = "kept";
    // The clipboard is still empty here.
    EXPECT_FALSE(dialog.TakeClipboardPicture());
    clip.bitmapFile = core::ReadWholeFile(MakePicture("copied.bmp", 12, 8));
    // Now a bitmap and text are both present, and the text decides: no picture is taken.
    clip.SetText("words");
    EXPECT_FALSE(dialog.TakeClipboardPicture());
    EXPECT_EQ(dialog.PicturePath, "kept");

    clip.Empty();
    // Set once more because the clipboard has just been emptied to get rid of the words.
    clip.bitmapFile = core::ReadWholeFile(MakePicture("copied.bmp", 12, 8));
    ASSERT_TRUE(dialog.TakeClipboardPicture());
    // MakeName has reached its third name here, so more names were drawn than the one that
    // remains. The bitmap under the second name was a step on the way and must be gone.
    EXPECT_EQ(dialog.PicturePath, core::JoinPath(book, "TmpImg\\pRnd_0000000003.jpg"));
    EXPECT_EQ(Read(dialog.PicturePath).Width, 12);
    EXPECT_FALSE(core::FileExists(core::JoinPath(book, "TmpImg\\pRnd_0000000002.bmp")));
}

}  // namespace
}  // namespace pictures

namespace pictures {
namespace {

// "rb prevew" reads the boxes as the preview takes them: sizes as numbers of
// the locale (no number asks for the own size), spacing as the markup writes
// it, the alignment as typed.
TEST(PictureDialogRocketPreview, BoxesBecomeThePreviewRequest) {
    struct Case {
        const char* Name;
        PictureMarkupFields Fields;
        float Width, Height;
        int16_t Border, HSpace, VSpace;
    };
    // Both "12,5" and " 7.25 " are read, so comma and point each work and outer blanks are
    // ignored, while "1 2" is no number and gives 0. Spacing is rounded to whole numbers with
    // halves going to the even one: 2.5 becomes 2 and -3.6 becomes -4. 99999 does not fit an
    // int16_t, whose largest value is 32767, and becomes 0 instead of wrapping round.
    const Case cases[] = {
        {"plain", {"Right", "2", "20", "3", "p.png", "300", "200"}, 300, 200, 2, 20, 3},
        {"decimal comma and blanks",
         {"", " 1 ", "", "", "", "12,5", " 7.25 "},
         12.5f,
         7.25f,
         1,
         0,
         0},
        {"no numbers", {"left", "x", "1 2", "-", "", "abc", ""}, 0, 0, 0, 0, 0},
        {"spacing rounded, beyond 16 bits is 0",
         {"", "2.5", "99999", "-3.6", "", "1", "1"},
         1,
         1,
         2,
         0,
         -4},
    };
    for (const Case& c : cases) {
        const RocketPreviewRequest r = RocketPreviewOfFields("C:\\book\\p.png", c.Fields);
        EXPECT_EQ(r.Picture, "C:\\book\\p.png") << c.Name;
        EXPECT_FLOAT_EQ(r.Width, c.Width) << c.Name;
        EXPECT_FLOAT_EQ(r.Height, c.Height) << c.Name;
        // Compared with the field itself, so "Right" must keep its capital.
        EXPECT_EQ(r.Alignment, c.Fields.Align) << c.Name;
        EXPECT_EQ(r.Border, c.Border) << c.Name;
        EXPECT_EQ(r.HSpace, c.HSpace) << c.Name;
        EXPECT_EQ(r.VSpace, c.VSpace) << c.Name;
    }
}

}  // namespace
}  // namespace pictures

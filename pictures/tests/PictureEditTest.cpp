// A picture of the book read back into the dialog and written over.
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "pictures/PictureEdit.h"
#include "pictures/tests/PictureFixture.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace pictures {
namespace {

TEST(PictureEdit, FindsThePictureByElementOrInTheSelectionHtml) {
    html::Document doc;
    doc.Load("<HTML><BODY><P id=a>one</P><P id=b>two <IMG src=\"x%20y.png\"></P></BODY></HTML>");
    const int32_t first = doc.GetElementById("a")->SourceIndex();
    // The index counts elements in source order: paragraph a, paragraph b, then the picture. The
    // search starts at a and still finds the picture two elements further on.
    const PictureEditContext byElement = FindPictureToEdit(doc, first, "");
    ASSERT_NE(byElement.EditedElement, nullptr);
    // The address comes back decoded, with %20 turned into a blank.
    EXPECT_EQ(byElement.Tag, "<IMG src=\"x y.png\">");
    // Two past paragraph b is one past the picture, the last element, so nothing is found.
    EXPECT_EQ(FindPictureToEdit(doc, doc.GetElementById("b")->SourceIndex() + 2, "").Tag, "");

    // With selection HTML the picture is found in the string and not in the document, so there is
    // no element to replace. The text around it is kept with its blanks, for writing it back
    // later.
    const PictureEditContext byText = FindPictureToEdit(doc, 0, "word <IMG src=a.png> word");
    EXPECT_EQ(byText.EditedElement, nullptr);
    EXPECT_EQ(byText.MarkupBefore, "word ");
    EXPECT_EQ(byText.MarkupAfter, " word");
    // The document does hold a picture, yet a selection without one gives an empty Tag.
    EXPECT_EQ(FindPictureToEdit(doc, 0, "plain words").Tag, "");
}

TEST(PictureEdit, ReadBackFillsTheFieldsOrShowsTheMissingFile) {
    const std::string tag =
        "<IMG align=left border=1 hspace=2 vspace=3 src=\"p.png\" "
        "style=\"HEIGHT: 150px; WIDTH: 300px;\">";
    // The last two arguments are the file's own size, the base of the percentages: 300 of 600 is
    // 50 and 150 of 400 is 37.5.
    const PictureDialogValues found = ReadBackPicture(tag, "C:\\book\\p.png", 600, 400);
    EXPECT_TRUE(found.Found);
    EXPECT_EQ(found.FileBox, "C:\\book\\p.png");
    EXPECT_EQ(found.Align, "left");
    // Joined into one string, so the digits also prove that no spacing value landed in another's
    // field.
    EXPECT_EQ(found.Border + found.HorSpace + found.VertSpace, "123");
    EXPECT_EQ(found.NewWidth + "x" + found.NewHeight, "300x150");
    EXPECT_EQ(found.WidthPercent + "/" + found.HeightPercent, "50/37.5");

    // A tag without a size shows the file's own size, at 100 percent.
    const PictureDialogValues own = ReadBackPicture("<IMG src=q.png>", "q.png", 640, 480);
    EXPECT_EQ(own.NewWidth + "x" + own.NewHeight, "640x480");
    EXPECT_EQ(own.WidthPercent, "100");

    // An empty path stands for a file that was not found. The name shown comes from the tag, and
    // the joined fields below must all be blank even though the tag has values for them.
    const PictureDialogValues missing = ReadBackPicture(tag, "", 0, 0);
    EXPECT_FALSE(missing.Found);
    EXPECT_EQ(missing.FileBox, "NOT FOUND: p.png");
    EXPECT_EQ(missing.NewWidth + missing.Align + missing.Border + missing.PicturePath, "");
}

class PictureEditOnBook : public testing::PictureFixture {
  protected:
    html::Document doc;
    std::string Markup(const std::string& source) {
        // Leaves alignment, border and spacing empty; only the source and a size of 30 x 20 matter
        // to these tests.
        return BuildPictureMarkup({"", "", "", "", source, "30", "20"});
    }
};

TEST_F(PictureEditOnBook, EditReplacesTheElementAndKeepsASharedOldFile) {
    const std::string gif = MakePicture("old.gif", 4, 4);
    doc.Load(
        "<HTML><BODY><P>a <IMG id=p1 src=\"old.gif\"></P><P><IMG src=\"old.gif\"></P>"
        "</BODY></HTML>");
    // Nothing has been selected in this document; the element in the context says which picture is
    // replaced.
    html::TextRange selection = html::GetSelection(&doc).CreateRange();
    PictureEditRequest request;
    // The context points to an element of doc, so it must be looked up after Load and used before
    // the document changes.
    request.Context = FindPictureToEdit(doc, doc.GetElementById("p1")->SourceIndex(), "");
    request.Markup = Markup("old.jpg");
    request.Source = "old.jpg";
    // The full path of the replaced file. The edit deletes it only if no picture in the document
    // names it any more.
    request.OldFile = gif;
    ASSERT_TRUE(ApplyPictureEdit(doc, selection, request));
    const html::ElementCollection images = doc.GetElementsByTagName("IMG");
    ASSERT_EQ(images.Length(), 2);
    EXPECT_EQ(images.Item(0)->GetAttribute("src"), "old.jpg");
    // The new element does not take over the id p1 of the one it replaces.
    EXPECT_EQ(images.Item(0)->Id(), "");
    // The second picture still names the GIF, so its file stays.
    EXPECT_TRUE(core::FileExists(gif));
    EXPECT_EQ(doc.GetElementById(PastedPictureId), nullptr);
}

TEST_F(PictureEditOnBook, EditWithSurroundingsWrapsAndTheLoneOldFileGoes) {
    const std::string gif = MakePicture("lone.gif", 4, 4);
    doc.Load("<HTML><BODY><P id=a>word <IMG src=\"lone.gif\"> word</P></BODY></HTML>");
    html::TextRange selection(&doc, 0, 0);
    // The selection covers the same words as the HTML given to FindPictureToEdit below. The two
    // must agree, because the edit writes the surrounding text back together with the picture.
    selection.MoveToElementText(doc.GetElementById("a"));
    PictureEditRequest request;
    request.Context = FindPictureToEdit(doc, 0, "word <IMG src=\"lone.gif\"> word");
    request.Markup = Markup("lone.jpg");
    request.Source = "lone.jpg";
    request.OldFile = gif;
    ASSERT_TRUE(ApplyPictureEdit(doc, selection, request));
    const html::ElementCollection images = doc.GetElementsByTagName("IMG");
    // The old picture goes with the selected text, and the new one stands in a DIV of its own.
    ASSERT_EQ(images.Length(), 1);
    EXPECT_EQ(images.Item(0)->GetAttribute("src"), "lone.jpg");
    EXPECT_EQ(images.Item(0)->ParentElement()->TagName(), "DIV");
    // The replaced picture was the only one that named the GIF.
    EXPECT_FALSE(core::FileExists(gif));
}

TEST_F(PictureEditOnBook, InlineEditMarksThePictureAndAFailedEditKeepsTheFile) {
    const std::string gif = MakePicture("kept.gif", 4, 4);
    doc.Load("<HTML><BODY><P id=a>Alpha beta</P></BODY></HTML>");
    html::TextRange selection(&doc, 0, 0);
    selection.MoveToElementText(doc.GetElementById("a"));
    PictureEditRequest request;
    // The context stays empty: no old picture is edited, and the markup goes in at the selection.
    request.Markup = Markup("n.png");
    request.Source = "n.png";
    request.InLine = true;
    ASSERT_TRUE(ApplyPictureEdit(doc, selection, request));
    // An inline picture keeps its id after the edit, unlike the pasted one, so that it can be
    // found again.
    html::Element* inlinePicture = doc.GetElementById(InlinePictureId);
    ASSERT_NE(inlinePicture, nullptr);
    EXPECT_EQ(inlinePicture->GetAttribute("src"), "n.png");

    // Markup that holds no pasted picture writes nothing the dialog can
    // find: the old file stays.
    request.InLine = false;
    request.Markup = "<B>no picture</B>";
    // No picture in this document names kept.gif, so the rule for lone files would let it go. It
    // is the failed edit alone that keeps it.
    request.OldFile = gif;
    html::TextRange again(&doc, 0, 0);
    EXPECT_FALSE(ApplyPictureEdit(doc, again, request));
    EXPECT_TRUE(core::FileExists(gif));
}

}  // namespace
}  // namespace pictures

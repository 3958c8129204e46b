#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "editops/EditopsHooks.h"
#include "editops/forms/InsertTableF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/CorpusNovel.h"
#include "pictures/ColorTable.h"
#include "pictures/ElementColors.h"
#include "pictures/PicturesState.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "platform/imaging/Imaging.h"
#include "platform/wintest/FileDrop.h"

namespace {

using namespace programstart;

class PictureWindow : public ProgramStart {};

TEST_F(PictureWindow, OpensByItsKeyAndCloses) {
    OpensAndCloses(
        [&] {
            wxUIActionSimulator keys;
            PointAtView(form, keys);
            keys.Char(WXK_F5);
        },
        [] { return pictures::InsertHTMLPicture::Instance(); });
}

// The screen point of the middle of the book's first picture in the view.
wxPoint PicturePoint(mainwin::Form1* form) {
    return ScriptPointOnScreen(
        form,
        "(function(){var b=document.querySelector('img').getBoundingClientRect();"
        " return Math.round(b.left+b.width/2)+','+Math.round(b.top+b.height/2);})()");
}

// F5 opens the picture dialog; a dropped PNG goes into the text at the caret
// under a fresh name in the book folder. A double click on it reads it back
// into the open dialog, and a new width is written over it.
TEST_F(PictureWindow, F5InsertsADroppedPictureAndADoubleClickEditsIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    imaging::Picture png;
    png.Create(40, 30, {200, 40, 40});
    const std::string dropped = folder / "red.png";
    ASSERT_TRUE(png.Save(core::ToFsPath(dropped), imaging::FormatForExtension("png")));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(CaretInView(form, 1, "", 9));
    sim.Char(WXK_F5);
    ASSERT_TRUE(Pump([] { return pictures::InsertHTMLPicture::Instance() != nullptr; }, 8000));
    pictures::InsertHTMLPicture* dialog = pictures::InsertHTMLPicture::Instance();
    EXPECT_EQ(dialog->GetTitle(), " Insert/Edit Picture");
    EXPECT_FALSE(dialog->ApplyEnabled());
    EXPECT_FALSE(dialog->RocketPreviewEnabled());
    wxArrayString files;
    files.Add(wxString::FromUTF8(core::ToFsPath(dropped).c_str()));
    dialog->TakeDroppedPicture(files);
    const std::string staging = core::JoinPath(core::Session().BookFolder, "TmpImg");
    // The file box shows the staged picture's path as the desktop writes it.
    EXPECT_EQ(dialog->FileBoxText().rfind(core::ToFsPath(staging) + "/", 0), 0u)
        << dialog->FileBoxText();
    ASSERT_TRUE(dialog->ApplyEnabled());
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewWidth)->GetValue()), "40");
    dialog->ClickInsert();

    html::Document* doc = form->FileDoc();
    ASSERT_EQ(doc->GetElementsByTagName("IMG").Length(), 1);
    html::Element* img = doc->GetElementsByTagName("IMG").Item(0);
    const std::string name = img->GetAttribute("src");
    EXPECT_TRUE(std::regex_match(name, std::regex("pRnd_[0-9]{10}\\.png"))) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Session().BookFolder, name)));
    EXPECT_EQ(img->ParentElement(), webview::WebViewSurface::TopBlocks(*doc)[1]);
    EXPECT_FALSE(core::Session().BookSaved);

    // The view shows the picture after the window's next sync (which waits
    // while a script of the test runs); its double click reads it back in
    // edit mode.
    ASSERT_TRUE(ViewCaughtUp());
    std::string shown;
    ASSERT_TRUE(Pump([&] {
        return form->BookView().Script(
                   "String(document.images.length == 1 && document.images[0].complete)", &shown) &&
               shown == "true";
    })) << shown;
    sim.MouseMove(PicturePoint(form));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([] { return pictures::Pictures().PictureEditMode; }, 8000));
    EXPECT_EQ(pictures::InsertHTMLPicture::Instance(), dialog);
    EXPECT_EQ(dialog->SourceText(), name);
    // "rb prevew" shows it at the size read back, the height raised to the
    // smallest box.
    ASSERT_TRUE(dialog->RocketPreviewEnabled());
    dialog->ClickRocketPreview();
    pictures::RocketPicPreviewF* preview = pictures::RocketPicPreviewF::Instance();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetStatusBar()->GetStatusText(), "size=40x32 border=0 hspace=0 vspace=0");
    EXPECT_FALSE(preview->Text1->IsShown());
    dialog->TypeSize(pictures::SizeField::NewWidth, "20");
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewHeight)->GetValue()), "15");
    dialog->ClickInsert();
    ASSERT_EQ(doc->GetElementsByTagName("IMG").Length(), 1);
    img = doc->GetElementsByTagName("IMG").Item(0);
    EXPECT_EQ(img->GetAttribute("src"), name);
    EXPECT_NE(core::LowerAnsi(img->GetAttribute("style")).find("width: 20px"), std::string::npos)
        << img->GetAttribute("style");
    EXPECT_EQ(doc->GetElementById(pictures::PastedPictureId), nullptr);

    dialog->Close(true);
    EXPECT_EQ(pictures::InsertHTMLPicture::Instance(), nullptr);
    EXPECT_TRUE(Pump([] { return pictures::RocketPicPreviewF::Instance() == nullptr; }, 3000));
    EXPECT_FALSE(core::FolderExists(staging));
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Session().BookFolder, name)));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The picture dialog's browse: a file the picture check refuses shows its
// box, leaves the dialog without a picture and the start folder as it was; a
// picture is taken in and its folder kept for the next browse. A picture of
// the book whose file is missing is read back in red.
TEST_F(PictureWindow, BrowsedPictureIsCheckedAndAMissingOneIsShownInRed) {
    const std::string book = std::string(SmallBook).replace(
        std::string(SmallBook).find("</BODY>"), 7,
        "<DIV align=center><IMG src=\"gone.png\" style=\"WIDTH: 20px\"></DIV></BODY>");
    Start({Book("story.html0", book)});
    ASSERT_TRUE(Ready());
    const std::string pictures = folder / "pictures";
    core::MakeDir(pictures);
    const std::string notes = core::JoinPath(pictures, "notes.txt");
    core::WriteWholeFile(notes, "no picture");
    imaging::Picture png;
    png.Create(24, 12, {40, 200, 40});
    const std::string green = core::JoinPath(pictures, "green.png");
    ASSERT_TRUE(png.Save(core::ToFsPath(green), imaging::FormatForExtension("png")));
    core::Settings().PictureFolder = "C:\\";
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_F5);
    ASSERT_TRUE(Pump([] { return pictures::InsertHTMLPicture::Instance() != nullptr; }, 8000));
    pictures::InsertHTMLPicture* dialog = pictures::InsertHTMLPicture::Instance();

    dialog->TakeBrowsedPicture(notes);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("not supported image format: txt"), std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_FALSE(dialog->ApplyEnabled());
    EXPECT_FALSE(dialog->RocketPreviewEnabled());
    EXPECT_EQ(core::Settings().PictureFolder, "C:\\");

    dialog->TakeBrowsedPicture(green);
    EXPECT_EQ(boxes.Seen.size(), 1u);
    EXPECT_TRUE(dialog->ApplyEnabled());
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewWidth)->GetValue()), "24");
    EXPECT_EQ(core::Settings().PictureFolder, core::FileOperation(core::FaFolderPart, green));

    // The double click's step on the book's picture, read into the open dialog.
    html::Document* doc = form->FileDoc();
    html::TextRange picture(doc, 0, 0);
    ASSERT_TRUE(
        picture.MoveToElementText(doc->GetElementsByTagName("IMG").Item(0)->ParentElement()));
    picture.Select();
    editops::PictureDialogWork()->PictureEditDblClick();
    EXPECT_EQ(pictures::InsertHTMLPicture::Instance(), dialog);
    EXPECT_EQ(dialog->FileBoxText(), "NOT FOUND: gone.png");
    EXPECT_EQ(dialog->FileBoxColour(), *wxRED);
    EXPECT_FALSE(dialog->ApplyEnabled());
    EXPECT_FALSE(dialog->RocketPreviewEnabled());
    EXPECT_EQ(std::string(dialog->SizeBox(pictures::SizeField::NewWidth)->GetValue()), "");
    dialog->Close(true);
}

// A picture dragged from a file manager onto a long novel's text goes in
// before the paragraph under the pointer, wherever on the page it is let go:
// the view shows the book at its text zoom, and the drop's point is the
// window's.
TEST_F(PictureWindow, APictureDroppedOnALongNovelGoesBeforeTheParagraphUnderThePointer) {
    const std::string novel =
        mainwin::testing::RepeatedBook(std::string(FC_CORPUS_DIR) + "/marianela.txt", 2u << 20);
    if (novel.empty()) GTEST_SKIP() << "no corpus";
    Start({Book("marianela.txt", novel)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Pump([&] { return !form->BookView().Partial(); }, 180000));
    ASSERT_TRUE(Settle());
    imaging::Picture png;
    png.Create(40, 30, {200, 40, 40});
    const std::string picture = folder / "red.png";
    ASSERT_TRUE(png.Save(core::ToFsPath(picture), imaging::FormatForExtension("png")));
    html::Document* doc = form->FileDoc();
    // The middle of the novel, where its paragraphs are a few lines long.
    doc->GetWindow().ScrollTo(0, doc->Body()->ScrollHeight() / 2);
    ASSERT_TRUE(ViewSettled());
    for (const char* share : {"0.2", "0.5", "0.8"}) {
        // The first paragraph of text whose top lies below that share of the page.
        std::string found;
        ASSERT_TRUE(form->BookView().Script(
            std::string("(function(){var k=fc.known, h=innerHeight*") + share +
                "; for(var i=0;i<k.length;i++){ if(k[i].nodeType!==1) continue;"
                " var q=k[i].getBoundingClientRect();"
                " if(q.top>=h && k[i].textContent.trim()) return String(i);} return '';})()",
            &found));
        ASSERT_FALSE(found.empty()) << share;
        const int block = std::atoi(found.c_str());
        const std::string text = ModelBlockText(form, block);
        const int pictures = doc->GetElementsByTagName("IMG").Length();
        ASSERT_EQ(wintest::DropFiles(BlockPoint(form, block), {core::ToFsPath(picture)}), "");
        ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("IMG").Length() > pictures; }))
            << share;
        const std::vector<html::Node*> blocks = webview::WebViewSurface::TopBlocks(*doc);
        ASSERT_LT(static_cast<size_t>(block) + 1, blocks.size());
        EXPECT_NE(blocks[static_cast<size_t>(block)]->AsElement()->InnerHtml().find("<IMG"),
                  std::string::npos)
            << share;
        EXPECT_EQ(ModelBlockText(form, block + 1), text) << share;
        ASSERT_TRUE(ViewCaughtUp());
        ASSERT_TRUE(ViewSettled());
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace

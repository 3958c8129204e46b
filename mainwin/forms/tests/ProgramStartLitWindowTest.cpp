/*
 * Runs the started program's window for making LIT books as a user would: opened from the menu,
 * given a cover by drop or by call, and told to make the book. The compiler is a shell script
 * written into the test's program folder, so a test settles what the window meets by writing a
 * working script, a failing one or none. Results are read from the output file, from the copies
 * the script keeps, and from the message boxes gathered in the fixture's list. Most steps finish
 * in later events, so the checks wait by pumping until a condition holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "multibook/forms/MultiBookF.h"
#include "palmlit/LitState.h"
#include "palmlit/forms/LitColorsF.h"
#include "palmlit/forms/LitCoverPreview.h"
#include "palmlit/forms/LitF.h"
#include "platform/imaging/Imaging.h"
#include "platform/wintest/FileDrop.h"

namespace {

using namespace programstart;

class LitWindow : public ProgramStart {
  protected:
    // Null means either that the menu item could not be run or that no window came of it, so
    // callers assert on the result before using it.
    palmlit::LitF* Open() {
        if (!RunMakeEbooksItem(form, "MS Reader(lit) (Ctrl+F2)")) return nullptr;
        return palmlit::LitF::Current();
    }
    // A makelit of the program folder that writes a small book.
    void WriteMakeLit() {
        const std::filesystem::path program = std::filesystem::path(folder.Fs()) / "makelit";
        // Keeps the package and its cover beside TmpOut.
        const std::string seen = folder.Fs() + "/seen";
        // The script takes its second argument as the output path and copies its inputs from the
        // folder it is run in. It does not stop at a failed command and ends with printf, so a
        // cover that is not there to copy does not make the compiler fail. The stream is a
        // temporary that closes at the end of the statement, so the script is complete on disk
        // before anything runs it.
        std::ofstream(program, std::ios::binary)
            << "#!/bin/sh\ncp tmp.opf " + seen + ".opf\ncp coverPC.png " + seen + "Cover.png\n" +
                   "printf 'LIT book' > \"$2\"\n";
        // A file made through a stream has no execute permission, and without it the script could
        // not be started as a program.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // The blue of the picture has nothing in common with the red canvas chosen later, so a red
    // corner in the finished cover can only come from the canvas.
    std::string MakeCoverPicture() {
        imaging::Picture picture;
        picture.Create(30, 40, {20, 90, 160});
        const std::string path = folder / "cover.png";
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
    // A picture that does not load leaves width and height as the caller set them, so the caller
    // must give them starting values.
    static imaging::Rgb CornerOf(const std::string& fsPath, int& width, int& height) {
        imaging::Picture picture;
        if (!picture.LoadBitmap(fsPath)) return {};
        width = picture.PictureWidth();
        height = picture.PictureHeight();
        return picture.PixelColor(1, 1);
    }
};

// The window a box that is up now belongs to.
class BoxOwnerSeen : public wxTimer {
  public:
    // Looks every 20 ms, because the owner can be asked only while the box is up. The first owner
    // found is kept, and later boxes do not replace it.
    BoxOwnerSeen() { Start(20); }
    wxWindow* Owner = nullptr;
    void Notify() override {
        if (core::MsgForm* box = core::MsgForm::Current(); box && !Owner) Owner = box->GetParent();
    }
};

// Files dropped as from a file manager: a picture on the window's options
// (outside the cover panel) becomes the cover; a text file is told as no
// picture in a box above the window, which stays in front of the main window.
TEST_F(LitWindow, APictureDroppedAnywhereOnTheWindowIsTheCover) {
    Start({Book("night.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    palmlit::LitF* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Settle());
    const std::string cover = MakeCoverPicture();
    const wxPoint options = w->LineHeightT->GetScreenRect().GetBottomRight() + wxPoint(3, 3);
    ASSERT_EQ(wintest::DropFiles(options, {core::ToFsPath(cover)}), "");
    EXPECT_TRUE(Pump([&] { return w->CoverPanel->CoverPicturePath == cover; }));

    const std::string text = folder / "notes.txt";
    core::WriteWholeFile(text, "not a picture");
    // Must be running before the drop, or the box could come and go with its parent unseen.
    BoxOwnerSeen owner;
    ASSERT_EQ(
        wintest::DropFiles(w->CoverPanel->PicPrew->GetScreenRect().GetTopLeft() + wxPoint(5, 5),
                           {core::ToFsPath(text)}),
        "");
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_EQ(boxes.Seen[0].Text, "not supported image format: txt");
    EXPECT_EQ(owner.Owner, w);
    EXPECT_EQ(w->CoverPanel->CoverPicturePath, "");
    Drain();
    EXPECT_GT(StackingPosition(w), StackingPosition(form));
}

// With the MultiBook job window open the window makes no book of its own:
// the cover panel is off and takes no dropped picture.
TEST_F(LitWindow, WithMultiBookOpenTheCoverPanelTakesNoPicture) {
    Start({Book("night.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnMultiBookJobs"));
    ASSERT_TRUE(Pump([] { return multibook::MultiBookF::Current() != nullptr; }));
    palmlit::LitF* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Settle());
    palmlit::LitCoverPanel* panel = w->CoverPanel;
    // The element type is written out because a braced list of pointers to different classes has
    // no common type to deduce.
    for (wxWindow* c : std::initializer_list<wxWindow*>{panel->BrowseP, panel->RemoveP,
                                                        panel->PreviewP, panel->Label5})
        EXPECT_FALSE(c->IsEnabled()) << c->GetLabel();
    const std::string cover = MakeCoverPicture();
    EXPECT_NE(wintest::DropFiles(panel->Label5->GetScreenRect().GetTopLeft() + wxPoint(5, 5),
                                 {core::ToFsPath(cover)}, 3000),
              "");
    Drain();
    EXPECT_EQ(panel->CoverPicturePath, "");
    // The text after << is evaluated only when the check fails, that is when the list has a first
    // entry, so the index is valid.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
    EXPECT_TRUE(CloseAndWait(multibook::MultiBookF::Current()));
}

TEST_F(LitWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    // An ASSERT inside the lambda leaves only the lambda, and the helper goes on to its own steps.
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return palmlit::LitF::Current(); });
}

TEST_F(LitWindow, MakesTheBookWithMakeLitAndOffersToReadIt) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph &amp; more.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    WriteMakeLit();
    palmlit::LitF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");
    // The output name comes from the title heading, not from the book file: night.html0 titled
    // "Night Train" gives "Night Train.lit".
    const std::string output = core::JoinPath(core::Settings().LitOutputFolder, "Night Train.lit");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_EQ(core::ReadWholeFile(output), "LIT book");
    // The file can exist before the window has handled the end of the make, so its buttons are
    // waited for separately.
    ASSERT_TRUE(Pump([&] { return w->LoadB->IsShown(); }));
    EXPECT_TRUE(w->GoToB->IsShown());
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "the file has been saved as");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The LIT compiler is not part of this system: with or without "use MS Word
// to make lit-files" the window says so plainly and writes nothing; a
// compiler the user put there that makes no book says that, after the
// status is empty again.
TEST_F(LitWindow, WithoutTheCompilerItSaysSoAndChangesNothing) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    const std::string absent =
        "MS Reader (lit) books cannot be made here: the LIT compiler makelit (and the word "
        "processor's MS Reader add-in) is not part of this system.\r\nNothing was written.";
    palmlit::LitF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string output = core::JoinPath(core::Settings().LitOutputFolder, "Night Train.lit");
    core::MakeDirWithParents(core::Settings().LitOutputFolder);
    // A book already at the output path shows by its unchanged text that a failed make neither
    // overwrites nor deletes it.
    core::WriteWholeFile(output, "older book");
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 1; }));
    EXPECT_EQ(boxes.Seen[0].Text, absent);
    EXPECT_EQ(boxes.Seen[0].Status, "");
    EXPECT_EQ(core::ReadWholeFile(output), "older book");
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "cannot create lit-file");
    EXPECT_EQ(form->StatusPanelText("msg"), "");

    // This compiler starts but writes nothing and ends with code 2, which leads to another message
    // than a missing one.
    std::ofstream(std::filesystem::path(folder.Fs()) / "makelit", std::ios::binary)
        << "#!/bin/sh\nexit 2\n";
    std::filesystem::permissions(std::filesystem::path(folder.Fs()) / "makelit",
                                 std::filesystem::perms::owner_all);
    Click(w->MakeBookB);
    // The list of boxes grows through the whole test, so the second failure is entry 1 and the
    // third entry 2.
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 2; }));
    EXPECT_EQ(boxes.Seen[1].Text, "html to lit transformation failed:\r\nmakelit made no lit-file");
    EXPECT_EQ(boxes.Seen[1].Status, "");
    EXPECT_EQ(core::ReadWholeFile(output), "older book");
    CloseAndWait(w);

    core::Settings().UseWordForLit = 1;
    // No button is clicked this time: with the Word setting on, the menu item alone brings the
    // message.
    ASSERT_TRUE(RunMakeEbooksItem(form, "MS Reader(lit) (Ctrl+F2)"));
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 3; }));
    EXPECT_EQ(boxes.Seen[2].Text, absent);
    EXPECT_FALSE(core::FileExists(core::JoinPath(
        core::FileOperation(core::FaFolderPart, core::CurrentBookFile()), "night_forLit.htm")));
    EXPECT_EQ(form->StatusPanelText("msg"), "");
}

TEST_F(LitWindow, TheCoverLaidOutInRedIsSavedAndMadeIntoTheBook) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    WriteMakeLit();
    palmlit::LitF* w = Open();
    ASSERT_NE(w, nullptr);
    // Decides the package checked at the end: coverPocket must be absent, while thumbPocket is
    // still listed.
    w->PocketFileB->SetValue(false);
    w->LitInsertCoverFromFc(MakeCoverPicture());
    ASSERT_TRUE(w->CoverPanel->PreviewP->IsShown());

    Click(w->CoverPanel->PreviewP);
    palmlit::LitCoverPreview* preview = palmlit::LitCoverPreview::Current();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Pump([&] { return preview->Pic->GetBitmap().IsOk(); }));
    EXPECT_EQ(preview->Pic->GetBitmap().GetSize(), wxSize(600, 800));
    EXPECT_FALSE(preview->SaveCoverB->IsEnabled());

    Click(preview->CanvColB);
    palmlit::LitColorsF* colors = palmlit::LitColorsF::Current();
    ASSERT_NE(colors, nullptr);
    colors->ClickAt(17, 9);
    EXPECT_EQ(colors->SelectedCell(), 2);
    // The pick goes into the shared LIT state, and the preview that is still open repaints with it
    // at once.
    EXPECT_EQ(palmlit::Lit().LitCanvasColor, "#FF0000");
    const wxImage shown = preview->Pic->GetBitmap().ConvertToImage();
    EXPECT_EQ(wxColour(shown.GetRed(1, 1), shown.GetGreen(1, 1), shown.GetBlue(1, 1)), *wxRED);

    ASSERT_TRUE(preview->SaveCoverB->IsEnabled());
    // Saving has to come before the make, since the cover read back at the end is the one the
    // compiler found in its working folder.
    Click(preview->SaveCoverB);
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Globals().LitCoverTmpFolder, "coverPC.png")));

    Click(w->MakeBookB);
    const std::string output = core::JoinPath(core::Settings().LitOutputFolder, "Night Train.lit");
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    const std::string opf = core::ReadWholeFile(folder / "seen.opf");
    for (const char* item : {"\"coverPC\"", "\"thumbPC\"", "\"thumbPocket\""})
        EXPECT_NE(opf.find(std::string("<item id=") + item), std::string::npos) << item << opf;
    EXPECT_EQ(opf.find("<item id=\"coverPocket\""), std::string::npos) << opf;
    // Zeros make a cover that fails to load miss the size check below.
    int width = 0, height = 0;
    const imaging::Rgb corner = CornerOf(core::ToFsPath(folder / "seenCover.png"), width, height);
    // One number checks both sides: 600 * 1000 + 800 = 600800.
    EXPECT_EQ(width * 1000 + height, 600800);
    // Packs the channels as 0xRRGGBB: pure red is 255 * 65536 + 0 + 0 = 0xFF0000.
    EXPECT_EQ(corner.Red * 65536 + corner.Green * 256 + corner.Blue, 0xFF0000);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace

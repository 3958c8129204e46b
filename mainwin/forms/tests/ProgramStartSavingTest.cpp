// Saving as a person meets it: every word kept, a saved edit that outlives a
// crash, and a save or an opening that finds the disk full says so.
#include <gtest/gtest.h>

#include "bookdoc/OwnBookFile.h"
#include "core/BookSession.h"
#include "core/FileSizeLimit.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/imaging/Imaging.h"

namespace {

using namespace programstart;

class Saving : public ProgramStart {
  protected:
    // Types at the end of top block i of the view, as the keyboard does.
    void TypeAtEndOfBlock(int block, const std::string& text) {
        ASSERT_TRUE(form->BookView().Script(
            "(function(){var t=fc.known[" + std::to_string(block) +
            "].lastChild; var r=document.createRange(); r.setStart(t,t.data.length); "
            "r.collapse(true); var s=getSelection(); s.removeAllRanges(); s.addRange(r); "
            "document.execCommand('insertText', false, '" +
            text + "'); return 'ok';})()"));
        ASSERT_TRUE(Pump([&] { return form->BookView().ViewEditsTaken() > 0; }, 5000));
    }
    void SaveFromTheToolbar() {
        toolbar::ToolbarAdapter& toolbar = form->MainToolbarControl();
        wxCommandEvent save(wxEVT_TOOL, toolbar.ToolId("save current"));
        form->GetEventHandler()->ProcessEvent(save);
    }
    // The process dies: no close runs, its instance lock goes, and the next
    // start knows nothing of it but what is on the disk.
    void Kill() {
        core::Instances().Abandon();
        wxWeakRef<wxWindow> main(form);
        form->EndAtOnce();
        EXPECT_TRUE(Pump([&] { return !main; }));
        Drain();
        form = nullptr;
        core::ResetInstances();
        core::ResetSettings();
    }
};

// An own book file made by another tool holds line breaks between words.
TEST_F(Saving, OwnBookFileWithLineBreaksKeepsItsWordsApart) {
    const std::string text =
        "<HTML><BODY><DIV align=justify>alpha beta\ngamma delta</DIV>"
        "<DIV align=justify>epsilon zeta\r\neta theta</DIV></BODY></HTML>";
    const std::string book = Book("lines.html0", bookdoc::MakeFcFileHeader({}, false) + text);
    Start({book});
    ASSERT_TRUE(Ready());
    core::Session().BookSaved = false;
    SaveFromTheToolbar();
    const std::string saved = core::ReadWholeFile(folder / "lines.html0");
    ASSERT_TRUE(bookdoc::HasFcHeaderMarker(saved)) << saved;
    for (const char* kept : {"alpha beta gamma delta", "epsilon zeta eta theta"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    Close();
    // The book opened again shows the words apart.
    Start({book});
    ASSERT_TRUE(Ready());
    const std::string shown = ViewText();
    EXPECT_NE(shown.find("beta gamma"), std::string::npos) << shown;
    EXPECT_NE(shown.find("zeta eta"), std::string::npos) << shown;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A text book lives in its working file: the save that the status bar
// reports is where the next start finds it, even when no close ran.
TEST_F(Saving, SavedEditOfATextBookOutlivesACrash) {
    const std::string txt =
        Book("voyage.txt",
             "The Voyage\r\n\r\n  The ship left the harbour at dawn, and the wind was fair.\r\n"
             "  The crew sang as they hauled the ropes.\r\n");
    Start({txt});
    ASSERT_TRUE(Ready());
    Close();
    Start({txt});
    ASSERT_TRUE(Ready());
    const auto blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc());
    TypeAtEndOfBlock(static_cast<int>(blocks.size()) - 1, " TYPEDAFTER");
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    form->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(form->StatusPanelText("msg").rfind("saved in the working file: ", 0), 0u)
        << form->StatusPanelText("msg");
    Kill();

    Start({});
    ASSERT_TRUE(Ready());
    const std::string shown = ViewText();
    EXPECT_NE(shown.find("TYPEDAFTER"), std::string::npos) << shown;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The user's folder cannot take the own book file with its picture: the box
// says that the book was not saved and why, the edit stays in the window and
// the book stays unsaved, so that the close asks again. With room made, the
// next save reaches the file and the status bar says so in place of the
// failure.
// A picture of noise, whose file takes about 96 KB.
std::string LargePicture(const std::string& folder) {
    std::vector<uint8_t> noise(180 * 180 * 3);
    uint32_t x = 2463534242u;
    for (uint8_t& byte : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<uint8_t>(x);
    }
    imaging::Picture picture;
    picture.FromRgb(180, 180, noise);
    const std::string path = core::JoinPath(folder, "noise.png");
    picture.Save(core::ToFsPath(path), "PNG");
    std::string bytes = core::ReadWholeFile(path);
    core::FileOperation(core::FaDeleteFiles, path);
    return bytes;
}

TEST_F(Saving, SaveIntoAFullDiskIsToldAndTheEditStays) {
    const std::string picture = LargePicture(folder.Path());
    ASSERT_GT(picture.size(), 90u * 1024);
    const std::string oldFile =
        bookdoc::MakeFcFileHeader({}, false) +
        "<HTML><BODY><DIV align=justify>The first paragraph.</DIV>"
        "<DIV align=justify>The last paragraph.</DIV><IMG src=\"p.png\"></BODY></HTML>" +
        bookdoc::MakePictureDataBlock("p.png", picture);
    const std::string book = Book("full.html0", oldFile);
    Start({book});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PageSized());
    TypeAtEndOfBlock(1, " TYPEDBEFOREFULL");
    {
        core::FileSizeLimit full(48 * 1024);
        ASSERT_TRUE(full.Set());
        SaveFromTheToolbar();
        Drain();
    }
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("The book was not saved: the disk is full."),
              std::string::npos)
        << boxes.Seen[0].Text;
    EXPECT_EQ(form->StatusPanelText("msg"), "The book was not saved: the disk is full");
    EXPECT_EQ(core::ReadWholeFile(folder / "full.html0"), oldFile);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_NE(ViewText().find("TYPEDBEFOREFULL"), std::string::npos);

    SaveFromTheToolbar();
    Drain();
    EXPECT_EQ(boxes.Seen.size(), 1u);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_NE(core::ReadWholeFile(folder / "full.html0").find("TYPEDBEFOREFULL"),
              std::string::npos);
    EXPECT_EQ(form->StatusPanelText("msg"), "saved: " + core::ToFsPath(folder / "full.html0"));
}

// The work folder has no room for the converted book: the opening says the
// disk is full, not that the book cannot be converted.
TEST_F(Saving, OpeningIntoAFullDiskSaysSo) {
    Start({});
    ASSERT_TRUE(Ready());
    std::string text = "A Long Book\r\n\r\n";
    while (text.size() < 200 * 1024)
        text += "  A paragraph of the long book, which goes on for a while.\r\n";
    std::string path = core::FromFsPath(Book("long.txt", text));
    {
        core::FileSizeLimit full(150 * 1024);
        ASSERT_TRUE(full.Set());
        form->Show_book(path);
        Drain();
    }
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_EQ(boxes.Seen[0].Text.rfind("The disk is full: the book cannot be opened.", 0), 0u)
        << boxes.Seen[0].Text;
    // No book without its text took the place of the one shown.
    EXPECT_NE(mainwin::MainWin().Book.BookName, "long");
}

}  // namespace

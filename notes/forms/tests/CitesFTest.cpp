// The citations window as a person reaches it: the Edit menu's "citations" on
// a small book makes the citation file beside the book with the book's head,
// a passage typed in the window is in the file after closing and is shown
// again on reopening.
#include <gtest/gtest.h>

#include <fstream>

#include "core/BookSession.h"
#include "core/SettingsStore.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "notes/Citations.h"
#include "notes/forms/CitesF.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using namespace programstart;

// The tests share one citations window, reached through CitesF::Current(), and the fixture's
// program, folder and recorded message boxes.
class CitationsWindow : public ProgramStart {
  protected:
    // A test that stops at a failed ASSERT leaves its window open, so it is closed and waited for
    // here, before the base class takes the program down. After a test that closed it, Current()
    // is null and the step is skipped.
    void TearDown() override {
        if (notes::CitesF* c = notes::CitesF::Current()) CloseAndWait(c);
        ProgramStart::TearDown();
    }
    void StartOnBook() {
        Start({Book("story.html0", SmallBook)});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
    }
    // Waits until the window is shown, has loaded at least once and its view has nothing pending.
    // The result of the wait is not checked, so callers test the returned pointer, which is null
    // when the menu item could not be chosen.
    notes::CitesF* OpenCitations() {
        if (!ChooseMenuItem("MnCitations")) return nullptr;
        Pump([] {
            notes::CitesF* c = notes::CitesF::Current();
            return c && c->IsShown() && c->Loads() >= 1 && !c->View().Waiting();
        });
        return notes::CitesF::Current();
    }
    // Reads the text from the view's page, not from FileDoc1(), so a match proves that a change
    // reached the view. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    std::string ShownText(notes::CitesF* c) {
        std::string text;
        EXPECT_TRUE(c->View().Script("document.body.innerText", &text));
        return text;
    }
};

TEST_F(CitationsWindow, ATypedPassageIsKeptBesideTheBookAndShownAgain) {
    StartOnBook();
    notes::CitesF* c = OpenCitations();
    ASSERT_NE(c, nullptr);
    // Copied while the window is open: closing it empties CurrentFile, and the file is read after
    // that.
    const std::string file = notes::Citations().CurrentFile;
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(core::FileOperation(core::FaFolderPart, file), core::Session().LoadedFolder);
    EXPECT_EQ(c->GetTitle(), "story (citations)");
    // Made from the template, the file got the book's head on its first load.
    EXPECT_NE(ShownText(c).find("Book Name: story"), std::string::npos) << ShownText(c);

    // Typed at the end of the document, as the keyboard puts text in.
    ASSERT_TRUE(c->View().Script(
        "(function(){var r=document.createRange(); r.selectNodeContents(document.body);"
        " r.collapse(false); var s=getSelection(); s.removeAllRanges(); s.addRange(r);"
        " document.execCommand('insertText', false, 'a kept passage'); return 'ok';})()"));
    // The script changed the view's page only. The text has to arrive in FileDoc1() before the
    // window closes, or the close would race with it.
    ASSERT_TRUE(Pump([&] {
        return c->FileDoc1().Body()->InnerText().find("a kept passage") != std::string::npos;
    }));
    ASSERT_TRUE(CloseAndWait(c));
    EXPECT_EQ(notes::Citations().CurrentFile, "");
    const std::string saved = core::ReadWholeFile(file);
    EXPECT_NE(saved.find("a kept passage"), std::string::npos) << saved;
    // rfind with position 0 matches at the very start only, so the file must begin with this tag
    // and a CRLF.
    EXPECT_EQ(saved.rfind("<HTML>\r\n", 0), 0u) << saved;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    c = OpenCitations();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(ShownText(c).find("a kept passage"), std::string::npos) << ShownText(c);
    EXPECT_NE(ShownText(c).find("Book Name: story"), std::string::npos);
}

// The head names the book's file as the desktop writes paths, and the
// window is wide enough for its whole toolbar.
TEST_F(CitationsWindow, TheHeadShowsTheBooksPathAsTheDesktopWritesIt) {
    StartOnBook();
    notes::CitesF* c = OpenCitations();
    ASSERT_NE(c, nullptr);
    const std::string shown = ShownText(c);
    EXPECT_NE(shown.find("Book File: " + core::ToFsPath(core::Session().InputPath)),
              std::string::npos)
        << shown;
    // Holds for the whole shown text, not just for the path.
    EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
    EXPECT_GE(c->Toolbar2->GetSize().x, c->Toolbar2->GetBestSize().x);
}

TEST_F(CitationsWindow, TheToolbarsRewriteReachesTheView) {
    StartOnBook();
    notes::CitesF* c = OpenCitations();
    ASSERT_NE(c, nullptr);
    html::TextRange r = html::CreateTextRange(&c->FileDoc1());
    ASSERT_TRUE(r.FindText("CITATIONS"));
    r.Select();
    c->RunToolbarKey("lower case");
    // The search tells upper from lower case, and it is repeated because the view follows the
    // command with a delay.
    ASSERT_TRUE(Pump([&] { return ShownText(c).find("citations") != std::string::npos; }));
    c->RunToolbarKey("undo");
    ASSERT_TRUE(Pump([&] { return ShownText(c).find("CITATIONS") != std::string::npos; }));

    // The right button on "left margin" narrows it.
    html::CreateTextRange(&c->FileDoc1()).Select();
    // The range just selected spans the document, so the margin applies to all of it; it is
    // selected anew before the second press.
    c->RunToolbarKey("left margin");
    EXPECT_NE(c->FileDoc1().Body()->InnerHtml().find("MARGIN-LEFT: 20px"), std::string::npos);
    html::CreateTextRange(&c->FileDoc1()).Select();
    // Tools are looked up by label, and -1 stands for not found.
    int leftMargin = -1;
    for (size_t i = 0; i < c->Toolbar2->GetToolsCount(); ++i)
        if (c->Toolbar2->GetToolByPos(static_cast<int>(i))->GetLabel() == "left margin")
            leftMargin = c->Toolbar2->GetToolByPos(static_cast<int>(i))->GetId();
    ASSERT_NE(leftMargin, -1);
    wxCommandEvent right(wxEVT_TOOL_RCLICKED, leftMargin);
    // ProcessEvent runs the handler before it returns, so the margin, 20px after the first press,
    // can be checked for 0px at once.
    c->Toolbar2->GetEventHandler()->ProcessEvent(right);
    EXPECT_NE(c->FileDoc1().Body()->InnerHtml().find("MARGIN-LEFT: 0px"), std::string::npos)
        << c->FileDoc1().Body()->InnerHtml();
}

TEST_F(CitationsWindow, SaveAsWritesACitationCopyAndKeepsTheBooksFile) {
    StartOnBook();
    notes::CitesF* c = OpenCitations();
    ASSERT_NE(c, nullptr);
    const std::string own = notes::Citations().CurrentFile;
    {
        // The block ends the answer's life right after the one save it is meant for.
        OpenAnswer answer(folder / "keep.txt");
        c->RunToolbarKey("save");
    }
    // The answer was keep.txt: the extension is replaced, not added to, and no keep.txt may
    // appear.
    const std::string copy = folder / "keep.cit";
    ASSERT_TRUE(core::FileExists(copy));
    EXPECT_NE(core::ReadWholeFile(copy).find("Book Name: story"), std::string::npos);
    EXPECT_FALSE(core::FileExists(folder / "keep.txt"));
    // Saving a copy does not make it the window's current file.
    EXPECT_EQ(notes::Citations().CurrentFile, own);
    EXPECT_EQ(core::Settings().CitesSaveFolder, folder.Path() + "\\");
}

TEST_F(CitationsWindow, AFailedSaveSaysSoAndKeepsTheOldFile) {
    StartOnBook();
    notes::CitesF* c = OpenCitations();
    ASSERT_NE(c, nullptr);
    // A name whose temporary file beside it is too long for the file system.
    const std::string path = folder / (std::string(250, 'c') + ".cit");
    // The name has 254 characters, one below the usual limit of 255, so this file can be created
    // while a longer name beside it cannot. The temporary stream closes at the end of the
    // statement, so the old text is written before the save starts.
    std::ofstream(core::ToFsPath(path), std::ios::binary) << "old entries";
    EXPECT_FALSE(c->SaveCitationsHTML(path));
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_EQ(boxes.Seen[0].Text.rfind("the citations could not be saved", 0), 0u)
        << boxes.Seen[0].Text;
    EXPECT_EQ(core::ReadWholeFile(path), "old entries");
}

TEST_F(CitationsWindow, WithoutABookTheWindowRefusesAndCloses) {
    Start({});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    core::Session().BookName.clear();
    // OpenCitations is not used here, as it would wait for a window that never gets shown.
    ASSERT_TRUE(ChooseMenuItem("MnCitations"));
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_EQ(boxes.Seen[0].Text, "cannot create citation file: no book loaded");
    EXPECT_EQ(notes::CitesF::Current(), nullptr);
}

}  // namespace

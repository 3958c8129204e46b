/*
 * Starts the program's main window, opens the Hiebook window from its menu and follows one session
 * through it. The main test is a single sequence in which each part builds on the last: a build
 * without the builder, a build with a fake one, a cover picture, then another book loaded while
 * the window stays open. A shell script stands in for the builder, so the result shows which
 * values were passed. Work that finishes later is awaited by pumping events until a condition
 * holds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filedlg.h>

#include "bookdoc/CoverFrame.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "devwriters/forms/HiebookF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/imaging/Imaging.h"

namespace {

using namespace programstart;

// The two heading ids mark the author and title, which the window is expected to show and use for
// the file name.
const char* const NightBook =
    "<HTML><BODY><H2 id=BookAuthor align=center>Ann Lee</H2>"
    "<H2 id=BookTitle align=center>Night Train</H2>"
    "<DIV align=justify>&nbsp;&nbsp;The first paragraph.</DIV></BODY></HTML>";

// Every file chooser is cancelled as soon as it would open.
class CancelFileDialogs : public wxModalDialogHook {
  public:
    // The hook works from construction to destruction, so the scope of the object decides which
    // dialogs are cancelled.
    CancelFileDialogs() { Register(); }
    ~CancelFileDialogs() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        // Any result other than wxID_NONE becomes the answer of ShowModal without the dialog
        // opening; wxID_NONE lets other dialogs run normally.
        return dynamic_cast<wxFileDialog*>(dialog) ? wxID_CANCEL : wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class HiebookWindow : public ProgramStart {
  protected:
    // Goes through the menu item as a person would, and gives null if the item could not be run.
    devwriters::HiebookF* Open() {
        if (!RunMakeEbooksItem(form, "Hiebook (kml) (Ctrl+F4)")) return nullptr;
        return devwriters::HiebookF::Current();
    }
    // A fake builder in the tools folder: the book holds the placeholders it
    // was given and the program name as the builder writes it.
    static void PutFakeBuilder() {
        const std::string tools = core::Globals().HiebookToolsFolder;
        core::MakeDir(tools);
        const std::string path = core::JoinPath(tools, "HiBuilderBatch");
        // The script writes its sixth and eighth arguments, the title and the author, to
        // hietmp.kml in the folder it is started from. The program name has an underscore here and
        // a space in the finished book, so the test also covers that replacement.
        core::WriteWholeFile(path,
                             "#!/bin/sh\nprintf '%s|%s|Foliocrafter_3.5' \"$6\" \"$8\" > "
                             "hietmp.kml\n");
        // A file written in the ordinary way is not executable, and the script could not be
        // started without this.
        chmod(core::ToFsPath(path).c_str(), 0755);
    }
    // Writes a small one-colour picture in PNG format whatever the name says, so callers should
    // pass a name ending in png.
    std::string Picture(const std::string& name) {
        imaging::Picture picture;
        picture.Create(60, 30, {10, 120, 200});
        const std::string path = folder / name;
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
};

TEST_F(HiebookWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); },
                   [] { return devwriters::HiebookF::Current(); });
}

TEST_F(HiebookWindow, MakesTheBookWithTheBuilderAndShowsItsCommands) {
    Start({Book("night.html0", NightBook)});
    ASSERT_TRUE(Ready());
    devwriters::HiebookF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");
    EXPECT_EQ(w->BookAuthorB->GetValue().utf8_string(), "Ann Lee");
    const std::string output =
        core::JoinPath(core::Settings().HiebookOutputFolder, "Night Train.kml");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));
    // There is no finished book to load yet, so the button is hidden; it appears after a
    // successful build.
    EXPECT_FALSE(w->LoadB->IsShown());

    // No builder in the tools folder: it is not part of this system, and
    // nothing is written; the status bar is empty again.
    Click(w->MakeBookB);
    // Waiting for exactly one message also makes the indexing below valid.
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 1; }));
    EXPECT_EQ(boxes.Seen[0].Text,
              "Hiebook (kml) books cannot be made here: the Hiebook builder HiBuilderBatch is not "
              "part of this system.\r\nNothing was written.");
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "cannot create Hiebook file");
    EXPECT_FALSE(core::FileExists(output));
    // A build that cannot start must not leave even an empty output folder behind.
    EXPECT_FALSE(core::FolderExists(core::Settings().HiebookOutputFolder));
    EXPECT_EQ(boxes.Seen[0].Status, "");
    EXPECT_EQ(form->StatusPanelText("msg"), "");
    // Emptied so that the later check for no messages covers only the second build.
    boxes.Seen.clear();

    PutFakeBuilder();
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_EQ(core::ReadWholeFile(output), "Night Train|Ann Lee|Foliocrafter 3.5");
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "the file has been saved as");
    EXPECT_TRUE(w->LoadB->IsShown());
    EXPECT_TRUE(w->GoToB->IsShown());
    // The message text is evaluated only when the check fails, so the index is never used on an
    // empty list.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // The editor's picture becomes the cover; a cancelled browse leaves none.
    ASSERT_TRUE(bookdoc::OpenCoverTakers().Hiebook.IsBound());
    // Hands over a picture the way the editor does, through the taker the window bound while open.
    bookdoc::OpenCoverTakers().Hiebook(Picture("cover.png"));
    EXPECT_FALSE(w->CoverFr->CoverPath.empty());
    EXPECT_TRUE(w->CoverFr->Preview->IsShown());
    {
        // The braces limit the hook to this one click. Cancelling removes the cover set just
        // before, instead of keeping it.
        const CancelFileDialogs cancel;
        Click(w->CoverFr->BrowseB);
    }
    EXPECT_TRUE(w->CoverFr->CoverPath.empty());
    EXPECT_FALSE(w->CoverFr->Preview->IsShown());

    // Another book loaded in the editor: the open window follows it.
    bookdoc::OpenCoverTakers().Hiebook(Picture("cover2.png"));
    // A second cover was set just above, so the empty path checked at the end can only come from
    // the change of book.
    std::string day =
        core::FromFsPath(Book("day.html0",
                              "<HTML><BODY><H2 id=BookTitle align=center>Day Train</H2>"
                              "<DIV align=justify>Text.</DIV></BODY></HTML>"));
    form->Show_book(day);
    // Waits for the second loaded book; the first was already counted at the start.
    ASSERT_TRUE(Ready(2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Day Train");
    EXPECT_EQ(
        w->FileSavedB->GetValue().utf8_string(),
        core::ToFsPath(core::JoinPath(core::Settings().HiebookOutputFolder, "Day Train.kml")));
    // The label and the load button return to their state before a build, since nothing has been
    // made from this book.
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "save file as");
    EXPECT_FALSE(w->LoadB->IsShown());
    EXPECT_TRUE(w->CoverFr->CoverPath.empty());

    CloseAndWait(w);
    // Closing must release the taker, or a picture sent later would reach a window that is gone.
    EXPECT_FALSE(bookdoc::OpenCoverTakers().Hiebook.IsBound());
}

}  // namespace

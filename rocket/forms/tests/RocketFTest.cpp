/*
 * Drives the Rocket export window and its preview from the main window's menu, then checks the
 * settings, files and message boxes that follow. Tests that need a book start the program with one
 * and wait for it before Open, because the window fills its title and output path from that book.
 * Results arrive through events, so a test pumps until a condition holds before it looks at them.
 * Both windows are reached through their Current pointers, and a test that opens the export window
 * again first waits for that pointer to become null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "importers/RbImport.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "rocket/RocketState.h"
#include "rocket/forms/RbPreview.h"
#include "rocket/forms/RocketF.h"
#include "rocket/forms/tests/RocketPages.h"

namespace {

using namespace programstart;
using rocketformstest::PageOf;

// Initialised before main runs, because googletest needs its environments registered before the
// tests start. Googletest owns the object and deletes it, so the pointer must not be freed here.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

class RocketWindow : public ProgramStart {
  protected:
    // Null when the menu item could not be run, so callers assert on the result before they touch
    // a control.
    rocket::RocketF* Open() {
        if (!RunMakeEbooksItem(form, "REB1100/Rocket eBook (rb) (Ctrl+F1)")) return nullptr;
        return rocket::RocketF::Current();
    }
    void TearDown() override {
        // The preview goes before the base fixture takes the program down. The forced close cannot
        // be vetoed, so a test that failed halfway leaves no preview behind.
        if (rocket::RbPreview* p = rocket::RbPreview::Current()) p->Close(true);
        ProgramStart::TearDown();
    }
};

TEST_F(RocketWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return rocket::RocketF::Current(); });
}

TEST_F(RocketWindow, ReadableAtItsFirstSize) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    // Stands before Open so that warnings given while the window is being built are in the list
    // read below.
    wintest::ToolkitWarnings warnings;
    rocket::RocketF* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Pump([&] { return w->IsShown(); }));
    wintest::SettleWindow(w);
    std::string faults;
    // Gathered into one text, so a failure shows all the faults at once.
    for (const std::string& f : wintest::ReadabilityFaults(w)) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
    std::string seen;
    for (const std::string& s : warnings.Seen()) seen += "\n  " + s;
    EXPECT_TRUE(warnings.Seen().empty()) << seen;
    // Pictures are written only when the variable names a folder; an ordinary run leaves none.
    if (const char* pictures = std::getenv("FC_WINDOW_PICTURES"))
        wintest::SaveWindowPicture(w->GetScreenRect(), std::string(pictures) + "/RocketF.png");
    // The cover controls wait for a cover.
    EXPECT_FALSE(w->PreviewP->IsEnabled());
}

TEST_F(RocketWindow, MakesTheBookSavesItAndPreviewsIt) {
    // The book's scripts would mark the preview's page if they ran.
    const std::string mark = "document.documentElement.setAttribute('data-ran','1')";
    // Two ways to run a script are in the page: a script element, and the error handler of a
    // picture that does not exist. Either one would set the mark.
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph of the night.<SCRIPT>" +
                    mark + "</SCRIPT><IMG src=\"none.png\" onerror=\"" + mark +
                    "\"></DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    rocket::RocketF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TitBox->GetValue().utf8_string(), "Night Train");
    // The file name offered is the book's title plus ".rb" in the Rocket output folder. The box
    // shows it in the file system's form, hence ToFsPath in the comparison.
    const std::string output = core::JoinPath(core::Settings().RbOutputFolder, "Night Train.rb");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));

    w->SaveFileB->SetValue(true);
    w->RbPrevBox->SetValue(true);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeRbBut->GetId());
    w->MakeRbBut->GetEventHandler()->ProcessEvent(make);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }));
    EXPECT_NE(PageOf(output).find("The first paragraph of the night."), std::string::npos);
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "the file has been saved as");
    // Two waits, because the preview window can exist before its title has been set.
    ASSERT_TRUE(Pump([] { return rocket::RbPreview::Current() != nullptr; }));
    rocket::RbPreview* preview = rocket::RbPreview::Current();
    ASSERT_TRUE(Pump([&] { return preview->GetTitle().StartsWith("Preview: "); }));
    EXPECT_EQ(preview->GetTitle().utf8_string(), "Preview: Night Train");
    wintest::SettleWindow(preview);
    std::string faults;
    for (const std::string& f : wintest::ReadabilityFaults(preview)) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
    if (const char* pictures = std::getenv("FC_WINDOW_PICTURES"))
        wintest::SaveWindowPicture(preview->GetScreenRect(),
                                   std::string(pictures) + "/RbPreview.png");
    // The message after << is evaluated only when the check fails, so Seen[0] is not read from an
    // empty list.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    // The condition never holds, so the events run for the whole bound. A script in the page gets
    // its chance before the mark is looked for.
    Pump([] { return false; }, 300);
    std::string marked;
    ASSERT_TRUE(preview->View().Script("String(document.documentElement.getAttribute('data-ran'))",
                                       &marked));
    // A missing attribute gives null, which String turns into "null"; a script that ran would have
    // left "1".
    EXPECT_EQ(marked, "null");

    // Saving twice replaces the copy; closing takes the preview folder away.
    const std::string copy = folder / "copy.rb";
    preview->Save_RbfileAs(copy);
    preview->Save_RbfileAs(copy);
    EXPECT_EQ(core::ReadWholeFile(copy), core::ReadWholeFile(output));
    // Copied before the close, so the folder can still be looked for afterwards.
    const std::string previewFolder = importers::RbPreview().PreviewFolder;
    preview->Close(true);
    ASSERT_TRUE(Pump([] { return rocket::RbPreview::Current() == nullptr; }));
    EXPECT_FALSE(core::FolderExists(previewFolder));
}

TEST_F(RocketWindow, SaysAMissingLibrarianIsNotPartOfThisSystemAndTakesTheFirstDroppedCover) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    // Set before Open, because opening the window is what tells of the missing program; no button
    // is pressed.
    core::Settings().RbRunLibrarian = true;
    core::Settings().RocketLibrarianPath = folder / "none\\RocketLibrarian.exe";
    rocket::RocketF* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    // rfind with position 0 asks whether the text starts with these words.
    EXPECT_EQ(boxes.Seen[0].Text.rfind("RocketLibrarian is not part of this system", 0), 0u)
        << boxes.Seen[0].Text;
    EXPECT_EQ(boxes.Seen.size(), 1u);
    EXPECT_FALSE(w->RunLibrarianB->GetValue());

    const std::string picture = folder / "cover.png";
    wxImage(40, 60).SaveFile(core::ToFsPath(picture), wxBITMAP_TYPE_PNG);
    const std::string text = folder / "notes.txt";
    core::WriteWholeFile(text, "x");
    // The librarian's box is already in the list, so only a growing count shows the new one.
    const size_t seen = boxes.Seen.size();
    // The text file comes first and is refused; the good picture behind it is not tried in its
    // place, so the cover controls stay disabled.
    w->DropCoverFiles({text, picture});
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() > seen; }));
    EXPECT_NE(boxes.Seen.back().Text.find("not supported image format: txt"), std::string::npos);
    for (wxWindow* c :
         {static_cast<wxWindow*>(w->PreviewP), static_cast<wxWindow*>(w->Text1),
          static_cast<wxWindow*>(w->cWl), static_cast<wxWindow*>(w->CoverFr->RemoveB)})
        EXPECT_FALSE(c->IsEnabled());
    w->DropCoverFiles({picture, text});
    EXPECT_TRUE(w->PreviewP->IsEnabled());
    EXPECT_EQ(w->CoverFr->CoverPath, picture);
    // A refresh takes the book's own cover again: this book has none.
    w->RefreshRocketWindow();
    EXPECT_EQ(w->CoverFr->CoverPath, "");
    EXPECT_FALSE(w->PreviewP->IsEnabled());
}

TEST_F(RocketWindow, CancelAndTheCloseBoxStoreTheOptionsAlike) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    // The passes use opposite values, so the second has to change what the first stored: the
    // indent goes from 6 to 0, the picture option from 1 to 0.
    for (bool cancel : {true, false}) {
        rocket::RocketF* w = Open();
        ASSERT_NE(w, nullptr);
        w->ParIndB->ChangeValue(cancel ? "9" : "-3");
        w->KeepPictureSizeB->SetValue(cancel);
        if (cancel) {
            wxCommandEvent click(wxEVT_BUTTON, w->CancelBut->GetId());
            w->CancelBut->GetEventHandler()->ProcessEvent(click);
        } else {
            w->Close();
        }
        // Without this wait the next Open could meet the old window, still holding the text typed
        // above.
        ASSERT_TRUE(Pump([] { return rocket::RocketF::Current() == nullptr; }));
        // The indent is held between 0 and 6 when stored: "9" becomes 6 and "-3" becomes 0. The
        // reopened window shows the stored number, not the typed one.
        EXPECT_EQ(core::Settings().ParIndent, cancel ? 6 : 0);
        EXPECT_EQ(core::Settings().RbKeepPictureSize, cancel ? 1 : 0);
        w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ParIndB->GetValue().utf8_string(), cancel ? "6" : "0");
        w->Close();
        ASSERT_TRUE(Pump([] { return rocket::RocketF::Current() == nullptr; }));
    }
}

TEST_F(RocketWindow, PreviewWithoutItsPageTellsAndStaysClosed) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    // Names a page that was never written, so ShowPreview gives null and a box instead of a
    // window.
    importers::RbPreview().PagePath = folder / "RBpreview\\gone.html";
    EXPECT_EQ(rocket::RbPreview::ShowPreview(form), nullptr);
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_NE(boxes.Seen[0].Text.find("rb-file not found"), std::string::npos);
    EXPECT_EQ(rocket::RbPreview::Current(), nullptr);
}

}  // namespace

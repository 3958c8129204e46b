// Quirejoin as a person uses it: page images dropped on the list, put in
// order, removed and cleared, and "make imp" pressed.
#include <gtest/gtest.h>
#include <wx/dnd.h>

#include <filesystem>
#include <functional>

#include "core/AbsentTools.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "devwriters/tests/ImpFixture.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "quirejoin/QuirejoinState.h"
#include "quirejoin/forms/QuirejoinF.h"

namespace {

// The test framework owns the environment from here on and deletes it itself.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

using quirejoin::QuirejoinF;

// Gives the rows as ANSI text, from top to bottom, so a comparison checks the order as well as the
// content.
std::vector<std::string> Entries(wxListBox* list) {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(core::WxToAnsi(list->GetString(i)));
    return entries;
}

// Runs the bound handler before it returns, so the results can be checked on the next line. It
// does not change the control itself: a check box must be given its new value beforehand.
void Press(wxWindow* control, wxEventType type) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

class QuirejoinProgram : public ::testing::Test {
  protected:
    // The state outlives a single test, so it is reset first; StartQuirejoin then sets the work
    // folder anew. The temporary program folder is a member and exists before the window asks for
    // it.
    void SetUp() override {
        quirejoin::ResetQuirejoin();
        // As on this system: no IMP publisher is installed.
        imppub::RegisterImpPublisher(nullptr);
        core::SetMsgBoxHost(&box);
        core::MakeDir(folder / "pages");
        window = quirejoin::StartQuirejoin();
        ASSERT_TRUE(wintest::SettleWindow(window));
    }
    void TearDown() override {
        // A closed frame is only marked for deletion and goes at idle time, so the idle pass is
        // needed to be rid of it before the next test. The message box host is taken away last
        // because it points to a member of this fixture.
        window->Close(true);
        wxTheApp->ProcessIdle();
        imppub::RegisterImpPublisher(nullptr);
        core::SetMsgBoxHost(nullptr);
    }
    std::string Page(const std::string& name) { return core::JoinPath(folder / "pages", name); }
    // A page as the lists show it: its path as the desktop writes it.
    std::string Listed(const std::string& name) { return core::ShownPath(Page(name)); }
    // Drops the files on the list shown, as the file manager does.
    void Drop(wxListBox* list, const std::vector<std::string>& names) {
        wxArrayString files;
        for (const std::string& name : names) {
            // The files are written before the drop because a picture that does not exist is
            // refused; a name that is left out is then left out for its extension.
            core::WriteWholeFile(Page(name), "png");
            files.Add(wxString::FromUTF8(core::ToFsPath(Page(name))));
        }
        auto* target = static_cast<wxFileDropTarget*>(list->GetDropTarget());
        // A failed assertion here leaves only Drop, not the test that called it.
        ASSERT_NE(target, nullptr);
        target->OnDropFiles(10, 10, files);
    }

    core::TempProgramFolder folder;
    core::ScriptedMsgBox box;
    QuirejoinF* window = nullptr;
};

// The title box stays empty, so a book would be named "untitled.imp"; neither it nor the work
// folder may be there afterwards, and the button must work again.
TEST_F(QuirejoinProgram, ThreeDroppedImagesAndNoPublisherGiveNoBook) {
    EXPECT_EQ(window->GetTitle(), " Quirejoin");
    EXPECT_EQ(window->StatusText(), "drag and drop png-files to the \"number of files\" window");
    Drop(window->FoundBooksL, {"p1.png", "p2.png", "p3.png"});
    EXPECT_EQ(window->Label3->GetLabel(), "number of files: 3");
    Press(window->MakeImpB, wxEVT_BUTTON);
    EXPECT_EQ(window->StatusText(), "failed to make imp-file");
    EXPECT_FALSE(core::FileExists(Page("untitled.imp")));
    EXPECT_FALSE(core::FolderExists(quirejoin::Quirejoin().WorkFolder));
    EXPECT_TRUE(window->MakeImpB->IsEnabled());
    // It says why: the builder is not part of this system.
    EXPECT_EQ(box.Messages,
              std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::ImpPublisher)});
    // The help pages are not in this program folder: the status says so.
    Press(window->HelpB, wxEVT_BUTTON);
    EXPECT_EQ(window->StatusText().rfind("...no help page: ", 0), 0u) << window->StatusText();
}

// With its pages in the program folder, "help" and F1 show them in the
// program's own help window, whose language button turns to the Russian page.
TEST_F(QuirejoinProgram, HelpAndF1ShowTheJoinFilesPages) {
    namespace fs = std::filesystem;
    // The window looks for its pages in "help" under the program folder, so the real pages are
    // copied there before the button is pressed.
    fs::create_directories(core::ToFsPath(folder / "help"));
    for (const char* page : {"JoinFilesHelpEng.htm", "JoinFilesHelpRus.htm"})
        fs::copy_file(fs::path(FC_RESOURCES) / "help" / page,
                      fs::path(core::ToFsPath(folder / "help")) / page);
    // Pages load while events are handled, so the test has to keep the event loop running until
    // the condition holds.
    const auto pump = [](const std::function<bool()>& done) {
        return webview::WebViewSurface::PumpUntil(done, 10000);
    };
    Press(window->HelpB, wxEVT_BUTTON);
    navhelp::HelpForm* help = navhelp::HelpForm::Instance();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(pump([&] { return help->PagesDone() >= 1; }));
    EXPECT_EQ(core::WxToAnsi(help->GetTitle()), "Join Files Help");
    EXPECT_EQ(help->CurrentPage(), core::JoinPath(folder / "help", "JoinFilesHelpEng.htm"));
    help->lang_Click();
    // The count of finished pages goes on from the first page, so two means that the other
    // language has arrived too.
    ASSERT_TRUE(pump([&] { return help->PagesDone() >= 2; }));
    EXPECT_EQ(help->CurrentPage(), core::JoinPath(folder / "help", "JoinFilesHelpRus.htm"));
    help->lang_Click();
    navhelp::HelpForm::CloseHelpWindow();
    // The old help window must be gone first, or the check after F1 would find it and prove
    // nothing.
    ASSERT_TRUE(pump([] { return navhelp::HelpForm::Instance() == nullptr; }));

    // F1 is sent as the char hook event that a frame receives before the focused control gets the
    // key.
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(f1);
    ASSERT_NE(navhelp::HelpForm::Instance(), nullptr);
    EXPECT_NE(window->StatusText().rfind("...no help page: ", 0), 0u);
    navhelp::HelpForm::CloseHelpWindow();
}

TEST_F(QuirejoinProgram, SortedListDecidesTheBookAndRemoveAndClearCount) {
    imptest::FakeImpRun run;
    std::string pageList;
    // The page list has to be read while the build runs, because the work folder is removed when
    // it ends.
    run.DuringBuild = [&] { pageList = core::ReadWholeFile(quirejoin::Quirejoin().PageListPage); };
    imptest::RegisterFakePublisher(run);
    // Four files are dropped in two goes and the JPG is refused, so three are counted; "b.PNG"
    // shows that the case of the extension does not matter.
    Drop(window->FoundBooksL, {"c.png", "a.png", "notes.jpg"});
    Drop(window->FoundBooksL, {"b.PNG"});
    EXPECT_EQ(window->Label3->GetLabel(), "number of files: 3");
    window->SortFilesB->SetValue(true);
    Press(window->SortFilesB, wxEVT_CHECKBOX);
    ASSERT_TRUE(window->FoundBooksSL->IsShown());
    EXPECT_FALSE(window->FoundBooksL->IsShown());
    EXPECT_EQ(Entries(window->FoundBooksSL),
              (std::vector<std::string>{Listed("a.png"), Listed("b.PNG"), Listed("c.png")}));
    window->BookTitleT->ChangeValue("Sorted");
    Press(window->MakeImpB, wxEVT_BUTTON);
    // The status line writes the path as the desktop does.
    EXPECT_EQ(window->StatusText(), "file saved as: " + core::ShownPath(Page("Sorted.imp")));
    // The page list holds the program's own form of the paths, unlike the list boxes, which show
    // the desktop's form.
    EXPECT_EQ(pageList, "<HTML><BODY><img src=\"" + Page("a.png") + "\"><img src=\"" +
                            Page("b.PNG") + "\"><img src=\"" + Page("c.png") + "\"></BODY></HTML>");

    window->SortFilesB->SetValue(false);
    Press(window->SortFilesB, wxEVT_CHECKBOX);
    EXPECT_EQ(Entries(window->FoundBooksL),
              (std::vector<std::string>{Listed("c.png"), Listed("a.png"), Listed("b.PNG")}));
    // Row 0 of the unsorted list is c.png. It must leave the sorted list as well, which keeps
    // a.png and b.PNG.
    window->FoundBooksL->SetSelection(0);
    Press(window->RemoveB, wxEVT_BUTTON);
    EXPECT_EQ(window->Label3->GetLabel(), "number of files: 2");
    EXPECT_EQ(Entries(window->FoundBooksSL),
              (std::vector<std::string>{Listed("a.png"), Listed("b.PNG")}));
    Press(window->ClearB, wxEVT_BUTTON);
    EXPECT_EQ(window->Label3->GetLabel(), "number of files: 0");
    EXPECT_EQ(window->FoundBooksSL->GetCount(), 0u);
    Press(window->MakeImpB, wxEVT_BUTTON);
    // The one message comes from the empty list; the earlier build with the fake publisher showed
    // none.
    EXPECT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(window->StatusText(), "failed to make imp-file");
}

// Needs no fixture, only a program folder that lives longer than the window.
TEST(ReadableWindows, QuirejoinF) {
    core::TempProgramFolder folder;
    QuirejoinF* window = quirejoin::StartQuirejoin();
    ASSERT_TRUE(wintest::SettleWindow(window));
    EXPECT_TRUE(wintest::Readable(window));
    window->Close(true);
    wxTheApp->ProcessIdle();
}

}  // namespace

namespace {

// A picture that is not there is not taken as a page, and the user is told.
TEST_F(QuirejoinProgram, APictureThatDoesNotExistIsNotAPage) {
    // One good page goes in first, so a count that stays at 1 shows that the missing picture added
    // nothing and removed nothing.
    Drop(window->FoundBooksL, {"p1.png"});
    // The drop is made by hand here, because Drop would create the file.
    const std::string gone = core::ToFsPath(Page("gone.png"));
    auto* target = static_cast<wxFileDropTarget*>(window->FoundBooksL->GetDropTarget());
    wxArrayString files;
    files.Add(wxString::FromUTF8(gone));
    target->OnDropFiles(10, 10, files);
    EXPECT_EQ(window->Label3->GetLabel(), "number of files: 1");
    EXPECT_EQ(window->StatusText(), "no such picture: gone.png");
}

}  // namespace

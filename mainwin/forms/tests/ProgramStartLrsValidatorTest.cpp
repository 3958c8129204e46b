#include <gtest/gtest.h>

#include "core/forms/WxText.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsEditor.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "lrf/tests/FakeTypemill.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class LrsValidatorWindow : public ProgramStart {};

TEST_F(LrsValidatorWindow, OpensFromTheMenuAndCloses) {
    // ASSERT_TRUE inside a lambda leaves only the lambda, so a menu item that cannot be chosen
    // does not by itself end the test.
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnLrsValidator")); },
                   [] { return lrf::LrsValidator::Current(); });
}

// The book source that an advanced export through the LRF window leaves in
// TmpOut; the fake Typemill of the test keeps the document as the "book".
std::string MakeAdvancedLrsSource(mainwin::Form1* form) {
    lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    // A step that fails gives back an empty path, and the caller's FileExists assertion is what
    // stops the test.
    if (!RunMakeEbooksItem(form, "Kavo Varnel (lrf)")) return "";
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    if (window == nullptr) return "";
    window->BookStyleC->SetStringSelection("advanced");
    window->AutoLoadBookB->SetValue(false);
    const std::string output = core::WxToPath(window->FileSavedB->GetValue());
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    // The result of this wait is not checked: if the book never appears, the helper still closes
    // the window and returns the path of tmp.lrs.
    Pump([&] { return core::FileExists(output); }, 8000);
    window->Close(true);
    // A closed wxWidgets top-level window is destroyed later, from the event loop, so events are
    // pumped until Current() is null.
    Pump([] { return lrf::MakeLrfF::Current() == nullptr; }, 2000);
    return core::JoinPath(core::Globals().TmpOutFolder, "tmp.lrs");
}

TEST_F(LrsValidatorWindow, LrsValidatorFromTheMenuValidatesAndMakesABook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    CopyVarnelTools(
        {"Vellumin-Th_8-36.swt", "VarnelImgTumb.gif", "LrsValidator/Schema/NyraZentel.xsd"});
    // copy_file without options throws when the target exists, so these two names must stay out of
    // the CopyVarnelTools list above.
    for (const char* name : {"lrs2lrf", "libZentelParser.so"})
        std::filesystem::copy_file(std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter" / name,
                                   core::ToFsPath(core::Globals().VarnelToolsFolder) + "/" + name);
    const std::string source = MakeAdvancedLrsSource(form);
    ASSERT_TRUE(core::FileExists(source)) << source;
    // The message after << is evaluated only when the check fails, that is when Seen has an entry,
    // so Seen[0] is never read from an empty list.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnLrsValidator")->GetId());
    // ProcessEvent runs the handler before it returns, so Current() can be read on the next line
    // without pumping.
    form->GetEventHandler()->ProcessEvent(open);
    lrf::LrsValidator* window = lrf::LrsValidator::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(window->LoadLrsFile(source, true));
    EXPECT_EQ(window->StatusText(1), "file loaded");
    window->ValidateOptL->SetStringSelection("schema");
    window->ValidateLrs();
    EXPECT_EQ(window->MessageText(), "No errors (against schema)");

    window->AutoLoadBookB->SetValue(false);
    window->MakeLrfFromEditor();
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    std::string made;
    // The book's full name is not known here, so it is found by its "Fc_" prefix. Directory order
    // is unspecified, which means the folder should hold one such file; with none, made stays
    // empty and the text checks below fail.
    for (const auto& e :
         std::filesystem::directory_iterator(core::ToFsPath(core::Settings().LrfOutputFolder)))
        if (e.path().filename().string().rfind("Fc_", 0) == 0) made = e.path().string();
    const std::string text = LrfBookText(made);
    EXPECT_NE(text.find("First paragraph."), std::string::npos) << made << ": " << text;
    EXPECT_NE(text.find("Second paragraph."), std::string::npos) << made << ": " << text;

    // A bad end tag on the third of three CR LF lines: the caret goes there.
    window->ValidateOptL->SetStringSelection("namespace");
    // Here </c> meets the still open <b>. ChangeValue, unlike SetValue, sends no text event.
    window->LrsEd->ChangeValue("<a>\r\n<b>\r\n</c></a>");
    window->ValidateLrs();
    EXPECT_EQ(window->MessageText().rfind("Error against namespace. ", 0), 0u);
    EXPECT_EQ(window->StatusText(1).rfind("Error pos: ", 0), 0u);
    EXPECT_NE(window->StatusText(2).find(" ln:3"), std::string::npos) << window->StatusText(2);
    window->Close(true);
    // The work folder is checked only after this wait, because it goes away with the window.
    EXPECT_TRUE(Pump([] { return lrf::LrsValidator::Current() == nullptr; }, 3000));
    EXPECT_FALSE(core::FolderExists(core::Globals().LrsValidatorTmpOut));
}

// A simple book whose converter writes nothing, with "validate failed lrs"
// on: the failure is reported and the LRS editor opens on the book's source,
// checked.
TEST_F(LrsValidatorWindow, FailedLrfBuildOpensTheLrsValidatorOnItsSource) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    CopyVarnelTools(
        {"Vellumin-Th_8-36.swt", "VarnelImgTumb.gif", "LrsValidator/Schema/NyraZentel.xsd"});
    std::filesystem::copy_file(built / "libZentelParser.so", varnel / "libZentelParser.so");
    // Neither compiler makes the book.
    std::ofstream(varnel / "lrs2lrf") << "#!/bin/sh\nexit 1\n";
    // A file written by ofstream has no execute permission, so it is added here. The temporary
    // stream above is closed at the end of its statement, so the script is complete by now.
    std::filesystem::permissions(varnel / "lrs2lrf", std::filesystem::perms::owner_all);
    lrftest::WriteFakeTypemill(lrftest::TypemillMakesNothing);

    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    ASSERT_TRUE(lrfWindow->BookStyleC->SetStringSelection("simple"));
    lrfWindow->ValidateFailedB->SetValue(true);
    const std::string output = folder / "Night Train.lrf";
    lrfWindow->FileSavedB->SetValue(wxString::FromUTF8(output));
    wxCommandEvent make(wxEVT_BUTTON, lrfWindow->MakeFileB->GetId());
    lrfWindow->MakeFileB->GetEventHandler()->ProcessEvent(make);

    ASSERT_TRUE(Pump([] { return lrf::LrsValidator::Current() != nullptr; }, 8000));
    lrf::LrsValidator* window = lrf::LrsValidator::Current();
    // The window can exist before its check has finished, so the message is waited for separately.
    EXPECT_TRUE(Pump([&] { return !window->MessageText().empty(); }, 3000));
    EXPECT_EQ(window->MessageText(), "No errors (against namespace)");
    const std::string source = core::JoinPath(core::Globals().LrsValidatorTmpOut, "tmp.lrs");
    EXPECT_EQ(window->GetTitle().utf8_string(), "Lrs Validator: " + core::ToFsPath(source));
    const std::string shown = window->LrsEd->GetValue().utf8_string();
    EXPECT_NE(shown.find("The first paragraph."), std::string::npos) << shown.substr(0, 200);
    EXPECT_EQ(shown, lrf::LoadLrsFile(source).Text);
    EXPECT_FALSE(core::FileExists(output));
    // One box reports both failures: the Typemill line and the lrs2lrf line are parts of the same
    // text.
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_EQ(boxes.Seen[0].Text,
              "failed to make lrf-file\nTypemill made no book and said nothing\nlrs2lrf made no "
              "book and said nothing");

    // The writer's source passes the schema, and a working lrs2lrf in the
    // editor's folder (where the failing one came along from the work
    // folder) makes the book of it.
    const std::filesystem::path editorFolder(core::ToFsPath(core::Globals().LrsValidatorTmpOut));
    std::filesystem::copy_file(built / "lrs2lrf", editorFolder / "lrs2lrf",
                               std::filesystem::copy_options::overwrite_existing);
    window->ValidateOptL->SetStringSelection("schema");
    window->ValidateLrs();
    EXPECT_EQ(window->MessageText(), "No errors (against schema)");
    window->AutoLoadBookB->SetValue(false);
    window->MakeLrfFromEditor();
    // Seen is not cleared in this test, so a count still at 1 means that validating and compiling
    // added no box to the earlier failure report.
    EXPECT_EQ(boxes.Seen.size(), 1u);
    std::string made;
    for (const auto& e :
         std::filesystem::directory_iterator(core::ToFsPath(core::Settings().LrfOutputFolder)))
        if (e.path().filename().string().rfind("Fc_", 0) == 0) made = e.path().string();
    EXPECT_NE(LrfBookText(made).find("The first paragraph."), std::string::npos) << made;
    window->Close(true);
    lrfWindow->Close(true);
}

// The LRS editor closed while lrs2lrf runs: the converter is ended, and the
// window and its work folder go once the make command has returned, without
// a failure message.
TEST_F(LrsValidatorWindow, LrsValidatorClosedDuringACompileEndsTheConverter) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnLrsValidator")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    // The weak reference becomes null when the window is destroyed, which lets the end of the test
    // see the destruction; a raw pointer would dangle.
    wxWeakRef<lrf::LrsValidator> window = lrf::LrsValidator::Current();
    ASSERT_TRUE(window);
    const std::filesystem::path work(core::ToFsPath(core::Globals().LrsValidatorTmpOut));
    std::filesystem::create_directories(work);
    // exec replaces the shell with sleep under the same process id, so ending that process leaves
    // no sleeping child behind.
    std::ofstream(work / "lrs2lrf") << "#!/bin/sh\nexec sleep 20\n";
    std::filesystem::permissions(work / "lrs2lrf", std::filesystem::perms::owner_all);
    window->LrsEd->ChangeValue("<a/>");

    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The timer ticks every 100 ms, but the close waits for a nonzero tool pid, so it lands
        // while the converter is running and not before it starts.
        if (core::ShellWait().TimerToolPid != 0) window->Close(true);
    });
    closer.Start(100);
    const auto started = std::chrono::steady_clock::now();
    {
        // The runner keeps the active event loop going, as the program's is.
        wxGUIEventLoop loop;
        // The activator makes this loop the active one and puts the former one back at the end of
        // the block; the loop itself is never run here.
        wxEventLoopActivator active(&loop);
        window->MakeLrfFromEditor();
    }
    closer.Stop();
    // The script sleeps for 20 seconds, so returning in under 10 shows that the converter was
    // ended and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(lrf::LrsValidator::Current(), nullptr);
    // Current() is already null at this point, while the window object may still be awaiting its
    // deferred deletion.
    EXPECT_TRUE(Pump([&] { return !window; }, 3000));
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace

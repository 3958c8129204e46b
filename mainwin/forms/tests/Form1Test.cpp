#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/wx.h>

#include <clocale>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/start/FrameBindings.h"
#include "bookdoc/BookPages.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/MsgForm.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/SaveBook.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/tests/PumpEvents.h"
#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

// The test program's one toolkit environment is set up in ProgramStartFixture.cpp.

// A 2 x 2 pixel BMP.
std::string SmallBmp() {
    std::string h = std::string("BM") + std::string(8, '\0') +
                    std::string("\x36\0\0\0\x28\0\0\0", 8) +
                    std::string("\x02\0\0\0\x02\0\0\0\x01\0\x18\0", 12) + std::string(24, '\0');
    return h + std::string(16, '\x40');
}

TEST(MainWindow, OpensShowsEditsDropsAndSaves) {
    core::TempProgramFolder folder;
    mainwin::ResetMainWin();
    core::ResetForm1();
    core::ResetGlobals();
    core::ResetSettings();
    core::ResetInstances();
    core::ScriptedMsgBox box;
    std::vector<std::string>& messages = box.Messages;
    core::IMsgBoxHost* windowBoxes = core::MsgBoxHost();
    core::SetMsgBoxHost(&box);
    mainwin::OpeningWork().Use(nullptr);

    const std::string book = folder / core::AnsiText("первая книга.html0");
    core::WriteWholeFile(
        book,
        "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First paragraph.</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second paragraph.</DIV></BODY></HTML>");
    const std::string second = folder / "second.html0";
    core::WriteWholeFile(second, "<HTML><BODY><DIV align=justify>Another book</DIV></BODY></HTML>");
    const std::string picture = folder / "pic.bmp";
    core::WriteWholeFile(picture, SmallBmp());

    // The window's own services, as the program's start-up binds them.
    mainwin::BindFrameServices();
    auto* form = new mainwin::Form1;
    form->Show();
    form->StartUpMainWindow(book);
    ASSERT_TRUE(PumpEvents([&] { return form->ReadyCount() >= 1; }));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(mainwin::MainWin().Book.BookName, core::AnsiText("первая книга"));
    std::string text;
    ASSERT_TRUE(form->BookView().Script("document.body.innerText", &text));
    EXPECT_NE(text.find("Second paragraph."), std::string::npos) << text;
    EXPECT_EQ(form->FileDoc()->DesignMode(), "On");
    // The settings dialog's reload reaches this window.
    EXPECT_TRUE(core::SettingsDialogHooks().ShowBook.IsBound());

    // A picture dropped onto the view goes into the book, and so into the view.
    form->DropOntoBookView(20, 20, picture);
    EXPECT_EQ(form->FileDoc()->Images().Length(), 1);
    EXPECT_FALSE(core::Session().BookSaved);
    form->BookView().SyncToView();
    ASSERT_TRUE(form->BookView().Script("String(document.images.length)", &text));
    EXPECT_EQ(text, "1");
    // The view finds the picture beside the book (its base url is the book folder).
    EXPECT_TRUE(PumpEvents(
        [&] {
            std::string w;
            return form->BookView().Script("String(document.images[0].naturalWidth)", &w) &&
                   w == "2";
        },
        5000));

    // Saving writes the model, picture included.
    form->SaveCurrentHTML(core::CurrentBookFile());
    EXPECT_TRUE(core::Session().BookSaved);
    const std::string saved = core::ReadWholeFile(core::CurrentBookFile());
    // Centred, as wide as the picture dialog's last picture, copied as a jpg.
    EXPECT_NE(saved.find("<DIV align=center><IMG align=Baseline border=0 hspace=0 vspace=0 "
                         "src=pRnd_"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(".jpg style=\"HEIGHT: 200px; WIDTH: 200px;\">"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("Second paragraph."), std::string::npos);

    // A book file dropped onto the view opens 200 ms later.
    const int ready = form->ReadyCount();
    form->DropOntoBookView(20, 60, second);
    EXPECT_EQ(mainwin::MainWin().Book.BookName, core::AnsiText("первая книга"));
    ASSERT_TRUE(PumpEvents([&] { return form->ReadyCount() > ready; }));
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "second");
    EXPECT_EQ(mainwin::MainWin().BookFolderCount, 2);
    ASSERT_TRUE(form->BookView().Script("document.body.innerText", &text));
    EXPECT_NE(text.find("Another book"), std::string::npos) << text;

    // A dropped text file is opened 200 ms later (its importer has not
    // landed yet, so the opening ends in the "cannot convert" message).
    const std::string text1 = folder / "plain.txt";
    core::WriteWholeFile(text1, "A plain text book that has no importer yet.");
    form->DropOntoBookView(20, 60, text1);
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(PumpEvents([&] { return !messages.empty(); }, 3000));
    EXPECT_EQ(messages[0], "cannot convert to Foliocrafter format\r\n" + core::ToFsPath(text1));
    EXPECT_EQ(mainwin::MainWin().Book.BookName, "second");
    messages.clear();

    // A refused navigation shows the blank page.
    form->HTMLread().Navigate("about:blank");
    ASSERT_TRUE(
        PumpEvents([&] { return mainwin::MainWin().Book.BookName == "FoliocrafterBlank"; }));
    EXPECT_TRUE(messages.empty()) << messages[0];

    form->Close(true);
    PumpEvents([] { return false; }, 100);
    EXPECT_TRUE(core::FileExists(folder / "Foliocrafter.ini"));
    mainwin::OpeningWork().Use(nullptr);
    core::SetMsgBoxHost(windowBoxes);
    core::Instances().Release();
    core::ResetInstances();
}

// The program's own start-up: a settings file of an old version (100 bytes)
// is refused with its message and one log line, and a book saved from the
// window is laid out by the book routines, signature block included.
TEST(MainWindow, StartsOnARefusedSettingsFileAndSavesWithTheBookRoutines) {
    core::TempProgramFolder folder;
    mainwin::ResetMainWin();
    core::ResetForm1();
    core::ResetGlobals();
    core::ResetSettings();
    core::ResetInstances();
    core::ScriptedMsgBox box;
    core::IMsgBoxHost* windowBoxes = core::MsgBoxHost();
    core::SetMsgBoxHost(&box);
    mainwin::BindSuiteServices();
    mainwin::BindFrameServices();

    core::WriteWholeFile(folder / "Foliocrafter.ini", std::string(100, 'x'));
    const std::string book = folder / "book.html0";
    core::WriteWholeFile(book,
                         "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                         "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One.</DIV>"
                         "<DIV align=justify>Two<BR>lines</DIV></BODY></HTML>");
    auto* form = new mainwin::Form1;
    form->Show();
    form->StartUpMainWindow(book);
    ASSERT_TRUE(PumpEvents([&] { return form->ReadyCount() >= 1; }));
    ASSERT_FALSE(box.Messages.empty());
    // The refused file is kept beside it, and the message says where.
    EXPECT_TRUE(box.Messages[0].starts_with(core::SettingsUpdateMessage(false))) << box.Messages[0];
    EXPECT_NE(box.Messages[0].find("Foliocrafter.ini.damaged"), std::string::npos);
    EXPECT_EQ(core::ReadWholeFile(folder / "Foliocrafter.ini.damaged"), std::string(100, 'x'));
    const std::string log = core::ReadWholeFile(core::Core().ErrorLogFile);
    size_t settingsLines = 0;
    for (size_t p = log.find("settings file"); p != std::string::npos;
         p = log.find("settings file", p + 1))
        ++settingsLines;
    EXPECT_EQ(settingsLines, 1u) << log;

    core::Settings().ReformatHTML = true;
    const std::string path = core::CurrentBookFile();
    form->SaveCurrentHTML(path);
    const std::string saved = core::ReadWholeFile(path);
    const size_t sign = saved.find("<SPAN id=FCSIGN>");
    ASSERT_NE(sign, std::string::npos) << saved;
    EXPECT_EQ(saved.find("<SPAN id=FCSIGN>", sign + 1), std::string::npos);
    // The line layout is the book routines' own: laying it out again changes
    // nothing.
    std::string again = saved;
    bookdoc::AddLineEndsAtElements(again, false);
    mainwin::CollapseLineEnds(again);
    EXPECT_EQ(again, saved);
    EXPECT_NE(saved.find("</DIV>\r\n"), std::string::npos);

    form->Close(true);
    PumpEvents([] { return false; }, 100);
    core::SetMsgBoxHost(windowBoxes);
    core::Instances().Release();
    core::ResetInstances();
}

}  // namespace

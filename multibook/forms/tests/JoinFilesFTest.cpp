/*
 * Tests the file-joining window and the Multi BookImage window through their public methods and
 * controls. One fixture serves both: it resets the settings, provides a temporary program folder
 * and a message host that records texts, and opens the join window; its TearDown closes what is
 * still open before the shared state is taken away. The join tests fill the lists by drops or a
 * search, run a command, and compare lists, labels, written files and recorded messages. The batch
 * tests bind FakeBatchRun where a run is needed, and it calls back into the window while MakeBooks
 * is still on the stack.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "multibook/MultiBookHooks.h"
#include "multibook/forms/JoinFilesF.h"
#include "multibook/forms/MultiBookImageF.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/winapi/EventLoop.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Registered during static initialisation, so the environment is in place before gtest starts the
// first test. gtest takes ownership of the object.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Several rounds, because handling one event can queue another. The true argument keeps Yield from
// complaining when a yield is already in progress.
void PumpEvents() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

std::vector<std::string> Entries(wxListBox* list) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        out.push_back(core::WxToPath(list->GetString(i)));
    return out;
}

class JoinWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        // Set before the window opens, so that messages raised from here on land in boxes_, where
        // the tests count and read them.
        core::SetMsgBoxHost(&boxes_);
        w = multibook::JoinFilesF::Show(nullptr);
    }
    // Both windows are looked up through Current, since a test may have closed or replaced w or
    // never opened the batch window. Close only schedules the destruction, so events are pumped
    // before the message host and the globals go.
    void TearDown() override {
        if (multibook::JoinFilesF* j = multibook::JoinFilesF::Current()) j->Close(true);
        if (multibook::MultiBookImageF* m = multibook::MultiBookImageF::Current()) m->Close(true);
        PumpEvents();
        core::SetMsgBoxHost(nullptr);
        // Leaves no routine bound for the next test; MultiBookImageBatchList relies on that when
        // it expects "make books" to stay off.
        multibook::MultiBookWork().Use(nullptr);
        core::ResetGlobals();
    }
    // Returns the path with the program's backslashes, ready to be dropped on a window. Code that
    // goes straight to the host file system needs ToFsPath or folder_.Fs() instead.
    std::string Put(const std::string& name, const std::string& text = "<p>x</p>") {
        const std::string path = folder_ / name;
        core::WriteWholeFile(path, text);
        return path;
    }
    // As a member it is made before SetUp and destroyed after TearDown, so the folder outlasts the
    // windows that use it.
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox boxes_;
    multibook::JoinFilesF* w = nullptr;
};

// The names are made up and no file is created for them. "e.htmlhtmlht" is there to catch a match
// on the beginning of the extension, and "noext" must stay out even when the type is empty.
TEST_F(JoinWindow, DropsFollowTheFileType) {
    const std::vector<std::string> dropped = {"d:\\a.html",  "d:\\b.htm",        "d:\\c.txt",
                                              "d:\\d.shtml", "d:\\e.htmlhtmlht", "d:\\noext"};
    struct Case {
        const char* Type;
        std::vector<std::string> Added;
    };
    const Case cases[] = {
        {"html", {"d:\\a.html", "d:\\b.htm", "d:\\d.shtml"}},
        {"txt", {"d:\\c.txt"}},
        {"", {"d:\\a.html", "d:\\b.htm", "d:\\c.txt", "d:\\d.shtml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        w->ClearLists();
        w->FileExtB->SetValue(c.Type);
        // Text already in the output box has to survive a drop.
        w->Text1->ChangeValue("kept");
        w->AddDroppedFilesToList(dropped);
        EXPECT_EQ(Entries(w->FoundBooksL), c.Added);
        EXPECT_EQ(w->FoundBooksSL->GetCount(), c.Added.size());
        EXPECT_EQ(w->Label3->GetLabel(), "number of files: " + std::to_string(c.Added.size()));
        EXPECT_EQ(w->Text1->GetValue(), "kept");
    }
}

TEST_F(JoinWindow, RemovingFromTheSortedListRemovesFromTheOther) {
    w->AddDroppedFilesToList({"d:\\c.html", "d:\\a.html", "d:\\d.html", "d:\\b.html"});
    ASSERT_TRUE(w->FoundBooksSL->IsShown());
    EXPECT_EQ(Entries(w->FoundBooksSL),
              (std::vector<std::string>{"d:\\a.html", "d:\\b.html", "d:\\c.html", "d:\\d.html"}));
    w->FoundBooksSL->SetSelection(1);
    w->FoundBooksSL->SetSelection(2);
    w->RemoveSelected();
    EXPECT_EQ(Entries(w->FoundBooksL), (std::vector<std::string>{"d:\\a.html", "d:\\d.html"}));
    EXPECT_EQ(Entries(w->FoundBooksSL), (std::vector<std::string>{"d:\\a.html", "d:\\d.html"}));
    EXPECT_EQ(w->Label3->GetLabel(), "number of files: 2");
}

TEST_F(JoinWindow, SearchesStopsAndJoinsInTheOrderShown) {
    // No match: nothing listed, the output box as it was.
    w->PathToSearchT->ChangeValue(core::PathToWx(folder_.Path()));
    w->FileExtB->SetValue("txt");
    w->Text1->ChangeValue("kept");
    w->SearchForFilesToJoin();
    EXPECT_EQ(w->Label3->GetLabel(), "number of files: 0");
    EXPECT_EQ(w->Text1->GetValue(), "kept");

    // Each file contains its own name, so the joined text shows the order of its parts.
    for (const char* name : {"c.html", "a.html", "b.html", "d.html"}) Put(name, name);
    w->FileExtB->SetValue("html");
    // "stop" after the second file: the two found stay and are counted. The
    // search lets the window's messages through as the program does.
    winapi::SetMessagePump([] { wxTheApp->ProcessPendingEvents(); });
    // The click is queued, not called directly, so it takes effect only when the search lets
    // messages through, as a user's click would. wxQueueEvent takes ownership of the event.
    w->AfterFileFound = [this] {
        if (w->FoundCount() == 2)
            wxQueueEvent(w->StopB, new wxCommandEvent(wxEVT_BUTTON, w->StopB->GetId()));
    };
    w->SearchForFilesToJoin();
    // Left in place, the hook would stop the next search at two files as well.
    w->AfterFileFound = nullptr;
    winapi::SetMessagePump(nullptr);
    EXPECT_EQ(w->FoundCount(), 2);
    EXPECT_EQ(w->Label3->GetLabel(), "number of files: 2");
    EXPECT_FALSE(w->StopB->IsEnabled());

    w->SearchForFilesToJoin();
    // Four and not six: the two files of the stopped search are not listed twice.
    ASSERT_EQ(w->FoundCount(), 4);
    // The output is named after a.html, the first file in sorted order, and "kept" is gone now
    // that the search has found files.
    EXPECT_EQ(core::WxToPath(w->Text1->GetValue()), folder_ / "a_Joined.html");
    w->ShowSortedList(false);
    // With the output box empty, JoinFiles has to make up the name itself, from the first file of
    // the list shown and the extension in FileExtB.
    w->Text1->ChangeValue("");
    w->FileExtB->SetValue("txt");
    w->JoinFiles();
    // The order in which a search meets the files is not fixed, so the expected name and text are
    // built from the list and not written out.
    const std::string first = Entries(w->FoundBooksL)[0];
    const std::string out = core::FileOperation(core::FaPathNoExtension, first) + "_Joined.txt";
    EXPECT_EQ(core::WxToPath(w->Text1->GetValue()), out);
    // A text join holds no markup: its parts are lines apart by a blank one.
    std::string expected;
    for (const std::string& path : Entries(w->FoundBooksL))
        expected +=
            (expected.empty() ? "" : "\r\n") + core::FileOperation(core::FaFileName, path) + "\r\n";
    EXPECT_EQ(core::ReadWholeFile(out), expected);
    EXPECT_EQ(w->Label3->GetLabel(), "4 files have been joined");
    EXPECT_TRUE(w->EditB->IsEnabled());
    EXPECT_TRUE(w->LoadB->IsEnabled());
}

TEST_F(JoinWindow, DeletingJoinedFilesEmptiesTheLists) {
    // gone.html is listed but never written: the drop accepts it and only the join finds it
    // missing.
    w->AddDroppedFilesToList({Put("a.html"), folder_ / "gone.html", Put("b.html")});
    w->DeleteJoinedFilesB->SetValue(true);
    w->Text1->ChangeValue(core::PathToWx(folder_ / "j.html"));
    w->JoinFiles();
    EXPECT_FALSE(core::FileExists(folder_ / "a.html"));
    EXPECT_FALSE(core::FileExists(folder_ / "b.html"));
    // The missing part leaves the list too, although there was no file to delete for it.
    EXPECT_EQ(w->FoundCount(), 0);
    // The part that was gone is told, not counted as joined.
    EXPECT_EQ(w->Label3->GetLabel(), "2 of 3 files have been joined");
    ASSERT_EQ(boxes_.Messages.size(), 1u);
    EXPECT_NE(boxes_.Messages[0].find(core::ToFsPath(folder_ / "gone.html")), std::string::npos)
        << boxes_.Messages[0];
}

// In the Russian interface every text the window shows while it finds and
// joins is Russian; a part gone from the disk before the join and a joined
// file that cannot be written are told, and neither as joined.
TEST_F(JoinWindow, EveryFailureOfAJoinIsToldInTheInterfaceLanguage) {
    // The window from SetUp has English captions, so it must be gone before Show can make a
    // Russian one. w is then taken anew, because the old pointer no longer leads to a window.
    w->Close(true);
    PumpEvents();
    core::Settings().RusHelp = true;
    w = multibook::JoinFilesF::Show(nullptr);
    EXPECT_EQ(w->Label3->GetLabel(), wxString::FromUTF8("число файлов: 0"));
    EXPECT_EQ(w->FileSavedL->GetLabel(), wxString::FromUTF8("сохранить объединённые файлы как"));
    core::MakeDir(folder_ / "parts");
    Put("parts\\a.html", "<p>first part</p>");
    const std::string second = Put("parts\\b.html", "<p>second part</p>");
    w->PathToSearchT->ChangeValue(core::PathToWx(folder_ / "parts"));
    w->SearchForFilesToJoin();
    EXPECT_EQ(w->Label3->GetLabel(), wxString::FromUTF8("число файлов: 2"));
    core::FileOperation(core::FaDeleteFiles, second);
    w->JoinFiles();
    EXPECT_EQ(w->Label3->GetLabel(), wxString::FromUTF8("объединено файлов: 1 из 2"));
    // The caption turns from "save as" to "saved as" even with a part missing, since the joined
    // file was written.
    EXPECT_EQ(w->FileSavedL->GetLabel(), wxString::FromUTF8("объединённые файлы сохранены как"));
    ASSERT_EQ(boxes_.Messages.size(), 1u);
    EXPECT_EQ(boxes_.Messages[0],
              "Эти файлы не удалось прочитать, их нет в объединённом файле:\r\n" +
                  core::ToFsPath(second));

    // A file stands where the joined file's folder should be.
    boxes_.Messages.clear();
    Put("shelf", "a file");
    const std::string out = folder_ / "shelf\\joined.html";
    w->Text1->ChangeValue(core::PathToWx(out));
    // The first join succeeded and may have left this button on; switched off by hand, it shows
    // whether the failed join enables it.
    w->EditB->Disable();
    w->JoinFiles();
    EXPECT_EQ(w->Label3->GetLabel(), wxString::FromUTF8("файлы не объединены"));
    ASSERT_EQ(boxes_.Messages.size(), 1u);
    EXPECT_EQ(boxes_.Messages[0],
              "Объединённый файл не удалось записать:\r\n" + core::ToFsPath(out));
    EXPECT_FALSE(w->EditB->IsEnabled());
}

TEST_F(JoinWindow, MessagesInBothLanguages) {
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian);
        core::Settings().RusHelp = russian;
        boxes_.Messages.clear();
        w->ChooseSearchFolder("0");
        w->ChooseSearchFolder(folder_ / "nowhere");
        w->ClearLists();
        w->JoinFiles();
        // The two unusable folders and the join of an empty list give two messages in all, the
        // folder's first.
        ASSERT_EQ(boxes_.Messages.size(), 2u);
        const bool rus = core::UseRussian();
        EXPECT_EQ(rus, russian);
        EXPECT_NE(
            boxes_.Messages[0].find(rus ? "Не выбрана директория" : "The path was not chosen"),
            std::string::npos)
            << boxes_.Messages[0];
        EXPECT_NE(boxes_.Messages[1].find(rus ? "пустой список" : "is empty"), std::string::npos);
    }
    w->ChooseSearchFolder(folder_.Path());
    EXPECT_EQ(core::WxToPath(w->PathToSearchT->GetValue()), folder_.Path());
}

TEST_F(JoinWindow, EditStartsFormshifterWithTheJoinedFile) {
    w->AddDroppedFilesToList({Put("a.html")});
    w->JoinFiles();
    // Missing program: a clear message, nothing started.
    w->EditJoinedBook();
    ASSERT_EQ(boxes_.Messages.size(), 1u);
    EXPECT_NE(boxes_.Messages[0].find("Formshifter"), std::string::npos);

    const std::string record = folder_.Fs() + "/args.txt";
    const std::string program = folder_.Fs() + "/Formshifter";
    // The script writes one argument to a line, into a ".part" file that it renames at the end.
    // The file the test waits for therefore appears only when it is complete.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record
                           << ".part'\nmv '" << record << ".part' '" << record << "'\n";
    // Without the execute permission the script could not be started.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    w->EditJoinedBook();
    // The script runs in a process of its own, so the test keeps handling events until the record
    // appears or the limit is reached.
    EXPECT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return std::filesystem::exists(record); }, 10000));
    std::ifstream in(record);
    std::string line1, line2;
    std::getline(in, line1);
    std::getline(in, line2);
    EXPECT_EQ(line1, "-r");
    // The script received the path in the host's form, so it is converted back before the
    // comparison.
    EXPECT_EQ(core::FromFsPath(line2), w->OutputPath());
}

// A page-image run that tries a drop into the window while it runs.
class FakeBatchRun : public multibook::IMultiBookWork {
  public:
    int Runs = 0;
    std::vector<std::string> Taken;
    // CloseDuringRun is set by the test; the other three record what the run saw.
    bool DropRefused = false, CloseDuringRun = false, StopAsked = false, StillOpen = false;
    // Must be set before the run, which uses it unchecked. The drop and the close go through it
    // because the batch interface is not used for them.
    multibook::MultiBookImageF* Window = nullptr;

    void MakeMultiBookImages(multibook::IBookImageBatchWindow& win) override {
        ++Runs;
        Taken = win.BookPaths();
        win.EnableCommands(false);
        // Disabled buttons do not stop a drop, so this call reaches the window's own check for a
        // run in progress.
        Window->AddDroppedBookFiles({"d:\\late.html0"});
        // Tells something only for a batch of one book. With two, as in the close test, it is
        // false although the drop was refused.
        DropRefused = Window->Batch().Count() == 1;
        if (CloseDuringRun) {
            // The close box while the book in hand is made.
            Window->Close(false);
            // Close(false) permits a veto, so the window is still there and both values can be
            // read while the run is on.
            StopAsked = win.StopRequested();
            StillOpen = multibook::MultiBookImageF::Current() == Window;
        }
        win.SetCounts(1, 0);
        win.EnableCommands(true);
    }
};

TEST_F(JoinWindow, MultiBookImageBatchList) {
    auto* m = multibook::MultiBookImageF::Show(nullptr);
    EXPECT_FALSE(m->MakeBooksB->IsEnabled());
    // The extension is compared without regard to case, so c.HTML0 is taken while b.txt is not.
    // The list shows names without folder and extension.
    m->AddDroppedBookFiles({"d:\\a.html0", "d:\\b.txt", "d:\\c.HTML0"});
    EXPECT_EQ(Entries(m->BooksSL), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(m->Status->GetStatusText(1), "total: 2");
    EXPECT_FALSE(m->PicLabT->IsShown());
    EXPECT_TRUE(m->RemoveB->IsEnabled());
    // Nothing makes the books yet: "make books" stays off.
    EXPECT_FALSE(m->MakeBooksB->IsEnabled());
    // A path already in the batch is not added again.
    m->AddDroppedBookFiles({"d:\\a.html0"});
    EXPECT_EQ(m->Batch().Count(), 2);

    m->ClearBookLists();
    m->AddDroppedBookFiles({"p\\1.html0", "p\\2.html0", "p\\3.html0", "p\\4.html0", "p\\5.html0"});
    m->BooksSL->SetSelection(1);
    m->BooksSL->SetSelection(3);
    m->RemoveSelectedBooks();
    EXPECT_EQ(Entries(m->BooksSL), (std::vector<std::string>{"1", "3", "5"}));
    // The paths are checked beside the lines because the batch and the list box are shortened
    // separately.
    EXPECT_EQ(m->Batch().Paths,
              (std::vector<std::string>{"p\\1.html0", "p\\3.html0", "p\\5.html0"}));

    m->ClearBookLists();
    for (wxButton* b : {m->MakeBooksB, m->RemoveB, m->RemoveAllB}) EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(m->PicLabT->IsShown());
}

TEST_F(JoinWindow, MultiBookImageRefusesDropsDuringARun) {
    FakeBatchRun fake;
    auto* m = multibook::MultiBookImageF::Show(nullptr);
    fake.Window = m;
    // Bound before the drop, because the refresh after a drop is what enables "make books";
    // binding alone does not touch the button. Declared after fake, it is also destroyed before
    // it.
    core::UsingImplementer<multibook::IMultiBookWork> passedIn(multibook::MultiBookWork(), fake);
    m->AddDroppedBookFiles({"d:\\a.html0"});
    ASSERT_TRUE(m->MakeBooksB->IsEnabled());
    m->MakeBooks();
    EXPECT_EQ(fake.Runs, 1);
    EXPECT_EQ(fake.Taken, std::vector<std::string>{"d:\\a.html0"});
    EXPECT_TRUE(fake.DropRefused);
    EXPECT_EQ(m->Status->GetStatusText(2), "made: 1");
    EXPECT_FALSE(m->Running());
}

// Closed during a run, the window asks the run to end after the book in
// hand, stays while the run is on and goes when it has ended.
TEST_F(JoinWindow, MultiBookImageClosedDuringARunEndsIt) {
    FakeBatchRun fake;
    fake.CloseDuringRun = true;
    auto* m = multibook::MultiBookImageF::Show(nullptr);
    fake.Window = m;
    core::UsingImplementer<multibook::IMultiBookWork> passedIn(multibook::MultiBookWork(), fake);
    m->AddDroppedBookFiles({"d:\\a.html0", "d:\\b.html0"});
    m->MakeBooks();
    EXPECT_TRUE(fake.StopAsked);
    EXPECT_TRUE(fake.StillOpen);
    // No events need pumping: MakeBooks closes the window when the run returns, and the close
    // handler clears the pointer at once. m is not used after that.
    EXPECT_EQ(multibook::MultiBookImageF::Current(), nullptr);
}

}  // namespace

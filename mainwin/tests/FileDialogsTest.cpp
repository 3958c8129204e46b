/*
 * Drives SaveBookAsDialog and Open_file with scripted answers in place of real dialogs and checks
 * the files, messages, settings and window calls that result. The fixture installs a dialog host,
 * a window that only records, and export routines that mark their output, so a file's content
 * tells which route wrote it. Process-wide state is shared throughout: the settings, the session,
 * the working file's path and the current folder. It is therefore set up anew for each test, and
 * what points into the fixture is unhooked afterwards.
 */
#include <filesystem>

#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/StatusLogWindow.h"
#include "core/StringHelpers.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/WindowBindings.h"
#include "mainwin/tests/Fixture.h"

namespace mainwin::testing {
namespace {

// Answers each dialog with the next scripted answer and keeps the requests.
class ScriptedDialogs : public IFileDialogHost {
  public:
    std::vector<FileDialogAnswer> Answers;
    std::vector<FileDialogRequest> Requests;
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override {
        Requests.push_back(request);
        // The request is stored before it is answered, so the first call takes Answers[0]. With
        // two answers, a third call gets an empty FileDialogAnswer instead of reading past the
        // end.
        return Requests.size() <= Answers.size() ? Answers[Requests.size() - 1]
                                                 : FileDialogAnswer{};
    }
};

// Stands for the book window and only notes what it is asked to do. SaveBookTo writes nothing, so
// the working file keeps the bytes from SetUp even when a test expects a save.
class RecordingWindow : public BookWindowServices {
  public:
    std::vector<std::string> Saved, Opened;
    // Filled in step with Opened: the same index is the same opening.
    std::vector<core::OpeningMode> Modes;
    html::Document* BookDocument() override { return nullptr; }
    void SaveBookTo(const std::string& path) override { Saved.push_back(path); }
    core::BookSession& Book() override { return MainWin().Book; }
    void OpenBook(core::BookOpening& opening) override {
        Opened.push_back(opening.Path);
        Modes.push_back(opening.Mode);
    }
    void ShowWaitWindow(const std::string&, const std::string&) override {}
    bool CopySelection() override { return false; }
};

const char* const Book = "<HTML><BODY><DIV>book</DIV></BODY></HTML>";
const char* const Hyphenated = "<HTML><BODY><DIV>bo\xADok</DIV></BODY></HTML>";

class FileDialogsTest : public MainwinTest {
  protected:
    void SetUp() override {
        // The base goes first: it resets the settings, globals and main window state that the
        // lines below fill in.
        MainwinTest::SetUp();
        FileDialogs().Host = &dialogs;
        core::CurrentBookFile() = Write("work.html0", Book);
        MainWin().Book.BookName = "work";
        // A book marked as saved gives Save As no reason to save it first; tests of that step set
        // this to false.
        core::Session().BookSaved = true;
        BindStandInRoutines();
        // Starting away from the program folder lets CurrentFolderIsProgramFolder show that a
        // dialog moved there.
        std::filesystem::current_path("/");
    }
    void TearDown() override {
        // The hooks hold pointers to members of this fixture, so they are cleared before those
        // members are destroyed.
        SaveAsWork().Use(nullptr);
        FileDialogs() = {};
        std::filesystem::current_path("/");
        MainwinTest::TearDown();
    }
    // Routines that show in the file what they were given.
    class StandInRoutines : public ISaveAsWork {
      public:
        void InsertSoftHyphens(std::string& html, bool quiet, bool plain, bool mainBook) override {
            // The flags are checked here, at the call, because nothing in the written file would
            // show them.
            EXPECT_FALSE(quiet || plain);
            EXPECT_TRUE(mainBook);
            core::ReplaceAll(html, "book", "bo\xADok");
        }
        // Text handed over is used as it is; otherwise the working file is read. Hyphens put in
        // for the export are not in the working file, so they reach the output only through the
        // given text.
        void ExportHtml0ToText(const std::string& output, bool given,
                               const std::string& text) override {
            core::WriteWholeFile(
                output, "text of " + (given ? text : core::ReadWholeFile(core::CurrentBookFile())));
        }
        bool ExportBookWithWord(const std::string& source, const std::string& output) override {
            return core::WriteWholeFile(output, "office of " + core::ReadWholeFile(source));
        }
    };
    void BindStandInRoutines() { SaveAsWork().Use(&standIns); }
    bool CurrentFolderIsProgramFolder() {
        // Compares the folders on disk, not their spelling, so two paths to one folder count as
        // equal.
        return std::filesystem::equivalent(std::filesystem::current_path(), folder.Fs());
    }
    void SaveAs(const std::string& name, int filter) {
        dialogs.Answers = {{folder / name, filter}};
        // ScriptedDialogs picks its answer by the number of requests kept. Without this, a second
        // SaveAs in the same test would look for Answers[1] and get an empty answer.
        dialogs.Requests.clear();
        SaveBookAsDialog(window, core::Session());
    }
    ScriptedDialogs dialogs;
    RecordingWindow window;
    StandInRoutines standIns;
};

TEST_F(FileDialogsTest, TheNameAndTheFilterChooseWhatIsWritten) {
    struct Case {
        const char* Name;
        int Filter;
        const char* Written;  // nullptr: nothing written
        std::string Content;
    };
    // A known extension in the name wins over the filter, in either letter case: b.txt with filter
    // 3 is plain text, without that filter's hyphens. A name with no extension, or with a bare dot
    // as in "i.", takes the filter's: 3 gives h.html, 5 gives i.rtf. Filters 3 and 7 add soft
    // hyphens to html and txt.
    const Case cases[] = {
        {"a.txt", 7, "a.txt", std::string("text of ") + Hyphenated},
        {"b.txt", 3, "b.txt", std::string("text of ") + Book},
        {"c.HTML", 2, "c.HTML", Book},
        {"d.html", 3, "d.html", Hyphenated},
        {"e.html", 2, "e.html", Book},
        {"f.htm", 1, "f.htm", Book},
        {"g", 6, "g.txt", std::string("text of ") + Book},
        {"h", 3, "h.html", Hyphenated},
        {"i.", 5, "i.rtf", std::string("office of ") + Book},
        {"j.DOC", 1, "j.DOC", std::string("office of ") + Book},
        // The dialog adds the filter's extension to a name typed with its own.
        {"l.rtf.htm", 1, "l.rtf", std::string("office of ") + Book},
        {"m.txt.html", 2, "m.txt", std::string("text of ") + Book},
        {"k.pdf", 1, nullptr, ""},
    };
    // Messages are emptied on every turn, so the refused k.pdf has to stay the last case: its
    // message is the one examined after the loop.
    for (const Case& c : cases) {
        messages.clear();
        SaveAs(c.Name, c.Filter);
        const std::string written = c.Written ? folder / c.Written : folder / c.Name;
        // Where the name was changed, as from "g" to g.txt, no second file may be left under the
        // typed name.
        if (c.Written && std::string(c.Written) != c.Name) {
            EXPECT_FALSE(core::FileExists(folder / c.Name)) << c.Name;
        }
        EXPECT_EQ(core::FileExists(written), c.Written != nullptr) << c.Name;
        if (c.Written) {
            EXPECT_EQ(core::ReadWholeFile(written), c.Content) << c.Name;
            EXPECT_TRUE(messages.empty()) << c.Name;
        }
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "the book cannot be saved as \"pdf\": choose htm, html, doc, rtf or txt; nothing "
              "was written");
    // The working file is the current book still, and it was not saved again.
    EXPECT_EQ(core::CurrentBookFile(), folder / "work.html0");
    EXPECT_TRUE(window.Saved.empty());
    EXPECT_EQ(core::Settings().SaveFolder, folder.Path() + "\\");
}

TEST_F(FileDialogsTest, ARouteWhoseRoutineIsMissingSaysSoAndWritesNothing) {
    SaveAsWork().Use(nullptr);
    // With unsaved changes, a save made before the refusal would show up in window.Saved, which
    // has to stay empty through the loop.
    core::Session().BookSaved = false;
    for (const auto& [name, filter] : std::vector<std::pair<std::string, int>>{
             {"a.txt", 6}, {"b.txt", 7}, {"c.html", 3}, {"d.doc", 4}, {"e.rtf", 5}}) {
        messages.clear();
        SaveAs(name, filter);
        EXPECT_FALSE(core::FileExists(folder / name)) << name;
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_NE(messages[0].find("is not available yet; nothing was written"), std::string::npos)
            << messages[0];
    }
    // The message left over is that of the last pair, e.rtf.
    EXPECT_EQ(messages[0], "saving the book as rtf is not available yet; nothing was written");
    EXPECT_TRUE(window.Saved.empty());
    // The plain copy needs nothing else; the changed book is saved first.
    messages.clear();
    SaveAs("f.html", 2);
    EXPECT_TRUE(core::FileExists(folder / "f.html"));
    EXPECT_TRUE(messages.empty());
    // Comparing the whole list also proves that the save happened just once.
    EXPECT_EQ(window.Saved, std::vector<std::string>{folder / "work.html0"});
}

// A place that refuses the file (a file stands where its folder should be):
// the person is told in the interface language that the book is not there,
// and the status line says so, not "saved"; where it is written, the status
// line names the file.
TEST_F(FileDialogsTest, ASaveAsThatCannotWriteWhereChosenIsToldAndNeverAsSaved) {
    // With "shelf" a file, no path below it can be created, whichever route does the writing.
    Write("shelf", "a file where a folder should be");
    core::StatusLogWindow status;
    struct Case {
        bool Russian;
        const char* Name;
        int Filter;
        const char* Told;
    };
    const Case cases[] = {
        {false, "shelf\\copy.html", 2, "The book was not saved: the file cannot be written."},
        {false, "shelf\\hyphens.html", 3, "The book was not saved: the file cannot be written."},
        {true, "shelf\\copy.htm", 1, "Книга не сохранена: файл не удаётся записать."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        core::Settings().RusHelp = c.Russian;
        messages.clear();
        status.shown.clear();
        SaveAs(c.Name, c.Filter);
        ASSERT_EQ(messages.size(), 1u);
        // A find from the end limited to position 0 tests the beginning only; the path that
        // follows is checked next.
        EXPECT_EQ(messages[0].rfind(c.Told, 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(core::ToFsPath(folder / c.Name)), std::string::npos)
            << messages[0];
        // Every status text shown begins after a "|".
        EXPECT_EQ(("|" + status.shown).find("|saved: "), std::string::npos) << status.shown;
        EXPECT_EQ(("|" + status.shown).find("|сохранено"), std::string::npos) << status.shown;
    }
    // The last case left the interface in Russian, and the text expected below is English.
    core::Settings().RusHelp = false;
    status.shown.clear();
    SaveAs("copy.html", 2);
    EXPECT_EQ(core::ReadWholeFile(folder / "copy.html"), Book);
    EXPECT_NE(status.shown.find("saved: " + core::ToFsPath(folder / "copy.html")),
              std::string::npos)
        << status.shown;
}

TEST_F(FileDialogsTest, ReplacingAsksInTheInterfaceLanguageAndKeepsTheFileUnlessYes) {
    struct Case {
        bool Russian;
        const char* Answer;
        bool Replaced;
    };
    // The empty answer counts as a no. The Russian case answers "yes" too, though its button reads
    // "да": the answer does not follow the label.
    const Case cases[] = {
        {false, "yes", true}, {false, "no", false}, {false, "", false}, {true, "yes", true}};
    for (const Case& c : cases) {
        core::Settings().RusHelp = c.Russian;
        // Written anew on each turn, since a turn answered "yes" has replaced the content.
        const std::string target = Write("old.html", "old");
        box.Shown.clear();
        box.Answers = {{c.Answer, 0}};
        SaveAs("old.html", 2);
        ASSERT_EQ(box.Shown.size(), 1u);
        EXPECT_EQ(core::ReadWholeFile(target), c.Replaced ? Book : "old") << c.Answer;
        const core::MsgBoxRequest& asked = box.Shown[0];
        const std::string name = core::ToFsPath(target);
        if (c.Russian) {
            EXPECT_EQ(asked.Message, name + " уже существует\r\nПерезаписать?");
            EXPECT_EQ(asked.FirstButton + "/" + asked.SecondButton, "да/нет");
        } else {
            EXPECT_EQ(asked.Message, name + " exists\r\nDo you want to replace it?");
            EXPECT_EQ(asked.FirstButton + "/" + asked.SecondButton, "yes/no");
        }
    }
}

TEST_F(FileDialogsTest, CancelChangesNothingAndBothDialogsEndInTheProgramFolder) {
    core::Settings().OpenFolder = "\\books\\";
    core::Settings().SaveFolder = "\\copies\\";
    core::Session().BookSaved = false;
    // An empty path is a cancelled dialog, whatever the filter number. The requests are not
    // cleared between the two dialogs, so Open_file gets the second answer.
    dialogs.Answers = {{"", 3}, {"", 1}};
    SaveBookAsDialog(window, core::Session());
    EXPECT_TRUE(CurrentFolderIsProgramFolder());
    // Moves away again; otherwise the folder left by the save dialog would satisfy the next check
    // by itself.
    std::filesystem::current_path("/");
    Open_file(window, core::Session());
    EXPECT_TRUE(CurrentFolderIsProgramFolder());
    EXPECT_EQ(core::Settings().OpenFolder, "\\books\\");
    EXPECT_EQ(core::Settings().SaveFolder, "\\copies\\");
    EXPECT_TRUE(window.Saved.empty());
    EXPECT_TRUE(window.Opened.empty());
    EXPECT_TRUE(messages.empty());

    ASSERT_EQ(dialogs.Requests.size(), 2u);
    const FileDialogRequest& save = dialogs.Requests[0];
    EXPECT_EQ(save.Title, "Save book as");
    EXPECT_EQ(save.InitialFolder, "\\copies\\");
    EXPECT_EQ(save.FileName, "work");
    EXPECT_TRUE(save.Save);
    // The order of this list gives the filter numbers, counted from 1: HTM is 1 and HTML is 2, as
    // the cases of the other tests use them.
    EXPECT_EQ(std::string(save.Filter).rfind("HTM files (*.htm)|*.htm|HTML files", 0), 0u);
    const FileDialogRequest& open = dialogs.Requests[1];
    EXPECT_EQ(open.Title, "Open new book");
    EXPECT_EQ(open.InitialFolder, "\\books\\");
    EXPECT_FALSE(open.Save);
}

TEST_F(FileDialogsTest, OpenRemembersTheFolderAndOpensTheBookAsANewFile) {
    core::MakeDir(folder / "shelf");
    // The content need not be a real VuviderBook file, because RecordingWindow notes the opening
    // without reading it.
    const std::string chosen = Write("shelf\\novel.fb2", "a book");
    dialogs.Answers = {{chosen, 12}};
    Open_file(window, core::Session());
    EXPECT_EQ(window.Opened, std::vector<std::string>{chosen});
    // The folder is remembered with its closing backslash, as the save folder is.
    EXPECT_EQ(core::Settings().OpenFolder, folder / "shelf\\");
    EXPECT_EQ(window.Modes, std::vector<core::OpeningMode>{core::OpeningMode::NewFile});
    EXPECT_TRUE(CurrentFolderIsProgramFolder());
}

}  // namespace
}  // namespace mainwin::testing

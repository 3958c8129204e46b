// Formshifter through its real start-up, as "Formshifter -r book.txt" or
// "Formshifter book.txt" starts it, and its toolbar commands on the pane.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "core/forms/MsgForm.h"
#include "formshifter/ShifterSettingsFile.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ShifterProgramStart.h"
#include "formshifter/forms/ShifterWindow.h"
#include "platform/winapi/CodePages.h"

namespace {

// The line ends are CR LF, as in a file; Expected() gives the same text as the pane holds it. It
// has to be more than a few words: a file of nine bytes is not examined for its code page.
const char* const Prose =
    "Рано утром, когда солнце ещё только поднималось над лесом, Ёлкин вышел на крыльцо.\r\n"
    "Туман лежал над водой, и казалось, что вся долина спит под белым покрывалом.\r\n";

// The window is not started in a set-up step: each test first writes the files it needs and then
// starts the program with its own arguments.
class ShifterProgram : public ::testing::Test {
  protected:
    void TearDown() override {
        if (window) window->Destroy();
        wxTheApp->ProcessIdle();
        formshifter::ResetShifter();
    }
    std::string StatusText(int field) {
        return std::string(window->GetStatusBar()->GetStatusText(field).utf8_str());
    }
    // Clicks the toolbar button of that key.
    void Click(const std::string& key) {
        auto* button =
            dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(wxString::FromUTF8(key), window));
        ASSERT_NE(button, nullptr) << key;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    std::string PaneUtf8() { return std::string(window->Pane()->GetValue().utf8_str()); }
    static std::string Expected() {
        std::string text = Prose;
        // Erasing one character at each "\r\n" drops the CR and keeps the line feed. That pair is
        // then gone, so the search moves on and the loop ends when none is left.
        for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.erase(p, 1);
        return text;
    }

    core::TempProgramFolder folder;
    formshifter::ShifterWindow* window = nullptr;
};

TEST_F(ShifterProgram, OpensKoi8rBookNamedOnCommandLine) {
    // Code page 20866 is KOI8-R, which the status line must then name as the source.
    const std::string koi = winapi::ConvertCodePage(Prose, winapi::Utf8CodePage, 20866);
    ASSERT_TRUE(core::WriteWholeFile(folder / "book.txt", koi));
    window = formshifter::StartFormshifter({folder.Fs(), {"-r", folder.Fs() + "/book.txt"}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(PaneUtf8(), Expected());
    EXPECT_EQ(StatusText(0), "Done");
    EXPECT_EQ(StatusText(1), "converted from Koi8r to Win1251");
    EXPECT_EQ(std::string(window->GetTitle().utf8_str()), folder.Fs() + "/book.txt");
    // Only the text in the pane is converted; opening leaves the file's bytes as they were.
    EXPECT_EQ(core::ReadWholeFile(folder / "book.txt"), koi);
}

// A VuviderBook file named on the command line is read in its own code page
// as a text is, not shown byte by byte; a letter that Windows-1251 lacks
// ("hôtel") is shown and saved, not dropped.
TEST_F(ShifterProgram, OpensUtf8VuviderBookNamedOnCommandLine) {
    const std::string book = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><p>") + Prose +
                             "</p><p>Un h\u00f4tel.</p>";
    ASSERT_TRUE(core::WriteWholeFile(folder / "book.fb2", book));
    window = formshifter::StartFormshifter({folder.Fs(), {"-r", folder.Fs() + "/book.fb2"}});
    ASSERT_NE(window, nullptr);
    EXPECT_NE(PaneUtf8().find(Expected()), std::string::npos) << PaneUtf8();
    EXPECT_NE(PaneUtf8().find("Un h\u00f4tel."), std::string::npos) << PaneUtf8();
    EXPECT_EQ(StatusText(1), "converted from utf-8 to Win1251");
    // The text goes to book.txt beside the opened book, and the last check shows that book.fb2
    // itself is not written over.
    Click("save cur");
    // The saved text holds the letter itself, in UTF-8 behind its mark.
    const std::string saved = core::ReadWholeFile(folder / "book.txt");
    EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF"));
    EXPECT_NE(saved.find("Un h\u00f4tel."), std::string::npos);
    EXPECT_EQ(core::ReadWholeFile(folder / "book.fb2"), book);
}

// Answers the program's message boxes as a person would, keeping their texts.
class BoxAnswerer : public wxTimer {
  public:
    std::vector<std::string> Texts;
    // A modal box blocks the call that shows it, but its own event loop still delivers timer
    // ticks. The answerer therefore has to exist before the start-up or click that may raise a
    // box; otherwise the test would hang there.
    BoxAnswerer() { Start(20); }
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        // A tick can come with no box open, or with one not yet in its modal loop, where EndModal
        // would be invalid. Such a tick is passed over and the next one tries again.
        if (!box || !box->IsShown() || !box->IsModal()) return;
        Texts.emplace_back(box->text1->GetLabel().utf8_str());
        box->EndModal(wxID_OK);
    }
};

// A file named alone opens as with "-r"; a file that is not there is named
// in a message and nothing is shown as done.
TEST_F(ShifterProgram, CommandLineFilesOpenOrAreNamedMissing) {
    // AnsiText brings the Cyrillic name into the program's own encoding, while the command line
    // below passes the same file as a UTF-8 path. The test thus also covers the conversion between
    // the two.
    ASSERT_TRUE(core::WriteWholeFile(folder / core::AnsiText("книга.txt"),
                                     winapi::ConvertCodePage(Prose, winapi::Utf8CodePage, 20866)));
    const std::string book = folder.Fs() + "/книга.txt", missing = folder.Fs() + "/нет.txt";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string missing;  // the file a message names; empty: the book opens
    };
    const std::vector<Case> cases = {
        {"a file alone", {book}, ""},
        {"a missing file after -r", {"-r", missing}, missing},
        {"a missing file alone", {missing}, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so its texts belong to this case alone, and its timer stops
        // when the round ends.
        BoxAnswerer boxes;
        window = formshifter::StartFormshifter({folder.Fs(), c.arguments});
        ASSERT_NE(window, nullptr);
        if (c.missing.empty()) {
            EXPECT_TRUE(boxes.Texts.empty());
            EXPECT_EQ(PaneUtf8(), Expected());
            EXPECT_EQ(StatusText(0), "Done");
            EXPECT_EQ(std::string(window->GetTitle().utf8_str()), book);
        } else {
            // An assertion, not an expectation, because the lines below read the first element.
            ASSERT_EQ(boxes.Texts.size(), 1u);
            EXPECT_NE(boxes.Texts[0].find("not found"), std::string::npos) << boxes.Texts[0];
            EXPECT_NE(boxes.Texts[0].find(c.missing), std::string::npos) << boxes.Texts[0];
            EXPECT_EQ(PaneUtf8(), "");
            EXPECT_EQ(StatusText(0), "");
            EXPECT_EQ(std::string(window->GetTitle().utf8_str()), "Formshifter");
        }
        // Each case ends as a whole program run would: window deleted, then state reset. The
        // pointer is cleared first, so that TearDown does not destroy the window again.
        window->Destroy();
        window = nullptr;
        wxTheApp->ProcessIdle();
        formshifter::ResetShifter();
    }
}

// "RenOrigRus" on an opened VuviderBook names it from its description; a
// second book of that description keeps its name and the person is told
// the name is taken.
TEST_F(ShifterProgram, RenOrigRusNamesABookFromItsDescription) {
    const std::string book =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><VuviderBook><description><title-info>"
        "<author><first-name>Иван</first-name><last-name>Петров</last-name></author>"
        "<book-title>Красная Шапочка</book-title></title-info></description>"
        "<body><p>text</p></body></VuviderBook>";
    // The surname comes first, then the first name, an underscore and the title.
    const std::string named = folder.Fs() + "/Петров Иван_Красная Шапочка.fb2";
    // The rounds share one folder. The program's state is reset between them, but the file renamed
    // in the first round stays, and this is what makes the second round's name taken.
    for (const char* file : {"/one.fb2", "/two.fb2"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(folder.Fs() + file), book));
        BoxAnswerer boxes;
        window = formshifter::StartFormshifter({folder.Fs(), {"-r", folder.Fs() + file}});
        ASSERT_NE(window, nullptr);
        Click("RenOrigRus");
        EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(named)), book);
        if (std::string(file) == "/one.fb2") {
            EXPECT_TRUE(boxes.Texts.empty());
            EXPECT_FALSE(core::FileExists(core::FromFsPath(folder.Fs() + file)));
            EXPECT_EQ(std::string(window->GetTitle().utf8_str()), named);
        } else {
            ASSERT_EQ(boxes.Texts.size(), 1u);
            EXPECT_EQ(boxes.Texts[0], "a file of that name already exists\r\n" + named);
            // The contents of both books are equal, so the check of the named file cannot tell
            // them apart; that the second was left alone shows in its still being here under its
            // old name.
            EXPECT_EQ(core::ReadWholeFile(core::FromFsPath(folder.Fs() + file)), book);
        }
        window->Destroy();
        window = nullptr;
        wxTheApp->ProcessIdle();
        formshifter::ResetShifter();
    }
}

TEST_F(ShifterProgram, CodePageCommandsUndoAndTab) {
    window = formshifter::StartFormshifter({folder.Fs(), {}});
    EXPECT_EQ(PaneUtf8(), "");
    std::string koi = winapi::ConvertCodePage(Prose, winapi::Utf8CodePage, 20866);
    std::erase(koi, '\r');  // the pane's line ends are bare line feeds
    // The KOI8-R bytes are read as if they were in the program's ANSI page, which gives the
    // garbled text a wrongly opened book shows. The "koi" command has to turn just that back into
    // Russian.
    window->Pane()->ChangeValue(wxString::FromUTF8(winapi::AnsiToUtf8(koi)));
    const wxString before = window->Pane()->GetValue();
    Click("koi");
    EXPECT_EQ(PaneUtf8(), Expected());
    EXPECT_EQ(StatusText(1), "koi8r");
    Click("Undo");
    EXPECT_EQ(window->Pane()->GetValue(), before);

    window->Pane()->ChangeValue("one\ntwo\nthree\nrest");
    // The first three lines with their line feeds take 4 + 4 + 6 = 14 characters, so the selection
    // ends exactly where "rest" begins, and that line gets no tab.
    window->Pane()->SetSelection(0, 14);
    window->RunCommand("tab");
    EXPECT_EQ(PaneUtf8(), "\tone\n\ttwo\n\tthree\nrest");
    window->Pane()->SetInsertionPoint(0);
    // With nothing selected, a single tab goes in at the caret, before the one already there.
    window->Pane()->SetSelection(0, 0);
    window->RunCommand("tab");
    EXPECT_EQ(PaneUtf8().substr(0, 3), "\t\to");

    window->Pane()->ChangeValue(wxString::FromUTF8("ёлка и Ель"));
    // Positions count characters, not UTF-8 bytes: 0 to 6 covers "ёлка и", and 7 to 10 covers
    // "Ель". The letter ё is worth testing because it lies apart from the other Russian letters in
    // Windows-1251.
    window->Pane()->SetSelection(0, 6);
    Click("Upper");
    EXPECT_EQ(PaneUtf8(), "ЁЛКА И Ель");
    window->Pane()->SetSelection(7, 10);
    Click("Lower");
    EXPECT_EQ(PaneUtf8(), "ЁЛКА И ель");
    // An empty selection changes nothing, not even the letter at the caret.
    window->Pane()->SetSelection(3, 3);
    Click("Lower");
    EXPECT_EQ(PaneUtf8(), "ЁЛКА И ель");
}

TEST_F(ShifterProgram, DroppedFileOpens) {
    window = formshifter::StartFormshifter({folder.Fs(), {}});
    const std::string dos = winapi::ConvertCodePage(Prose, winapi::Utf8CodePage, 866);
    ASSERT_TRUE(core::WriteWholeFile(folder / "dos.txt", dos));
    // A dropped file goes through the same detection as one named on the command line; here it is
    // in the DOS page 866.
    window->OpenDropped(folder / "dos.txt");
    EXPECT_EQ(PaneUtf8(), Expected());
    EXPECT_EQ(StatusText(1), "converted from CP866 to Win1251");
}

TEST_F(ShifterProgram, ClosingWritesSettings) {
    window = formshifter::StartFormshifter({folder.Fs(), {}});
    // Changed in memory only; the value can reach the file read below only if closing the window
    // writes the settings.
    formshifter::Shifter().Settings.LastOpenFolder = "d:\\books\\";
    window->Close(true);
    // The closed window is deleted in the idle pass, so TearDown must not touch it.
    window = nullptr;
    wxTheApp->ProcessIdle();
    const formshifter::ShifterSettings read =
        formshifter::DecodeSettings(core::ReadWholeFile(folder / "Formshifter.ini"));
    EXPECT_EQ(read.LastOpenFolder, "d:\\books\\");
    EXPECT_GT(read.WindowWidth, 0);
}

}  // namespace

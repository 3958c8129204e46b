/*
 * Drives Formshifter as its window would: files are opened by path or command line, pane commands
 * are run by key, and the pane text, status, title and messages are compared with what is
 * expected. The state behind Shifter() is global, so the fixture resets it around each test.
 * Message boxes go to a scripted host that records their text, and a fake office suite answers for
 * documents that cannot be read directly. Inside a test the steps build on each other, since one
 * command's pane text is the next one's input.
 */
#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "formshifter/DocToText.h"
#include "formshifter/ShifterDriver.h"
#include "formshifter/tests/ShifterFixture.h"
#include "platform/office/FakeOffice.h"

using namespace shiftertest;
using formshifter::Shifter;

namespace {

// Adds a recording message box host to the fixture, and helpers that write input files into the
// test's own folder.
class ShifterDriver : public ShifterFixture {
  protected:
    void SetUp() override {
        ShifterFixture::SetUp();
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        // The host points at the member box, so it is taken away before the fixture and its box
        // are destroyed.
        core::SetMsgBoxHost(nullptr);
        ShifterFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        // EXPECT is used because ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    // An old binary document: the mark at 512, the length at 564, the text
    // from 1280.
    static std::string OldDocument(const std::string& text, int32_t storedLength) {
        std::string doc("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // Filling up to 1280 with zeros puts the appended text exactly where it is looked for.
        doc.resize(1280, '\0');
        doc[512] = '\xDC';
        // The length is a parameter of its own, so a test can store one that does not match the
        // text.
        std::memcpy(doc.data() + 564, &storedLength, 4);
        return doc + text;
    }
    core::ScriptedMsgBox box;
};

TEST_F(ShifterDriver, FilesConvertedByExtension) {
    // Both pages take one byte a letter, so the same size cuts both texts at the same letter and
    // they can be compared whole.
    const std::string koi = ProseInPage(3000, Koi8rPage);
    const std::string win = ProseInPage(3000, 1251);
    const std::string utf8Book =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><p>" + RussianProse() + "</p>";
    struct Case {
        const char* Name;
        std::string Content, Pane, Note;
    };
    // The extension may be in capitals, markup stays in the pane, and text already in Windows-1251
    // is passed through and noted as such. The row for book.xml must stay last, because the checks
    // after the loop read the state it leaves.
    const Case cases[] = {
        {"book.txt", koi, win, "converted from Koi8r to Win1251"},
        {"page.HTML", "<p>" + koi + "</p>", "<p>" + win + "</p>",
         "converted from Koi8r to Win1251"},
        {"page.SHTML", win, win, "Win1251"},
        // A file of any other kind is read in its own code page too.
        {"book.fb2", koi, win, "converted from Koi8r to Win1251"},
        {"utf8.fb2", utf8Book, Cp1251(utf8Book), "converted from utf-8 to Win1251"},
        {"book.xml", "<a>\n</a>", "<a>\n</a>", "Win1251"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.Name, c.Content);
        formshifter::OpenFile(path);
        EXPECT_EQ(Shifter().PaneText, c.Pane) << c.Name;
        EXPECT_EQ(Shifter().Status, c.Note) << c.Name;
        EXPECT_EQ(Shifter().Outcome, "Done");
        EXPECT_EQ(Shifter().Title, path);
        // Conversion happens in the pane; the file on disk keeps its bytes.
        EXPECT_EQ(core::ReadWholeFile(path), c.Content) << "the file stays as it was";
    }
    EXPECT_EQ(Shifter().LoadedFileName, "book.xml");
    EXPECT_EQ(Shifter().LoadedFileExt, "xml");
    EXPECT_EQ(Shifter().LoadedFileFolder, folder.Path() + "\\");

    // A file that is not there is named and leaves the pane as it was.
    Shifter().Outcome.clear();
    // Outcome was emptied just before, so a "Done" left from the loop cannot be mistaken for the
    // result of this call.
    formshifter::OpenFile(folder / "missing.dat");
    EXPECT_EQ(Shifter().PaneText, "<a>\n</a>");
    EXPECT_EQ(Shifter().Outcome, "");
    EXPECT_EQ(Shifter().CurrentFile, folder / "book.xml");
    // The list holds one message for the whole test, so the successful opens above must have shown
    // none.
    EXPECT_EQ(box.Messages,
              std::vector<std::string>{"file not found\r\n" + folder.Fs() + "/missing.dat"});
}

TEST_F(ShifterDriver, CommandLine) {
    const std::string path = Write("book.txt", ProseInPage(2000, Koi8rPage));
    struct Case {
        std::string line;
        bool opens;
        bool named;  // a message names a missing file
    };
    // The switch may be in capitals or left out. A path in quotes is not opened but reported as a
    // missing file, while a bare switch or an empty line is passed over without a message.
    const Case cases[] = {
        {"-R " + path, true, false}, {path, true, false}, {"-r \"" + path + "\"", false, true},
        {"-r", false, false},        {"", false, false},
    };
    for (const Case& c : cases) {
        // Without the reset, the pane text of an earlier case would make a line that opens nothing
        // look as if it had.
        formshifter::ResetShifter();
        box.Messages.clear();
        EXPECT_EQ(formshifter::OpenFromCommandLine(c.line), c.opens) << c.line;
        EXPECT_EQ(Shifter().PaneText == ProseInPage(2000, 1251), c.opens) << c.line;
        EXPECT_EQ(box.Messages.size(), c.named ? 1u : 0u) << c.line;
    }
}

TEST_F(ShifterDriver, CodePageCommandsAndUndo) {
    const std::string original = ProseInPage(1200, 1251);
    Shifter().PaneText = original;
    // With nothing done yet, Undo must leave the pane alone.
    formshifter::RunPaneCommand("Undo");
    EXPECT_EQ(Shifter().PaneText, original);

    formshifter::RunPaneCommand("koi");
    EXPECT_NE(Shifter().PaneText, original);
    EXPECT_EQ(Shifter().Status, "koi8r");
    formshifter::RunPaneCommand("Undo");
    EXPECT_EQ(Shifter().PaneText, original);

    formshifter::RunPaneCommand("alt");
    EXPECT_EQ(Shifter().Status, "cp866");
    // Undo takes back the last command alone: after alt, koi and Undo the pane holds the text alt
    // gave, not the original.
    const std::string afterAlt = Shifter().PaneText;
    formshifter::RunPaneCommand("koi");
    formshifter::RunPaneCommand("Undo");
    EXPECT_EQ(Shifter().PaneText, afterAlt);

    const std::pair<const char*, const char*> notes[] = {{"iso", "iso8859"}, {"mac", "MacCyr"}};
    for (const auto& [key, note] : notes) {
        formshifter::RunPaneCommand(key);
        EXPECT_EQ(Shifter().Status, note);
    }
    // Convert finds the source page itself, while the commands above name theirs.
    Shifter().PaneText = ProseInPage(1200, IsoPage);
    formshifter::RunPaneCommand("Convert");
    EXPECT_EQ(Shifter().PaneText, ProseInPage(1200, 1251));
    EXPECT_EQ(Shifter().Status, "converted from iso to Win1251");
    // Command keys are matched by case, and an unknown key returns false.
    EXPECT_FALSE(formshifter::RunPaneCommand("KOI"));
}

TEST_F(ShifterDriver, RenameFindAndHelpKeysReachTheirWindows) {
    std::vector<std::string> calls;
    formshifter::ShifterHooks& hooks = Shifter().Hooks;
    hooks.RenameCurrentFile = [&](const std::string& d) { calls.push_back("current " + d); };
    hooks.RenameOriginalFile = [&](const std::string& d) { calls.push_back("original " + d); };
    hooks.ChooseFiles = [&](const std::string& d) { calls.push_back("choose " + d); };
    hooks.ShowFind = [&] { calls.push_back("find"); };
    hooks.ShowHelp = [&] { calls.push_back("help"); };
    // The third column is the rename mode after the command. RenOrigLat, RenOrigRus, Find and help
    // leave the mode as the row before set it, so the order of the rows matters.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"rename rus", "current rus", "RenRus"},
        {"RenOrigLat", "original lat", "RenRus"},
        {"rename lat", "current lat", "RenLat"},
        {"multi rename rus", "choose rus", "RenRusMulti"},
        {"multi rename lat", "choose lat", "RenLatMulti"},
        {"RenOrigRus", "original rus", "RenLatMulti"},
        {"Find", "find", "RenLatMulti"},
        {"help", "help", "RenLatMulti"},
    };
    for (const auto& [key, call, mode] : cases) {
        calls.clear();
        EXPECT_TRUE(formshifter::RunPaneCommand(key));
        EXPECT_EQ(calls, std::vector<std::string>{call}) << key;
        EXPECT_EQ(Shifter().RenameMode, mode) << key;
    }
    // With no hooks set the command must still count as handled and not call an empty function.
    Shifter().Hooks = {};
    EXPECT_TRUE(formshifter::RunPaneCommand("rename rus"));
}

TEST_F(ShifterDriver, PaneHtmlBecomesText) {
    Shifter().PaneText =
        "<html><head><title>T</title></head><body><p>One&nbsp;two</p></body></html>";
    formshifter::RunPaneCommand("HtmlText");
    // Line breaks are taken out before the blanks are trimmed, so the test does not depend on the
    // empty lines around the paragraph. The title must not appear.
    EXPECT_EQ(core::TrimBlanks(core::ReplaceAllCopy(Shifter().PaneText, "\r\n", "")), "One two");
    EXPECT_EQ(Shifter().Status, "text of html document");
}

TEST_F(ShifterDriver, OldDocumentReadDirectly) {
    office::FakeOffice suite;
    // With the suite absent, the text can come only from reading the file directly.
    suite.State.Installed = false;
    // The literal is split because a hex escape takes in every hex digit after it: "\x01B" would
    // be the single byte 0x1B.
    const std::string text =
        "A\x01"
        "B\x07"
        "C\x0B"
        "D\x0C"
        "E\rF\x1FG===H";
    const std::string path = Write("old.doc", OldDocument(text, int32_t(text.size())));
    formshifter::OpenFile(path);
    // The marks \x01, \x0B and \x0C each give an empty line and a blank, \x07 gives a blank, \r a
    // full line end, \x1F vanishes, and "===" comes out as "-=".
    EXPECT_EQ(Shifter().PaneText, "A\r\n\r\n B C\r\n\r\n D\r\n\r\n E\r\nFG-=H");
    EXPECT_EQ(Shifter().Status, "text of MS Word document");
    EXPECT_TRUE(box.Messages.empty());
    const auto seen = [&](const std::string& note) {
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    };
    EXPECT_TRUE(seen("...converting doc to text..."));
    EXPECT_TRUE(seen("...replacing bad symbols..."));
    EXPECT_TRUE(seen("...converting doc to text...making replacements..."));
}

// A stored length that is negative or runs past the end used to be taken as
// it stood; such a document now goes to the office suite.
TEST_F(ShifterDriver, BadStoredLengthGoesToOfficeSuite) {
    // 20 is more than the five bytes of "short" that follow offset 1280. The rounds write the same
    // file, so the one opened below stores 20.
    for (int32_t length : {-5, 0x7FFFFFFF, 20}) {
        std::string text;
        EXPECT_FALSE(
            formshifter::QuickDocToText(Write("bad.doc", OldDocument("short", length)), text));
    }
    office::FakeOffice suite;
    suite.State.Installed = false;
    // When the suite is absent too, the earlier pane text must survive and one message must say
    // that the document failed, though the status is still set.
    Shifter().PaneText = "before";
    formshifter::OpenFile(folder / "bad.doc");
    EXPECT_EQ(Shifter().PaneText, "before");
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], formshifter::DocFailedMessage);
    EXPECT_EQ(Shifter().Status, "text of MS Word document");

    // Now the fake suite has a text to give, and the same file must reach the pane with no
    // tmp0.txt left behind.
    suite.State.Installed = true;
    suite.State.Outputs[office::FormatText] = Cp1251("Книга моя");
    formshifter::OpenFile(folder / "bad.doc");
    EXPECT_EQ(Shifter().PaneText, Cp1251("Книга моя"));
    EXPECT_FALSE(core::FileExists(folder / "tmp0.txt"));
}

TEST_F(ShifterDriver, DocumentsNamedDocByTheirContent) {
    office::FakeOffice suite;
    suite.State.Installed = false;
    const std::string koi = ProseInPage(2000, Koi8rPage);
    const std::string path = Write("plain.doc", koi);
    formshifter::OpenFile(path);
    std::string expected = ProseInPage(2000, 1251);
    // On this route "ё" and "Ё" come out as "е" and "Е", unlike in a .txt file, so the expected
    // prose is changed the same way.
    core::ReplaceAll(expected, "\xB8", "\xE5");
    core::ReplaceAll(expected, "\xA8", "\xC5");
    EXPECT_EQ(Shifter().PaneText, expected);
    EXPECT_EQ(Shifter().Status, "text file");
    EXPECT_EQ(core::ReadWholeFile(path), koi);

    // The rtf mark decides over the .doc name. This short text keeps its markup in the pane and
    // loses just the "/".
    formshifter::OpenFile(Write("rich.doc", "{\\rtf1 a/b c}"));
    EXPECT_EQ(Shifter().PaneText, "{\\rtf1 ab c}");
    EXPECT_EQ(Shifter().Status, "text of rtf document");
}

TEST(PaneEditing, TabsAndSaveNames) {
    // A tab goes before every line, but none after a final line end: the first case has three line
    // ends and gets three tabs.
    const std::pair<std::string, std::string> tabs[] = {
        {"one\r\ntwo\r\nthree\r\n", "\tone\r\n\ttwo\r\n\tthree\r\n"},
        {"x", "\tx"},
        {"a\r\nb", "\ta\r\n\tb"},
    };
    for (const auto& [selection, tabbed] : tabs)
        EXPECT_EQ(formshifter::TabbedSelection(selection), tabbed);
    // The flag swaps the extension for .txt; without it the name is returned unchanged.
    EXPECT_EQ(formshifter::SaveTarget("c:\\out\\book.doc", true), "c:\\out\\book.txt");
    EXPECT_EQ(formshifter::SaveTarget("c:\\out\\book.doc", false), "c:\\out\\book.doc");
}

TEST_F(ShifterDriver, SaveBesideCurrentFile) {
    Shifter().PaneText = "text";
    // Without a title there is nowhere to save, which gives an empty name and no message: the one
    // message counted at the end belongs to the missing folder.
    EXPECT_EQ(formshifter::SaveBesideCurrent(), "");
    Shifter().Title = folder / "book.doc";
    EXPECT_EQ(formshifter::SaveBesideCurrent(), folder / "book.txt");
    EXPECT_EQ(core::ReadWholeFile(folder / "book.txt"), "text");
    // A save that works moves the title to the new file.
    EXPECT_EQ(Shifter().Title, folder / "book.txt");
    Shifter().Title = folder / "no such folder\\book.doc";
    EXPECT_EQ(formshifter::SaveBesideCurrent(), "");
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("no such folder"), std::string::npos) << box.Messages[0];
}

// A file opened by a short relative path ("fs/x.txt") is saved beside itself.
TEST_F(ShifterDriver, SaveBesideAFileOpenedByAShortRelativePath) {
    // The current folder belongs to the whole process, so it is put back before the checks,
    // whatever the save gave.
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder.Fs());
    std::filesystem::create_directory("fs");
    Shifter().PaneText = "text";
    Shifter().Title = "fs\\x.doc";
    const std::string saved = formshifter::SaveBesideCurrent();
    // The path is relative, so the file must be read back before the folder changes again.
    const std::string written = core::ReadWholeFile("fs\\x.txt");
    std::filesystem::current_path(was);
    EXPECT_EQ(saved, "fs\\x.txt");
    EXPECT_EQ(written, "text");
    EXPECT_TRUE(box.Messages.empty());
}

}  // namespace

namespace {

// A Polish and a Czech passage (UTF-8), long enough for the detection.
std::string CentralEuropean(const char* passage) {
    // Whole passages are added and nothing is cut, so no UTF-8 letter is split at the end.
    std::string text;
    while (text.size() < 3000) text += passage;
    return text;
}

const char* const PolishPassage =
    "Litwo! Ojczyzno moja! ty jeste\u015B jak zdrowie;\r\nIle ci\u0119 trzeba ceni\u0107, "
    "ten tylko si\u0119 dowie,\r\nKto ci\u0119 straci\u0142. Dzi\u015B pi\u0119kno\u015B\u0107 "
    "tw\u0105 w ca\u0142ej ozdobie\r\nWidz\u0119 i opisuj\u0119, bo t\u0119skni\u0119 po "
    "tobie. \u015Ar\u00F3d \u0142\u0105k \u017Ay\u017Anych.\r\n";
const char* const CzechPassage =
    "D\u00E1vno, d\u00E1vno ji\u017E tomu, co jsem se naposledy d\u00EDvala na tu milou "
    "tv\u00E1\u0159, co jsem l\u00EDb\u00E1vala ty bled\u00E9, vr\u00E1s\u010Dit\u00E9 "
    "l\u00EDce. \u0160t\u011Bst\u00ED, \u017Eivot, \u0165ukal, k\u016F\u0148.\r\n";

}  // namespace

// A Polish text in Windows-1250 and a Czech one in ISO-8859-2, opened from
// the command line: each is read in its own page, the status names it, the
// pane shows every letter and the text saved beside the file holds them.
TEST_F(ShifterDriver, CentralEuropeanFilesComeInAndAreSavedWithEveryLetter) {
    const struct {
        const char* name;
        std::string utf8;
        int32_t page;
        const char* charset;
    } cases[] = {
        {"pan.txt", CentralEuropean(PolishPassage), 1250, "Win1250"},
        {"babicka.txt", CentralEuropean(CzechPassage), 28592, "ISO-8859-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Notes from the case before must not satisfy the search below.
        notes.clear();
        const std::string path = Write(c.name, InPage(c.utf8, c.page));
        ASSERT_TRUE(formshifter::OpenFromCommandLine("-r " + path));
        EXPECT_EQ(Shifter().SourceCharset, c.charset);
        EXPECT_NE(std::find(notes.begin(), notes.end(),
                            "converted from " + std::string(c.charset) + " to Win1251"),
                  notes.end());
        // Comparing inside EXPECT_TRUE keeps thousands of bytes out of the failure message.
        EXPECT_TRUE(Shifter().PaneText ==
                    winapi::UnicodeToSingleByteWithReferences(c.utf8, winapi::Utf8CodePage, 1251));
        ASSERT_TRUE(formshifter::RunPaneCommand("save cur"));
        // The saved file starts with the UTF-8 byte order mark and must then match the source
        // exactly, including letters that Windows-1251 lacks.
        EXPECT_TRUE(core::ReadWholeFile(Shifter().Title) == "\xEF\xBB\xBF" + c.utf8);
    }
}

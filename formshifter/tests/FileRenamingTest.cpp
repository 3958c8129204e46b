/*
 * Checks how a file gets its new name from the author, title and series lines under a "^" marker,
 * or from a book's XML description, and what then happens on disk. The fixture tests share the
 * global Shifter() state: Opened sets the current file and the pane text, and the rename calls
 * read them and update paths and title. The batch test fills ChosenFolder and ChosenFiles instead,
 * since each file there supplies its own header. Refusals are read back from a scripted message
 * box, and results from the folder's listing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "formshifter/FileRenaming.h"
#include "formshifter/RenameSubs.h"
#include "formshifter/ShifterDriver.h"
#include "formshifter/tests/ShifterFixture.h"

using namespace shiftertest;
using formshifter::Shifter;

namespace {

// Expected names have the form "Surname First_(tag) Title". The tags fit one pattern: the initial
// of the first word, the initial of the word before the last if that is another word, then the
// last word whole. So "(Big Adventure Series 3)" gives "bs3", "(Travels 2)" gives "t2" and
// "(Travels)" gives "tTravels". The underscore stays even when the author or the title is empty.
TEST(NewFileName, FromAuthorTitleAndSeriesLines) {
    struct Case {
        const char *Author, *Title, *Series, *Name;
    };
    const Case cases[] = {
        {"Ivan Petrovich Sidorov", "The GREAT book", "(Big Adventure Series 3)",
         "Sidorov Ivan_(bs3) The great book"},
        {"Anna and Boris Kovalev", "Stories", "", "Kovalev Anna_Stories"},
        // A name particle stays with the names, after them.
        {"Jan van Molen", "Notes", "Travels 2", "Molen Jan van_Notes"},
        {"Sidorov", "Notes", "(Travels)", "Sidorov_(tTravels) Notes"},
        {"Petr Sidorov", "Notes", "(Travels 2)", "Sidorov Petr_(t2) Notes"},
        // The second word decides the surname by the number of words.
        {"Jan van", "X", "", "Van Jan_X"},
        {"Anna and", "X", "", "And Anna_X"},
        {"Jan van der Molen", "X", "", "Der Jan_X"},
        {"Anna and Boris Kovalev", "X", "", "Kovalev Anna_X"},
        {"Anna Maria Boris Kovalev", "X", "", "Maria Anna_X"},
        {"\xC0\xED\xED\xE0 \xE8 \xC1\xEE\xF0\xE8\xF1 \xCA\xEE\xE2\xE0\xEB\xE5\xE2", "X", "",
         "\xCA\xEE\xE2\xE0\xEB\xE5\xE2 \xC0\xED\xED\xE0_X"},
        {"\xDF\xED \xE2\xE0\xED \xC4\xE5\xF0 \xCC\xEE\xEB\xE5\xED", "X", "",
         "\xC4\xE5\xF0 \xDF\xED_X"},
        {"", "title", "", "_Title"},
        {"PETROV", "", "", "Petrov_"},
        {"Ivan Petrov", "Stories", "\t(My Series 5) ", "Petrov Ivan_(ms5) Stories"},
        // A later word written with its capital keeps it; one in capitals
        // throughout is lowered.
        {"Thomas Mann", "Der Zauberberg", "", "Mann Thomas_Der Zauberberg"},
        {"Ivan Petrov", "\xCA\xF0\xE0\xF1\xED\xE0\xFF \xD8\xE0\xEF\xEE\xF7\xEA\xE0", "",
         "Petrov Ivan_\xCA\xF0\xE0\xF1\xED\xE0\xFF \xD8\xE0\xEF\xEE\xF7\xEA\xE0"},
        {"Ivan Petrov", "a TALE of Two CITIES", "", "Petrov Ivan_A tale of Two cities"},
    };
    for (const Case& c : cases) {
        std::string series = c.Series;
        EXPECT_EQ(formshifter::MakeNewFileName(c.Author, c.Title, series), c.Name) << c.Author;
    }
}

TEST(BookHeaders, PaneAndFileRules) {
    formshifter::BookHeader h;
    // The marker may follow blank lines, be indented and have text after it on its line. Blank
    // lines between the header's lines, also those holding just a tab, are skipped.
    EXPECT_TRUE(
        formshifter::HeaderOfPane("\r\n \t\r\n ^ x\r\n\r\nIvan Petrov\r\n\t\r\nStories\r\n"
                                  "(S 1)\r\ntext",
                                  h));
    EXPECT_EQ(h.Author, "Ivan Petrov");
    EXPECT_EQ(h.Title, "Stories");
    EXPECT_EQ(h.Series, "(S 1)");
    // Other text ahead of the marker rules the header out, and so does a marker with no author
    // after it.
    EXPECT_FALSE(formshifter::HeaderOfPane("text\r\n^\r\nIvan", h));
    EXPECT_FALSE(formshifter::HeaderOfPane("^\r\n\r\n", h));
    // Only the first 2000 characters: a title beyond them counts as empty,
    // an author beyond them ends the command.
    const std::string pad(2000, ' ');
    EXPECT_TRUE(formshifter::HeaderOfPane("^\r\nIvan\r\n" + pad + "\r\nTitle", h));
    // h still held "Stories" from the first call, so this also shows that an absent title is
    // cleared rather than left over.
    EXPECT_EQ(h.Title, "");
    EXPECT_FALSE(formshifter::HeaderOfPane("^\r\n" + pad + "\r\nIvan", h));
    // A file's marker among its first ten lines, lines ending at CR or LF.
    EXPECT_TRUE(formshifter::HeaderOfFileText(std::string(9, '\n') + "^\rIvan\nT\r\n", h));
    EXPECT_EQ(h.Title, "T");
    EXPECT_FALSE(formshifter::HeaderOfFileText(std::string(10, '\n') + "^\nIvan\nT\n", h));
    EXPECT_FALSE(formshifter::HeaderOfFileText("^\n" + std::string(10, '\n') + "Ivan\n", h));
}

// Gives each test an empty "books" folder and a message box that records its messages instead of
// showing them.
class FileRenaming : public ShifterFixture {
  protected:
    void SetUp() override {
        // The base class comes first because dir is built from its folder. The trailing backslash
        // lets the tests append a file name to dir directly.
        ShifterFixture::SetUp();
        core::SetMsgBoxHost(&box);
        dir = core::JoinPath(folder.Path(), "books") + "\\";
        core::MakeDir(dir);
    }
    void TearDown() override {
        // The host is a pointer to the member box, so it must be unset before the fixture is
        // destroyed, or it would dangle.
        core::SetMsgBoxHost(nullptr);
        ShifterFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + name;
        core::WriteWholeFile(path, bytes);
        return path;
    }
    // The pane as opened from `path`.
    void Opened(const std::string& path, const std::string& pane) {
        // The pane text is passed separately from the file, so a test can tell whether a result
        // came from the pane or from the disk.
        Shifter().CurrentFile = path;
        formshifter::FindFileAttributes(path);
        Shifter().PaneText = pane;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(core::ToFsPath(dir)))
            names.push_back(core::FromFsPath(e.path().filename().string()));
        // A directory iterator gives no fixed order. Sorting goes by byte, so names with a Latin
        // capital come before those in lower case, as the expected lists assume.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string dir;
    core::ScriptedMsgBox box;
};

// Gives "Petrov Ivan_(ms5) Stories"; the line after the series is body text and takes no part in
// the name.
const std::string Header = "^\r\n\r\nIvan Petrov\r\nStories\r\n(My Series 5)\r\nThe text.";

TEST_F(FileRenaming, CurrentTextWrittenUnderTheHeadersName) {
    const std::string src = Write("book.txt", "old");
    Opened(src, Header);
    ASSERT_TRUE(formshifter::RenameCurrentFile("rus"));
    // A .txt source is replaced by the new file.
    EXPECT_EQ(Names(), std::vector<std::string>{"Petrov Ivan_(ms5) Stories.txt"});
    // The disk held "old", so finding Header here shows that the pane's text was written and the
    // source was not merely moved.
    EXPECT_EQ(core::ReadWholeFile(dir + "Petrov Ivan_(ms5) Stories.txt"), Header);
    EXPECT_EQ(Shifter().Title, dir + "Petrov Ivan_(ms5) Stories.txt");
    // Only Title follows the new file. CurrentFile keeps the source path, although that file is
    // gone by now.
    EXPECT_EQ(Shifter().CurrentFile, src);
    // A second rename replaces the text written by the first.
    Shifter().PaneText = Header + " More.";
    // The target exists this time, yet it is replaced because the first rename wrote it; a file
    // from elsewhere would make the call fail, as a later test shows.
    ASSERT_TRUE(formshifter::RenameCurrentFile("rus"));
    EXPECT_EQ(core::ReadWholeFile(dir + "Petrov Ivan_(ms5) Stories.txt"), Header + " More.");
}

TEST_F(FileRenaming, DocumentSourceStaysBesideTheText) {
    const std::string src = Write("book.doc", "doc bytes");
    const std::string cyr =
        "^\r\n\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\r\n\xD0\xE0\xF1\xF1\xEA\xE0"
        "\xE7\xFB\r\n";
    Opened(src, cyr);
    ASSERT_TRUE(formshifter::RenameCurrentFile("lat"));
    // The expected name is made with the program's own transliteration, so this test checks that
    // it is applied to the whole name, not how single letters are spelt.
    const std::string lat = formshifter::TransliterateCyrillic(
        "\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED_\xD0\xE0\xF1\xF1\xEA\xE0\xE7\xFB");
    EXPECT_EQ(Names(), (std::vector<std::string>{lat + ".txt", "book.doc"}));
}

TEST_F(FileRenaming, ExistingOtherFileIsNeverReplaced) {
    // Both names are occupied because the two calls aim at different files: the current text goes
    // to a .txt, while the original keeps its .rtf.
    Write("Petrov Ivan_(ms5) Stories.txt", "another book");
    Write("Petrov Ivan_(ms5) Stories.rtf", "another rtf");
    const std::string src = Write("book.rtf", "rtf");
    Opened(src, Header);
    EXPECT_FALSE(formshifter::RenameCurrentFile("rus"));
    EXPECT_FALSE(formshifter::RenameOriginalFile("rus"));
    // Each time the person is told which name is taken.
    const std::string taken = "a file of that name already exists\r\n";
    EXPECT_EQ(box.Messages, (std::vector<std::string>{
                                taken + core::ShownPath(dir + "Petrov Ivan_(ms5) Stories.txt"),
                                taken + core::ShownPath(dir + "Petrov Ivan_(ms5) Stories.rtf")}));
    EXPECT_EQ(core::ReadWholeFile(dir + "Petrov Ivan_(ms5) Stories.txt"), "another book");
    EXPECT_EQ(core::ReadWholeFile(dir + "Petrov Ivan_(ms5) Stories.rtf"), "another rtf");
    EXPECT_EQ(core::ReadWholeFile(src), "rtf");
    // After a refusal both paths must still point to the source, or later commands would work on
    // the other book's file.
    EXPECT_EQ(Shifter().CurrentFile, src);
    EXPECT_EQ(Shifter().LoadedFile, src);
}

TEST_F(FileRenaming, OriginalFileMovedWithItsExtension) {
    const std::string src = Write("book.HTM", "<p>x</p>");
    // Marker, author and title lines end in different ways here, and there is no series, so the
    // name carries no tag.
    Opened(src, "^\rIvan Petrov\nStories");
    ASSERT_TRUE(formshifter::RenameOriginalFile("rus"));
    EXPECT_EQ(Names(), std::vector<std::string>{"Petrov Ivan_Stories.htm"});
    EXPECT_EQ(Shifter().CurrentFile, dir + "Petrov Ivan_Stories.htm");
    EXPECT_EQ(Shifter().LoadedFile, Shifter().CurrentFile);
    // Without an opened file the move fails and says so.
    Shifter().CurrentFile.clear();
    EXPECT_FALSE(formshifter::RenameOriginalFile("rus"));
    // The list holds this one message, so the successful move before it reported nothing.
    EXPECT_EQ(box.Messages, std::vector<std::string>{"rename operation failed"});
}

// A VuviderBook file opened in the pane is named from its description, as
// the batch names it; a name another book holds is told.
TEST_F(FileRenaming, OriginalBookNamedFromItsDescription) {
    const std::string book =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<VuviderBook><description>"
        "<title-info><author><first-name>Ivan</first-name><last-name>Petrov</last-name>"
        "</author><book-title>Stories</book-title></title-info></description>"
        "<body><p>text</p></body></VuviderBook>";
    const std::string src = Write("book.fb2", book);
    // The pane holds markup with no "^" marker, so the name can only come from the description.
    Opened(src, book);
    ASSERT_TRUE(formshifter::RenameOriginalFile("rus"));
    EXPECT_EQ(Names(), std::vector<std::string>{"Petrov Ivan_Stories.fb2"});
    EXPECT_EQ(Shifter().CurrentFile, dir + "Petrov Ivan_Stories.fb2");
    EXPECT_EQ(Shifter().Title, Shifter().CurrentFile);
    EXPECT_TRUE(box.Messages.empty());

    // An identical book under another file name leads to the same target, which the first one now
    // occupies.
    const std::string again = Write("again.fb2", book);
    Opened(again, book);
    EXPECT_FALSE(formshifter::RenameOriginalFile("rus"));
    EXPECT_EQ(core::ReadWholeFile(again), book);
    EXPECT_EQ(box.Messages,
              std::vector<std::string>{"a file of that name already exists\r\n" +
                                       core::ShownPath(dir + "Petrov Ivan_Stories.fb2")});
}

// The names on disk, as the file system holds them (UTF-8).
std::vector<std::string> NamesOnDisk(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(core::ToFsPath(folder)))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A Dutch book's description in UTF-8 and a Polish text's header keep every
// letter in the new name, in both directions of the renaming.
TEST_F(FileRenaming, NewNamesKeepEveryLetter) {
    const std::string book =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VuviderBook><description>"
        "<title-info><author><first-name>Vincent</first-name><last-name>Gogh</last-name>"
        "</author><book-title>Brieven aan Theo. Deel \u00C9\u00E9n</book-title></title-info>"
        "</description><body><p>text</p></body></VuviderBook>";
    // The numeric references must become letters in the name: &#281; is U+0119, &#321; is U+0141
    // and &#261; is U+0105. None of them exists in windows-1251, nor do the accented letters of
    // the Dutch title, so a name passed through that page would lose them.
    const std::string polishPane =
        "^\r\n\r\nAdam Mickiewicz\r\nPan Tadeusz, ksi&#281;ga &#321;&#261;k\r\n\r\ntext";
    for (const char* direction : {"rus", "lat"}) {
        SCOPED_TRACE(direction);
        // Both rounds produce the same two names, so the folder is emptied first; otherwise the
        // second round would find them taken.
        for (const std::string& name : NamesOnDisk(dir))
            std::filesystem::remove(core::ToFsPath(dir) + "/" + name);
        const std::string fb2 = Write("book.fb2", book);
        Opened(fb2, book);
        ASSERT_TRUE(formshifter::RenameOriginalFile(direction));
        const std::string txt = Write("poem.txt", "text");
        Opened(txt, polishPane);
        ASSERT_TRUE(formshifter::RenameOriginalFile(direction));
        EXPECT_EQ(NamesOnDisk(dir),
                  (std::vector<std::string>{"Gogh Vincent_Brieven aan Theo Deel \u00C9\u00E9n.fb2",
                                            "Mickiewicz Adam_Pan Tadeusz ksi\u0119ga "
                                            "\u0141\u0105k.txt"}));
    }
}

TEST_F(FileRenaming, BatchRenamesEachFileAfterItsOwnHeader) {
    const std::string cyrName = "\xCA\xED\xE8\xE3\xE0";
    Shifter().Settings.ChosenFolder = dir;
    Shifter().ChosenFiles = {
        Write("empty.txt", ""),
        Write("nomarker.txt", "Just text\nAnna Kovaleva\n"),
        Write("late.txt", std::string(10, '\n') + "^\nLate Marker\nX\n"),
        Write("a.txt", "^\nAnna Kovaleva\nNotes\n"),
        Write("b.htm", "\r\n^\r\nBoris Bell\r\nPoems\r\n(Old Songs 3)\r\n"),
        Write("taken.txt", "^\nIvan Petrov\nStories\n"),
        dir + "missing.txt",
    };
    Write("Petrov Ivan_Stories.txt", "other");
    const formshifter::BatchRename batch = formshifter::RenameMultipleFiles("rus");
    EXPECT_EQ(batch.Renamed, 2);
    // The file whose new name another file holds is counted apart.
    EXPECT_EQ(batch.NameTaken, 1);
    // The page b.htm comes out as a .txt file and its old name is gone; every file that was not
    // renamed is still there.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Bell Boris_(os3) Poems.txt", "Kovaleva Anna_Notes.txt",
                                        "Petrov Ivan_Stories.txt", "empty.txt", "late.txt",
                                        "nomarker.txt", "taken.txt"}));
    EXPECT_EQ(core::ReadWholeFile(dir + "Petrov Ivan_Stories.txt"), "other");
    // Progress counts the files gone through, the missing one included, not those renamed.
    EXPECT_EQ(notes.back(), "...renaming...7 of 7");
    // "lat": documents and pages take their own names in Latin letters, a text
    // its header.
    Shifter().ChosenFiles = {Write(cyrName + ".DOC", "x"), Write("plain.htm", "^\nA B\nC\n"),
                             Write("c.txt", "^\nCarl Diem\nE\n")};
    // The page plain.htm is the one not counted. It has a valid header, but with "lat" a page goes
    // by its file name, which is in Latin letters already.
    EXPECT_EQ(formshifter::RenameMultipleFiles("lat").Renamed, 2);
    EXPECT_TRUE(core::FileExists(dir + formshifter::TransliterateCyrillic(cyrName) + ".doc"));
    EXPECT_TRUE(core::FileExists(dir + "plain.htm"));
    EXPECT_TRUE(core::FileExists(dir + "Diem Carl_E.txt"));
}

}  // namespace

namespace {

// The batch recognises each file's code page as the single-file window
// does: the same header in six encodings gives the same Cyrillic name.
TEST_F(FileRenaming, BatchRecognisesEachFilesCodePage) {
    // The prose gives the recognition more Russian text to judge by than two short header lines
    // would.
    const std::string text = "^\r\nИван Петров\r\nРассказы\r\n" + shiftertest::RussianProse() +
                             shiftertest::RussianProse();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"koi8.txt", shiftertest::InPage(text, shiftertest::Koi8rPage)},
        {"dos.txt", shiftertest::InPage(text, shiftertest::Dos866Page)},
        {"iso.txt", shiftertest::InPage(text, shiftertest::IsoPage)},
        {"win.txt", shiftertest::Cp1251(text)},
        {"utf8.txt", text},
        {"utf16.txt", "\xFF\xFE" + winapi::Utf8ToUtf16Le(text)},
    };
    const std::string expected = shiftertest::Cp1251("Петров Иван_Рассказы.txt");
    Shifter().Settings.ChosenFolder = dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shifter().ChosenFiles = {Write(c.name, c.bytes)};
        // Set afresh for each file, so that a batch leaving its own converted text in the shared
        // state would be noticed.
        Shifter().ConvertedText = "the pane's own text";
        EXPECT_EQ(formshifter::RenameMultipleFiles("rus").Renamed, 1);
        EXPECT_EQ(Names(), std::vector<std::string>{expected});
        EXPECT_EQ(Shifter().ConvertedText, "the pane's own text");
        // All six cases end in the same name, so it has to be freed before the next file or that
        // one would count as taken.
        std::filesystem::remove(core::ToFsPath(dir + expected));
    }
}

}  // namespace

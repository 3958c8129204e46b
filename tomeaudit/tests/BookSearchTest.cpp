/*
 * Runs the book search over real files in a temporary library, with a fake window that supplies
 * word, folders and sort column and collects rows, status and beeps. StartSearch walks the
 * folders, matches file names against the word's mask and fills RowsData, whose rows count from 1
 * and whose columns count from 0. The extension list and the stop flag live in the global Tome()
 * state, so the fixture resets it before and after each test. The last test checks the functions
 * that build sort keys, masks and dates on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/CodePages.h"
#include "tomeaudit/BookSearch.h"
#include "tomeaudit/FileNameHelpers.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/tests/TomeauditTestKit.h"

using namespace tomeaudit;
using tomeaudit::testkit::FakeSearchWindow;

namespace {

// Starts each test with default settings and one empty library folder, which the fake window
// offers as its only folder to search.
class TomeauditSearch : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    FakeSearchWindow window;
    std::string lib;

    void SetUp() override {
        ResetTome();
        InitGlobals();
        SetDefaultSettings();
        lib = dir / "lib";
        core::MakeDir(lib);
        window.Folders = {lib};
    }
    void TearDown() override { ResetTome(); }
    // Creates missing parent folders first, so a test can name a file in a subfolder directly. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void File(const std::string& relative, const std::string& bytes = "x") {
        const std::string path = core::JoinPath(lib, relative);
        core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, path));
        ASSERT_TRUE(core::WriteWholeFile(path, bytes));
    }
    // Runs one search sorted by full path, which makes the order predictable, and returns the
    // paths relative to the library.
    std::vector<std::string> Search(const std::string& word) {
        window.WordText = word;
        window.SortedBy = "full";
        StartSearch(window);
        std::vector<std::string> names;
        // Column 6 holds the full path; the extra 1 drops the separator after the library folder.
        for (const std::string& full : window.Column(6))
            names.push_back(full.substr(lib.size() + 1));
        return names;
    }
};

TEST_F(TomeauditSearch, TheWordMatchesWholeFileNamesOfBookFiles) {
    File("Pushkin_Poems.fb2");
    File("Pushkin\\Tolstoy_War.fb2");
    File("Gogol_Nose.FB2");
    File("cover.jpg");
    File("Gogol_Notes.ht");
    File("abc_x.txt");
    File("Author_Title.fb2.zip");
    File("Readme");
    // A folder named after the word is no result; its files are walked.
    EXPECT_EQ(Search("pushkin"), (std::vector<std::string>{"Pushkin_Poems.fb2"}));
    EXPECT_EQ(window.Status, "found: 1");
    EXPECT_EQ(window.Beeps, 1);
    // The extension is part of the name; zip is not in the default list.
    EXPECT_EQ(Search("fb2"), (std::vector<std::string>{"Gogol_Nose.FB2", "Pushkin\\Tolstoy_War.fb2",
                                                       "Pushkin_Poems.fb2"}));
    // The name goes on after the word, so a star is still added at the end when the user has typed
    // only the leading one.
    EXPECT_EQ(Search("*pushkin"), (std::vector<std::string>{"Pushkin_Poems.fb2"}));
    // A question mark typed by the user stands for one character, here the b of abc.
    EXPECT_EQ(Search("a?c"), (std::vector<std::string>{"abc_x.txt"}));
    EXPECT_EQ(Search("notes"), (std::vector<std::string>{"Gogol_Notes.ht"}));
    EXPECT_EQ(Search("Readme"), (std::vector<std::string>{}));
    // Cyrillic names: the word as typed, the rows in the program's code page.
    const std::string poems = winapi::Utf8ToAnsi(
        "\u041F\u0443\u0448\u043A\u0438\u043D_\u0421\u0442\u0438\u0445\u0438.fb2");
    File(poems);
    // The word is UTF-8 in small letters and the name is in the code page with a capital, so the
    // match has to bridge both encoding and case.
    EXPECT_EQ(Search("\u043F\u0443\u0448\u043A\u0438\u043D"), (std::vector<std::string>{poems}));

    // Adds zip and also an empty entry; the empty entry admits files without an extension, which
    // is why Readme is found further down.
    Tome().BookExtensions += ";zip;;";
    EXPECT_EQ(Search("Title"), (std::vector<std::string>{"Author_Title.fb2.zip"}));
    EXPECT_EQ(window.RowsData.CellText(1, 0), "Author");
    EXPECT_EQ(window.RowsData.CellText(1, 1), "Title");
    // The fb2 inside the name counts as the type of a zipped book, although the extension that
    // admitted the file is zip.
    EXPECT_EQ(window.RowsData.CellText(1, 3), "fb2");
    EXPECT_EQ(Search("Readme"), (std::vector<std::string>{"Readme"}));
    // A name without an underscore goes into the author column whole.
    EXPECT_EQ(window.RowsData.CellText(1, 0), "Readme");
    EXPECT_EQ(Search("nose"), (std::vector<std::string>{"Gogol_Nose.FB2"}));
    EXPECT_EQ(window.RowsData.CellText(1, 3), "fb2");
}

TEST_F(TomeauditSearch, AFolderShowsItsFilesBeforeItsSubfoldersAndARowHoldsEveryColumn) {
    // The files are created in the reverse of the expected walk order, and this one's length feeds
    // both the size column and its sort key.
    File("b\\Smith_(Saga3) Dune.fb2", std::string(1234567, 'x'));
    File("a\\Smith_Early.fb2");
    File("Smith_Late.fb2");
    window.WordText = "smith";
    window.SortedBy = "no such column";
    StartSearch(window);
    // An unknown sort column leaves the walk's order and empties the box.
    EXPECT_EQ(window.SortedBy, "");
    // Late lies in the library itself, Early in a and Dune in b: own files first, then the
    // subfolders in turn.
    EXPECT_EQ(window.Column(1), (std::vector<std::string>{"Late", "Early", "Dune"}));
    const ResultRows& r = window.RowsData;
    EXPECT_EQ(r.CellText(3, 0), "Smith");
    EXPECT_EQ(r.CellText(3, 2), "Saga3");
    EXPECT_EQ(r.CellText(3, 4), "1 234 567");
    // Only the length is checked because the file is new: a date such as 2005.03.07 09:05 has 16
    // characters.
    EXPECT_EQ(r.CellText(3, 5).size(), 16u);
    EXPECT_EQ(r.CellText(3, 6), core::JoinPath(lib, "b\\Smith_(Saga3) Dune.fb2"));
    // Columns 7 and 8 hold sort keys: the size filled up to 12 digits and the series number to 8,
    // so that comparing text gives numeric order.
    EXPECT_EQ(r.CellText(3, 7), "000001234567");
    EXPECT_EQ(r.CellText(3, 8), "Saga00000003");
    EXPECT_EQ(window.Starts, 1);
    EXPECT_EQ(window.Ends, 1);
}

// Files whose names another program wrote in Windows-1251 bytes: found by
// their words, shown with their letters and sizes, and read again by the
// path of their row.
TEST_F(TomeauditSearch, NamesInWindows1251BytesAreFoundAndRead) {
    const std::string cyrillic =
        winapi::Utf8ToAnsi("\u041A\u043D\u0438\u0433\u0430_\u041E\u0434\u0438\u043D.txt");
    const std::string latin = winapi::Utf8ToAnsi("\u0422\u043E\u043C name.txt");
    const std::string folder = winapi::Utf8ToAnsi("\u041F\u0430\u043F\u043A\u0430");
    // The folder and files are made with the standard library from raw bytes, so that the names
    // reach the disk without the program's path conversion.
    std::filesystem::create_directories(dir.Fs() + "/lib/" + folder);
    std::ofstream(dir.Fs() + "/lib/" + cyrillic) << std::string(3940, 'x');
    std::ofstream(dir.Fs() + "/lib/" + folder + "/" + latin) << std::string(394044, 'x');
    EXPECT_EQ(Search("\u043A\u043D\u0438\u0433\u0430"), (std::vector<std::string>{cyrillic}));
    EXPECT_EQ(window.RowsData.CellText(1, 4), "3 940");
    EXPECT_EQ(Search("name"), (std::vector<std::string>{folder + "\\" + latin}));
    EXPECT_EQ(window.RowsData.CellText(1, 4), "394 044");
    // Reading through the row's path must return all 394044 bytes, which proves that the path
    // leads back to the file with the foreign name.
    EXPECT_EQ(core::ReadWholeFile(window.RowsData.CellText(1, 6)).size(), 394044u);
}

// Names with letters of any language: UTF-8 of Polish and Spanish, and the
// bytes other programs write (Windows-1251, KOI8-R, Latin-1). Each is found
// by its own word and by no other, shows its letters, its size and its date,
// and is read again by the path of its row; a word's letters are never
// taken for wildcards.
TEST_F(TomeauditSearch, NamesInEveryLanguageAndCodePageAreFoundShownAndRead) {
    const struct {
        const char* name;  // UTF-8
        int page;          // the code page of its bytes on disk; 0 for UTF-8
        const char *word, *author;
    } files[] = {
        {"Ksi\u0119ga \u0105\u0119.txt", 0, "\u0105\u0119", "Ksi\u0119ga \u0105\u0119"},
        {"El se\u00F1or_Cuentos.txt", 0, "SE\u00D1OR", "El se\u00F1or"},
        {"\u0413\u0435\u0440\u043E\u0439 \u043D\u0430\u0448\u0435\u0433\u043E "
         "\u0432\u0440\u0435\u043C\u0435\u043D\u0438.txt",
         20866, "\u0433\u0435\u0440\u043E\u0439",
         "\u0413\u0435\u0440\u043E\u0439 \u043D\u0430\u0448\u0435\u0433\u043E "
         "\u0432\u0440\u0435\u043C\u0435\u043D\u0438"},
        {"La pi\u00F1ata_Cuento.txt", 28591, "pi\u00F1ata", "La pi\u00F1ata"},
        {"\u041A\u043D\u0438\u0433\u0430_\u041E\u0434\u0438\u043D.txt", 1251,
         "\u043A\u043D\u0438\u0433\u0430", "\u041A\u043D\u0438\u0433\u0430"},
    };
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::string bytes =
            files[i].page ? winapi::Utf8ToSingleByte(files[i].name, files[i].page) : files[i].name;
        // The lengths run from 1000 to 1004, so the size column shows which file a row belongs to.
        std::ofstream(dir.Fs() + "/lib/" + bytes) << std::string(1000 + i, 'x');
    }
    File("plain one.txt");
    File("plain two.txt");
    // Searching starts only when all the files are there, so each word is tried against all of
    // them.
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].author);
        window.WordText = files[i].word;
        window.SortedBy = "full";
        StartSearch(window);
        ASSERT_EQ(window.RowsData.RowCount(), 1);
        EXPECT_EQ(ShownCellText(window.RowsData.CellText(1, 0)), files[i].author);
        EXPECT_EQ(window.RowsData.CellText(1, 4), "1 00" + std::to_string(i));
        EXPECT_EQ(window.RowsData.CellText(1, 5).size(), 16u);
        const std::string path = window.RowsData.CellText(1, 6);
        EXPECT_EQ(core::ReadWholeFile(path).size(), 1000 + i);
        // The shown path is UTF-8 with a forward slash, unlike the stored row path.
        EXPECT_EQ(ShownFullPath(path), core::ShownPathText(lib) + "/" + files[i].name);
    }
}

TEST_F(TomeauditSearch, StopEmptyWordAndALoopingLink) {
    File("one\\Pushkin_A.fb2");
    File("two\\Pushkin_B.fb2");
    File("two\\deep\\Pushkin_C.fb2");
    // A link back into its own tree is walked once.
    std::filesystem::create_directory_symlink(core::ToFsPath(lib),
                                              core::ToFsPath(core::JoinPath(lib, "two\\loop")));
    // Each book appears once even though two\loop leads back to the library; following it again
    // would repeat the rows.
    EXPECT_EQ(Search("pushkin"),
              (std::vector<std::string>{"one\\Pushkin_A.fb2", "two\\deep\\Pushkin_C.fb2",
                                        "two\\Pushkin_B.fb2"}));

    // "stop" pressed after the first folder: the rows found stay and are counted.
    window.OnPump = [this] {
        // The hook is called while the search runs and raises the flag as soon as one row exists,
        // so folder two adds nothing.
        if (window.RowsData.RowCount() > 0) Tome().StopSearchRequested = true;
    };
    EXPECT_EQ(Search("pushkin"), (std::vector<std::string>{"one\\Pushkin_A.fb2"}));
    EXPECT_EQ(window.Status, "found: 1");
    window.OnPump = nullptr;

    // An empty word clears the rows and the status and gives no beep, so the count from the
    // earlier searches must stay the same.
    const int beeps = window.Beeps;
    EXPECT_EQ(Search(""), (std::vector<std::string>{}));
    EXPECT_EQ(window.Status, "");
    EXPECT_EQ(window.Beeps, beeps);
}

TEST(TomeauditKeys, SizeSeriesAndDateKeys) {
    EXPECT_EQ(SizeSortKey("1234567"), "000001234567");
    // Thirteen digits are already longer than the key's width, so the text is kept whole and not
    // cut.
    EXPECT_EQ(SizeSortKey("1234567890123"), "1234567890123");
    // The number at the end is filled up to 8 digits: vol3 becomes vol00000003. Nine digits, as in
    // v123456789, stay as they are, and 12b is filled up as a whole to 8 characters.
    for (auto [series, key] : {std::pair{"vol3", "vol00000003"}, std::pair{"12", "00000012"},
                               std::pair{"12b", "0000012b"}, std::pair{"abc", "abc"},
                               std::pair{"", ""}, std::pair{"v123456789", "v123456789"}})
        EXPECT_EQ(SeriesSortKey(series), key) << series;
    // Stars are added only where they are missing, so a mask that is already complete is not
    // changed.
    EXPECT_EQ(SearchMask("pushkin"), "*pushkin*");
    EXPECT_EQ(SearchMask("*pushkin*"), "*pushkin*");

    struct tm local = {};
    // tm_year counts from 1900 and tm_mon from 0, so 105 and 2 mean March 2005.
    local.tm_year = 105;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    // A value of -1 lets mktime work out daylight saving, so the text shows 09:05 in the local
    // time zone of the test machine.
    local.tm_isdst = -1;
    EXPECT_EQ(FoundDateText(mktime(&local)), "2005.03.07 09:05");
}

}  // namespace

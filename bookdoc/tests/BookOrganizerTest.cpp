/*
 * Runs the organizer over real files in a temporary folder and checks where the books end up, what
 * the view was told, which settings were kept and what the log says. A book carries its genre in a
 * header, and the genre, turned into a folder name, picks its place in the library. The found and
 * cataloged counts are read from the class itself and describe the latest run, so they are checked
 * before the next one starts. The last test checks the folder names alone.
 */
#include <gtest/gtest.h>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookOrganizer.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"

namespace bookdoc {
namespace {

// Stands in for the window and records what it is told. The text and button fields hold just the
// latest value, while messages are collected, so a test can count them.
class TestView : public IOrganizerView {
  public:
    void ShowSearchPath(const std::string& folder) override { searchBox = folder; }
    void SetInfoLine(const std::string& text) override { info = text; }
    void EnableStop(bool e) override { stop = e; }
    void EnableShowLog(bool e) override { showLog = e; }
    void ShowMessage(const std::string& m) override { messages.push_back(m); }
    std::string searchBox, info;
    bool stop = false, showLog = false;
    std::vector<std::string> messages;
};

class OrganizerTest : public fixture::BookdocTest {
  protected:
    OrganizerTest() {
        // Settings and search state are shared by the whole process, so they are reset both before
        // and after a test.
        core::ResetGlobals();
        core::ResetFolderSearch();
        MakerServices().Use(nullptr);
        // Only the search folder is made here; the library is left for Run to create.
        core::MakeDir(P("in"));
    }
    ~OrganizerTest() override {
        core::ResetGlobals();
        core::ResetFolderSearch();
    }
    void Book(const std::string& rel, const std::string& genre, const std::string& body) {
        FcHeaderFields f;
        f.Author = "Anna Lind";
        f.Title = "Quiet Harbour";
        f.Genre = genre;
        // The body comes after the header, so a test can tell books apart by how the filed copy
        // ends.
        Write(rel, MakeFcFileHeader(f, false) + body);
    }
    std::string Lib(const std::string& rel = "") const {
        return rel.empty() ? P("lib") : core::JoinPath(P("lib"), rel);
    }
    TestView view;
};

TEST_F(OrganizerTest, FilesBooksByGenreKeepsNamesaksAndStaysInsideTheLibrary) {
    core::MakeDir(P("in\\a"));
    core::MakeDir(P("in\\b"));
    // "Fantasy" and "fantasy" lead to the same folder, so these two books compete for one file
    // name and the later one gets " (2)".
    Book("in\\Harbour.html0", "Fantasy", "first");
    Book("in\\a\\Harbour.html0", "fantasy", "second");
    Book("in\\b\\Evil.html0", "..\\..\\evil", "hostile");
    Book("in\\b\\Dots.html0", "..", "dots only");
    Book("in\\b\\NoGenre.html0", "", "no genre");
    Write("in\\b\\Plain.html0", "<HTML>plain book</HTML>");

    BookOrganizer organizer(view);
    // The last argument chooses between moving, as here, and copying.
    ASSERT_TRUE(organizer.Run(P("in"), Lib(), true));

    // Both books of the same name and genre are kept.
    EXPECT_TRUE(core::ReadWholeFile(Lib("fantasy\\Harbour.html0")).ends_with("first"));
    EXPECT_TRUE(core::ReadWholeFile(Lib("fantasy\\Harbour (2).html0")).ends_with("second"));
    // The hostile genre becomes one folder inside the library.
    EXPECT_TRUE(core::FileExists(Lib("evil\\Evil.html0")));
    EXPECT_FALSE(core::FileExists(P("evil")));
    EXPECT_FALSE(core::FileExists(P("in\\evil")));
    // A genre of dots alone, no genre and no header: left where they were.
    EXPECT_TRUE(Exists("in\\b\\Dots.html0"));
    EXPECT_TRUE(Exists("in\\b\\NoGenre.html0"));
    EXPECT_EQ(Read("in\\b\\Plain.html0"), "<HTML>plain book</HTML>");
    EXPECT_FALSE(Exists("in\\Harbour.html0"));

    // The six are all the books written above, including the plain one without a header. Three
    // have a genre that gives a folder name: the two Harbour books and Evil.
    EXPECT_EQ(BookOrganizer::FoundBooks(), 6);
    EXPECT_EQ(BookOrganizer::CatalogedBooks(), 3);
    EXPECT_EQ(view.info, "books found: 6 books cataloged: 3");
    EXPECT_EQ(view.searchBox, P("in"));
    EXPECT_TRUE(view.showLog);
    EXPECT_FALSE(view.stop);
    EXPECT_EQ(core::Settings().OrganizerLibraryPath, Lib());
    EXPECT_EQ(core::Settings().OrganizerSearchPath, P("in"));

    const std::string log = core::ReadWholeFile(OrganizerLogFile());
    ASSERT_TRUE(log.starts_with("       Book Organizer log file. Date: "));
    // The two records are searched for as one piece right after the heading's blank line, which
    // also fixes their order: the book in the search folder itself comes before the one in its
    // subfolder.
    const std::string records = P("in\\") + "Harbour.html0\r\nmoved to\r\n" +
                                Lib("fantasy\\Harbour.html0") + "\r\n\r\n" + P("in\\a\\") +
                                "Harbour.html0\r\nmoved to\r\n" +
                                Lib("fantasy\\Harbour (2).html0") + "\r\n\r\n";
    EXPECT_NE(log.find("\r\n\r\n" + records), std::string::npos) << log;
    EXPECT_NE(log.find(P("in\\b\\") + "Evil.html0\r\nmoved to\r\n" + Lib("evil\\Evil.html0") +
                       "\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(log.find("nothing cataloged"), std::string::npos);
}

TEST_F(OrganizerTest, CopyModeAndLibraryInsideTheSearchTree) {
    Book("in\\Book.html0", "Poetry", "verse");
    BookOrganizer organizer(view);
    // The library lies inside the searched tree: the copied book is found
    // again in its place and left alone.
    const std::string lib = P("in\\lib");
    ASSERT_TRUE(organizer.Run(P("in"), lib, false));
    EXPECT_TRUE(Exists("in\\Book.html0"));
    EXPECT_TRUE(core::FileExists(core::JoinPath(lib, "poetry\\Book.html0")));
    EXPECT_FALSE(core::FileExists(core::JoinPath(lib, "poetry\\Book (2).html0")));
    // One source book counts twice here, as the original and as its new copy, but only the
    // original was cataloged.
    EXPECT_EQ(BookOrganizer::FoundBooks(), 2);
    EXPECT_EQ(BookOrganizer::CatalogedBooks(), 1);
    EXPECT_NE(core::ReadWholeFile(OrganizerLogFile()).find("\r\ncopied to\r\n"), std::string::npos);

    // A second run over the same tree files nothing new.
    ASSERT_TRUE(organizer.Run(P("in"), lib, false));
    // The original is still in the search tree and its name is taken in the library, yet no
    // numbered copy is made. The numbered name in the first test came from two books with
    // different contents.
    EXPECT_EQ(BookOrganizer::CatalogedBooks(), 0);
    EXPECT_TRUE(core::ReadWholeFile(OrganizerLogFile()).ends_with("nothing cataloged\r\n"));
    EXPECT_FALSE(core::FileExists(core::JoinPath(lib, "poetry\\Book (2).html0")));
}

TEST_F(OrganizerTest, NothingCatalogedEndsTheLog) {
    // The header is present but its genre is empty, so the book is found and not filed.
    Book("in\\Empty.html0", "", "x");
    BookOrganizer organizer(view);
    ASSERT_TRUE(organizer.Run(P("in"), Lib(), true));
    EXPECT_EQ(BookOrganizer::FoundBooks(), 1);
    EXPECT_TRUE(core::ReadWholeFile(OrganizerLogFile()).ends_with("\r\n\r\nnothing cataloged\r\n"));
}

TEST_F(OrganizerTest, MissingFoldersStopTheRunBeforeAnythingChanges) {
    core::Settings().OrganizerLibraryPath = "unchanged";
    BookOrganizer organizer(view);
    // A library whose parent does not exist cannot be made (one level only).
    EXPECT_FALSE(organizer.Run(P("in"), P("no\\such\\lib"), true));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0],
              "Error\r\ncannot create library path\r\n" + core::ToFsPath(P("no\\such\\lib")));
    // A failed run must not replace the remembered library path.
    EXPECT_EQ(core::Settings().OrganizerLibraryPath, "unchanged");

    // Now the library can be made, so the search folder is the only cause of failure. Neither
    // failed run may leave a log file.
    EXPECT_FALSE(organizer.Run(P("nowhere"), Lib(), true));
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[1], "search path does not exists\r\n" + core::ToFsPath(P("nowhere")));
    EXPECT_FALSE(core::FileExists(OrganizerLogFile()));
}

TEST(OrganizerNames, GenreFolderNames) {
    MakerServices().Use(nullptr);
    // Characters that cannot stand in a folder name turn into blanks, dots and blanks at the ends
    // go, and letters become small: "../x/y" loses its leading dots and slash, and the inner slash
    // becomes the blank in "x y". An empty result means that the book stays where it is.
    const std::pair<const char*, const char*> cases[] = {
        {"Fantasy", "fantasy"},
        {"  Science Fiction ", "science fiction"},
        {"..\\..\\evil", "evil"},
        {"../x/y", "x y"},
        {"a:b|c", "a b c"},
        {"..", ""},
        {" . ", ""},
        {"<poetry>", "poetry"},
    };
    for (const auto& [genre, folder] : cases) EXPECT_EQ(GenreFolderName(genre), folder) << genre;
}

}  // namespace
}  // namespace bookdoc

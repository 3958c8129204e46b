/*
 * Checks how genre and language lists move between memory and disk, and how edits to them behave.
 * Two kinds of list are covered: GenreBox with its CR-separated .gen files, and MakerList with its
 * CR LF .dat files. Tests write a file, load it into a list, change it through the editing
 * functions and compare list, box text and saved bytes. Messages go to a scripted box, so their
 * wording and order can be checked too.
 */
#include <unistd.h>

#include "bookdoc/GenreLists.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/BookSession.h"
#include "core/ScriptedMsgBox.h"

using namespace bookdoc;
using bookdoc::fixture::BookdocTest;

namespace {

// Creates the genre folder before a test writes into it and routes messages to the member box. The
// messages member is a reference to the box's own vector, so clearing it clears the recorded
// messages.
class GenreLists : public BookdocTest {
  protected:
    core::ScriptedMsgBox box;
    std::vector<std::string>& messages = box.Messages;
    GenreLists() {
        core::MakeDir(GenreFilesFolder());
        core::SetMsgBoxHost(&box);
    }
    // Unhooks the box while it still exists, as members are destroyed after this body.
    ~GenreLists() override { core::SetMsgBoxHost(nullptr); }
    using List = std::vector<std::string>;
};

TEST_F(GenreLists, LoadingGenreFiles) {
    // CR ends an entry and does not merely separate two, so text after the last CR is lost. Blanks
    // are squeezed within an entry, but LF is not treated as a blank, which is why CR LF files
    // leave it at the start of the next genre.
    struct Case {
        const char* what;
        std::string file;
        List genres;
    } cases[] = {
        {"each genre ends with CR", "drama\rpoetry\r", {"drama", "poetry"}},
        {"the piece after the last CR is dropped", "drama\rpoetry", {"drama"}},
        {"blanks squeezed and trimmed, empty pieces skipped",
         "  sci   fi \r   \r\rdrama\r",
         {"sci fi", "drama"}},
        {"CR LF leaves the LF at the start", "drama\r\npoetry\r\n", {"drama", "\npoetry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("GenreFiles\\t.gen", c.file);
        // Starts with old content to show that loading replaces the list instead of adding to it.
        // With false as last argument the text becomes the first genre.
        GenreBox box{"typed", {"old"}};
        LoadGenreList(GenreFilePath("t.gen"), box, false);
        EXPECT_EQ(box.List, c.genres);
        EXPECT_EQ(box.Text, c.genres.front());
    }
    GenreBox box{"typed", {"old"}};
    LoadGenreList(GenreFilePath("missing.gen"), box, true);
    // A missing file still empties the list, but the typed text survives.
    EXPECT_TRUE(box.List.empty());
    EXPECT_EQ(box.Text, "typed");
}

// A list file over the limit (here a book chosen by mistake) is refused from
// its size with a message naming it; one at the limit is read.
TEST_F(GenreLists, ListFilesOverTheLimitAreRefusedWithAMessage) {
    // truncate extends the empty file to the wanted size without writing data, so a large file
    // costs almost nothing. It is a system call and needs the file system's form of the path.
    auto sparse = [&](const std::string& path, uint64_t size) {
        Write(path, "");
        ASSERT_EQ(::truncate(core::ToFsPath(P(path)).c_str(), static_cast<off_t>(size)), 0);
    };
    sparse("GenreFiles\\big.gen", MaxListFileBytes + 1);
    sparse(MakerGenresFile, MaxListFileBytes + 1);
    GenreBox genres{"typed", {"old"}};
    // The lambda stands in for the file dialog and returns the chosen path.
    ImportGenreFile(
        genres, [&](const std::string&, const std::string&) { return GenreFilePath("big.gen"); });
    MakerList maker;
    LoadMakerGenres(maker);
    // A refused file leaves the list empty; the old entries are not kept.
    EXPECT_TRUE(genres.List.empty());
    EXPECT_TRUE(maker.Items.empty());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "the file is larger than 1 MB and is not opened: " +
                               core::ToFsPath(GenreFilePath("big.gen")));
    EXPECT_NE(messages[1].find(MakerGenresFile), std::string::npos);

    messages.clear();
    // The limit itself is still allowed: only a size above it brings a message.
    sparse("GenreFiles\\big.gen", MaxListFileBytes);
    LoadGenreList(GenreFilePath("big.gen"), genres, false);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GenreLists, SavingGenreFiles) {
    const std::string path = GenreFilePath(RocketGenresFile);
    // Saving cleans more than loading does: a leading LF is removed, and a line break inside an
    // entry becomes one blank, so "a\r\nb" is stored as "a b". Each entry ends with CR.
    SaveGenreList(path, {"", {"  crime   story  ", "", "\npoetry", "a\r\nb"}});
    EXPECT_EQ(Read("GenreFiles\\RocketGenres.gen"), "crime story\rpoetry\ra b\r");

    // An empty list deletes the file written above. A list holding only blanks counts as empty and
    // creates none.
    SaveGenreList(path, {"", {}});
    EXPECT_FALSE(core::FileExists(path));
    SaveGenreList(path, {"", {"   ", ""}});
    EXPECT_FALSE(core::FileExists(path));
    GenreBox box{"x", {"y"}};
    LoadGenreList(path, box, false);
    EXPECT_TRUE(box.List.empty());
}

TEST_F(GenreLists, BookGenreTakesTheBox) {
    FcHeaderFields boxes;
    boxes.Genre = "poetry";
    Write("book.html0", MakeFcFileHeader(boxes, false) + "<P>");
    core::Session().InputPath = P("book.html0");
    core::Session().BookGenre = "";
    Write("GenreFiles\\LrfGenres.gen", "drama\r");
    GenreBox box;
    // With true the book's genre wins over the first entry. It fills the text only and is not
    // added to the list.
    LoadGenreList(GenreFilePath(LrfGenresFile), box, true);
    EXPECT_EQ(box.Text, "poetry");
    EXPECT_EQ(box.List, List{"drama"});

    // The order of choice is the genre in the header of an own book file, then the session's
    // genre, then whatever the box already holds.
    struct Case {
        const char* what;
        std::string input, currentGenre, expected;
    } cases[] = {
        {"own book file", P("book.html0"), "current", "poetry"},
        {"other book: the current genre", P("book.htm"), "current", "current"},
        {"nothing known: the text stays", P("book.htm"), "", "typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::Session().InputPath = c.input;
        core::Session().BookGenre = c.currentGenre;
        GenreBox b{"typed", {}};
        SetGenreBoxFromBook(b);
        EXPECT_EQ(b.Text, c.expected);
    }
}

TEST_F(GenreLists, AddRemoveAndHotKeys) {
    GenreBox box{" novel ", {"Novel", "drama"}};
    GenreComboHotKeys(45, 4, box);  // Alt+Insert: letter case counts here
    EXPECT_EQ(box.List, (List{"novel", "Novel", "drama"}));
    // The same spelling is now in the list, so a second add changes nothing.
    GenreComboHotKeys(45, 4, box);
    EXPECT_EQ(box.List.size(), 3u);
    GenreComboHotKeys(45, 0, box);  // Insert without Alt
    // Removes the entry equal to the text, then shows the new first entry in the box.
    GenreComboHotKeys(46, 4, box);  // Alt+Delete
    EXPECT_EQ(box.List, (List{"Novel", "drama"}));
    EXPECT_EQ(box.Text, "Novel");

    box.Text = "  ";
    EXPECT_FALSE(IsGenreInList(box.Text, box));
    AddGenreToList(box);  // an empty entry goes in; saving drops it
    EXPECT_EQ(box.List.front(), "");
    RemoveGenreFromList(box);  // empty text: nothing happens
    EXPECT_EQ(box.List.size(), 3u);
    box.Text = "satire";
    GenreComboHotKeys(46, 4, box);  // a text not in the list: nothing happens
    EXPECT_EQ(box.List.size(), 3u);
    EXPECT_EQ(box.Text, "satire");
}

TEST_F(GenreLists, ImportAsksForAGenFile) {
    Write("GenreFiles\\other.gen", "horror\r");
    GenreBox box{"", {"drama"}};
    std::string filter, folder;
    ImportGenreFile(box, [&](const std::string& f, const std::string& d) {
        filter = f;
        folder = d;
        return GenreFilePath("other.gen");
    });
    EXPECT_EQ(filter, "Foliocrafter Genre File (*.gen)|*.gen|");
    EXPECT_EQ(folder, GenreFilesFolder());
    EXPECT_EQ(box.List, List{"horror"});
    // An empty path means the dialog was cancelled, and the list stays as it was.
    ImportGenreFile(box, [](const std::string&, const std::string&) { return std::string(); });
    EXPECT_EQ(box.List, List{"horror"});
}

TEST_F(GenreLists, MakerListsDefaultsAndFiles) {
    MakerList genres, langs;
    OpenMakerLists(genres, langs);
    EXPECT_EQ(genres.Items.size(), 12u);
    EXPECT_EQ(genres.Items.front(), "art");
    EXPECT_EQ(genres.Items.back(), "animals");
    EXPECT_EQ(langs.Items, DefaultMakerLanguages());
    // Opening without files already writes the defaults to disk, before any close.
    EXPECT_EQ(Read("FcLanguages.dat"),
              "auto\r\nEnglish\r\nRussian\r\nFrench\r\nSpanish\r\nGerman\r\nPolish\r\nCzech\r\n");

    Write("FcGenres.dat", "  one \r\n\r\ntwo\r\n");
    MakerList g2, l2;
    OpenMakerLists(g2, l2);
    EXPECT_EQ(g2.Items, (List{"one", "two"}));

    // Closing with an empty list removes its file.
    g2.Items.clear();
    CloseMakerLists(g2, l2);
    EXPECT_FALSE(Exists("FcGenres.dat"));
    MakerGenresDefault(g2);
    EXPECT_EQ(g2.Items, DefaultMakerGenres());
}

TEST_F(GenreLists, MakerListEvents) {
    MakerList genres{"", {"art", "fantasy", "novel"}, {}};
    MakerGenreAdd(genres);
    // A click with false copies the entry to the box and moves it to the front. With true, as
    // below, the box is emptied and the order stays.
    MakerListClick(genres, 2, false);
    EXPECT_EQ(genres.BoxText, "novel");
    EXPECT_EQ(genres.Items, (List{"novel", "art", "fantasy"}));
    MakerListClick(genres, 1, true);
    EXPECT_EQ(genres.BoxText, "");

    // Here the comparison ignores letter case, unlike the genre combo's, so Fantasy counts as a
    // duplicate of fantasy.
    genres.BoxText = " Fantasy ";
    MakerGenreAdd(genres);
    EXPECT_EQ(genres.Items, (List{"novel", "art", "fantasy"}));
    genres.BoxText = "Horror";
    MakerGenreAdd(genres);
    EXPECT_EQ(genres.Items.front(), "Horror");

    MakerList langs{"ENGLISH", {"English"}, {}};
    MakerLanguageAdd(langs);
    EXPECT_EQ(langs.Items, List{"English"});

    // The flags run parallel to Items, now Horror, novel, art, fantasy, so the first two go. The
    // removal also clears the selection, which is why the second call reports that nothing is
    // selected.
    genres.Selected = {true, true, false, false};
    MakerListRemove(genres);
    EXPECT_EQ(genres.Items, (List{"art", "fantasy"}));
    MakerListRemove(genres);

    EXPECT_EQ(messages,
              (List{"no word in the \"genre\" box - nothing added",
                    "the word Fantasy is already in the list", "ENGLISH is already in the list",
                    "nothing selected - nothing removed"}));
    core::Settings().RusHelp = true;
    messages.clear();
    langs.BoxText = "";
    MakerLanguageAdd(langs);
    EXPECT_EQ(messages, List{"нет слова в поле \"language\" - ничего не добавлено"});
}

}  // namespace

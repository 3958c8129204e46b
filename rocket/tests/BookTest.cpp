/*
 * Makes whole Rocket books without a window and reads the containers back to check their entries,
 * flags and texts. Request gives a complete order, MakeRbBook carries it out, and ReadContainer
 * unpacks the file for comparison. The message box of the fixture answers from a prepared list and
 * records what it was asked, so answers are set before the export and messages are counted after
 * it. MakeRbBook may change the request it is given, which is why tests build a fresh one for a
 * further export.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/HeardSounds.h"
#include "core/StringHelpers.h"
#include "importers/RbImport.h"
#include "rocket/RocketBook.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using rockettest::RocketTest;

// One container entry as the tests compare it, independent of the file it came from.
struct Entry {
    std::string Name;
    uint32_t Flags = 0;
    std::string Bytes;  // decompressed when stored compressed
};

// Uses expectations that do not stop the test, so one bad entry is reported by name and the
// remaining ones are still read.
std::vector<Entry> ReadContainer(const std::string& path) {
    const std::string container = core::ReadWholeFile(path);
    std::vector<bookdoc::RbEntry> table;
    EXPECT_TRUE(bookdoc::ReadRbTable(container, table)) << path;
    std::vector<Entry> out;
    for (const bookdoc::RbEntry& e : table) {
        std::string_view bytes;
        EXPECT_TRUE(bookdoc::RbEntryBytes(container, e, bytes)) << e.Name;
        // The bytes are a view into the container text, which ends with this function, so they are
        // copied. For a compressed entry the copy is then replaced by the unpacked text.
        Entry entry{e.Name, e.Flags, std::string(bytes)};
        if (e.Flags & bookdoc::RbFlagCompressed) {
            EXPECT_TRUE(bookdoc::UncompressChunked(bytes, entry.Bytes)) << e.Name;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// Keeps the order of the container, so a comparison with a list checks the order as well as the
// names.
std::vector<std::string> Names(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.Name);
    return names;
}

class BookTest : public RocketTest {
  protected:
    // Saves without a preview by default; a test changes just the fields it is about.
    rocket::RocketBookRequest Request() {
        rocket::RocketBookRequest r;
        r.TitleBox = "Grey Roads";
        r.AuthorBox = "Anna Winter";
        r.GenreBox = "prose";
        r.SaveFile = true;
        r.ShowPreview = false;
        r.OutputPath = folder_ / "rb\\Grey Roads.rb";
        return r;
    }
    // A program that writes its arguments and working folder into `record`.
    std::string FakeProgram(const std::string& folder, const std::string& name) {
        core::MakeDir(folder);
        const std::string path = core::JoinPath(folder, name);
        const std::string record = core::ToFsPath(core::JoinPath(folder, "record"));
        // The quotes keep a folder name with a space, such as "eBook Librarian", in one piece for
        // the shell.
        const std::string part = "'" + record + ".tmp'";
        // The record is written under a temporary name and renamed at the end. WaitForRecord looks
        // only for the file's existence, so without the rename it could read a half-written
        // record. printf repeats its format for further arguments, so each one ends in "|".
        EXPECT_TRUE(core::WriteWholeFile(path, "#!/bin/sh\nprintf '%s|' \"$@\" > " + part +
                                                   "\npwd >> " + part + "\nmv " + part + " '" +
                                                   record + "'\n"));
        // A file just written is not normally executable, and the program could not be started
        // without this.
        std::filesystem::permissions(core::ToFsPath(path), std::filesystem::perms::owner_all);
        return path;
    }
    // The record of a started program, waited for with a generous bound.
    static std::string WaitForRecord(const std::string& folder) {
        const std::string record = core::JoinPath(folder, "record");
        // At most 1000 waits of 20 ms, about 20 seconds. A record that is already there is read
        // without waiting.
        for (int i = 0; i < 1000 && !core::FileExists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return core::ReadWholeFile(record);
    }
};

TEST_F(BookTest, InfoFileLines) {
    // Blanks around the title are cut. A genre of nothing but a space, a tab and the no-break
    // space 0xA0 counts as empty, so the ISBN line stays bare, without "genre: ".
    const rocket::RocketBookFields plain = rocket::MakeBookFields(" T ", "A", " \t\xA0 ", false);
    const std::string info = rocket::RocketInfoText(plain, "FcRbBook.html", "");
    // A pattern, because the 17 characters of the book's address are not known beforehand.
    // regex_match must cover the whole text, so it also proves that there is no menu line and no
    // line end after the last line.
    const std::regex shape(
        "COMMENT=Info file for the following eBook\nTITLE=T\nAUTHOR=A\nISBN=\n"
        "BODY=FcRbBook.html\nURL=ebook:fc-[0-9a-z]{17}\nGENERATOR=Foliocrafter\n"
        "TYPE=2\nVersion=1\nPARSE=1\nOUTPUT=1");
    EXPECT_TRUE(std::regex_match(info, shape)) << info;

    // An empty title and author are written as "unknown", and a menu name adds the MENUMARK line
    // between GENERATOR and TYPE.
    const rocket::RocketBookFields genre = rocket::MakeBookFields("", "", "prose", false);
    const std::string withMenu = rocket::RocketInfoText(genre, "FcRbBook.html", "FcRbMenu.html");
    EXPECT_NE(withMenu.find("TITLE=unknown\nAUTHOR=unknown\nISBN=genre: prose\n"),
              std::string::npos);
    EXPECT_NE(withMenu.find("GENERATOR=Foliocrafter\nMENUMARK=FcRbMenu.html\nTYPE=2"),
              std::string::npos);
    EXPECT_NE(withMenu.back(), '\n');

    // "Проза" in code page 1251, kept by the Russian system, transliterated otherwise.
    const std::string prose = "\xCF\xF0\xEE\xE7\xE0";
    // The last argument chooses the Russian form: the genre keeps its bytes and gets a Russian
    // label. With false the same bytes give "genre: Proza".
    const rocket::RocketBookFields russian = rocket::MakeBookFields("t", "a", prose, true);
    EXPECT_EQ(russian.GenreLine, "\xE6\xE0\xED\xF0: " + prose);
    EXPECT_NE(rocket::RocketInfoText(russian, "p", "").find("ISBN=\xE6\xE0\xED\xF0: " + prose),
              std::string::npos);
    EXPECT_EQ(rocket::MakeBookFields("t", "a", prose, false).GenreLine, "genre: Proza");
}

TEST_F(BookTest, ParagraphIndentBox) {
    // Numbers are held between 0 and 6: "9" gives 6 and "-1" gives 0. Halves go to the even
    // neighbour, so "2.5" gives 2 and "3.5" gives 4. Text without a number gives 2, and so does
    // "99999", which is not cut down to 6.
    const std::pair<const char*, int> cases[] = {{"9", 6},   {"abc", 2}, {"-1", 0}, {"2.5", 2},
                                                 {"3.5", 4}, {" 4 ", 4}, {"", 2},   {"99999", 2}};
    for (const auto& [text, indent] : cases)
        EXPECT_EQ(rocket::ParseParagraphIndent(text), indent) << text;
}

TEST_F(BookTest, MadeBookReadsBack) {
    UseFixtureBook();
    core::Settings().WinPlaySounds = 1;
    std::vector<std::string> sounds;
    // Takes the sounds in place of a player and answers true for each, so they can be counted.
    core::PlayedSounds played{[&](const std::string& wav) {
        sounds.push_back(wav);
        return true;
    }};
    rocket::RocketBookRequest request = Request();
    request.ParIndentText = "9";
    const rocket::RocketBookResult result = rocket::MakeRbBook(request);
    EXPECT_TRUE(result.Ran && result.ContainerMade && result.Saved);
    // A saved book leaves the window open; the export that neither saves nor previews, tested
    // further down, asks for it to be closed.
    EXPECT_FALSE(result.CloseWindow);
    // The typed "9" is stored as 6, the same indent used below to build the page for comparison.
    EXPECT_EQ(core::Settings().ParIndent, 6);
    EXPECT_EQ(sounds.size(), 1u);
    // The work folder is removed and the export marked as ended, so the next one can start.
    EXPECT_FALSE(core::FolderExists(TmpOut()));
    EXPECT_FALSE(core::ExportRunning());
    // The book's broken picture stays out, named with the saved book.
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_NE(box_.Messages[0].find("broken.png (not a picture this program reads)"),
              std::string::npos)
        << box_.Messages[0];

    const std::vector<Entry> entries = ReadContainer(request.OutputPath);
    // Two anchors, one of them with a text: the menu comes last.
    EXPECT_EQ(Names(entries),
              (std::vector<std::string>{"FcRbBook.info", "FcRbBook.html", "FcRbBook.hidx",
                                        "im__1.png", "FcRbMenu.html", "FcRbMenu.hidx"}));
    ASSERT_EQ(entries.size(), 6u);
    // The info entry has a flag of its own, the page is stored compressed, and the index and the
    // picture are stored as they are.
    EXPECT_EQ(entries[0].Flags, bookdoc::RbFlagInfo);
    EXPECT_EQ(entries[2].Flags, 0u);
    EXPECT_EQ(entries[3].Flags, 0u);
    // A PNG file carries these three letters from its second byte on.
    EXPECT_EQ(entries[3].Bytes.substr(1, 3), "PNG");
    EXPECT_EQ(entries[1].Flags, bookdoc::RbFlagCompressed);

    // The stored page is the page the book gives, with its menu lines.
    rocket::RocketPageOptions options;
    options.ParagraphIndent = 6;
    // The export removed this folder when it ended, so it is made again before the page is built a
    // second time.
    core::MakeDir(TmpOut());
    rocket::RocketPage page = rocket::BuildRocketHtml(
        ReadData("book.html0"), rocket::MakeBookFields("Grey Roads", "Anna Winter", "prose", false),
        options);
    rocket::RocketWorkPaths paths = rocket::WorkPathsIn(folder_ / "again");
    core::MakeDir(folder_ / "again");
    // Comes before the comparisons, because the stored page includes the menu's lines. The names
    // it returns are needed for the index text as well.
    const std::string names = rocket::RocketFcMakeGoToMenu(page.Text, paths, false);
    EXPECT_EQ(entries[1].Bytes, page.Text);
    EXPECT_EQ(entries[2].Bytes, rocket::HidxText(page.Text, names));
    ExpectGolden("book.hidx", entries[2].Bytes);
    EXPECT_NE(entries[0].Bytes.find("MENUMARK=FcRbMenu.html"), std::string::npos);
    EXPECT_NE(entries[1].Bytes.find("The first paragraph of the book"), std::string::npos);
}

TEST_F(BookTest, BooksWithoutMenuOrCoverAndWithCover) {
    // No anchor and no picture, so the container is down to its three basic entries.
    UseBook("<DIV>Plain text</DIV>");
    MakePicture(folder_ / "cover.png", 120, 160);
    rocket::RocketBookRequest request = Request();
    EXPECT_TRUE(rocket::MakeRbBook(request).ContainerMade);
    EXPECT_EQ(Names(ReadContainer(request.OutputPath)),
              (std::vector<std::string>{"FcRbBook.info", "FcRbBook.html", "FcRbBook.hidx"}));

    // Made again with its cover: the person says to replace the first book.
    request = Request();
    request.Page.CoverFile = folder_ / "cover.png";
    request.Page.CoverWidthText = "150";
    // "yes" replaces the book that the first export left at the same path.
    box_.Answers = {{"yes", 0}};
    EXPECT_TRUE(rocket::MakeRbBook(request).Saved);
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_NE(box_.Messages[0].find("is there already"), std::string::npos);
    const std::vector<Entry> entries = ReadContainer(request.OutputPath);
    // The cover is the fourth entry, stored under a name of its own and not that of its file.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"FcRbBook.info", "FcRbBook.html",
                                                        "FcRbBook.hidx", "im__0c.png"}));
    EXPECT_NE(entries[1].Bytes.find("<DIV ALIGN=\"CENTER\"><IMG SRC=\"im__0c.png\"></DIV>"),
              std::string::npos);
}

// A book there already stays unless the person says otherwise: kept, or
// the new one beside it under a name of its own.
TEST_F(BookTest, ABookThereAlreadyIsKeptUnlessThePersonSaysOtherwise) {
    UseBook("<DIV>Plain text</DIV>");
    rocket::RocketBookRequest request = Request();
    // The folder has to exist before the old book can be written into it.
    core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, request.OutputPath));
    core::WriteWholeFile(request.OutputPath, "the book made before");
    // An empty answer chooses neither button, and the old book stays.
    box_.Answers = {{"", 0}};
    const rocket::RocketBookResult kept = rocket::MakeRbBook(request);
    EXPECT_FALSE(kept.Saved);
    EXPECT_EQ(core::ReadWholeFile(request.OutputPath), "the book made before");
    request = Request();
    box_.Answers = {{"no", 0}};
    box_.Shown.clear();
    // Copied first, because the export writes the new name back into request.OutputPath when the
    // answer is "no".
    const std::string asked = request.OutputPath;
    EXPECT_TRUE(rocket::MakeRbBook(request).Saved);
    EXPECT_NE(request.OutputPath, asked);
    EXPECT_EQ(Names(ReadContainer(request.OutputPath)).size(), 3u);
    EXPECT_EQ(core::ReadWholeFile(asked), "the book made before");
}

TEST_F(BookTest, NothingSavedOrPreviewedNoBookLeft) {
    UseFixtureBook();
    rocket::RocketBookRequest request = Request();
    // The container is still made, but with neither a copy nor a preview wanted nothing of it
    // remains, and the result asks for the window to be closed.
    request.SaveFile = false;
    const rocket::RocketBookResult result = rocket::MakeRbBook(request);
    EXPECT_TRUE(result.ContainerMade);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(result.CloseWindow);
    EXPECT_FALSE(core::FileExists(request.OutputPath));
    EXPECT_FALSE(core::FolderExists(TmpOut()));

    // The preview page is made from the container.
    request = Request();
    request.ShowPreview = true;
    EXPECT_TRUE(rocket::MakeRbBook(request).PreviewReady);
    EXPECT_EQ(rocket::Rocket().RbPreviewTitle, "Grey Roads");
    // Read from the preview's own page, so this checks the text after its way through the
    // container and back.
    EXPECT_NE(core::ReadWholeFile(importers::RbPreview().PagePath).find("The first paragraph"),
              std::string::npos);
}

TEST_F(BookTest, FailedCopyIsToldAndNotSaved) {
    UseFixtureBook();
    rocket::RocketBookRequest request = Request();
    // The export does not create the missing folders, so the container is made and the copy fails.
    request.OutputPath = folder_ / "no\\such\\folder\\book.rb";
    const rocket::RocketBookResult result = rocket::MakeRbBook(request);
    EXPECT_TRUE(result.ContainerMade);
    EXPECT_FALSE(result.Saved);
    // One message although the fixture's book has a broken picture: that picture is named only
    // with a saved book.
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_NE(box_.Messages[0].find(request.OutputPath), std::string::npos);

    // A second export meanwhile does nothing.
    const core::ExportRun other;
    EXPECT_FALSE(rocket::MakeRbBook(request).Ran);
}

TEST_F(BookTest, FontQuestionStopsOrGoesOnWithoutHyphenation) {
    UseFixtureBook();
    // One answer for each of the two exports, taken in order: "yes" stops the first, "no" lets the
    // second go on without hyphenation.
    box_.Answers = {{"yes", 0}, {"no", 0}};
    rocket::RocketBookRequest request = Request();
    request.Page.HypHard = true;
    const rocket::RocketBookResult stopped = rocket::MakeRbBook(request);
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0].rfind("eBook fonts are not found\r\n", 0), 0u);
    EXPECT_EQ(box_.Shown[0].FirstButton, "no");
    EXPECT_EQ(box_.Shown[0].SecondButton, "yes");
    // Stopping also asks for "hyphenate" to be unticked and the window closed, and no container or
    // work folder is left.
    EXPECT_TRUE(stopped.Stopped && stopped.UntickHyphenate && stopped.CloseWindow);
    EXPECT_FALSE(stopped.ContainerMade);
    EXPECT_FALSE(core::FileExists(request.OutputPath));
    EXPECT_FALSE(core::FolderExists(TmpOut()));

    request = Request();
    request.Page.HypHard = true;
    const rocket::RocketBookResult goneOn = rocket::MakeRbBook(request);
    EXPECT_FALSE(goneOn.Stopped);
    EXPECT_TRUE(goneOn.UntickHyphenate && goneOn.ContainerMade);
    // The export cleared the option in the request itself, so the page was built without
    // hyphenation.
    EXPECT_FALSE(request.Page.HypHard);

    // With fonts there is no question.
    request = Request();
    request.Page.HypHard = true;
    // Marks the fonts as present, which skips the question, and UseRocketFont supplies one to
    // measure the lines with.
    request.FontsAvailable = true;
    UseRocketFont();
    EXPECT_TRUE(rocket::MakeRbBook(request).ContainerMade);
    // (Each saved book also names the fixture's broken picture.)
    const auto questions = std::count_if(box_.Messages.begin(), box_.Messages.end(), [](auto& m) {
        return m.rfind("eBook fonts are not found\r\n", 0) == 0;
    });
    // The messages of all three exports are in the list, so two questions mean that the third
    // export asked none.
    EXPECT_EQ(questions, 2);
}

TEST_F(BookTest, LibrariansGetTheBook) {
    UseBook("<DIV>Plain text</DIV>");
    const std::string rocketFolder = folder_ / "RocketLibrarian";
    const std::string ebookFolder = folder_ / "eBook Librarian";
    core::Settings().RocketLibrarianPath = FakeProgram(rocketFolder, "RocketLibrarian.exe");
    core::Settings().EbookLibrarianPath = FakeProgram(ebookFolder, "eBookLibrarian.exe");
    rocket::RocketBookRequest request = Request();
    // Both librarians are asked for, but the book goes to the eBook librarian alone: the other
    // folder gets no copy.
    request.RunLibrarian = request.RunEbookLibrarian = true;
    rocket::MakeRbBook(request);
    const std::string record = WaitForRecord(ebookFolder);
    // The program is started in its own folder with the bare name of the copy. The record is
    // therefore "rb_00.rb|" followed by that folder and a line end.
    EXPECT_EQ(record, "rb_00.rb|" + core::ToFsPath(ebookFolder) + "\n");
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(ebookFolder, "rb_00.rb")),
              core::ReadWholeFile(request.OutputPath));
    EXPECT_FALSE(core::FileExists(core::JoinPath(rocketFolder, "rb_00.rb")));
    EXPECT_TRUE(box_.Messages.empty());

    // A missing program is named; a copy that cannot be made starts nothing.
    core::Settings().EbookLibrarianPath = folder_ / "gone\\eBookLibrarian.exe";
    // The second argument stands for the Rocket librarian and the third for the eBook librarian,
    // whose program is now missing.
    EXPECT_FALSE(rocket::LoadRbToLibrarian(request.OutputPath, false, true));
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_EQ(box_.Messages[0],
              "cannot load rb-file to Librarian:\r\neBookLibrarian.exe is not found");
    // A folder under the name of the copy blocks it, and the file written inside keeps that folder
    // from being removed as an empty one.
    core::MakeDir(core::JoinPath(rocketFolder, "rb_00.rb"));
    core::WriteWholeFile(core::JoinPath(core::JoinPath(rocketFolder, "rb_00.rb"), "x"), "x");
    EXPECT_FALSE(rocket::LoadRbToLibrarian(request.OutputPath, true, false));
    ASSERT_EQ(box_.Messages.size(), 2u);
    EXPECT_NE(box_.Messages[1].find(rocketFolder), std::string::npos);
    EXPECT_FALSE(core::FileExists(core::JoinPath(rocketFolder, "record")));
    // Neither chosen: nothing happens.
    EXPECT_FALSE(rocket::LoadRbToLibrarian(request.OutputPath, false, false));
    EXPECT_EQ(box_.Messages.size(), 2u);
}

TEST_F(BookTest, PageImageBook) {
    // The page is not part of the call: it must already lie in the work folder under this name
    // when the container is made.
    ASSERT_TRUE(core::WriteWholeFile(core::JoinPath(TmpOut(), "FcRbBook.html"),
                                     "<HTML><BODY><IMG SRC=\"p1.png\"><BR></BODY></HTML>"));
    // The pictures count from 1, so place 0 is a blank that is skipped.
    std::vector<std::string> pictures = {""};
    for (int i = 1; i <= 5; ++i) {
        pictures.push_back(core::JoinPath(TmpOut(), "p" + std::to_string(i) + ".png"));
        MakePicture(pictures.back(), 20, 30);
    }
    pictures.push_back("");  // upper bound 6, not used
    rocket::PageImageBook book{"Pages", "", false, folder_ / "pages.rb"};
    EXPECT_TRUE(rocket::MakeRbFileWithFc_BookImg(pictures, book));
    const std::vector<Entry> entries = ReadContainer(book.OutputPath);
    // Info, page and index come first and the five pictures after them, p1 at place 3 and p5 at
    // place 7. The page shows only p1, so the pictures are taken from the list and not from the
    // page.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[3].Name, "p1.png");
    EXPECT_EQ(entries[7].Name, "p5.png");
    EXPECT_NE(entries[0].Bytes.find("AUTHOR=unknown\nISBN=\nBODY="), std::string::npos);
    // The page has no anchors, so its index has no names section.
    EXPECT_EQ(entries[2].Bytes.find("[names"), std::string::npos);

    // Without its page the container is not made: the user is told which
    // file, and no sound says it was.
    core::Settings().WinPlaySounds = 1;
    int sounds = 0;
    core::PlayedSounds played{[&](const std::string&) { return ++sounds > 0; }};
    // Takes away the page together with the pictures, so the second call has nothing to pack.
    core::FileOperation(core::FaDeleteFolderTree, TmpOut());
    EXPECT_FALSE(rocket::MakeRbFileWithFc_BookImg(pictures, book));
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_NE(box_.Messages[0].find("FcRbBook.rb"), std::string::npos);
    EXPECT_EQ(sounds, 0);
}

}  // namespace

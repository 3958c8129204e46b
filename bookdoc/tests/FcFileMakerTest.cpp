/*
 * Drives FcFileMaker the way a window would: a test fills the boxes in maker.B, calls a method
 * such as MakeFcFileName or SaveFcFile, then reads back the same boxes and the files on disk.
 * FileSavedB is both input and output, taking a bare name before a save and holding the full path
 * after it. Session, settings and book maker state are shared by the whole process, so the fixture
 * resets them around a test. Expected texts are exact, including indents and line ends.
 */
#include <gtest/gtest.h>

#include <regex>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/FcFileMaker.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace bookdoc {
namespace {

// The test data path is in the file system's form, while ReadWholeFile is given paths in the
// program's own form, hence the conversion.
std::string Fixture(const std::string& name) {
    return core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/maker/" + name));
}

class MakerTest : public fixture::BookdocTest {
  protected:
    // The resets come first so that nothing from an earlier test remains when the book folder,
    // current book and output folder are set. The book and picture are copied under P(), so a test
    // works on copies and not on the stored fixtures.
    MakerTest() {
        core::ResetGlobals();
        core::ResetSettings();
        ResetBookMaker();
        MakerServices().Use(nullptr);
        textlib::RegisterCoreTextServices();
        core::MakeDir(P("book"));
        Write("book\\Book.html0", Fixture("Book.html0"));
        Write("book\\pic.png", Fixture("pic.png"));
        core::Session().BookFolder = P("book");
        core::CurrentBookFile() = P("book\\Book.html0");
        core::Settings().FcFileOutputFolder = P("fc");
    }
    // The FileDoc hook holds this fixture's address and returns a pointer to doc. It is dropped
    // here while doc still exists, because members are destroyed only after this body has run.
    ~MakerTest() override {
        ResetLiveDocHooks();
        ResetBookMaker();
        MakerServices().Use(nullptr);
        core::ResetSettings();
        core::ResetGlobals();
    }
    // The body is read as code page 1251. The hook hands out the address of doc and not a copy, so
    // the maker sees whatever was loaded last.
    void LoadDocument(const std::string& body) {
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
        LiveDocHooks().FileDoc = [this] { return &doc; };
    }
    html::Document doc{1251};
    FcFileMaker maker;
};

TEST_F(MakerTest, OutputFileNames) {
    struct Case {
        const char* name;
        std::string title, author, subtitleBox;
        bool original;
        int latin;
        std::string expected;
    };
    // Author and title here differ from the boxes, so a name built from the document instead of
    // the boxes would show up as x or y.
    LoadDocument(
        "<H2 id=BookAuthor>x</H2><H2 id=BookTitle>y</H2><SPAN id=subtitle><DIV "
        "align=center><FONT>(Quiet Harbour 3)</FONT></DIV></SPAN>");
    // Author words are swapped, Anna Lind giving Lind Anna, and joined to the title by an
    // underscore. The series tag is made of lower-case initials and the number: (Quiet Harbour 3)
    // becomes (qh3). It follows the subtitle box, since the first row has none although the
    // document has a subtitle. A blank title drops the author as well.
    const Case cases[] = {
        {"author and title", "Quiet Harbour", "Anna Lind", "", false, 0, "Lind Anna_Quiet Harbour"},
        {"series tag", "Quiet Harbour", "Anna Lind", "(Quiet Harbour 3)", false, 0,
         "Lind Anna_(qh3) Quiet Harbour"},
        {"no author", " Quiet Harbour ", "", "", false, 0, "Quiet Harbour"},
        {"forbidden characters", "War: \"Peace\"?", "Anna Lind", "", false, 0,
         "Lind Anna_War Peace"},
        {"empty title", "  ", "Anna Lind", "", false, 0, "untitled"},
        {"original file name", "Quiet Harbour", "Anna Lind", "", true, 1, "Book"},
        {"latin", "\xD2\xE8\xF5\xE0\xFF", "\xC0\xED\xED\xE0 \xCB\xE8\xED\xE4", "", false, 1,
         "Lind Anna_Tihaia"},  // the text library's transliteration table
    };
    // One maker serves all rows, so each row sets all four inputs again and nothing carries over
    // from the row before.
    for (const Case& c : cases) {
        maker.B.TitBox = c.title;
        maker.B.AuthBox = c.author;
        maker.B.SubTitBox = c.subtitleBox;
        maker.B.OrigFileNameB = c.original;
        maker.MakeFcFileName(c.latin);
        EXPECT_EQ(maker.B.FileSavedB, c.expected) << c.name;
    }
    // The last row transliterated only the file name; the title box must keep its original bytes.
    EXPECT_EQ(maker.B.TitBox, "\xD2\xE8\xF5\xE0\xFF");
    maker.B.TitBox = "";
    maker.B.OrigFileNameB = false;
    maker.MakeFcFileName(0);
    EXPECT_EQ(maker.B.TitBox, "untitled");

    // While the MultiBook window is open the boxes are emptied and "make" is off.
    BookMaker().MultiBookWindowOpen = true;
    // Gives the annotation some content, so that finding it empty afterwards proves it was
    // cleared.
    maker.B.AbstractT = "text";
    maker.MakeFcFileName(0);
    EXPECT_EQ(maker.B.AuthBox + maker.B.TitBox + maker.B.SubTitBox + maker.B.AbstractT, "");
    EXPECT_FALSE(maker.B.MakeEnabled);
}

TEST(MakerIndent, ParagraphIndentBox) {
    // The second argument, 4, is the fallback for text that is not a number. Numbers are held
    // within 0 to 6, so 9 gives 6 and -2 gives 0. Halves go to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    const std::pair<const char*, int> cases[] = {{"0", 0},   {"6", 6},   {"x", 4}, {"", 4},
                                                 {"2.5", 2}, {"3.5", 4}, {"9", 6}, {"-2", 0}};
    for (const auto& [box, indent] : cases)
        EXPECT_EQ(ParagraphIndentFromBox(box, 4), indent) << box;
}

TEST_F(MakerTest, GoldenPlainAndCompressedSave) {
    maker.B.AuthBox = "Anna Lind";
    maker.B.TitBox = "Quiet Harbour";
    maker.B.GenreBox = " Fantasy ";
    maker.B.LangBox = "English";
    maker.B.RatingB = "8";
    maker.B.AbstractT = "    A town by the sea.";
    maker.B.ParIndB = "2";
    maker.B.CompressB = false;
    maker.MakeFcFileName(0);
    ASSERT_TRUE(maker.SaveFcFile());
    const std::string plainPath = P("fc\\Lind Anna_Quiet Harbour.html0");
    // The save replaces the bare name in the box with the full path, adding the output folder and
    // the extension.
    EXPECT_EQ(maker.B.FileSavedB, plainPath);
    EXPECT_EQ(maker.B.FileSavedL, "file has been saved as");
    // The genre reaches the session trimmed but with its capital, while the entry at the head of
    // the list is in lower case.
    EXPECT_EQ(core::Session().BookGenre, "Fantasy");
    EXPECT_EQ(maker.B.GenresL.Items.front(), "fantasy");
    const std::string golden = Fixture("golden_plain.html0");
    EXPECT_EQ(core::ReadWholeFile(plainPath), golden);

    // The compressed file holds the same header (flag 1) and, unpacked, the
    // same body; the pictures follow it unchanged.
    maker.B.CompressB = true;
    // The first save left a full path in this box; a new bare name keeps the plain file from being
    // the target again.
    maker.B.FileSavedB = "Packed";
    ASSERT_TRUE(maker.SaveFcFile());
    const std::string packed = core::ReadWholeFile(P("fc\\Packed.html0"));
    const size_t headerEnd = golden.find('>') + 1;
    std::string header = golden.substr(0, headerEnd);
    // Offset 9 is the compression flag, the one header byte allowed to differ between the two
    // files.
    header[9] = '1';
    ASSERT_EQ(packed.substr(0, headerEnd), header);
    const size_t blocks = packed.find("<!FcPictureData");
    ASSERT_NE(blocks, std::string::npos);
    std::string body;
    // Only the bytes between the header and the first picture block are the chunked form, so both
    // ends are cut off before unpacking.
    ASSERT_TRUE(
        UncompressChunked(std::string_view(packed).substr(headerEnd, blocks - headerEnd), body));
    const size_t goldenBlocks = golden.find("<!FcPictureData");
    EXPECT_EQ(body, golden.substr(headerEnd, goldenBlocks - headerEnd));
    EXPECT_EQ(packed.substr(blocks), golden.substr(goldenBlocks));
}

TEST_F(MakerTest, SaveNamesAndTheSharedWorkFolder) {
    // Files of other exporters in TmpOut survive the maker.
    core::MakeDir(P("TmpOut"));
    Write("TmpOut\\CompRbData.comp", "rocket work");
    maker.B.TitBox = "Quiet Harbour";
    maker.Open();
    const std::regex untitled("untitled_[0-9]{16}\\.html0");
    struct Case {
        std::string box, file;
    };
    // An empty box gives a generated name even though the title box is filled. A typed folder is
    // dropped in favour of the output folder. A different extension stays and .html0 is added
    // after it, while .HTML0 in capitals already counts as the extension.
    const Case cases[] = {
        {"", ""},
        {"elsewhere\\deep\\Named", "Named.html0"},
        {"notes.txt", "notes.txt.html0"},
        {"BOOK.HTML0", "BOOK.HTML0"},
    };
    for (const Case& c : cases) {
        maker.B.FileSavedB = c.box;
        ASSERT_TRUE(maker.SaveFcFile()) << c.box;
        const std::string name = core::FileOperation(core::FaFileName, maker.B.FileSavedB);
        EXPECT_EQ(core::FileOperation(core::FaFolderPart, maker.B.FileSavedB), P("fc") + "\\");
        if (c.file.empty())
            EXPECT_TRUE(std::regex_match(name, untitled)) << name;
        else
            EXPECT_EQ(name, c.file);
    }
    EXPECT_EQ(Read("TmpOut\\CompRbData.comp"), "rocket work");
    maker.Close();
    EXPECT_FALSE(BookMaker().FcMakerOpen);
}

// Another book saved under a name taken: the one there stays unless the
// person says otherwise; "new name" saves beside it.
TEST_F(MakerTest, AFileThereAlreadyIsReplacedOnlyWhenThePersonSaysSo) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    core::MakeDir(P("fc"));
    Write("fc\\Taken.html0", "another book");
    // One answer is used per save. The empty one gives up the save, and "no" keeps the old file
    // and saves under the next free name, Taken_1.
    box.Answers = {{"", 0}, {"no", 0}};
    maker.B.FileSavedB = "Taken";
    EXPECT_FALSE(maker.SaveFcFile());
    EXPECT_EQ(Read("fc\\Taken.html0"), "another book");
    maker.B.FileSavedB = "Taken";
    EXPECT_TRUE(maker.SaveFcFile());
    EXPECT_EQ(maker.B.FileSavedB, P("fc\\Taken_1.html0"));
    EXPECT_EQ(Read("fc\\Taken.html0"), "another book");
    // Two saves, two questions: no further message may appear.
    ASSERT_EQ(box.Messages.size(), 2u);
    core::SetMsgBoxHost(nullptr);
}

TEST_F(MakerTest, UnreadableBookIsNotSavedEmpty) {
    // No such file is written, so reading the book fails; the save must then report false and
    // leave no output behind.
    core::CurrentBookFile() = P("book\\Missing.html0");
    maker.B.FileSavedB = "Missing";
    EXPECT_FALSE(maker.SaveFcFile());
    EXPECT_FALSE(Exists("fc\\Missing.html0"));
}

TEST_F(MakerTest, HeaderOfTheOpenedFileAndAnnotationOfTheBook) {
    LoadDocument(
        "<H2 id=BookAuthor>Anna Lind</H2><SPAN id=annotation><DIV align=center>"
        "<FONT>Annotation</FONT></DIV><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First "
        "&amp; only.</DIV><DIV align=justify>Second.</DIV></SPAN>");
    FcHeaderFields f;
    f.Genre = "Poetry";
    f.Language = "Russian";
    f.Rating = "7";
    f.Annotation = "stored annotation";
    Write("opened.html0", MakeFcFileHeader(f, false) + "<HTML></HTML>");

    bool found = false;
    // The second argument chooses the annotation's source: true takes the one stored in the
    // header, false the one in the loaded document.
    maker.CheckForFcFileHeader(P("opened.html0"), true, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(maker.B.GenreBox, "Poetry");
    EXPECT_EQ(maker.B.LangBox, "Russian");
    EXPECT_EQ(maker.B.RatingB, "7");
    EXPECT_EQ(maker.B.AbstractT, "    stored annotation");

    // Without the header's annotation the book's own is taken.
    maker.CheckForFcFileHeader(P("opened.html0"), false, found);
    // The centred heading is left out and only the justified blocks are taken. Leading
    // non-breaking spaces give way to a four-space indent, the ampersand entity vanishes together
    // with the doubled space, and each paragraph ends with CR LF.
    EXPECT_EQ(maker.B.AbstractT, "    First only.\r\n    Second.\r\n");

    // A plain book: detected language, the loaded book's genre.
    maker = FcFileMaker{};
    OwnBook().LoadedBookGenre = "adventure";
    maker.CheckForFcFileHeader(P("book\\Book.html0"), false, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(maker.B.LangBox, "English");
    EXPECT_EQ(maker.B.GenreBox, "adventure");
}

TEST_F(MakerTest, AnnotationOfTheKeptDescription) {
    Write("book\\BookDescription.html0",
          "<DIV>Annotation</DIV><DIV align=justify>First &amp; line.</DIV>\r\n<DIV align=justify> "
          "</DIV><DIV align=justify><I>Second</I> line.</DIV><DIV "
          "align=justify><FONT>end</FONT></DIV>");
    // Inner tags are stripped, the blank paragraph is skipped and the closing FONT block is not
    // part of the result.
    EXPECT_EQ(maker.GetFcAbstractFromFb2(), "    First line.\r\n    Second line.\r\n");
    Write("book\\BookDescription.html0", "<DIV>no markers</DIV>");
    EXPECT_EQ(maker.GetFcAbstractFromFb2(), "");
}

}  // namespace
}  // namespace bookdoc

/*
 * Feeds book files built in memory through Html0ToHtml0 and compares the files it writes and the
 * fields it leaves in OwnBook(). A source is a header, a body that may be compressed, and picture
 * blocks behind it. The fixture builds these parts and repeats the load's text preparation to get
 * the expected book text. Result 1 stands for a source with a complete header, 0 for a source
 * taken as plain text, and Html0Failed for a refusal. Session, OwnBook(), the book language and
 * the settings are shared state, so tests set marker values before a call.
 */
#include "bookdoc/BookPages.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookUnpack.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/BookSession.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

using namespace bookdoc;
using bookdoc::fixture::BookdocTest;

namespace {

// Load writes to books\mybook.html0. Tests that need view mode, another output path or the
// returned folder call Html0ToHtml0 directly.
class OwnBookUnpack : public BookdocTest {
  protected:
    // Refers to FcIm__1.png and not to FcIm__2.jpg; the second picture must come out all the same,
    // since the blocks decide what is written, not the text.
    const std::string bookText = "<HTML><BODY><DIV align=justify>\xA0\xA0Text with every byte " +
                                 fixture::PatternBytes(9000).substr(0, 0) +
                                 "</DIV><IMG src=\"FcIm__1.png\">" + std::string(6000, 'w') +
                                 "</BODY></HTML>";
    const std::string description = "<P>kept <SPAN>desc</SPAN></P>";
    // Pictures whose bytes hold brackets and zero bytes.
    const std::string picture1 = fixture::PictureBytes("PNG", 1);
    const std::string picture2 = fixture::PictureBytes("JPEG", 2);

    // The folder and name set here decide where a load writes: the book is
    // BookFolder\BookName.html0, and the description puts "Description" between name and
    // extension.
    OwnBookUnpack() {
        MakeDir("books");
        MakeDir("work");
        core::Session().BookFolder = P("books");
        core::Session().BookName = "mybook";
    }
    void MakeDir(const std::string& rel) { core::MakeDir(P(rel)); }

    FcHeaderFields Boxes() const {
        FcHeaderFields b;
        b.Author = "Author Name";
        b.Title = "The Title";
        b.Genre = "novel";
        b.Language = "English";
        return b;
    }
    // The description travels in a marked SPAN behind the closing HTML tag. The load has to cut it
    // out of the text and store what is inside the SPAN in a file of its own.
    std::string Body() const {
        return bookText + "<SPAN id=Fb2Description>" + description + "</SPAN>";
    }
    std::string Trailer() const {
        return MakePictureDataBlock("FcIm__1.png", picture1) +
               MakePictureDataBlock("FcIm__2.jpg", picture2);
    }
    std::string PlainFile() const { return MakeFcFileHeader(Boxes(), false) + Body() + Trailer(); }
    // The body goes through a file because the writer takes a source path. EXPECT is used since
    // the ASSERT macros return without a value and can't stand in a function that returns a
    // string.
    std::string CompressedFile() {
        Write("src.txt", Body());
        EXPECT_TRUE(WriteCompressedFcFile(P("src.txt"), P("packed.html0"), Trailer(), Boxes()));
        return Read("packed.html0");
    }
    // The body as the load prepares it for the editor.
    static std::string Prepared(std::string text) {
        // Expected texts come from these calls in this order, not from literals, so a change to
        // the load's preparation must be repeated here.
        NormalizeHtml0Markup(text, false);
        FormatHtml0SourceLines(text);
        int32_t limit = 0;
        RemoveEmptyDivs(text, limit);
        return text;
    }
    // The folder is taken by value, so what the call writes back is lost here. The first false
    // chooses load mode.
    int16_t Load(const std::string& rel, std::string folder = "") {
        return Html0ToHtml0(core::Session(), P(rel), P("books\\mybook.html0"), folder, false,
                            false);
    }
    void ExpectNothingWritten() {
        EXPECT_FALSE(Exists("books\\mybook.html0"));
        EXPECT_FALSE(Exists("books\\FcIm__1.png"));
        EXPECT_FALSE(Exists("books\\FcIm__2.jpg"));
        EXPECT_FALSE(Exists("books\\mybookDescription.html0"));
    }
};

TEST_F(OwnBookUnpack, CompressedAndPlainFilesGiveTheSameBook) {
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed);
        Write("in.html0", compressed ? CompressedFile() : PlainFile());
        // The marker value shows in both passes that the genre is really set and isn't left over
        // from an earlier load.
        OwnBook().LoadedBookGenre = "stale";
        EXPECT_EQ(Load("in.html0"), 1);
        EXPECT_EQ(Read("books\\mybook.html0"), Prepared(bookText));
        EXPECT_EQ(Read("books\\FcIm__1.png"), picture1);
        EXPECT_EQ(Read("books\\FcIm__2.jpg"), picture2);
        EXPECT_EQ(Read("books\\mybookDescription.html0"), "<P>kept <SPAN>desc</SPAN></P>");
        EXPECT_EQ(OwnBook().LoadedBookAuthor, "Author Name");
        EXPECT_EQ(OwnBook().LoadedBookTitle, "The Title");
        EXPECT_EQ(OwnBook().LoadedBookGenre, "novel");
        EXPECT_EQ(OwnBook().LoadedBookLanguage, "English");
        EXPECT_EQ(OwnBook().LastReadError, "");
        // Without this the second pass would find the files of the first and pass even if it wrote
        // none.
        core::FileOperation(core::FaDeleteFiles, P("books\\*.*"));
    }
}

// In view mode the pictures and the description land beside the output file, and the header's
// fields don't reach OwnBook().
TEST_F(OwnBookUnpack, ViewModeWritesBesideTheOutputAndKeepsTheBookState) {
    Write("in.html0", CompressedFile());
    std::string folder;
    EXPECT_EQ(Html0ToHtml0(core::Session(), P("in.html0"), P("view\\page.htm"), folder, true, true),
              1);
    // The folder argument is also a result: it returns the output's folder with a closing
    // backslash.
    EXPECT_EQ(folder, P("view") + "\\");
    // The text is compared with the raw body, as view mode leaves out the preparation that a load
    // does.
    EXPECT_EQ(Read("view\\page.htm"), bookText);
    EXPECT_EQ(Read("view\\FcIm__2.jpg"), picture2);
    // The description's name follows the output file: page.htm gives pageDescription.html0.
    EXPECT_EQ(Read("view\\pageDescription.html0"), "<P>kept <SPAN>desc</SPAN></P>");
    EXPECT_EQ(OwnBook().LoadedBookAuthor, "");
    EXPECT_FALSE(Exists("books\\FcIm__1.png"));

    // A plain source in view mode is written with the extension htm.
    Write("plain.html0", "<P>plain</P>");
    EXPECT_EQ(
        Html0ToHtml0(core::Session(), P("plain.html0"), P("view\\other.html0"), folder, true, true),
        0);
    EXPECT_EQ(Read("view\\other.htm"), "<P>plain</P>");
}

TEST_F(OwnBookUnpack, PlainSourceGoesToTheBookFile) {
    // The source's pictures go with it into the book folder.
    core::MakeDir(P("source"));
    Write("source\\pic.png", picture1);
    Write("source\\plain.html0", "<P>plain <IMG src=\"pic.png\"></P>");
    // Differs from the book's own path on purpose: in load mode a plain source goes to the
    // session's book file and this path stays unused.
    std::string output = P("work\\ignored.html0");
    std::string folder;
    EXPECT_EQ(Html0ToHtml0(core::Session(), P("source\\plain.html0"), output, folder, false, false),
              0);
    EXPECT_EQ(Read("books\\mybook.html0"), "<P>plain <IMG src=\"pic.png\"></P>");
    EXPECT_FALSE(Exists("work\\ignored.html0"));
    EXPECT_EQ(Read("books\\pic.png"), picture1);
}

// The cleaner's rules and the book's language count in load mode only; the
// cleaner runs before the language is set, with the code page of the
// header's language.
TEST_F(OwnBookUnpack, CleanUpAndLanguageInLoadModeOnly) {
    // Records the rule, the code page and the language current at the moment of the call, which is
    // how the order of cleaning and language setting becomes visible. It leaves the text alone, so
    // the result still equals Prepared(bookText).
    struct Cleaner : ICleanUpRules {
        std::vector<std::string> calls;
        void ApplyCleanUpFile(const std::string& rule, std::string&, int cp, bool,
                              const std::string&) override {
            calls.push_back("clean " + rule + " " + std::to_string(cp) + " " +
                            textlib::BookLanguage());
        }
    } cleaner;
    // Declared after the cleaner, so it is destroyed before the object it refers to.
    core::UsingImplementer<ICleanUpRules> passed(CleanUpRules(), cleaner);
    OwnBook().ImportCleanUpFile = "rules.fcr";
    Write("in.html0", PlainFile());
    // A marker that is no real language: finding it in the recorded call proves that the cleaner
    // ran before the language was set.
    textlib::BookLanguage() = "none yet";
    EXPECT_EQ(Load("in.html0"), 1);
    const std::string loaded = Read("books\\mybook.html0");
    EXPECT_EQ(loaded, Prepared(bookText));
    const int codePage = textlib::GetCodePageForLanguageName("English", loaded);
    EXPECT_EQ(cleaner.calls, (std::vector<std::string>{"clean rules.fcr " +
                                                       std::to_string(codePage) + " none yet"}));
    EXPECT_EQ(textlib::BookLanguage(), "English");

    // A folder that exists stands in for the book folder and is put back;
    // the language stays.
    cleaner.calls.clear();
    textlib::BookLanguage() = "none yet";
    EXPECT_EQ(Load("in.html0", P("work")), 1);
    EXPECT_EQ(Read("work\\FcIm__1.png"), picture1);
    EXPECT_EQ(core::Session().BookFolder, P("books"));
    // The rules still run with a substitute folder; just the language is left alone.
    EXPECT_EQ(cleaner.calls.size(), 1u);
    EXPECT_EQ(textlib::BookLanguage(), "none yet");

    // A missing folder leaves the book folder and the language is set.
    EXPECT_EQ(Load("in.html0", P("nowhere")), 1);
    EXPECT_EQ(textlib::BookLanguage(), "English");

    // The load into the missing folder has added a call of its own, so the list must be emptied
    // before the check that view mode adds none.
    cleaner.calls.clear();
    textlib::BookLanguage() = "none yet";
    std::string folder;
    EXPECT_EQ(Html0ToHtml0(core::Session(), P("in.html0"), P("view\\v.htm"), folder, true, false),
              1);
    EXPECT_TRUE(cleaner.calls.empty());
    EXPECT_EQ(textlib::BookLanguage(), "none yet");
    // Its source lines stay as they were.
    EXPECT_NE(Read("view\\v.htm"), loaded);
}

TEST_F(OwnBookUnpack, MissingSourceIsReported) {
    EXPECT_EQ(Load("missing.html0"), Html0Failed);
    ExpectNothingWritten();
    EXPECT_NE(OwnBook().LastReadError.find("file not found"), std::string::npos);
    // Switches the message to Russian, so the same failure is checked in both languages, the
    // second time in view mode.
    core::Settings().RusHelp = true;
    std::string folder;
    EXPECT_EQ(
        Html0ToHtml0(core::Session(), P("missing.html0"), P("view\\v.htm"), folder, true, true),
        Html0Failed);
    EXPECT_FALSE(Exists("view\\v.htm"));
    EXPECT_NE(OwnBook().LastReadError.find("файл не найден"), std::string::npos);
}

// Damaged compressed bodies are refused whole: no working file, no pictures,
// no description, and an existing working file stays as it was.
TEST_F(OwnBookUnpack, DamagedFilesWriteNothing) {
    const std::string good = CompressedFile();
    // Built with the compressed flag, because the offsets below count from the end of that header.
    const size_t headerSize = MakeFcFileHeader(Boxes(), true).size();
    const size_t firstBlock = good.find("<!FcPictureData");
    // The cases below cut and change the book at these places.
    ASSERT_NE(firstBlock, std::string::npos);
    // Ensures that the cut 30 bytes behind the header falls inside the body and not in the picture
    // blocks.
    ASSERT_GT(firstBlock, headerSize + 30);
    // Returns a changed copy with v stored low byte first: 5000 is 0x1388 and becomes 88 13 00 00.
    // The good file stays intact for the next case.
    auto set32 = [](std::string s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string corrupted = good;
    // Eight bytes and two chunk sizes of four bytes each come before the first stream, so this
    // flips a bit 20 bytes into it, 36 bytes behind the header.
    corrupted[headerSize + 8 + 4 * 2 + 20] ^= 0x40;
    // Behind the header stand the chunk count at 0 and the first chunk size at 8. The cases damage
    // these values, cut the file, or break the rule that the picture blocks follow the last chunk
    // directly.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"truncated inside the body", good.substr(0, headerSize + 30)},
        {"truncated inside the table", good.substr(0, headerSize + 6)},
        {"chunk size past the end", set32(good, headerSize + 8, 0x00FFFFFF)},
        {"count past the end", set32(good, headerSize, 5000)},
        {"corrupted zlib stream", corrupted},
        {"body with a missing stream", good.substr(0, headerSize) + good.substr(firstBlock)},
        {"bytes between body and pictures",
         good.substr(0, firstBlock) + "xx" + good.substr(firstBlock)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("bad.html0", c.file);
        EXPECT_EQ(Load("bad.html0"), Html0Failed);
        ExpectNothingWritten();
        EXPECT_NE(OwnBook().LastReadError.find("damaged"), std::string::npos);
        // The header itself is intact in these cases, so an empty author shows that its fields
        // aren't stored when the body fails.
        EXPECT_EQ(OwnBook().LoadedBookAuthor, "");
    }
    // Has to come after the loop, since ExpectNothingWritten demands that this file doesn't exist.
    Write("books\\mybook.html0", "previous book");
    Write("bad.html0", cases[0].file);
    EXPECT_EQ(Load("bad.html0"), Html0Failed);
    EXPECT_EQ(Read("books\\mybook.html0"), "previous book");
    EXPECT_NE(Log().find("damaged Foliocrafter file: "), std::string::npos);
}

TEST_F(OwnBookUnpack, PictureNamesStayInsideTheFolder) {
    const std::string a = fixture::PictureBytes("PNG", 11), b = fixture::PictureBytes("JPEG", 12),
                      c = fixture::PictureBytes("PNG", 13), e = fixture::PictureBytes("PNG", 15);
    // A picture keeps the last part of its path. The name ".." leaves no usable file name, and
    // ok.png behind it shows that the walk goes on after such a block.
    std::string file =
        MakeFcFileHeader(Boxes(), false) + "<P>b</P>" + MakePictureDataBlock("..\\escape.png", a) +
        MakePictureDataBlock("../../up.jpg", b) + MakePictureDataBlock("C:\\abs\\drive.png", c) +
        MakePictureDataBlock("..", "D") + MakePictureDataBlock("ok.png", e);
    Write("in.html0", file);
    EXPECT_EQ(Load("in.html0"), 1);
    EXPECT_EQ(Read("books\\escape.png"), a);
    EXPECT_EQ(Read("books\\up.jpg"), b);
    EXPECT_EQ(Read("books\\drive.png"), c);
    EXPECT_EQ(Read("books\\ok.png"), e);
    EXPECT_FALSE(Exists("escape.png"));
    // Seen from books, "../../up.jpg" would land one level above the test folder, so that is where
    // this looks.
    EXPECT_FALSE(core::FileExists(core::FileOperation(core::FaFolderPart, P("x")) + "..\\up.jpg"));
    EXPECT_EQ(Read("books\\mybook.html0"), "<P>b</P>");
}

// The body ends at the first picture block, so the remains of the open block don't leak into the
// text. The block is logged and the load still succeeds.
TEST_F(OwnBookUnpack, UnclosedPictureBlockEndsTheWalk) {
    const std::string one = fixture::PictureBytes("PNG", 21);
    std::string file = MakeFcFileHeader(Boxes(), false) + "<P>b</P>" +
                       MakePictureDataBlock("one.png", one) +
                       "<!FcPictureData src=\"two.png\">truncated";
    Write("in.html0", file);
    EXPECT_EQ(Load("in.html0"), 1);
    EXPECT_EQ(Read("books\\one.png"), one);
    EXPECT_FALSE(Exists("books\\two.png"));
    EXPECT_EQ(Read("books\\mybook.html0"), "<P>b</P>");
    EXPECT_NE(Log().find("incomplete picture data: two.png"), std::string::npos);
}

TEST_F(OwnBookUnpack, HeaderWithoutClosingBracketIsAPlainBody) {
    // The hex escape ends at "n", which is no hex digit, so this is one byte 3 followed by "no
    // end". The text must arrive unchanged, that byte included.
    Write("in.html0", "<!fcfile 1\x03no end");
    EXPECT_EQ(Load("in.html0"), 0);
    EXPECT_EQ(Read("books\\mybook.html0"), "<!fcfile 1\x03no end");
    EXPECT_EQ(OwnBook().LoadedBookAuthor, "");
}

}  // namespace

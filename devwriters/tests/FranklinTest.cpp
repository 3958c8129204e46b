/*
 * Exercises the making of a Franklin book from its options to the finished .prc, with a fake
 * publisher in place of the real one. FranklinPrepareBook turns the book into HTML in the work
 * folder; FranklinMakeMobiFile goes further, hands a package to the registered publisher, writes
 * the book name into the result and puts it at the output path. The fixture keeps what the
 * publisher was given, what the message boxes said and how many sounds were played, and the tests
 * compare these with the files on disk. Names, indents, fonts and the name field are also checked
 * through direct calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/HeardSounds.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "devwriters/FranklinBook.h"
#include "devwriters/FranklinPrepare.h"
#include "devwriters/FranklinPublish.h"
#include "devwriters/tests/ImpFixture.h"
#include "platform/imaging/Imaging.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "platform/tools/mobipublisher/OebPackage.h"

namespace {

using Strings = std::vector<std::string>;

// A publisher that keeps the package it was given and writes the book that
// the test sets beside it ("<none>": no book).
struct FakeMobiRun {
    // The 32 zero bytes stand where the book name goes, so a default run also exercises the
    // patching of the name.
    std::string Book = std::string(32, '\0') + "PRC body";
    std::string Package, Cover;
    int Calls = 0;
};

// Made anew by the registered factory, so it keeps its records in the fixture's FakeMobiRun, which
// outlives it and can be read after the make.
class FakeMobi : public mobipub::IMobiPublisher {
  public:
    explicit FakeMobi(FakeMobiRun& run) : run_(run) {}
    std::string Publish(const std::string& package, bool) override {
        ++run_.Calls;
        run_.Package = core::ReadWholeFile(package);
        const std::string folder = core::FileOperation(core::FaFolderPart, package);
        // Read during the call because the work folder is gone once the make succeeds. Without a
        // cover page the text is empty.
        run_.Cover = core::ReadWholeFile(core::JoinPath(folder, "cover.htm"));
        if (run_.Book != "<none>")
            core::WriteWholeFile(core::JoinPath(folder, "mobitmp.prc"), run_.Book);
        // The answer is the same whether or not a book was written, so a failure can be noticed
        // only from the file.
        return "done";
    }

  private:
    FakeMobiRun& run_;
};

class Franklin : public imptest::ImpTest {
  protected:
    // The base fixture comes first, then the output folder setting, because OutputPath is built
    // from that setting. The factory captures this fixture and is therefore tied to its lifetime.
    void SetUp() override {
        ImpTest::SetUp();
        core::Settings().EbmOutputFolder = folder_ / "EbmBooks";
        devwriters::ResetFranklin();
        mobipub::RegisterMobiPublisher([this] { return std::make_unique<FakeMobi>(mobi_); });
        options_.BookName = "untitled";
        options_.OutputPath = core::JoinPath(core::Settings().EbmOutputFolder, "untitled.prc");
    }
    void TearDown() override {
        // The registered factory holds a pointer to this fixture and must not stay behind for the
        // next test. The input extension is session state that the options test changes, so it is
        // cleared as well.
        mobipub::RegisterMobiPublisher(nullptr);
        core::Session().InputExtension.clear();
        ImpTest::TearDown();
    }
    // Runs the preparation alone, without the publisher, and returns the HTML it left. The work
    // folder has to exist first.
    std::string Prepared() {
        core::MakeDir(devwriters::ImpWorkFolder());
        devwriters::FranklinPrepareBook(options_);
        return core::ReadWholeFile(core::JoinPath(devwriters::ImpWorkFolder(), "mobitmp.htm"));
    }
    std::string MakePicture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {30, 120, 200});
        const std::string path = folder_ / name;
        picture.Save(core::ToFsPath(path), "PNG");
        return path;
    }
    static int WidthOf(const std::string& path) {
        imaging::Picture picture;
        picture.LoadBitmap(core::ToFsPath(path));
        return picture.PictureWidth();
    }
    // Taken from the code under test, so the exact HTML comparisons don't depend on the wording of
    // the credit.
    std::string Credit() const { return devwriters::FranklinCreditBlock(); }

    devwriters::FranklinOptions options_;
    FakeMobiRun mobi_;
    // Declared before played_, whose callback counts into it, so the counter is initialised before
    // the callback can run.
    int sounds_ = 0;
    core::PlayedSounds played_{[this](const std::string&) {
        ++sounds_;
        return true;
    }};
};

TEST_F(Franklin, NamesFollowTheBoxTheDeviceSystemAndTheLatinBox) {
    const std::string folder = core::Settings().EbmOutputFolder;
    const devwriters::FranklinNames empty =
        devwriters::MakeFranklinBookName("", false, true, false);
    EXPECT_EQ(empty.BoxText, "untitled");
    EXPECT_EQ(empty.BookName, "untitled");
    EXPECT_EQ(empty.OutputPath, core::JoinPath(folder, "untitled.prc"));

    const std::string cyrillic = core::AnsiText("Мир");
    const devwriters::FranklinNames latinBox =
        devwriters::MakeFranklinBookName(cyrillic, false, false, false);
    EXPECT_EQ(latinBox.BoxText, "Mir");
    EXPECT_EQ(latinBox.OutputPath, core::JoinPath(folder, "Mir.prc"));
    // The box and the book name keep their Cyrillic letters here, yet the file name is still
    // written in Latin ones.
    const devwriters::FranklinNames russian =
        devwriters::MakeFranklinBookName(cyrillic, true, true, false);
    EXPECT_EQ(russian.BoxText, cyrillic);
    EXPECT_EQ(russian.BookName, cyrillic);
    EXPECT_EQ(russian.OutputPath, core::JoinPath(folder, "Mir.prc"));

    const std::string forty = "The quick brown fox jumps over lazy dogs";  // 40 characters
    // The book name is cut to the first 30 of the 40 characters, which ends after "over"; the box
    // text stays whole.
    const devwriters::FranklinNames cut =
        devwriters::MakeFranklinBookName(forty, false, true, false);
    EXPECT_EQ(cut.BoxText, forty);
    EXPECT_EQ(cut.BookName, "The quick brown fox jumps over");

    // With the last argument true, neither a box text nor an output path is offered.
    const devwriters::FranklinNames multi =
        devwriters::MakeFranklinBookName(forty, false, true, true);
    EXPECT_EQ(multi.BoxText, "");
    EXPECT_EQ(multi.OutputPath, "");
}

TEST_F(Franklin, TheIndentBoxOnClosingKeepsTheOldValueForNoNumber) {
    struct Case {
        const char* Box;
        int32_t Stored;
    };
    // Numbers are held between 0 and 6, so "9" gives 6 and "-3" gives 0. "abc" is no number and
    // returns the old value, 4.
    for (const Case& c : {Case{"9", 6}, {"-3", 0}, {"abc", 4}, {"1", 1}})
        EXPECT_EQ(devwriters::ImpIndentFromBox(c.Box, 4), c.Stored) << c.Box;
}

TEST_F(Franklin, TheFontListSelectsTheStoredFontOrTheFirst) {
    const std::string fonts = core::Globals().FontsFolder;
    // The fonts folder does not exist yet: the list is empty and nothing fails.
    EXPECT_TRUE(devwriters::MakeFranklinAvaliableFontsList("x").Names.empty());
    core::MakeDirWithParents(fonts);
    for (const char* name : {"a.fns", "b.fns", "c.fnt"})
        core::WriteWholeFile(core::JoinPath(fonts, name), "font");
    const devwriters::FranklinFontList none = devwriters::MakeFranklinAvaliableFontsList("");
    // Two of the three files count, as "c.fnt" has another extension.
    EXPECT_EQ(none.Names.size(), 2u);
    EXPECT_EQ(none.Selected, 0);
    EXPECT_EQ(none.FontFile, none.Paths[0]);
    // The path is taken from the list itself, so the test does not depend on the order in which
    // the folder is read.
    const std::string b = none.Paths[1];
    EXPECT_EQ(devwriters::MakeFranklinAvaliableFontsList(b).FontFile, b);
    EXPECT_EQ(devwriters::MakeFranklinAvaliableFontsList(b).Names[1],
              core::FileOperation(core::FaFileNameNoExtension, b));
    // A stored font that has since disappeared falls back to the first entry, as an empty setting
    // does.
    const devwriters::FranklinFontList gone =
        devwriters::MakeFranklinAvaliableFontsList(core::JoinPath(fonts, "gone.fns"));
    EXPECT_EQ(gone.Selected, 0);
}

// The book's page break (a rule) becomes the reader's.
TEST_F(Franklin, TheBookBecomesThePublishersHtml) {
    MakePicture("p.png", 40, 30);
    // The anchor with both a name and a link becomes two anchors, and the paragraph holding just a
    // blank becomes a line break. The first two picture tags are identical and share one file; the
    // third differs by its WIDTH. Its number is its place among the tags, so it is im__3 although
    // it is the second distinct one.
    WriteBook(
        "<H1>Chapter</H1>\r\n<HR>\r\n<P>one <A name=x href=\"#y\">link</A> "
        "<A class=z>bare</A></P>\r\n<P>&nbsp;</P>\r\n"
        "<P><IMG src=\"p.png\" alt=a> <IMG src=\"p.png\" alt=a> <IMG src=\"p.png\" "
        "WIDTH=\"50%\"></P>");
    const std::string html = Prepared();
    EXPECT_EQ(
        html,
        "<HTML><BODY>\r\n<H2 align=center>Chapter</H2>\r\n<mbp:pagebreak/>\r\n"
        "<DIV align=justify>\xA0\xA0one <A NAME=x></A><A HREF=\"#y\">link</A> bare</A></DIV>\r\n"
        "<BR>\r\n<DIV align=justify>\xA0\xA0<IMG src=\"im__1.png\"><IMG src=\"im__1.png\">"
        "<IMG src=\"im__3.png\"></DIV>\r\n" +
            Credit() + "</BODY></HTML>")
        << html;
    // "50%" is no size: the picture keeps its own.
    EXPECT_EQ(WidthOf(core::JoinPath(devwriters::ImpWorkFolder(), "im__3.png")), 40);
}

TEST_F(Franklin, OptionsChangeIndentsEmptyLinesAndLinks) {
    // The paragraphs bring two blanks of their own. The output has as many as the indent asks for,
    // so these are replaced and not added to: indent "1" leaves one.
    const std::string book =
        "<P>&nbsp;&nbsp;one <A href=\"#y\">l</A></P>\r\n<P></P>\r\n<P>&nbsp;&nbsp;two</P>";
    struct Case {
        const char* Name;
        const char* Indent;
        bool NoEmpty;
        bool FromLit;
        const char* Body;
    };
    // Indent "x" gives two blanks even though the case before it asked for 0. Removing empty lines
    // turns the empty paragraph into a blank instead of a line break. With "lit" as the input
    // extension the link tag keeps its lower-case href, while "htm" has it rewritten as HREF.
    for (const Case& c :
         {Case{"indent 0", "0", false, false,
               "<DIV align=justify>one <A HREF=\"#y\">l</A></DIV>\r\n<BR>\r\n<DIV "
               "align=justify>two</DIV>\r\n"},
          {"indent x", "x", false, false,
           "<DIV align=justify>\xA0\xA0one <A HREF=\"#y\">l</A></DIV>\r\n<BR>\r\n<DIV "
           "align=justify>\xA0\xA0two</DIV>\r\n"},
          {"no empty lines", "1", true, false,
           "<DIV align=justify>\xA0one <A HREF=\"#y\">l</A></DIV>\r\n \r\n<DIV "
           "align=justify>\xA0two</DIV>\r\n"},
          {"from lit", "1", false, true,
           "<DIV align=justify>\xA0one <A href=\"#y\">l</A></DIV>\r\n<BR>\r\n<DIV "
           "align=justify>\xA0two</DIV>\r\n"}}) {
        WriteBook(book);
        options_.Indent = c.Indent;
        options_.RemoveEmptyLines = c.NoEmpty;
        core::Session().InputExtension = c.FromLit ? "lit" : "htm";
        EXPECT_EQ(Prepared(),
                  "<HTML><BODY>\r\n" + std::string(c.Body) + Credit() + "</BODY></HTML>")
            << c.Name;
    }
    // The last case's "1" has been stored as the setting, so a make changes more than its own
    // output.
    EXPECT_EQ(core::Settings().ParIndent, 1);
}

// The package names the book and lists the document and every picture it
// shows; with a cover, the cover page and picture come first.
TEST_F(Franklin, PackageNamesTheBookAndListsItsPicturesAndCover) {
    MakePicture("pic.png", 40, 30);
    WriteBook("<P>word <IMG src=\"pic.png\"></P>");
    options_.BookTitle = "Rain and Snow";
    options_.BookAuthor = "Anna Lind";
    devwriters::FranklinMakeMobiFile(options_);
    // Parsing the package as the publisher's side would shows that it is well formed, not just
    // that some text occurs in it. A parse error is printed together with the package.
    const auto parsed = [](const std::string& text) {
        mobipub::OebPackage package;
        std::string error;
        EXPECT_TRUE(mobipub::ParseOebPackage(text, package, error)) << error << text;
        return package;
    };
    const auto files = [](const mobipub::OebPackage& p) {
        Strings hrefs;
        for (const mobipub::OebItem& item : p.Manifest) hrefs.push_back(item.Href);
        return hrefs;
    };
    mobipub::OebPackage package = parsed(mobi_.Package);
    EXPECT_EQ(package.Title, "Rain and Snow");
    EXPECT_EQ(package.Creators, Strings{"Anna Lind"});
    EXPECT_NE(mobi_.Package.find("<dc:Identifier id=\"uid\">"), std::string::npos);
    EXPECT_EQ(package.Date, core::DateTimeText());
    EXPECT_EQ(mobi_.Package.find("x-metadata"), std::string::npos);
    EXPECT_EQ(files(package), (Strings{"mobitmp.htm", "im__1.png"}));
    // The spine names manifest ids, not files; this is the id of mobitmp.htm.
    EXPECT_EQ(package.Spine, Strings{"aaaaaaaaa"});
    EXPECT_EQ(mobi_.Cover, "");

    options_.CoverPath = MakePicture("cover.png", 60, 80);
    // With the first book still there, the second make would ask whether to replace it.
    core::DeleteFiles(options_.OutputPath);
    devwriters::FranklinMakeMobiFile(options_);
    package = parsed(mobi_.Package);
    EXPECT_EQ(files(package), (Strings{"cover.htm", "cover.png", "mobitmp.htm", "im__1.png"}));
    EXPECT_EQ(package.Spine, (Strings{"cover", "aaaaaaaaa"}));
    EXPECT_EQ(mobi_.Cover,
              "<html>\r\n<head>\r\n</head>\r\n<body>\r\n\r\n<div align=\"center\">\r\n"
              "<img src=\"cover.png\">\r\n</div>\r\n\r\n</body>\r\n</html>");
}

TEST_F(Franklin, TheMadeBookGetsItsNameAndReplacesTheOldOneWhenThePersonSaysSo) {
    WriteBook("<P>word</P>");
    core::Settings().WinPlaySounds = 1;
    const devwriters::FranklinMakeResult first = devwriters::FranklinMakeMobiFile(options_);
    EXPECT_TRUE(first.Made);
    EXPECT_EQ(first.Label, "the file has been saved as");
    // The 8 letters of "untitled" take the place of 8 zero bytes and 24 of the 32 remain, so the
    // book keeps its length.
    EXPECT_EQ(core::ReadWholeFile(options_.OutputPath),
              "untitled" + std::string(24, '\0') + "PRC body");
    EXPECT_EQ(sounds_, 1);
    EXPECT_FALSE(core::FolderExists(devwriters::ImpWorkFolder()));

    // A field that is not empty is left as the publisher made it; the second
    // book replaces the first once the person says so; sounds off: silent.
    core::Settings().WinPlaySounds = 0;
    const std::string firstBook = core::ReadWholeFile(options_.OutputPath);
    mobi_.Book = "BOOKNAME" + std::string(40, '\0') + "second";
    // One answer for each of the next two makes: the first does not agree and the old book stays,
    // the second agrees. The first book raised no question, hence two messages in all.
    box_.Answers = {{"", 0}, {"yes", 0}};
    EXPECT_FALSE(devwriters::FranklinMakeMobiFile(options_).Made);
    EXPECT_EQ(core::ReadWholeFile(options_.OutputPath), firstBook);
    EXPECT_TRUE(devwriters::FranklinMakeMobiFile(options_).Made);
    EXPECT_EQ(core::ReadWholeFile(options_.OutputPath), mobi_.Book);
    EXPECT_EQ(sounds_, 1);
    ASSERT_EQ(box_.Messages.size(), 2u);
    EXPECT_NE(box_.Messages[1].find("is there already"), std::string::npos);
}

TEST_F(Franklin, NoBookKeepsTheOldOneAndTellsTheUser) {
    WriteBook("<P>word</P>");
    core::MakeDirWithParents(core::Settings().EbmOutputFolder);
    // The person said to replace the old book: a make that fails keeps it.
    box_.DefaultAnswer = "yes";
    // No file, an empty file and no publisher at all. The last must stay at the end, because the
    // publisher is not registered again within the loop.
    for (const char* book : {"<none>", "", "absent publisher"}) {
        core::WriteWholeFile(options_.OutputPath, "old book");
        mobi_.Book = book;
        if (std::string(book) == "absent publisher") mobipub::RegisterMobiPublisher(nullptr);
        box_.Messages.clear();
        const devwriters::FranklinMakeResult result = devwriters::FranklinMakeMobiFile(options_);
        EXPECT_FALSE(result.Made) << book;
        EXPECT_EQ(result.Label, "cannot create file");
        // The question about replacing comes first and the failure second, so the old book
        // survives even after the person has given it up.
        ASSERT_EQ(box_.Messages.size(), 2u);
        EXPECT_EQ(box_.Messages[1], "cannot create MobiPocket file");
        EXPECT_EQ(core::ReadWholeFile(options_.OutputPath), "old book");
    }
}

TEST_F(Franklin, TheDeviceFontQuestionEndsOrGoesOnWithoutHyphenation) {
    WriteBook("<P>word</P>");
    options_.Hyphenate = true;
    options_.FontsListed = false;
    // The answers name the button by position, not by its label: "yes" presses the one labelled
    // "no".
    box_.Answers = {{"yes", 0}};  // the first button, "no": end the export
    const devwriters::FranklinMakeResult ended = devwriters::FranklinMakeMobiFile(options_);
    EXPECT_TRUE(ended.CloseWindow);
    EXPECT_TRUE(ended.UntickHyphenate);
    EXPECT_EQ(mobi_.Calls, 0);
    EXPECT_FALSE(core::FileExists(options_.OutputPath));
    ASSERT_EQ(box_.Shown.size(), 1u);
    EXPECT_EQ(box_.Messages[0],
              "eBook fonts are not found\r\nRead help to learn how to get eBook fonts\r\nDo you "
              "want to continue without hyphenations?");

    // The other button goes on with the make. Hyphenation is unticked either way, so the window
    // must clear its box in both cases.
    box_.Answers = {{"no", 0}};
    const devwriters::FranklinMakeResult on = devwriters::FranklinMakeMobiFile(options_);
    EXPECT_FALSE(on.CloseWindow);
    EXPECT_TRUE(on.UntickHyphenate);
    EXPECT_TRUE(on.Made);
}

TEST(FranklinNameField, OnlyAnEmptyFieldAtTheStartTakesTheName) {
    struct Case {
        std::string Book;
        bool Patched;
    };
    // 40 zero bytes take the name. A first byte that is not zero means the field is in use, and 31
    // bytes are too few to hold it.
    for (const Case& c : {Case{std::string(40, '\0'), true},
                          {"X" + std::string(40, '\0'), false},
                          {std::string(31, '\0'), false}}) {
        std::string book = c.Book;
        EXPECT_EQ(devwriters::PatchFranklinBookName(book, "untitled"), c.Patched);
        // A refused book must come back unchanged, byte for byte.
        EXPECT_EQ(book == c.Book, !c.Patched);
        if (c.Patched) {
            // Nine bytes are compared: the eight letters and the zero that ends the name.
            EXPECT_EQ(book.substr(0, 9), std::string("untitled") + '\0');
        }
    }
}

}  // namespace

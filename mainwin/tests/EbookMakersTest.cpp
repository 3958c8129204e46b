// The routines the export windows share, on plain text and combo doubles: the
// book-text test, the output name, the description page, the combo guard, the
// indent clamp and the output-folder clean-up.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Fixture.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Paths.h"
#include "mainwin/EbookMakers.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace {

using namespace mainwin;

// The value is a public member, so a test can preset what a person typed and afterwards read what
// the code under test wrote back.
struct Box : ITextBox {
    std::string Value;
    explicit Box(std::string v = "") : Value(std::move(v)) {}
    std::string Text() const override { return Value; }
    void SetText(const std::string& t) override { Value = t; }
};

// Text and list are independent: Value may hold a text that List lacks, which is the state the
// combo guard test needs.
struct Combo : IComboBox {
    std::string Value;
    std::vector<std::string> List;
    std::string Text() const override { return Value; }
    void SetText(const std::string& t) override { Value = t; }
    std::vector<std::string> Items() const override { return List; }
};

class EbookMakersTest : public mainwin::testing::MainwinTest {
  protected:
    // The text library's state is process-wide, so a test starts from a reset one, and the core
    // services are registered after the reset, not before it. A test may then change that state,
    // as the Cyrillic one does with OwnDocumentCharset, without putting it back itself.
    void SetUp() override {
        MainwinTest::SetUp();
        textlib::ResetTextLib();
        textlib::RegisterCoreTextServices();
    }
    // Undone in the reverse order of SetUp: the text library first, then the base fixture.
    void TearDown() override {
        textlib::ResetTextLib();
        MainwinTest::TearDown();
    }
};

// Blank text is not enough for "empty": the body must also be lower than the view. At 40 against
// 600.5 a blank body is empty. At 600 against 600.0 even "" is not, so the comparison is strict.
// The no-break space \xA0 counts as blank.
TEST_F(EbookMakersTest, BookTextIsEmptyOnlyForShortBlankBodies) {
    struct Case {
        int scrollHeight;
        double viewHeight;
        const char* text;
        bool empty;
    } cases[] = {
        {40, 600.5, "\r\n \r\n\t\xA0 \r\n", true},  // a few blank paragraphs
        {20, 600.5, "one line", false},
        {601, 600.5, "   \r\n  ", false},  // taller than the view: never empty
        {600, 600.0, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookTextIsEmpty(c.scrollHeight, c.viewHeight, c.text), c.empty) << c.text;
}

// The body holds text exactly where its gathered text is not blank: blank
// paragraphs of spaces and no-break spaces, pictures, styles and scripts,
// comments hold none; a letter anywhere, however deep, does.
TEST_F(EbookMakersTest, ABodyHoldsTextWhereItsGatheredTextIsNotBlank) {
    const char* const bodies[] = {
        "",
        "<DIV>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n<DIV> \t </DIV><P><BR></P>",
        "<DIV align=center><IMG src=\"a.png\"></DIV><HR>",
        "<STYLE>p { color: red }</STYLE><SCRIPT>var a = 1;</SCRIPT><!-- a remark -->",
        "<DIV>&nbsp;</DIV><DIV><SPAN><B><I>&nbsp;x</I></B></SPAN></DIV>",
        "<TABLE><TR><TD>&nbsp;</TD><TD>1</TD></TR></TABLE>",
        "<DIV>&nbsp;&nbsp;\xC3\xA9</DIV>",
        "<DIV>&#8212;</DIV>",
        "<TEXTAREA> </TEXTAREA>",
        "<TEXTAREA>words</TEXTAREA><SELECT><OPTION>one</OPTION></SELECT><BUTTON>go</BUTTON>",
    };
    // The table lists no expected results. HoldsText must agree with the longer route of gathering
    // the body's OuterText and testing it for blankness, so a change in what OuterText gathers has
    // to be matched in HoldsText.
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        html::Document doc;
        doc.Load(std::string("<HTML><BODY>") + body + "</BODY></HTML>");
        // Stops the test here, because the next check dereferences the body.
        ASSERT_NE(doc.Body(), nullptr);
        EXPECT_EQ(HoldsText(*doc.Body()),
                  !textlib::IsEmptyText(doc.Body()->OuterText(), false, true));
    }
}

TEST_F(EbookMakersTest, NoDocumentCountsAsEmptyAndSaysSoUnlessQuiet) {
    // The second argument is the quiet flag. It silences the message but does not change the
    // answer, which stays true for a null document.
    EXPECT_TRUE(NoTextInMainWindow(nullptr, true));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(NoTextInMainWindow(nullptr, false));
    // The size is asserted first, since indexing an empty list would be undefined. Messages
    // accumulate, so the Russian one below is the second entry.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "this option is not avalible: no text in the main window");
    core::Settings().RusHelp = true;
    NoTextInMainWindow(nullptr, false);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "опция недоступна из-за отсутствия текста в основном окне");
}

TEST_F(EbookMakersTest, MakeEbookFileNameFillsEmptyBoxesAndBuildsThePath) {
    Box title, author, file;
    // The request is filled by position: file box, title box, author box, extension, folder, then
    // four flags. The last flag asks for the author in the name, yet the result is "untitled.lrf":
    // the filled-in "unknown" is left out of it.
    const std::string path =
        MakeEbookFileName({&file, title, author, "lrf", "folder", false, false, false, true});
    EXPECT_EQ(path, "folder\\untitled.lrf");
    EXPECT_EQ(file.Value, path);
    EXPECT_EQ(title.Value, "untitled");
    EXPECT_EQ(author.Value, "unknown");

    // An "unknown" typed by hand is treated like the filled-in one and gives no prefix, while
    // "Someone" gives "Someone_Title". A null file box is accepted; the path is then just
    // returned.
    Box named("Title"), typedUnknown("unknown"), someone("Someone");
    EXPECT_EQ(
        MakeEbookFileName({nullptr, named, typedUnknown, "lrf", "f", false, false, false, true}),
        "f\\Title.lrf");
    EXPECT_EQ(MakeEbookFileName({nullptr, named, someone, "lrf", "f", false, false, false, true}),
              "f\\Someone_Title.lrf");
    // The same boxes with the last flag off: the author is dropped from the name.
    EXPECT_EQ(MakeEbookFileName({nullptr, named, someone, "lrf", "f", false, false, false, false}),
              "f\\Title.lrf");
}

TEST_F(EbookMakersTest, CyrillicTitleUnder1251GivesLatinNameWithOrWithoutTheFlag) {
    textlib::TextLib().OwnDocumentCharset = "Windows-1251";
    for (bool transliterateName : {false, true}) {
        // Declared inside the loop, so the second pass does not start from boxes the first one has
        // touched. The five bytes stand for five letters, each giving one Latin letter.
        Box title("\xCA\xED\xE8\xE3\xE0"), author;  // "Kniga" in Windows-1251
        EXPECT_EQ(MakeEbookFileName(
                      {nullptr, title, author, "rb", "f", false, transliterateName, false, false}),
                  "f\\Kniga.rb")
            << transliterateName;
        EXPECT_EQ(title.Value, "\xCA\xED\xE8\xE3\xE0");  // the boxes keep their letters
    }
}

TEST_F(EbookMakersTest, LongAuthorTitleIsCutAtItsLastBlankWithinOneHundred) {
    // The loop stops at 140 characters, 28 words of five. With "Author_" in front that makes 147,
    // and a cut at 100 leaves 93 for the title: 18 whole words and "wor", so the cut falls inside
    // a word.
    std::string words;
    while (words.size() < 140) words += "word ";
    Box title(words), author("Author");
    const std::string path =
        MakeEbookFileName({nullptr, title, author, "lrf", "f", false, false, false, true});
    // Takes off the two characters of "f\" in front and the four of ".lrf" behind.
    const std::string name = path.substr(2, path.size() - 2 - 4);
    // "Author_" + words cut to 100 and back to its last blank, then "..."
    ASSERT_GE(name.size(), 4u);
    // 100 characters plus the three dots is the upper bound. Here the name goes back to 97, its
    // last blank included, and the dots make it 100.
    EXPECT_LE(name.size(), 103u);
    EXPECT_EQ(name.substr(0, 12), "Author_word ");
    EXPECT_EQ(path.substr(path.size() - 8), " ....lrf");
}

TEST_F(EbookMakersTest, DescriptionPageGoesToTheEndMarkOrBeforeTheClosingTags) {
    // Text outside the fb2_description tags ("head", "tail") must not reach the page. Inside them
    // the link keeps its words but loses its tag, the no-break space and line break collapse into
    // single blanks, and the empty DIV and the BR vanish.
    const std::string description =
        Write("bookDescription.html0",
              "head<fb2_description><DIV align=justify><A href=\"#x\">About</A>&nbsp; "
              "the \r\nbook</DIV><DIV></DIV><BR></fb2_description>tail");
    const std::string page =
        "<BR><SPAN id=title><DIV align=center>Vuvider Book Description</DIV></SPAN><BR>"
        "<DIV>About the book</DIV>";
    // The cases go down the order of places: the end mark, which is replaced whatever its letter
    // case and even with a line break inside, then before BASEFONT, BODY or HTML closing tags,
    // then the end of the text. The last case also shows the link's "_False" ending being removed.
    struct Case {
        const char* html;
        std::string expected;
    } cases[] = {
        {"a<SPAN id=FB2TEXTEND>\r\n</SPAN>b", "a" + page + "b"},
        {"a<span id=fb2textend></span>b", "a" + page + "b"},
        {"x</BASEFONT></BODY></HTML>", "x" + page + "</BASEFONT></BODY></HTML>"},
        {"x</BODY></HTML>", "x" + page + "</BODY></HTML>"},
        {"x</HTML>", "x" + page + "</HTML>"},
        {"x", "x" + page},
        {"<A href=\"#Vuvider_Book_Description_Name_False\">",
         "<A href=\"#Vuvider_Book_Description_Name\">" + page},
    };
    for (const Case& c : cases) {
        // A fresh copy, because the page is inserted into the string in place.
        std::string html = c.html;
        AddFb2DescriptionPage(html, description);
        EXPECT_EQ(html, c.expected) << c.html;
    }
    std::string html = "untouched";
    // A description file that does not exist leaves the book's text as it was.
    AddFb2DescriptionPage(html, description + ".missing");
    EXPECT_EQ(html, "untouched");
}

TEST_F(EbookMakersTest, ComboGuardKeepsListedTextElseDefaultElseFirstItem) {
    Combo combo;
    combo.List = {"first", "second"};
    combo.Value = "second";
    // The default differs from the listed text here, so the result shows that the listed text
    // wins.
    EXPECT_EQ(CheckComboTextInList(combo, "first"), "second");
    combo.Value = "typed";
    // "default" is not in the list either, yet it is returned: the default is not checked against
    // the items.
    EXPECT_EQ(CheckComboTextInList(combo, "default"), "default");
    combo.Value = "typed";
    EXPECT_EQ(CheckComboTextInList(combo, ""), "first");
}

TEST_F(EbookMakersTest, ParagraphIndentIsClampedToZeroToSix) {
    int16_t indent = 9;
    LimitParagraphIndent(false, indent);
    EXPECT_EQ(indent, 6);
    indent = -1;
    LimitParagraphIndent(false, indent);
    EXPECT_EQ(indent, 0);
    // With the flag true the clamp works on the stored setting (9 becomes 6) and leaves the passed
    // variable at 3; with false, as above, it works on the variable.
    core::Settings().ParIndent = 9;
    indent = 3;
    LimitParagraphIndent(true, indent);
    EXPECT_EQ(core::Settings().ParIndent, 6);
    EXPECT_EQ(indent, 3);
}

TEST_F(EbookMakersTest, CleanOutputFoldersDeletesOutputButNeverProtectedFolders) {
    namespace fs = std::filesystem;
    const fs::path work = core::ToFsPath(folder / "work");
    const fs::path home = work / "home";
    const fs::path out = home / "out";
    fs::create_directories(out);
    fs::create_directories(work / "x" / "Desktop" / "books");
    const char* oldHome = std::getenv("HOME");
    // Copied into a string before HOME is changed, because setenv may invalidate the pointer
    // getenv returned. HOME then points into the test's folder, so the real home folder is not
    // involved.
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    const auto programPath = [](const fs::path& p) { return core::FromFsPath(p.string()); };
    core::WriteWholeFile(programPath(out / "a.lrf"), "x");

    // The folder holds a.lrf, so this shows that it goes together with its contents.
    CleanOutputFolders(programPath(out), programPath(out));
    EXPECT_FALSE(fs::exists(out));

    // The refused folders are one below a Desktop, the home folder, the parent of the home folder,
    // a bare root and a drive root.
    for (const std::string& refused :
         {programPath(work / "x" / "Desktop" / "books"), programPath(home), programPath(work),
          std::string("\\"), std::string("C:\\")}) {
        EXPECT_TRUE(IsProtectedOutputFolder(refused)) << refused;
        CleanOutputFolders(refused, refused);
    }
    EXPECT_TRUE(fs::exists(work / "x" / "Desktop" / "books"));
    EXPECT_TRUE(fs::exists(home));
    // Lying under the home folder does not by itself make a folder protected.
    EXPECT_FALSE(IsProtectedOutputFolder(programPath(home / "out2")));
    ::setenv("HOME", savedHome.c_str(), 1);
}

class AuthorTitleBoxesTest : public EbookMakersTest {
  protected:
    void SetUp() override {
        EbookMakersTest::SetUp();
        ResetEbookMakers();
        // The hook hands out this fixture's own document by pointer and captures this, so it must
        // be reset in TearDown before the fixture is destroyed.
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
    }
    void TearDown() override {
        bookdoc::ResetLiveDocHooks();
        EbookMakersTest::TearDown();
    }
    // The subtitle is fixed, and the series tag comes from it: "(Quiet Harbour 3)" gives the
    // initials in small letters and the number, "(qh3)".
    void Load(const std::string& author, const std::string& title) {
        doc.Load("<HTML><BODY><H2 id=BookAuthor>" + author + "</H2><H2 id=BookTitle>" + title +
                     "</H2><SPAN id=subtitle><DIV align=center><FONT>(Quiet Harbour "
                     "3)</FONT></DIV></SPAN><DIV>text</DIV></BODY></HTML>",
                 1251);
    }
    html::Document doc{1251};
};

TEST_F(AuthorTitleBoxesTest, BoxesGetTheBookValuesWithTheAskedForms) {
    struct Case {
        const char* name;
        bool readHeadings, lastNameFirst, addTag, tagAfter;
        // The tag is compared with its separating blank, which stands on the side facing the
        // title: " (qh3)" after it, "(qh3) " before it.
        const char *title, *author, *tag;
    } const cases[] = {
        {"plain", false, false, false, false, "Quiet Harbour", "Anna Lind", ""},
        {"last name first", false, true, false, false, "Quiet Harbour", "Lind Anna", ""},
        {"tag after the title", false, false, true, true, "Quiet Harbour (qh3)", "Anna Lind",
         " (qh3)"},
        {"tag before the title", false, false, true, false, "(qh3) Quiet Harbour", "Anna Lind",
         "(qh3) "},
        // The headings as written: no last name first.
        {"headings", true, true, false, false, "Quiet Harbour", "Anna Lind", ""},
    };
    Load("Anna Lind", "Quiet Harbour");
    for (const Case& c : cases) {
        // A leftover value, so that the cases expecting "" prove the tag is cleared and not merely
        // left unset.
        EbookMakers().AddedSeriesTag = "stale";
        Box title, author, subtitle;
        // Filled by position, and the order differs from Case: addTag comes before lastNameFirst
        // here. Swapping two of these flags would still compile.
        FillBookAuthorTitleBoxes(core::Session(), {title, &author, &subtitle, false, c.readHeadings,
                                                   c.addTag, c.lastNameFirst, c.tagAfter});
        EXPECT_EQ(title.Value, c.title) << c.name;
        EXPECT_EQ(author.Value, c.author) << c.name;
        EXPECT_EQ(subtitle.Value, "(Quiet Harbour 3)") << c.name;
        EXPECT_EQ(EbookMakers().AddedSeriesTag, c.tag) << c.name;
        // The open book's values follow what was read.
        if (c.readHeadings) {
            EXPECT_EQ(core::Session().BookAuthor, c.author);
        }
    }
}

TEST_F(AuthorTitleBoxesTest, BlankHeadingsAbsentBoxesAndLatinLetters) {
    Load("&nbsp; ", "\xD2\xE8\xF5\xE0\xFF \xE3\xE0\xE2\xE0\xED\xFC");  // Russian, Windows-1251
    Box title;
    // Author and subtitle boxes are null, yet the subtitle still yields the tag and the session's
    // author is still updated. The blank heading is stored as "", not as its blanks. The fourth
    // flag asks for Latin letters; the soft sign becomes an apostrophe.
    FillBookAuthorTitleBoxes(core::Session(),
                             {title, nullptr, nullptr, true, true, true, false, true});
    EXPECT_EQ(title.Value, "Tihaia gavan' (qh3)");
    EXPECT_EQ(core::Session().BookAuthor, "");
    // No book and no values kept: empty boxes and no tag.
    bookdoc::LiveDocHooks().FileDoc = [] { return nullptr; };
    // The title must be cleared by hand or it could still fill the box; the session's author is
    // already empty, as checked above. The tag is asked for below, but without a book there is
    // none.
    core::Session().BookTitle.clear();
    EbookMakers().AddedSeriesTag = "stale";
    Box author;
    FillBookAuthorTitleBoxes(core::Session(),
                             {title, &author, nullptr, false, false, true, false, true});
    EXPECT_EQ(title.Value, "");
    EXPECT_EQ(author.Value, "");
    EXPECT_EQ(EbookMakers().AddedSeriesTag, "");
}

TEST_F(EbookMakersTest, FolderOpensInTheFileManagerByArgumentList) {
    // A stand-in file manager on the path records its arguments.
    const std::string bin = folder / "bin";
    core::MakeDir(bin);
    // A file-system path, not a program path with backslashes, because it is written into the
    // shell script.
    const std::string log = core::ToFsPath(folder / "opened.txt");
    const std::string opener = core::ToFsPath(bin) + "/xdg-open";
    // It writes them whole under another name and then renames them into
    // place, so the record appears complete or not at all.
    core::WriteWholeFile(bin + "\\xdg-open",
                         "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + log +
                             ".part\" && mv \"" + log + ".part\" \"" + log + "\"\n");
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (core::ToFsPath(bin) + ":" + oldPath).c_str(), 1);

    // A shell would split this name at the blanks and the semicolon and run the parts. Passed as
    // one argument, it is recorded as a single bracketed line. The folder does not exist yet;
    // opening it creates it.
    const std::string target = folder / "out; rm -rf x $(y)";
    OpenFolderInExplorer(target);
    EXPECT_TRUE(core::FolderExists(target));
    // The file manager may still be running when the call returns, so the record is awaited for up
    // to 3000 × 10 ms, about 30 seconds. A timeout is not reported here; the comparison below then
    // fails.
    for (int i = 0; i < 3000 && !std::filesystem::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(core::ReadWholeFile(folder / "opened.txt"), "[" + core::ToFsPath(target) + "]\n");
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace

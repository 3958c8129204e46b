#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/OwnBookFile.h"
#include "core/BookSession.h"
#include "core/FileSizeLimit.h"
#include "core/MiscFunctions.h"
#include "platform/html/Dom.h"

namespace mainwin::testing {
namespace {

// The save runs with the program's own binding of its steps.
class SaveBook : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        BindSuiteServices();
    }
};

TEST_F(SaveBook, GoldenHtml0) {
    html::Document doc;
    doc.Load(
        core::AnsiText("<HTML><HEAD><TITLE>Книга</TITLE><META name=x content=y></HEAD>"
                       "<BODY bgColor=#ffffff><DIV align=justify>\x7f\x7f\x7f\x7fОдин <EM>two</EM> "
                       "<STRONG>three</STRONG><A id=\"()*^^^%^*\"></A></DIV>\r\n\r\n"
                       "<DIV align=justify>Second<BR>line</DIV><H2 id=BookTitle align=center>T</H2>"
                       "<A style=\"COLOR: blue\" href=\"#x\">link</A></BODY></HTML>"),
        1251);
    const std::string path = Write("book.html0", "old contents");
    core::Session().BookSaved = false;
    ASSERT_TRUE(SaveCurrentHTML(core::Session(), path, doc));
    EXPECT_TRUE(core::Session().BookSaved);
    const std::string expected = core::AnsiText(
        "<HTML><META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
        "<BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:small; MARGIN-BOTTOM:245px; "
        "LINE-HEIGHT:normal; "
        "FONT-FAMILY:Times New Roman\" text=000000 bgColor=FFFFFF>\r\n"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Один <I>two</I> <B>three</B></DIV>\r\n"
        "<DIV align=justify>Second\r\n<BR>\r\nline</DIV>\r\n"
        "<H2 id=BookTitle align=center>T\r\n</H2>\r\n"
        "<A href=\"#x\">link</A>\r\n</BODY>\r\n</HTML>\r\n");
    const std::string saved = core::ReadWholeFile(path);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(saved.find("\r\n\r\n"), std::string::npos);
    // Anchors lose their style in the live document too.
    EXPECT_FALSE(doc.GetElementsByTagName("A").Item(1)->HasAttribute("style"));
}

// With complete reformatting the saved book carries the signature block, once.
TEST_F(SaveBook, ReformattedBookGetsOneSignatureBlock) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV align=justify>x</DIV></BODY></HTML>", 1251);
    core::Settings().ReformatHTML = 1;
    const std::string path = Write("signed.html0", "");
    ASSERT_TRUE(SaveCurrentHTML(core::Session(), path, doc));
    std::string saved = core::ReadWholeFile(path);
    const size_t sign = saved.find("<SPAN id=FCSIGN>");
    ASSERT_NE(sign, std::string::npos) << saved;
    EXPECT_EQ(saved.find("<SPAN id=FCSIGN>", sign + 1), std::string::npos);
    doc.Load(saved, 1251);
    ASSERT_TRUE(SaveCurrentHTML(core::Session(), path, doc));
    saved = core::ReadWholeFile(path);
    EXPECT_EQ(saved.find("<SPAN id=FCSIGN>", saved.find("<SPAN id=FCSIGN>") + 1),
              std::string::npos);
}

// A save that cannot write keeps the old file and the unsaved state, and the
// user is told that the book was not saved and why.
TEST_F(SaveBook, FailedWriteIsToldAndKeepsTheFileAndTheFlag) {
    std::string big = "<HTML><BODY>";
    while (big.size() < 64 * 1024) big += "<DIV>A paragraph of the book that fills the file.</DIV>";
    html::Document doc;
    doc.Load(big + "</BODY></HTML>", 1251);
    {
        SCOPED_TRACE("a folder that is not there");
        core::Session().BookSaved = false;
        EXPECT_FALSE(
            SaveCurrentHTML(core::Session(), core::JoinPath(folder / "gone", "book.html0"), doc));
        EXPECT_FALSE(core::Session().BookSaved);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("The book was not saved: the file cannot be written"),
                  std::string::npos)
            << messages[0];
    }
    {
        SCOPED_TRACE("a full disk");
        messages.clear();
        const std::string path = Write("full.html0", "old contents");
        core::FileSizeLimit full(16 * 1024);
        ASSERT_TRUE(full.Set());
        EXPECT_FALSE(SaveCurrentHTML(core::Session(), path, doc));
        EXPECT_FALSE(core::Session().BookSaved);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("The book was not saved: the disk is full"), std::string::npos)
            << messages[0];
        EXPECT_NE(messages[0].find(core::ToFsPath(path)), std::string::npos) << messages[0];
        EXPECT_EQ(core::ReadWholeFile(path), "old contents");
    }
}

// A folder that this thread may not write in, for as long as the object
// lives: its rights say so, and the super-user, whom rights do not stop,
// writes as nobody meanwhile.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const std::string& fsPath) : path_(fsPath) {
        ::mkdir(path_.c_str(), 0755);
        ::chmod(path_.c_str(), 0555);
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~UnwritableFolder() {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
        ::chmod(path_.c_str(), 0755);
    }
    // A file cannot be made there.
    bool Holds() const {
        const std::string probe = path_ + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

  private:
    std::string path_;
};

// The box says what helps after a failed save: room on a full disk; another
// folder, or the right to write, where the folder cannot take the file.
TEST_F(SaveBook, FailedSaveSaysWhatHelps) {
    html::Document doc;
    std::string big = "<HTML><BODY>";
    while (big.size() < 64 * 1024) big += "<DIV>A paragraph of the book that fills the file.</DIV>";
    doc.Load(big + "</BODY></HTML>", 1251);
    const std::string anotherFolder = "save it in another folder with \"save as\"";
    const std::string makeRoom = "make room and save again";
    struct Case {
        const char* Name;
        std::function<bool(std::string&)> Fail;  // the book's path; false: cannot be set up
        const char* Why;
        std::string Helps, NotHelps;
    };
    std::unique_ptr<UnwritableFolder> unwritable;
    std::unique_ptr<core::FileSizeLimit> full;
    const Case cases[] = {
        {"a read-only folder",
         [&](std::string& path) {
             path = core::JoinPath(folder / "locked", "book.html0");
             unwritable = std::make_unique<UnwritableFolder>(core::ToFsPath(folder / "locked"));
             return unwritable->Holds();
         },
         "the file cannot be written", anotherFolder, makeRoom},
        {"a folder that is not there",
         [&](std::string& path) {
             path = core::JoinPath(folder / "gone", "book.html0");
             return true;
         },
         "the file cannot be written", anotherFolder, makeRoom},
        {"a full disk",
         [&](std::string& path) {
             path = Write("full.html0", "old contents");
             full = std::make_unique<core::FileSizeLimit>(16 * 1024);
             return full->Set();
         },
         "the disk is full", makeRoom, anotherFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        messages.clear();
        std::string path;
        const bool set = c.Fail(path);
        const bool saved = set && SaveCurrentHTML(core::Session(), path, doc);
        unwritable.reset();
        full.reset();
        ASSERT_TRUE(set) << "the failure cannot be made here";
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.size(), 1u);
        const std::string& box = messages[0];
        EXPECT_NE(box.find(std::string("The book was not saved: ") + c.Why + "."),
                  std::string::npos)
            << box;
        EXPECT_NE(box.find(c.Helps), std::string::npos) << box;
        EXPECT_EQ(box.find(c.NotHelps), std::string::npos) << box;
        EXPECT_NE(box.find(core::ToFsPath(path)), std::string::npos) << box;
    }
}

// The working file takes the save but the user's own book file beside its
// picture does not: the book counts as unsaved, the user learns where the
// edit is, and the own book file stays as it was.
TEST_F(SaveBook, OwnBookFileThatCannotTakeTheSaveIsTold) {
    core::MakeDir(folder / "user");
    core::MakeDirWithParents(core::InstanceWorkFolder());
    std::string picture(96 * 1024, '\x5a');
    const std::string own = core::JoinPath(folder / "user", "pictured.html0");
    const std::string oldFile = bookdoc::MakeFcFileHeader({}, false) +
                                "<HTML><BODY><DIV>old</DIV></BODY></HTML>" +
                                bookdoc::MakePictureDataBlock("p.png", picture);
    core::WriteWholeFile(own, oldFile);
    MainWin().Book.InputPath = own;
    const std::string working = Write("pictured.html0", "");
    core::Session().BookFolder = folder.Path();
    core::CurrentBookFile() = working;
    core::WriteWholeFile(folder / "p.png", picture);
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>new text</DIV><IMG src=\"p.png\"></BODY></HTML>", 1251);
    core::Session().BookSaved = false;
    {
        core::FileSizeLimit full(32 * 1024);
        ASSERT_TRUE(full.Set());
        SaveCurrentHTML(core::Session(), working, doc);
    }
    EXPECT_NE(core::ReadWholeFile(working).find("new text"), std::string::npos);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_TRUE(core::ReadWholeFile(own) == oldFile);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("the disk is full"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("The edit is kept in the working file: " + core::ToFsPath(working)),
              std::string::npos)
        << messages[0];
}

// The save works on the book it is handed: that book's own html0 file takes
// the text and that book counts as saved, whatever book is bound.
TEST_F(SaveBook, SavesTheBookItIsHanded) {
    core::BookSession handed;
    handed.InputPath = Write("handed.html0", "old contents");
    core::Session().InputPath.clear();
    core::Session().BookSaved = false;
    const std::string working = Write("working.html0", "");
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>handed text</DIV></BODY></HTML>", 1251);
    ASSERT_TRUE(SaveCurrentHTML(handed, working, doc));
    EXPECT_TRUE(handed.BookSaved);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_NE(core::ReadWholeFile(handed.InputPath).find("handed text"), std::string::npos);
}

TEST_F(SaveBook, Utf8BookKeepsItsCharset) {
    html::Document doc;
    doc.Load("<HTML><HEAD><META charset=utf-8></HEAD><BODY><DIV>日本 Ёж</DIV></BODY></HTML>",
             65001);
    const std::string path = folder / "u.html0";
    ASSERT_TRUE(SaveCurrentHTML(core::Session(), path, doc));
    const std::string saved = core::ReadWholeFile(path);
    EXPECT_NE(saved.find("charset=utf-8"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<DIV>日本 Ёж</DIV>"), std::string::npos) << saved;
}

// A line break inside text (as books made by other tools hold them) is the
// blank it shows as: the save drops the engine's own line ends, never the
// gap between two words; a preformatted passage keeps its lines.
TEST_F(SaveBook, LineBreaksInsideTextKeepWordsApart) {
    struct Case {
        const char* body;
        const char* saved;  // must stand in the saved file
    };
    const Case cases[] = {
        {"<DIV>alpha beta\ngamma delta</DIV>", "alpha beta gamma delta"},
        {"<DIV>epsilon zeta\r\neta theta</DIV>", "epsilon zeta eta theta"},
        {"<DIV>iota kappa\r\n\r\nlambda</DIV>", "iota kappa lambda"},
        {"<DIV>mu\n<B>nu</B> xi</DIV>", "mu <B>nu</B> xi"},
        {"<DIV><I>omicron\r\n</I>pi</DIV>", "omicron </I>pi"},
        {"<PRE>rho sigma\ntau</PRE>", "rho sigma\r\ntau"},
    };
    for (const Case& c : cases) {
        html::Document doc;
        doc.Load(std::string("<HTML><BODY>") + c.body + "</BODY></HTML>", 1251);
        const std::string path = Write("lines.html0", "");
        ASSERT_TRUE(SaveCurrentHTML(core::Session(), path, doc));
        const std::string saved = core::ReadWholeFile(path);
        EXPECT_NE(saved.find(c.saved), std::string::npos) << c.body << "\n" << saved;
        for (const char* glued : {"betagamma", "zetaeta", "kappalambda", "mu<B>", "sigmatau"})
            EXPECT_EQ(saved.find(glued), std::string::npos) << c.body << "\n" << saved;
    }
}

TEST(SaveLines, Collapse) {
    std::string s = "a\r\n\r\n\r\nb\r\nc";
    CollapseLineEnds(s);
    EXPECT_EQ(s, "a\r\nb\r\nc");
}

}  // namespace
}  // namespace mainwin::testing

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/ExportRun.h"
#include "palmlit/PalmDocWriter.h"
#include "palmlit/PmlWriter.h"
#include "palmlit/tests/PalmFixture.h"

namespace palmtest {
namespace {

// The whole routes with fake compilers that record their arguments and
// working folder beside the program folder's files.
class PalmCompile : public PalmFixture {
  protected:
    palmlit::PalmMakeOptions options;
    std::string output;
    void SetUp() override {
        PalmFixture::SetUp();
        OpenBook("<HTML>\r\n<BODY>\r\n<DIV align=justify>Some words.</DIV>\r\n</BODY></HTML>");
        options.DbName = "Lind_Rain and Snow at dawn";  // 26 characters
        output = dir / "Palm\\Lind_Rain and Snow at dawn.pdb";
        options.OutputPath = output;
    }
    std::string Recorded() const { return core::ReadWholeFile(dir / "args.txt"); }
    std::string Record() const {
        return "printf '%s|' \"$@\" > '" + dir.Fs() + "/args.txt'; pwd >> '" + dir.Fs() +
               "/args.txt'\n";
    }
    std::string WorkFolderFs() const { return core::ToFsPath(core::Globals().TmpOutFolder); }
    void ExpectNoBook(const std::string& message) {
        EXPECT_FALSE(core::FileExists(output));
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_EQ(box.Messages[0], message);
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    }
};

// The compiler gets the book's own title and author in the metadata line
// (the book name where the book has no title); the made file's name field
// then holds the window's book name, the rest of the file as the compiler
// wrote it.
TEST_F(PalmCompile, DropbookBookCarriesItsTitleAndAuthorAndTheBookName) {
    struct Case {
        const char* name;
        std::string title, author, line;
    } cases[] = {
        {"title and author", "Rain and Snow", "Anna Lind",
         "\\vTITLE=\"Rain and Snow\" AUTHOR=\"Anna Lind\"\\v"},
        {"no title", "", "", "\\vTITLE=\"Lind_Rain and Snow at dawn\"\\v"},
    };
    // The name field as the compiler fills it, then the metadata line.
    MakeTool("dropbook.exe",
             Record() + "printf '%032d' 0 > tmp.pdb\nhead -n 1 tmp.pml >> tmp.pdb\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.BookTitle = c.title;
        options.BookAuthor = c.author;
        const palmlit::PalmMakeResult result = palmlit::MakePalmReaderFile(options);
        EXPECT_TRUE(result.Made);
        EXPECT_EQ(result.OutputPath, output);
        std::string field = options.DbName;
        field.resize(32, '\0');
        EXPECT_EQ(core::ReadWholeFile(output), field + c.line + "\r\n");
        EXPECT_EQ(Recorded(), "tmp.pml|" + WorkFolderFs() + "\n");
        EXPECT_TRUE(box.Messages.empty());
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    }
}

TEST_F(PalmCompile, DropbookFailures) {
    struct Case {
        const char* name;
        std::string script;  // "" for no tool at all
    } cases[] = {
        {"no dropbook", ""},
        {"empty book", "printf '' > tmp.pdb\n"},
        {"no book", "exit 0\n"},
        // Stopped at its limit with a part of the book written.
        {"outlives its limit", "printf 'HDR' > tmp.pdb\nexec sleep 30\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.Messages.clear();
        core::FileOperation(core::FaDeleteFiles, dir / "dropbook.exe");
        if (!c.script.empty()) MakeTool("dropbook.exe", c.script);
        EXPECT_FALSE(palmlit::MakePalmReaderFile(options).Made);
        ExpectNoBook("cannot create PalmReader file");
    }
}

TEST_F(PalmCompile, MakedocBookGetsTheTitleOnce) {
    options.FileType = palmlit::FileTypeSimplePrc;
    output = dir / "Palm\\Lind.prc";
    options.OutputPath = output;
    MakeTool("makedoc8.exe", Record() + "printf 'HDR%sEND%s' \"$4\" \"$4\" > \"$3\"\n");
    EXPECT_TRUE(palmlit::MakeSimplePalmFile(options).Made);
    const std::string title = options.DbName, placeholder(title.size(), '\x01');
    EXPECT_EQ(core::ReadWholeFile(output), "HDR" + title + "END" + placeholder);
    EXPECT_EQ(Recorded(), "-b|palm.txt|palm.prc|" + placeholder + "|" + WorkFolderFs() + "\n");
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
}

TEST_F(PalmCompile, MakedocFailures) {
    options.FileType = palmlit::FileTypeSimplePrc;
    output = dir / "Palm\\Lind.prc";
    options.OutputPath = output;
    for (const std::string& script : {std::string(), std::string(": > palm.prc\n")}) {
        SCOPED_TRACE(script);
        box.Messages.clear();
        core::FileOperation(core::FaDeleteFiles, dir / "makedoc8.exe");
        if (!script.empty()) MakeTool("makedoc8.exe", script);
        EXPECT_FALSE(palmlit::MakeSimplePalmFile(options).Made);
        ExpectNoBook("html to prc transformation failed");
    }
}

// A make while another export runs does nothing, not even in TmpOut.
TEST_F(PalmCompile, NothingWhileAnotherExportRuns) {
    MakeTool("dropbook.exe", "printf 'x' > tmp.pdb\n");
    core::MakeDir(core::Globals().TmpOutFolder);
    core::WriteWholeFile(core::JoinPath(core::Globals().TmpOutFolder, "other.tmp"), "kept");
    core::ExportRun other;
    ASSERT_TRUE(other.Held());
    EXPECT_FALSE(palmlit::MakePalmReaderFile(options).Made);
    EXPECT_FALSE(palmlit::MakeSimplePalmFile(options).Made);
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Globals().TmpOutFolder, "other.tmp")));
    EXPECT_FALSE(core::FileExists(output));
    EXPECT_TRUE(box.Messages.empty());
}

}  // namespace
}  // namespace palmtest

// The program as the Psion export and the .tcr import run it: in the folder
// of its file, with the file name (and "-d") on its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/TCR/TcrCodec.h"
#include "apps/TCR/TcrTool.h"

namespace {

namespace fs = std::filesystem;

// Each test has a folder of its own, so fixed file names cannot collide between tests. The program
// runs as a child process, which keeps the test's own current folder unchanged.
class TcrProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/fc_tcr_XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the built program in the folder; its exit code.
    int Run(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            // 127 marks a failed chdir or execv and cannot be mistaken for the 0 and 1 the tests
            // expect. _exit leaves without running the exit handlers inherited from the test
            // process.
            if (chdir(folder_.c_str()) != 0) _exit(127);
            std::vector<char*> argv{const_cast<char*>(TCR_PROGRAM)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the list by this null pointer.
            argv.push_back(nullptr);
            execv(TCR_PROGRAM, argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A program ended by a signal has no exit code; -1 keeps it from passing for a plain
        // refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // following Run opens it.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) { return fs::exists(folder_ / name); }

    fs::path folder_;
};

TEST_F(TcrProgram, CompressesBesideTheTextAndUnpacksBesideTheBook) {
    std::string text = "PPL\r\n";
    for (int i = 0; i < 2000; ++i) text += "\tThe boats came home at dusk, one by one.\r\n";
    Write("tmp.txt", text);
    ASSERT_EQ(Run({"tmp.txt"}), 0);
    const std::string book = Read("tmp.tcr");
    EXPECT_EQ(book.substr(0, 9), "!!8-Bit!!");
    EXPECT_LT(book.size(), text.size() / 2);

    // With the source gone, the text read below can only come from unpacking the book.
    fs::remove(folder_ / "tmp.txt");
    ASSERT_EQ(Run({"-d", "tmp.tcr"}), 0);
    EXPECT_TRUE(Read("tmp.txt") == text);
}

TEST_F(TcrProgram, BadInputWritesNothing) {
    Write("good.txt", "a text");
    ASSERT_EQ(Run({"good.txt"}), 0);
    const std::string good = Read("good.tcr");
    // A whole file has 9 header bytes and 256 entries of at least one byte, 265 in all, so 100
    // bytes end inside the dictionary.
    Write("cut.tcr", good.substr(0, 100));
    Write("other.tcr", "PK\x03\x04 a zip file, not a book");
    // An older text of the same name stays as it was.
    Write("cut.txt", "older text");
    const std::vector<std::string> runs[] = {
        {},
        {"-d"},
        {"a.txt", "b.txt"},
        {"-d", "cut.tcr"},
        {"-d", "other.tcr"},
        {"-d", "missing.tcr"},
        {"missing.txt"},
        {"-d", "book.txt"},
    };
    // The runs share one folder, so a file left behind by one of them shows in the count below.
    for (const auto& args : runs) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args.back());
        EXPECT_EQ(Run(args), 1);
    }
    EXPECT_EQ(Read("cut.txt"), "older text");
    for (const char* never : {"other.txt", "missing.txt", "missing.tcr"})
        EXPECT_FALSE(Exists(never));
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        (void)entry;
        ++files;
    }
    // good.txt, good.tcr, cut.tcr, other.tcr, cut.txt: no work file left.
    EXPECT_EQ(files, 5u);
}

TEST(TcrArguments, TheOutputNameFollowsTheInputs) {
    struct Case {
        std::vector<std::string> args;
        bool decompress;
        const char* output;
    } cases[] = {
        {{"tmp.txt"}, false, "tmp.tcr"},
        {{"-d", "tmp.tcr"}, true, "tmp.txt"},
        {{"book"}, false, "book.tcr"},
        {{"my.book.txt"}, false, "my.book.tcr"},
    };
    for (const Case& c : cases) {
        tcr::TcrRequest request;
        std::string error;
        ASSERT_TRUE(tcr::ParseTcrArguments(c.args, request, error)) << error;
        EXPECT_EQ(request.Decompress, c.decompress);
        EXPECT_EQ(request.Output, c.output);
    }
    // Unpacking gives the name the extension .txt, so x.txt would be both input and output.
    tcr::TcrRequest request;
    std::string error;
    EXPECT_FALSE(tcr::ParseTcrArguments({"-d", "x.txt"}, request, error));
    EXPECT_NE(error.find("replace the input"), std::string::npos);
}

}  // namespace

/*
 * Checks the command line on a table of cases, then runs the whole tool on real files. MakedocRun
 * gives each test an empty folder and removes it afterwards; its tests look at the exit code and
 * at what stands on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/tools/makedoc8/MakedocTool.h"
#include "platform/tools/palmdb/PalmDatabase.h"

namespace makedoctool {
namespace {

namespace fs = std::filesystem;

TEST(MakedocTool, CommandLines) {
    const struct {
        std::vector<std::string> args;
        bool ok, unpack;
        const char* name;
    } cases[] = {
        {{"-b", "palm.txt", "palm.prc", "\x01\x01\x01"}, true, false, "\x01\x01\x01"},
        {{"-b", "palm.txt", "palm.prc", "Rain", "and", "Snow"}, true, false, "Rain and Snow"},
        {{"-b", "dir/palm.txt", "palm.prc"}, true, false, "palm"},
        {{"-d", "-b", "tmp.prc", "Tmp.txt"}, true, true, ""},
        {{"-d", "-b", "tmp.prc"}, false, true, ""},
        {{"-d", "-b", "tmp.prc", "Tmp.txt", "more"}, false, true, ""},
        {{"-x", "palm.txt", "palm.prc"}, false, false, ""},
    };
    for (const auto& c : cases) {
        const ToolRequest r = ParseArguments(c.args);
        EXPECT_EQ(r.Error.empty(), c.ok) << c.args[1] << r.Error;
        // A refused command line is checked for its error alone.
        if (!c.ok) continue;
        EXPECT_EQ(r.Unpack, c.unpack);
        // Unpacking does not use the name, yet the parser fills it from the input file, so the
        // empty name in the table is not compared.
        if (!c.unpack) {
            EXPECT_EQ(r.Name, c.name);
        }
    }
}

class MakedocRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder, so the tests of this fixture do not disturb each
        // other's files.
        dir = fs::temp_directory_path() /
              ("makedoc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) { return (dir / name).string(); }
    void Write(const char* name, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before the tool opens it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string Read(const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(MakedocRun, MakesTheBookAndUnpacksItAgain) {
    // Over 9000 bytes do not fit into two PalmDOC blocks of 4096, so joining several records is
    // tested too.
    std::string text;
    while (text.size() < 9000) text += "    The river lay quiet under the mist.\r\n";
    Write("palm.txt", text);
    ASSERT_EQ(RunTool({"-b", Path("palm.txt"), Path("palm.prc"), "\x01\x01\x01\x01"}), 0);
    const std::string book = Read("palm.prc");
    EXPECT_EQ(book.substr(0, 5), std::string("\x01\x01\x01\x01\0", 5));
    // Type and creator of the database, at offset 60.
    EXPECT_EQ(book.substr(60, 8), "TEXtREAd");
    ASSERT_EQ(RunTool({"-d", "-b", Path("palm.prc"), Path("Tmp.txt")}), 0);
    // The round trip must be exact, with the leading blanks and the line breaks.
    EXPECT_EQ(Read("Tmp.txt"), text);
}

TEST_F(MakedocRun, ADamagedBookWritesNothing) {
    Write("tmp.prc", std::string(100, 'x'));
    // An output that already exists must outlive a failed run with its content unchanged.
    Write("kept.txt", "kept");
    EXPECT_EQ(RunTool({"-d", "-b", Path("tmp.prc"), Path("Tmp.txt")}), 1);
    EXPECT_FALSE(fs::exists(dir / "Tmp.txt"));
    EXPECT_EQ(RunTool({"-d", "-b", Path("tmp.prc"), Path("kept.txt")}), 1);
    EXPECT_EQ(Read("kept.txt"), "kept");
    // An input that is not there fails like a damaged one.
    EXPECT_EQ(RunTool({"-d", "-b", Path("missing.prc"), Path("Tmp.txt")}), 1);
    EXPECT_FALSE(fs::exists(dir / "Tmp.txt"));
}

}  // namespace
}  // namespace makedoctool

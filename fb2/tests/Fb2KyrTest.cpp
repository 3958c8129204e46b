/*
 * Checks how a book file is handed to the separate program Kyr. PlanKyrHandOver starts nothing: it
 * returns arguments to run, a message when Kyr is missing, or neither when the file is unsuitable.
 * The last test goes further and really starts a process through ValidateFileWithKyr and
 * LoadFileIntoKyr. A shell script placed in the program folder plays Kyr there and records its
 * arguments in a file, which the test waits for because the script may still be running when the
 * call returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/FileOperations.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2Kyr.h"

namespace {

using Args = std::vector<std::string>;

class Fb2Kyr : public ::testing::Test {
  protected:
    // A stand-in Kyr that writes its arguments, one a line, and then moves
    // the record into place so that a reader never sees half of it.
    void InstallFakeKyr() {
        const std::string path = program_.Fs() + "/Kyr";
        std::ofstream out(path);
        // "$@" in quotes passes each argument to printf whole, so a path with blanks takes one
        // line of the record and a wrongly split one would take several.
        out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << program_.Fs() << "/args.tmp\"\nmv \""
            << program_.Fs() << "/args.tmp\" \"" << program_.Fs() << "/args.txt\"\n";
        // The script must be complete on disk before it is run, and Linux refuses to execute a
        // file that is still open for writing.
        out.close();
        // A file made by ofstream is not executable until it gets this mode.
        chmod(path.c_str(), 0755);
    }
    std::string Book(const std::string& name) {
        const std::string path = program_ / name;
        core::WriteWholeFile(path, "<VuviderBook/>");
        return path;
    }
    // The arguments the fake Kyr recorded; empty when it did not run.
    Args RecordedArguments() {
        const std::string record = program_.Fs() + "/args.txt";
        // Waits at most 200 × 50 ms, about ten seconds, and stops as soon as the record can be
        // opened.
        for (int i = 0; i < 200 && !std::ifstream(record).good(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(record);
        Args lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    core::TempProgramFolder program_;
};

// The message names the program as this system has it, and in Russian when
// the interface is Russian.
TEST_F(Fb2Kyr, MissingKyrGivesTheMessageAndStartsNothing) {
    const std::string book = Book("a.fb2");
    struct Case {
        fb2::KyrUse Use;
        bool Russian;
        const char* Message;
    };
    // No script is installed in this test, so the program folder holds no Kyr, though the book
    // itself exists.
    for (const Case& c :
         {Case{fb2::KyrUse::Start, false, "Kyr not found in the program folder"},
          Case{fb2::KyrUse::Validate, false,
               "cannot validate file: Kyr not found in the program folder"},
          Case{fb2::KyrUse::Load, false,
               "cannot load file into Kyr: Kyr not found in the program folder"},
          Case{fb2::KyrUse::Start, true, "программа Kyr не найдена в папке программы"},
          Case{fb2::KyrUse::Load, true,
               "загрузка файла в Kyr невозможна: программа Kyr не найдена в папке программы"}}) {
        core::Settings().RusHelp = c.Russian;
        const fb2::KyrHandOver plan = fb2::PlanKyrHandOver(c.Use, book);
        EXPECT_EQ(plan.Message, c.Message);
        EXPECT_TRUE(plan.Arguments.empty());
    }
    // The settings are shared by the whole test program and this fixture does not reset them.
    core::Settings().RusHelp = false;
}

TEST_F(Fb2Kyr, OnlyExistingFb2FilesAreHandedOver) {
    InstallFakeKyr();
    const std::string kyr = fb2::KyrProgramPath();
    // Stops here if the script is not found, since the rows below build their expected arguments
    // from this path.
    ASSERT_FALSE(kyr.empty());
    const std::string upper = Book("B.FB2");
    const std::string other = Book("c.txt");
    struct Case {
        fb2::KyrUse Use;
        std::string Path;
        Args Expected;
    };
    // Start needs no file and runs Kyr alone; -V validates and -L loads. An ending in capitals is
    // accepted. An empty path, another ending or a file that does not exist gives no arguments
    // and, with Kyr present, no message either.
    for (const Case& c : {Case{fb2::KyrUse::Start, "", {kyr}},
                          Case{fb2::KyrUse::Validate, upper, {kyr, upper, "-V"}},
                          Case{fb2::KyrUse::Load, upper, {kyr, upper, "-L"}},
                          Case{fb2::KyrUse::Validate, "", {}}, Case{fb2::KyrUse::Load, other, {}},
                          Case{fb2::KyrUse::Validate, program_ / "gone.fb2", {}}}) {
        const fb2::KyrHandOver plan = fb2::PlanKyrHandOver(c.Use, c.Path);
        EXPECT_EQ(plan.Arguments, c.Expected) << c.Path;
        EXPECT_EQ(plan.Message, "") << c.Path;
    }
}

TEST_F(Fb2Kyr, PathWithBlanksReachesKyrAsOneArgument) {
    InstallFakeKyr();
    const std::string book = Book("my book; x.fb2");
    fb2::ValidateFileWithKyr(book);
    // The record starts with the book, not with Kyr, because "$@" leaves out the script's own
    // name. A shell would have split this path at the blanks and ended the command at the
    // semicolon.
    EXPECT_EQ(RecordedArguments(), (Args{program_.Fs() + "/my book; x.fb2", "-V"}));
    // The old record has to go first: otherwise the next wait would end at once and read the -V of
    // the first call.
    std::remove((program_.Fs() + "/args.txt").c_str());
    fb2::LoadFileIntoKyr(book);
    EXPECT_EQ(RecordedArguments(), (Args{program_.Fs() + "/my book; x.fb2", "-L"}));
}

}  // namespace

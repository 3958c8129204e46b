/*
 * Checks the count of running program instances and the settings file across real processes.
 * Forked children act as further instances on the same program folder, and the parent compares
 * what each side sees in memory with what is on disk. Pipes fix the order of the closings in the
 * first test, while the second lets a child end without its shutdown.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/ProgramLifecycle.h"
#include "core/ReaderRecords.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "core/ZoomTest.h"

using namespace core;

namespace {

// Leaves the instance count alone; a forked child and TearDown deal with that separately.
void ResetProgramState() {
    ResetSettings();
    ResetReaderRecords();
    ResetGlobals();
    ResetKeyWords();
    ResetZoom();
}

// Forgets the parent's instance in a forked child without touching the
// parent's lock, so that the child can start as an instance of its own.
void BecomeNewProcess() {
    Instances().Abandon();
    Instances().InstancesOpened = Instances().InstancesRunning = 0;
    ResetProgramState();
}

// Reads the file and not the settings in memory; -1 means that the record could not be decoded.
int16_t StoredMaxVerseLen(const std::string& file) {
    SettingsRecord r;
    if (!DecodeSettingsRecord(ReadWholeFile(file), r)) return -1;
    return r.MaxVerseLen;
}

class ProgramLifecycleTest : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    SettingsHost window;
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        ResetInstances();
        ResetProgramState();
    }
};

}  // namespace

TEST_F(ProgramLifecycleTest, TheCounterNamesTheLastInstanceWhicheverClosesLast) {
    EXPECT_EQ(StartCoreServices(window), "ini");
    Settings().MaxVerseLen = 60;
    SaveSettings(window);

    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        BecomeNewProcess();
        SettingsHost second;
        const bool furtherInstance = StartCoreServices(second) == "increase";
        // The file holds 60, so 35 shows that a further instance starts on the defaults.
        const bool onDefaults = Settings().MaxVerseLen == 35;
        char c = 's';
        if (write(fromChild[1], &c, 1) != 1) _exit(3);
        // Blocks until the parent has closed, which makes this child the last instance.
        if (read(toChild[0], &c, 1) != 1) _exit(4);
        // Closes last.
        UpdateProgInstances("decrease");
        // Leaves at once, so the child does not run the fixture's clean-up on the folder the
        // parent still uses.
        _exit(furtherInstance && onDefaults && Instances().InstancesRunning == 0 ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(read(fromChild[0], &c, 1), 1);
    EXPECT_EQ(Instances().InstancesOpened, 1);
    // The first instance closes while the second still runs.
    UpdateProgInstances("decrease");
    EXPECT_EQ(Instances().InstancesRunning, 1);
    EXPECT_EQ(StoredMaxVerseLen(Globals().SettingsFile), 60);

    ASSERT_EQ(write(toChild[1], &c, 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(FileExists(dir / "ProgInstances.dat"));
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
}

TEST_F(ProgramLifecycleTest, AfterACrashTheNextStartReadsTheSettings) {
    StartCoreServices(window);
    Settings().MaxVerseLen = 60;
    SaveSettings(window);
    UpdateProgInstances("decrease");

    // An instance that starts and dies without its shutdown.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        BecomeNewProcess();
        SettingsHost crashing;
        StartCoreServices(crashing);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Without the leftover counter file there would be no crash to recover from.
    ASSERT_TRUE(FileExists(dir / "ProgInstances.dat"));

    ResetProgramState();
    EXPECT_EQ(StartCoreServices(window), "ini");
    EXPECT_EQ(Settings().MaxVerseLen, 60);
    // The dead instance is not counted: 1, not 2.
    EXPECT_EQ(Instances().InstancesRunning, 1);
    Settings().MaxVerseLen = 61;
    SaveSettings(window);
    EXPECT_EQ(StoredMaxVerseLen(Globals().SettingsFile), 61);
}

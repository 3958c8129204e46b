#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"

using namespace core;

namespace {

class InstancesTest : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    void TearDown() override { ResetInstances(); }

    std::string CounterFile() const { return ReadWholeFile(dir / "ProgInstances.dat"); }

    // A process that starts an instance and ends without its shutdown.
    void CrashedInstance() {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            InstanceCounter c;
            c.Start();
            _exit(c.Holding() ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

}  // namespace

TEST_F(InstancesTest, CountsAsInstancesStartAndClose) {
    ASSERT_TRUE(MakeDir(dir / "Temp"));
    ASSERT_TRUE(WriteWholeFile(dir / "Temp\\old.htm", "left over"));

    InstanceCounter a, b, c;
    EXPECT_EQ(a.Start(), "ini");
    EXPECT_FALSE(FileExists(dir / "Temp\\old.htm"));
    EXPECT_TRUE(FolderExists(dir / "Temp"));
    EXPECT_EQ(CounterFile(), "1\r\n1\r\n");

    EXPECT_FALSE(a.AnotherInstanceRunning());
    EXPECT_EQ(b.Start(), "increase");
    EXPECT_EQ(CounterFile(), "2\r\n2\r\n");
    EXPECT_TRUE(a.AnotherInstanceRunning());

    a.Update("decrease");
    EXPECT_EQ(a.InstancesRunning, 1);
    EXPECT_EQ(CounterFile(), "2\r\n1\r\n");

    EXPECT_EQ(c.Start(), "increase");
    EXPECT_EQ(c.InstancesOpened, 3);
    EXPECT_EQ(c.InstancesRunning, 2);
    EXPECT_EQ(CounterFile(), "3\r\n2\r\n");

    b.Update("decrease");
    EXPECT_EQ(b.InstancesRunning, 1);
    c.Update("decrease");
    EXPECT_EQ(c.InstancesRunning, 0);
    EXPECT_FALSE(FileExists(dir / "ProgInstances.dat"));
}

TEST_F(InstancesTest, ACrashedInstanceIsNotCounted) {
    // Alone: the crashed one does not make the next start a further instance.
    CrashedInstance();
    EXPECT_EQ(CounterFile(), "1\r\n1\r\n");
    InstanceCounter a;
    EXPECT_FALSE(a.AnotherInstanceRunning());
    EXPECT_EQ(a.Start(), "ini");
    EXPECT_EQ(CounterFile(), "1\r\n1\r\n");

    // Beside a live one: it crashes while A runs, and A is still the last.
    CrashedInstance();
    EXPECT_EQ(CounterFile(), "2\r\n2\r\n");
    InstanceCounter b;
    EXPECT_EQ(b.Start(), "increase");
    EXPECT_EQ(CounterFile(), "3\r\n2\r\n");
    b.Update("decrease");
    EXPECT_EQ(b.InstancesRunning, 1);
    a.Update("decrease");
    EXPECT_EQ(a.InstancesRunning, 0);
    EXPECT_FALSE(FileExists(dir / "ProgInstances.dat"));
}

TEST_F(InstancesTest, AnInstanceThatEndsWithoutShutdownInTheSameProcess) {
    InstanceCounter a, b;
    a.Start();
    b.Start();
    b.Abandon();
    EXPECT_FALSE(a.AnotherInstanceRunning());
    a.Update("decrease");
    EXPECT_EQ(a.InstancesRunning, 0);
}

TEST_F(InstancesTest, MissingOrOddCounterFile) {
    // No file: "increase" counts from 0 and 0.
    InstanceCounter a;
    a.Update("increase");
    EXPECT_EQ(a.InstancesOpened, 1);
    EXPECT_EQ(CounterFile(), "1\r\n1\r\n");

    // Blanks around the numbers are read.
    ASSERT_TRUE(WriteWholeFile(dir / "ProgInstances.dat", "  5 \r\n 3\r\n"));
    InstanceCounter b;
    b.Update("increase");
    EXPECT_EQ(b.InstancesOpened, 6);
    EXPECT_EQ(b.InstancesRunning, 2);  // the live ones: a and b

    // The work folder follows the number of instances opened.
    Instances().Update("increase");
    EXPECT_EQ(InstanceWorkFolder(),
              dir / ("Temp\\tmp" + std::to_string(Instances().InstancesOpened)));
}

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "kyr/KyrSettings.h"

namespace {

namespace fs = std::filesystem;

// Starts the program with its arguments (no shell) and waits for its end,
// at most a generous bound; -1 when it did not end by then (it is stopped).
int RunKyr(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > bound) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program in a folder of its own, as the suite installs it, with its
// schemas and a settings file that asks for no report.
TEST(KyrProgram, EndsAfterAQuietValidationAndWritesNoSettings) {
    core::TempProgramFolder folder;
    const std::string program = folder.Fs() + "/Kyr";
    fs::copy_file(KYR_PROGRAM, program);
    fs::create_directories(folder.Fs() + "/Kyr Dozevi/Schemas");
    for (const auto& entry : fs::directory_iterator(FC_KYR_SCHEMAS))
        fs::copy_file(entry.path(),
                      folder.Fs() + "/Kyr Dozevi/Schemas/" + entry.path().filename().string());
    fs::copy_file(std::string(FC_TEST_DATA) + "/valid.fb2", folder.Fs() + "/valid.fb2");
    kyr::ResetKyr();
    kyr::InitKyrDefinitions(folder.Path());
    kyr::KyrSettings settings = kyr::DefaultKyrSettings();
    settings.CommandLineInfo = 0;
    const std::string record = kyr::EncodeSettingsRecord(settings);
    ASSERT_TRUE(core::WriteWholeFile(folder / "Kyr.ini", record));
    kyr::ResetKyr();
    EXPECT_EQ(RunKyr(program, {folder.Fs() + "/valid.fb2", "-V"}), 0);
    EXPECT_EQ(core::ReadWholeFile(folder / "Kyr.ini"), record);
    EXPECT_TRUE(fs::is_directory(folder.Fs() + "/Kyr Dozevi/Temp/images"));
}

}  // namespace

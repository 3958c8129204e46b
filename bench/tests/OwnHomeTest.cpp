// A window benchmark started by hand, as docs/benchmarks.md shows, keeps
// what the toolkit and the view's engine write under the home (caches,
// storage) in a home of its own: the home it was started with stays as it
// was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto e = fs::recursive_directory_iterator(folder, ec); !ec && e != end(e); e.increment(ec))
        files.push_back(e->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BenchmarkHome, AWindowBenchmarkStartedByHandLeavesTheHomeAsItWas) {
    std::string pattern = (fs::temp_directory_path() / "fc-person-home-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path home = pattern;
    for (const char* folder : {".cache", ".config", ".local/share"})
        fs::create_directories(home / folder);
    const std::vector<std::string> before = FilesUnder(home);
    // A person's shell: the home, no desktop folders of the test's own.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0 &&
            v.rfind("MESA_SHADER_CACHE_DIR=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("HOME=" + home.string());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string out = (home.parent_path() / (home.filename().string() + ".out")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // One run of a 1 MB book: the program started, the book shown, the window closed.
    char* argv[] = {const_cast<char*>(FC_BENCH_VIEW_CLOSE), const_cast<char*>("--run"),
                    const_cast<char*>("1048576"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, FC_BENCH_VIEW_CLOSE, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::FILE* printed = std::fopen(out.c_str(), "r");
    double seconds = 0;
    int closed = 0;
    if (printed) {
        EXPECT_EQ(std::fscanf(printed, "%lf %d", &seconds, &closed), 2);
        std::fclose(printed);
    }
    fs::remove(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(closed, 1) << "the book window did not come up and close";
    EXPECT_EQ(FilesUnder(home), before);
    fs::remove_all(home);
}

}  // namespace

// The main of the test programs: GoogleTest's, run under a home folder of the
// program's own that is removed when the program ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The home and the folders the desktop derives from it (settings, caches,
// data, state). The variables are set before anything reads them: the
// toolkit and its libraries take the home when they first need it.
std::string MakeOwnHome() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string pattern = (ec ? fs::path("/tmp") : base).string() + "/fc-test-home-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("the test program's own home folder");
        return "";
    }
    const fs::path home = pattern;
    const struct {
        const char* Variable;
        const char* Folder;
    } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                   {"XDG_CACHE_HOME", ".cache"},
                   {"XDG_DATA_HOME", ".local/share"},
                   {"XDG_STATE_HOME", ".local/state"}};
    setenv("HOME", home.c_str(), 1);
    for (const auto& f : folders) {
        fs::create_directories(home / f.Folder, ec);
        setenv(f.Variable, (home / f.Folder).c_str(), 1);
    }
    return home.string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string home = MakeOwnHome();
    if (home.empty()) return 1;
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(home, ec);
    return result;
}

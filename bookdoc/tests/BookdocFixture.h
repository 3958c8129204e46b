#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bookdoc/OwnBookHost.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/imaging/Imaging.h"

namespace bookdoc::fixture {

// A fresh program folder and fresh book state for every test.
class BookdocTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;

    BookdocTest() { ResetOwnBook(); }
    ~BookdocTest() override {
        ResetOwnBook();
        core::Settings().RusHelp = false;
    }

    std::string P(const std::string& rel) const { return dir / rel; }
    void Write(const std::string& rel, const std::string& bytes) {
        ASSERT_TRUE(core::WriteWholeFile(P(rel), bytes)) << rel;
    }
    std::string Read(const std::string& rel) const { return core::ReadWholeFile(P(rel)); }
    bool Exists(const std::string& rel) const { return core::FileExists(P(rel)); }
    std::string Log() const { return core::ReadWholeFile(core::Core().ErrorLogFile); }
};

inline std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Text that compresses well and covers every byte value.
inline std::string PatternBytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 13) & 0xFF);
    return s;
}

// A picture that the imaging layer reads whole, as a "PNG" or "JPEG" file:
// a square of noise, whose bytes hold brackets and zero bytes too.
inline std::string PictureBytes(const char* format, unsigned seed) {
    const std::string noise = RandomBytes(16 * 16 * 3, seed);
    imaging::Picture picture;
    picture.FromRgb(16, 16, std::vector<uint8_t>(noise.begin(), noise.end()));
    const std::string made =
        (std::filesystem::temp_directory_path() /
         ("fc_picture_" + std::to_string(getpid()) + "_" + std::to_string(seed)))
            .string();
    picture.Save(made, format);
    std::string bytes = core::ReadWholeFile(core::FromFsPath(made));
    std::filesystem::remove(made);
    return bytes;
}

}  // namespace bookdoc::fixture

#pragma once
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bookdoc/OwnBookHost.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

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

}  // namespace bookdoc::fixture

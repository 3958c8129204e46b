#pragma once
// A program folder, default reader records, a fixed date and a fresh writer
// state for the Kavo Reader writer tests; and the ASCII view of a UTF-16LE
// piece.
#include <gtest/gtest.h>

#include <string>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/ReaderRecords.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "reader2/WriterState.h"

namespace reader2test {

class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        core::ResetReaderRecords();
        reader2::ResetReaderWriter();
    }
    void TearDown() override {
        reader2::ResetReaderWriter();
        core::ResetReaderRecords();
        core::ResetSettings();
        core::ResetGlobals();
        core::ResetClock();
    }
    // The built-in records as the live ones.
    static void UseDefaultRecords() {
        core::SetDefaultReaderOptions();
        core::SetDefaultReaderStyles();
        core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
        core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
    }
    static core::ReaderStyleRecord& Styles() { return core::ReaderRecords().ReaderStyles; }
    static core::ReaderOptionRecord& Options() { return core::ReaderRecords().ReaderOptions; }
    static reader2::ReaderWriterState& State() { return reader2::ReaderWriter(); }

    core::TempProgramFolder folder_;
};

// Every other byte of UTF-16LE text (the pieces tested hold ASCII only); an
// odd high byte shows as '?'.
inline std::string Narrow(const std::string& utf16) {
    std::string out;
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) out += utf16[i + 1] == 0 ? utf16[i] : '?';
    return out;
}

}  // namespace reader2test

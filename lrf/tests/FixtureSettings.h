#pragma once
// The export settings that the writer tests and benchmarks start from: the
// advanced style on the Varnel model with the fixture font, text size 17,
// a page of 560 px with margins of 20 px.
#include "core/SettingsStore.h"

namespace lrftest {

inline constexpr const char* ReaderFont = "Fixture Serif";

inline void UseFixtureSettings() {
    auto& s = core::Settings();
    s.LrfDevice = "Kavo Varnel";
    s.LrfFontName = ReaderFont;
    s.LrfTextSize = 17;
    s.LrfHeaderSize = 24;
    s.LrfTitleSize = 20;
    s.LrfSubTitleSize = 20;
    s.LrfLineSkip = 100;
    s.LrfBookStyle = "advanced";
    s.LrfPageWidth = 560;
    s.LrfMarginLR = 20;
    s.LrfLinesPerPage = "auto";
    s.LrfToc = 1;
}

}  // namespace lrftest

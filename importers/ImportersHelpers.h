#pragma once
// Little helpers that several files of the importers use alike, each defined
// once here (the batched build puts any of those files together). Other
// folders do not include it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "bookdoc/OwnBookHost.h"
#include "core/MainWindowHost.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"

namespace importers {

// The compare mode of the core's text search and replacement that ignores
// letter case.
inline constexpr int NoCase = 1;

// An html0 paragraph's start tag with its indent.
inline const std::string ParagraphOpen = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";

// The line that the plain-text engine puts after the text of its first work
// file; the line phases stop at it.
inline const std::string& EndLine = textlib::TxtEndLine;

// The line phases of the plain-text engine stop when their progress passes
// this percentage (a count that ran away).
inline constexpr int32_t RunawayPercent = 400;

// The progress of a line phase of the plain-text engine: the lines read so
// far times the step, in per cent, shown in the window's page panel from 10
// to 100. The phases count every line, so a figure goes to the window only
// when it changes: a book of 100,000 lines shows some hundred figures.
class LineProgress {
  public:
    explicit LineProgress(double step) : step_(step) {}
    // False once the runaway guard fired.
    bool Show(int32_t lineCount) {
        const auto percent = static_cast<int32_t>(std::lround(lineCount * step_));
        if (percent > RunawayPercent) return false;
        if (percent < 10 || percent > 100 || percent == shown_) return true;
        shown_ = percent;
        if (core::IMainWindow* w = core::MainWindow())
            w->SetStatusPanelText("TotPg", std::to_string(percent) + " %");
        return true;
    }

  private:
    double step_;
    int32_t shown_ = -1;
};

inline void ReplaceNoCase(std::string& text, const std::string& find, const std::string& by,
                          size_t times = std::string::npos) {
    text = core::ReplaceText(text, find, by, NoCase, times);
}

// The user's clean-up rule file (the one before or after the conversion).
inline void ApplyCleanUp(const std::string& ruleFile, std::string& text) {
    bookdoc::CleanUpRules()->ApplyCleanUpFile(ruleFile, text, -1, true, "");
}

// Every run of `symbol` becomes one.
inline void Squeeze(std::string& text, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(text, symbol, "", true);
}

inline void SqueezeBlanks(std::string& text) {
    Squeeze(text, " ");
}

// The text with every run of blanks one blank, trimmed.
inline std::string Squeezed(std::string text) {
    SqueezeBlanks(text);
    return core::TrimBlanks(text);
}

}  // namespace importers

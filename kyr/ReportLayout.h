#pragma once
// The size of the command-line report window around its label, in twips.
#include <functional>
#include <string>
#include <string_view>

namespace kyr {

struct ReportLayout {
    float Width = 0, Height = 0;        // the window's outer size
    float LabelLeft = 0, LabelTop = 0;  // the label's place in the window
};

inline constexpr float ReportMinWidth = 3500;
inline constexpr float ReportMinHeight = 1300;

// The label's size in twips; the screen values come from Kyr's definitions.
ReportLayout LayoutActionReport(float labelWidth, float labelHeight);

// The report's text with every line that `width` (pixels) finds wider than
// maxWidth broken into lines that fit: at a blank where one fits, else where
// the width is reached (a long path). Lines are CR LF apart.
std::string WrapReportText(std::string_view text, int maxWidth,
                           const std::function<int(std::string_view)>& width);

}  // namespace kyr

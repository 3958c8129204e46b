#pragma once
// The size of the command-line report window around its label, in twips.
namespace kyr {

struct ReportLayout {
    float Width = 0, Height = 0;        // the window's outer size
    float LabelLeft = 0, LabelTop = 0;  // the label's place in the window
};

inline constexpr float ReportMinWidth = 3500;
inline constexpr float ReportMinHeight = 1300;

// The label's size in twips; the screen values come from Kyr's definitions.
ReportLayout LayoutActionReport(float labelWidth, float labelHeight);

}  // namespace kyr

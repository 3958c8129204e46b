#pragma once
// One paragraph laid out on a device screen as the device shows it: lines
// fitted by the font's glyph widths, the word crossing a line end split at a
// syllable boundary of the book language, full lines widened at their
// blanks. The Palm and the Rocket screen previews share it.
#include <array>
#include <cstdint>
#include <string>

namespace devfonts {

struct PreviewFont {
    // The width each code takes on a line (the default width where the font
    // has no glyph) and whether the font has a glyph for it.
    std::array<int, 256> Widths{};
    std::array<bool, 256> InFont{};
    int SpaceWidth = 0;
    int HyphenWidth = 0;
};

struct PreviewLayout {
    PreviewFont Font;
    int LineWidth = 0;
    std::string Indent;  // the first line's indent blanks
};

// The device lines of the paragraph, separated by carriage returns, the
// first one after the indent; at most 200 lines.
std::string LayoutPreviewParagraph(const std::string& text, const PreviewLayout& layout);
// A full line widened to the line width at its blanks ("- " at its start
// keeps one blank); `width` is the line's measured width.
std::string JustifyPreviewLine(std::string line, int width, const PreviewLayout& layout);

}  // namespace devfonts

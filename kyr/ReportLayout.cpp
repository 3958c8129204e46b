#include "kyr/ReportLayout.h"

#include "kyr/KyrState.h"

namespace kyr {

ReportLayout LayoutActionReport(float labelWidth, float labelHeight) {
    const KyrState& k = Kyr();
    // The margin is taken in horizontal twips for both directions.
    const float m = 8 * k.TwipsPerPixelX;
    const float frameHeight = (2 * k.EdgeHeight + k.CaptionHeight) * k.TwipsPerPixelY;
    ReportLayout layout;
    layout.Width = 2 * m + labelWidth + 2 * k.EdgeWidth * k.TwipsPerPixelX;
    if (layout.Width < ReportMinWidth) layout.Width = ReportMinWidth;
    layout.Height = 2 * m + labelHeight + frameHeight;
    if (layout.Height < ReportMinHeight) layout.Height = ReportMinHeight;
    layout.LabelLeft = (layout.Width - labelWidth) / 2;
    layout.LabelTop = (layout.Height - frameHeight - labelHeight) / 2;
    return layout;
}

namespace {

// One line broken into pieces that fit, each piece's own blanks at its end
// dropped.
void WrapLine(std::string_view line, int maxWidth,
              const std::function<int(std::string_view)>& width, std::string& out) {
    while (width(line) > maxWidth) {
        // The longest start of the line that fits, one character at least.
        size_t fits = 1;
        while (fits < line.size() && width(line.substr(0, fits + 1)) <= maxWidth) ++fits;
        size_t cut = line.substr(0, fits + 1).rfind(' ');
        const bool atBlank = cut != std::string_view::npos && cut > 0;
        if (!atBlank) cut = fits;
        out.append(line.substr(0, cut));
        out += "\r\n";
        line.remove_prefix(atBlank ? cut + 1 : cut);
    }
    out.append(line);
}

}  // namespace

std::string WrapReportText(std::string_view text, int maxWidth,
                           const std::function<int(std::string_view)>& width) {
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find("\r\n", from);
        WrapLine(text.substr(from, end == std::string_view::npos ? end : end - from), maxWidth,
                 width, out);
        if (end == std::string_view::npos) return out;
        out += "\r\n";
        from = end + 2;
    }
}

}  // namespace kyr

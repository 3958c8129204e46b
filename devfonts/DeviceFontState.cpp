/*
 * Keeps one process-wide font state and the current font manager window, and formats width
 * listings.
 */
#include "devfonts/DeviceFontState.h"

namespace devfonts {
namespace {
FontManagerView* TheView = nullptr;
}  // namespace

DeviceFontState& DeviceFonts() {
    static DeviceFontState state;
    return state;
}

void ResetDeviceFonts() {
    // Assigns into the existing object, so references from DeviceFonts() stay valid across a
    // reset.
    DeviceFonts() = DeviceFontState();
}

FontManagerView* FontView() {
    return TheView;
}
void SetFontView(FontManagerView* view) {
    TheView = view;
}

std::string WidthListing(std::span<const uint8_t> widths) {
    std::string text;
    for (int c = 32; c <= 255; ++c) {
        if (c > 32) text += "\r\n";
        // Codes past the end of a short width table list as 0.
        const int width =
            static_cast<size_t>(c) < widths.size() ? widths[static_cast<size_t>(c)] : 0;
        text += std::to_string(c) + "     " + static_cast<char>(c) + "    " + std::to_string(width);
    }
    return text;
}

}  // namespace devfonts

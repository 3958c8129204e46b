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
    DeviceFonts() = DeviceFontState();
}

FontManagerView* FontView() {
    return TheView;
}
void SetFontView(FontManagerView* view) {
    TheView = view;
}

}  // namespace devfonts

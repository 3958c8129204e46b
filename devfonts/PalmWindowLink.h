#pragma once
// What the Palm font manager reaches of the Palm export window, which lies
// above this folder: the window binds these while it is open. Closed, the
// list is not made, the width is "" and the device "".
#include <string>

#include "core/ServiceSlot.h"

namespace devfonts {

struct PalmWindowLink {
    // Lists the installed fonts in the window again (after a font was added,
    // renamed or removed).
    core::ServiceSlot<void()> MakePalmAvaliableFontsList{
        "PalmWindowLink.MakePalmAvaliableFontsList", "palmlit", [] {}};
    // The window's screen-width box and device, for the screen preview.
    core::ServiceSlot<std::string()> PalmScreenWidthText{"PalmWindowLink.PalmScreenWidthText",
                                                         "palmlit", [] { return std::string(); }};
    core::ServiceSlot<std::string()> PalmDeviceText{"PalmWindowLink.PalmDeviceText", "palmlit",
                                                    [] { return std::string(); }};
    // The font file chosen in the window's list ("" for none).
    core::ServiceSlot<std::string()> PalmSelectedFont{"PalmWindowLink.PalmSelectedFont", "palmlit",
                                                      [] { return std::string(); }};
};
PalmWindowLink& PalmWindow();
void ResetPalmWindowLink();

}  // namespace devfonts

/*
 * Holds one shared link object, built on first use, whose accessor is registered during static
 * initialisation.
 */
#include "devfonts/PalmWindowLink.h"

namespace devfonts {

PalmWindowLink& PalmWindow() {
    static PalmWindowLink link;
    return link;
}

void ResetPalmWindowLink() {
    PalmWindow() = PalmWindowLink();
}

namespace {
[[maybe_unused]] const bool PalmWindowLinkListed = core::ListSlotsAtStart(&PalmWindow);
}  // namespace

}  // namespace devfonts

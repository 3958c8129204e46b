/*
 * Keeps one shared PicturesState, made on first use; a reset assigns defaults, so references stay
 * valid.
 */
#include "pictures/PicturesState.h"

namespace pictures {

PicturesState& Pictures() {
    static PicturesState state;
    return state;
}

void ResetPictures() {
    Pictures() = {};
}

}  // namespace pictures

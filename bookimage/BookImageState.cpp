/*
 * Holds the one shared state, built on first use and reset in place.
 */
#include "bookimage/BookImageState.h"

namespace bookimage {

BookImageState& BookImage() {
    static BookImageState state;
    return state;
}

void ResetBookImage() {
    BookImage() = BookImageState{};
}

}  // namespace bookimage

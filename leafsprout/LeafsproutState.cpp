/*
 * Owns the single state object, built on first use, and lends it out by reference so that all
 * callers share the same values.
 */
#include "leafsprout/LeafsproutState.h"

namespace leafsprout {

namespace {
LeafsproutState& TheLeaf() {
    static LeafsproutState state;
    return state;
}
}  // namespace

LeafsproutState& Leaf() {
    return TheLeaf();
}

void ResetLeaf() {
    TheLeaf() = LeafsproutState{};
}

// With the default 2 pixels and 15 twips per pixel this gives 30.
float ImageOffsetTwipsX() {
    return Leaf().Geometry.ImageOffsetX * Leaf().Defs.TwipsPerPixelX;
}
float ImageOffsetTwipsY() {
    return Leaf().Geometry.ImageOffsetY * Leaf().Defs.TwipsPerPixelY;
}

}  // namespace leafsprout

/*
 * Holds the one RocketState, built on first use.
 */
#include "rocket/RocketState.h"

namespace rocket {

RocketState& Rocket() {
    static RocketState state;
    return state;
}

void ResetRocket() {
    Rocket() = RocketState();
}

}  // namespace rocket

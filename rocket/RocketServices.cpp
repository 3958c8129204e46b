/*
 * Hooks the shutdown up to Rocket().LastRbFile, read at each call, not at binding.
 */
#include "rocket/RocketServices.h"

#include "mainwin/ShutDown.h"
#include "rocket/RocketState.h"

namespace rocket {

void BindRocketServices() {
    mainwin::ShutdownHooks().RocketWorkFile = [] { return Rocket().LastRbFile; };
}

}  // namespace rocket

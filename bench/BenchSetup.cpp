// Every benchmark program starts with the memory settings of the programs it
// measures, under a home folder of its own, whoever starts it.
#include "platform/testmain/OwnHome.h"
#include "platform/winapi/LargeMemory.h"

namespace {

// Before every other start-up step of the program: the toolkit and its
// libraries take the home when they first need it, and what they and the
// view's engine keep under it (caches, storage) never reaches the user's.
// Without a home of its own the program runs as it is.
__attribute__((constructor(101))) void UnderOwnHome() {
    ownhome::ContinueUnderOwnHome("fc-bench-home-");
}

const bool MemorySet = [] {
    winapi::KeepBookMemoryForReuse();
    return true;
}();

}  // namespace

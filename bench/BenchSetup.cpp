// Every benchmark program starts with the memory settings of the programs it
// measures.
#include "platform/winapi/LargeMemory.h"

namespace {

const bool MemorySet = [] {
    winapi::KeepBookMemoryForReuse();
    return true;
}();

}  // namespace

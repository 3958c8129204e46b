#include "multibook/MultiBookHooks.h"

namespace multibook {

MultiBookHooksState& MultiBookHooks() {
    static MultiBookHooksState hooks;
    return hooks;
}

namespace {
[[maybe_unused]] const bool MultiBookHooksListed = core::ListSlotsAtStart(&MultiBookHooks);
}

}  // namespace multibook

#include "convert/WordPipelineHooks.h"

namespace convert {

WordPipelineHooks& WordHooks() {
    static WordPipelineHooks hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool WordSlotsListed = core::ListSlotsAtStart(&WordHooks);
}  // namespace

}  // namespace convert

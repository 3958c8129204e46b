#include "convert/ConvertServices.h"

namespace convert {

ConvertServices& Hooks() {
    static ConvertServices services;
    return services;
}

namespace {
[[maybe_unused]] const bool HooksSlotsListed = core::ListSlotsAtStart(&Hooks);
}  // namespace

}  // namespace convert

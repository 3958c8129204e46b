/*
 * Keeps the one KyrState, built on the first Kyr() call; ResetKyr assigns over it, so references
 * stay valid.
 */
#include "kyr/KyrState.h"

#include "fb2/Fb2DescriptionWriter.h"

namespace kyr {

const char* const VuviderBookNamespaceUri = fb2::VuviderBookNamespace;
const char* const XLinkNamespaceUri = fb2::XLinkNamespace;

KyrState& Kyr() {
    static KyrState state;
    return state;
}

void ResetKyr() {
    Kyr() = KyrState{};
}

}  // namespace kyr

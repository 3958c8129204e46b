#include "fb2/Fb2Services.h"

#include "editops/EditopsHooks.h"
#include "fb2/Fb2ElementWriter.h"

namespace fb2 {

void RegisterFb2Services() {
    editops::Hooks().GetFirstCiteId = [](std::string& text, const std::string& startMarker,
                                         const std::string& endMarker, bool binary, bool) {
        return GetFirstCiteId(text, startMarker, endMarker, binary);
    };
}

}  // namespace fb2

// Headers, footers, windows, pop-up windows and canvases.
#include "zentel/Containers.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

std::unique_ptr<Object> MakeFrameObject(uint16_t type) {
    return std::make_unique<StreamObject>();
}

}  // namespace zentel

// Pictures, fonts, buttons, sounds, imports and the table of contents.
#include "zentel/ElementObject.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

std::unique_ptr<Object> MakeMediaObject(uint16_t type) {
    return std::make_unique<StreamObject>();
}

}  // namespace zentel

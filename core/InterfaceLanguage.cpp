#include "core/InterfaceLanguage.h"

namespace core {

// Set from the settings record's RusHelp field.
bool& RussianInterfaceFlag() {
    static bool russian = false;
    return russian;
}

bool UseRussian() { return RussianInterfaceFlag(); }

}  // namespace core

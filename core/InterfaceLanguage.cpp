#include "core/InterfaceLanguage.h"

#include "core/SettingsStore.h"

namespace core {

bool UseRussian() {
    return Settings().RusHelp;
}

}  // namespace core

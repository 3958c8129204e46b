/*
 * Gives core::Msg the English wording first and the Russian one second.
 */
#include "devwriters/PsionMessages.h"

#include "core/InterfaceLanguage.h"

namespace devwriters {

std::string PsionCannotCreateText() {
    return core::Msg("cannot create tcr-file", "невозможно создать tcr-файл");
}

}  // namespace devwriters

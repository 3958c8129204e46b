/*
 * Picks the text of a message through core::Msg; a value without a case gives "".
 */
#include "devwriters/HiebookMessages.h"

#include "core/InterfaceLanguage.h"

namespace devwriters {

std::string HiebookText(HiebookMsg which) {
    switch (which) {
        case HiebookMsg::BuildFailed:
            return core::Msg("failed to make Hiebook file", "Hiebook файл не создан");
    }
    return "";
}

}  // namespace devwriters

#include "palmlit/PalmMessages.h"

#include "core/InterfaceLanguage.h"

namespace palmlit {

std::string MsgCannotCreatePalmReader() {
    return core::Msg("cannot create PalmReader file", "невозможно создать PalmReader файл");
}
std::string MsgPrcTransformationFailed() {
    return core::Msg("html to prc transformation failed", "невозможно создать prc-файл");
}
std::string MsgCannotCreateFile() {
    return core::Msg("cannot create file", "невозможно создать файл");
}
std::string MsgFileSavedAs() {
    return core::Msg("the file has been saved as", "файл сохранен как");
}
std::string MsgSaveFileAs() {
    return core::Msg("save file as", "сохранить файл как");
}

}  // namespace palmlit

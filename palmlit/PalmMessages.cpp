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
std::string MsgCannotCreateMobiPocket() {
    return core::Msg("cannot create MobiPocket file", "невозможно создать MobiPocket файл");
}
std::string MsgPalmFontsNotFound() {
    return core::Msg(
        "Palm fonts are not found\r\nRead help to learn how to get Palm "
        "fonts\r\nDo you want to continue without hyphenations?",
        "шрифты Палм устройства не найдены\r\nкак извлечь шрифты из Палм - "
        "написано в справке, \r\nПродолжить без переносов?");
}
std::string MsgNo() {
    return core::Msg("no", "нет");
}
std::string MsgYes() {
    return core::Msg("yes", "да");
}
std::string MsgFileSavedAs() {
    return core::Msg("the file has been saved as", "файл сохранен как");
}
std::string MsgSaveFileAs() {
    return core::Msg("save file as", "сохранить файл как");
}

}  // namespace palmlit

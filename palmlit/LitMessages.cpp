/*
 * Supplies the texts the MS Reader export shows the user. Some pass an English and a Russian
 * wording to core::Msg, which picks one; the others are fixed English.
 */
#include "palmlit/LitMessages.h"

#include "core/InterfaceLanguage.h"

namespace palmlit {
std::string LitSaveFileAsText() {
    return core::Msg("save file as", "сохранить файл как");
}

std::string LitFileSavedText() {
    return core::Msg("the file has been saved as", "файл сохранен как");
}

// English whatever the interface language.
std::string LitCannotCreateText() {
    return "cannot create lit-file";
}

std::string LitConversionFailedMessage() {
    return core::Msg("html to lit transformation failed:\r\ncannot convert to html unicode",
                     "lit-файл не сделан:\r\nневозможно сконвертировать в html юникод");
}

// The break after the colon puts the cause on its own line.
std::string LitCompilerFailedMessage() {
    return core::Msg("html to lit transformation failed:\r\nmakelit made no lit-file",
                     "lit-файл не сделан:\r\nmakelit не создал lit-файл");
}

std::string LitHelpCaption() {
    return "Make MS Reader file \"Quick Help\"";
}

}  // namespace palmlit

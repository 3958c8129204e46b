#include "palmlit/LitMessages.h"

#include "core/InterfaceLanguage.h"

namespace palmlit {
namespace {

// Where the word processor's add-in for MS Reader books is offered.
constexpr const char* LitAddInPage = "http://www.foliocrafter.org/msreader-addin.htm";

}  // namespace

std::string LitSaveFileAsText() {
    return core::Msg("save file as", "сохранить файл как");
}

std::string LitFileSavedText() {
    return core::Msg("the file has been saved as", "файл сохранен как");
}

std::string LitCannotCreateText() {
    return "cannot create lit-file";
}

std::string LitConversionFailedMessage() {
    return core::Msg("html to lit transformation failed:\r\ncannot convert to html unicode",
                     "lit-файл не сделан:\r\nневозможно сконвертировать в html юникод");
}

std::string LitCompilerFailedMessage() {
    return core::Msg(
        "html to lit transformation failed\r\nclose \"Make MS Reader file\" window\r\n"
        "check \"use MS Word to make lit-files\" in \"Setings\" menu\r\n"
        "and press again the icon \"make MS Reader file\"",
        "невозможно создать lit-файл\r\nзакройте окно \"Make MS Reader file\"\r\n"
        "отметьте \"use MS Word to make lit-files\" в меню \"Setings\"\r\n"
        "и нажмите снова на иконку \"make MS Reader file\"");
}

std::string LitWordRequirementMessage() {
    const std::string page = LitAddInPage;
    return core::Msg(
        "to be able to create MS Reader files you have to:\r\n1. Install MS Word 2000/2002\r\n"
        "2. Install \"Read in Microsoft Reader Add-in\" which can be downloaded from\r\n" +
            page,
        "Для создания MS Reader файла необходимо:\r\n1. Установить MS Word 2000/2002\r\n"
        "2. Установить \"Read in Microsoft Reader Add-in\", который можно скачать с\r\n" +
            page);
}

std::string LitHelpCaption() {
    return "Make MS Reader file \"Quick Help\"";
}

}  // namespace palmlit

/*
 * Builds the Rocket output's messages from a fixed table that holds an English and a Russian
 * wording for each id. RocketMessage walks the table from the top, lets core::Msg choose between
 * the two wordings and puts the caller's name in place of the first "%s". The table is constant,
 * so the result depends only on the arguments and on what core::Msg gives back.
 */
#include "rocket/RocketMessages.h"

#include "core/InterfaceLanguage.h"

namespace rocket {

namespace {

// Rows are found by their id, so their order need not follow the enum. A placeholder has to stand
// in both wordings of a row, or the name is lost in one language.
struct RocketText {
    RocketMsg Id;
    const char* English;
    const char* Russian;
};

// "%s" stands for the file the message names.
constexpr RocketText RocketTexts[] = {
    {RocketMsg::FontsNotFound,
     "eBook fonts are not found\r\nRead help to learn how to get eBook fonts\r\nDo you want to "
     "continue without hyphenations?",
     "шрифты устройства не найдены\r\nкак извлечь шрифты из устройства - написано в справке, "
     "\r\nПродолжить без переносов?"},
    {RocketMsg::FontsAnswerStop, "no", "нет"},
    {RocketMsg::FontsAnswerGoOn, "yes", "да"},
    {RocketMsg::LibrarianNotFound, "cannot load rb-file to Librarian:\r\n%s is not found",
     "невозможно загрузить rb-файл в Librarian:\r\n%s не найден"},
    {RocketMsg::LibrarianCopyFailed, "cannot load rb-file to Librarian:\r\ncannot copy it to\r\n%s",
     "невозможно загрузить rb-файл в Librarian:\r\nне удалось скопировать его в\r\n%s"},
    {RocketMsg::ContainerNotWritten, "the rb-file could not be made:\r\n%s",
     "не удалось создать rb-файл:\r\n%s"},
    {RocketMsg::CopyNotSaved, "the rb-file could not be saved as\r\n%s",
     "не удалось сохранить rb-файл как\r\n%s"},
    {RocketMsg::OnlySysIcons,
     "Only the sysIcons.rb file can be processed.\r\nRead help to learn how to get this file "
     "from your eBook",
     "Для установки системных шрифтов необходим файл sysIcons.rb\r\nПрочитайте в справке, как "
     "извлечь этот файл из Вашего устройства"},
    {RocketMsg::ComposingRb, "...composing rb-file...", "...сборка rb-файла..."},
    {RocketMsg::ComplementaryFiles, "...making complimentary files...",
     "...создание дополнительных файлов..."},
    {RocketMsg::PreparingHtml, "...preparing html-file...", "...подготовка html-файла..."},
    {RocketMsg::HtmlParagraphs, "...preparing html-file...paragraphs...",
     "...подготовка html-файла...абзацы..."},
    {RocketMsg::HtmlTitles, "...preparing html-file...titles...",
     "...подготовка html-файла...заголовки..."},
    {RocketMsg::HtmlFontStyles, "...preparing html-file...font styles...",
     "...подготовка html-файла...стили шрифта..."},
    {RocketMsg::PreviewNotFound, "%s\r\nrb-file not found", "%s\r\nrb-файл не найден"},
};

}  // namespace

std::string RocketMessage(RocketMsg id, const std::string& name) {
    for (const RocketText& t : RocketTexts) {
        if (t.Id != id) continue;
        std::string text = core::Msg(t.English, t.Russian);
        // The name goes in by position and not through a printf-style call, so a percent sign in a
        // file name stays as it is. With "a.rb", the text "%s\r\nrb-file not found" has its two
        // characters at 0 replaced and begins with "a.rb".
        const size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, name);
        return text;
    }
    // An id without a row gives an empty text.
    return "";
}

}  // namespace rocket

/*
 * Holds the English and Russian wording of the Palm and Lit messages and of the status lines shown
 * while a book is made. The messages are functions and the status lines a table keyed by
 * PalmStatus, and both leave the choice of language to core. The Russian texts are plain string
 * literals, so saving this source in another encoding could change the bytes that reach the
 * screen.
 */
#include "palmlit/PalmMessages.h"

#include "core/InterfaceLanguage.h"
#include "core/MessagePairs.h"

namespace palmlit {

// As in the functions below, the pair is handed to core::Msg on each call, so no text is fixed at
// program start.
std::string MsgCannotCreatePalmReader() {
    return core::Msg("cannot create PalmReader file", "невозможно создать PalmReader файл");
}
// The PalmDOC route shows this for any failed step: writing the text, running the tool, putting in
// the title or delivering the book.
std::string MsgPrcTransformationFailed() {
    return core::Msg("html to prc transformation failed", "невозможно создать prc-файл");
}
std::string MsgCannotCreateFile() {
    return core::Msg("cannot create file", "невозможно создать файл");
}
std::string MsgCannotCreateMobiPocket() {
    return core::Msg("cannot create MobiPocket file", "невозможно создать MobiPocket файл");
}
// The wording is tied to the buttons in GoOnWithoutPalmFonts. There MsgNo labels the first button,
// whose answer "yes" ends the make, so a question turned round to ask about stopping would make
// both buttons do the opposite of what they say.
std::string MsgPalmFontsNotFound() {
    return core::Msg(
        "Palm fonts are not found\r\nRead help to learn how to get Palm "
        "fonts\r\nDo you want to continue without hyphenations?",
        "шрифты Палм устройства не найдены\r\nкак извлечь шрифты из Палм - "
        "написано в справке, \r\nПродолжить без переносов?");
}
// Only a caption: the code that asks compares the answer with the fixed word "yes", not with this
// text, so translating it does not change the outcome.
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

namespace {

// Each row carries its own id, and a status added to PalmStatus needs a row here to have a text.
// English comes first and Russian second, as in the messages above; swapping them in one row would
// show that line in the wrong language. The unhyphenated PalmDOC route, for example, shows
// PreparingFormatting, RemovingFormatting and then MakingPrc.
const core::MessagePair<PalmStatus> PalmStatusTable[] = {
    {PalmStatus::MakingLit, "...making lit-file...wait please...",
     "...создание lit-файла...подождите, пожалуйста..."},
    {PalmStatus::ReplacingNonStandard, "...replacing non-standard symbols...",
     "...замена нестандартных символов..."},
    {PalmStatus::PreparingHtml, "...preparing html...", "...подготовка html..."},
    {PalmStatus::MakingMobi, "...creating MobiPocket Reader file...wait please...",
     "...создание файла MobiPocket Reader...подождите, пожалуйста..."},
    {PalmStatus::RemovingUnusedTags, "...removing non-used tags...",
     "...удаление неиспользуемых тегов..."},
    {PalmStatus::ArrangingFontTags, "...arranging font and color tags...",
     "...обработка тегов шрифта и цвета..."},
    {PalmStatus::PreparingBookmarks, "...preparing bookmarks...", "...подготовка закладок..."},
    {PalmStatus::PreparingPictures, "...preparing pictures...", "...подготовка рисунков..."},
    {PalmStatus::ArrangingImages, "...arranging images...", "...обработка рисунков..."},
    {PalmStatus::RemovingFormatting, "...removing formatting tags...",
     "...удаление тегов форматирования..."},
    {PalmStatus::PreparingFormatting, "...preparing formatting...",
     "...подготовка форматирования..."},
    {PalmStatus::MakingPrc, "...making prc-file...wait please...",
     "...создание prc-файла...подождите, пожалуйста..."},
    {PalmStatus::RemovingUnusedBookmarks, "...removing non-used bookmarks...",
     "...удаление неиспользуемых закладок..."},
    {PalmStatus::FindingBookmarks, "...finding bookmarks...", "...поиск закладок..."},
    {PalmStatus::RewritingBookmarks, "...rewriting bookmarks...", "...перезапись закладок..."},
    {PalmStatus::PmlPicturesTitles, "...preparing pml-file: pictures and titles...",
     "...подготовка pml-файла: рисунки и заголовки..."},
    {PalmStatus::CleaningUnusedTags, "...cleaning html-file: non-used tags...",
     "...чистка html-файла: неиспользуемые теги..."},
    {PalmStatus::CleaningChapterTitles, "...cleaning html-file: chapter titles...",
     "...чистка html-файла: заголовки глав..."},
    {PalmStatus::CleaningParagraphs, "...cleaning html-file: paragraphs...",
     "...чистка html-файла: абзацы..."},
    {PalmStatus::PmlBold, "...preparing pml-file: arranging bold style...",
     "...подготовка pml-файла: полужирный шрифт..."},
    {PalmStatus::PmlItalic, "...preparing pml-file: arranging italic style...",
     "...подготовка pml-файла: курсив..."},
    {PalmStatus::PmlCover, "...preparing pml-file: inserting cover...",
     "...подготовка pml-файла: вставка обложки..."},
    {PalmStatus::CleaningPml, "...cleaning up pml-file...", "...чистка pml-файла..."},
    {PalmStatus::PmlBookmarks, "...preparing pml-file: arranging bookmarks...",
     "...подготовка pml-файла: обработка закладок..."},
    {PalmStatus::PmlRemovingTags, "...preparing pml-file: removing html-tags...",
     "...подготовка pml-файла: удаление html-тегов..."},
    {PalmStatus::MakingPalmReader, "...making Palm Reader file...wait please...",
     "...создание файла Palm Reader...подождите, пожалуйста..."},
};

}  // namespace

// Only looks the text up; showing it is left to the caller, which passes it to
// core::ShowStatusBusy.
std::string StatusText(PalmStatus id) {
    return core::PairText(PalmStatusTable, id);
}

}  // namespace palmlit

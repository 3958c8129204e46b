/*
 * Turns a message id and up to two values into finished text in the interface language. Each of
 * the two enums has its own table here, pairing an id with an English and a Russian wording. Msg
 * searches its table itself, takes the wording that core::Msg picks and then puts the values in
 * place of the markers; Say leaves that work to core::PairText. These functions keep no state of
 * their own. A new message needs an enumerator in the header and a row in the matching table.
 */
#include "kyr/KyrMessages.h"

#include "core/InterfaceLanguage.h"
#include "core/MessagePairs.h"
#include "core/StringHelpers.h"

namespace kyr {
namespace {

// One message in both languages. Both wordings have to carry the same markers, since the values go
// in after the language is chosen: a marker missing from one would lose that value for its
// readers.
struct KyrMessagePair {
    KyrMsg Id;
    // Points to a string literal, which lives as long as the program, so a row owns nothing.
    const char* English;
    // Callers get this text as UTF-8, so the source has to be compiled with UTF-8 narrow strings.
    // The markers may stand in another order than in the English, because they are found by name
    // and not by position.
    const char* Russian;
};

// Rows may stand in any order, because they are matched by Id; of two rows with the same Id only
// the first would be found. NamespaceDiffers, RootDiffers, ErrorLine and SavedInOtherEncoding
// start with a space, so they can follow another sentence directly; without it the words would run
// together. NoNamespace is a phrase rather than a sentence and can stand as the value of another
// message.
const KyrMessagePair KyrMessageTable[] = {
    {KyrMsg::NotWellFormedTreeSkipped,
     "The book is not well-formed: %1 (line %2). Tree view is skipped",
     "Книга не является правильным XML: %1 (строка %2). Дерево не построено"},
    {KyrMsg::NamespaceDiffers, " The book's namespace is %1, not the schema's %2.",
     " Пространство имён книги %1, а не %2, как в схеме."},
    {KyrMsg::NoNamespace, "(none)", "(нет)"},
    {KyrMsg::RootDiffers, " The book's root element is %1, not the schema's %2.",
     " Корневой элемент книги %1, а не %2, как в схеме."},
    {KyrMsg::SaveChangesQuestion, "The book has been changed\r\nDo you want to save the changes?",
     "в книгу были внесены изменения\r\nхотите их записать?"},
    {KyrMsg::Yes, "yes", "да"},
    {KyrMsg::No, "no", "нет"},
    {KyrMsg::Cancel, "cancel", "отмена"},
    {KyrMsg::SaveBeforeCloseFailed, "The book could not be saved to %1; Kyr stays open",
     "Книгу не удалось записать в %1; Kyr не закрыт"},
    {KyrMsg::UnknownEncoding,
     "The book declares the encoding \"%1\", which Kyr does not know: its text was read as "
     "windows-1251",
     "Книга объявляет кодировку \"%1\", которой Kyr не знает: текст прочитан как windows-1251"},
    {KyrMsg::DeclaredButUtf8, "The book declares the encoding %1, but its text is UTF-8",
     "Книга объявляет кодировку %1, но её текст в UTF-8"},
    {KyrMsg::UndeclaredButUtf8,
     "The book declares no encoding and was read as windows-1251, but its text is UTF-8",
     "Книга не объявляет кодировку и прочитана как windows-1251, но её текст в UTF-8"},
    {KyrMsg::MissingBinary, "The picture %1 has no binary element in the book",
     "Для картинки %1 в книге нет бинарного элемента"},
    {KyrMsg::ErrorLine, " (line %1)", " (строка %1)"},
    {KyrMsg::SavedInOtherEncoding, " (written in %1: Kyr writes no book in %2)",
     " (записан в %1: в %2 Kyr книг не пишет)"},
};

}  // namespace

std::string Msg(KyrMsg id, const std::string& first, const std::string& second) {
    for (const KyrMessagePair& p : KyrMessageTable)
        if (p.Id == id) {
            // The qualifier is needed: a plain Msg would mean this namespace's own function, which
            // takes an id and not two wordings. From here on the steps are the same for both
            // languages.
            std::string text = core::Msg(p.English, p.Russian);
            // A value left at its default "" removes the marker instead of leaving it visible, so
            // ErrorLine without a value reads " (line )". Callers have to pass each value the
            // header names for the id.
            text = core::ReplaceText(text, "%1", first);
            return core::ReplaceText(text, "%2", second);
        }
    // Reached only by an id without a row. The result is an empty text and no error, so a
    // forgotten row shows up as a blank message.
    return "";
}

namespace {

// Some rows belong together: CannotOpenBadBinary and CannotOpenBadBinaryCaption differ only in
// their capital first letter, so a change of wording concerns both. ExtractingImages has no marker
// although a number follows it on the screen; ExtractAllImages appends the number of the picture
// it is looking for, as in "...extracting images...3". ImagesExtracted takes the count as %1 and
// the folder as %2, and swapping them in a call would still compile, since both are strings.
const core::MessagePair<KyrText> KyrTextTable[] = {
    {KyrText::ConvertingXmlWait, "...converting xml to html...wait, please...",
     "...преобразование xml в html...подождите, пожалуйста..."},
    {KyrText::LoadingFileWait, "...loading file...wait, please...",
     "...загрузка файла...подождите, пожалуйста..."},
    {KyrText::TreeOnSaveSkipped, "Namespace error: tree on save skipped. File saved as: %1",
     "Ошибка пространства имён: дерево при записи не построено. Файл записан как: %1"},
    {KyrText::FileSavedAs, "file saved as: %1", "файл записан как: %1"},
    {KyrText::EmptyBookNothingToSave, "empty book - nothing to save",
     "книга пуста - нечего записывать"},
    {KyrText::SavingBookWait, "...saving Vuvider Book file...wait, please",
     "...запись файла Vuvider Book...подождите, пожалуйста"},
    {KyrText::CannotSaveFile, "cannot save file: %1", "невозможно записать файл: %1"},
    {KyrText::CannotLoadBadBinary, "Cannot load file: bad binary part",
     "Файл не загружен: испорчена двоичная часть"},
    {KyrText::CannotOpenBadBinary, "cannot open file: bad binary part",
     "файл не открыт: испорчена двоичная часть"},
    {KyrText::CannotOpenBadBinaryCaption, "Cannot open file: bad binary part",
     "Файл не открыт: испорчена двоичная часть"},
    {KyrText::ReplacementsFailed, "user-defined replacements failed",
     "пользовательские замены не выполнены"},
    {KyrText::ReplacementsDone, "user-defined replacements done",
     "пользовательские замены выполнены"},
    {KyrText::NotAllowedExtension, "file loading error: not allowed file extension",
     "ошибка загрузки файла: недопустимое расширение файла"},
    {KyrText::GettingBookTextWait, "...getting Vuvider Book text...wait, please",
     "...получение текста Vuvider Book...подождите, пожалуйста"},
    {KyrText::EmptyBookNothingToRead, "empty book - nothing to read",
     "книга пуста - нечего читать"},
    {KyrText::CannotFindImage, "cannot find image resource", "рисунок не найден"},
    {KyrText::ExtractingImages, "...extracting images...", "...извлечение рисунков..."},
    {KyrText::ImagesExtracted, "images extracted: %1; saved to: %2",
     "извлечено рисунков: %1; записаны в: %2"},
    {KyrText::NoImagesExtracted, "no images extracted", "рисунки не извлечены"},
    {KyrText::ExtractedImagesDeleted, "extracted images have been deleted",
     "извлечённые рисунки удалены"},
    {KyrText::CannotAddImageNoHref, "cannot add image resource: href not specified",
     "рисунок не добавлен: не указан href"},
    {KyrText::CannotAddImage, "cannot add image resource", "рисунок не добавлен"},
    {KyrText::ImageExtensionDiffers,
     "cannot add image resource\r\nimage file extension does not correspond to href",
     "рисунок не добавлен\r\nрасширение файла рисунка не соответствует href"},
    {KyrText::SettingsUnreadable,
     "error reading Kyrcheck.ini file\r\nThe default settings will be used",
     "ошибка чтения файла Kyrcheck.ini\r\nбудут использованы настройки по умолчанию"},
    {KyrText::FileNotFound, "file not found", "файл не найден"},
    {KyrText::ValidatingWait, "...validating file...wait, please...",
     "...проверка файла...подождите, пожалуйста..."},
    {KyrText::ValidationFailed, "validation failed", "проверка не пройдена"},
    {KyrText::LoadingToKyrWait, "...loading file to Kyr...wait, please...",
     "...загрузка файла в Kyr...подождите, пожалуйста..."},
    {KyrText::ErrorAgainstSchema, "Error against schema. %1", "Ошибка по схеме. %1"},
    {KyrText::ErrorAgainstNamespace, "Error against namespace. %1",
     "Ошибка по пространству имён. %1"},
    {KyrText::NotWellFormed, "The book is not well-formed XML: %1",
     "Книга не является правильным XML: %1"},
    {KyrText::NoErrorsSchema, "No errors (against schema)", "Ошибок нет (по схеме)"},
    {KyrText::NoErrorsNamespace, "No errors (against namespace)",
     "Ошибок нет (по пространству имён)"},
    {KyrText::ParseErrorNotLoaded, "cannot load file: parse error",
     "файл не загружен: ошибка разбора"},
    {KyrText::Ready, "ready", "готово"},
    {KyrText::DocumentComplete, "document complete", "документ загружен"},
    {KyrText::IdFound, "found: %1", "найдено: %1"},
    {KyrText::IdNotFound, "not found: %1", "не найдено: %1"},
    {KyrText::IdExists, "id already exists: %1", "такой id уже есть: %1"},
    {KyrText::IdOk, "id is OK: %1", "id в порядке: %1"},
    {KyrText::XmlTreeView, "...converting xml to html: preparing tree view...",
     "...преобразование xml в html: подготовка дерева..."},
    {KyrText::XmlLookingForNodes, "...converting xml to html: looking for nodes...",
     "...преобразование xml в html: поиск узлов..."},
    {KyrText::XmlReplacingTags, "...converting xml to html: replacing Vuvider Book tags...",
     "...преобразование xml в html: замена тегов Vuvider Book..."},
    {KyrText::XmlShiftingNodes, "...converting xml to html: shifting nodes...",
     "...преобразование xml в html: сдвиг узлов..."},
    {KyrText::XmlPaintingTags, "...converting xml to html: painting tags: main color...",
     "...преобразование xml в html: раскраска тегов: основной цвет..."},
    {KyrText::XmlPaintingAttributes, "...converting xml to html: painting tag attributes...",
     "...преобразование xml в html: раскраска атрибутов тегов..."},
    {KyrText::XmlNbsp, "...converting xml to html: non-broken spaces...",
     "...преобразование xml в html: неразрывные пробелы..."},
    {KyrText::XmlCheckingNamespace, "...converting xml to html: checking namespace...",
     "...преобразование xml в html: проверка пространства имён..."},
    {KyrText::XmlPaintingValues, "...converting xml to html: painting tag attribute values...",
     "...преобразование xml в html: раскраска значений атрибутов..."},
    {KyrText::EmptyBookNothingToValidate, "empty book - nothing to validate",
     "книга пуста - нечего проверять"},
    {KyrText::BadFileSignature, "cannot load file: bad file signature",
     "файл не загружен: неверная подпись файла"},
    {KyrText::RuleFileExists, "%1 exists\r\nDo you want to replace it?",
     "%1 уже существует\r\nЗаменить его?"},
    {KyrText::FileExistsCaption, "File Exists", "Файл существует"},
    {KyrText::LastFileNotFound, "last file not found", "последний файл не найден"},
    {KyrText::BookFileExists, "The file %1 already exists. Replace it?",
     "Файл %1 уже существует. Заменить его?"},
    {KyrText::PreviewFileNotFound, "Preview file not found\r\n%1",
     "Файл просмотра не найден\r\n%1"},
    {KyrText::UserCleanUpRegExp, "user clean-up: RegExp %1 -> %2",
     "пользовательская чистка: RegExp %1 -> %2"},
    {KyrText::UserCleanUpReplacing, "user clean-up: replacing %1 -> %2",
     "пользовательская чистка: замена %1 -> %2"},
    {KyrText::UserCleanUpRow, "...user-defined book clean up...%1",
     "...пользовательская чистка книги...%1"},
    {KyrText::FileNotFoundLoading, "file loading error: file not found\r\n%1",
     "ошибка загрузки файла: файл не найден\r\n%1"},
};

}  // namespace

// Used like Msg, with the other enum: ImagesExtracted with "3" and a folder gives "images
// extracted: 3; saved to: " and the folder in English. The enums are separate types, so the
// compiler refuses an id of one where the other is expected.
std::string Say(KyrText id, const std::string& first, const std::string& second) {
    return core::PairText(KyrTextTable, id, first, second);
}

}  // namespace kyr

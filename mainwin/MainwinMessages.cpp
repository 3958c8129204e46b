/*
 * Finds the text of a message by its id in one static table of English and Russian pairs. MsgIn
 * takes the language from its caller; the one-argument Msg reads it from the settings at each
 * call, so a changed setting shows in the next message without a restart. The form with values
 * builds on that one and then fills the placeholders. Nothing is cached and the table is constant,
 * so the calls need no set-up of their own beyond the settings.
 */
#include "mainwin/MainwinMessages.h"

#include "core/MessagePairs.h"
#include "core/SettingsStore.h"

namespace mainwin {
namespace {

// One row of the table. Both texts point to string literals, which live as long as the program.
// Neither may be null, because MsgIn builds a std::string straight from the pointer.
struct Pair {
    MsgId Id;
    const char* English;
    const char* Russian;
};

// Rows are found by id, not by position, so their order is free: ConvertedTooLarge stands before
// CannotConvert here and after it in the enum. Nothing at compile time ties the two lists
// together, so a new MsgId needs a row added by hand. Both languages must carry the same "%1" and
// "%2", though the word order around them may differ. Texts ending in a colon and a space expect
// the caller to append a file or path, so the final space belongs to the message.
const Pair Table[] = {
    {MsgId::WebBrowsing,
     "Web browsing is not currenly supported: ", "Просмотр веб-страниц пока не поддерживается: "},
    {MsgId::FileNotFound, "File not found: ", "Файл не найден: "},
    {MsgId::EmptyFile, "Empty file: ", "Пустой файл: "},
    {MsgId::TooShortFile, "The file holds only %1 bytes, too few for a book: ",
     "В файле только %1 байт, для книги этого мало: "},
    {MsgId::SizeUnreadable, "The size of the file cannot be read, not opened: ",
     "Размер файла не удаётся прочитать, он не открыт: "},
    {MsgId::NotOfItsKind, "This is no %1 file (its bytes are no text), not opened: ",
     "Это не файл %1 (в нём нет текста), он не открыт: "},
    {MsgId::ArchiveDamaged, "The archive is damaged, or it is no zip or rar archive: ",
     "Архив повреждён или это не архив zip или rar: "},
    {MsgId::ArchiveLocked,
     "The rar archive is locked with a password, and this program opens no locked rar archive: ",
     "Архив rar закрыт паролем, а закрытые архивы rar эта программа не открывает: "},
    {MsgId::ArchiveHoldsNoBook, "The archive holds no book that this program opens: ",
     "В архиве нет книги, которую открывает эта программа: "},
    {MsgId::ArchiveNoneChosen, "No book of the archive was chosen, none was opened: ",
     "Книга из архива не выбрана, ничего не открыто: "},
    {MsgId::NotATextFile, "The file holds no text (a program or other binary data?), not opened: ",
     "В файле нет текста (программа или другие двоичные данные?), он не открыт: "},
    {MsgId::FileTooLarge, "File larger than %1 MB, not opened: ", "Файл больше %1 МБ, не открыт: "},
    {MsgId::NotSupportedFormat,
     "Not supported input file format: ", "Неподдерживаемый формат входного файла: "},
    {MsgId::LrfNotRead,
     "This is an LRF book, a kind of book the program makes but does not read; not opened: ",
     "Это книга LRF: программа делает такие книги, но не читает их; файл не открыт: "},
    {MsgId::FileNotFoundLower, "file not found: ", "файл не найден: "},
    {MsgId::FileNotFoundNoColon, "file not found", "файл не найден"},
    {MsgId::ConvertedTooLarge, "The converted book is larger than %1 MB and cannot be opened: ",
     "Преобразованная книга больше %1 МБ и не может быть открыта: "},
    {MsgId::CannotConvert, "cannot convert to Foliocrafter format",
     "преобразование в формат Foliocrafter невозможно"},
    {MsgId::ErrorProcessing, "error processing file", "ошибка обработки файла"},
    {MsgId::PicturesLeftOut, "The book came in without these pictures of the document:",
     "Эти рисунки документа в книгу не вошли:"},
    {MsgId::OpenedDamaged,
     "The book was opened from a damaged file: ", "Книга открыта из повреждённого файла: "},
    {MsgId::LastFileNotFound,
     "Last loaded file not found: ", "Последний загруженный файл не найден: "},
    {MsgId::LoadingFoliocrafter, " ...loading Foliocrafter...", " ...загрузка Foliocrafter..."},
    {MsgId::LoadingLastBook, " ...loading last book...", " ...загрузка последней книги..."},
    {MsgId::PreparingBook, "...preparing book...", "...подготовка книги..."},
    {MsgId::LoadingBook, "...loading book...", "...загрузка книги..."},
    {MsgId::LayingOutBook, "...laying out the book: keys typed now are not taken...",
     "...книга раскладывается: нажатые сейчас клавиши не принимаются..."},
    {MsgId::SaveCaption, " Foliocrafter \"Save file\"", " Foliocrafter \"Запись файла\""},
    {MsgId::SaveWait, "\r\n...saving file and settings...\r\nwait please",
     "\r\n...запись файла и настроек...\r\nподождите, пожалуйста"},
    {MsgId::SavedInWorkingFile, "saved in the working file: ", "сохранено в рабочем файле: "},
    {MsgId::SavedInBookFile, "saved: ", "сохранено: "},
    {MsgId::BookNotSaved, "The book was not saved: %1.\r\nThe edit stays in the window; %2.",
     "Книга не сохранена: %1.\r\nПравка осталась в окне; %2."},
    {MsgId::EditKeptInWorkingFile, "The edit is kept in the working file: %1",
     "Правка сохранена в рабочем файле: %1"},
    {MsgId::DiskFull, "the disk is full", "диск заполнен"},
    {MsgId::FileNotWritable, "the file cannot be written", "файл не удаётся записать"},
    {MsgId::DiskFullAdvice, "make room and save again", "освободите место и сохраните снова"},
    {MsgId::NotWritableAdvice,
     "save it in another folder with \"save as\", or give yourself the right to write in this "
     "folder and save again",
     "сохраните её в другой папке командой \"save as\" или получите право записи в эту папку и "
     "сохраните снова"},
    {MsgId::OpenDiskFull,
     "The disk is full: the book cannot be opened. Make room and open it again.",
     "Диск заполнен: книгу нельзя открыть. Освободите место и откройте её снова."},
    {MsgId::ReplaceQuestion, "%1 exists\r\nDo you want to replace it?",
     "%1 уже существует\r\nПерезаписать?"},
    {MsgId::Yes, "yes", "да"},
    {MsgId::No, "no", "нет"},
    {MsgId::SaveAsNotAvailable, "saving the book as %1 is not available yet; nothing was written",
     "сохранение книги в формате %1 пока недоступно; ничего не записано"},
    {MsgId::SaveAsUnknownType,
     "the book cannot be saved as \"%1\": choose htm, html, doc, rtf or txt; nothing was written",
     "книгу нельзя сохранить как \"%1\": выберите htm, html, doc, rtf или txt; ничего не "
     "записано"},
    {MsgId::ArchiveError, "Error", "Ошибка"},
    {MsgId::RarHeaderBroken, "File header broken", "Заголовок файла повреждён"},
    {MsgId::RecentFilesGone, "Loaded file not found: \r\n%1\r\nInput file not found: \r\n%2",
     "Загруженный файл не найден: \r\n%1\r\nВходной файл не найден: \r\n%2"},
};

}  // namespace

// A plain search from the top; with two rows for one id the first would win. Callers that need a
// certain language, whatever the setting says, use this function directly.
std::string MsgIn(MsgId id, bool russian) {
    for (const Pair& p : Table)
        if (p.Id == id) return russian ? p.Russian : p.English;
    // Reached when an id has no row. The caller gets an empty text rather than an error, so a
    // forgotten row shows up as a blank message.
    return "";
}

// The setting true gives the Russian text, false the English one.
std::string Msg(MsgId id) {
    return MsgIn(id, core::Settings().RusHelp);
}

// The values can themselves be messages. BookNotSaved with the texts of DiskFull and
// DiskFullAdvice reads in English "The book was not saved: the disk is full.", then on a new line
// "The edit stays in the window; make room and save again." Since the parts are fetched
// separately, take them all under the same language setting. A text with "%1" alone can leave the
// second value at its empty default.
std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::FillInValues(Msg(id), first, second);
}

}  // namespace mainwin

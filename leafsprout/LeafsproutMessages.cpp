/*
 * Keeps the program's messages as English and Russian pairs and hands out one of them with its
 * values filled in. Msg looks the id up in the table through core::PairText; callers pass ready
 * texts for "%1" and "%2".
 */
#include "leafsprout/LeafsproutMessages.h"

#include "core/MessagePairs.h"

namespace leafsprout {
namespace {

// A new MsgId needs a row here, and both languages must carry the same placeholders. For example,
// MakingPages with "3" and "10" reads "...making pages...3 of 10". MakingImp has no placeholder
// because ImpProgressText appends the percentage itself.
const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::MakingPages, "...making pages...%1 of %2", "...создание страниц...%1 из %2"},
    {MsgId::CannotCreateLrf, "cannot create lrf-file", "невозможно создать lrf-файл"},
    {MsgId::CannotCreateImp, "cannot create imp-file", "невозможно создать imp-файл"},
    {MsgId::CannotCopy, "cannot copy\r\n%1\r\nto\r\n%2", "невозможно скопировать\r\n%1\r\nв\r\n%2"},
    {MsgId::MakingImp, "...making imp...", "...создание imp..."},
    {MsgId::FileSavedAs, "the file has been saved as\r\n%1", "файл записан как\r\n%1"},
    {MsgId::MakingLrf, "...making lrf..", "...создание lrf.."},
    {MsgId::PageExcluded, "page N%1 is excluded from the output by user",
     "страница N%1 исключена пользователем из вывода"},
    {MsgId::CheckingPages, "...checking pages...", "...проверка страниц..."},
    {MsgId::FileNotFound, "file not found", "файл не найден"},
    {MsgId::NotSupportedType, "not supported file type", "неподдерживаемый тип файла"},
    {MsgId::OpeningPdf, "...opening pdf...", "...открытие pdf..."},
    {MsgId::CannotOpenFile, "cannot open file", "невозможно открыть файл"},
    {MsgId::SettingsUnreadable, "error reading %1\r\nThe default settings will be used",
     "ошибка чтения %1\r\nбудут использованы настройки по умолчанию"},
};

}  // namespace

std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace leafsprout

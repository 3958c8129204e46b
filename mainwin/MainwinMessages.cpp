#include "mainwin/MainwinMessages.h"

#include "core/SettingsStore.h"

namespace mainwin {
namespace {

struct Pair {
    MsgId Id;
    const char* English;
    const char* Russian;  // nullptr: English in both languages
};

const Pair Table[] = {
    {MsgId::WebBrowsing, "Web browsing is not currenly supported: ", nullptr},
    {MsgId::FileNotFound, "File not found: ", nullptr},
    {MsgId::EmptyFile, "Empty file: ", nullptr},
    {MsgId::FileTooLarge, "File larger than %1 MB, not opened: ", "Файл больше %1 МБ, не открыт: "},
    {MsgId::NotSupportedFormat,
     "Not supported input file format: ", "Неподдерживаемый формат входного файла: "},
    {MsgId::FileNotFoundLower, "file not found: ", "файл не найден: "},
    {MsgId::FileNotFoundNoColon, "file not found", nullptr},
    {MsgId::CannotConvert, "cannot convert to Foliocrafter format",
     "преобразование в формат Foliocrafter невозможно"},
    {MsgId::ErrorProcessing, "error processing file", nullptr},
    {MsgId::LastFileNotFound, "Last loaded file not found: ", nullptr},
    {MsgId::LoadingFoliocrafter, " ...loading Foliocrafter...", nullptr},
    {MsgId::LoadingLastBook, " ...loading last book...", nullptr},
    {MsgId::PreparingBook, "...preparing book...", nullptr},
    {MsgId::LoadingBook, "...loading book...", nullptr},
    {MsgId::SaveCaption, " Foliocrafter \"Save file\"", nullptr},
    {MsgId::SaveWait, "\r\n...saving file and settings...\r\nwait please", nullptr},
    {MsgId::SavedInWorkingFile, "saved in the working file: ", "сохранено в рабочем файле: "},
};

}  // namespace

std::string MsgIn(MsgId id, bool russian) {
    for (const Pair& p : Table)
        if (p.Id == id) return russian && p.Russian ? p.Russian : p.English;
    return "";
}

std::string Msg(MsgId id) {
    return MsgIn(id, core::Settings().RusHelp);
}

}  // namespace mainwin

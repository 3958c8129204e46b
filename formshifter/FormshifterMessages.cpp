#include "formshifter/FormshifterMessages.h"

#include "core/MessagePairs.h"

namespace formshifter {
namespace {

const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::DetectingCharset, "...detecting charset...", "...определение кодировки..."},
    {MsgId::DocOpening, "...converting doc to text...opening file...",
     "...преобразование doc в текст...открытие файла..."},
    {MsgId::DocExtracting, "...converting doc to text...extracting text...",
     "...преобразование doc в текст...извлечение текста..."},
    {MsgId::DocReplacements, "...converting doc to text...making replacements...",
     "...преобразование doc в текст...замены..."},
    {MsgId::DocConverting, "...converting doc to text...", "...преобразование doc в текст..."},
    {MsgId::ReplacingBadSymbols, "...replacing bad symbols...", "...замена плохих символов..."},
    {MsgId::TextFile, "text file", "текстовый файл"},
    {MsgId::DocWait, "...converting doc to text...wait please...",
     "...преобразование doc в текст...подождите, пожалуйста..."},
    {MsgId::WordText, "text of MS Word document", "текст документа MS Word"},
    {MsgId::RtfConverting, "...converting rtf to text...", "...преобразование rtf в текст..."},
    {MsgId::HtmlText, "text of html document", "текст html-документа"},
    {MsgId::RenameFailed, "rename operation failed", "переименование не удалось"},
    {MsgId::Renaming, "...renaming...%1 of %2", "...переименование...%1 из %2"},
    {MsgId::RestoringLineEnds, "...extracting text...restoring line ends...",
     "...извлечение текста...восстановление концов строк..."},
    {MsgId::ReplacingHtmlSymbols, "...extracting text...replacing html symbols...",
     "...извлечение текста...замена html-символов..."},
    {MsgId::FileNotFound, "file not found\r\n%1", "файл не найден\r\n%1"},
    {MsgId::FilesRenamed, "%1 files renamed", "переименовано файлов: %1"},
};

}  // namespace

std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace formshifter

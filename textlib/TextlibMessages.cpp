/*
 * Supplies the progress texts that the text and HTML conversions show, each in an English and a
 * Russian wording. A caller names a text by its TextStatus id; the id is looked up in one constant
 * table, and core::PairText makes the finished string from the row and the values given. Nothing
 * is stored between calls, so a new text needs just an enumerator in the header and a row here.
 */
#include "textlib/TextlibMessages.h"

#include "core/MessagePairs.h"

namespace textlib {
namespace {

// Each row carries its own id, followed by the English and then the Russian wording. Every
// enumerator of TextStatus has one row here, so a new one needs its row too. A placeholder has to
// stand in both wordings of a row, or the value would be lost in one language. In "%1%" the
// placeholder is "%1" and the second percent sign is plain text: the value 45 is meant to read
// "45%".
const core::MessagePair<TextStatus> TextStatusTable[] = {
    {TextStatus::DetectingCharset, "...detecting charset...", "...определение кодировки..."},
    {TextStatus::ClipboardBadTags, "...formatting clipboard data...removing bad tags...",
     "...обработка данных буфера обмена...удаление плохих тегов..."},
    {TextStatus::ClipboardEntities, "...formatting clipboard data...replacing html entities...",
     "...обработка данных буфера обмена...замена html-мнемоник..."},
    {TextStatus::ClipboardStyles, "...formatting clipboard data...making styles...",
     "...обработка данных буфера обмена...создание стилей..."},
    {TextStatus::ClipboardElements, "...formatting clipboard data...making elements...",
     "...обработка данных буфера обмена...создание элементов..."},
    {TextStatus::EntitiesOftenUsed, "...replacing html entities...often-used...",
     "...замена html-мнемоник...частые..."},
    {TextStatus::EntitiesUnicodes, "...replacing html entities...unicodes...",
     "...замена html-мнемоник...юникод..."},
    {TextStatus::EntitiesLanguage, "...replacing html entities...language symbols...",
     "...замена html-мнемоник...символы языка..."},
    {TextStatus::AsciiTable, "...converting extended ASCII to html: preparing table...",
     "...преобразование расширенного ASCII в html: подготовка таблицы..."},
    {TextStatus::AsciiPercent, "...converting extended ASCII to html...%1%",
     "...преобразование расширенного ASCII в html...%1%"},
    {TextStatus::ToUnicodeWait, "...converting to unicode...wait please...",
     "...преобразование в юникод...подождите, пожалуйста..."},
    {TextStatus::ToHtmlUnicodeWait, "...converting to html unicode...wait please...",
     "...преобразование в html-юникод...подождите, пожалуйста..."},
    {TextStatus::ToHtmlUnicodePercent, "...converting to html unicode...%1%",
     "...преобразование в html-юникод...%1%"},
    {TextStatus::FromHtmlUnicodeTable, "...converting from html unicode: preparing table...",
     "...преобразование из html-юникода: подготовка таблицы..."},
    {TextStatus::FromHtmlUnicodeWait, "...converting from html unicode...wait please...",
     "...преобразование из html-юникода...подождите, пожалуйста..."},
    {TextStatus::FromUnicode, "...converting from unicode...", "...преобразование из юникода..."},
    {TextStatus::UnicodeToWin1251, "...converting unicode to Win1251...",
     "...преобразование юникода в Win1251..."},
    {TextStatus::ReplacingNonStandard, "...replacing non-standard symbols...",
     "...замена нестандартных символов..."},
};

}  // namespace

std::string StatusText(TextStatus id, const std::string& first, const std::string& second) {
    // Both values default to empty strings, so a text without a placeholder is asked for by its id
    // alone.
    return core::PairText(TextStatusTable, id, first, second);
}

}  // namespace textlib

/*
 * Supplies the progress lines shown while a book is converted for a device, in English and in
 * Russian. A caller names the step by its WriterStatus value; StatusText looks it up through
 * core::PairText in one constant table and gets back the finished text with the caller's values
 * put in. Nothing is remembered between calls, so they may come in any order.
 */
#include "devwriters/DevwritersMessages.h"

#include "core/MessagePairs.h"

namespace devwriters {
namespace {

// A row holds the id, the English text and the Russian text. Each WriterStatus value has exactly
// one row, in the order of the enumeration, and a new value needs its own row here. Both texts of
// a row must carry the same placeholders. Two rows take a value: with 40, MakingImpPercent ends in
// "40 %" and RemovingSeparations in "40%", as the blank belongs to the text.
const core::MessagePair<WriterStatus> WriterStatusTable[] = {
    {WriterStatus::ArrangingDashes, "...arranging dashes...", "...расстановка тире..."},
    {WriterStatus::ArrangingTitles, "...arranging titles...", "...оформление заголовков..."},
    {WriterStatus::RemovingUnusedTags, "...removing non-used tags...",
     "...удаление неиспользуемых тегов..."},
    {WriterStatus::ArrangingFontTags, "...arranging font and color tags...",
     "...обработка тегов шрифта и цвета..."},
    {WriterStatus::InsertingHyphenations, "...inserting hyphenations...",
     "...расстановка переносов..."},
    {WriterStatus::InsertingIndents, "...inserting indents...", "...вставка отступов..."},
    {WriterStatus::ArrangingBookmarks, "...arranging bookmarks...", "...обработка закладок..."},
    {WriterStatus::RemovingRepeatedSymbols, "...removing repeated symbols...",
     "...удаление повторяющихся символов..."},
    {WriterStatus::ArrangingImages, "...arranging images...", "...обработка рисунков..."},
    {WriterStatus::PreparingPictures, "...preparing pictures...", "...подготовка рисунков..."},
    {WriterStatus::MakingOpf, "...making opf-file...", "...создание opf-файла..."},
    {WriterStatus::LookingForCover, "...looking for the cover...", "...поиск обложки..."},
    {WriterStatus::GlobalTags, "...arranging html: global tags...",
     "...обработка html: общие теги..."},
    {WriterStatus::FormatTags, "...arranging html: format tags...",
     "...обработка html: теги форматирования..."},
    {WriterStatus::ConvertingToUnicode, "...converting to unicode...",
     "...преобразование в юникод..."},
    {WriterStatus::GettingFontSettings, "...getting font settings...",
     "...чтение настроек шрифтов..."},
    {WriterStatus::WritingImp, "...writing imp-file...wait please...",
     "...запись imp-файла...подождите, пожалуйста..."},
    {WriterStatus::MakingImpPercent, "...making imp-file...%1 %", "...создание imp-файла...%1 %"},
    {WriterStatus::PreparingProject, "...making imp-file...preparing project...",
     "...создание imp-файла...подготовка проекта..."},
    {WriterStatus::HtmlParagraphs, "...preparing html-file...paragraphs...",
     "...подготовка html-файла...абзацы..."},
    {WriterStatus::HtmlTitles, "...preparing html-file...titles...",
     "...подготовка html-файла...заголовки..."},
    {WriterStatus::HtmlFontStyles, "...preparing html-file...font styles...",
     "...подготовка html-файла...стили шрифта..."},
    {WriterStatus::RemovingSeparations, "...removing paragraph separations...%1%",
     "...удаление разделителей абзацев...%1%"},
    {WriterStatus::MakingPsion, "...making Psion Reader file...wait please...",
     "...создание файла Psion Reader...подождите, пожалуйста..."},
    {WriterStatus::CleaningUnusedTags, "...cleaning html-file: non-used tags...",
     "...чистка html-файла: неиспользуемые теги..."},
};

}  // namespace

std::string StatusText(WriterStatus id, const std::string& first, const std::string& second) {
    // The texts above name at most one value, so a second one has no place to go in the present
    // table. It is passed on so that a row naming two values would need no change here.
    return core::PairText(WriterStatusTable, id, first, second);
}

}  // namespace devwriters

/*
 * Turns a caption or message id into its text. The window captions stand in a compile-time table
 * in English alone, and WinCaption looks one up as it is. The messages stand in a second table as
 * pairs of English and Russian, from which Msg takes one text and fills in up to two values. Both
 * lookups start from an enum value of the header, so a new value needs a row in the table that
 * serves its enum.
 */
#include "convert/ConvertMessages.h"

#include "core/MessagePairs.h"
#include "core/TextTable.h"

namespace convert {

namespace {

// The rows follow the order of WinText, and the id in front ties a text to its enum value. A
// caption has no language pair, so these words stay English whatever the interface language is. As
// constexpr data the table needs no start-up code, so it is ready while other static objects are
// still being built.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::FoundWord, "found word"},
    {WinText::ReplaceBy, "replace by"},
    {WinText::Start, "start"},
    {WinText::Replace, "replace"},
    {WinText::Ignore, "ignore"},
    {WinText::Cancel, "cancel"},
    {WinText::Add, "add"},
    {WinText::Edit, "edit"},
    {WinText::SelIni, "sel ini"},
    {WinText::Help, "help"},
    {WinText::Remove, "remove"},
    {WinText::ClearAll, "clear all"},
    {WinText::Done, "done"},
    {WinText::FoliocrafterHTMLSpellCheck, "Foliocrafter \"HTML Spell Check\""},
    {WinText::Label1, "Label1"},
};

}  // namespace

// Takes neither a language nor values, unlike Msg. The result is a bare pointer to characters that
// the caller must not change; the quick help copies it into a std::string when it gathers its
// captions.
const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

namespace {

// A row holds the id, the English text and the Russian text, in the order of MsgId. Both texts of
// a row must carry the same markers: NoDictionaryForLanguage has %1 for the book's language and %2
// for the system's dictionary in both. A marker left out of one text would lose that value in that
// language. Line breaks belong to the text too: LoadingDictionary begins with one, so an empty
// line comes before its two lines.
const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::ConvertingDocToText, "...converting doc to text...",
     "...преобразование doc в текст..."},
    {MsgId::ReplacingBadSymbols, "...replacing bad symbols...", "...замена плохих символов..."},
    {MsgId::RestoringLineEnds, "...extracting text...restoring line ends...",
     "...извлечение текста...восстановление концов строк..."},
    {MsgId::ReplacingHtmlSymbols, "...extracting text...replacing html symbols...",
     "...извлечение текста...замена html-символов..."},
    {MsgId::NotAvailableYet, "not available yet", "пока недоступно"},
    {MsgId::LoadingDictionary, "\r\n...loading dictionary...\r\n...wait, please...",
     "\r\n...загрузка словаря...\r\n...подождите, пожалуйста..."},
    {MsgId::CollectingWords, "\r\n...collecting suspicious words...\r\n...wait, please...",
     "\r\n...сбор сомнительных слов...\r\n...подождите, пожалуйста..."},
    {MsgId::GettingSuggestions, "...getting suggestions...", "...получение вариантов..."},
    {MsgId::SpellCheckFinished, "Spell Check has been finished", "Проверка орфографии закончена"},
    {MsgId::AreaFromCursor, "search area: from cursor down", "область поиска: от курсора вниз"},
    {MsgId::AreaSelection, "search area: selected text", "область поиска: выделенный текст"},
    {MsgId::AreaWholeText, "search area: whole text", "область поиска: весь текст"},
    {MsgId::WordsFound, "words found: %1", "найдено слов: %1"},
    {MsgId::WordsReplaced, "words replaced: %1", "заменено слов: %1"},
    {MsgId::CannotFindDictionary, "cannot find Word dictionary", "Не найдены словари Ворда"},
    {MsgId::NoDictionaryForLanguage,
     "\r\nno spelling dictionary for the book's language: %1\r\n(the system's dictionary %2 "
     "is not installed)",
     "\r\nнет орфографического словаря для языка книги: %1\r\n(словарь системы %2 не "
     "установлен)"},
    {MsgId::TextParagraphs, "...html0 to text: looking for paragraphs...",
     "...html0 в текст: поиск абзацев..."},
    {MsgId::TextTitles, "...html0 to text: looking for titles...",
     "...html0 в текст: поиск заголовков..."},
    {MsgId::TextRemovingTags, "...html0 to text: removing tags...",
     "...html0 в текст: удаление тегов..."},
    {MsgId::OpeningFilePatient, "...opening file...be patient, may take long time...",
     "...открытие файла...наберитесь терпения, это может занять много времени..."},
    {MsgId::LookingForStylesPatient, "...looking for styles...be patient, may take long time...",
     "...поиск стилей...наберитесь терпения, это может занять много времени..."},
    {MsgId::BasicTransformations, "...making basic transformations...",
     "...основные преобразования..."},
    {MsgId::ExtractingTextWithWord, "...extracting text with Word...",
     "...извлечение текста с помощью Word..."},
    {MsgId::InsertingImages, "...converting to %1 :inserting images to file %2",
     "...преобразование в %1 :вставка рисунков в файл %2"},
    {MsgId::ConvertingToFormat, "...converting to %1 format ...wait, please...",
     "...преобразование в формат %1 ...подождите, пожалуйста..."},
    {MsgId::FormatCleaningFile, "...converting to Foliocrafter format...cleaning file...",
     "...преобразование в формат Foliocrafter...чистка файла..."},
    {MsgId::FormatRestoringStyles, "...converting to Foliocrafter format...restoring styles...",
     "...преобразование в формат Foliocrafter...восстановление стилей..."},
    {MsgId::FormatLineEnds, "...converting to Foliocrafter format...inserting line ends...",
     "...преобразование в формат Foliocrafter...вставка концов строк..."},
    {MsgId::FormatUnusedTags, "...converting to Foliocrafter format...removing non-used tags...",
     "...преобразование в формат Foliocrafter...удаление неиспользуемых тегов..."},
    {MsgId::FormatBadSymbols, "...converting to Foliocrafter format...removing bad symbols...",
     "...преобразование в формат Foliocrafter...удаление плохих символов..."},
    {MsgId::FormatSavingStyles, "...converting to Foliocrafter format...saving styles...",
     "...преобразование в формат Foliocrafter...сохранение стилей..."},
    {MsgId::FormatEntities, "...converting to Foliocrafter format...replacing html entities...",
     "...преобразование в формат Foliocrafter...замена html-мнемоник..."},
    {MsgId::FormatNonStandard,
     "...converting to Foliocrafter format...replacing non-standard symbols...",
     "...преобразование в формат Foliocrafter...замена нестандартных символов..."},
    {MsgId::ConvertingTables, "...converting tables to html...",
     "...преобразование таблиц в html..."},
    {MsgId::TablesReplacements, "...converting tables to html...making replacements...",
     "...преобразование таблиц в html...замены..."},
    {MsgId::FormatGettingStyles, "...converting to Foliocrafter format...getting styles...",
     "...преобразование в формат Foliocrafter...получение стилей..."},
    {MsgId::OriginalFormats, "...looking for original formats...",
     "...поиск исходного форматирования..."},
};

}  // namespace

// The values go in by position, `first` for %1 and `second` for %2. Both default to an empty
// string, so a message without markers is asked for by its id alone. In English,
// Msg(MsgId::WordsFound, "12") gives "words found: 12"; a number must be turned into text by the
// caller. The compiler does not notice a forgotten value, so look at the row's markers when adding
// a call.
std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace convert

/*
 * Supplies the wording the importers show: message boxes, window captions and progress lines.
 * Messages come from a switch, captions and progress lines from tables searched by id, so callers
 * handle ids and never the words. Messages and progress lines exist in English and Russian, while
 * the captions have one text for both languages. ShowImportFailure is the one routine here that
 * puts something on the screen; the others return text and leave its use to the caller.
 */
#include "importers/ImportersMessages.h"

#include "core/InterfaceLanguage.h"
#include "core/MessagePairs.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextTable.h"

namespace importers {

// Returns the wording as it stands, with any "%1" or "%2" still in it, so the caller has to fill
// those marks before the text is shown. The switch has no default on purpose of order: each id
// returns from its own case, and the sequence of the cases does not matter. Both languages of a
// message must carry the same marks, since the caller fills them without knowing which language
// was chosen.
std::string MessageText(ImportMsg id) {
    switch (id) {
        case ImportMsg::CannotConvertKml:
            return core::Msg("cannot convert kml-file to html-file",
                             "невозможно преобразовать kml-файл в html-файл");
        case ImportMsg::CannotConvertTcr:
            return core::Msg("cannot convert tcr-file to Foliocrafter format",
                             "невозможно преобразовать tcr-файл в Foliocrafter формат");
        case ImportMsg::CannotTransform:
            return core::Msg("cannot transform to Foliocrafter format",
                             "преобразование в Foliocrafter формат невозможно");
        // Unlike the failure messages around it, this one is a complete text with its own line
        // break and needs no path before it.
        case ImportMsg::KeepFormatFailedQuestion:
            // The "c" before the Russian word is the Latin letter, as the
            // program has always written it.
            return core::Msg(
                "cannot transform to Foliocrafter format keeping original format\r\n"
                "Do you want to try the complete re-formatting?",
                "преобразование в Foliocrafter формат c сохранением исходного "
                "формата невозможно.\r\nХотите попробовать полное "
                "переформатирование?");
        // The two answers are bare words in lower case, without a path or a line end.
        case ImportMsg::No:
            return core::Msg("no", "нет");
        case ImportMsg::Yes:
            return core::Msg("yes", "да");
        case ImportMsg::CannotConvertPdf:
            return core::Msg("cannot convert pdf-file to Foliocrafter format",
                             "невозможно преобразовать pdf-файл в Foliocrafter формат");
        case ImportMsg::CannotUnpackPalm:
            return core::Msg("cannot unpack Palm-file", "невозможно распаковать Palm-файл");
        case ImportMsg::CannotConvertLit:
            return core::Msg("cannot convert lit-file to html-file",
                             "невозможно преобразовать lit-файл в html-файл");
        case ImportMsg::CannotConvertRb:
            return core::Msg("cannot convert rb-file to Foliocrafter format",
                             "невозможно преобразовать rb-файл в Foliocrafter формат");
        // Differs from the message above only in the target it names: html here, the program's own
        // format there. The caller's choice of id tells the user which conversion failed.
        case ImportMsg::CannotPreviewRb:
            return core::Msg("cannot convert rb-file to html-file",
                             "невозможно преобразовать rb-файл в html-файл");
        case ImportMsg::ZipHoldsNoDocument:
            return core::Msg("the file is a zip archive that holds no document: it is not opened",
                             "файл - zip-архив без документа: он не открыт");
        // From here on the messages tell of text that did come in, though with a loss or a guess;
        // the ones above that begin with "cannot" tell of a conversion that failed.
        case ImportMsg::FormatNotKept:
            return core::Msg("the original formatting could not be kept: the book came in as text",
                             "исходное форматирование сохранить не удалось: книга загружена "
                             "как текст");
        // With 12 for "%1" and 300 for "%2" the text reads "only 12 of the page's 300 words". Both
        // languages name the words given back first, then the page's total. The literals are
        // joined without a separator, so the blank at the end of a piece has to stay or two words
        // run together.
        case ImportMsg::TextLostBySuite:
            return core::Msg(
                "the office suite gave back only %1 of the page's %2 words: the page "
                "came in without its formatting",
                "офисный пакет вернул только %1 из %2 слов страницы: страница "
                "загружена без форматирования");
        // "%1" stands inside quotes that belong to the message, so the encoding's name goes in
        // without quotes of its own.
        case ImportMsg::UnknownDeclaredEncoding:
            return core::Msg(
                "the book declares its text in the encoding \"%1\", which this program does not "
                "know: the text is read in the code page of the book's language",
                "книга объявляет кодировку текста \"%1\", неизвестную программе: текст прочитан "
                "в кодовой странице языка книги");
    }
    // Every id returns above, so only a value outside the enumeration gets here. Without a default
    // case a compiler can warn when a new id has no text; adding one would silence that.
    return "";
}

// Builds two lines, or three when a reason is given: the path, the message, the reason. The
// message is UTF-8, so the path is converted to match, and the reason has to arrive as UTF-8 too.
// The message goes in unfilled: an id with "%1" in its wording would show the mark itself.
void ShowImportFailure(const std::string& inputPath, ImportMsg id, const std::string& why) {
    // The parentheses around the choice are needed, because ?: binds more loosely than +. An empty
    // reason adds no line end, so the box does not finish with a blank line.
    core::MsgInfo(core::Utf8Text(core::ShownPath(inputPath)) + "\r\n" + MessageText(id) +
                  (why.empty() ? "" : "\r\n" + why));
}

namespace {

// One text per caption, with no Russian beside it. The last one ends in a colon and a blank, so
// that what follows it can be added directly.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::Encoding, "encoding"},
    {WinText::Accept, "accept"},
    {WinText::Close, "close"},
    {WinText::EncodingPreview, "encoding preview: "},
};

}  // namespace

// The table holds string literals, which last as long as the program, so a caller has nothing to
// free.
const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

namespace {

// One row per status, in the order of the enumeration, which makes a gap easy to spot. The array
// takes its size from its rows, so a status added without a row does not show up here as an error.
// Some rows look like duplicates but are separate ids: the PdfText ones say "html" where the Txt
// ones say "html0", and the two text-structure rows differ in one English letter and share their
// Russian text. PdfPageHeaders is the only row with "%1" and "%2".
const core::MessagePair<ImportStatus> ImportStatusTable[] = {
    {ImportStatus::LookingForParagraphs, "...looking for paragraphs...", "...поиск абзацев..."},
    {ImportStatus::LookingForEpigraphs, "...looking for epigraphs...", "...поиск эпиграфов..."},
    {ImportStatus::LookingForStyles, "...looking for styles...", "...поиск стилей..."},
    {ImportStatus::Cleaning, "...cleaning...", "...чистка..."},
    {ImportStatus::RestoringBookmarks, "...restoring existed bookmarks...",
     "...восстановление имеющихся закладок..."},
    {ImportStatus::LookingForTitles, "...looking for titles...", "...поиск заголовков..."},
    {ImportStatus::ReplacingEntities, "...replacing html entities...",
     "...замена html-мнемоник..."},
    {ImportStatus::ReplacingBadSymbols, "...replacing bad symbols...",
     "...замена плохих символов..."},
    {ImportStatus::LookingForDialogs, "...looking for dialogs...", "...поиск диалогов..."},
    {ImportStatus::GettingFb2Description, "...getting fb2 description...",
     "...чтение описания fb2..."},
    {ImportStatus::Fb2Decoding, "...converting fb2 to html0: decoding...",
     "...преобразование fb2 в html0: декодирование..."},
    {ImportStatus::Fb2LineEnds, "...converting fb2 to html0: restoring line ends...",
     "...преобразование fb2 в html0: восстановление концов строк..."},
    {ImportStatus::Fb2Converting, "...converting fb2 to html0...",
     "...преобразование fb2 в html0..."},
    {ImportStatus::RestoringImages, "...restoring images...", "...восстановление рисунков..."},
    {ImportStatus::ExtractingText, "...extracting text...", "...извлечение текста..."},
    {ImportStatus::KmlConverting, "...converting kml to html...",
     "...преобразование kml в html..."},
    {ImportStatus::CombiningFiles, "...combining files...", "...объединение файлов..."},
    {ImportStatus::PreparingCover, "...preparing cover picture...", "...подготовка обложки..."},
    {ImportStatus::LookingForImages, "...looking for images...", "...поиск рисунков..."},
    {ImportStatus::AnalyzingFileStructure, "...analyzing file structure...wait please...",
     "...анализ структуры файла...подождите, пожалуйста..."},
    {ImportStatus::GettingComponents, "...getting file components...",
     "...получение частей файла..."},
    {ImportStatus::AnalyzingFileList, "...analyzing file list...wait please",
     "...анализ списка файлов...подождите, пожалуйста"},
    {ImportStatus::ArrangingNbsp, "...arranging non-broken spaces...",
     "...расстановка неразрывных пробелов..."},
    {ImportStatus::RemovingHtmlHeaders, "...removing html headers...",
     "...удаление заголовков html..."},
    {ImportStatus::RemovingFcHeader, "...removing FC header...", "...удаление заголовка FC..."},
    {ImportStatus::ArrangingTitles, "...arranging titles...", "...оформление заголовков..."},
    {ImportStatus::ArrangingLineBreaks, "...arranging line breaks...",
     "...расстановка переводов строк..."},
    {ImportStatus::RemovingUnusedTags, "...removing non-used tags...",
     "...удаление неиспользуемых тегов..."},
    {ImportStatus::RemovingFcSign, "...removing FC sign...", "...удаление подписи FC..."},
    {ImportStatus::InsertingIndents, "...inserting paragraph indents...",
     "...вставка абзацных отступов..."},
    {ImportStatus::RemovingHyphens, "...removing hyphens...", "...удаление переносов..."},
    {ImportStatus::ArrangingHeaders, "...arranging headers...",
     "...оформление заголовков страниц..."},
    {ImportStatus::AssigningColors, "...assigning colors...", "...назначение цветов..."},
    {ImportStatus::RemovingFilepos, "...removing filepos...", "...удаление filepos..."},
    {ImportStatus::MakingBookStart, "...making book start...", "...оформление начала книги..."},
    {ImportStatus::RemovingRepeatedBreaks, "...removing repeated line breaks...",
     "...удаление повторных переводов строк..."},
    {ImportStatus::InsertingLineEnds, "...inserting line ends...", "...вставка концов строк..."},
    {ImportStatus::UnpackingFile, "...unpacking file...", "...распаковка файла..."},
    {ImportStatus::PalmConverting, "...converting Palm file to html...",
     "...преобразование файла Palm в html..."},
    {ImportStatus::FirstUserCleanUp, "...first user clean-up...",
     "...первая пользовательская чистка..."},
    {ImportStatus::LastUserCleanUp, "...last user-defined clean-up...",
     "...последняя пользовательская чистка..."},
    {ImportStatus::RemovingTags, "...removing tags...", "...удаление тегов..."},
    {ImportStatus::ReplacingNonStandard, "...replacing non-standard symbols...",
     "...замена нестандартных символов..."},
    {ImportStatus::PdfLineEnds, "...extracting text...restoring line ends...",
     "...извлечение текста...восстановление концов строк..."},
    {ImportStatus::PdfConverting, "...converting pdf to html0...",
     "...преобразование pdf в html0..."},
    {ImportStatus::PdfPageHeaders,
     "...converting pdf to html0: removing pdf page headers... page %1 of %2",
     "...преобразование pdf в html0: удаление колонтитулов pdf... страница %1 из %2"},
    {ImportStatus::PdfDecoding, "...converting pdf to html0: decoding from UTF-8...",
     "...преобразование pdf в html0: декодирование из UTF-8..."},
    {ImportStatus::RbConverting, "...converting rb to html0...disintegrating rb-file...",
     "...преобразование rb в html0...разбор rb-файла..."},
    {ImportStatus::TcrConverting, "...converting tcr to html0...unpacking tcr-file...",
     "...преобразование tcr в html0...распаковка tcr-файла..."},
    {ImportStatus::PdfTextTitles, "...txt to html...looking for titles...",
     "...txt в html...поиск заголовков..."},
    {ImportStatus::TxtTitles, "...txt to html0...looking for titles...",
     "...txt в html0...поиск заголовков..."},
    {ImportStatus::PdfTextCleaning, "...txt to html...cleaning book...",
     "...txt в html...чистка книги..."},
    {ImportStatus::TxtCleaning, "...txt to html0...cleaning book...",
     "...txt в html0...чистка книги..."},
    {ImportStatus::PdfTextParagraphs, "...txt to html...formatting paragraphs...",
     "...txt в html...оформление абзацев..."},
    {ImportStatus::TxtParagraphs, "...txt to html0...formatting paragraphs...",
     "...txt в html0...оформление абзацев..."},
    {ImportStatus::RemovingBadSymbols, "...removing bad symbols...",
     "...удаление плохих символов..."},
    {ImportStatus::CheckingTags, "...checking tags...", "...проверка тегов..."},
    {ImportStatus::RemovingLeadingSpaces, "...removing leading spaces...",
     "...удаление начальных пробелов..."},
    {ImportStatus::AnalyzingTextStructure, "...analyzing text structure...",
     "...анализ структуры текста..."},
    {ImportStatus::AnalysingTextStructure, "...analysing text structure...",
     "...анализ структуры текста..."},
    {ImportStatus::TxtConverting, "...converting txt to html0...",
     "...преобразование txt в html0..."},
    {ImportStatus::PdfTextConverting, "...converting txt to html...",
     "...преобразование txt в html..."},
    {ImportStatus::LookingForChapters, "...looking for chapters...", "...поиск глав..."},
    {ImportStatus::MakingBookmarks, "...making bookmarks...", "...создание закладок..."},
    {ImportStatus::XmlConverting, "...converting xml to html...",
     "...преобразование xml в html..."},
};

}  // namespace

// The two values belong to the marks in the wording: for PdfPageHeaders, "3" and "120" stand for
// page 3 of 120. They are passed as text, so numbers have to be converted first; for the other
// statuses the empty defaults do.
std::string StatusText(ImportStatus id, const std::string& first, const std::string& second) {
    return core::PairText(ImportStatusTable, id, first, second);
}

}  // namespace importers

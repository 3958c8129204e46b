#include "importers/ImportersMessages.h"

#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextTable.h"

namespace importers {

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
        case ImportMsg::KeepFormatFailedQuestion:
            // The "c" before the Russian word is the Latin letter, as the
            // program has always written it.
            return core::Msg(
                "cannot transform to Foliocrafter format keeping original format\r\n"
                "Do you want to try the complete re-formatting?",
                "преобразование в Foliocrafter формат c сохранением исходного "
                "формата невозможно.\r\nХотите попробовать полное "
                "переформатирование?");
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
        case ImportMsg::CannotPreviewRb:
            return core::Msg("cannot convert rb-file to html-file",
                             "невозможно преобразовать rb-файл в html-файл");
        case ImportMsg::ZipHoldsNoDocument:
            return core::Msg("the file is a zip archive that holds no document: it is not opened",
                             "файл - zip-архив без документа: он не открыт");
        case ImportMsg::FormatNotKept:
            return core::Msg("the original formatting could not be kept: the book came in as text",
                             "исходное форматирование сохранить не удалось: книга загружена "
                             "как текст");
        case ImportMsg::TextLostBySuite:
            return core::Msg(
                "the office suite gave back only %1 of the page's %2 words: the page "
                "came in without its formatting",
                "офисный пакет вернул только %1 из %2 слов страницы: страница "
                "загружена без форматирования");
        case ImportMsg::UnknownDeclaredEncoding:
            return core::Msg(
                "the book declares its text in the encoding \"%1\", which this program does not "
                "know: the text is read in the code page of the book's language",
                "книга объявляет кодировку текста \"%1\", неизвестную программе: текст прочитан "
                "в кодовой странице языка книги");
    }
    return "";
}

void ShowImportFailure(const std::string& inputPath, ImportMsg id, const std::string& why) {
    core::MsgInfo(core::Utf8Text(core::ShownPath(inputPath)) + "\r\n" + MessageText(id) +
                  (why.empty() ? "" : "\r\n" + why));
}

namespace {

constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::Encoding, "encoding"},
    {WinText::Accept, "accept"},
    {WinText::Close, "close"},
    {WinText::EncodingPreview, "encoding preview: "},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace importers

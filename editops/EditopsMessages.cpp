/*
 * Looks up the window captions and status texts of the editing operations by enum id. A caption
 * has one wording, while a message is an English and Russian pair from which core::PairText makes
 * the text. Both tables are private and read-only, so callers go through WinCaption and Msg and no
 * state is kept between calls.
 */
#include "editops/EditopsMessages.h"

#include "core/MessagePairs.h"
#include "core/TextTable.h"

namespace editops {

namespace {

// A caption is the same in both interface languages, as a row has one wording only. The blank that
// opens " insert table" is part of the text.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::InsertTable, " insert table"},
    {WinText::Apply, "apply"},
    {WinText::Close, "close"},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

namespace {

// A row holds the id, the English and the Russian wording, and a value marker stands in both
// wordings. With 40 as the value, "...removing tables...%1%" reads "...removing tables...40%": the
// last sign is text, so callers pass the bare number. The array takes its size from its rows, so a
// new MsgId needs its row added by hand.
const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::ClipboardChecking, "...formatting clipboard data...checking...may take long time...",
     "...обработка данных буфера обмена...проверка...это может занять много времени..."},
    {MsgId::ClipboardGetting, "...formatting clipboard data...getting...may take long time...",
     "...обработка данных буфера обмена...получение...это может занять много времени..."},
    {MsgId::ClipboardConverting, "...formatting clipboard data...converting to html0...",
     "...обработка данных буфера обмена...преобразование в html0..."},
    {MsgId::ClipboardLinks, "...formatting clipboard data...preparing links...",
     "...обработка данных буфера обмена...подготовка ссылок..."},
    {MsgId::ClipboardFormatting, "...formatting clipboard data...",
     "...обработка данных буфера обмена..."},
    {MsgId::AnchorsForPaste, "...preparing anchors for paste...",
     "...подготовка закладок для вставки..."},
    {MsgId::ImagesForPaste, "...preparing images for paste...",
     "...подготовка рисунков для вставки..."},
    {MsgId::PreparingPictures, "...preparing pictures...", "...подготовка рисунков..."},
    {MsgId::ArrangingPictures, "...arranging pictures...", "...обработка рисунков..."},
    {MsgId::PreparingFile, "...preparing file...", "...подготовка файла..."},
    {MsgId::StyleSheetsNotFound, " Cascading Style Sheets not found",
     " Каскадные таблицы стилей не найдены"},
    {MsgId::RemovingTables, "...removing tables...%1%", "...удаление таблиц...%1%"},
    {MsgId::LookingForTitles, "...looking for titles %1%...", "...поиск заголовков %1%..."},
    {MsgId::MakingToc, "...making TOC...", "...создание оглавления..."},
    {MsgId::CheckingAnchors, "...checking anchors...", "...проверка закладок..."},
    {MsgId::FarCodes, "...replacing far utf-8 codes...", "...замена дальних кодов utf-8..."},
    {MsgId::ChangingDashes, "...changing dashes...", "...замена тире..."},
    {MsgId::EmptyParagraphs, "...checking empty paragraphs...", "...проверка пустых абзацев..."},
    {MsgId::SeparatingParagraphs, "...separating paragraphs...", "...разделение абзацев..."},
};

}  // namespace

std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace editops

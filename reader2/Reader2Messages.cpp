/*
 * Pairs each message id with its English and Russian text and leaves the lookup and the filling of
 * placeholders to core::PairText.
 */
#include "reader2/Reader2Messages.h"

#include "core/MessagePairs.h"

namespace reader2 {
namespace {

// Each id of the enum has one row here, in the enum's order. The array takes its size from the
// rows, so an id added to the enum without a row still compiles. The English text stands before
// the Russian one, and where one has "%1" the other has it too, so that the value shows in either
// language.
const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::UnusedTags, "...arranging html: non-used tags...",
     "...обработка html: неиспользуемые теги..."},
    {MsgId::RemovingFontTags, "...arranging html: removing font tags...",
     "...обработка html: удаление тегов шрифта..."},
    {MsgId::RemovingFcTags, "...arranging html0: removing FC tags...",
     "...обработка html0: удаление тегов FC..."},
    {MsgId::ConvertingToLrs, "...converting html0 to lrs...", "...преобразование html0 в lrs..."},
    {MsgId::CleaningLrs, "...cleaning lrs...", "...чистка lrs..."},
    {MsgId::InsertingLineEnds, "...inserting line ends...", "...вставка концов строк..."},
    {MsgId::GettingSettings, "...getting settings...", "...чтение настроек..."},
    {MsgId::MakingStyles, "...making lrs styles...", "...создание стилей lrs..."},
    {MsgId::ConvertingToUtf16, "...converting to UTF-16...", "...преобразование в UTF-16..."},
    {MsgId::PreparingBookText, "...preparing book text...", "...подготовка текста книги..."},
    {MsgId::ConvertingToLrf, "...converting lrs to lrf...,wait, please...",
     "...преобразование lrs в lrf...,подождите, пожалуйста..."},
    {MsgId::MakingLinks, "...making notes and links...", "...создание сносок и ссылок..."},
    {MsgId::MakingPicture, "...making picture N %1...", "...создание рисунка N %1..."},
    {MsgId::EnumeratingFonts, "...enumerating fonts..., wait please",
     "...перечисление шрифтов..., подождите, пожалуйста"},
    {MsgId::DoubleClickFont, "double click on font to add it",
     "щёлкните дважды по шрифту, чтобы добавить его"},
    {MsgId::FontNotEmbeddable, "font \"%1\" cannot be embedded", "шрифт \"%1\" нельзя внедрить"},
    {MsgId::FontEmbeddable, "font \"%1\" can be embedded", "шрифт \"%1\" можно внедрить"},
    {MsgId::FontListed, "font \"%1\" already in the list", "шрифт \"%1\" уже есть в списке"},
    {MsgId::ViewerUnderDevelopment, "KavoReader Viewer: under development",
     "KavoReader Viewer: в разработке"},
    {MsgId::FileExistsReplace, "File exists:\r\n%1\r\nReplace?",
     "Файл существует:\r\n%1\r\nЗаменить?"},
    {MsgId::Yes, "Yes", "Да"},
    {MsgId::No, "No", "Нет"},
};

}  // namespace

// Takes an id, unlike core::Msg, which is handed both texts on the spot. MakingPicture with "3" as
// `first` is meant to read "...making picture N 3..."; no text in the table has a place for
// `second`.
std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace reader2

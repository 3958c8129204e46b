/*
 * Holds the messages of the notes windows in two languages and finds one by its id. Msg asks for
 * the interface language on each call and passes the answer to MsgIn, which searches the table and
 * returns the text as a string of the caller's own. Nothing is kept between calls, so the language
 * is decided anew for each message, while a text already handed out stays as it was.
 */
#include "notes/NotesMessages.h"

#include "core/InterfaceLanguage.h"

namespace notes {
namespace {

// One row ties an id to its two texts. The pointers refer to string literals, which live as long
// as the program, so nothing here has to be freed.
struct NotesMsgPair {
    MsgId Id;
    const char* English;
    // Both texts have to be given: a row that stops after the English one still compiles and
    // leaves this pointer null, and building a std::string from null is undefined behaviour.
    const char* Russian;
};

// Rows may stand in any order, since the lookup compares ids and not positions. Neighbouring
// literals join into one text, so only the comma divides the English part from the Russian one;
// without it both languages would end up in the English text. The literals carry no encoding
// prefix, so the file has to stay UTF-8 for the Russian texts to come out right.
const NotesMsgPair NotesMsgTable[] = {
    {MsgId::AddNoteNoSelection,
     "\"add note\" operation failed: no word selected in the main window.\r\n"
     "In order to perform this operation\r\nselect first some word in the main window.",
     "Сноска не добавлена.\r\nДля того, чтобы добавить новую сноску,\r\n"
     "надо сначала выбрать в главном окне слово, на которое Вы хотите поставить сноску."},
    {MsgId::AddLinkNoNote,
     "\"add note link\" operation failed: no note has been selected.\r\n"
     "In order to perform this operation\r\nselect first some note from the \"note name\" list.",
     "Ссылка не добавлена: не выбрана сноска.\r\n"
     "Для того, чтобы добавить новую ссылку к сноске,\r\n"
     "надо сначала выбрать сноску в окне \"note name\"."},
    {MsgId::AddLinkNoText,
     "\"add link\" operation failed: nothing selected in the main window.\r\n"
     "In order to perform this operation\r\nselect first some text in the main window.",
     "Ссылка не добавлена: не выбран текст ссылки в главном окне.\r\n"
     "Для того, чтобы добавить новую ссылку,\r\n"
     "надо сначала выбрать какой-либо текст в главном окне."},
    {MsgId::RemoveNotesNoRow, "\"remove note\" operation failed: no note has been selected.",
     "сноска не удалена, т.к. она не была выбрана в окне \"notes\"."},
    {MsgId::RemoveLinksNoRow, "\"remove link\" operation failed: no link has been selected.",
     "ссылка не удалена, т.к. она не была выбрана в окне \"links\"."},
    {MsgId::RemoveAllLinksNoRow, "\"remove links\" operation failed: no links have been selected.",
     "ссылки не удалены, т.к. они не были выбраны в окне \"links\"."},
    {MsgId::AddNoteNoFreeName,
     "\"add note\" operation failed: no free note name was found.\r\n"
     "The book has not been changed.",
     "Сноска не добавлена: не найдено свободное имя сноски.\r\nКнига не изменена."},
    {MsgId::ApplyNotOneTable,
     "This operation is allowed for a single table only.\r\n"
     "Select a table by double click on its border to perform this operation",
     "Эта операция допустима только для одиночных таблиц.\r\n"
     "Выберите таблицу двойным кликом на ее край."},
    {MsgId::ApplySelectionChanged, "the selection in the book has changed: press refresh",
     "выбор в книге изменился: нажмите refresh"},
    {MsgId::CitationNoBook, "cannot create citation file: no book loaded",
     "файл цитат не может быть создан: нет книги"},
    {MsgId::CitationEmptyDocument, "this option is not avalible: no text in the main window",
     "опция недоступна из-за отсутствия текста в основном окне"},
    {MsgId::CitationNotSaved,
     "the citations could not be saved: the citation file has been left as it was",
     "цитаты не сохранены: файл цитат оставлен без изменений"},
    {MsgId::BmkAddNoSelection,
     "\"add bookmark\" operation failed: no word selected in the main window.\r\n"
     "In order to perform this operation\r\nselect first some word in the main window.",
     "Закладка не добавлена.\r\nДля того, чтобы добавить новую закладку,\r\n"
     "надо сначала выбрать в главном окне слово, на которое Вы хотите поставить закладку."},
    {MsgId::BmkOuterLinkNoText,
     "\"add outer link\" operation failed: nothing selected in the main window.\r\n"
     "In order to perform this operation\r\nselect first some text in the main window.",
     "Внешняя ссылка не добавлена: не выбран текст в главном окне.\r\n"
     "Для того, чтобы добавить внешнюю ссылку,\r\n"
     "надо сначала выбрать какой-либо текст в главном окне."},
    {MsgId::BmkLinkNoText,
     "\"add bookmark link\" operation failed: nothing selected in the main window.\r\n"
     "In order to perform this operation\r\nselect first some text in the main window.",
     "Линк не добавлен: не выбран текст линка в главном окне.\r\n"
     "Для того, чтобы добавить новый линк к закладке,\r\n"
     "надо сначала выбрать какой-либо текст в главном окне."},
    {MsgId::BmkOuterLinkNoUrl, "\"add outer link\" operation failed: URL is not inputed.",
     "Внешняя ссылка не добавлена: не введен URL."},
    {MsgId::BmkRemoveNoRow, "\"remove bookmark\" operation failed: no bookmark has been selected.",
     "закладка не удалена, т.к. она не была выбрана в окне \"bookmark name\"."},
    {MsgId::BmkRemoveLinkNoRow,
     "\"remove link\" operation failed: no link has been selected in the right window.",
     "линк не убран, т.к. он не был выбран в правом окне."},
    {MsgId::UnderDevelopment, "under development", "в разработке"},
    {MsgId::Yes, "yes", "да"},
    {MsgId::No, "no", "нет"},
    {MsgId::LoadingDocument, "...loading document...wait, please...",
     "...загрузка документа...подождите, пожалуйста..."},
    {MsgId::EmptyFragment, "nothing selected: empty fragment",
     "ничего не выбрано: пустой фрагмент"},
    {MsgId::GettingFragment, "...getting book fragment...", "...получение фрагмента книги..."},
    {MsgId::PreparingTree, "...preparing tree view...", "...подготовка дерева..."},
    {MsgId::PreparingFragmentView, "...preparing fragment view...",
     "...подготовка просмотра фрагмента..."},
    {MsgId::GettingCode, "...getting book code...wait, please...",
     "...получение кода книги...подождите, пожалуйста..."},
    {MsgId::CheckingTagTree, "...checking tag tree...", "...проверка дерева тегов..."},
    {MsgId::PreparingFragment, "...preparing fragment...", "...подготовка фрагмента..."},
};

}  // namespace

// Takes the language as an argument, so a caller can get either text whatever the setting is:
// MsgIn(MsgId::Yes, true) gives "да", and with false it gives "yes".
std::string MsgIn(MsgId id, bool russian) {
    // The first row with the id wins, so a second row for the same id would never be shown.
    for (const NotesMsgPair& p : NotesMsgTable)
        if (p.Id == id) return russian ? p.Russian : p.English;
    // Reached only for an id without a row. Each id of the enum has one now; a new id added
    // without its row gives an empty message and no error.
    return "";
}

std::string Msg(MsgId id) {
    return MsgIn(id, core::UseRussian());
}

}  // namespace notes

#include "bookdoc/BookdocMessages.h"

#include "bookdoc/OwnBookHost.h"
#include "core/InterfaceLanguage.h"

namespace bookdoc {

namespace {
struct Pair {
    BookdocMsg id;
    const char* english;
    const char* russian;
};

const Pair Messages[] = {
    {BookdocMsg::NoWordInLanguageBox, "no word in the \"language\" box - nothing added",
     "нет слова в поле \"language\" - ничего не добавлено"},
    {BookdocMsg::LanguageAlreadyInList, " is already in the list", " уже есть в списке"},
    {BookdocMsg::NoWordInGenreBox, "no word in the \"genre\" box - nothing added",
     "нет слова в поле \"genre\" - ничего не добавлено"},
    {BookdocMsg::GenreAlreadyInListStart, "the word ", "слово "},
    {BookdocMsg::GenreAlreadyInListEnd, " is already in the list", " уже есть в списке"},
    {BookdocMsg::NothingSelected, "nothing selected - nothing removed",
     "ничего не выбрано - нечего убирать"},
    {BookdocMsg::FileNotFound, "file not found: ", "файл не найден: "},
    {BookdocMsg::DamagedFile, "the file is damaged: ", "файл повреждён: "},
    {BookdocMsg::CannotWriteFile, "cannot write file: ", "не удалось записать файл: "},
};
}  // namespace

std::string MessageText(BookdocMsg id) {
    for (const Pair& p : Messages)
        if (p.id == id) return core::Msg(p.english, p.russian);
    return "";
}

}  // namespace bookdoc

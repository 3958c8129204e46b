/*
 * Holds the maker's and organizer's message texts as English and Russian pairs and looks them up
 * by id, leaving the choice of language to core::Msg on each call.
 */
#include "bookdoc/MakerMessages.h"

#include "core/InterfaceLanguage.h"

namespace bookdoc {

namespace {
struct MakerTextPair {
    MakerMsg id;
    const char* english;
    const char* russian;
};

// Entries may stand in any order, since the lookup compares ids and does not index by them. Should
// an id appear twice, the first entry wins.
const MakerTextPair Texts[] = {
    {MakerMsg::MakerCaption, " Make Foliocrafter file", " Создать Foliocrafter файл"},
    {MakerMsg::CannotCreateFcFile, "cannot create Foliocrafter file",
     "невозможно создать Foliocrafter файл"},
    {MakerMsg::CleanFcPathQuestion, "Really want to clean the directory",
     "Действительно очистить директорию"},
    {MakerMsg::OrganizerCaption, "Book Organizer", "Book Organizer"},
    {MakerMsg::ChooseSearchPath, "Choose the path to search for Foliocrafter books (*.html0)",
     "Выберите директорию для поиска книг Foliocrafter (*.html0)"},
    {MakerMsg::ChooseLibraryPath, "Choose the library path to put cataloged Foliocrafter books",
     "Выберите директорию для систематизированных книг Foliocrafter"},
    {MakerMsg::PathNotChosen, "Error\r\nThe path was not chosen",
     "Ошибка\r\nНе выбрана директория"},
    {MakerMsg::CannotCreateLibraryPath, "Error\r\ncannot create library path",
     "Ошибка\r\nНевозможно создать директорию библиотеки"},
    {MakerMsg::SearchPathMissing, "search path does not exists", "директория поиска не существует"},
};
}  // namespace

// An id without an entry gives an empty string and no error, so a new MakerMsg value needs its
// pair in the table before it is shown.
std::string MakerText(MakerMsg id) {
    for (const MakerTextPair& p : Texts)
        if (p.id == id) return core::Msg(p.english, p.russian);
    return "";
}

}  // namespace bookdoc

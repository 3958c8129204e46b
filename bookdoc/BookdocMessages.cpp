#include "bookdoc/BookdocMessages.h"

#include "bookdoc/OwnBookHost.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/TextTable.h"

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
    {BookdocMsg::FileTooLarge,
     "the file is larger than %1 MB and is not opened: ", "файл больше %1 МБ и не открыт: "},
    {BookdocMsg::CannotReadFile, "cannot read file: ", "не удалось прочитать файл: "},
    {BookdocMsg::NotEnoughMemory,
     "not enough memory to open the file: ", "недостаточно памяти, чтобы открыть файл: "},
    {BookdocMsg::CannotWritePicture,
     "the book is open, but this picture of it could not be written: ",
     "книга открыта, но эту картинку из неё записать не удалось: "},
};
}  // namespace

std::string MessageText(BookdocMsg id) {
    for (const Pair& p : Messages)
        if (p.id == id) return core::Msg(p.english, p.russian);
    return "";
}

std::string FileTooLargeText(const std::string& path, uint64_t limit) {
    std::string text = MessageText(BookdocMsg::FileTooLarge);
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(limit >> 20));
    return text + core::Utf8Text(core::ShownPath(path));
}

namespace {

constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::SearchPath, "search path"},
    {WinText::LibraryPath, "library path"},
    {WinText::MoveBooks, "move books"},
    {WinText::Find, "find"},
    {WinText::Stop, "stop"},
    {WinText::ShowLog, "show log"},
    {WinText::BookCoverPicture, "book cover picture"},
    {WinText::DragAndDropPictureFile, "drag and drop \npicture file here\n"},
    {WinText::Browse, "browse"},
    {WinText::Remove, "remove"},
    {WinText::Author, "author"},
    {WinText::Title, "title"},
    {WinText::Subtitle, "subtitle"},
    {WinText::Annotation, "annotation"},
    {WinText::Add, "add"},
    {WinText::Default, "default"},
    {WinText::KeepGenre, "keep genre"},
    {WinText::Genre, "genre"},
    {WinText::Language, "language"},
    {WinText::ParagraphIndent06, "paragraph indent (0-6) "},
    {WinText::OriginalFileName, "original file name"},
    {WinText::LatinFilename, "latin filename"},
    {WinText::CompressFile, "compress file"},
    {WinText::Hyphenate, "hyphenate"},
    {WinText::KeepPictureSizes, "keep picture sizes"},
    {WinText::Rating, "rating"},
    {WinText::SaveFileAs, "save file as"},
    {WinText::SetFcPath, "set fc path"},
    {WinText::CleanFcPath, "clean fc path"},
    {WinText::Make, "make"},
    {WinText::Cancel, "cancel"},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace bookdoc

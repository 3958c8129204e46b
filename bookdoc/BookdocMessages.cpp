/*
 * Looks up the English and Russian texts of the book-document routines by enum id. Three constant
 * tables hold the texts, one for each enum, and each public function reads only its own table.
 * Messages and status lines carry both languages and go through core::Msg and core::PairText,
 * while window captions have one English text and skip that choice. The tables are never changed,
 * so a call depends on nothing set up earlier in this file. A new enum value needs its row here as
 * well, since the enum alone carries no text.
 */
#include "bookdoc/BookdocMessages.h"

#include "bookdoc/OwnBookHost.h"
#include "core/InterfaceLanguage.h"
#include "core/MessagePairs.h"
#include "core/Paths.h"
#include "core/TextTable.h"

namespace bookdoc {

namespace {
// One message in both languages. Rows are found by id and not by position, so their order in the
// table is free.
struct Pair {
    BookdocMsg id;
    // Both texts are UTF-8 literals. Callers join them to paths and words, so leading and trailing
    // spaces belong to the text.
    const char* english;
    const char* russian;
};

// Rows ending in a colon and a space expect a path or a picture name right after them. The two
// genre rows go around the word: "the word " + "poetry" + " is already in the list". The language
// row has no start part, because the language itself opens the sentence. When a text is changed,
// both languages must keep the same joints and the same %1, as the callers' joining code does not
// depend on the language.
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

// Walks the table and returns the first row with this id, so a second row for the same id would
// never be shown. The language is chosen anew at each call, because only the pair is stored and
// not the chosen text.
std::string MessageText(BookdocMsg id) {
    for (const Pair& p : Messages)
        if (p.id == id) return core::Msg(p.english, p.russian);
    // Reached only for an id without a row. The compiler does not report a forgotten row; the
    // message would just come out empty.
    return "";
}

// Builds the whole sentence, unlike MessageText, whose callers add the path themselves.
std::string FileTooLargeText(const std::string& path, uint64_t limit) {
    std::string text = MessageText(BookdocMsg::FileTooLarge);
    // The number stands in the middle of the sentence in both languages, so its place is searched
    // for in the chosen text. A text without the mark is left as it is.
    const size_t at = text.find("%1");
    // Shifting by 20 bits divides by 1048576 and drops the remainder: 209715200 bytes give 200,
    // and 1572864 bytes give 1. A limit under one megabyte would read as 0. The 2 is the length of
    // the mark being replaced.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(limit >> 20));
    // The path is added after the replacement, so a "%1" inside a file name stays untouched.
    return text + core::Utf8Text(core::ShownPath(path));
}

namespace {

// Captions in one language only. The line feeds in the drag-and-drop text and the space after the
// indent label are part of what is shown.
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

namespace {

// The %1 in a row marks where the caller's value goes; in rows such as "%1%" the last sign is the
// percent sign that follows the number. No row has a second mark. UnusedTags and
// RemovingUnusedTags are separate steps with different wording, so they are not interchangeable.
const core::MessagePair<BookdocStatus> BookdocStatusTable[] = {
    {BookdocStatus::ArrangingPictures, " ...arranging pictures... %1",
     " ...обработка рисунков... %1"},
    {BookdocStatus::RemovingFcTags, "...arranging html: removing FC tags...",
     "...обработка html: удаление тегов FC..."},
    {BookdocStatus::UnusedTags, "...arranging html: non-used tags...",
     "...обработка html: неиспользуемые теги..."},
    {BookdocStatus::RemovingStyleTags, "...arranging html: removing style tags...",
     "...обработка html: удаление тегов стилей..."},
    {BookdocStatus::RemovingFontTags, "...arranging html: removing font tags...",
     "...обработка html: удаление тегов шрифта..."},
    {BookdocStatus::RemovingBadAscii, "...arranging html: removing bad ASCII...",
     "...обработка html: удаление плохих символов ASCII..."},
    {BookdocStatus::PreparingLinks, "...preparing bookmarks and links...",
     "...подготовка закладок и ссылок..."},
    {BookdocStatus::RemovingUnusedTags, " ...removing non-used tags...",
     " ...удаление неиспользуемых тегов..."},
    {BookdocStatus::InsertingLineEnds, "...inserting line ends...", "...вставка концов строк..."},
    {BookdocStatus::InsertingPageBreaks, "...inserting page breaks...",
     "...вставка разрывов страниц..."},
    {BookdocStatus::InsertingPageBreaksPercent, "...inserting page breaks %1%...",
     "...вставка разрывов страниц %1%..."},
    {BookdocStatus::PreparingPageBreaks, "...book image: preparing page breaks...",
     "...образ книги: подготовка разрывов страниц..."},
    {BookdocStatus::MarkingBadTags, "...marking bad tags...", "...пометка плохих тегов..."},
    {BookdocStatus::GettingLeft, "...getting left...", "...получение левой части..."},
    {BookdocStatus::GettingMiddle, "...getting middle...", "...получение средней части..."},
    {BookdocStatus::ReplacingMiddle, "...replacing middle...", "...замена средней части..."},
    {BookdocStatus::GettingRight, "...getting right...", "...получение правой части..."},
    {BookdocStatus::WritingLeft, "...writting left...", "...запись левой части..."},
    {BookdocStatus::WritingMiddle, "...writting middle...", "...запись средней части..."},
    {BookdocStatus::WritingRight, "...writting right...", "...запись правой части..."},
    {BookdocStatus::BadTagsReplaced, "...bad tags replacement finished...",
     "...замена плохих тегов закончена..."},
    {BookdocStatus::MakingTree, "...making tree %1%...", "...построение дерева %1%..."},
    {BookdocStatus::GettingRest, "...getting rest of document...",
     "...получение остатка документа..."},
    {BookdocStatus::PreparingNbsp, "...preparing nbsp...", "...подготовка nbsp..."},
    {BookdocStatus::WritingRest, "...writting rest of document...",
     "...запись остатка документа..."},
    {BookdocStatus::TagTreeFinished, "tag tree calculation finished",
     "расчёт дерева тегов закончен"},
};

}  // namespace

// Both values default to empty, so steps without a number are called with the id alone. A row with
// %1 needs `first`, for example "40" for "...making tree 40%...".
std::string StatusText(BookdocStatus id, const std::string& first, const std::string& second) {
    return core::PairText(BookdocStatusTable, id, first, second);
}

}  // namespace bookdoc

/*
 * Holds the texts of the LRF windows and messages in two tables, each looked up by an enum id.
 * Window captions have one English text and are returned as plain C strings. Messages have an
 * English and a Russian text and may contain the placeholders %1 and %2, so they are returned as
 * newly built strings. Callers name an id and never the text itself, so wording can change here
 * alone, while a new id also needs its row.
 */
#include "lrf/LrfMessages.h"

#include "core/MessagePairs.h"
#include "core/TextTable.h"

namespace lrf {

namespace {

// Each row carries its own id, so a row is tied to its caption by that id. Some captions come in
// two forms, such as "undo" and "undo (Ctrl+Z)"; these are separate ids, and a change to one
// leaves the other as it was. The key names are only part of the text: nothing here binds a key,
// so a changed shortcut needs its caption changed too.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::OpenLrsFile, "open lrs-file"},
    {WinText::SaveLrsFile, "save lrs-file"},
    {WinText::SaveLrsFileAs, "save lrs-file as"},
    {WinText::Exit, "exit"},
    {WinText::Undo, "undo"},
    {WinText::Redo, "redo"},
    {WinText::ValidateLrs, "validate lrs"},
    {WinText::MakeLrf, "make lrf"},
    {WinText::File, "File"},
    {WinText::Edit, "Edit"},
    {WinText::EBook, "eBook"},
    {WinText::ValidateAgainst, "validate against"},
    {WinText::Schema, "schema"},
    {WinText::Namespace, "namespace"},
    {WinText::AutoLoadBook, "auto load book"},
    {WinText::ChangeValidatorFont, "Change Validator Font"},
    {WinText::LoadingFileWaitPlease, "...loading file, wait please..."},
    {WinText::FileLoaded, "file loaded"},
    {WinText::FileSaved, "file saved"},
    {WinText::MakeLrfFile, " Make lrf-file"},
    {WinText::CoverPictureStyle, "cover picture style"},
    {WinText::SaveFileAs, "save file as"},
    {WinText::RemoveAltDelAddAlt, "remove - Alt+Del, add - Alt+Ins"},
    {WinText::Add, "add"},
    {WinText::Remove, "remove"},
    {WinText::Import, "import"},
    {WinText::Book, "book"},
    {WinText::Reader, "reader"},
    {WinText::TypeFontNameAndPress, "type font name  and press Enter or choose it from the list"},
    {WinText::BookPage, "book page"},
    {WinText::ValidateFailedLrs, "validate failed lrs"},
    {WinText::Output, "output"},
    {WinText::FontSizePt, "font size, pt"},
    {WinText::Bold, "bold"},
    {WinText::Hyphenate, "hyphenate"},
    {WinText::PageBreaks, "page breaks"},
    {WinText::Toc, "toc"},
    {WinText::PageHeaders, "page headers"},
    {WinText::PageFooters, "page footers"},
    {WinText::Images, "images"},
    {WinText::Links, "links"},
    {WinText::Styles, "styles"},
    {WinText::Options, "options"},
    {WinText::MakeBook, "make book"},
    {WinText::TestBook, "test book"},
    {WinText::CleanKavoVarnelDir, "clean Kavo Varnel dir"},
    {WinText::Help, "help"},
    {WinText::StopLrf, "stop lrf"},
    {WinText::MakeWidthTable, "make width table"},
    {WinText::LrsValidator, "Lrs Validator"},
    {WinText::OpenF3, "open (F3)"},
    {WinText::SaveF4, "save (F4)"},
    {WinText::SaveAsF5, "save as  (F5)"},
    {WinText::UndoCtrlZ, "undo (Ctrl+Z)"},
    {WinText::RedoCtrlY, "redo (Ctrl+Y)"},
    {WinText::FindReplaceF2, "find/replace (F2)"},
    {WinText::ChangeFont, "change font"},
    {WinText::LoadToVarnelF11, "load to Varnel (F11)"},
    {WinText::ValidateLrsF8, "validate lrs (F8)"},
    {WinText::Author, "author"},
    {WinText::Title, "title"},
    {WinText::Genre, "genre"},
    {WinText::Device, "device"},
    {WinText::Font, "font"},
    {WinText::BookStyle, "book style"},
    {WinText::ParagraphIndent, "paragraph indent"},
    {WinText::MarginsLeftPx, "margins left, px"},
    {WinText::MarginsTopPx, "margins top, px"},
    {WinText::PageWidthPx, "page width, px"},
    {WinText::LinesPerPage, "lines per page"},
    {WinText::BookIdOptional, "book id (optional)"},
    {WinText::BookText, "book text"},
    {WinText::BookCover, "book cover"},
    {WinText::LineSpacing, "line spacing, %"},
    {WinText::Dashes, "dashes"},
};

}  // namespace

// The quick help table builds its caption list through this function too, so a caption reworded in
// the table above changes in both places.
const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

namespace {

// The first text is English, the second Russian, and both must use the same placeholders, since
// one pair of values serves either language. In "%1%" the last sign is a plain percent sign: a
// first value of 40 gives "...formatting pages...40%". Leading spaces are part of the text:
// CreatingLrf and CreatingLrfLead differ in nothing else, so trimming them would make the two ids
// alike.
const core::MessagePair<MsgId> MsgIdTable[] = {
    {MsgId::ExtractingBookText, "...making lrf-file: ...extracting book text...",
     "...создание lrf-файла: ...извлечение текста книги..."},
    {MsgId::CreatingLrf, "...creating lrf-file: ...wait please...",
     "...создание lrf-файла: ...подождите, пожалуйста..."},
    {MsgId::CreatingLrfLead, " ...creating lrf-file: ...wait please...",
     " ...создание lrf-файла: ...подождите, пожалуйста..."},
    {MsgId::PreparingBook, " ...making lrf-file: ...preparing book...",
     " ...создание lrf-файла: ...подготовка книги..."},
    {MsgId::TitlesAndParagraphs, "...preparing book: titles and paragraphs...",
     "...подготовка книги: заголовки и абзацы..."},
    {MsgId::CorrectingStyles, "...preparing book: correcting styles...",
     "...подготовка книги: исправление стилей..."},
    {MsgId::CheckingElements, "...preparing book: checking elements...",
     "...подготовка книги: проверка элементов..."},
    {MsgId::FormattingPages, "...formatting pages...%1%", "...оформление страниц...%1%"},
    {MsgId::CleaningLrs, "...cleaning lrs...", "...чистка lrs..."},
    {MsgId::GeneralReplacements, "...preparing book: general replacements...",
     "...подготовка книги: общие замены..."},
    {MsgId::MakingPicture, "...making picture N%1...", "...создание рисунка N%1..."},
    {MsgId::PreparingLinks, " %1...preparing bookmarks and links...",
     " %1...подготовка закладок и ссылок..."},
    {MsgId::MakingPages, " ...making lrf-pages...", " ...создание страниц lrf..."},
    {MsgId::PreparingBookText, " ...making lrs-file: ...preparing book text...",
     " ...создание lrs-файла: ...подготовка текста книги..."},
    {MsgId::ImageStream, "...creating lrf-file: ...preparing image stream...",
     "...создание lrf-файла: ...подготовка потока рисунков..."},
    {MsgId::FileSaveFailed, "file save failed", "файл не записан"},
    {MsgId::XmlParserFails, "the XML parser does not work: %1", "XML-анализатор не работает: %1"},
    {MsgId::XmlCheckError, "XML Check Error", "Ошибка проверки XML"},
    {MsgId::GettingBookText, "...getting Book text...wait, please",
     "...получение текста книги...подождите, пожалуйста"},
    {MsgId::BookBeingMade, "A book is being made; wait until it is done.",
     "Книга создаётся; подождите, пока это закончится."},
    {MsgId::MakeLrfCaption, " Make lrf-file", " Создание lrf-файла"},
    {MsgId::CompilerMadeNoBook, "%1 made no book: %2", "%1 не создал книгу: %2"},
    {MsgId::CompilerSaidNothing, "%1 made no book and said nothing",
     "%1 не создал книгу и ничего не сообщил"},
    {MsgId::StyleNotAvailable,
     "Making a book in the style \"%1\" is not available in this version.",
     "Создание книги в стиле \"%1\" в этой версии недоступно."},
};

}  // namespace

// The values go in by position: for CompilerMadeNoBook, first stands before "made no book" and
// second after the colon. No language is passed, so the choice between the two texts is left to
// PairText.
std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(MsgIdTable, id, first, second);
}

}  // namespace lrf

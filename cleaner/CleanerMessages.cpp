/*
 * Looks up the cleaner's texts by id in two constant tables. Window captions have one English text
 * each and come back as plain C strings. Messages have an English and a Russian text with places
 * for up to two values, and come back as a finished string. Each row names its id beside its text,
 * so a new text needs an enumerator in the header and a row here, and the two functions themselves
 * keep no state.
 */
#include "cleaner/CleanerMessages.h"

#include "core/MessagePairs.h"
#include "core/TextTable.h"

namespace cleaner {

namespace {

// The spaces are part of the texts: several window titles start with one, and PasteCtrlVShiftIns
// differs from PasteCtrlVShiftIns2 only by a second space after "paste", so trimming or merging
// rows changes what is shown. DropArrow is the UTF-8 form of U+25BC, the black down-pointing
// triangle, written as byte escapes so that it does not depend on the encoding of the source.
// Being constexpr, the table is ready before any dynamic initialiser runs, and captions can be
// asked for while other static objects are built.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::BookCleaner, "Book Cleaner"},
    {WinText::Script, "script"},
    {WinText::Table, "table"},
    {WinText::Comment, "comment"},
    {WinText::Apply, "apply"},
    {WinText::Whole, "whole"},
    {WinText::Selection, "selection"},
    {WinText::Load, "load"},
    {WinText::Save, "save"},
    {WinText::New, "new"},
    {WinText::AddRow, "add row"},
    {WinText::RemRow, "rem row"},
    {WinText::Editor, "editor"},
    {WinText::Show, "show"},
    {WinText::Help, "help"},
    {WinText::LoadedBook, "loaded book"},
    {WinText::DynamicHtmlEditor, " Dynamic Html Editor"},
    {WinText::TypeFontNameAndPress, "type font name  and press Enter or choose it from the list"},
    {WinText::ForeColor, "fore color"},
    {WinText::BackColor, "back color"},
    {WinText::ApplyForWholeText, "apply for whole text"},
    {WinText::HTMLFragmentEditorFindReplace, " HTML Fragment Editor \"Find/Replace\""},
    {WinText::Find, "find"},
    {WinText::Replace, "replace"},
    {WinText::ReplaceAll, "replace all"},
    {WinText::NewSearch, "new search"},
    {WinText::WholeWord, "whole word"},
    {WinText::MatchCase, "match case"},
    {WinText::DifferBetweenUpperAndLower, "differ between upper and lower case"},
    {WinText::Down, "down"},
    {WinText::Up, "up"},
    {WinText::AutoFindNext, "auto-find next"},
    {WinText::FindReplace, " Find/Replace"},
    {WinText::DropArrow, "\xE2\x96\xBC"},
    {WinText::FindF3, "find (F3)"},
    {WinText::ReplaceF4, "replace (F4)"},
    {WinText::RegExp, "RegExp"},
    {WinText::FindReplaceRegularExpressions, "find/replace regular expressions"},
    {WinText::MarkReplaced, "mark replaced"},
    {WinText::ReplaceAsHtml, "replace as html"},
    {WinText::PasteCtrlVShiftIns, "paste  (Ctrl+V, Shift+Ins)"},
    {WinText::PasteCtrlVShiftIns2, "paste (Ctrl+V, Shift+Ins)"},
    {WinText::PasteSelected, "paste selected"},
    {WinText::PasteAsRegExpHex, "paste as RegExp hex"},
    {WinText::ClearAndPaste, "clear and paste"},
    {WinText::ClearCtrlDel, "clear (Ctrl+Del)"},
    {WinText::DeleteDel, "delete (Del)"},
    {WinText::AddToHistory, "add to history"},
    {WinText::Remove, "remove"},
    {WinText::RemoveAll, "remove all"},
    {WinText::SaveAs, "save as"},
    {WinText::LoadFromFile, "load from file"},
    {WinText::Form2, "Form2"},
    {WinText::ApplyOnChange, "apply on change"},
    {WinText::FindReplaceHtmlCodes, " Find/Replace Html Codes"},
    {WinText::FindWhat, "find what"},
    {WinText::ReplaceWith, "replace with"},
    {WinText::Cancel, "cancel"},
    {WinText::SearchOptions, "search options"},
    {WinText::ReplaceBy, "replace by"},
    {WinText::Case, "case"},
    {WinText::Use, "use"},
    {WinText::N, "N"},
    {WinText::ImportOld, "import old"},
    {WinText::Delete, "delete"},
    {WinText::AddRowAfter, "add row after"},
    {WinText::AddRowBefore, "add row before"},
    {WinText::CutRow, "cut row"},
    {WinText::CopyRow, "copy row"},
    {WinText::DeleteRow, "delete row"},
    {WinText::PasteRowAfter, "paste row after"},
    {WinText::PasteRowBefore, "paste row before"},
    {WinText::CleanTable, "clean table"},
    {WinText::CheckAll, "check all"},
    {WinText::UncheckAll, "uncheck all"},
    {WinText::Font, "font"},
    {WinText::CommentEditor, "comment editor"},
    {WinText::ShowInWindow, "show in window"},
    {WinText::DeleteFile, "delete file"},
    {WinText::BookCleanerQuickHelp, " Book Cleaner \"Quick Help\""},
    {WinText::BookCleanerCommentEditor, "Book Cleaner: Comment Editor"},
    {WinText::InputFileBeforeFormatting, "input file: before formatting"},
    {WinText::InputFileAfterFormatting, "input file: after formatting"},
    {WinText::OutputFileFb2, "output file (fb2)"},
};

// English comes first and Russian second. Both texts of a pair must carry the same places, since
// the caller passes the same values whichever language is shown. The word order may differ:
// ReplacementsMade has the count at the start in English and after a colon in Russian, where no
// noun ending then depends on the number. Line breaks inside a text, as in FileExistsReplace, set
// the file name on a line of its own.
const core::MessagePair<MsgId> Messages[] = {
    {MsgId::UserCleanUpRow, "...user-defined book clean up...%1",
     "...пользовательская чистка книги...%1"},
    {MsgId::InsertingFragment, "...inserting new fragment...wait, please...",
     "...вставка нового фрагмента...подождите, пожалуйста..."},
    {MsgId::GettingBookHtml, "...getting book html...wait, please...",
     "...получение html книги...подождите, пожалуйста..."},
    {MsgId::SearchFinished, "Search finished. %1", "Поиск закончен. %1"},
    {MsgId::FoundReplaced, "Found: %1 Replaced: %2", "Найдено: %1 Заменено: %2"},
    {MsgId::ReplacingWait, "...replacing...wait, please...",
     "...замена...подождите, пожалуйста..."},
    {MsgId::GettingText, "...getting text...", "...получение текста..."},
    {MsgId::ChunkOf, "Chunk %1 of %2", "Часть %1 из %2"},
    {MsgId::MatchOf, "Match %1 of %2", "Совпадение %1 из %2"},
    {MsgId::ReplacedCount, "Replaced: %1", "Заменено: %1"},
    {MsgId::FileExistsReplace, "File exists:\n%1\nReplace?", "Файл существует:\n%1\nЗаменить?"},
    {MsgId::Yes, "Yes", "Да"},
    {MsgId::No, "No", "Нет"},
    {MsgId::TextNotFound, "Text not found", "Текст не найден"},
    {MsgId::ReplacementsMade, "%1 replacements have been made.", "Сделано замен: %1."},
    {MsgId::UserCleanUpRegExp, "user clean-up: RegExp %1 -> %2",
     "пользовательская чистка: RegExp %1 -> %2"},
    {MsgId::UserCleanUpReplacing, "user clean-up: replacing %1 -> %2",
     "пользовательская чистка: замена %1 -> %2"},
    {MsgId::BookCleanerRule, "...BookCleaner: %1 %2...", "...BookCleaner: %1 %2..."},
};

}  // namespace

// The pointer is into constant data, so the caller neither frees it nor has to copy it to keep it.
const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

// FoundReplaced with "5" and "3" gives "Found: 5 Replaced: 3", and that result can be the first
// value of SearchFinished: "Search finished. Found: 5 Replaced: 3". A value left out is an empty
// string, which suits ids without places, such as Yes and TextNotFound.
std::string Msg(MsgId id, const std::string& first, const std::string& second) {
    return core::PairText(Messages, id, first, second);
}

}  // namespace cleaner

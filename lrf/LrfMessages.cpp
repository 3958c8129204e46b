#include "lrf/LrfMessages.h"

#include "core/TextTable.h"

namespace lrf {

namespace {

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

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace lrf

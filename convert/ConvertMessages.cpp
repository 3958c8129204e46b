#include "convert/ConvertMessages.h"

#include "core/TextTable.h"

namespace convert {

namespace {

constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::FoundWord, "found word"},
    {WinText::ReplaceBy, "replace by"},
    {WinText::Start, "start"},
    {WinText::Replace, "replace"},
    {WinText::Ignore, "ignore"},
    {WinText::Cancel, "cancel"},
    {WinText::Add, "add"},
    {WinText::Edit, "edit"},
    {WinText::SelIni, "sel ini"},
    {WinText::Help, "help"},
    {WinText::Remove, "remove"},
    {WinText::ClearAll, "clear all"},
    {WinText::Done, "done"},
    {WinText::FoliocrafterHTMLSpellCheck, "Foliocrafter \"HTML Spell Check\""},
    {WinText::Label1, "Label1"},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace convert

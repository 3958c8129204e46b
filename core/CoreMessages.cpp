/*
 * Keeps the captions of the core windows in one constant table, from which WinCaption fetches a
 * text by its WinText value.
 */
#include "core/CoreMessages.h"

#include "core/TextTable.h"

namespace core {

namespace {

// The rows stand in the order of WinText, one for each value; a new value needs its row here. The
// leading blanks of some titles are part of the text.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::Settings, " Settings"},
    {WinText::KeyWords, "key words"},
    {WinText::Add, "add"},
    {WinText::Remove, "remove"},
    {WinText::Clear, "clear"},
    {WinText::Default, "default"},
    {WinText::SetColors, "set colors"},
    {WinText::SetPath, "set path"},
    {WinText::SetIcons, "set icons"},
    {WinText::SystemCheck, "system check"},
    {WinText::Done, "done"},
    {WinText::Cancel, "cancel"},
    {WinText::ReloadFile, "reload file"},
    {WinText::Help, "help"},
    {WinText::SetOutputPathForYour, " Set output path for your e-book"},
    {WinText::Exit, "exit"},
    {WinText::EBookType, "e-book type"},
    {WinText::EBookPath, "e-book path"},
    {WinText::Actions, "actions"},
    {WinText::Set, "set"},
    {WinText::UnderDevelopment, "under development"},
    {WinText::InputFileSettings, "input file settings"},
    {WinText::OutputFileSettings, "output file settings"},
    {WinText::VuviderBook, "vuvider book"},
    {WinText::EditorSettings, "editor settings"},
    {WinText::ProgramSettings, "program settings"},
};

}  // namespace

// The settings quick help collects captions through this call too, so a text changed in the table
// changes there as well.
const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace core

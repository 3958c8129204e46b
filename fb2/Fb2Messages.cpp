/*
 * Turns ids into the texts that the fb2 windows show, through three tables private to this source
 * and one lookup function for each. Window captions have a single form, while status lines and
 * messages hold an English and a Russian text side by side, and core::PairText picks between them.
 * The tables are constant, so no call here has to come before another.
 */
#include "fb2/Fb2Messages.h"

#include "core/MessagePairs.h"
#include "core/TextTable.h"

namespace fb2 {

namespace {

// Holds one row for each WinText value, in the enum's order. A new value needs its row added here,
// as the enum alone compiles without it. The blank that opens the first three texts is part of the
// caption, so code that compares captions has to include it. The last text is a file dialog
// filter, a label and a pattern with bars between, and only the part before the first bar can be
// reworded freely.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::BookDescription, " Book Description"},
    {WinText::VuviderBookSectionEditor, " VuviderBook Section Editor"},
    {WinText::MakeVuviderBookFile, " make Vuvider Book file"},
    {WinText::VuviderBookDescription, "Vuvider Book Description"},
    {WinText::VuviderBookFileName, "Vuvider Book file name"},
    {WinText::BookForLibrary, "book for library"},
    {WinText::ImportDescription, "import description"},
    {WinText::ImportId, "import id"},
    {WinText::IdStart, "id start"},
    {WinText::GenerateId, "generate id"},
    {WinText::Dashes, "dashes"},
    {WinText::Short, "short"},
    {WinText::LatinFilename, "latin filename"},
    {WinText::KeepPictureSizes, "keep picture sizes"},
    {WinText::MultiEmptyLines, "multi empty lines"},
    {WinText::NoEmptyLines, "no empty lines"},
    {WinText::ZipFile, "zip file"},
    {WinText::SaveAsUtf8, "save as utf-8"},
    {WinText::NoLineEnds, "no line ends"},
    {WinText::MakeBook, "make book"},
    {WinText::LoadDescription, "load description"},
    {WinText::CleanDescription, "clean description"},
    {WinText::MakeFilename, "make filename"},
    {WinText::CleanFbDir, "clean fb dir"},
    {WinText::Help, "help"},
    {WinText::ReadBook, "read book"},
    {WinText::GoToFile, "go to file"},
    {WinText::Validate, "validate"},
    {WinText::LoadToKyr, "load to Kyr"},
    {WinText::TheBookWasSavedAs, "the book was saved as"},
    {WinText::RightArrow, "\xE2\x96\xB6"},
    {WinText::RightShift, "right shift"},
    {WinText::LeftArrow, "\xE2\x97\x80"},
    {WinText::LeftShift, "left shift"},
    {WinText::NoLevels, "no levels"},
    {WinText::RemoveLevels, "remove levels"},
    {WinText::Remove, "remove"},
    {WinText::RemoveSelectedItem, "remove selected item"},
    {WinText::Test, "test"},
    {WinText::TestSectionTree, "test section tree"},
    {WinText::Apply, "apply"},
    {WinText::InsertSectionsIntoTheBook, "insert sections into the book"},
    {WinText::Show, "show"},
    {WinText::MakeVuviderBookFileQuick, "Make Vuvider Book file \"Quick Help\""},
    {WinText::LoadVuviderBookDescription, "Load Vuvider Book Description"},
    {WinText::VuviderBookFilesFilter, "Vuvider Book Files (*.fb2)|*.fb2|"},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

namespace {

// Each row is the id, the English text, then the Russian one. Swapping the two would still
// compile, since both are plain strings.
const core::MessagePair<Fb2Status> Fb2StatusTable[] = {
    {Fb2Status::CodingCover, "...converting html to fb2: coding cover picture...",
     "...преобразование html в fb2: кодирование обложки..."},
    {Fb2Status::RemovingUnusedTags, "...converting html to fb2: removing non-used tags...",
     "...преобразование html в fb2: удаление неиспользуемых тегов..."},
};

}  // namespace

std::string StatusText(Fb2Status id) {
    return core::PairText(Fb2StatusTable, id);
}

namespace {

// The three texts name the same cause and differ in the action it stopped: validating, loading, or
// none in particular.
const core::MessagePair<Fb2Msg> Fb2MsgTable[] = {
    {Fb2Msg::KyrMissingValidate, "cannot validate file: Kyr not found in the program folder",
     "проверка файла невозможна: программа Kyr не найдена в папке программы"},
    {Fb2Msg::KyrMissingLoad, "cannot load file into Kyr: Kyr not found in the program folder",
     "загрузка файла в Kyr невозможна: программа Kyr не найдена в папке программы"},
    {Fb2Msg::KyrMissing, "Kyr not found in the program folder",
     "программа Kyr не найдена в папке программы"},
};

}  // namespace

std::string MessageText(Fb2Msg id) {
    return core::PairText(Fb2MsgTable, id);
}

}  // namespace fb2

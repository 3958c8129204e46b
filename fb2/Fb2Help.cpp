/*
 * Holds the quick help of the export window: its name, the Russian and English help pages, the
 * window's quick caption and the captions that the help covers. The table is listed under "fb2"
 * during static initialisation and read through Fb2HelpOf.
 */
#include "fb2/Fb2Help.h"

#include "bookdoc/CoverFrame.h"
#include "fb2/Fb2Messages.h"

namespace fb2 {
namespace {

// The export windows' cover frame shows its own captions.
std::vector<std::string> WithCoverFrame(std::vector<std::string> captions) {
    // The frame's captions follow the window's own; the list is taken by value, so the caller's is
    // not changed.
    for (const std::string& c : bookdoc::CoverFrameCaptions()) captions.push_back(c);
    return captions;
}

// The table is built once, at the first call, and the returned reference stays valid afterwards.
// Its rows must stand in the order of Fb2HelpWindow.
const std::vector<core::QuickHelp>& Fb2HelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"MakeFb2F", "CrafterMakeFb2HelpRus.htm", "CrafterMakeFb2HelpEng.htm",
         WinCaption(WinText::MakeVuviderBookFileQuick),
         WithCoverFrame({WinCaption(WinText::VuviderBookDescription),
                         WinCaption(WinText::VuviderBookFileName),
                         WinCaption(WinText::BookForLibrary),
                         WinCaption(WinText::ImportDescription),
                         WinCaption(WinText::ImportId),
                         WinCaption(WinText::IdStart),
                         WinCaption(WinText::GenerateId),
                         WinCaption(WinText::Dashes),
                         WinCaption(WinText::Short),
                         WinCaption(WinText::LatinFilename),
                         WinCaption(WinText::KeepPictureSizes),
                         WinCaption(WinText::MultiEmptyLines),
                         WinCaption(WinText::NoEmptyLines),
                         WinCaption(WinText::ZipFile),
                         WinCaption(WinText::SaveAsUtf8),
                         WinCaption(WinText::NoLineEnds),
                         WinCaption(WinText::MakeBook),
                         WinCaption(WinText::LoadDescription),
                         WinCaption(WinText::CleanDescription),
                         WinCaption(WinText::MakeFilename),
                         WinCaption(WinText::CleanFbDir),
                         WinCaption(WinText::Help),
                         WinCaption(WinText::ReadBook),
                         WinCaption(WinText::GoToFile),
                         WinCaption(WinText::Validate),
                         WinCaption(WinText::LoadToKyr)})},
    };
    return table;
}

// The constant exists for the call that initialises it; its value is not read, hence the
// attribute. The function's address is passed, not the table.
[[maybe_unused]] const bool Fb2HelpListed = core::ListQuickHelpAtStart("fb2", &Fb2HelpTable);

}  // namespace

// The enumerator is the row index: MakeFb2 is 0 and gives the first row. The index is not checked,
// so a new window needs its row at the same place.
const core::QuickHelp& Fb2HelpOf(Fb2HelpWindow window) {
    return Fb2HelpTable()[static_cast<size_t>(window)];
}

}  // namespace fb2

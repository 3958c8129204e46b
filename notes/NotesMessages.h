#pragma once
// The messages of the notes and links window: (English, Russian) UTF-8 pairs,
// chosen by the interface-language setting. Lines are joined by CR LF.
#include <string>

namespace notes {

enum class MsgId {
    AddNoteNoSelection,   // M1
    AddLinkNoNote,        // M2
    AddLinkNoText,        // M3
    RemoveNotesNoRow,     // M4
    RemoveLinksNoRow,     // M5
    RemoveAllLinksNoRow,  // M6
    AddNoteNoFreeName,
    // The fragment editor's "apply".
    ApplyNotOneTable,
    ApplySelectionChanged,
    // The citations window.
    CitationNoBook,
    CitationEmptyDocument,
    CitationNotSaved,
    // The bookmarks window.
    BmkAddNoSelection,   // M1
    BmkOuterLinkNoText,  // M2
    BmkLinkNoText,       // M3
    BmkOuterLinkNoUrl,   // M4
    BmkRemoveNoRow,      // M5
    BmkRemoveLinkNoRow,  // M6
    UnderDevelopment,
    Yes,
    No,
    LoadingDocument,
    EmptyFragment,
    GettingFragment,
    PreparingTree,
    PreparingFragmentView,
    GettingCode,
    CheckingTagTree,
    PreparingFragment,
};

std::string Msg(MsgId id);
std::string MsgIn(MsgId id, bool russian);

}  // namespace notes

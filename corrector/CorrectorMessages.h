#pragma once
// The corrector's messages: (English, Russian) UTF-8 pairs, chosen by the
// interface-language setting. Lines of a message are joined by CR LF.
#include <string>

namespace corrector {

enum class MsgId {
    NoteBlockBadSelection,
    NoteBlockNoBookmarks,
    NoNoteBlocks,
    NoteBlockNotSelected,
    RemovingPageBreaks,
    NotAvailableYet,
    FormattingNoteBlock,
    RemovingNoteBlocks,
    MakingToc,
};

// The text in the interface language.
std::string Msg(MsgId id);
std::string MsgIn(MsgId id, bool russian);

}  // namespace corrector

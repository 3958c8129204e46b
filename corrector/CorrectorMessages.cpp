/*
 * Holds the corrector's message texts in a fixed table and looks them up by id. Msg takes the
 * language from the interface setting and passes it to MsgIn, which does the search and can also
 * be called with a language of the caller's choice.
 */
#include "corrector/CorrectorMessages.h"

#include "core/InterfaceLanguage.h"

namespace corrector {
namespace {

struct Pair {
    MsgId Id;
    const char* English;
    const char* Russian;
};

// Rows are found by Id, so their order is free, but a new MsgId needs a row here or its message
// comes out empty.
const Pair Table[] = {
    {MsgId::NoteBlockBadSelection,
     "Error: bad selection.\r\nTo format notes:\r\n- double-click on the first note;\r\n"
     "- Shift+click on the last note;\r\n- Format -> mark note block.",
     "Ошибка: неправильный выбор блока сносок.\r\nФорматирование сносок:\r\n"
     "- двойной клик на первую сноску;\r\n- Shift+клик на последнюю сноску;\r\n"
     "- Format -> mark note block."},
    {MsgId::NoteBlockNoBookmarks, "Error: no bookmarks inside selection",
     "Ошибка: внутри выбранного фрагмента нет закладок "},
    {MsgId::NoNoteBlocks, "no note blocks - nothing to remove", "Не найден блок сносок"},
    {MsgId::NoteBlockNotSelected,
     "Error: the note block is not selected.\r\nA note block can be selected in two ways.\r\n"
     "1. Double-click on the first note.\r\n"
     "2. Element Browser -> note block -> find -> double-click on the block name.",
     "Ошибка: не выбран блок сносок.\r\nВарианты выбора блок сносок.\r\n"
     "1. Двойной клик на начало блока.\r\n"
     "2. Element Browser -> note block -> find -> двойной клик на название блока."},
    {MsgId::RemovingPageBreaks, "...removing page breaks...", "...удаление разрывов страниц..."},
    {MsgId::NotAvailableYet, "not available yet", "пока недоступно"},
    {MsgId::FormattingNoteBlock, "...formatting note block...", "...оформление блока сносок..."},
    {MsgId::RemovingNoteBlocks, "...removing note blocks...", "...удаление блоков сносок..."},
    {MsgId::MakingToc, "...making TOC...", "...создание оглавления..."},
};

}  // namespace

std::string MsgIn(MsgId id, bool russian) {
    for (const Pair& p : Table)
        if (p.Id == id) return russian ? p.Russian : p.English;
    // An id without a row gives an empty text, not an error.
    return "";
}

std::string Msg(MsgId id) {
    // The setting is read at each call, so texts already handed out keep their language after a
    // change.
    return MsgIn(id, core::UseRussian());
}

}  // namespace corrector

/*
 * Pairs each WinText with its caption in one constant table, which WinCaption searches through
 * core::TextOf.
 */
#include "pictures/PicturesMessages.h"

#include "core/TextTable.h"

namespace pictures {

namespace {

// A new WinText value needs its entry here. Leading blanks and line breaks belong to the captions.
// The 315 and 475 in the two size warnings are plain text, not taken from the preview's layout
// constants, so a change there has to be repeated here.
constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::SetElementColor, " Set Element Color"},
    {WinText::CurrentColor, "current color"},
    {WinText::BookElementsPreview, "book elements preview"},
    {WinText::BookElements, "book elements"},
    {WinText::SetColors, " Set Colors"},
    {WinText::Help, "help"},
    {WinText::InsertEditPicture, " Insert/Edit Picture"},
    {WinText::Browse, "browse"},
    {WinText::FromClip, "from clip"},
    {WinText::File, "file"},
    {WinText::Src, "src"},
    {WinText::Align, "align"},
    {WinText::KeepRatio, "keep ratio"},
    {WinText::InLine, "in line"},
    {WinText::Insert, "insert"},
    {WinText::Width, "width"},
    {WinText::Delete, "delete"},
    {WinText::Undo, "undo"},
    {WinText::RbPrevew, "rb prevew"},
    {WinText::FoliocrafterRbPicturePreview, " Foliocrafter \"rb-picture preview\""},
    {WinText::Done, "done"},
    {WinText::Cancel, "cancel"},
    {WinText::Default, "default"},
    {WinText::HTMLColorsQuickHelp, "HTML colors \"Quick Help\""},
    {WinText::PictureWidthExceedsEBookWidth, "picture width exceeds eBook width=315"},
    {WinText::PictureHeightExceedsEBookHeight, "picture height exceeds eBook height=475"},
    {WinText::DragAndDropYourPicture,
     "drag and drop\nyour picture here\nor browse it using\n\"browse\" botton"},
};

}  // namespace

// The quick help builds its caption lists through this too.
const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace pictures

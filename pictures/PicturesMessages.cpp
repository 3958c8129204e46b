#include "pictures/PicturesMessages.h"

namespace pictures {

namespace {

struct WindowTextEntry {
    WinText Id;
    const char* Text;
};

constexpr WindowTextEntry WindowTexts[] = {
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
};

}  // namespace

const char* WinCaption(WinText id) {
    for (const WindowTextEntry& e : WindowTexts)
        if (e.Id == id) return e.Text;
    return "";
}

}  // namespace pictures

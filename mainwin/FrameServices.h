#pragma once
// What the main window needs of the folders above it: the windows of the
// subsystems, the picture drop, the column-resize handle and the section list
// of the fb2 section editor. The program's start-up wiring binds them.
#include <cstdint>
#include <string>

#include "core/ServiceSlot.h"

class wxWindow;

namespace html {
class Document;
}

namespace mainwin {

class Form1;

struct FrameServices {
    // The window is made: the upper folders' windows and commands and the
    // window's service slots are bound to it; and it closes: all undone.
    core::ServiceSlot<void(Form1&)> AttachWindow{"FrameServices.AttachWindow", "apps"};
    core::ServiceSlot<void(Form1&)> DetachWindow{"FrameServices.DetachWindow", "apps"};
    // The wait window over the main window with caption and text; and its end.
    core::ServiceSlot<void(wxWindow* owner, const std::string& caption, const std::string& text)>
        ShowWaitWindow{"FrameServices.ShowWaitWindow", "convert"};
    core::ServiceSlot<void()> HideWaitWindow{"FrameServices.HideWaitWindow", "convert"};
    // A picture file dropped on the book at a point of the view.
    core::ServiceSlot<void(html::Document&, const std::string& path, int32_t x, int32_t y)>
        InsertDroppedPictureFile{"FrameServices.InsertDroppedPictureFile", "editops"};
    // A new book document: no column border is being dragged.
    core::ServiceSlot<void()> ResetColumnResize{"FrameServices.ResetColumnResize", "editops"};
    // The book goes away: the section editor's titles with it.
    core::ServiceSlot<void()> ClearSectionList{"FrameServices.ClearSectionList", "fb2"};
};
FrameServices& FrameHooks();

}  // namespace mainwin

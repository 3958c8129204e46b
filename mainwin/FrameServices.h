#pragma once
// What the main window needs of the folders above it: the windows of the
// subsystems, the picture drop, the column-resize handle and the section list
// of the fb2 section editor. The program's start-up passes them in.
#include <cstdint>
#include <string>

#include "core/PassedIn.h"

class wxWindow;

namespace html {
class Document;
}

namespace mainwin {

class Form1;

class IMainWindowWork {
  public:
    virtual ~IMainWindowWork() = default;
    // The window is made: the upper folders' windows and commands and the
    // window's services are bound to it; and it closes: all undone.
    virtual void AttachWindow(Form1&) { core::NotPassedIn("IMainWindowWork.AttachWindow", "apps"); }
    virtual void DetachWindow(Form1&) { core::NotPassedIn("IMainWindowWork.DetachWindow", "apps"); }
    // The wait window over the main window with caption and text; and its end.
    virtual void ShowWaitWindow(wxWindow* /*owner*/, const std::string& /*caption*/,
                                const std::string& /*text*/) {
        core::NotPassedIn("IMainWindowWork.ShowWaitWindow", "convert");
    }
    virtual void HideWaitWindow() {
        core::NotPassedIn("IMainWindowWork.HideWaitWindow", "convert");
    }
    // A picture file dropped on the book at a point of the view.
    virtual void InsertDroppedPictureFile(html::Document&, const std::string& /*path*/,
                                          int32_t /*x*/, int32_t /*y*/) {
        core::NotPassedIn("IMainWindowWork.InsertDroppedPictureFile", "editops");
    }
    // A new book document: no column border is being dragged.
    virtual void ResetColumnResize() {
        core::NotPassedIn("IMainWindowWork.ResetColumnResize", "editops");
    }
    // The book goes away: the section editor's titles with it.
    virtual void ClearSectionList() {
        core::NotPassedIn("IMainWindowWork.ClearSectionList", "fb2");
    }
};
core::PassedIn<IMainWindowWork>& MainWindowWork();

}  // namespace mainwin

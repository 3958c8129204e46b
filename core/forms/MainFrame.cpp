/*
 * Cross-casts a window to the main-window interface, which itself doesn't derive from wxWindow.
 */
#include "core/forms/MainFrame.h"

#include <wx/window.h>

namespace core {

MainFrame* MainFrameOf(wxWindow* owner) {
    return dynamic_cast<MainFrame*>(owner);
}

}  // namespace core

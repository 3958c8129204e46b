#pragma once
// The main window's auto-scroll timer, and the auto-scroll window as the
// engine reads it: made with the main window's reading controls and gone
// with them.
namespace mainwin {
class Form1;
}

namespace readview {

void AttachAutoScroll(mainwin::Form1& form);
void DetachAutoScroll();
// The timer is running (set to fire).
bool AutoScrollTimerRunning();

}  // namespace readview

#pragma once
// The main window's auto-scroll timer, and the auto-scroll window as the
// engine reads it: made with the main window's reading controls and gone
// with them.
namespace core {
class MainFrame;
}

namespace readview {

void AttachAutoScroll(core::MainFrame& main);
void DetachAutoScroll();
// The timer is running (set to fire).
bool AutoScrollTimerRunning();

}  // namespace readview

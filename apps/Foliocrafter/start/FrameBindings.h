#pragma once
// The main window's side of the start-up wiring: the windows of the folders
// above it, opened by its commands, and what its own handlers need of those
// folders.
namespace mainwin {

// Passes in the main window's work (MainWindowWork); the window attaches the rest
// when it is made.
void BindFrameServices();

}  // namespace mainwin

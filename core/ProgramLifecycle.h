#pragma once
// The core services' share of the main program's start-up and shutdown, in
// the order the main window runs them.
#include <string>

namespace core {

class SettingsHost;

// Counts this instance in ("ini" when no other instance runs, else
// "increase"), fills the global definitions, restores the settings (a further
// instance starts on the defaults without reading the file), starts the error
// log and the browser zoom test. Returns the counter verb used.
std::string StartCoreServices(SettingsHost& mainWindow);

// Counts this instance out and, when this run owns the settings, stores the
// current mode and writes the settings; then gives the engine its zoom back.
// Returns true when the settings were written.
bool StopCoreServices(SettingsHost& mainWindow);

}  // namespace core

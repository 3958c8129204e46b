#pragma once
// The core services' share of the main program's start-up, in the order the
// main window runs them; the close runs the core's steps one by one.
#include <string>

namespace core {

class SettingsHost;

// Counts this instance in ("ini" when no other instance runs, else
// "increase"), fills the global definitions, restores the settings (a further
// instance starts on the defaults without reading the file), starts the error
// log and the browser zoom test. Returns the counter verb used.
std::string StartCoreServices(SettingsHost& mainWindow);

}  // namespace core

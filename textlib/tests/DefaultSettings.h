#pragma once
// The settings record back on its defaults, as the program starts with them.
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"

inline void RestoreDefaultSettings() {
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
}

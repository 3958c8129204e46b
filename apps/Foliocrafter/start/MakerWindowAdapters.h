#pragma once
// The export windows the program has, registered with the launchers.
#include <wx/window.h>

namespace mainwin {

// Registers every export window there is; `owner` owns the owned ones.
void RegisterFormMakerWindows(wxWindow* owner);

}  // namespace mainwin

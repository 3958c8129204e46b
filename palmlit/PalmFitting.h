#pragma once
// The device line fitting's options for the Palm routes: the widths of the
// chosen Palm or MobiType font (the PalmFont setting) and the window's boxes.
#include "hyphen/DeviceFitting.h"
#include "palmlit/PalmOptions.h"

namespace palmlit {

// Loads the chosen font's widths; the options point at them until the next
// call.
hyphen::DeviceFitOptions PalmFitOptions(const PalmMakeOptions& options);

// Runs `pass` with the "use long dashes" box of the options in place of the
// window's.
void WithPalmLongDashes(bool useLongDashes, void (*pass)(std::string&), std::string& text);

}  // namespace palmlit

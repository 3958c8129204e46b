#pragma once
// The settings window's preview: the sample book that comes with the program,
// painted in the look the settings window's controls hold, as a page file.
#include <string>

#include "kyr/SettingsValues.h"

namespace kyr {

// "SampleForPreview.fb2" of Kyr's folder, only read.
std::string PreviewSampleFile();
// The painted page, in Kyr's temporary folder.
std::string PreviewPageFile();

enum class PreviewOutcome {
    Written,   // the page file holds the new preview
    KeptLast,  // the sample did not convert or the page was not written
    NoSample,  // the sample book is missing
};
// Deletes the old page, converts the sample in preview mode with the
// controls' look and writes the page.
PreviewOutcome WritePreviewPage(const SettingsControls& controls);

}  // namespace kyr

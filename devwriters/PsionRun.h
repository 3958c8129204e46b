#pragma once
// The Psion export run: the book reduced to "tmp.txt" in TmpOut, the outside
// compressor TCR of the program folder run there, and its "tmp.tcr" placed
// at the output path. Also the output path made from the title.
#include <string>

#include "core/ServiceSlot.h"
#include "devwriters/PsionText.h"

namespace devwriters {

struct PsionRequest {
    // The indent box as typed; read into the shared indent setting.
    std::string ParIndBox;
    PsionTextOptions Options;
    std::string OutputPath;
};

// Kept: a book had the name and the person kept it (a name of its own is
// left in the request).
enum class PsionOutcome { Made, Failed, Busy, Kept };

// The whole making; the failure message has been shown when it failed. A
// making while another export makes a book does nothing (Busy).
PsionOutcome MakePsionTcrFile(PsionRequest& request);

// The indent box into the shared indent setting: a whole number clamped to
// 0..6; text that is not a number leaves `fallback`.
void ReadPsionIndent(const std::string& box, int fallback);

// The output path for the title box (an empty or blank title becomes
// "untitled" in the box): blanks to "_" and lower case when asked, the
// name cleaned, transliterated with `latin`, ".tcr" in the Psion folder.
std::string MakePsionBookName(std::string& titleBox, bool latin, bool spacesToUnderscores);

// The quick-help window that the Psion window opens: Russian page, English
// page, caption.
struct PsionServices {
    core::ServiceSlot<void(const std::string&, const std::string&, const std::string&)>
        ShowCurrentHelp{"PsionServices.ShowCurrentHelp", "navhelp"};
};
PsionServices& PsionHooks();

}  // namespace devwriters

#pragma once
// The advanced image settings: brightness, contrast, equalize, grey levels
// and colours tried on the captured selection before they are taken over.
#include <string>

#include "leafsprout/PdfDocument.h"

namespace leafsprout {

struct AdvancedChoice {
    std::string Colours = "16 colors";
    bool Grey = false;
    bool Equalize = false;
};

// The selection of the page on display, at most 3300 twips each way, into
// the work bitmap; true when the file is there.
bool CaptureSelectionBitmap();

// The tools window's colours, grey and equalize.
AdvancedChoice ToolsChoice();
// The adjusted capture for the tried values and the choice.
bool DrawAdvancedPreview(const AdvancedChoice& choice, PageImage& adjusted);
// The capture as it is.
bool LoadCapturedSelection(PageImage& captured);

// An unforced redraw is skipped while a brightness is tried and the
// contrast asked is the one tried (the brightness asked takes no part).
bool SkipsRedraw(int contrast, bool force);
// The scroll bar position of a tried value (0 to 254).
inline int BarPosition(int value) {
    return value + 127;
}

// "set": the tried values and the choice become the settings in force and
// the tools window's.
void TakeAdvancedSettings(const AdvancedChoice& choice);
// Closing in any way: the capture is gone.
void CloseAdvancedSettings();

}  // namespace leafsprout

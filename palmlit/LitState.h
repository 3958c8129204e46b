#pragma once
// The program-wide values of the MS Reader export: its window's open flag,
// the word processor's work page, and what the cover panel and the cover
// preview share (the picture laid out, the canvas size and colours).
#include <string>

namespace palmlit {

// The canvas colour of a cover when none was picked.
inline constexpr const char* DefaultLitCanvasColor = "#D4FFFF";

struct LitExportState {
    bool LitWindowOpen = false;
    // The document handed to the word processor ("" until one was).
    std::string LitWordDocPath = {};
    // The cover laid out in the preview, the canvas it lies on and its colour.
    std::string LitCoverSourcePath = {};
    int LitCoverWidth = 600;
    int LitCoverHeight = 800;
    std::string LitCanvasColor = DefaultLitCanvasColor;
    // Set when a cover was saved from the preview; the next book takes the
    // canvas colour with it and clears it.
    std::string LitSavedCanvasColor = {};
    bool LitCoverPreviewOpen = false;
};

LitExportState& Lit();
void ResetLit();

}  // namespace palmlit

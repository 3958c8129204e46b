/*
 * Lends FragmentSearch's own state to the shared find commands for the length of one call, through
 * a FindStateScope, and computes what the editor's selection means and where the dialog may stand.
 * The selection and placement functions keep no state and work on plain values.
 */
#include "cleaner/FragmentFind.h"

#include "cleaner/FindWindowLogic.h"
#include "core/StringHelpers.h"

namespace cleaner {

FragmentSearch::FragmentSearch(FindWindowState& window) {
    state_.Window = &window;
    state_.FindWindowOpen = true;
}

FragmentSearch::~FragmentSearch() {
    state_.Window = nullptr;
}

void FragmentSearch::ResetSearchRange(bool keepScope) {
    FindStateScope scope(state_);
    cleaner::ResetSearchRange(keepScope);
}

void FragmentSearch::Find() {
    FindStateScope scope(state_);
    RunFindCommand();
}

void FragmentSearch::Replace() {
    FindStateScope scope(state_);
    RunReplaceCommand();
}

void FragmentSearch::ReplaceAll() {
    FindStateScope scope(state_);
    // RequestStop leaves this flag set, so it is cleared here before a new run starts.
    state_.StopRequested = false;
    RunReplaceAllCommand();
}

std::string FoldFragmentLines(const std::string& text) {
    std::string folded = core::ReplaceAllCopy(text, " \r\n", " ");
    core::ReplaceAll(folded, "\r\n", "");
    return folded;
}

FragmentPick PickFragmentSelection(int width, const std::string& text) {
    if (width <= 0) return {};
    if (width > MaxPointSelectionWidth || Utf8CharCount(text) > MaxBoxText) return {"", true};
    return {FoldFragmentLines(text), false};
}

std::optional<double> FragmentDialogTop(const FragmentPlacement& m) {
    const double tx = m.TwipsPerPixelX, ty = m.TwipsPerPixelY;
    const double textTop =
        m.EditorTop + m.ViewTop + m.EdgeAndCaption * ty + (m.RangeOffsetTop + m.BodyClientTop) * ty;
    const double textBottom = textTop + m.RangeHeight * ty;
    const double textLeft = m.EditorLeft + m.ViewLeft + (m.RangeLeft + m.BodyClientLeft) * tx;
    const double textRight = textLeft + m.RangeWidth * tx;
    const TwipsBox& d = m.Dialog;
    // Vertically a gap of up to one pixel still counts as covering; sideways the overlap must
    // reach one pixel.
    const bool covers = d.Bottom() + ty >= textTop && d.Top - ty <= textBottom &&
                        d.Left + tx <= textRight && d.Right() - tx >= textLeft;
    if (!covers) return std::nullopt;
    // At 15 twips a pixel and text top 1500, a dialog 1200 high goes to 285; one 1500 high would
    // land at -15, so it goes below the text.
    const double above = textTop - (d.Height + ty);
    return above < ty ? textBottom + ty : above;
}

}  // namespace cleaner

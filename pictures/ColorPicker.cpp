/*
 * Carries a picked colour to its target: the book, the citation document or the reading progress
 * bar. ApplySelectedColor chooses between book and citations by the shared PickerFlags, which
 * therefore have to be set before a colour is applied and stay in force until ClosePicker resets
 * them. Documents are coloured as a whole or by selection, and only a whole-book colour is also
 * stored as the book's own.
 */
#include "pictures/ColorPicker.h"

#include "core/BookSession.h"
#include "core/ColorOperation.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace pictures {

namespace {

std::string SelectionType(html::Document* doc) {
    return html::GetSelection(doc).Type();
}

// One document colour: the whole document without a selection, the selected
// text otherwise; a control selection gets nothing. True when the whole
// document was coloured.
bool ColorDocument(html::Document* doc, bool fore, const std::string& color) {
    if (!doc) return false;
    bool whole = false;
    if (SelectionType(doc) == "None") {
        if (fore)
            doc->SetFgColor(color);
        else
            doc->SetBgColor(color);
        whole = true;
    }
    if (SelectionType(doc) == "Text")
        html::ExecCommand(doc, fore ? "ForeColor" : "BackColor", false, color);
    return whole;
}

void ApplyToCites(const ApplyColorRequest& r) {
    if (r.Target == TargetForeground || r.Target == TargetBackground)
        ColorDocument(r.Cites, r.Target == TargetForeground, r.Color);
}

void ApplyToProgressBar(bool left, const std::string& color) {
    IReadingProgressBar& bar = *ReadingProgressBar();
    // A hidden bar is shown first, so that the user sees the colour just picked.
    if (!bar.ProgressBarShown()) bar.ShowProgressBar();
    bar.SetProgressColor(left, core::HtmlColorToRgbValue(color));
}

void ApplyToBook(const ApplyColorRequest& r) {
    if (r.Target == TargetProgressLeft || r.Target == TargetProgressRight) {
        ApplyToProgressBar(r.Target == TargetProgressLeft, r.Color);
        return;
    }
    if (r.Target == TargetForeground || r.Target == TargetBackground) {
        const bool fore = r.Target == TargetForeground;
        // Colouring a selection returns false and must not change the stored colours, which stand
        // for the whole book.
        if (ColorDocument(r.Book, fore, r.Color)) {
            if (fore)
                core::SetBookTextColor(r.Color);
            else
                core::SetBookBackColor(r.Color);
        }
    }
    // A coloured selection changes the book too, so this does not depend on the result above. The
    // progress bar has returned earlier, as its colour is no part of the book.
    core::Session().BookSaved = false;
}

}  // namespace

ColorPickerFlags& PickerFlags() {
    static ColorPickerFlags flags;
    return flags;
}

core::PassedIn<IReadingProgressBar>& ReadingProgressBar() {
    static core::PassedIn<IReadingProgressBar> holder{"IReadingProgressBar", "readview"};
    return holder;
}

namespace {
// The variable exists for its initialiser, which runs the call at program start.
[[maybe_unused]] const bool ProgressBarListed = core::ListSlotsAtStart(&ReadingProgressBar);
}  // namespace

std::vector<std::string> PickerTargetNames(bool editorMode, bool citesMode) {
    std::vector<std::string> names = {TargetForeground, TargetBackground};
    if (!editorMode && !citesMode) {
        names.push_back(TargetProgressLeft);
        names.push_back(TargetProgressRight);
    }
    return names;
}

std::string FirstPickerTarget(const std::vector<std::string>& names, bool progressMode) {
    // Four names mean that the progress targets are on offer. In editor or cites mode there are
    // two, and progressMode is then ignored.
    return names.size() == 4 && progressMode ? TargetProgressLeft : TargetForeground;
}

void ApplySelectedColor(const ApplyColorRequest& request) {
    if (PickerFlags().CitesColorMode)
        ApplyToCites(request);
    else
        ApplyToBook(request);
}

void ClosePicker() {
    PickerFlags() = ColorPickerFlags{};
}

}  // namespace pictures

// Typed characters: each replaces or follows the selection in one step; with
// no document selection nothing is typed and nothing is counted.
#include "corrector/TypedCharacters.h"

#include <optional>
#include <string>

#include "bookdoc/ImportProtection.h"
#include "bookdoc/LiveDocument.h"
#include "core/MainWindowHost.h"
#include "corrector/CorrectorHelpers.h"
#include "corrector/EditCount.h"
#include "corrector/FormatSelection.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace corrector {
namespace {

enum : int {
    CommaKey = 188,
    PeriodKey = 190,
    LeftAngleQuote = 139,
    RightAngleQuote = 155,
    NoBreakSpace = 160,
};

// The text range of the selection, none while the document has no text
// selection or caret (a picture selected, or the selection gone).
std::optional<html::TextRange> TypingRange(html::Document& doc) {
    if (!doc.Sel.Active || html::GetSelection(&doc).ControlItem()) return std::nullopt;
    return html::GetSelection(&doc).CreateRange();
}

std::string CharacterOf(int code) {
    return winapi::AnsiToUtf8(std::string(1, static_cast<char>(code)));
}

// Replaces the selection with the character, typed as the view types its
// letters (one undo step with them); the caret after it.
bool TypeOver(html::Document& doc, const std::string& utf8) {
    std::optional<html::TextRange> range = TypingRange(doc);
    if (!range || !range->SetTextUtf8(utf8)) return false;
    range->Select();
    CountTypedStep(doc);
    return true;
}

// A plain blank typed at a caret where the book would collapse it (at a
// paragraph's end, after another blank) goes in as a no-break space, as the engine types
// it; the engine makes it plain again when text follows it.
bool BlankWouldCollapse(html::Document& doc) {
    std::optional<html::TextRange> range = TypingRange(doc);
    if (!range || !range->IsCollapsed()) return false;
    html::TextRange after = range->Duplicate(), before = range->Duplicate();
    after.Collapse(false);
    after.MoveEnd("character", 1);
    before.Collapse(true);
    before.MoveStart("character", -1);
    const std::string next = after.Text(), previous = before.Text();
    return next.empty() || next[0] == '\r' || next[0] == '\n' || previous == " ";
}

}  // namespace

bool HandleAngleBracketKey(html::Document& doc, int keyCode, bool ctrl, bool alt, bool shift) {
    if (ctrl || alt || !shift) return false;
    if (!bookdoc::IsEnglishKeyboardLayout()) return false;
    if (keyCode != CommaKey && keyCode != PeriodKey) return false;
    CancelCurrentKey(doc);
    TypeOver(doc, CharacterOf(keyCode == CommaKey ? LeftAngleQuote : RightAngleQuote));
    return true;
}

void InsertSpaceOnKey(html::Document& doc, bool ctrl) {
    CancelCurrentKey(doc);
    std::string text = " ";
    if (!ctrl && BlankWouldCollapse(doc)) text = CharacterOf(NoBreakSpace);
    if (ctrl)
        text = bookdoc::EditorDisplay().NbspMarkersShown
                   ? doc.ToUtf8(std::string(1, bookdoc::NbspMarkerCharacter))
                   : CharacterOf(NoBreakSpace);
    TypeOver(doc, text);
}

void InsertCharacterAtCaret(html::Document& doc, int code) {
    std::optional<html::TextRange> range = TypingRange(doc);
    if (!range) return;
    range->Collapse(false);
    if (!range->SetTextUtf8(CharacterOf(code))) return;
    // The menu had the focus.
    if (core::IMainWindow* w = core::MainWindow()) w->FocusBookView();
    range->Select();
    CountEdit(doc, 1);
}

void InsertNonBreakingSpace(html::Document& doc) {
    std::optional<html::TextRange> range = TypingRange(doc);
    if (!range || !range->SetTextUtf8(CharacterOf(NoBreakSpace))) return;
    CountEdit(doc, 1);
}

}  // namespace corrector

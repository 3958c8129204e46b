/*
 * Runs a rich-text box's search as a dialog with two states, told apart by the caption, and offers
 * a separate search over UTF-32 text. The box's selection carries the position from one call to
 * the next, so no offset is stored here. Hits from Find and Replace end in Found, while a failed
 * find next or Replace ends in NotFound, which returns the dialog to its first state.
 */
#include "cleaner/RichTextFind.h"

#include "cleaner/CleanerMessages.h"
#include "core/MsgBox.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {
namespace {

bool IsWordChar(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '_';
    // U+0080 to U+00BF, the no-break space among them, end a word, as do the multiplication and
    // division signs.
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

bool SameChar(char32_t a, char32_t b, bool matchCase) {
    return matchCase ? a == b : winapi::ToLowerCodePoint(a) == winapi::ToLowerCodePoint(b);
}

// The caller must ensure that sought fits into text from at, as nothing here checks the bounds.
// For whole words, "cat" in "cats cat" fails at 0 because of the "s" and matches at 5, where the
// text's end counts as a boundary.
bool MatchesAt(const std::u32string& text, const std::u32string& sought, size_t at, int options) {
    const bool matchCase = (options & RichFindMatchCase) != 0;
    for (size_t i = 0; i < sought.size(); ++i)
        if (!SameChar(text[at + i], sought[i], matchCase)) return false;
    if ((options & RichFindWholeWord) == 0) return true;
    const size_t end = at + sought.size();
    return (at == 0 || !IsWordChar(text[at - 1])) && (end == text.size() || !IsWordChar(text[end]));
}

void TextNotFound() {
    core::MsgInfo(Msg(MsgId::TextNotFound));
}

}  // namespace

std::u32string ToUtf32(const std::string& utf8) {
    std::u32string out;
    for (size_t pos = 0; pos < utf8.size();) out += winapi::DecodeUtf8(utf8, pos);
    return out;
}

std::string FromUtf32(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) winapi::AppendUtf8(out, c);
    return out;
}

int FindInText(const std::u32string& text, const std::u32string& sought, int start, int options) {
    if (sought.empty() || start < 0) return -1;
    // Adding on the left avoids an unsigned wrap-around when sought is longer than text.
    for (size_t at = static_cast<size_t>(start); at + sought.size() <= text.size(); ++at)
        if (MatchesAt(text, sought, at, options)) return static_cast<int>(at);
    return -1;
}

RichTextFindHooks& RichFindHooks() {
    static RichTextFindHooks hooks;
    return hooks;
}

namespace {
// Exists for the call in its initialiser; the value itself is not read.
[[maybe_unused]] const bool RichFindSlotsListed = core::ListSlotsAtStart(&RichFindHooks);
}  // namespace

void RichTextFind::Found() {
    RichFindHooks().SetFindScrollPending();
    box_.Focus();
}

void RichTextFind::NotFound() {
    TextNotFound();
    findCaption_ = "find";
    replaceEnabled_ = false;
}

// A first find starts at the text's start, a find next after the selection.
void RichTextFind::Find(const std::string& text, int options) {
    if (findCaption_ == "find") {
        // A miss here leaves the caption and the replace buttons as they were; only a failed find
        // next resets them.
        if (box_.Find(text, 0, options) < 0) return TextNotFound();
        Found();
        replaceEnabled_ = true;
        findCaption_ = "find next";
        return;
    }
    if (box_.Find(text, box_.SelectionStart() + box_.SelectionLength(), options) < 0)
        return NotFound();
    Found();
}

void RichTextFind::Replace(const std::string& text, const std::string& replacement, int options) {
    // Replaces the current selection, normally the last hit, before searching on; the caret then
    // stands after the new text, so the search skips it.
    box_.SetSelectedText(replacement);
    if (box_.Find(text, box_.SelectionStart() + box_.SelectionLength(), options) < 0)
        return NotFound();
    Found();
}

// Each search starts after the text just put in, so a replacement holding
// the sought text is never replaced again.
int RichTextFind::ReplaceAll(const std::string& text, const std::string& replacement, int options) {
    int count = 0;
    // Replacing "a" by "aa" in "aa" hits at 0 and 2, then searches from 4 and stops with a count
    // of 2.
    for (int start = 0; box_.Find(text, start, options) >= 0;) {
        ++count;
        box_.SetSelectedText(replacement);
        start = box_.SelectionStart() + box_.SelectionLength();
    }
    if (count > 0) core::MsgInfo(Msg(MsgId::ReplacementsMade, std::to_string(count)));
    // Reset even when nothing was replaced, so the next Find starts from the top.
    findCaption_ = "find";
    replaceEnabled_ = false;
    return count;
}

}  // namespace cleaner

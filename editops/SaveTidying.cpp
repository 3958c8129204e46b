// The tidying before a save or an export, the protection of inline tags for
// the corrector's builders, the scroll of a found text and the replacement
// from a position.
#include <cmath>

#include "bookdoc/Html0Dialect.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "editops/EditopsMessages.h"
#include "editops/Transforms.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/TextPrimitives.h"

namespace editops {
namespace {

// The pattern is a regular expression, unlike the plain texts given to core::ReplaceAll, so
// special characters in it need escaping.
void RemoveMatches(std::string& text, const char* pattern) {
    text = core::RegExpReplace(text, pattern, "", true);
}

// Structure spans lose the blank or line end after their opening tag, and the
// bold or italic around their start and end.
void TidyStructureSpans(std::string& html) {
    for (const char* find : {"</B><SPAN", "</B> <SPAN", "</I><SPAN", "</I> <SPAN"})
        core::ReplaceAll(html, find, "<SPAN");
    html = core::RegExpReplace(html, "(<SPAN id=[^>]*>) ", "$1", true);
    html = core::RegExpReplace(html, "(<SPAN id=[^>]*>)\\r\\n", "$1", true);
    core::ReplaceAll(html, " </SPAN>", "</SPAN>");
    core::ReplaceAll(html, "\r\n</SPAN>", "</SPAN>");
}

// A span whose content is wholly bold or italic loses the span and the
// formatting.
void DropWhollyEmphasisedSpans(std::string& html) {
    // Opening and closing pairs are removed in separate steps: <SPAN id=x><B>Title</B></SPAN>
    // first loses its start, then its end, and leaves Title.
    for (const char* tag : {"B", "I"}) {
        const std::string t = tag;
        RemoveMatches(html, ("<SPAN id=[^>]*><" + t + ">").c_str());
        RemoveMatches(html, ("<SPAN id=[^>]*> <" + t + ">").c_str());
        core::ReplaceAll(html, "</" + t + "></SPAN>", "");
        core::ReplaceAll(html, "</" + t + "> </SPAN>", "");
    }
}

// Matches only tags without attributes. With [ and ] as marks, <B> becomes [B] and </B> becomes
// [/B].
void MarkTag(std::string& html, const std::string& name, const InlineTagProtection& how) {
    core::ReplaceAll(html, "<" + name + ">", how.OpenMark + name + how.CloseMark);
    core::ReplaceAll(html, "</" + name + ">", how.OpenMark + "/" + name + how.CloseMark);
}

void ProtectInStyleMode(std::string& html, const InlineTagProtection& how) {
    core::ReplaceAll(html, "&nbsp;", " ");
    RemoveMatches(html, "<FONT[^>]*>");
    core::ReplaceAll(html, "</FONT>", "");
    core::ReplaceAll(html, "<STRONG>", "<B>");
    core::ReplaceAll(html, "</STRONG>", "</B>");
    core::ReplaceAll(html, "<EM>", "<I>");
    core::ReplaceAll(html, "</EM>", "</I>");
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    html = core::TrimBlanks(html);
    TidyStructureSpans(html);
    if (how.MarkTextAuthor) {
        // Old marks are deleted first, so that each one left afterwards stands before an author
        // span. This has to follow TidyStructureSpans, which looks for </B> directly before <SPAN,
        // and precede the next step, which can remove the span itself: the mark then still shows
        // where the author begins.
        core::ReplaceAll(html, "\x13", "");
        core::ReplaceAll(html, "<SPAN id=txtaut>", "\x13<SPAN id=txtaut>");
    }
    DropWhollyEmphasisedSpans(html);
    // Marking comes last, since a marked tag is no longer found by the searches for <B> and <I>
    // above.
    if (how.KeepBold) MarkTag(html, "B", how);
    if (how.KeepItalic) MarkTag(html, "I", how);
    for (const char* name : {"U", "SUB", "SUP"}) MarkTag(html, name, how);
}

}  // namespace

void RemoveTemporaryAnchors(std::string& html) {
    // The three texts are compared literally, not as patterns; the last two differ only in the
    // order of the attributes.
    core::ReplaceAll(html, "<A id=()*^^^%^*></A>", "");
    core::ReplaceAll(html, "<A name=$890^^@@ id=()*^^^%^*></A>", "");
    core::ReplaceAll(html, "<A id=()*^^^%^* name=$890^^@@></A>", "");
}

void PrepareBookHtmlForSave(std::string& html, bool quiet, bool removeRules) {
    if (!quiet) core::ShowStatusBusy(Msg(MsgId::PreparingFile), false, false);
    core::ReplaceAll(html, " \r\n", " ");
    RemoveTemporaryAnchors(html);
    int32_t limit = 0;
    bookdoc::RemoveEmptyDivs(html, limit);
    // Only the bare tag goes; a rule with attributes stays.
    if (removeRules) core::ReplaceAll(html, "<HR>", "");
}

void ProtectInlineStyleTags(std::string& html, const InlineTagProtection& how) {
    // Restoring takes precedence over the other settings and reverses MarkTag: [B] becomes <B>
    // again when the marks are [ and ]. Fonts, spans and blanks removed in style mode do not come
    // back.
    if (how.Restore) {
        core::ReplaceAll(html, how.OpenMark, "<");
        core::ReplaceAll(html, how.CloseMark, ">");
        return;
    }
    if (how.StyleMode) {
        ProtectInStyleMode(html, how);
        return;
    }
    // Outside style mode only links and pictures are treated, and the marks in the settings are
    // not used.
    for (const char* pattern : {"<A[^>]*>", "</A>", "<IMG[^>]*>"})
        core::EscapeAnglesInMatches(html, pattern, true);
}

void ScrollFoundRangeIntoView(const html::TextRange* range, html::Document* doc) {
    if (!range || !doc || !doc->Body()) return;
    // The body's client edge is 0 in this engine.
    const float top = static_cast<float>(range->BoundingTop());
    const float height = static_cast<float>(range->BoundingHeight());
    const float viewHeight = static_cast<float>(doc->Body()->ClientHeight());
    // A match above the view is brought down into it as well as one below.
    if (!(viewHeight / 2 > height)) return;
    // Puts the top of the match at mid-view. With a view of 600, a top of 900 scrolls down by 600,
    // and a top of 100 scrolls up by 200.
    doc->GetWindow().ScrollBy(0, static_cast<int>(std::lround(top - viewHeight / 2)));
}

void ReplaceFromPosition(std::string& text, const std::string& sought,
                         const std::string& replacement, int32_t start, int32_t count,
                         int compareMode) {
    // Positions count from 1, and 0 from the search means not found; either way the text stays
    // unchanged.
    if (start < 1) return;
    const size_t first = core::FindText(text, sought, static_cast<size_t>(start), compareMode);
    if (first == 0) return;
    // A negative count replaces every match from the position on.
    const size_t most = count < 0 ? std::string::npos : static_cast<size_t>(count);
    if (start == 1) {
        text = core::ReplaceText(text, sought, replacement, compareMode, most);
        return;
    }
    // The text before the first match is kept apart so that earlier matches survive. Replacing b
    // by X in abcabc from position 3 finds 5, keeps abca, and gives abcaXc.
    text = text.substr(0, first - 1) + core::ReplaceText(std::string_view(text).substr(first - 1),
                                                         sought, replacement, compareMode, most);
}

}  // namespace editops

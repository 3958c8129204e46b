/*
 * Carries chosen HTML markup through the text imports by swapping its angle brackets for control
 * bytes, so that tag stripping passes over it. The two Protect functions share a first stage; the
 * TXT one then extracts the text itself, while the PDF one leaves the remaining tags in place.
 * Both record what survived in one process-wide state, which the line helpers consult later. Flags
 * are only ever switched on here, so the state has to be reset before another text is imported.
 */
#include "bookdoc/ImportProtection.h"

#include "bookdoc/Html0Dialect.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"

namespace bookdoc {

namespace txt = textlib;
using html0::Replace;

namespace {
ImportMarkupState& State() {
    static ImportMarkupState state;
    return state;
}

std::string Mark(char open, const std::string& body, char close) {
    return std::string(1, open) + body + std::string(1, close);
}

// Steps shared by both importers up to and including the kept links; false
// when the text holds no tags at all.
bool ProtectCommon(std::string& text) {
    if (text.find('<') == std::string::npos || text.find('>') == std::string::npos) return false;
    // The order matters: "<BR / >" first becomes "<BR >" and then "<BR>", so the exact tag names
    // searched for below match.
    for (const char* end : {"/ >", "/>", " />", " >"}) Replace(text, end, ">");
    Replace(text, "&shy;", "");
    Replace(text, "&#173;", "");
    Replace(text, "\xAD", "");
    // Counted before the replacement, since afterwards these brackets look the same as guillemets
    // already in the text. "a &lt; b &gt; c" adds 2.
    State().ImportHeldBrackets +=
        core::CountSubstring(text, "&lt;", true) + core::CountSubstring(text, "&gt;", true);
    Replace(text, "&lt;", "\x8B");
    Replace(text, "&gt;", "\x9B");
    Replace(text, "\t", " ");
    Replace(text, "&nbsp;", " ");
    Replace(text, "\xA0", " ");
    Replace(text, "&#160;", " ");
    txt::RemoveHtmlHeadAndBlocks(text, false);
    // The head and block removal may have taken the last tag. On this exit the text has already
    // been changed, unlike on the first one.
    if (text.find('<') == std::string::npos || text.find('>') == std::string::npos) return false;
    std::string clean;
    clean.reserve(text.size());
    // Drops the six mark bytes from the source, so any found later were put there by this code.
    // Bytes from 128 up are kept whether char is signed or not: they compare either below the
    // range or above it.
    for (char c : text)
        if (c < StyleOpenMark || c > ImgCloseMark) clean += c;
    text.swap(clean);
    const auto& s = core::Settings();
    if (s.TxtKeepStyles != 0) {
        static const std::pair<const char*, const char*> styles[] = {
            {"<STRONG>", "B"}, {"</STRONG>", "/B"}, {"<B>", "B"},  {"</B>", "/B"},
            {"<I>", "I"},      {"</I>", "/I"},      {"<EM>", "I"}, {"</EM>", "/I"},
            {"<U>", "U"},      {"</U>", "/U"}};
        // "<STRONG>" becomes byte 0x14, "B", byte 0x15; STRONG and EM thus come back as B and I.
        for (const auto& [tag, letters] : styles)
            Replace(text, tag, Mark(StyleOpenMark, letters, StyleCloseMark), true);
    }
    if (s.TxtKeepBookmarksLinks != 0) {
        text = core::RegExpReplace(text, "<A([^>]*)>", Mark(LinkOpenMark, "A$1", LinkCloseMark),
                                   false);
        Replace(text, "</A>", Mark(LinkOpenMark, "/A", LinkCloseMark), true);
    }
    return true;
}

// The result is read from the accumulated flags, not from this text alone. Pictures are looked for
// with a real "<", so their brackets must be back before this runs. ImportHasMarkup leaves
// pictures out.
bool SetFlagsAndResult(const std::string& text) {
    auto& st = State();
    if (text.find("<IMG") != std::string::npos) st.ImportHasPictures = true;
    if (text.find(std::string(1, LinkOpenMark) + "A") != std::string::npos)
        st.ImportHasLinks = true;
    for (const char* letter : {"B", "I", "U"})
        if (text.find(std::string(1, StyleOpenMark) + letter) != std::string::npos)
            st.ImportHasStyles = true;
    if (st.ImportHasLinks || st.ImportHasStyles) st.ImportHasMarkup = true;
    return st.ImportHasPictures || st.ImportHasLinks || st.ImportHasStyles;
}

}  // namespace

// Block ends become line ends, every other tag goes, common entities decoded.
void ExtractTextStandIn(std::string& html) {
    // Source line breaks go first, so that the only line ends left are those made from block tags.
    html = core::RegExpReplace(html, "\r?\n", " ", true);
    html =
        core::RegExpReplace(html, "<(BR|/P|/DIV|/H[1-6]|/TR|/LI|P|DIV)(\\s[^>]*)?>", "\r\n", false);
    html = core::RegExpReplace(html, "<[^>]*>", "", true);
    Replace(html, "&quot;", "\"");
    // Ampersands are decoded last: "&amp;quot;" ends as "&quot;" and not as a quotation mark.
    Replace(html, "&amp;", "&");
}

ImportMarkupState& ImportMarkup() {
    return State();
}
void ResetImportMarkup() {
    State() = ImportMarkupState{};
}

bool ProtectTxtMarkup(std::string& text) {
    if (!ProtectCommon(text)) return false;
    const bool keepPictures = core::Settings().TxtKeepPictures != 0;
    if (keepPictures) {
        // The marks are doubled so that, after extraction, each pair can be turned into one mark
        // plus a line end, which puts every picture on a line of its own.
        const std::string open(2, ImgOpenMark), close(2, ImgCloseMark);
        text = core::RegExpReplace(text, "<IMG([^>]*)>", open + "IMG$1" + close, false);
    }
    Html0Queries()->ExtractTextFromHtml(text, true, false, true);
    if (text.find(ImgOpenMark) != std::string::npos) {
        Replace(text, std::string(2, ImgOpenMark), std::string("\r\n") + ImgOpenMark);
        Replace(text, std::string(2, ImgCloseMark), std::string(1, ImgCloseMark) + "\r\n");
    }
    if (keepPictures) {
        // Only after the extraction may the real brackets return; earlier, the picture tags would
        // be stripped with the others.
        Replace(text, std::string(1, ImgOpenMark), "<");
        Replace(text, std::string(1, ImgCloseMark), ">");
    }
    return SetFlagsAndResult(text);
}

bool ProtectPdfTextMarkup(std::string& text) {
    if (!ProtectCommon(text)) return false;
    return SetFlagsAndResult(text);
}

// Swaps byte for byte, so the length and all positions stay the same. Picture marks need no case
// here, as ProtectTxtMarkup has already turned them back.
void RestoreMarkupBrackets(std::string& text) {
    for (char& c : text) {
        if (c == StyleOpenMark || c == LinkOpenMark)
            c = '<';
        else if (c == StyleCloseMark || c == LinkCloseMark)
            c = '>';
    }
}

bool HasImgTag(const std::string& line) {
    return State().ImportHasPictures && line.find("<IMG") != std::string::npos;
}

namespace {
// Copies the line without each stretch from an opening byte to the next closing byte, both
// included. An opener with no closer ends the search and the rest is kept as it is.
std::string WithoutRuns(const std::string& line, char open, char close) {
    std::string out;
    out.reserve(line.size());
    size_t pos = 0;
    for (;;) {
        const size_t s = line.find(open, pos);
        // With no opener found, the close search is skipped; s + 1 would wrap to 0 and search from
        // the start of the line.
        const size_t e = s == std::string::npos ? s : line.find(close, s + 1);
        if (e == std::string::npos) break;
        out.append(line, pos, s - pos);
        pos = e + 1;
    }
    out.append(line, pos, std::string::npos);
    return out;
}
}  // namespace

void RemoveMarkedRuns(std::string& line) {
    if (State().ImportHasMarkup) line = WithoutRuns(line, '\x02', '\x03');
}

// The second kind is removed from the result of the first pass, so a run of it lying inside a
// removed run is already gone.
std::string RemoveMarkedRunsTwoKinds(const std::string& line) {
    if (!State().ImportHasMarkup) return line;
    return WithoutRuns(WithoutRuns(line, '\x02', '\x03'), '\x06', '\x07');
}

// False leaves the line to the caller as ordinary text. True can also mean that nothing was
// written: the tag has no ">" or the relocation gave back an empty tag. Only the first picture of
// the line is taken, and text around it is not written.
bool WriteImportedPicture(core::BookSession& book, std::string& output, const std::string& line) {
    const auto& st = State();
    const size_t p = line.find("<IMG");
    if (p == std::string::npos || !st.ImportMarkupProtected || !st.ImportHasPictures) return false;
    const size_t gt = line.find('>', p);
    if (gt == std::string::npos) return true;
    const std::string tag = line.substr(p, gt - p + 1);
    const std::string newTag =
        Html0Editing()->RelocateImgTagPicture(book, tag, State().ImportPictureCounter, "FcTxtImg_");
    if (!newTag.empty()) output += "<DIV align=center>" + newTag + "</DIV>\r\n";
    return true;
}

// Tests the start of the name only, so a longer name beginning with these eight digits counts too.
bool IsEnglishKeyboardLayout() {
    const std::string layout = Html0Queries()->KeyboardLayoutName();
    return layout.rfind("00000409", 0) == 0;
}

}  // namespace bookdoc

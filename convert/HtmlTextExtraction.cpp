#include "convert/HtmlTextExtraction.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "convert/ConvertMessages.h"
#include "convert/TextHelpers.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/CharsetDetection.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

constexpr char LiteralLt = '\x8B';
constexpr char LiteralGt = '\x9B';
constexpr int AnyCase = 1;
constexpr size_t MaxEntityName = 10;

void ReplaceAnyCase(std::string& text, const std::string& find, const std::string& replacement) {
    core::ReplaceAll(text, find, replacement, core::AnsiLowerTable());
}

// The pattern's matches all begin with `start` (any case): a text without it
// is not copied.
void ReplacePattern(std::string& text, const std::string& start, const std::string& pattern,
                    const std::string& replacement) {
    if (core::FindNoCaseAscii(text, start) == std::string::npos) return;
    text = core::RegExpReplace(text, pattern, replacement, false);
}

// The length of a numeric reference to the ampersand ("&#38;", "&#x26;",
// leading zeros allowed) at `amp`, or 0.
size_t NumericAmpersandLength(const std::string& text, size_t amp) {
    size_t i = amp + 2;
    if (i >= text.size() || text.compare(amp, 2, "&#") != 0) return 0;
    const bool hex = text[i] == 'x' || text[i] == 'X';
    if (hex) ++i;
    const size_t digits = i;
    uint32_t value = 0;
    for (; i < text.size() && i - digits < 8; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (i == digits || i >= text.size() || text[i] != ';' || value != '&') return 0;
    return i + 1 - amp;
}

// A byte that the text does not hold, that no entity decodes to and that no
// step before the entity removal takes out (the line-end normalisation
// removes 1, the head removal 2), to stand for an escaped ampersand; 0 when
// every candidate occurs.
char FreeMarker(const std::string& text) {
    std::array<bool, 256> seen{};
    for (unsigned char c : text) seen[c] = true;
    for (int c = 3; c < 32; ++c)
        if (c != '\t' && c != '\n' && c != '\r' && !seen[c]) return static_cast<char>(c);
    return seen[0x7F] ? '\0' : '\x7F';
}

// Every run that starts at an "&" and that `runLength` measures is written
// over by `replacement` (never longer than a run), in the text itself.
void RewriteAmpersandRuns(std::string& text, size_t (*runLength)(const std::string&, size_t),
                          std::string_view replacement) {
    size_t amp = text.find('&');
    if (amp == std::string::npos) return;
    char* data = text.data();
    size_t write = amp, read = amp;
    for (; amp != std::string::npos; amp = text.find('&', amp + 1)) {
        const size_t length = runLength(text, amp);
        if (length == 0) continue;
        std::memmove(data + write, data + read, amp - read);
        write += amp - read;
        replacement.copy(data + write, replacement.size());
        write += replacement.size();
        read = amp + length;
        amp = read - 1;
    }
    std::memmove(data + write, data + read, text.size() - read);
    text.resize(write + text.size() - read);
}

size_t EscapedAmpersandLength(const std::string& text, size_t amp) {
    return text.compare(amp, 5, "&amp;") == 0 ? 5 : NumericAmpersandLength(text, amp);
}

// Every escaped ampersand ("&amp;" and its numeric forms) becomes the marker
// until the unknown entity runs are gone: decoded before that, "AT&amp;T;"
// would lose its "&T;". Answers the marker, 0 when none was free.
char ProtectAmpersands(std::string& text) {
    if (text.find('&') == std::string::npos) return '\0';
    const char marker = FreeMarker(text);
    if (marker != '\0') RewriteAmpersandRuns(text, EscapedAmpersandLength, {&marker, 1});
    return marker;
}

void RestoreAmpersands(std::string& text, char marker) {
    if (marker != '\0') std::replace(text.begin(), text.end(), marker, '&');
}

// Code page, numeric entities and the page title; the escaped ampersands are
// protected first unless the caller wants the converted text alone. Answers
// the marker.
char ConvertStage(std::string& text, const std::string& openedExtension, bool convertOnly) {
    if (textlib::IsUnicodeText(text))
        textlib::Utf16ToCodePage(text, textlib::GetLanguageCodePage());
    const char marker = convertOnly ? '\0' : ProtectAmpersands(text);
    if (textlib::HasNumericEntities(text)) text = textlib::HtmlUnicodeEntitiesToCp1251(text);
    textlib::DetectCharsetAndConvert(text, false);
    if (openedExtension != "lit") {
        textlib::ExtractHtmlTitle(text);
        // The title keeps the ampersand as the page wrote it.
        textlib::HtmlTextState& h = textlib::HtmlText();
        for (std::string* name : {&h.CurrentAuthor, &h.CurrentTitle})
            if (marker != '\0') core::ReplaceAll(*name, std::string(1, marker), "&amp;");
    }
    return marker;
}

// Self-closing tag ends, soft hyphens, escaped brackets and blanks; answers
// whether the text had paragraph-end markup.
bool PrepareMarkup(std::string& text) {
    for (const char* end : {"/ >", "/>", " />", " >"}) core::ReplaceAll(text, end, ">");
    for (const char* shy : {"&shy;", "&#173;", "\xAD"}) core::ReplaceAll(text, shy, "");
    core::ReplaceAll(text, "&lt;", std::string(1, LiteralLt));
    core::ReplaceAll(text, "&gt;", std::string(1, LiteralGt));
    for (const char* blank : {"\t", "&nbsp;", "\xA0", "&#160;"}) core::ReplaceAll(text, blank, " ");
    return textlib::HasParagraphEndTag(text);
}

// The line ends of a preformatted block are its own lines (a publisher's
// header in <pre>: its "Title:" and "Author:" lines stand apart): each
// becomes a break.
void KeepPreformattedLines(std::string& text) {
    const std::string br = "<BR>";
    std::string out;
    size_t copied = 0;
    for (size_t open = core::FindNoCaseAscii(text, "<pre"); open != std::string::npos;
         open = core::FindNoCaseAscii(text, "<pre", open + 1)) {
        const size_t from = text.find('>', open);
        const size_t close = core::FindNoCaseAscii(text, "</pre>", open);
        if (from == std::string::npos || close == std::string::npos || from > close) break;
        out.append(text, copied, from + 1 - copied);
        for (size_t at = from + 1; at < close;) {
            const size_t end = std::min(text.find(CrLf, at), close);
            out.append(text, at, end - at);
            if (end < close) out += br;
            at = end + CrLf.size();
        }
        copied = close;
        open = close;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

// Block markup becomes line ends; the source's own line ends become blanks,
// but for a preformatted block's.
void RestoreLineEnds(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::RestoringLineEnds));
    KeepPreformattedLines(text);
    core::ReplaceAll(text, CrLf, " ");
    ReplacePattern(text, "<HTML", "<HTML[^>]*>", "");
    ReplacePattern(text, "</HTML", "</HTML[^>]*>", "");
    if (core::FindNoCaseAscii(text, "<dd>") != std::string::npos) {
        if (core::FindNoCaseAscii(text, "</dd>") == std::string::npos)
            ReplaceAnyCase(text, "<dd>", CrLf);
        else
            ReplaceAnyCase(text, "</dd>", CrLf);
    }
    ReplacePattern(text, "<H", "<H[^>]*>", CrLf + CrLf);
    ReplacePattern(text, "</H", "</H[^>]*>", CrLf + CrLf);
    ReplacePattern(text, "<BR", "<BR([^>]*)>", CrLf);
    for (const char* tag : {"</DIV>", "</P>", "<li>"}) ReplaceAnyCase(text, tag, CrLf);
}

// Entities decoded, unknown entity runs removed, then the escaped ampersands
// given back.
void CleanUpStage(std::string& text, bool removeTags, char marker) {
    core::ShowStatusBusy(Msg(MsgId::ReplacingHtmlSymbols));
    textlib::ReplaceHtmlEntities(text);
    RemoveEntityRuns(text);
    RestoreAmpersands(text, marker);
    if (removeTags) {
        text = textlib::ReplaceTags(text, "");
    } else {
        core::ReplaceAll(text, "<", std::string(1, LiteralLt));
        core::ReplaceAll(text, ">", std::string(1, LiteralGt));
    }
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    textlib::CollapseRepeatedSymbol(text, CrLf + " ", CrLf, true);
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the entity-shaped run at `amp` ("&" to ";"), or 0; the
// reference of a letter the book's code page lacks is none.
size_t EntityRunLength(const std::string& text, size_t amp) {
    size_t i = amp + 1;
    if (i >= text.size() || textlib::KeptReferenceLength(text, amp) > 0) return 0;
    const bool numeric = text[i] == '#';
    if (numeric) ++i;
    const size_t nameStart = i;
    if (!numeric && !IsAsciiLetter(text[i])) return 0;
    while (i < text.size() && i - (amp + 1) < MaxEntityName &&
           (IsAsciiDigit(text[i]) || (!numeric && IsAsciiLetter(text[i]))))
        ++i;
    if (i == nameStart || i >= text.size() || text[i] != ';') return 0;
    return i + 1 - amp;
}

}  // namespace

bool HoldsBlockMarkup(const std::string& text) {
    for (const char* tag : {"</DIV>", "</P>", "<dd>"})
        if (core::HasNOccurrences(text, tag, 2, 1, AnyCase)) return true;
    return false;
}

void KeepBracketsAsText(std::string& text) {
    // (A byte of a bracket may be half of a UTF-16 letter.)
    if (textlib::IsUnicodeText(text))
        textlib::Utf16ToCodePage(text, textlib::GetLanguageCodePage());
    if (text.find_first_of("<>") == std::string::npos) return;
    core::ReplaceAll(text, "<", "&lt;");
    core::ReplaceAll(text, ">", "&gt;");
}

void RemoveEntityRuns(std::string& text) {
    RewriteAmpersandRuns(text, EntityRunLength, "");
}

void ExtractTextFromHtml(std::string& text, const ExtractTextFlags& flags,
                         const std::string& openedExtension) {
    bool hadParagraphEnds = false;
    char marker = '\0';
    if (!flags.SkipConversion) {
        marker = ConvertStage(text, openedExtension, flags.ConvertOnly);
        if (flags.ConvertOnly) return;
        hadParagraphEnds = PrepareMarkup(text);
    } else {
        marker = ProtectAmpersands(text);
    }
    const bool removeTags = flags.RemoveAllTags || hadParagraphEnds;
    // A text without a page's markup that quotes a tag or a script keeps
    // its words: its brackets are the text's own.
    if (removeTags || flags.SkipConversion) textlib::RemoveHtmlHeadAndBlocks(text, false);
    textlib::NormalizeLineBreaks(text, false);
    if (HoldsBlockMarkup(text)) RestoreLineEnds(text);
    CleanUpStage(text, removeTags, marker);
}

}  // namespace convert

#include "convert/HtmlTextExtraction.h"

#include <array>
#include <cstring>

#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/CharsetDetection.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlHead.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

constexpr char LiteralLt = '\x8B';
constexpr char LiteralGt = '\x9B';
const std::string CrLf = "\r\n";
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

// Code page, numeric entities and the page title.
void ConvertStage(std::string& text, const std::string& openedExtension) {
    if (textlib::IsUnicodeText(text))
        textlib::Utf16ToCodePage(text, textlib::GetLanguageCodePage());
    if (textlib::HasNumericEntities(text)) text = textlib::HtmlUnicodeEntitiesToCp1251(text);
    textlib::DetectCharsetAndConvert(text, false);
    if (openedExtension != "lit") textlib::ExtractHtmlTitle(text);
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

bool IsBlockStructured(const std::string& text) {
    for (const char* tag : {"</DIV>", "</P>", "<dd>"})
        if (core::HasNOccurrences(text, tag, 2, 1, AnyCase)) return true;
    return false;
}

// Block markup becomes line ends; the source's own line ends become blanks.
void RestoreLineEnds(std::string& text) {
    core::ShowStatusBusy("...extracting text...restoring line ends...");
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

// A byte that the text does not hold and that no entity decodes to, to stand
// for an escaped ampersand while the other entities are decoded; 0 when every
// candidate occurs.
char FreeMarker(const std::string& text) {
    std::array<bool, 256> seen{};
    for (unsigned char c : text) seen[c] = true;
    for (int c = 1; c < 32; ++c)
        if (c != '\t' && c != '\n' && c != '\r' && !seen[c]) return static_cast<char>(c);
    return seen[0x7F] ? '\0' : '\x7F';
}

// Entities decoded, unknown entity runs removed; an escaped ampersand is
// decoded last, so that "AT&amp;T;" keeps its "&T;".
void ReplaceEntities(std::string& text) {
    const char marker = FreeMarker(text);
    const std::string markerText(1, marker);
    if (marker != '\0') core::ReplaceAll(text, "&amp;", markerText);
    textlib::ReplaceHtmlEntities(text);
    RemoveEntityRuns(text);
    if (marker != '\0') core::ReplaceAll(text, markerText, "&");
}

void CleanUpStage(std::string& text, bool removeTags) {
    core::ShowStatusBusy("...extracting text...replacing html symbols...");
    ReplaceEntities(text);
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

// The length of the entity-shaped run at `amp` ("&" to ";"), or 0.
size_t EntityRunLength(const std::string& text, size_t amp) {
    size_t i = amp + 1;
    if (i >= text.size()) return 0;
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

// The runs are cut out of the text itself: what is still to be read lies
// behind the write position.
void RemoveEntityRuns(std::string& text) {
    size_t amp = text.find('&');
    if (amp == std::string::npos) return;
    char* data = text.data();
    size_t write = amp, read = amp;
    for (; amp != std::string::npos; amp = text.find('&', amp + 1)) {
        const size_t length = EntityRunLength(text, amp);
        if (length == 0) continue;
        std::memmove(data + write, data + read, amp - read);
        write += amp - read;
        read = amp + length;
        amp = read - 1;
    }
    std::memmove(data + write, data + read, text.size() - read);
    text.resize(write + text.size() - read);
}

void ExtractTextFromHtml(std::string& text, const ExtractTextFlags& flags,
                         const std::string& openedExtension) {
    bool hadParagraphEnds = false;
    if (!flags.SkipConversion) {
        ConvertStage(text, openedExtension);
        if (flags.ConvertOnly) return;
        hadParagraphEnds = PrepareMarkup(text);
    }
    textlib::RemoveHtmlHeadAndBlocks(text, false);
    textlib::NormalizeLineBreaks(text, false);
    if (IsBlockStructured(text)) RestoreLineEnds(text);
    CleanUpStage(text, flags.RemoveAllTags || hadParagraphEnds);
}

}  // namespace convert

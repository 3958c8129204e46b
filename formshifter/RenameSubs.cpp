#include "formshifter/RenameSubs.h"

#include <algorithm>
#include <utility>

#include "core/FileOperations.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "formshifter/FormshifterMessages.h"
#include "formshifter/ShifterState.h"
#include "kyr/KyrStrings.h"
#include "platform/winapi/KeptReferences.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace formshifter {
namespace {

bool IsRemovedFromName(unsigned char c) {
    static const std::string removed = "\",\\/?'~%#$&*";
    return removed.find(static_cast<char>(c)) != std::string::npos;
}

bool IsBlankedInName(unsigned char c) {
    return c < 32 || c == 160 || c == '!' || c == ':' || c == '.' || c == '|';
}

void CollapseBlanks(std::string& text) {
    kyr::CollapseRepeatedString(text, " ", "", false);
}

// 0-based place of `sought` at or after `from`, npos when absent.
size_t FindAt(const std::string& text, const std::string& sought, size_t from, bool exact) {
    if (from >= text.size()) return std::string::npos;
    const size_t p = core::FindText(text, sought, from + 1, exact ? 0 : 1);
    return p == 0 ? std::string::npos : p - 1;
}

// The characters from `from` up to `end` (0-based, end excluded); "" when the
// end is missing or lies before the start.
std::string Span(const std::string& text, size_t from, size_t end) {
    if (end == std::string::npos || end < from) return "";
    return text.substr(from, end - from);
}

std::string StyleValue(const std::string& tag, size_t q) {
    size_t e = tag.find(';', q);
    if (e == std::string::npos) e = tag.find('"', q);
    if (e == std::string::npos) e = tag.find('>', q);
    return Span(tag, q + 2, e);
}

std::string BareValue(const std::string& tag, size_t q) {
    size_t e = tag.find(' ', q + 1);
    if (e == std::string::npos) e = tag.find('>', q + 1);
    return Span(tag, q + 1, e);
}

// The raw value after the name found at `p` (0-based), by the form of what
// surrounds it.
std::string RawAttributeValue(const std::string& tag, size_t p, size_t q) {
    const auto at = [&](size_t i) { return i < tag.size() ? tag[i] : '\0'; };
    const char after = at(q), next = at(q + 1), before = tag[p - 1];
    if (after == ':' && next == ' ') return StyleValue(tag, q);
    if (after == '=' && next == '"') return Span(tag, q + 2, tag.find('"', q + 2));
    if (after == '=' && before == ' ') return BareValue(tag, q);
    return "";
}

void CleanAttributeValue(std::string& value, const std::string& name) {
    std::erase(value, '"');
    if (core::FindText(value, "file:///", 1, 1) != 0) {
        core::ReplaceAll(value, "%20", " ");
        value = core::ReplaceText(value, "file:///", "", 1);
        std::replace(value.begin(), value.end(), '/', '\\');
    }
    if (name.find("href") != std::string::npos) std::erase(value, '#');
    const std::string lower = core::LowerAscii(name);
    if (lower == "height" || lower == "width")
        value = core::TrimBlanks(core::ReplaceText(value, "px", "", 1));
}

// The head of a page dropped, its first "^" removed and its block tags made
// line ends.
void PageToLines(std::string& text) {
    if (const size_t head = core::FindText(text, "</HEAD>", 1, 1); head != 0)
        text.erase(0, head - 1 + 7);
    else if (const size_t body = core::FindText(text, "<BODY", 1, 1); body != 0)
        text.erase(0, body - 1);
    if (const size_t caret = text.find('^'); caret != std::string::npos) text.erase(caret, 1);
    ShowStatus(Msg(MsgId::RestoringLineEnds));
    textlib::NormalizeLineBreaks(text, false);
    core::RegExpReplaceInPlace(text, "<HTML[^>]*>", "", false);
    core::RegExpReplaceInPlace(text, "</HTML[^>]*>", "", false);
    core::RegExpReplaceInPlace(text, "<H[^>]*>", "\r\n\r\n", false);
    core::RegExpReplaceInPlace(text, "</H[^>]*>", "\r\n\r\n", false);
    for (const char* tag : {"<BR>", "</DIV>", "</P>"})
        text = core::ReplaceText(text, tag, "\r\n", 1);
}

void ReplaceNamedEntities(std::string& text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""},   {"&iexcl;", "!"},     {"&sect;", "\xA7"}, {"&copy;", "\xA9"},
        {"&macr;", "\x97"}, {"&plusmn;", "\xB1"}, {"&micro;", "i"},   {"&curren;", "\xA4"},
        {"&brvbar;", "|"},  {"&not;", " "},       {"&reg;", "\xAE"},  {"&deg;", "\xB0"},
        {"&acute;", "\""},  {"&para;", " "},
    };
    for (const auto& [entity, replacement] : entities) core::ReplaceAll(text, entity, replacement);
}

void BlankSpacingSigns(std::string& text) {
    core::ReplaceAll(text, "&nbsp;", " ");
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    std::erase(text, '\xAD');
    std::replace(text.begin(), text.end(), '\t', ' ');
}

}  // namespace

std::string TransliterateCyrillic(const std::string& text) {
    return textlib::TransliterateCp1251Letters(text);
}

bool IsBlankText(const std::string& text, bool alsoNbsp) {
    if (alsoNbsp) return kyr::IsBlankText(text, true);
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void CleanFileName(std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // A letter that the system's page lacks, kept as its reference, is
        // a letter of the name.
        if (const size_t kept = winapi::KeptReferenceLength(name, i); kept > 0) {
            out.append(name, i, kept);
            i += kept - 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(name[i]);
        if (IsRemovedFromName(c)) continue;
        out += IsBlankedInName(c) ? ' ' : name[i];
    }
    CollapseBlanks(out);
    name = core::TrimBlanks(out);
}

void CutTaggedPiece(const std::string& text, const std::string& startMarker,
                    const std::string& endMarker, TaggedPiece& cut) {
    cut.Piece.clear();
    cut.PlainPiece.clear();
    const size_t from = cut.Position < 1 ? 0 : static_cast<size_t>(cut.Position) - 1;
    const size_t start = FindAt(text, startMarker, from, true);
    if (start == std::string::npos) {
        cut.Position = 0;
        return;
    }
    cut.Position = static_cast<int32_t>(start) + 1;
    const size_t end = FindAt(text, endMarker, start + 1, true);
    if (end == std::string::npos) {
        cut.EndPosition = 0;
        return;
    }
    const size_t after = end + endMarker.size();
    cut.EndPosition = static_cast<int32_t>(after) + 1;
    cut.Piece = text.substr(start, after - start);
    cut.PlainPiece = core::RegExpReplace(cut.Piece, "<[^>]*>", " ", false);
    core::ReplaceAll(cut.PlainPiece, "&nbsp;", " ");
}

std::string ReadTagAttribute(std::string& tagText, const std::string& name, bool caseSensitive) {
    core::ReplaceAll(tagText, "\r\n", " ");
    CollapseBlanks(tagText);
    if (name.empty()) return "";
    const size_t p = FindAt(tagText, name, 0, caseSensitive);
    if (p == std::string::npos || p == 0) return "";
    std::string value = RawAttributeValue(tagText, p, p + name.size());
    CleanAttributeValue(value, name);
    return value;
}

std::string DetectFileKind(const std::string& path) {
    const std::string start = core::ReadFileStart(path, 5);
    if (start.rfind("\xD0\xCF\x11\xE0", 0) == 0) return "doc";
    if (start.rfind("{\\rtf", 0) == 0) return "rtf";
    return "txt";
}

void HtmlToText(std::string& text) {
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
    if (core::FindText(text, "<HTML", 1, 1) != 0)
        PageToLines(text);
    else
        textlib::NormalizeLineBreaks(text, false);
    ShowStatus(Msg(MsgId::ReplacingHtmlSymbols));
    ReplaceNamedEntities(text);
    core::RegExpReplaceInPlace(text, "<[^>]*>", " ", false);
    BlankSpacingSigns(text);
    CollapseBlanks(text);
    kyr::CollapseRepeatedString(text, "\r\n ", "\r\n", false);
}

}  // namespace formshifter

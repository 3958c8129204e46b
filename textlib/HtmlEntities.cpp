/*
 * Translates between HTML entities and the single-byte characters of the book language's code
 * page. ReplaceHtmlEntities walks from one "&" to the next and lets DecodeEntity decide whether to
 * replace or keep it, copying the text between replacements in whole stretches. DecodeEntity and
 * NamedEntityCodePoint share one table of names, so a change to an entry affects both.
 * AnsiToHtmlEntities goes the other way, byte by byte, through the page's own table.
 */
#include "textlib/HtmlEntities.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/LargeMemory.h"
#include "platform/winapi/MarkupEscape.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextLibState.h"
#include "textlib/TextlibMessages.h"

namespace textlib {
namespace {

// A named entity: a fixed text, or a code point for the book's code page.
struct Named {
    // Null means that `codePoint` decides; an empty string is a real value and means that the
    // entity is removed.
    const char* text;
    char32_t codePoint;
};

const std::unordered_map<std::string_view, Named>& NamedEntities() {
    static const std::unordered_map<std::string_view, Named> table = [] {
        std::unordered_map<std::string_view, Named> t;
        // "&nbsp;" stays as it is.
        for (char32_t cp = 161; cp <= 255; ++cp) t[winapi::Latin1EntityName(cp)] = {nullptr, cp};
        t["amp"] = {"&", 0};
        t["quot"] = {"\"", 0};
        // Replaces the entry that the loop above made for code point 173, so the fixed texts must
        // be set after the loop.
        t["shy"] = {"", 0};
        t["lsquo"] = {nullptr, 0x2018};
        t["rsquo"] = {nullptr, 0x2019};
        t["ldquo"] = {nullptr, 0x201C};
        t["rdquo"] = {nullptr, 0x201D};
        t["hellip"] = {nullptr, 0x2026};
        t["ndash"] = {"-", 0};
        t["mdash"] = {"-", 0};
        t["ensp"] = {" ", 0};
        t["emsp"] = {" ", 0};
        t["thinsp"] = {" ", 0};
        return t;
    }();
    return table;
}

// The Polish and Czech letters outside Latin-1 that imported books write as
// references.
bool IsWesternSlavicLetter(uint32_t n) {
    switch (n) {
        case 260:
        case 261:
        case 262:
        case 263:
        case 280:
        case 281:
        case 282:
        case 283:
        case 321:
        case 322:
        case 323:
        case 324:
        case 344:
        case 345:
        case 346:
        case 347:
        case 352:
        case 353:
        case 366:
        case 367:
        case 377:
        case 378:
        case 379:
        case 380:
        case 381:
        case 382:
            return true;
        default:
            return false;
    }
}

// The replacement of the entity at text[pos] ("&..."), or false to keep it.
bool DecodeEntity(const std::string& text, size_t pos, int32_t codePage, std::string& out,
                  size_t& length) {
    if (pos + 1 < text.size() && text[pos + 1] == '#') {
        uint32_t number = 0;
        // "&#039;" therefore stays as written, while "&#39;" becomes an apostrophe.
        if (pos + 2 < text.size() && text[pos + 2] == '0') return false;  // leading zeros stay
        if (!ReadReference(text, pos, number, length)) return false;
        if (number == 38) {
            out = "&";
            return true;
        }
        if (number == 39) {
            out = "'";
            return true;
        }
        if (number == 173) {
            out.clear();
            return true;
        }
        // "&#233;" becomes the byte E9 in Windows-1252; Windows-1251 has no such letter, and the
        // false result keeps the reference.
        if ((number >= 128 && number <= 255) || IsWesternSlavicLetter(number))
            return DecodeIntoCodePage(number, codePage, out);
        // Among the references kept is "&#60;": decoded, it would put a "<" into the text that
        // reads as the start of a tag.
        return false;
    }
    const size_t semi = text.find(';', pos + 1);
    // The longest names in the table, such as "hellip" and "eacute", have six letters. The limit
    // keeps a lone "&" in running text from pairing with a distant ";", and "&;" is refused as
    // nameless.
    if (semi == std::string::npos || semi - pos - 1 > 6 || semi == pos + 1) return false;
    const auto& table = NamedEntities();
    // Names are compared with their letter case, as "&Eacute;" and "&eacute;" are different
    // letters.
    const auto it = table.find(std::string_view(text).substr(pos + 1, semi - pos - 1));
    if (it == table.end()) return false;
    length = semi + 1 - pos;
    // The pointer is tested, not the length, so that the empty text of "shy" counts as a
    // replacement.
    if (it->second.text) {
        out = it->second.text;
        return true;
    }
    const int b = winapi::CodePointToByte(codePage, it->second.codePoint);
    // A letter the page lacks is kept, as the decimal reference that the
    // later passes of an import know to keep.
    if (b < 0)
        out = "&#" + std::to_string(static_cast<uint32_t>(it->second.codePoint)) + ";";
    else
        out.assign(1, static_cast<char>(b));
    return true;
}

}  // namespace

void ReplaceHtmlEntities(std::string& text) {
    if (text.find('&') == std::string::npos) return;
    ShowStatusBusy(StatusText(TextStatus::EntitiesOftenUsed));
    // A cheap test for references that may be typographic. They must be replaced before the pass
    // below, because DecodeEntity keeps numbers of that size.
    if (text.find("&#8") != std::string::npos) {
        ShowStatusBusy(StatusText(TextStatus::EntitiesUnicodes));
        TypographicReferences()->ReplaceNonStandardHtmlCodes(text, true, false);
    }
    ShowStatusBusy(StatusText(TextStatus::EntitiesLanguage));
    const int32_t codePage = GetLanguageCodePage();
    std::string out;
    winapi::ReserveOnLargePages(out, text.size());
    // Everything before `copied` is already in `out` or has been replaced.
    size_t copied = 0;
    size_t pos = text.find('&');
    std::string replacement;
    while (pos != std::string::npos) {
        size_t length = 0;
        if (DecodeEntity(text, pos, codePage, replacement, length)) {
            out.append(text, copied, pos - copied);
            out += replacement;
            copied = pos + length;
            // The search resumes behind the entity in the source, never in the replacement. In
            // "a&amp;quot;b" the entity at 1 is 5 long, so the search goes on at 6, finds no "&",
            // and the result is "a&quot;b".
            pos = text.find('&', copied);
        } else {
            // Only the "&" itself is skipped, so in "& &amp;" the entity after the plain ampersand
            // is still found.
            pos = text.find('&', pos + 1);
        }
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

char32_t NamedEntityCodePoint(std::string_view name) {
    // The one entity that the decoding keeps as written.
    if (name == "nbsp") return 0xA0;
    const auto& table = NamedEntities();
    const auto it = table.find(name);
    if (it == table.end()) return 0;
    if (!it->second.text) return it->second.codePoint;
    // Only "shy" has an empty text; the caller gets the soft hyphen it stands for, not 0, which
    // means an unknown name.
    if (*it->second.text == '\0') return 0xAD;
    return static_cast<unsigned char>(*it->second.text);
}

std::string AnsiToHtmlEntities(const std::string& text) {
    const int32_t codePage = GetLanguageCodePage();
    const char32_t* table = winapi::SingleByteTable(codePage);
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Markup characters such as "&" and "<" are below this limit and pass through, so existing
        // tags and entities survive.
        if (b < 161) {
            out += c;
            continue;
        }
        // The byte E9 is U+00E9 in Windows-1252 and gives "&eacute;"; in Windows-1251 it is U+0439
        // and gives "&#1081;". Without a table for the page the byte value itself serves as the
        // code point.
        const char32_t cp = table ? table[b] : b;
        if (cp >= 161 && cp <= 255) {
            out += '&';
            out += winapi::Latin1EntityName(cp);
            out += ';';
        } else if (cp != 0 && cp != 0xFFFD) {
            out += "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";";
        } else {
            // A byte to which the page assigns no character is kept as it is.
            out += c;
        }
    }
    return out;
}

}  // namespace textlib

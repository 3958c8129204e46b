/*
 * Encodes the attributes of a markup tag as binary records appended to a byte buffer.
 * EncodeAttributes splits the tag's text into pairs, finds each name in the table for pages,
 * blocks or text, turns the value into a number or keeps it as a font name, and lets WriteTag
 * choose the record's layout. Names missing from the table are passed over, while values that
 * can't be read leave a message in the caller's log. The encoders for block space and ruled lines
 * search the tag text directly by ReadAttributeValue, which takes quoted values only. Names and
 * value words must match in exact case.
 */
#include "lrsconv/typemill/Attributes.h"

#include <cstdio>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/UnicodeUnits.h"

namespace typemill {

using namespace lrfcommon;

namespace {

// In the three tables a size of 2 means a record of code plus two-byte value. A size of -1 means a
// layout of its own, which needs a case in WriteTag; without one nothing is written. Lookup takes
// the first row with the name.
const TTag PageAttributeTable[] = {
    {u"bgimagemode", TagBgImage, -1},
    {u"evensidemargin", TagEvenSideMargin, 2},
    {u"footheight", TagFootHeight, 2},
    {u"footspace", TagFootSpace, 2},
    {u"headheight", TagHeadHeight, 2},
    {u"headsep", TagHeadSep, 2},
    {u"layout", TagLayout, 2},
    {u"oddsidemargin", TagOddSideMargin, 2},
    {u"pageposition", TagPagePosition, 2},
    {u"textheight", TagTextHeight, 2},
    {u"textwidth", TagTextWidth, 2},
    {u"topmargin", TagTopMargin, 2},
    {u"setemptyview", TagSetEmptyView, 2},
    {u"setwaitprop", TagSetWaitProp, 2},
    {u"bgimagemode", TagBgImage, -1},
};

const TTag BlockAttributeTable[] = {
    {u"bgimagemode", TagBgImage, -1},   {u"blockheight", TagBlockHeight, 2},
    {u"blockwidth", TagBlockWidth, 2},  {u"blockrule", TagBlockRule, 2},
    {u"layout", TagLayout, 2},          {u"framewidth", TagFrameWidth, 2},
    {u"framecolor", TagFrameColor, -1}, {u"framemode", TagFrameMode, 2},
    {u"topskip", TagTopSkip, 2},        {u"sidemargin", TagSideMargin, 2},
    {u"footskip", TagFootSkip, 2},      {u"bgcolor", TagBlockBgColor, -1},
};

// The name "rubyalignandadjust" is the one EncodeAttributes looks up itself, after merging the
// source's rubyalign and rubyadjust into one number.
const TTag TextAttributeTable[] = {
    {u"fontsize", TagFontSize, 2},
    {u"fontwidth", TagFontWidth, 2},
    {u"fontescapement", TagFontEscapement, 2},
    {u"fontorientation", TagFontOrientation, 2},
    {u"fontweight", TagFontWeight, 2},
    {u"fontfacename", TagFontFaceName, -1},
    {u"textcolor", TagTextColor, -1},
    {u"textbgcolor", TagTextBgColor, -1},
    {u"wordspace", TagWordSpace, 2},
    {u"letterspace", TagLetterSpace, 2},
    {u"baselineskip", TagBaselineSkip, 2},
    {u"linespace", TagLineSpace, 2},
    {u"parindent", TagParIndent, 2},
    {u"parskip", TagParSkip, 2},
    {u"align", TagAlign, 2},
    {u"column", TagColumn, 2},
    {u"columnsep", TagColumnSep, 2},
    {u"charspace", TagCharSpace, 2},
    {u"textlinewidth", TagLineWidth, -1},
    {u"linecolor", TagLineColor, -1},
    {u"rubyalignandadjust", TagRubyAlign, 2},
    {u"rubyoverhang", TagRubyOverhang, 2},
    {u"empdotsposition", TagEmpDotsPosition, 2},
    {u"empdotscode", TagEmpDotsCode, -1},
    {u"emplineposition", TagEmpLinePosition, 2},
    {u"emplinetype", TagEmpLineType, 2},
    {u"empdotsfontname", EmpDotsFontCode, -1},
    {u"xsize", TagCharSpaceWidth, 2},
};

struct EnumWord {
    const char16_t* Word;
    int64_t Value;
};
// The word lists don't own their words. Their arrays live as long as the table because it is
// initialized directly at namespace scope; a rule copied from a temporary would be left pointing
// at dead storage.
struct EnumRule {
    uint16_t Tag;
    std::initializer_list<EnumWord> Words;
};

// A tag listed here accepts just its words in EncodeEnumValue; another value leaves a message even
// when it is a number.
const EnumRule EnumRules[] = {
    {TagBgImage, {{u"fix", 0}, {u"tile", 2}, {u"centered", 3}}},
    {TagLayout, {{u"LrTb", 0x34}, {u"TbRl", 0x41}}},
    {TagPagePosition, {{u"any", 0}, {u"upper", 1}, {u"lower", 2}}},
    {TagSetEmptyView, {{u"show", 1}, {u"empty", 0}}},  // the values of the LRF format
    {TagSetWaitProp, {{u"replay", 1}, {u"noreplay", 2}}},
    {TagBlockRule,
     {{u"horz-fixed", 0x14},
      {u"horz-adjustable", 0x12},
      {u"vert-fixed", 0x41},
      {u"hvert-adjustable", 0x21},
      {u"block-fixed", 0x44},
      {u"block-adjustable", 0x22}}},
    {TagFrameMode, {{u"none", 0}, {u"curve", 2}, {u"square", 1}}},
    {TagAlign, {{u"head", 1}, {u"center", 4}, {u"foot", 8}}},
    {TagRubyOverhang, {{u"none", 0}, {u"auto", 1}}},
    {TagEmpDotsPosition, {{u"before", 1}, {u"after", 2}}},
    {TagEmpLinePosition, {{u"before", 1}, {u"after", 2}}},
    {TagEmpLineType,
     {{u"none", 0}, {u"solid", 0x10}, {u"dashed", 0x20}, {u"double", 0x30}, {u"dotted", 0x40}}},
};

// These tags must agree with the four-byte cases in WriteTag, because EncodeEnumValue reorders the
// bytes of their values for that layout.
bool IsColourTag(uint16_t tag) {
    return tag == TagFrameColor || tag == TagTextColor || tag == TagTextBgColor ||
           tag == TagLineColor || tag == TagBlockBgColor;
}

// Covers space, tab, line ends and the other control characters, but not wider blanks such as
// U+00A0.
bool IsBlankOrControl(char16_t c) {
    return c <= 0x20;
}

// Every unit above 0x7F counts as part of a name, so a match right after a non-ASCII letter is not
// taken as the start of an attribute.
bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'.' || c == u':' || c > 0x7F;
}

std::string Hex4(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}

std::string IncorrectValue(std::u16string_view value, std::u16string_view name) {
    return "Incorrect value =" + ToUtf8(value) + " in " + ToUtf8(name);
}

}  // namespace

std::u16string Trim(std::u16string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && IsBlankOrControl(text[a])) ++a;
    while (b > a && IsBlankOrControl(text[b - 1])) --b;
    return std::u16string(text.substr(a, b - a));
}

std::string ToUtf8(std::u16string_view text) {
    return winapi::WideCharToMultiByte(winapi::Utf8CodePage, text);
}

std::u16string FromUtf8(std::string_view text) {
    return winapi::MultiByteToWideChar(winapi::Utf8CodePage, text);
}

// Expects pos on the "&". On success the character is appended and pos moves behind the ";"; on
// failure both stay as they were, so the caller can copy the "&" as plain text.
bool DecodeXmlReferenceAt(std::u16string_view text, size_t& pos, std::u16string& out) {
    size_t semi = text.find(u';', pos + 1);
    // At most 11 characters may stand between "&" and ";", so a stray "&" is not paired with a
    // semicolon far behind it.
    if (semi == std::u16string_view::npos || semi - pos > 12) return false;
    std::u16string_view ref = text.substr(pos + 1, semi - pos - 1);
    char32_t cp = 0;
    if (ref == u"amp")
        cp = u'&';
    else if (ref == u"lt")
        cp = u'<';
    else if (ref == u"gt")
        cp = u'>';
    else if (ref == u"quot")
        cp = u'"';
    else if (ref == u"apos")
        cp = u'\'';
    else if (ref.size() >= 2 && ref[0] == u'#') {
        bool hex = ref[1] == u'x' || ref[1] == u'X';
        size_t i = hex ? 2 : 1;
        // "&#x;" has a prefix but no digits and is refused here; otherwise the loop would be
        // skipped with v = 0.
        if (i >= ref.size()) return false;
        uint32_t v = 0;
        for (; i < ref.size(); ++i) {
            char16_t c = ref[i];
            int d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            else
                return false;
            v = v * (hex ? 16 : 10) + d;
            // Testing after each digit also keeps v from wrapping: at most 0x10FFFF * 16 + 15 is
            // reached, which fits in 32 bits.
            if (v > 0x10FFFF) return false;
        }
        // Zero and single surrogates are no characters to insert, so such a reference stays in the
        // text as written.
        if (v == 0 || winapi::IsSurrogate(v)) return false;
        cp = v;
    } else {
        return false;
    }
    winapi::PutUtf16(cp, [&out](char16_t unit) { out += unit; });
    pos = semi + 1;
    return true;
}

std::u16string DecodeXmlReferences(std::u16string_view text) {
    if (text.find(u'&') == std::u16string_view::npos) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // Decoded characters aren't scanned again, since pos is already behind the reference:
        // "&amp;lt;" becomes "&lt;" and not "<".
        if (text[pos] == u'&' && DecodeXmlReferenceAt(text, pos, out)) continue;
        out += text[pos++];
    }
    return out;
}

// Reads decimal with an optional sign, or hex after "$", "x" or "0x". Leading spaces are skipped,
// but anything behind the digits, even a space, makes the whole text no number. An empty text or a
// bare prefix gives no value either.
std::optional<int64_t> ParseNumber(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    std::u16string_view t = text.substr(i);
    bool hex = false;
    if (!t.empty() && (t[0] == u'$' || t[0] == u'x' || t[0] == u'X')) {
        hex = true;
        t.remove_prefix(1);
    } else if (t.size() >= 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        hex = true;
        t.remove_prefix(2);
    }
    bool negative = false;
    // A sign is accepted for decimal only. "-0x10" is read as decimal after the sign and fails at
    // the "x".
    if (!hex && !t.empty() && (t[0] == u'-' || t[0] == u'+')) {
        negative = t[0] == u'-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    uint64_t v = 0;
    for (char16_t c : t) {
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        uint64_t next = v * (hex ? 16 : 10) + d;
        // Dividing back detects a wrap: if the product went past 64 bits, next is too small to
        // give v again.
        if (next / (hex ? 16 : 10) != v) return std::nullopt;  // beyond 64 bits
        v = next;
    }
    return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

// Keeps the low 16 bits as a signed value, so 40000 (0x9C40) becomes -25536. Text that is no
// number gives -1, which EncodeBlockSpace treats as absent along with other negative results.
int16_t ParseShort(std::u16string_view text) {
    auto n = ParseNumber(text);
    if (!n) return -1;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(*n) & 0xFFFF));
}

// An unknown name or table gives an empty row, and its code of 0 tells the callers to write
// nothing.
TTag LookupAttribute(int table, std::u16string_view name) {
    auto find = [&](const auto& rows) -> TTag {
        for (const TTag& row : rows)
            if (name == row.Name) return row;
        return TTag{};
    };
    switch (table) {
        case PageTable:
            return find(PageAttributeTable);
        case BlockTable:
            return find(BlockAttributeTable);
        case TextTable:
            return find(TextAttributeTable);
        default:
            return TTag{};
    }
}

// True means that number holds the value ready for WriteTag. False covers both a refused value and
// a tag that has no rule here, and in either case EncodeAttributes goes on to try a font name or a
// plain number. So align="4" leaves a message and is still written as 4.
bool EncodeEnumValue(uint16_t tag, std::u16string_view value, int64_t& number, Messages& log) {
    for (const EnumRule& rule : EnumRules) {
        if (rule.Tag != tag) continue;
        for (const EnumWord& w : rule.Words) {
            if (value == w.Word) {
                number = w.Value;
                return true;
            }
        }
        log.push_back("Incorrect value =" + ToUtf8(value) + " in Tag 0x" + Hex4(tag));
        return false;
    }
    if (IsColourTag(tag)) {
        auto n = ParseNumber(value);
        // No message here: the caller tries the same text as a number again and reports it then.
        if (!n) return false;
        // The file holds colours most significant byte first.
        uint32_t v = static_cast<uint32_t>(*n);
        // Reverses the four bytes: 0x11223344 becomes 0x44332211, which written low byte first
        // gives 11 22 33 44.
        number = static_cast<int64_t>(((v & 0xFF) << 24) | ((v & 0xFF00) << 8) |
                                      ((v >> 8) & 0xFF00) | (v >> 24));
        return true;
    }
    if (tag == TagLineWidth) {
        auto n = ParseNumber(value);
        if (!n) return false;
        // Going through int32_t keeps negative widths negative, and the division drops the
        // fraction: 12 gives 2 and -7 gives -1.
        number = static_cast<int32_t>(static_cast<uint32_t>(*n)) / 5;
        return true;
    }
    return false;
}

void WriteTag(Bytes& out, const TTag& row, int64_t number, std::u16string_view text) {
    if (row.Code == 0) return;
    uint32_t v = static_cast<uint32_t>(number);
    // The two-byte layout is settled first, so the switch is reached only by rows of another size.
    // Font names use text, the other layouts use number.
    if (row.Size == 2) {
        PutU16(out, row.Code);
        PutU16(out, static_cast<uint16_t>(v));
        return;
    }
    switch (row.Code) {
        case TagFrameColor:
        case TagTextColor:
        case TagTextBgColor:
        case TagLineColor:
        case TagBlockBgColor:
            PutU16(out, row.Code);
            PutU32(out, v);  // already in file order
            break;
        case TagLineWidth:
            PutU16(out, row.Code);
            PutU16(out, static_cast<uint16_t>(v));
            break;
        case TagBgImage:
            PutU16(out, row.Code);
            PutU16(out, static_cast<uint16_t>(v));
            PutU32(out, 0);
            break;
        case TagFontFaceName:
            PutU16(out, row.Code);
            // The length counts bytes and not characters: a name of 5 units is stored as 10.
            PutU16(out, static_cast<uint16_t>(text.size() * 2));
            PutUtf16(out, text);
            break;
        case TagEmpDotsCode:
            PutEmpDots(out, 0, std::u16string_view(), static_cast<uint16_t>(v));
            break;
        case EmpDotsFontCode:
            // A font name alone gets the full stop as the dots' character.
            PutEmpDots(out, 0, std::u16string_view(text), u'.');
            break;
        default:
            break;
    }
}

// Expects the element name first, with or without "<", and drops that word; text that starts
// directly with an attribute would lose it. Pairs keep their order, and repeated names stay in the
// list.
std::vector<Attribute> ParseAttributes(std::u16string_view t) {
    std::vector<Attribute> attrs;
    size_t i = 0, n = t.size();
    if (i < n && t[i] == u'<') ++i;
    while (i < n && !IsBlankOrControl(t[i])) ++i;  // element name
    while (i < n) {
        while (i < n && (IsBlankOrControl(t[i]) || t[i] == u'/')) ++i;
        size_t nameStart = i;
        while (i < n && t[i] != u'=' && !IsBlankOrControl(t[i])) ++i;
        std::u16string_view name = t.substr(nameStart, i - nameStart);
        while (i < n && IsBlankOrControl(t[i])) ++i;
        // The closing ">" behind a blank or a quoted value also ends up here as a word without "="
        // and is dropped.
        if (i >= n || t[i] != u'=') continue;  // a word without a value
        ++i;
        while (i < n && IsBlankOrControl(t[i])) ++i;
        std::u16string_view value;
        if (i < n && (t[i] == u'"' || t[i] == u'\'')) {
            char16_t quote = t[i++];
            size_t end = t.find(quote, i);
            // Without a closing quote the value takes the rest of the text.
            if (end == std::u16string_view::npos) end = n;
            value = t.substr(i, end - i);
            i = end < n ? end + 1 : n;
        } else {
            // An unquoted value runs to the next blank, so a "/" or ">" directly behind it belongs
            // to the value.
            size_t start = i;
            while (i < n && !IsBlankOrControl(t[i])) ++i;
            value = t.substr(start, i - start);
        }
        // A "=" with no name before it is consumed along with its value but not stored. Trimming
        // comes after decoding, so a blank written as a reference is cut from the ends too.
        if (!name.empty())
            attrs.push_back({std::u16string(name), Trim(DecodeXmlReferences(value))});
    }
    return attrs;
}

namespace {

// Finds `name` as a whole attribute name (not inside a longer name, followed
// by "=") from pos on; npos when absent. On success valueStart is the first
// character after the "=" and any blanks.
size_t FindAttribute(std::u16string_view name, std::u16string_view text, size_t& valueStart) {
    size_t at = 0;
    while ((at = text.find(name, at)) != std::u16string_view::npos) {
        size_t after = at + name.size();
        // Searching for "space" must not stop inside "xspace": the "x" before it is a name
        // character, so the search goes on behind that hit.
        bool startOk = at == 0 || !IsNameChar(text[at - 1]);
        size_t j = after;
        while (j < text.size() && IsBlankOrControl(text[j])) ++j;
        if (startOk && j < text.size() && text[j] == u'=') {
            ++j;
            while (j < text.size() && IsBlankOrControl(text[j])) ++j;
            valueStart = j;
            return at;
        }
        at = after;
    }
    return std::u16string_view::npos;
}

}  // namespace

// The result is empty for a missing attribute, a value without quotes and a quote that is never
// closed, as well as for a value that is really empty; HasAttribute tells a missing one apart.
// Blanks inside the quotes are kept, unlike in ParseAttributes.
std::u16string ReadAttributeValue(std::u16string_view name, std::u16string_view text) {
    size_t v = 0;
    if (name.empty() || FindAttribute(name, text, v) == std::u16string_view::npos) return {};
    if (v >= text.size() || (text[v] != u'"' && text[v] != u'\'')) return {};
    size_t end = text.find(text[v], v + 1);
    if (end == std::u16string_view::npos) return {};
    return DecodeXmlReferences(text.substr(v + 1, end - v - 1));
}

bool HasAttribute(std::u16string_view name, std::u16string_view text) {
    size_t v = 0;
    return FindAttribute(name, text, v) != std::u16string_view::npos;
}

void EncodeAttributes(int table, Bytes& out, std::u16string_view tagText, Messages& log) {
    std::vector<Attribute> attrs = ParseAttributes(tagText);
    // Found out in a pass of its own because empdotscode may stand before empdotsfontname in the
    // tag.
    bool hasEmpDotsFont = false;
    for (const Attribute& a : attrs)
        if (a.Name == u"empdotsfontname") hasEmpDotsFont = true;
    // The two ruby attributes share one record, so their parts are added up and written when the
    // second arrives: "center" and "line-edge" give 2 + 0x10 = 0x12. One of them alone writes
    // nothing.
    int64_t ruby = 0;
    int rubyCount = 0;
    for (const Attribute& a : attrs) {
        const std::u16string& name = a.Name;
        const std::u16string& value = a.Value;
        if (name == u"rubyalign" || name == u"rubyadjust") {
            bool align = name == u"rubyalign";
            if (align && value == u"start")
                ruby += 1;
            else if (align && value == u"center")
                ruby += 2;
            else if (!align && value == u"none")
                ruby += 0;
            else if (!align && value == u"line-edge")
                ruby += 0x10;
            else {
                log.push_back(IncorrectValue(value, name));
                // A bad ruby value ends the whole tag: later attributes are not encoded, while
                // records already in out stay. Other bad values cost only their own record.
                return;
            }
            if (++rubyCount == 2)
                WriteTag(out, LookupAttribute(table, u"rubyalignandadjust"), ruby, {});
            continue;
        }
        // A font name for the emphasis dots makes the record; a code beside it is ignored.
        if (name == u"empdotscode" && hasEmpDotsFont) continue;
        TTag row = LookupAttribute(table, name);
        if (row.Code == 0) continue;
        int64_t number = 0;
        if (EncodeEnumValue(row.Code, value, number, log)) {
            // For blocks "fix" is written as 1, while pages keep the 0 from the word table.
            if (table == BlockTable && row.Code == TagBgImage && number == 0) number = 1;
            WriteTag(out, row, number, {});
            continue;
        }
        // Font names are text of any form, so they must be taken out before the number parser
        // would report them.
        if (row.Code == TagFontFaceName || row.Code == EmpDotsFontCode) {
            WriteTag(out, row, 0, value);
            continue;
        }
        auto n = ParseNumber(value);
        if (!n) {
            log.push_back(IncorrectValue(value, name));
            continue;
        }
        // Colours and line widths that reach here were not numbers; handled above.
        WriteTag(out, row, static_cast<int64_t>(static_cast<uint32_t>(*n)), {});
    }
}

Bytes EncodeBlockSpace(std::u16string_view tagText) {
    Bytes out;
    int16_t x = ParseShort(ReadAttributeValue(u"xspace", tagText));
    int16_t y = ParseShort(ReadAttributeValue(u"yspace", tagText));
    // Zero is a real value and is written; a missing, non-numeric or negative space leaves its
    // record out.
    if (x >= 0) {
        PutU16(out, TagBlockSpaceX);
        PutU16(out, static_cast<uint16_t>(x));
    }
    if (y >= 0) {
        PutU16(out, TagBlockSpaceY);
        PutU16(out, static_cast<uint16_t>(y));
    }
    return out;
}

Bytes EncodeRuledLine(std::u16string_view tagText, Messages& log) {
    std::u16string type = ReadAttributeValue(u"linetype", tagText);
    uint16_t typeCode;
    if (type == u"none")
        typeCode = 0;
    else if (type == u"solid")
        typeCode = 0x10;
    else if (type == u"dashed")
        typeCode = 0x20;
    else if (type == u"double")
        typeCode = 0x30;
    else if (type == u"dotted")
        typeCode = 0x40;
    else {
        // A missing linetype reads as empty and ends here too, so the caller gets no bytes for the
        // line.
        log.push_back("Unknown line type");
        return {};
    }
    // Missing or non-numeric length, width and colour are written as 0.
    auto num = [&](const char16_t* name) {
        auto n = ParseNumber(ReadAttributeValue(name, tagText));
        return n ? static_cast<uint32_t>(*n) : 0u;
    };
    Bytes out;
    // The record has a fixed order and 12 bytes: code, length, type and width with two each, then
    // four for the colour. Length and width keep their low 16 bits.
    PutU16(out, TagRuledLine);
    PutU16(out, static_cast<uint16_t>(num(u"linelength")));
    PutU16(out, typeCode);
    PutU16(out, static_cast<uint16_t>(num(u"linewidth")));
    // The colour comes straight from ParseNumber without the byte reversal of EncodeEnumValue, so
    // it needs the writer that puts the high byte first.
    PutU32Big(out, num(u"linecolor"));
    return out;
}

}  // namespace typemill

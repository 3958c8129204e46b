#pragma once
// LRS attributes into LRF tag bytes: the page, block and text attribute
// tables, value rules, the two inline codes, and attribute reading with XML
// character references decoded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lrsconv/lrfcommon/LrfBytes.h"

namespace typemill {

using lrfcommon::Bytes;
using Messages = std::vector<std::string>;

enum AttributeTableId { PageTable = 0, BlockTable = 1, TextTable = 2 };

struct TTag {
    const char16_t* Name = u"";
    uint16_t Code = 0;
    int16_t Size = 0;  // 2: 16-bit operand; -1: the code decides
};

// Internal code of "empdotsfontname": it produces an F578 record.
inline constexpr uint16_t EmpDotsFontCode = 0xFF16;

TTag LookupAttribute(int table, std::u16string_view name);
// The number of an enumerated word, colour or line width; false (with the
// messages the rules give) when the value does not satisfy the tag's rule.
bool EncodeEnumValue(uint16_t tag, std::u16string_view value, int64_t& number, Messages& log);
void WriteTag(Bytes& out, const TTag& row, int64_t number, std::u16string_view text);
// Appends the tags of every recognised attribute of the tag text.
void EncodeAttributes(int table, Bytes& out, std::u16string_view tagText, Messages& log);
Bytes EncodeBlockSpace(std::u16string_view tagText);
Bytes EncodeRuledLine(std::u16string_view tagText, Messages& log);

// One attribute of a tag text.
struct Attribute {
    std::u16string Name, Value;  // the value with character references decoded
};
// The attributes after the element name, in order. Quotes may be double or
// single; blanks, tabs and line breaks separate attributes.
std::vector<Attribute> ParseAttributes(std::u16string_view tagText);
// The value of the first attribute with exactly this name, anywhere in the
// text (a tag or an element's content); empty when absent.
std::u16string ReadAttributeValue(std::u16string_view name, std::u16string_view text);
bool HasAttribute(std::u16string_view name, std::u16string_view text);

// Decodes &amp; &lt; &gt; &quot; &apos; and numeric references; anything else
// stays as it stands.
std::u16string DecodeXmlReferences(std::u16string_view text);
// Decodes one reference starting at text[pos] == '&'; on success appends the
// character(s) and advances pos past the ';'.
bool DecodeXmlReferenceAt(std::u16string_view text, size_t& pos, std::u16string& out);

// Decimal with optional sign, or hexadecimal after "$", "x", "X", "0x", "0X";
// blanks before the number are skipped. Nothing for anything else.
std::optional<int64_t> ParseNumber(std::u16string_view text);
// A 16-bit signed value: -1 when missing or not a number.
int16_t ParseShort(std::u16string_view text);

std::u16string Trim(std::u16string_view text);
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace typemill

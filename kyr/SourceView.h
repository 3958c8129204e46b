#pragma once
// The painted source view of a book: one DIV a line of its XML, indented by
// depth, the tags, attribute names and values and comments painted.
#include <cstdint>
#include <string>

#include "kyr/KyrState.h"
#include "platform/xml/XmlDom.h"

namespace kyr {

// The look of the view: the stored settings, or in preview mode what the
// settings window shows (it fills PreviewViewStyle()).
struct ViewStyle {
    std::string FontName, FontSize, FontWeight, TextAlign, LeftMargin, RightMargin;
    std::string ForeColor, BackColor, TagColor, AttrNameColor, AttrValColor, TagFontWeight;
    int16_t NodeShift = 5;
    bool TagHighlighting = true;
    bool operator==(const ViewStyle&) const = default;
};
ViewStyle ViewStyleOfSettings(const KyrSettings& settings);
ViewStyle& PreviewViewStyle();

// The FB2 file's bytes become the finished page; false (and an empty text)
// only for a malformed binary part. Preview keeps the loaded book's
// resources and encoding record. With `read`, the bytes are read by that
// record, which the loaded book's stays.
bool ConvertFb2XmlToHtml(std::string& text, bool preview, const EncodingRecord* read = nullptr);

// The text does not load: not well-formed, or a prefix not declared.
bool HasNamespaceError(const std::string& text);
// Why it does not load (ErrorCode 0 when it does).
xml::ParseError ViewParseError(const std::string& text);
// Every tag on a line of its own (CR), except the in-line tags and the
// empty leaves of the description.
void ArrangeTagLinesForView(std::string& text);
// Attribute names and their values painted in escaped markup.
void PaintTagAttributes(std::string& html);

}  // namespace kyr

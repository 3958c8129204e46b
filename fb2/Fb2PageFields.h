#pragma once
// The values of the description page read back from its markup, as the page
// model serialises it (or as the page builder wrote it), and made fit for
// the XML of a VuviderBook file.
#include <string>
#include <vector>

namespace fb2 {

// Every INPUT or TEXTAREA whose id begins with `id` (letter case ignored), in
// markup order: the VALUE attribute of an INPUT, the inner markup of a
// TEXTAREA, both still escaped as the markup holds them. Quoted attribute
// values may hold "<" and ">".
std::vector<std::string> ReadPageFields(const std::string& markup, const std::string& id);
// The first of them, or "" when there is none.
std::string ReadPageField(const std::string& markup, const std::string& id);

// The raw value of an attribute of the first tag of the markup ("" when it
// has none); a namespace prefix of the attribute's name is accepted.
std::string TagAttribute(const std::string& markup, const std::string& name);

// The markup's escapes of a value undone: &amp; &lt; &gt; &quot; and the
// quote references become their characters, "&nbsp;" (typed or written for
// a no-break space) the no-break space 160; other numeric references stay.
std::string DecodePageValue(const std::string& value);

// A decoded value as XML text: & (unless it begins a numeric reference), <
// and > escaped; `attribute` escapes the double quote too.
std::string EscapeXmlValue(const std::string& value, bool attribute);

// As EscapeXmlValue for text, but the VuviderBook inline tags (p, emphasis,
// strong, sub, sup, strikethrough, a, empty-line) stay markup.
std::string EscapeXmlKeepingInlineTags(const std::string& value);

}  // namespace fb2

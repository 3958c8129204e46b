#pragma once
// A VuviderBook file renamed after its description: surname, first name,
// "_", series tag, title; optionally in Latin letters.
#include <string>

namespace formshifter {

// The full path the description names (in the file's folder), or "" when
// there is no description or title in its first 20000 bytes.
std::string Fb2PathByDescription(const std::string& path, const std::string& direction);
// The new full path, or "" when the file was not renamed (no description or
// title in its first 20000 bytes, or another file already holds the name).
std::string RenameFb2ByDescription(const std::string& path, const std::string& direction);
// The cleaned name from the description; "" without a title.
std::string MakeFb2BookName(const std::string& text);
// The text decoded from UTF-8 in place when its XML declaration asks for it.
void ApplyXmlEncoding(std::string& text);
// "(" + initials + number + ")" of the first "<sequence .../>" element; ""
// when there is none or its name or number is blank.
std::string SequenceTagOf(const std::string& text);

}  // namespace formshifter

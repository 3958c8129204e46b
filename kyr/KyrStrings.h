#pragma once
// Small string and tag routines Kyr's conversions share. No window, no
// program-wide state: the companion programs use them as well.
#include <cstdint>
#include <string>

namespace kyr {

// Every run of unit + separator + unit ... becomes one unit, in place; the
// text is also returned.
const std::string& CollapseRepeatedString(std::string& text, const std::string& unit,
                                          const std::string& separator, bool caseSensitive);
// Nothing but TABs, blanks, CRs, LFs and no-break spaces (and "&nbsp;" with
// alsoNbspEntity); the empty text is blank.
bool IsBlankText(const std::string& text, bool alsoNbspEntity);
// The value of the attribute (or style property) `name` in the text of one
// tag; "" when it has none in a form this routine reads.
std::string GetTagAttributeValue(const std::string& tag, const std::string& name,
                                 bool caseSensitive);
// Line ends are about to be removed from XML text: a run of CRs and LFs
// between two characters of text (neither a blank nor a tag's bracket)
// becomes one blank, so that the words on either side stay apart. In place.
void KeepWordsApartAtLineEnds(std::string& text);
// The code page of an encoding name given in lower case; 1251 for any other.
int32_t EncodingNameToCodePage(const std::string& name);
// The letters of a UTF-8 text in small (capital) letters, byte for byte the
// same length: ASCII, the Cyrillic block and the Latin-1 letters.
std::string LowerUtf8Letters(std::string text);
std::string UpperUtf8Letters(std::string text);
// A whole number from 0 to n.
int32_t GetRandomNumber(int32_t n);

}  // namespace kyr

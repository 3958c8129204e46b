#pragma once
// The first steps of turning a loaded book into its source view: the base64
// resources set aside, the text made UTF-8, and the description made to
// name the program.
#include <string>

#include "kyr/BookEncoding.h"

namespace kyr {

// Cuts everything from the first "<binary" through the last "</binary>" out
// of the text; what stood after the last resource (the root's own end tag,
// whatever the root is called) stays, and a text that ends without it is
// closed with its root's end tag. Outside preview mode the cut part becomes
// BinaryPart. False, after reporting, when no "</binary>" follows the first
// "<binary" (the text is then unchanged).
bool DetachBinaryPart(std::string& text, bool preview);

// The book's bytes made UTF-8 by the encoding record of the loaded book.
// Numeric references are left for the parser, which makes them characters.
void ConvertFb2TextToUtf8(std::string& text);
// The same, read by the given record (the preview's sample keeps its own).
void ConvertFb2TextToUtf8(std::string& text, const EncodingRecord& record);

// The qualified name of the text's first element, its root ("VuviderBook"
// when it has none).
std::string RootElementName(const std::string& text);
// Where the root's end tag begins: the last end tag of the text (npos when
// it has none). The resources go back before it.
size_t RootEndTagPosition(const std::string& text);

// Makes sure the description has a "program-used" that names Kyr.
void AddProgramUsedToDescription(std::string& text);

}  // namespace kyr

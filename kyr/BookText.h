#pragma once
// The first steps of turning a loaded book into its source view: the base64
// resources set aside, the text made UTF-8, and the description made to
// name the program.
#include <string>

#include "kyr/BookEncoding.h"

namespace kyr {

// Cuts everything from the first "<binary" through the last "</binary>" out
// of the text and closes it with "</VuviderBook>"; what stood after the last
// resource (other than blanks and the root's end tag) stays before it.
// Outside preview mode the cut part becomes BinaryPart. False, after
// reporting, when no "</binary>" follows the first "<binary" (the text is
// then unchanged).
bool DetachBinaryPart(std::string& text, bool preview);

// The book's bytes made UTF-8 by the encoding record of the loaded book.
// Numeric references are left for the parser, which makes them characters.
void ConvertFb2TextToUtf8(std::string& text);
// The same, read by the given record (the preview's sample keeps its own).
void ConvertFb2TextToUtf8(std::string& text, const EncodingRecord& record);

// Makes sure the description has a "program-used" that names Kyr.
void AddProgramUsedToDescription(std::string& text);

}  // namespace kyr

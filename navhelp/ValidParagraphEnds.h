#pragma once
// The characters a paragraph may validly end with, as the user types them
// (codes written as chr(n) allowed) and as the element finder uses them.
#include <string>

namespace navhelp {

// The typed set (code-page bytes) with its chr(n) codes turned into characters.
std::string DecodeParagraphEnds(const std::string& typed);
// The preview: the decoded characters, each after one blank, the ends
// trimmed.
std::string PreviewParagraphEnds(const std::string& typed);
// The setting's default set.
std::string DefaultParagraphEnds();
// Makes the decoded set from the stored setting (the browser's loading).
void DecodeStoredParagraphEnds();
// "done": the typed set is stored and decoded.
void StoreParagraphEnds(const std::string& typed);

}  // namespace navhelp

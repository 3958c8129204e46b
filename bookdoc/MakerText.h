#pragma once
// Small text passes over byte strings shared by the maker, the cover frame,
// the organizer and the metadata readers. Each is one linear pass.
#include <string>
#include <string_view>

#include "core/StringHelpers.h"

namespace bookdoc {

// Every run of `piece` squeezed to one `piece`.
void SqueezeRuns(std::string& text, std::string_view piece);
// Every tag ("<" up to the next ">") replaced by `with`.
void ReplaceTags(std::string& text, std::string_view with);
// Every entity ("&", at most maxInner characters other than ";", then ";")
// replaced by `with`.
void ReplaceEntities(std::string& text, size_t maxInner, std::string_view with);
// Every character of `chars` removed.
void RemoveChars(std::string& text, std::string_view chars);
bool StartsWith(std::string_view text, std::string_view head);
bool EndsWith(std::string_view text, std::string_view tail);
// The value of an attribute of a tag ("src", "id"...): quoted or bare, name
// compared without regard to case; "" when missing. valueStart/valueLength
// give where the raw value (without quotes) stands in the tag.
std::string TagAttribute(std::string_view tag, std::string_view name, size_t* valueStart = nullptr,
                         size_t* valueLength = nullptr);
// A text that holds only blanks, tabs, no-break spaces and line ends.
bool IsBlankText(std::string_view text);

}  // namespace bookdoc

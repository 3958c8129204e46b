#pragma once
// Document ids of VuviderBook files: a prefix and the GUID text, or a random
// fallback of the same shape when no GUID can be made.
#include <cstdint>
#include <string>

namespace fb2 {

constexpr int16_t DocumentIdGroups = 14;

// Builds an id from a given GUID text; a text shorter than 32 characters
// counts as "no GUID" and the random fallback is used.
std::string MakeFb2DocumentIdFrom(const std::string& guidText, const std::string& prefix,
                                  int16_t groupCount);

// A fresh id with the given prefix.
std::string MakeFb2DocumentId(const std::string& prefix, int16_t groupCount = DocumentIdGroups);

}  // namespace fb2

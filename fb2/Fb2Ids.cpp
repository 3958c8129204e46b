/*
 * Puts the prefix before a GUID text or, when that is too short, before random groups in upper
 * case.
 */
#include "fb2/Fb2Ids.h"

#include <cctype>

#include "core/StringHelpers.h"

namespace fb2 {

namespace {

// Fourteen groups give 6 + 14 * 5 + 7 = 83 characters; a count of zero leaves out the middle
// groups.
std::string RandomFallbackId(int16_t groupCount) {
    std::string id = core::RandomAlnumString(5, false) + "-";
    for (int16_t group = 0; group < groupCount; ++group)
        id += core::RandomAlnumString(4, false) + "-";
    id += core::RandomAlnumString(7, false);
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace

std::string MakeFb2DocumentIdFrom(const std::string& guidText, const std::string& prefix,
                                  int16_t groupCount) {
    // Only the length is tested, not the form of the GUID.
    const std::string body = guidText.size() < 32 ? RandomFallbackId(groupCount) : guidText;
    return prefix + body;
}

std::string MakeFb2DocumentId(const std::string& prefix, int16_t groupCount) {
    return MakeFb2DocumentIdFrom(core::MakeGuidString(), prefix, groupCount);
}

}  // namespace fb2

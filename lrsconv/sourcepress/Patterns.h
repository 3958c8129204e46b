#pragma once
// The pattern machinery: cached case-insensitive regular expressions in which
// the dot matches line breaks, the split of a section into pieces that each
// start with a listed tag, and the reading of one tag and its attributes.
#include <boost/regex.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sourcepress {

// The regular expression that splits a section (both "%s" stand for the
// alternation of element names). SplitSection gives the pieces that this
// pattern finds in any-match mode, without its backtracking.
extern const char* const SplitTemplate;

// A compiled pattern, cached by its text for the run.
const boost::regex& Pattern(const std::string& text);
// The pattern text that matches the given text literally.
std::string EscapeRegex(std::string_view text);

struct Found {
    bool Ok = false;
    std::vector<std::string> Groups;  // group 0 is the whole match
    std::vector<size_t> Positions;    // offset of each group, npos when absent
    const std::string& Group(size_t n) const;
};

// Leftmost match anywhere in the text (greedy repetitions).
Found Search(const std::string& pattern, std::string_view text);
// The whole text of every match in order, each search starting where the
// previous match ended.
std::vector<std::string> Grep(const std::string& pattern, std::string_view text);

// One piece of a split section: it starts with a listed tag and runs up to,
// not including, the next listed tag. The last tag's piece is the tag alone.
// Listed names match whole element names, in any letter case.
struct SplitResult {
    std::vector<std::string_view> Pieces;
    size_t FirstTag = std::string_view::npos;  // offset of the first listed tag
    size_t LastTagEnd = 0;                     // offset after the last listed tag
};
// Names are separated by "|"; an empty name lets every tag start a piece.
SplitResult SplitSection(std::string_view names, std::string_view text);

// The tag at the start of a piece, read by its quotes so that a "/" or "|"
// inside a value does not end it.
struct TagParts {
    bool Ok = false;
    bool IsEnd = false;     // "</name ...>"
    bool IsEmpty = false;   // "<name .../>"
    std::string_view Body;  // element name and attributes, without "<", "/" and ">"
    std::string_view Rest;  // what follows the tag
};
// With dropLineFeed, one line feed directly after the tag is not part of Rest.
TagParts ParseTag(std::string_view piece, bool dropLineFeed);

// The name of the first tag in the text, or empty.
std::string ElementName(std::string_view text);

// The name="value" pairs of a tag body (or of a whole tag), in order. Values
// are raw: no reference is decoded. Pairs with an empty value are left out.
using AttributeList = std::vector<std::pair<std::string, std::string>>;
// False when the tag has no attributes part at all.
bool ReadAttributePairs(std::string_view tag, AttributeList& pairs);
// The raw value of an attribute (name compared without case), or empty.
std::string AttributeValue(std::string_view tag, std::string_view name);

}  // namespace sourcepress

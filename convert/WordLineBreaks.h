#pragma once
// Multi-line elements of the processor's HTML: an element holding line
// breaks is cut into lines, each formatted as an element of its own, with
// bold and italic closed at each line end and reopened on the next line.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/WordParagraphs.h"

namespace convert {

// The bold and italic tags still open while the lines of one element are
// balanced.
struct LineStyleState {
    std::vector<std::string> OpenTags;
    std::vector<std::string> CloseTags;
    // The tags left open at the end of the previous line, in opening order.
    std::string CarriedPrefix;
};

struct LineSplitRequest {
    WordParagraphCall Call;
    // The element's start and the start of its closing tag in the work text.
    int32_t ElementStart = 0;
    int32_t ElementEnd = 0;
};

// False when the element holds no line break (nothing is written). Else
// every line is formatted and appended to `out`, and `readPosition` is the
// position after the element's four-character closing tag.
bool SplitParagraphAtLineBreaks(std::string& element, const LineSplitRequest& request,
                                TitleTrack& track, std::string& out, int32_t& readPosition);

// The line with its open bold and italic closed at its end, after the tags
// the previous line left open; the state carries the still open ones on.
void BalanceLineStyleTags(std::string& line, LineStyleState& state);

// 1 for an opening "<b>" or "<i>", 2 for a closing one (index 0 bold, 1
// italic), 0 otherwise.
int ClassifyStyleTag(const std::string& text, int& index);
// 1 when the text holds an opening style mark, 2 a closing one only, else 0.
int ClassifyStyleMark(const std::string& text);
void StyleMarksToTags(std::string& text);
void StyleTagsToMarks(std::string& text);

}  // namespace convert

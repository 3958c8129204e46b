#pragma once
// The book heading (author, title, a series line in parentheses) taken out
// of the book text before the body conversion; its plain texts and the
// heading picture are kept in the export's state for the body title. The
// head's annotation goes too: the description holds it.
#include <string>

namespace fb2 {

void Fb2PrepareBookHeading(std::string& text);

// The picture tag at the 0-based position: its source resolved to a file
// becomes the heading picture's path ("" when none is found).
void Fb2TakeHeadingPicture(const std::string& text, size_t position);

}  // namespace fb2

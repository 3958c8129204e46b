#pragma once
// Page and text-block framing of the Kavo Reader book, and the small tests
// and re-flows its writers share. The framing routines append to `out`, the
// book text being written.
#include <string>

namespace reader2 {

// Opens a text block of the element style, or goes on in the open one when
// it has that style and no new block is asked for.
void OpenTextBlock(std::string& out, const std::string& style, const std::string& shift,
                   bool newBlock);
void CloseTextBlock(std::string& out);
// A piece that holds a link or an anchor starts a block of its own.
void CloseTextBlockBeforeLink(std::string& out, const std::string& piece, bool flag);
void OpenLrsPage(std::string& out);
void CloseLrsPage(std::string& out);

// Nothing but tags, "nbsp;" and blanks.
bool IsBlankMarkup(const std::string& text);
void ItalicTagsForStyle(const std::string& style, std::string& open, std::string& close);
// A centred title too wide for one line re-flowed into paragraphs broken at
// blanks; true when it now holds two lines or more.
bool BreakLongCenteredTitle(std::string& piece, float charWidth, const std::string& alignment);
// The block space of an element's shift (percent of the text width).
void AppendBlockSpaceForShift(const std::string& shift, std::string& lrs);
// Something besides blanks and separator marks (* . - _ … = ! |).
bool HasTextBesidesSeparators(const std::string& text);

}  // namespace reader2

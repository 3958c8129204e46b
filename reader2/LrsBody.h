#pragma once
// The prepared book text made into the Kavo Reader pages: one scan that
// writes every html0 element, whole, into a text block of its style, page
// breaks into new pages, pictures into image blocks and links into buttons;
// then the line ends of the finished pages.
#include <cstdint>
#include <string>

namespace reader2 {

// Replaces the book text by its page sequence (nothing for an empty text).
void ConvertHtml0ToLrsPages(std::string& text);
// Lines for the finished pages: pages, blocks, paragraphs and image blocks
// on lines of their own, every page after an empty line.
void InsertLrsLineEnds(std::string& pages);

// The element starting at `start` (0-based) through its matching closing
// text, nested openings counted; to the end of the text when it never closes.
// `end` receives the position of that closing text.
std::string ReadElementToClose(const std::string& text, size_t start, size_t& end,
                               const std::string& opening, const std::string& closing);
void AddParagraphBreaks(std::string& piece);
// The first text author span taken out of the piece, without its italics.
std::string ExtractTextAuthorSpan(std::string& piece);
// Bold or italics around the whole piece go (the block's style gives them).
void DropEnclosingEmphasis(std::string& piece, bool bold, bool italic);

}  // namespace reader2

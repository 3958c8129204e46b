#pragma once
// The book's notes as real footnotes of the word processors: the note block
// leaves the book text, each note becomes a footnote element and the links to
// it become footnote references.
#include <cstdint>
#include <string>

namespace iliad {

// The results of EnsureNoteBlock.
inline constexpr int32_t NoteBlockPresent = 0;
inline constexpr int32_t NoteBlockMarked = 1;
inline constexpr int32_t NoNoteLinks = -1;
inline constexpr int32_t NotesNotFound = -2;

// The end marker of a block that EnsureNoteBlock marked itself (as long as
// "</SPAN>").
inline constexpr const char* MarkedBlockEnd = "</SPAe>";

// Makes sure the book has a note block, marking one around the notes its
// links point to when they stand at its end.
int32_t EnsureNoteBlock(std::string& html);

// What the footnote builders are given beside the book.
struct FootnoteRequest {
    std::string Indent;  // put at the start of each footnote paragraph
    bool Italic = false;
    std::string Size;  // "10pt", or "" for none
};

// The footnote text in Word's markup ("" without notes); `failed` is set when
// the notes cannot be found.
std::string MakeWordFootnotes(std::string& html, const FootnoteRequest& request, bool& failed);
// The same in OpenDozevi's markup, the footnotes numbered through the book.
std::string MakeOpenDozeviFootnotes(std::string& html, const FootnoteRequest& request,
                                    bool& failed);

}  // namespace iliad

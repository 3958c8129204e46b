#pragma once
// Note blocks: the notes of a book (the paragraphs its note anchors point to)
// held in one span in the note block colour. Marked from the selected notes,
// unmarked for the selected block or for the whole book.
namespace html {
class Document;
}

namespace corrector {

// The selected notes (whole paragraphs holding anchors) become one note block.
void MarkNoteBlock(html::Document& doc);
// The note block at the start of the selection goes back to paragraphs.
void UnmarkNoteBlock(html::Document& doc);
// Every note block of the book goes back to paragraphs.
void UnmarkAllNoteBlocks(html::Document& doc);

}  // namespace corrector

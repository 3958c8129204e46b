#pragma once
// The book's note blocks become the notes body of the VuviderBook file: one
// section per note, its id the note's anchor name.
#include <string>

namespace fb2 {

// Takes the note blocks out of the book text and fills the state's
// NotesBody ("" when the book has none): the body "notes", and after it a
// body of its own for the blocks that follow a further body's mark (the
// comments of an opened VuviderBook). A block without named anchors
// stays in the text without its span and font tags. With `numberTitles` a
// note without a title gets its number as title.
void Fb2MakeNotesBody(std::string& text, bool numberTitles);

// With "book for library" on and a book that has anchors but no note block,
// asks whether to go on without formatting the notes; true when the user
// chose not to (the export window then stays closed).
bool CheckForUnformattedNotes();

}  // namespace fb2

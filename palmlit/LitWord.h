#pragma once
// The MS Reader book through the word processor: the book handed over as
// "<book>_forLit.htm" in its work folder, which the word processor then shows
// to the user, who makes the book there with the processor's reader add-in.
#include <string>

namespace palmlit {

// The work page's path for the current book.
std::string LitWordDocumentPath();
// The work page's file name, for the shutdown's clean-up ("" before any).
std::string LitWordWorkPageName();

// The book converted by the word processor into the work page, whose path
// comes back; the hand-over file is gone afterwards.
std::string HandLitBookToWord();

// False when the word processor could not show the document (the user was
// told what it needs); the hand-over files are gone then.
bool MakeLitFileWithWord();

}  // namespace palmlit

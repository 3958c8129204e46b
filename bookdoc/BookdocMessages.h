#pragma once
// Messages of the book-document routines as (English, Russian) UTF-8 pairs,
// chosen by the interface language.
#include <string>

namespace bookdoc {

enum class BookdocMsg {
    NoWordInLanguageBox,
    LanguageAlreadyInList,  // follows the language
    NoWordInGenreBox,
    GenreAlreadyInListStart,  // "the word " ...
    GenreAlreadyInListEnd,    // ... " is already in the list"
    NothingSelected,
    FileNotFound,     // followed by the path
    DamagedFile,      // followed by the path
    CannotWriteFile,  // followed by the path
};

std::string MessageText(BookdocMsg id);

}  // namespace bookdoc

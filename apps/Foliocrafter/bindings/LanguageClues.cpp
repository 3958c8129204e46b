/*
 * Answers the language guess from the Book Image maker's shared state and from a header parse of
 * the text given.
 */
#include "apps/Foliocrafter/bindings/LanguageClues.h"

#include "bookdoc/OwnBookFile.h"
#include "bookimage/BookImageState.h"

namespace mainwin {

bool LanguageClues::MultiBookImageRun() {
    return bookimage::BookImage().MultiBookImageRunning;
}

std::string LanguageClues::OwnBookFileLanguage(const std::string& text) {
    bookdoc::FcHeaderFields fields;
    // The header reader gets a copy, so the caller's text stays unchanged.
    std::string copy = text;
    bookdoc::ReadFcFileHeader("", true, copy, fields);
    return fields.Language;
}

}  // namespace mainwin

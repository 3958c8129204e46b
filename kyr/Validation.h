#pragma once
// Validation of the book being edited against the schema or the namespace,
// with the caret put on the error's place in the view.
#include <functional>
#include <string>

#include "kyr/BookEncoding.h"
#include "kyr/EditorState.h"
#include "kyr/KyrMessages.h"
#include "platform/html/Browser.h"
#include "platform/xml/XmlDom.h"

namespace kyr {

// What the parser cannot find wrong with a book: its place in the text
// checked (the start of the element it names).
struct BookFault {
    std::string Reason;  // "" when there is none
    size_t Position = 0;
};
// The first picture (an image element) whose link names no binary element of
// the binary part.
BookFault MissingPicture(const std::string& text, const std::string& binaryPart);

// The declared encoding's fault first, then a missing picture.
BookFault BookFaultBesideTheParser(const EncodingRecord& encoding, const std::string& text,
                                   const std::string& binaryPart);

// How a failed check is told: a text that is no XML as such, whatever the
// mode; else against the schema or the namespace.
KyrText ErrorKind(const xml::ParseError& error, bool schemaMode);

// The reason with its line ends and the namespace text taken out.
std::string CleanValidationReason(const std::string& reason);
// Says once that the validated book's root is in another namespace (or
// named otherwise) than the schema's, which it was checked as; "" when not.
std::string RootDifferenceNote(const xml::RootMatch& root);
// The message with the note after it.
std::string WithRootNote(const std::string& message, const std::string& note);
// showGenreSchema shows the genre schema beside the schema file, when there
// is one, after a genre error.
void ValidateFb2Document(html::Browser& browser, EditorWindow& window,
                         const std::function<void(const std::string& file)>& showGenreSchema);

}  // namespace kyr

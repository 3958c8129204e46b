#pragma once
// Validation of the book being edited against the schema or the namespace,
// with the caret put on the error's place in the view.
#include <functional>
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/Browser.h"
#include "platform/xml/XmlDom.h"

namespace kyr {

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

#pragma once
// The style-sheet checks of the word-processor import: the linked style
// sheets of an HTML file pointed to the program's style folder before the
// word processor opens it, and the classes of a saved page's style sheet that
// carry a declaration (bold or italic spans).
#include <string>
#include <vector>

namespace editops {

// Removes XML declarations, copies every linked style sheet found in the
// input folder into the style folder and points its link there (at most five
// links), drops the links whose file is in neither folder and lists those in
// the text message window. The file is rewritten only when it changed.
void CheckCssFilesOfHtml(const std::string& path);

// The first class of every rule (selector line, then a line of a tab and
// "{") whose declarations hold `property`, at names[1..]; names[0] stays
// empty; at most 51 names. `spanOnly` keeps span rules only; `skipKnown`
// drops the known names (any case).
void FindCssClassesWithProperty(const std::string& cssText, const std::string& property,
                                std::vector<std::string>& names, bool spanOnly, bool skipKnown,
                                const std::vector<std::string>& knownNames);

}  // namespace editops

#pragma once
// The HTML fragment editor's model: the main view's selected markup loaded as
// plain text into a second document, one source line a line, and the edited
// text written back into the main view as markup.
#include <string>
#include <utility>

#include "platform/html/Dom.h"

namespace kyr {

struct FragmentEditorState {
    // The whole node lines the loaded fragment covers; -1 when it is not a
    // run of whole nodes.
    int32_t FragmentFirstNode = -1, FragmentLastNode = -1;
    // UTF-8: the character of byte 128 in the ANSI code page, at the start of
    // every line after the first.
    std::string FragmentLineMarker;
    // The markup loaded for whole nodes (UTF-8): the node lines' own markup
    // differs from their selection's, and an unchanged text must change nothing.
    std::string LoadedNodeMarkup;
};

// A fresh state, its marker set.
FragmentEditorState NewFragmentEditorState();
// The editing surface's empty work page.
std::string FragmentWorkPage();

// Loads the main view's selection (widened to whole node lines when
// validateSelection) into the editor document, which holds the work page.
void LoadSelectionIntoFragmentEditor(html::Document& main, html::Document& editor,
                                     FragmentEditorState& state, bool validateSelection);
// Writes the editor's text back over what was loaded; true when the main
// view changed.
bool ApplyFragmentToBook(html::Document& main, html::Document& editor, FragmentEditorState& state);

// The editor's text (UTF-8, CR LF lines) as markup with every tag in blue and
// every marker in grey, in one pass; an unterminated "<" ends the tags.
std::string ColourFragmentMarkup(const std::string& text, const std::string& marker);
// What the "ansi" and "unicode" boxes show for the text after the caret
// (UTF-8, "" when nothing follows it).
std::pair<std::string, std::string> FragmentCharacterCodes(const std::string& following,
                                                           bool isNbspEntity,
                                                           const std::string& marker);

}  // namespace kyr

#pragma once
// Loading an FB2 file into the source view and saving the edited view back
// in one of three layouts and four encodings.
#include <cstdint>
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/Browser.h"

namespace kyr {

std::string ViewFileA();
std::string ViewFileB();

// Checks and converts the book, writes the view file the editor does not
// show and navigates to it; true when the editor is navigating to the book.
bool LoadFb2File(html::Browser& browser, EditorWindow& window, const std::string& path,
                 bool startUp);
// Writes the edited book to path; quiet says nothing, noSound plays nothing
// on success. False when nothing was written (the old file is kept).
bool SaveFb2File(html::Browser& browser, EditorWindow& window, const std::string& path, bool quiet,
                 bool noSound);
// The shown book converted again with the settings as they are now, its
// unsaved edits kept and still unsaved; false when no book is shown.
bool RestyleBookView(html::Browser& browser, EditorWindow& window);
// Saves quietly to CurrentFile and loads it again.
void SaveAndReloadFb2File(html::Browser& browser, EditorWindow& window);

// The book's words as a page of the view shows them (its markup and the
// spacing of its lines left out), as a key: equal keys, the same book.
uint64_t BookTextKey(const std::string& page);
// The editor's book now counts as saved (as loaded, or just written).
void MarkBookSaved(html::Document& doc);
// The document is the view of the loaded book (not the blank or the
// welcome page).
bool ShowsBookView(const html::Document& doc);
// The editor shows a book whose text differs from the one last loaded or
// saved.
bool BookChangedSinceSaved(html::Document& doc);

// The engine's save: the editor's page written back to CurrentViewFile.
bool WriteViewBack(html::Browser& browser);
// The FB2 text of the view file's page: the painting stripped, the
// substitute characters given back (UTF-8).
std::string Fb2TextOfViewPage(std::string page);
// The encoding name stays when the code-page table writes it, else it
// becomes "utf-8" (a UTF-16 book, an unknown name).
void BuildXmlDeclaration(std::string& encoding, std::string& declaration, int32_t& codePage);
// A line per block element; in-line tags and empty description leaves stay
// on their line.
void ArrangeXmlLineEnds(std::string& text);
// Steps the save and the validation share: the page's head, painting and
// wrapping removed, the marker given as `nbsp`, the escaped tags as tags.
void StripViewMarkup(std::string& page, const std::string& nbsp);

}  // namespace kyr

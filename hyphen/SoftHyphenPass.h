#pragma once
// The soft-hyphen pass over the paragraphs of an html0 book, in memory.

#include <string>

namespace hyphen {

// Every blank inside a tag becomes `marker`, so that cutting at blanks never
// cuts a tag.
void ProtectBlanksInTags(std::string& text, const std::string& marker, bool quiet);

// Puts a soft hyphen at every syllable boundary of the paragraph words. A pass
// that fails leaves the text as it was.
void InsertSoftHyphens(std::string& text, bool quiet, bool plainParagraphs, bool mainBook);

struct HyphenationWord {
    std::string Word;
    std::string Kind;  // "HypTag" when the word holds a tag bracket, else "Hyp"
};
// The characters after the 0-based `position` up to the next blank.
HyphenationWord GetNextHyphenationWord(const std::string& text, size_t position);

struct BookOnLoadRequest {
    std::string Path;
    std::string WorkFolder;  // the instance's own work folder
    bool EditorMode = true;
    bool HyphenateOnLoad = false;
    bool StartingUp = false;
    bool ReopeningLastBook = false;
};
// Hyphenates the html0 working copy about to be shown in the reader mode.
// Only a file inside the work folder is ever rewritten, never the user's own
// book. True when the file was rewritten.
bool HyphenateBookOnLoad(const BookOnLoadRequest& request);

}  // namespace hyphen

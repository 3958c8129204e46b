#pragma once
// Book files named after the short header at the top of their text: a "^"
// line, then the author, the title and an optional "(series)" line. The name
// is "Surname First_(tag) Title", in Cyrillic as written ("rus") or in Latin
// letters ("lat"). Texts and names are Windows-1251 bytes.
#include <string>

namespace formshifter {

struct BookHeader {
    std::string Author, Title, Series;
};

// The header of the pane's text (CR LF lines), looked for in its first 2000
// characters; false when there is none (no "^" line, or no author line
// after it).
bool HeaderOfPane(const std::string& paneText, BookHeader& header);
// The header of a file's text, as the batch reads it: the "^" line among
// the first 10 lines, each further line within the 10 after the last one.
bool HeaderOfFileText(const std::string& fileText, BookHeader& header);

// "Surname First_(tag) Title" from the three lines; `subTitleLine` comes
// back with its tabs blanked and trimmed.
std::string MakeNewFileName(const std::string& authorLine, const std::string& titleLine,
                            std::string& subTitleLine);

// The pane's text written as a .txt file under the header's name in the
// loaded file's folder; a .txt source is replaced by it. False (with the
// message "rename operation failed" when another file holds the name) when
// nothing was renamed.
bool RenameCurrentFile(const std::string& direction);
// The file the pane was opened from moved to the header's name.
bool RenameOriginalFile(const std::string& direction);
// What a batch did: the files renamed, and the files that kept their name
// because another file already holds the new one.
struct BatchRename {
    int Renamed = 0;
    int NameTaken = 0;
};
// Every chosen file renamed after its own header (a VuviderBook file after
// its description; with "lat" a file that is not text after its own name).
BatchRename RenameMultipleFiles(const std::string& direction);
// What the user is told of a batch: how many files were renamed and how
// many kept their name because it was taken.
std::string BatchRenameReport(const BatchRename& batch);

}  // namespace formshifter

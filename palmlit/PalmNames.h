#pragma once
// The two names of a Palm book: the name inside the database, which the
// handheld lists, and the output file's path, both formed from the window's
// book-name box.
#include <string>

namespace palmlit {

// ".pdb" for the Palm Reader types, ".prc" for every other text.
std::string PalmExtension(const std::string& fileType);

// The database name and the output path of a book-name box.
struct PalmFileNames {
    std::string DbName;
    std::string OutputPath;
    bool BoxEmptied = false;  // the box was blank and now reads "untitled"
};
PalmFileNames MakePalmFileName(const std::string& boxText, const std::string& fileType, bool latin,
                               const std::string& outputFolder);

// What the book name is proposed from.
struct PalmBookFacts {
    std::string Title;
    std::string Author;
    std::string SeriesTag;  // "" without a series
    bool AuthorInBookName = true;
};
// "Last_Title" (with the series tag after the last name), or the title
// alone; "untitled" for a book without a title.
std::string MakePalmBookName(const PalmBookFacts& book);
// The facts of the book shown in the editor.
PalmBookFacts CurrentPalmBookFacts(bool authorInBookName);

}  // namespace palmlit

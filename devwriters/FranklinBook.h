#pragma once
// The Franklin eBookMan books: what the Franklin window holds when a book is
// made, the book name and output path it derives from the title, the list of
// installed device fonts, and the program-wide values of the export.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hyphen/SyllableSplit.h"

namespace devwriters {

// The window's controls as the preparation and the publisher run read them.
struct FranklinOptions {
    std::string Indent = "2";       // ParIndB, as typed
    bool RemoveEmptyLines = false;  // NoEmptyB
    bool KeepPictureSize = false;   // KeepPictureSizeB
    bool Hyphenate = false;         // PalmHypC
    bool FontsListed = false;       // AvaliableFonts holds an item
    bool MarginsVisible = false;    // MarginsB shown (with "hyphenate")
    std::string MarginsText;        // MarginsB
    std::string BookName;           // the name written into the book (<= 32)
    std::string OutputPath;         // FileSavedB
    std::string CoverPath;          // the cover panel's picture, "" for none
    std::string BookTitle;          // the book's own, for the package ("" : the book name)
    std::string BookAuthor;
};

struct FranklinState {
    bool FranklinWindowOpen = false;
    // Loads the width table and style of the chosen device font (the eBookMan
    // font files fill it); false when the font cannot be read.
    std::function<bool(const std::string& fontFile, hyphen::WidthTable& widths, int& style)>
        LoadFranklinExportFontWidths;
};
FranklinState& Franklin();
void ResetFranklin();

// The names the window shows and keeps.
struct FranklinNames {
    std::string BoxText;     // BookNameB
    std::string BookName;    // at most 32 characters, cut at a word
    std::string OutputPath;  // FileSavedB
};
// In MultiBook mode both boxes are empty. Without the Russian device system
// the box is transliterated; an empty box is "untitled"; `latin` transliterates
// the file name alone.
FranklinNames MakeFranklinBookName(const std::string& boxText, bool russianSystem, bool latin,
                                   bool multiBook);

// The device fonts installed in the fonts folder ("*.fns"), by name, the
// stored font's entry selected, else the first.
struct FranklinFontList {
    std::vector<std::string> Names, Paths;
    int Selected = -1;
    std::string FontFile;  // the choice: the selected entry's path, "" when none
};
FranklinFontList MakeFranklinAvaliableFontsList(const std::string& storedFont);

// The program's own "EBM" folder (not the configured output folder).
std::string ProgramEbmFolder();

}  // namespace devwriters

#pragma once
// The second half of the eBookMan export: the OEB package that names the
// prepared book, the cover page, the MobiPocket publisher's run, the book name
// written into the made file, and the book placed at the output path.
#include <string>

#include "devwriters/FranklinBook.h"

namespace devwriters {

// The package "mobitmp.opf" in the work folder, without a cover.
std::string FranklinPackageText(const FranklinOptions& options);
void FranklinMobiMakeOpf(const FranklinOptions& options);
// With a cover picture: "cover.png", "cover.htm" and their entries in the
// package. False when there is no usable cover.
bool FranklinMobiMakeCover(const std::string& coverPath, bool keepPictureSize);
std::string FranklinCoverPage();

// Writes the book name into the zero-filled 32-byte name field at the start
// of the made book; a book whose field is not empty is left as made.
bool PatchFranklinBookName(std::string& book, const std::string& name);

struct FranklinMakeResult {
    bool Ran = false;              // false when another export was running
    bool Made = false;             // the book stands at the output path
    bool CloseWindow = false;      // the user ended the export at the font question
    bool UntickHyphenate = false;  // the font question was asked
    std::string Label;             // the state label's new caption ("" : unchanged)
    // Where the book went: a name of its own beside a book there already.
    std::string OutputPath = {};
};

// "make book" of the Franklin window.
FranklinMakeResult FranklinMakeMobiFile(const FranklinOptions& options);

}  // namespace devwriters

#pragma once
// The eReader (Palm Reader) route: the book's html0 text becomes PML in
// tmp.pml, dropbook compiles it, the book name goes into the made .pdb's name
// field and the book is placed at the output path.
#include <string>

#include "palmlit/PalmCompile.h"
#include "palmlit/PalmOptions.h"

namespace palmlit {

// The paragraph indent of the eReader writer: the box's text to the nearest
// whole number (no number: 0), held within 0..6.
int PmlParagraphIndent(const std::string& indentText);

// What the text pass reads besides the window's options.
struct PmlBookFacts {
    std::string InputExtension = {};  // lower case, "fb2" for a VuviderBook
    std::string PictureFolder = {};   // tmp_img of the work folder
};

// The whole tmp.pml text of the book html, its metadata line naming the
// book's own title and author. Sets the ParagraphIndent setting. Pictures and the cover are made in
// the picture folder.
std::string MakePmlText(std::string html, const PalmMakeOptions& options,
                        const PmlBookFacts& facts);

// The whole route on the current book file. Nothing happens while another
// export runs.
PalmMakeResult MakePalmReaderFile(const PalmMakeOptions& options);

}  // namespace palmlit

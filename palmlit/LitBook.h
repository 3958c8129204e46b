#pragma once
// The "make book" route of the MS Reader export: the output name, the book
// text prepared, the package written, the content document tmp.htm, the
// outside compiler makelit run in TmpOut, and the made book placed at the
// output path. A book counts as made only when makelit left a tmp.lit that is
// not empty and it arrived whole at the output path; an older book there
// survives any failure.
#include <string>

#include "palmlit/LitPackage.h"

namespace palmlit {

// The boxes' defaults filled in ("untitled", "unknown") and the book's output
// path from the title; "" in MultiBook mode, where the boxes are emptied.
std::string MakeLitFileName(std::string& title, std::string& author, bool latin);

// What the window hands the make route.
struct LitBookRequest {
    LitPackageRequest Package = {};
    std::string ParIndentText = "2";  // the box as typed
    bool Hyphenate = true;
    bool RemoveEmptyLines = false;
    std::string OutputPath = {};
};

enum class LitMakeResult { Made, ConversionFailed, CompilerMissing, CompilerFailed, Busy };

// The paragraph indent of the box: its number when it holds one (the setting
// takes it), clamped to 0..6.
int LitParagraphIndent(const std::string& boxText);

// The book text from the book file up to the package: description, signature,
// export arrangement, no-break spaces, indent, soft hyphens.
std::string PrepareLitBookText(const LitBookRequest& request, int indent);

// tmp.htm's text before its conversion to ASCII: one line.
std::string LitContentDocument(const std::string& body, bool pocketPc);

// Makes the book; tells the user about a failure (a missing compiler before
// anything is written). Busy while another export makes a book.
LitMakeResult MakeLitFileNoWord(const LitBookRequest& request);

}  // namespace palmlit

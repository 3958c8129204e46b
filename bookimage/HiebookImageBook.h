#pragma once
// The packing step of a page-image book for the Hiebook: the outside builder
// runs in the Hiebook tools folder on the page list "hietmp.htm" that the
// capture wrote there, the book it writes gets its real title and author
// back, and it is placed at the output path.
#include <string>

namespace bookimage {

inline constexpr int HiebookTitleMaxChars = 120;
inline constexpr float HiebookBuilderSeconds = 30;

struct HiebookImageRequest {
    bool Batch = false;  // a multi-book run: defaults for an empty header, no message
    // Batch: the book header's title and author; otherwise the dialog's
    // title and author boxes.
    std::string Title, Author;
    // Batch: the output path named for the book; otherwise the dialog's
    // output-file box.
    std::string OutputPath;
};

// The title or author as the builder gets it: every blank as `blankCode`, so
// that it stays one argument; "" for a text with nothing in it.
std::string HiebookArgumentForm(const std::string& text, char blankCode);
std::string HiebookCommandLine(const std::string& titleArgument, const std::string& authorArgument);
// True when the book was made and placed at the output path. The builder's
// work files are gone afterwards.
bool MakeHiebookImageBook(const HiebookImageRequest& request);

}  // namespace bookimage

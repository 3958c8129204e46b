#pragma once
// Microsoft Reader books (lit): the outside tool clit unpacks the book into
// an OPF package, pages, style sheets and pictures; the pages are joined in
// the package's order and brought into html0 by the route the import
// settings choose.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BookSession.h"

namespace importers {

// What the package lists. Picture lists are parallel; the cover, when the
// guide names one, is the last picture.
struct LitPackage {
    std::string PackagePath;
    std::string Title, Author;
    std::vector<std::string> PageFiles;     // full paths
    std::vector<std::string> PictureNames;  // file names
    std::vector<std::string> PictureRefs;   // the hrefs as written
    int32_t CoverIndex = 0;                 // 1-based; 0 without a cover
};

// The package of the unpacked book in the folder: metadata (cleaned as the
// route needs, `keepFormat`), every manifest item whose file exists and the
// guide's cover. An href that leaves the folder ("..", an absolute path) is
// skipped.
LitPackage ReadLitPackage(const std::string& folder, bool keepFormat);

// A title or author value of the package as the book takes it.
std::string CleanLitHeadValue(const std::string& value, bool keepFormat);

// The cover block after the BODY tag, else after the HTML tag, else first.
void InsertLitCover(std::string& html, const std::string& coverTag);

// The path of the html0 book; "" when the package lists no page or the route
// gave no book, and "" with `failed` set (and the message shown) when the
// tool cannot be started.
std::string ConvertLitToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed);

}  // namespace importers

#pragma once
// The PML compiler: a PML text becomes the eReader book it describes. The
// metadata comment (\v TITLE="..." AUTHOR="..." ... \v) names the book; every
// \x, \X0-\X4 and \C0-\C4 enters the chapter list, every \Q="name" the
// anchors, every picture named by \m="file.png" (and cover.png) a picture
// record; the <footnote> and <sidebar> blocks after the text become note
// records. The text itself is stored as it is.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tools/palmdb/EReaderBook.h"

namespace dropbooktool {

// The picture file of a name, "" when there is none.
using PictureFiles = std::function<std::string(const std::string& name)>;

struct CompiledPml {
    palmdb::EReaderBook Book;
    // What the compiler left out, for the user (a missing picture...).
    std::vector<std::string> Warnings;
};

// `fallbackName` names a book whose PML gives no TITLE.
CompiledPml CompilePml(std::string_view pml, const PictureFiles& pictures,
                       const std::string& fallbackName);

// The width and height of a PNG file; false when it is none.
bool PngSize(std::string_view png, uint16_t& width, uint16_t& height);

// The database of the compiled book. The title is met first in the name
// field and next in the metadata record, where a caller that compiled a
// placeholder title (one byte repeated) puts the real one: for such a title
// the text records are cut again, at other blanks, until none of them holds
// it.
std::string WriteCompiledBook(const palmdb::EReaderBook& book, std::string& error);

}  // namespace dropbooktool

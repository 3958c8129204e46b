#pragma once
// A Palm book unpacked as the Palm import reads it: a PalmDOC book as its
// text; an eReader book as plain text with its title and author first; a
// MobiPocket book as its HTML with the title and author in the head. Title
// and author stand as <dc:Title> and <dc:Creator> inside <metadata>, and the
// lines of an eReader book's chapter titles as <chapter>. Texts are in the
// ANSI code page.
#include <string>
#include <string_view>
#include <vector>

namespace palmdb {

enum class PalmBookKind { Unknown, PalmDoc, EReader, Mobi };

struct UnpackedBook {
    bool Ok = false;
    PalmBookKind Kind = PalmBookKind::Unknown;
    std::string Output;
    std::string Error;  // why not, when not Ok
    // What was wrong with a book that gave its text all the same (a file
    // cut short); "" for a whole book.
    std::string Note;
};

// The kind told by the database's type and creator.
PalmBookKind PalmBookKindOf(const std::string& type, const std::string& creator);

UnpackedBook UnpackPalmBook(std::string_view file);

// The metadata lines of the unpacked output ("" when all are empty); an
// eReader book's chapter lines stand there as <chapter> elements.
std::string UnpackedMetadata(const std::string& title, const std::string& author,
                             const std::vector<std::string>& chapters = {});

}  // namespace palmdb

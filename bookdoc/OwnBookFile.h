#pragma once
// The own book file (.html0): a header "<!fcfile " + compression flag + seven
// fields, each between the control characters 3 and 4, and ">"; then the book
// text, plain or in the chunked zlib form; then the picture blocks.
#include <string>
#include <string_view>

#include "core/StringHelpers.h"

namespace core {
struct BookSession;
}

namespace bookdoc {

inline constexpr std::string_view FcHeaderMarker = "<!fcfile";
inline constexpr std::string_view PictureBlockStart = "<!FcPictureData";
inline constexpr std::string_view PictureBlockEnd = "<!/FcPictureData>";
inline constexpr char FieldOpen = '\x03';
inline constexpr char FieldClose = '\x04';

// The seven header fields in file order; the maker window's boxes when a
// header is built, the stored texts when one is read.
struct FcHeaderFields {
    std::string Author, Title, Genre, Language, Rating, Annotation, Subtitle;
};

// The header built from the boxes, cleaned so that no field holds 3, 4, "<" or
// ">".
std::string MakeFcFileHeader(const FcHeaderFields& boxes, bool compressed);
// The genre as the header keeps it (cleaned as above): the book's genre once
// the header is written.
std::string HeaderGenre(const FcHeaderFields& boxes);

// Writes header (flag "1") + the chunked form of the file at sourcePath +
// trailer to outputPath. False, with outputPath as it was, when the source is
// missing or anything fails.
bool WriteCompressedFcFile(const std::string& sourcePath, const std::string& outputPath,
                           const std::string& trailer, const FcHeaderFields& boxes);

// One picture block holding the bytes of a picture under its bare name.
std::string MakePictureDataBlock(const std::string& name, std::string_view bytes);

// True when the text begins with the header marker (exact, first byte).
bool HasFcHeaderMarker(std::string_view text);

// Reads the header fields of the file at path (or of `text` when fromText is
// set). Fields that are not found keep their values. A missing file changes
// nothing.
void ReadFcFileHeader(const std::string& path, bool fromText, std::string& text,
                      FcHeaderFields& fields);

// The trimmed genre field of an own book file; for a path whose extension is
// not "html0" the genre of the book's session.
std::string GetFcFileGenre(const core::BookSession& book, const std::string& path);

// Removes a leading own-file header (through its first ">").
void RemoveFcHeader(std::string& text);

// The file name part of a name stored in a book file (after the last "\", "/"
// or ":"), or empty when nothing usable remains ("", ".", "..", control
// characters), so that a stored name never leaves its target folder.
std::string SafeStoredFileName(std::string_view stored);

// Blanks (code 32 only) trimmed at both ends: the core's.
using core::TrimBlanks;

}  // namespace bookdoc

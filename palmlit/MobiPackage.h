#pragma once
// The OEB package the MobiPocket publisher compiles, shared by the Palm and
// eBookMan exports: "mobitmp.opf" naming the book (title, author and the
// identifier its unique-identifier points at) and listing "mobitmp.htm" and
// every picture it shows, the optional cover page, and the book name written
// into the made book.
#include <string>
#include <vector>

namespace palmlit {

// The Palm package carries an empty x-metadata block and the short date; the
// eBookMan one has no x-metadata and the date with the time.
enum class MobiPackageVariant { Palm, Franklin };

// The book's title and author as the package names them (byte strings of the
// ANSI code page); empty ones stand as "untitled" and "unknown". The book's
// language code ("ru", "en"), which the made book carries as its locale; ""
// names none (MobiWritePackage takes the current book's).
struct MobiPackageNames {
    std::string Title, Author;
    std::string Language = {};
};

// The package file's one line of text, with the pictures (file names beside
// the package) in its manifest; the cover, when one of them, listed as the
// cover picture, which the made book's header points at.
std::string MobiPackageText(MobiPackageVariant variant, const MobiPackageNames& names,
                            const std::vector<std::string>& pictures = {},
                            const std::string& cover = {});
// The cover page "cover.htm" showing "cover.png".
std::string MobiCoverPageText();
// The package with the cover page, its spine reference put first, and the
// cover picture, which takes the place of a cover the book held.
std::string MobiPackageWithCover(const std::string& package);
// The pictures a content document shows, once each, in order.
std::vector<std::string> MobiDocumentPictures(const std::string& html);
// The book's own cover in a content document: a picture it shows before its
// first heading, as a book's cover stands ("" : none).
std::string MobiDocumentCover(const std::string& html);

// Writes "mobitmp.opf" into the folder, listing the pictures of the folder's
// "mobitmp.htm" and its cover, and naming the current book's language when
// the names give none.
bool MobiWritePackage(const std::string& folder, MobiPackageVariant variant,
                      const MobiPackageNames& names);
// Writes "cover.htm" into the folder and adds it to the folder's package;
// "cover.png" must already be there.
bool MobiAddCoverPage(const std::string& folder);

// The made book's database name is the 32-byte field at its start: the name
// goes there only while the field is all zero and the name fits; otherwise
// the book stays as made (false).
bool PutMobiBookName(std::string& book, const std::string& name);

}  // namespace palmlit

#pragma once
// The OEB package the MobiPocket publisher compiles, shared by the Palm and
// eBookMan exports: "mobitmp.opf" naming "mobitmp.htm", the optional cover
// page, and the book name written into the made book.
#include <string>

namespace palmlit {

// The Palm package carries an empty x-metadata block and the short date; the
// eBookMan one has no x-metadata and the date with the time.
enum class MobiPackageVariant { Palm, Franklin };

// The package file's one line of text.
std::string MobiPackageText(MobiPackageVariant variant);
// The cover page "cover.htm" showing "cover.png".
std::string MobiCoverPageText();
// The package with the cover item and its spine reference put first.
std::string MobiPackageWithCover(const std::string& package);

// Writes "mobitmp.opf" into the folder.
bool MobiWritePackage(const std::string& folder, MobiPackageVariant variant);
// Writes "cover.htm" into the folder and adds it to the folder's package;
// "cover.png" must already be there.
bool MobiAddCoverPage(const std::string& folder);

// The made book's database name is the 32-byte field at its start: the name
// goes there only while the field is all zero and the name fits; otherwise
// the book stays as made (false).
bool PutMobiBookName(std::string& book, const std::string& name);

}  // namespace palmlit

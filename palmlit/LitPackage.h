#pragma once
// The OEB package that the LIT compiler takes: the book body rewritten into
// the markup the compiler accepts (tags in lower case, every attribute value
// in double quotes, pictures as numbered PNG files, headings centred, page
// breaks as a class), the cover and library images, and tmp.opf with the
// title, author, manifest, spine and guide. Everything lies in TmpOut.
#include <string>
#include <vector>

namespace palmlit {

// What the window hands the package writer (byte strings of the ANSI code
// page, program paths).
struct LitPackageRequest {
    std::string Title = {};
    std::string Author = {};
    bool PocketPc = false;
    std::string CoverPicturePath = {};  // "" for none
};

// The body rewritten in place; tmp.opf, the pictures and the covers written.
void LitPrepareHtml(std::string& body, bool removeEmptyLines, const LitPackageRequest& request);

// The picture that one IMG tag names as the PNG file `fileName` in TmpOut,
// and the tag that shows it; "" when the picture is missing or cannot be
// converted.
std::string LitArrangePictures(const std::string& tag, const std::string& fileName, bool pocketPc);

// A title or author as an OEB package holds it: trimmed, the default for an
// empty one, XML's special characters escaped, ASCII only (every other
// character as its reference, whatever the package declares).
std::string OebMetadataText(const std::string& box, const char* empty);

// --- the phases, for the tests ---

// Tag and attribute names in lower case, every value once in double quotes,
// as written otherwise. A tag without "=" is lower-cased whole.
std::string LitNormaliseTag(const std::string& tag);

// The tag pass: pictures become "Picture<N>.png" (their manifest items are
// appended to `pictureItems`), other tags are normalised, the text between
// tags is kept. A body without "<" comes back as it was.
std::string LitTagPass(const std::string& body, bool pocketPc,
                       std::vector<std::string>& pictureItems);

// Empty lines, tag renames, removals, headings and page breaks.
void LitArrangeTags(std::string& body, bool removeEmptyLines);

// The four cover images the package carries, in manifest order.
struct LitCoverFlags {
    bool CoverPC = false, ThumbPC = false, CoverPocket = false, ThumbPocket = false;
};
LitCoverFlags MakeLitCovers(const LitPackageRequest& request);

std::string LitPackageText(const LitPackageRequest& request, const LitCoverFlags& covers,
                           const std::vector<std::string>& pictureItems);

}  // namespace palmlit

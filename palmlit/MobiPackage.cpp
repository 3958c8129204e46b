/*
 * Builds the OEB package text that describes a book to the publisher, and patches the made book's
 * name field. MobiWritePackage reads the folder's content document, collects its pictures and its
 * cover, and passes them to MobiPackageText, which joins everything into one line.
 * MobiAddCoverPage then rereads that package and edits it by plain text search, so it has to run
 * after MobiWritePackage and depends on the exact spelling and spacing written there. The content
 * document and its pictures must be in the folder first.
 */
#include "palmlit/MobiPackage.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "palmlit/LitPackage.h"
#include "textlib/HtmlTags.h"
#include "textlib/LanguageDetect.h"

namespace palmlit {
namespace {

constexpr size_t MobiNameFieldBytes = 32;
// MobiPackageWithCover searches for this same run of spaces after <manifest> and <spine>, so a
// change of spacing in the package text has to go through this constant.
const std::string MobiPackageIndent(8, ' ');
const std::string MobiCoverPicture = "cover.png";
// The id that marks the cover picture. Only one manifest item may hold it, which is why
// MobiPackageWithCover renames an earlier holder.
const std::string MobiCoverItemId = "cover-image";

// One number for one book: its names and the moment it was made.
std::string MobiIdentifier(const MobiPackageNames& names) {
    uint64_t h = 1469598103934665603ull;
    // The \x1F between the parts keeps "ab" by "c" apart from "a" by "bc". The time text makes the
    // number differ when the same book is made at another moment.
    for (unsigned char c : names.Title + '\x1F' + names.Author + '\x1F' + core::DateTimeText())
        h = (h ^ c) * 1099511628211ull;
    static const char* digits = "0123456789abcdef";
    std::string id = "urn:foliocrafter:";
    // Sixteen hex digits, highest four bits first (shift 60, 56, down to 0), so leading zeros are
    // kept and the length is fixed.
    for (int shift = 60; shift >= 0; shift -= 4) id += digits[(h >> shift) & 15];
    return id;
}

std::string MobiMetadata(const MobiPackageNames& names) {
    // Without a language the whole element is left out instead of standing empty.
    const std::string language = names.Language.empty() ? ""
                                                        : MobiPackageIndent + "<dc:Language>" +
                                                              names.Language + "</dc:Language>";
    return MobiPackageIndent + "<dc:Title>" + OebMetadataText(names.Title, "untitled") +
           "</dc:Title>" + MobiPackageIndent + "<dc:Creator>" +
           OebMetadataText(names.Author, "unknown") + "</dc:Creator>" + language +
           MobiPackageIndent + "<dc:Identifier id=\"uid\">" + MobiIdentifier(names) +
           "</dc:Identifier>";
}

std::string MobiPictureItem(const std::string& id, const std::string& file) {
    return "<item id=\"" + id + "\" href=\"" + file + "\" media-type=\"image/png\"/>";
}

// The id is the file name without its extension, so "im__3.png" gets "im__3". MobiPackageWithCover
// uses the same rule when it gives a former cover its ordinary id back.
std::string MobiPictureId(const std::string& file) {
    return core::FileOperation(core::FaFileNameNoExtension, file);
}

std::string MobiPictureItems(const std::vector<std::string>& pictures, const std::string& cover) {
    std::string items;
    for (const std::string& p : pictures)
        items += MobiPictureItem(p == cover ? MobiCoverItemId : MobiPictureId(p), p);
    return items;
}

// The src of the picture tag at `at` ("" when the tag does not close).
std::string MobiPictureSource(const std::string& html, size_t at) {
    const size_t end = html.find('>', at);
    if (end == std::string::npos) return "";
    return textlib::GetAttributeValue(html.substr(at, end + 1 - at), "src", false);
}

}  // namespace

std::string MobiPackageText(MobiPackageVariant variant, const MobiPackageNames& names,
                            const std::vector<std::string>& pictures, const std::string& cover) {
    const bool palm = variant == MobiPackageVariant::Palm;
    std::string text =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"
        "<package unique-identifier=\"uid\">"
        "     <metadata>" +
        MobiPackageIndent +
        "<dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\" "
        "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\">" +
        MobiMetadata(names) + MobiPackageIndent + "<dc:Date>" +
        (palm ? core::ShortDateText() : core::DateTimeText()) + "</dc:Date>" + MobiPackageIndent +
        "</dc-metadata>";
    if (palm) text += "<x-metadata>" + MobiPackageIndent + "</x-metadata>";
    text +=
        "    </metadata>"
        "    <manifest>" +
        MobiPackageIndent +
        "<item id=\"aaaaaaaaa\" href=\"mobitmp.htm\" "
        "media-type=\"text/x-oeb1-document\"/>" +
        MobiPictureItems(pictures, cover) +
        "</manifest>"
        "    <spine>" +
        MobiPackageIndent +
        "<itemref idref=\"aaaaaaaaa\"/></spine>"
        "    <tours>    </tours>    <guide>    </guide>"
        "</package>";
    return text;
}

std::string MobiCoverPageText() {
    return "<html>\r\n<head>\r\n</head>\r\n<body>\r\n\r\n<div align=\"center\">\r\n"
           "<img src=\"cover.png\">\r\n</div>\r\n\r\n</body>\r\n</html>";
}

// The order matters. The book's own cover must lose the cover id before the new items go in at the
// front of the manifest; otherwise the search would find the new "cover.png" item and rename that
// one. For example, an item with id "cover-image" and href "im__1.png" becomes id "im__1", and
// then "cover.png" takes the freed id. The picture itself stays listed, since the book still shows
// it.
std::string MobiPackageWithCover(const std::string& package) {
    std::string text = package;
    const std::string held = "<item id=\"" + MobiCoverItemId + "\" href=\"";
    if (const size_t at = text.find(held); at != std::string::npos) {
        const size_t href = at + held.size();
        const std::string file = text.substr(href, text.find('"', href) - href);
        text.replace(at, held.size(), "<item id=\"" + MobiPictureId(file) + "\" href=\"");
    }
    text = core::ReplaceText(
        text, "<manifest>" + MobiPackageIndent,
        "<manifest>" + MobiPackageIndent +
            "<item id=\"cover\" href=\"cover.htm\" media-type=\"text/x-oeb1-document\"/>" +
            MobiPictureItem(MobiCoverItemId, MobiCoverPicture));
    // The cover page goes ahead of the book's itemref, because the spine gives the reading order.
    return core::ReplaceText(text, "<spine>" + MobiPackageIndent,
                             "<spine>" + MobiPackageIndent + "<itemref idref=\"cover\"/>");
}

std::vector<std::string> MobiDocumentPictures(const std::string& html) {
    std::vector<std::string> pictures;
    for (size_t at = core::FindNoCaseAscii(html, "<IMG "); at != std::string::npos;
         at = core::FindNoCaseAscii(html, "<IMG ", at + 1)) {
        // With no '>' after this tag, no later tag can close either, so the search ends here.
        if (html.find('>', at) == std::string::npos) break;
        const std::string src = MobiPictureSource(html, at);
        // A picture shown twice must give one manifest item, as two would share an id. The list is
        // searched in full so that the order of first appearance is kept.
        if (!src.empty() && std::find(pictures.begin(), pictures.end(), src) == pictures.end())
            pictures.push_back(src);
    }
    return pictures;
}

std::string MobiDocumentCover(const std::string& html) {
    const size_t heading = core::FindNoCaseAscii(html, "<H2");
    const size_t picture = core::FindNoCaseAscii(html, "<IMG ");
    // npos is the largest size_t, so a document without pictures also fails this test as soon as
    // it has a heading. With a picture at 40 and the first heading at 200 the picture is the
    // cover; without a heading there is none.
    if (heading == std::string::npos || picture > heading) return "";
    return MobiPictureSource(html, picture);
}

bool MobiWritePackage(const std::string& folder, MobiPackageVariant variant,
                      const MobiPackageNames& names) {
    const std::string document = core::ReadWholeFile(core::JoinPath(folder, "mobitmp.htm"));
    std::vector<std::string> pictures;
    // Only pictures whose files stand in the folder are listed, so the manifest names nothing that
    // is absent. A cover without its file therefore marks no item.
    for (const std::string& p : MobiDocumentPictures(document))
        if (core::FileExists(core::JoinPath(folder, p))) pictures.push_back(p);
    MobiPackageNames named = names;
    // Detection reads the current book file, not the folder's document, and a language given by
    // the caller wins over it.
    if (named.Language.empty())
        named.Language = textlib::DetectBookLanguageCode(core::CurrentBookFile());
    return core::WriteWholeFile(
        core::JoinPath(folder, "mobitmp.opf"),
        MobiPackageText(variant, named, pictures, MobiDocumentCover(document)));
}

bool MobiAddCoverPage(const std::string& folder) {
    const std::string package = core::JoinPath(folder, "mobitmp.opf");
    // The page is written first; if that fails, the package is left without a reference to it.
    return core::WriteWholeFile(core::JoinPath(folder, "cover.htm"), MobiCoverPageText()) &&
           core::WriteWholeFile(package, MobiPackageWithCover(core::ReadWholeFile(package)));
}

bool PutMobiBookName(std::string& book, const std::string& name) {
    if (name.empty() || name.size() > MobiNameFieldBytes || book.size() < MobiNameFieldBytes)
        return false;
    // An entirely zero book gives npos here, which is not below 32, so it counts as an unused
    // field. One nonzero byte among the first 32 means the field is taken.
    if (book.find_first_not_of('\0') < MobiNameFieldBytes) return false;
    // As many bytes go out as come in, so the book's length and the offsets after the field stay
    // the same, and the rest of the field stays zero.
    book.replace(0, name.size(), name);
    return true;
}

}  // namespace palmlit

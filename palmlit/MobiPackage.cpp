#include "palmlit/MobiPackage.h"

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"

namespace palmlit {
namespace {

constexpr size_t MobiNameFieldBytes = 32;
const std::string MobiPackageIndent(8, ' ');

}  // namespace

std::string MobiPackageText(MobiPackageVariant variant) {
    const bool palm = variant == MobiPackageVariant::Palm;
    std::string text =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"
        "<package unique-identifier=\"uid\">"
        "     <metadata>" +
        MobiPackageIndent +
        "<dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\" "
        "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\">" +
        MobiPackageIndent + "<dc:Date>" + (palm ? core::ShortDateText() : core::DateTimeText()) +
        "</dc:Date>" + MobiPackageIndent + "</dc-metadata>";
    if (palm) text += "<x-metadata>" + MobiPackageIndent + "</x-metadata>";
    text +=
        "    </metadata>"
        "    <manifest>" +
        MobiPackageIndent +
        "<item id=\"aaaaaaaaa\" href=\"mobitmp.htm\" "
        "media-type=\"text/x-oeb1-document\"/></manifest>"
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

std::string MobiPackageWithCover(const std::string& package) {
    std::string text = core::ReplaceText(
        package, "<manifest>" + MobiPackageIndent,
        "<manifest>" + MobiPackageIndent +
            "<item id=\"cover\" href=\"cover.htm\" media-type=\"text/x-oeb1-document\"/>");
    return core::ReplaceText(text, "<spine>" + MobiPackageIndent,
                             "<spine>" + MobiPackageIndent + "<itemref idref=\"cover\"/>");
}

bool MobiWritePackage(const std::string& folder, MobiPackageVariant variant) {
    return core::WriteWholeFile(core::JoinPath(folder, "mobitmp.opf"), MobiPackageText(variant));
}

bool MobiAddCoverPage(const std::string& folder) {
    const std::string package = core::JoinPath(folder, "mobitmp.opf");
    return core::WriteWholeFile(core::JoinPath(folder, "cover.htm"), MobiCoverPageText()) &&
           core::WriteWholeFile(package, MobiPackageWithCover(core::ReadWholeFile(package)));
}

bool PutMobiBookName(std::string& book, const std::string& name) {
    if (name.empty() || name.size() > MobiNameFieldBytes || book.size() < MobiNameFieldBytes)
        return false;
    if (book.find_first_not_of('\0') < MobiNameFieldBytes) return false;
    book.replace(0, name.size(), name);
    return true;
}

}  // namespace palmlit

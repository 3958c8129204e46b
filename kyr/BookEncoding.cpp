/*
 * Decides which code page a book's bytes are in and converts them to UTF-8. DetectInputEncoding
 * fills an EncodingRecord, and BookBytesToUtf8 later decodes by its DocCodePage alone.
 * SourceEncoding keeps the declared name separately, because saving under "original" starts from
 * it.
 */
#include "kyr/BookEncoding.h"

#include "core/Paths.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStrings.h"
#include "platform/html/Codec.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"

namespace kyr {

namespace {

bool IsKnownEncoding(const std::string& name) {
    return ReadableCodePage(name) != 0;
}

// A name Kyr reads as windows-1251 without knowing it, or a single-byte page
// over text that is UTF-8 (its letters then show as pairs of others).
std::string EncodingFault(const std::string& bytes, const EncodingRecord& record, bool declared) {
    const std::string& name = record.SourceEncoding;
    // Tested first, because an unknown name has been given page 1251 and would otherwise be judged
    // as a single-byte page.
    if (!IsKnownEncoding(name)) return Msg(KyrMsg::UnknownEncoding, core::Utf8Text(name));
    // UTF-8 declared over other bytes the parser finds itself.
    if (record.DocCodePage == 65001 || record.DocCodePage == 1200 || !textlib::IsUtf8Text(bytes))
        return "";
    return declared ? Msg(KyrMsg::DeclaredButUtf8, name) : Msg(KyrMsg::UndeclaredButUtf8);
}

}  // namespace

int32_t ReadableCodePage(const std::string& name) {
    if (name == "unicode") return winapi::Utf16CodePage;
    // The code-page table every reader of the suite's books uses.
    const int page = html::CodePageFromCharset(name);
    // A page that the table knows but the system has not installed also counts as unreadable.
    return page != 0 && winapi::IsCodePageInstalled(page) ? page : 0;
}

// The 0 for "unicode" makes BuildXmlDeclaration fall back to UTF-8, so a UTF-16 book is saved as
// UTF-8.
int32_t WritableCodePage(const std::string& name) {
    const int32_t page = ReadableCodePage(name);
    return page == winapi::Utf16CodePage ? 0 : page;
}

EncodingRecord DetectInputEncoding(const std::string& bytes, const std::string& inputEncoding) {
    EncodingRecord record;
    // Comes before everything else, so UTF-16 text is read as such whatever inputEncoding says.
    if (textlib::IsUnicodeText(bytes)) {
        record.DocXmlDeclaration = "<?xml version=\"1.0\" encoding=\"unicode\"?>";
        record.DocCodePage = 1200;
        record.SourceEncoding = "unicode";
        return record;
    }
    bool declared = false;
    const size_t p = bytes.find("<?xml");
    const size_t q = p == std::string::npos ? p : bytes.find('>', p);
    if (q != std::string::npos) {
        const std::string declaration = bytes.substr(p, q - p + 1);
        if (!IsBlankText(declaration, false)) {
            record.DocXmlDeclaration = core::LowerAnsi(declaration);
            const std::string name =
                core::LowerAnsi(GetTagAttributeValue(declaration, "encoding", false));
            // A declaration that names no encoding keeps the record's windows-1251 defaults and
            // counts as undeclared.
            if (!IsBlankText(name, false)) {
                record.SourceEncoding = name;
                const int32_t readable = ReadableCodePage(name);
                // An unreadable name stays in SourceEncoding, where the fault message and the save
                // need it, while the bytes are read as 1251.
                record.DocCodePage = readable != 0 ? readable : 1251;
                declared = true;
            }
        }
    }
    // The setting replaces only the code page; SourceEncoding still holds the book's own name, and
    // Fault stays empty.
    if (inputEncoding != "original")
        record.DocCodePage = EncodingNameToCodePage(core::LowerAnsi(inputEncoding));
    else
        record.Fault = EncodingFault(bytes, record, declared);
    return record;
}

std::string BookBytesToUtf8(const std::string& bytes, const EncodingRecord& record) {
    std::string text = bytes;
    if (record.DocCodePage == 1200) {
        textlib::Utf16ToCodePage(text, 65001);
    } else if (record.DocCodePage == 65001) {
        // The bytes are UTF-8 already, so only a leading byte-order mark has to go.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    } else {
        textlib::CodePageToUtf8(text, record.DocCodePage);
    }
    return text;
}

}  // namespace kyr

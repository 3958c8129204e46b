#include "kyr/BookEncoding.h"

#include "core/Paths.h"
#include "kyr/KyrStrings.h"
#include "textlib/CodePageConversions.h"

namespace kyr {

EncodingRecord DetectInputEncoding(const std::string& bytes, const std::string& inputEncoding) {
    EncodingRecord record;
    if (textlib::IsUnicodeText(bytes)) {
        record.DocXmlDeclaration = "<?xml version=\"1.0\" encoding=\"unicode\"?>";
        record.DocCodePage = 1200;
        record.SourceEncoding = "unicode";
        return record;
    }
    const size_t p = bytes.find("<?xml");
    const size_t q = p == std::string::npos ? p : bytes.find('>', p);
    if (q != std::string::npos) {
        const std::string declaration = bytes.substr(p, q - p + 1);
        if (!IsBlankText(declaration, false)) {
            record.DocXmlDeclaration = core::LowerAnsi(declaration);
            const std::string name =
                core::LowerAnsi(GetTagAttributeValue(declaration, "encoding", false));
            if (!IsBlankText(name, false)) {
                record.SourceEncoding = name;
                record.DocCodePage = EncodingNameToCodePage(name);
            }
        }
    }
    if (inputEncoding != "original")
        record.DocCodePage = EncodingNameToCodePage(core::LowerAnsi(inputEncoding));
    return record;
}

std::string BookBytesToUtf8(const std::string& bytes, const EncodingRecord& record) {
    std::string text = bytes;
    if (record.DocCodePage == 1200) {
        textlib::Utf16ToCodePage(text, 65001);
    } else if (record.DocCodePage == 65001) {
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    } else {
        textlib::CodePageToUtf8(text, record.DocCodePage);
    }
    return text;
}

}  // namespace kyr

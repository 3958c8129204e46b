#include "kyr/BookText.h"

#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "textlib/HtmlTags.h"

namespace kyr {
namespace {

inline constexpr const char* ProgramName = "Kyr";
inline constexpr const char* AuthorTemplate =
    "<author><first-name></first-name><last-name></last-name></author>";
inline constexpr const char* TailTemplate = "<date></date><id></id><version>1.0</version>";
inline constexpr const char* RootEnd = "</VuviderBook>";

void ReportBadBinaryPart(bool preview) {
    if (preview)
        Hooks().ShowBlankPage("Cannot open file: bad binary part", "", "ParseError.wav", false,
                              true);
    else
        Hooks().ShowBlankPage("Kyr", "cannot open file: bad binary part", "ParseError.wav", false,
                              false);
    core::MsgInfo("Cannot load file: bad binary part", "Kyr");
}

// What followed the resources, without the root's end tag; "" when nothing
// else was there.
std::string KeptTail(std::string tail) {
    const size_t end = tail.rfind(RootEnd);
    if (end != std::string::npos) tail.erase(end, std::char_traits<char>::length(RootEnd));
    return IsBlankText(tail, false) ? "" : core::TrimBlanks(tail);
}

std::string ProgramUsedElement(const std::string& inner) {
    return "<program-used>" + inner + "</program-used>";
}

// An existing entry gets the program's name appended; true when there was one.
bool ExtendProgramUsed(std::string& text) {
    int32_t start = 1, end = 0;
    std::string element, inner;
    textlib::GetHtmlElement(text, "<program-used>", "</program-used>", start, end, element, inner,
                            true, true, false, false);
    if (element.empty()) return false;
    std::string used = inner;
    used = core::TrimBlanks(CollapseRepeatedString(used, " ", "", true));
    if (core::FindText(used, ProgramName, 1, 1) != 0) return true;
    std::string extended = used + ", " + ProgramName;
    extended = core::TrimBlanks(CollapseRepeatedString(extended, ",", "", true));
    text = core::ReplaceText(text, element, ProgramUsedElement(extended), 0, 1);
    return true;
}

}  // namespace

bool DetachBinaryPart(std::string& text, bool preview) {
    if (!preview) Kyr().BinaryPart.clear();
    const size_t p = text.find("<binary");
    if (p == std::string::npos) return true;
    const size_t q = text.rfind("</binary>");
    if (q == std::string::npos || q <= p) {
        ReportBadBinaryPart(preview);
        return false;
    }
    const size_t after = q + 9;
    if (!preview) Kyr().BinaryPart = text.substr(p, after - p);
    const std::string tail = KeptTail(text.substr(after));
    text.resize(p);
    text += tail + RootEnd;
    return true;
}

void ConvertFb2TextToUtf8(std::string& text) {
    ConvertFb2TextToUtf8(text, Kyr().Encoding);
}

void ConvertFb2TextToUtf8(std::string& text, const EncodingRecord& record) {
    Kyr().HadNumericReferences = "False";
    text = BookBytesToUtf8(text, record);
}

void AddProgramUsedToDescription(std::string& text) {
    if (ExtendProgramUsed(text)) return;
    const std::string programUsed = ProgramUsedElement(ProgramName);
    int32_t start = 1, end = 0;
    std::string element, inner;
    textlib::GetHtmlElement(text, "<document-info>", "</document-info>", start, end, element, inner,
                            true, true, false, false);
    if (!element.empty()) {
        const size_t info = text.find("<document-info>");
        const size_t author = text.find("</author>", info);
        if (author != std::string::npos)
            text.insert(author + 9, programUsed);
        else
            text = core::ReplaceText(text, "<document-info>",
                                     "<document-info>" + std::string(AuthorTemplate) + programUsed,
                                     0, 1);
        return;
    }
    const std::string documentInfo = "<document-info>" + std::string(AuthorTemplate) + programUsed +
                                     TailTemplate + "</document-info>";
    if (text.find("</title-info>") != std::string::npos) {
        text = core::ReplaceText(text, "</title-info>", "</title-info>" + documentInfo, 0, 1);
        return;
    }
    text = core::ReplaceText(
        text, "<description>",
        "<description><title-info>" + std::string(AuthorTemplate) + "</title-info>" + documentInfo,
        0, 1);
}

}  // namespace kyr

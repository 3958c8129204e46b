/*
 * Prepares a book's raw text by searching and editing one string in place; no tree is parsed, so
 * most steps match tags by their exact spelling. The resources cut out go to the shared
 * Kyr().BinaryPart, and the one-argument conversion reads the shared Kyr().Encoding, which must
 * therefore describe this book before it is called. The description step tries the smallest change
 * first and builds missing blocks only when there is nothing to extend.
 */
#include "kyr/BookText.h"

#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "kyr/KyrMessages.h"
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

// Only tells the user; stopping the load is left to the caller, which gets false from
// DetachBinaryPart.
void ReportBadBinaryPart(bool preview) {
    if (preview)
        KyrWindows()->ShowBlankPage(Say(KyrText::CannotOpenBadBinaryCaption), "", "ParseError.wav",
                                    false, true);
    else
        KyrWindows()->ShowBlankPage("Kyr", Say(KyrText::CannotOpenBadBinary), "ParseError.wav",
                                    false, false);
    core::MsgInfo(Say(KyrText::CannotLoadBadBinary), "Kyr");
}

// What followed the resources: normally the root's own end tag, which the
// text keeps whatever the root is called; a text cut short after them gets
// the end tag of its root.
std::string KeptTail(const std::string& text, size_t after) {
    const size_t first = text.find_first_not_of(" \t\r\n", after);
    const size_t last = text.find_last_not_of(" \t\r\n");
    std::string tail =
        first == std::string::npos || last < first ? "" : text.substr(first, last - first + 1);
    // Needs the whole text, since the root's name is read from its beginning: with root
    // "FictionBook" and nothing after the last resource, the tail becomes "</FictionBook>".
    if (tail.find("</") == std::string::npos) tail += "</" + RootElementName(text) + ">";
    return tail;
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
    // Without an entry the text is untouched and the caller goes on to build one.
    if (element.empty()) return false;
    std::string used = inner;
    used = core::TrimBlanks(CollapseRepeatedString(used, " ", "", true));
    // A name already listed counts as done, so loading and saving a book repeatedly does not pile
    // up entries.
    if (core::FindText(used, ProgramName, 1, 1) != 0) return true;
    std::string extended = used + ", " + ProgramName;
    extended = core::TrimBlanks(CollapseRepeatedString(extended, ",", "", true));
    text = core::ReplaceText(text, element, ProgramUsedElement(extended), 0, 1);
    return true;
}

}  // namespace

std::string RootElementName(const std::string& text) {
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        const unsigned char first = lt + 1 < text.size() ? text[lt + 1] : 0;
        // Passes over the XML declaration, "<!" constructs, end tags and a "<" that ends the text,
        // so "<?xml ...?><FictionBook xmlns=...>" gives "FictionBook".
        if (first == '?' || first == '!' || first == '/' || first == 0) continue;
        const size_t end = text.find_first_of(" \t\r\n/>", lt + 1);
        return text.substr(lt + 1, (end == std::string::npos ? text.size() : end) - lt - 1);
    }
    return "VuviderBook";
}

size_t RootEndTagPosition(const std::string& text) {
    return text.rfind("</");
}

bool DetachBinaryPart(std::string& text, bool preview) {
    // Cleared before the search, so a book without resources does not inherit those of the
    // previous one; a preview leaves the loaded book's part alone.
    if (!preview) Kyr().BinaryPart.clear();
    const size_t p = text.find("<binary");
    if (p == std::string::npos) return true;
    const size_t q = text.rfind("</binary>");
    if (q == std::string::npos || q <= p) {
        ReportBadBinaryPart(preview);
        return false;
    }
    // Steps over the nine characters of "</binary>": found at 500, the cut ends at 509.
    const size_t after = q + 9;
    if (!preview) Kyr().BinaryPart = text.substr(p, after - p);
    // Must be taken before the resize, which discards everything from the first resource on.
    const std::string tail = KeptTail(text, after);
    text.resize(p);
    text += tail;
    return true;
}

void ConvertFb2TextToUtf8(std::string& text) {
    ConvertFb2TextToUtf8(text, Kyr().Encoding);
}

void ConvertFb2TextToUtf8(std::string& text, const EncodingRecord& record) {
    // This shared flag holds a word, not a bool, and is reset through either overload.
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
        // FB2 expects an author ahead of program-used, so the entry goes right behind an author's
        // end tag, or an empty author is supplied with it.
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
    // With no title-info to follow either, both blocks are put at the start of the description.
    text = core::ReplaceText(
        text, "<description>",
        "<description><title-info>" + std::string(AuthorTemplate) + "</title-info>" + documentInfo,
        0, 1);
}

}  // namespace kyr

/*
 * Decides which charset a page is to be read in. A name the page gives itself settles the matter;
 * only without one do the bytes go to the text detection, whose code page number becomes a charset
 * name. Charsets are compared by what the web engine makes of their labels, so two labels of one
 * charset do not count as different. The same comparison finds a page's entry in the list of
 * choices. Nothing is kept between calls.
 */
#include "shelfscope/PageCharset.h"

#include <cstdint>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CharsetDetection.h"

namespace shelfscope {
namespace {

// Where a page must name its charset to be read by it.
constexpr size_t MetaReach = 1024;

// The value after "charset=" in a text, without quotes; "" when none.
std::string CharsetParameter(const std::string& text) {
    // Positions found in the lower-case copy are used in the original, so both must have the same
    // length; the value keeps its own case. From "text/html; charset="KOI8-R"" comes KOI8-R.
    const std::string lower = core::LowerAscii(text);
    const size_t at = lower.find("charset");
    if (at == std::string::npos) return "";
    size_t p = at + 7;
    while (p < text.size() && text[p] == ' ') ++p;
    // Only the first "charset" of the text is looked at; without an equals sign after it the text
    // names none.
    if (p >= text.size() || text[p] != '=') return "";
    ++p;
    while (p < text.size() && (text[p] == ' ' || text[p] == '"' || text[p] == '\'')) ++p;
    const size_t end = text.find_first_of(" \"';>/", p);
    return text.substr(p, end == std::string::npos ? std::string::npos : end - p);
}

std::string ByteOrderCharset(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return "UTF-8";
    if (bytes.rfind("\xFF\xFE", 0) == 0) return "UTF-16LE";
    if (bytes.rfind("\xFE\xFF", 0) == 0) return "UTF-16BE";
    return "";
}

// A charset named by a meta element of the page's start.
std::string MetaCharset(const std::string& bytes) {
    const std::string start = core::LowerAscii(bytes.substr(0, MetaReach));
    // A meta element without a charset, such as a viewport one, does not end the search. The name
    // found is in lower case, as the searched text is.
    for (size_t at = start.find("<meta"); at != std::string::npos;
         at = start.find("<meta", at + 5)) {
        const size_t end = start.find('>', at);
        const std::string charset = CharsetParameter(start.substr(at, end - at + 1));
        if (!charset.empty()) return charset;
    }
    return "";
}

bool HasHighByte(const std::string& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The charset the web engine reads a page labelled `charset` in: a page
// labelled Latin-1 (or ASCII) is read as Windows-1252, and a charset has
// several labels.
std::string EngineReading(const std::string& charset) {
    const std::string lower = core::LowerAscii(charset);
    if (lower == "iso-8859-1" || lower == "latin1" || lower == "us-ascii") return "windows-1252";
    if (lower == "cp866" || lower == "866" || lower == "csibm866") return "ibm866";
    if (lower == "cp1251" || lower == "x-cp1251") return "windows-1251";
    if (lower == "cp1250" || lower == "x-cp1250") return "windows-1250";
    if (lower == "utf8") return "utf-8";
    return lower;
}

// The engine reads only the charsets of the web's own list; the DOS page
// of Central Europe is none of them.
bool EngineReads(const std::string& charset) {
    return core::LowerAscii(charset) != "ibm852";
}

}  // namespace

std::string DeclaredPageCharset(const std::string& contentType, const std::string& bytes) {
    // The first source that gives a name wins: a byte-order mark overrides the header, and the
    // header overrides the meta element.
    if (std::string bom = ByteOrderCharset(bytes); !bom.empty()) return bom;
    if (std::string header = CharsetParameter(contentType); !header.empty()) return header;
    return MetaCharset(bytes);
}

std::string DetectedPageCharset(const std::string& bytes) {
    if (!HasHighByte(bytes)) return "";
    switch (textlib::DetectTextCodePage(bytes)) {
        case winapi::Utf8CodePage:
            return "UTF-8";
        case winapi::Utf16CodePage:
            return "UTF-16LE";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 866:
            return "IBM866";
        case 28595:
            return "ISO-8859-5";
        case 10007:
            return "x-mac-cyrillic";
        case 1252:
            return "windows-1252";
        case 1250:
            return "windows-1250";
        case 28592:
            return "ISO-8859-2";
        // A code page without a case above, 1251 included, is read as windows-1251.
        default:
            return "windows-1251";
    }
}

std::string CharsetToReloadIn(const std::string& contentType, const std::string& bytes,
                              const std::string& shownCharset) {
    if (!DeclaredPageCharset(contentType, bytes).empty()) return "";
    const std::string detected = DetectedPageCharset(bytes);
    // A page shown as ISO-8859-1 and detected as windows-1252 stays as it is, since the engine
    // reads both as windows-1252. One shown as windows-1251 and detected as KOI8-R is to be loaded
    // again.
    if (detected.empty() || EngineReading(detected) == EngineReading(shownCharset)) return "";
    return detected;
}

std::vector<textlib::EncodingEntry> PageEncodingChoices() {
    std::vector<textlib::EncodingEntry> choices;
    // Positions in the result are those of this shortened list, not of the encoding table, so
    // ChoiceOfCharset needs the same list the menu was built from.
    for (const textlib::EncodingEntry& e : textlib::EncodingTable())
        if (EngineReads(e.Charset)) choices.push_back(e);
    return choices;
}

int ChoiceOfCharset(const std::vector<textlib::EncodingEntry>& choices,
                    const std::string& charset) {
    const std::string lower = core::LowerAscii(charset);
    // An exact name goes before an equivalent one, so a choice that merely reads alike cannot hide
    // the entry of that name. "cp1251" has to wait for the second pass, where it matches
    // windows-1251.
    for (size_t i = 0; i < choices.size(); ++i)
        if (core::LowerAscii(choices[i].Charset) == lower) return static_cast<int>(i);
    for (size_t i = 0; i < choices.size(); ++i)
        if (EngineReading(choices[i].Charset) == EngineReading(charset)) return static_cast<int>(i);
    return -1;
}

}  // namespace shelfscope

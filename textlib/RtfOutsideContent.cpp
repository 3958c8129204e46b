#include "textlib/RtfOutsideContent.h"

#include <algorithm>
#include <cctype>

#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"

namespace textlib {
namespace {

// The end of the group that opens at `open` (its "}"), or npos; escaped
// braces and backslashes are text.
size_t GroupEnd(const std::string& rtf, size_t open) {
    int depth = 0;
    for (size_t i = open; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// The instruction's words: control words, braces and the RTF escapes of a
// backslash undone.
std::string InstructionText(const std::string& group) {
    std::string out;
    for (size_t i = 0; i < group.size(); ++i) {
        const char c = group[i];
        if (c == '{' || c == '}') continue;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < group.size() && !std::isalpha(static_cast<unsigned char>(group[i + 1]))) {
            if (group[i + 1] != '*') out += group[i + 1];
            ++i;
            continue;
        }
        while (i + 1 < group.size() && std::isalnum(static_cast<unsigned char>(group[i + 1]))) ++i;
        if (i + 1 < group.size() && group[i + 1] == ' ') ++i;
    }
    return out;
}

struct Inclusion {
    bool Includes = false;  // a field that reads a file or another program's data
    bool Picture = false;
    // A link into another program's data (DDE, LINK) reaches beyond the
    // document whatever it names.
    bool OtherProgram = false;
    std::string Address;
};

// What a field's instruction includes, and from where.
Inclusion InclusionOf(const std::string& instruction) {
    std::string text = core::TrimBlanks(instruction);
    const size_t wordEnd = std::min(text.find_first_of(" \t\r\n\""), text.size());
    const std::string word = core::UpperAscii(text.substr(0, wordEnd));
    static const char* const including[] = {"INCLUDEPICTURE", "INCLUDETEXT", "INCLUDE", "IMPORT",
                                            "LINK",           "DDE",         "DDEAUTO"};
    Inclusion inclusion;
    inclusion.Includes = std::any_of(std::begin(including), std::end(including),
                                     [&](const char* w) { return word == w; });
    if (!inclusion.Includes) return inclusion;
    inclusion.Picture = word == "INCLUDEPICTURE";
    inclusion.OtherProgram = word == "DDE" || word == "DDEAUTO" || word == "LINK";
    std::string rest = core::TrimBlanks(text.substr(wordEnd));
    if (!rest.empty() && rest[0] == '"') {
        const size_t close = rest.find('"', 1);
        inclusion.Address = rest.substr(1, close == std::string::npos ? close : close - 1);
    } else {
        inclusion.Address = rest.substr(0, rest.find_first_of(" \t\r\n"));
    }
    return inclusion;
}

// The first bytes of a picture group's data: hex digits, or the bytes that
// follow \binN; control words and inner groups are no data.
std::string PictureStart(const std::string& group, size_t wanted) {
    std::string bytes;
    int nibble = -1;
    for (size_t i = 1; i < group.size() && bytes.size() < wanted; ++i) {
        const char c = group[i];
        if (c == '{') {
            i = GroupEnd(group, i);
            if (i == std::string::npos) break;
        } else if (c == '\\') {
            size_t end = i + 1;
            while (end < group.size() && std::isalpha(static_cast<unsigned char>(group[end])))
                ++end;
            const size_t digits = end;
            while (end < group.size() && std::isdigit(static_cast<unsigned char>(group[end])))
                ++end;
            if (group.compare(i + 1, digits - i - 1, "bin") == 0) {
                const size_t start = end < group.size() && group[end] == ' ' ? end + 1 : end;
                return group.substr(start,
                                    std::min(wanted, group.size() - std::min(start, group.size())));
            }
            i = end < group.size() && group[end] == ' ' ? end : end - 1;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            const int value =
                std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10;
            if (nibble < 0) {
                nibble = value;
            } else {
                bytes += static_cast<char>(nibble * 16 + value);
                nibble = -1;
            }
        }
    }
    return bytes;
}

// PostScript (plain or in its DOS wrapper) and PDF: the suite would hand
// them to an outside converter, and shows a blank frame without one.
bool IsPageDescription(const std::string& start) {
    return start.rfind("%!", 0) == 0 || start.rfind("%PDF", 0) == 0 ||
           start.rfind("\xC5\xD0\xD3\xC6", 0) == 0;
}

}  // namespace

std::vector<int> RemovePageDescriptionPictures(std::string& rtf) {
    std::vector<int> removed;
    int number = 0;
    std::string out;
    size_t copied = 0;
    for (size_t at = rtf.find("{\\pict"); at != std::string::npos;
         at = rtf.find("{\\pict", at + 1)) {
        if (at + 6 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[at + 6]))) continue;
        const size_t end = GroupEnd(rtf, at);
        if (end == std::string::npos) break;
        ++number;
        if (!IsPageDescription(PictureStart(rtf.substr(at, end + 1 - at), 8))) continue;
        removed.push_back(number);
        out.append(rtf, copied, at - copied);
        copied = end + 1;
        at = end;
    }
    if (copied == 0) return removed;
    out.append(rtf, copied, std::string::npos);
    rtf = std::move(out);
    return removed;
}

std::vector<std::string> RemoveOutsideFields(std::string& rtf) {
    std::vector<std::string> pictures;
    std::string out;
    size_t copied = 0;
    for (size_t at = rtf.find("\\fldinst"); at != std::string::npos;
         at = rtf.find("\\fldinst", at + 1)) {
        const size_t open = rtf.rfind('{', at);
        const size_t end = open == std::string::npos ? open : GroupEnd(rtf, open);
        if (end == std::string::npos || open < copied) continue;
        const Inclusion inclusion = InclusionOf(InstructionText(rtf.substr(at + 8, end - at - 8)));
        const bool own = !inclusion.OtherProgram && IsOwnAddress(inclusion.Address);
        if (!inclusion.Includes || own) continue;
        if (inclusion.Picture) pictures.push_back(inclusion.Address);
        out.append(rtf, copied, open - copied);
        copied = at = end + 1;
    }
    if (copied == 0) return pictures;
    out.append(rtf, copied, std::string::npos);
    rtf = std::move(out);
    return pictures;
}

}  // namespace textlib

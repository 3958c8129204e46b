#include "textlib/RtfOutsideContent.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>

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

// The bytes of a picture's data read to tell its kind: blank bytes before a
// signature do not hide it from a reader that looks past them.
constexpr size_t PictureStartBytes = 64;

// PostScript (plain or in its DOS wrapper) and PDF, also after blank bytes
// (or a byte-order mark): the suite would hand them to an outside converter,
// shows a blank frame without one, or refuses the whole document.
bool IsPageDescription(const std::string& start) {
    size_t at = start.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (at < start.size() &&
           std::string_view(" \t\r\n\f\v", 7).find(start[at]) != std::string_view::npos)
        ++at;
    const std::string_view data = std::string_view(start).substr(std::min(at, start.size()));
    return data.starts_with("%!") || data.starts_with("%PDF") ||
           std::string_view(start).starts_with("\xC5\xD0\xD3\xC6");
}

bool IsRtfBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next group at or after `from` whose first word is \pict (blanks may
// stand between its brace and the word, as readers take them); npos when
// there is none.
size_t NextPictureGroup(const std::string& rtf, size_t from) {
    for (size_t at = rtf.find('{', from); at != std::string::npos; at = rtf.find('{', at + 1)) {
        if (at > 0 && rtf[at - 1] == '\\') continue;
        size_t word = at + 1;
        while (word < rtf.size() && IsRtfBlank(rtf[word])) ++word;
        if (rtf.compare(word, 5, "\\pict") == 0 &&
            (word + 5 >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[word + 5]))))
            return at;
    }
    return std::string::npos;
}

// The kinds of picture whose data starts with no signature of its own.
bool KindWithoutSignature(const std::string& group) {
    for (const char* kind : {"\\macpict", "\\wbitmap", "\\pmmetafile"}) {
        const size_t at = group.find(kind);
        const size_t end = at + std::string_view(kind).size();
        if (at != std::string::npos &&
            (end >= group.size() || !std::isalpha(static_cast<unsigned char>(group[end]))))
            return true;
    }
    return false;
}

// A picture the suite reads by its data's signature: PNG, JPEG, GIF, BMP,
// TIFF, a metafile (WMF, placeable or not, EMF) or a device-independent
// bitmap. The suite refuses the whole document over a picture it cannot tell.
bool HasPictureSignature(std::string_view data) {
    static const std::string_view signatures[] = {{"\x89PNG", 4},
                                                  {"\xFF\xD8", 2},
                                                  {"GIF8", 4},
                                                  {"BM", 2},
                                                  {"II*\0", 4},
                                                  {"MM\0*", 4},
                                                  {"\xD7\xCD\xC6\x9A", 4},
                                                  {"\x01\0\x09\0", 4},
                                                  {"\x02\0\x09\0", 4},
                                                  {"\x01\0\0\0", 4},
                                                  {"\x28\0\0\0", 4},
                                                  {"\x0C\0\0\0", 4}};
    return std::any_of(std::begin(signatures), std::end(signatures),
                       [&](std::string_view s) { return data.starts_with(s); });
}

bool IsUnreadablePicture(const std::string& group, const std::string& start) {
    return IsPageDescription(start) ||
           (!KindWithoutSignature(group) && !HasPictureSignature(start));
}

// Where the groups of the alternates for other readers (\nonshppict) stand.
std::vector<std::pair<size_t, size_t>> AlternateGroups(const std::string& rtf) {
    std::vector<std::pair<size_t, size_t>> groups;
    for (size_t at = rtf.find("\\nonshppict"); at != std::string::npos;
         at = rtf.find("\\nonshppict", at + 1)) {
        const size_t open = rtf.rfind('{', at);
        const size_t end = open == std::string::npos ? open : GroupEnd(rtf, open);
        if (end != std::string::npos) groups.emplace_back(open, end);
    }
    return groups;
}

// The rich text without the picture groups that `goes` names (by the group's
// text and its first data bytes); the numbers of the pictures shown among
// them, from 1. A picture's alternate for other readers has no number of its
// own, and goes untold.
std::vector<int> RemovePictures(
    std::string& rtf, const std::function<bool(const std::string&, const std::string&)>& goes) {
    const std::vector<std::pair<size_t, size_t>> alternates = AlternateGroups(rtf);
    std::vector<int> removed;
    int number = 0;
    std::string out;
    size_t copied = 0;
    for (size_t at = NextPictureGroup(rtf, 0); at != std::string::npos;
         at = NextPictureGroup(rtf, at + 1)) {
        const size_t end = GroupEnd(rtf, at);
        if (end == std::string::npos) break;
        const bool alternate =
            std::any_of(alternates.begin(), alternates.end(),
                        [&](const auto& g) { return g.first < at && at < g.second; });
        if (!alternate) ++number;
        const std::string group = rtf.substr(at, end + 1 - at);
        if (!goes(group, PictureStart(group, PictureStartBytes))) continue;
        if (!alternate) removed.push_back(number);
        out.append(rtf, copied, at - copied);
        copied = end + 1;
        at = end;
    }
    if (copied == 0) return removed;
    out.append(rtf, copied, std::string::npos);
    rtf = std::move(out);
    return removed;
}

}  // namespace

std::vector<int> RemovePageDescriptionPictures(std::string& rtf) {
    return RemovePictures(
        rtf, [](const std::string&, const std::string& start) { return IsPageDescription(start); });
}

std::vector<int> RemoveUnreadablePictures(std::string& rtf) {
    return RemovePictures(rtf, IsUnreadablePicture);
}

std::vector<int> RemoveAllPictures(std::string& rtf) {
    return RemovePictures(rtf, [](const std::string&, const std::string&) { return true; });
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

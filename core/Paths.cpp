#include "core/Paths.h"

#include <sys/stat.h>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"
#include "platform/winapi/StringKit.h"

namespace core {

namespace {

bool HasHighByte(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// A program path keeps a letter of a name that the ANSI code page lacks as
// its reference, as book text keeps one; "&#38;" stands for an "&" that
// would otherwise begin a reference the name holds as it is written.
std::string NameOnDisk(std::string_view programName) {
    if (programName.find("&#") == std::string_view::npos) return winapi::AnsiToUtf8(programName);
    std::string utf8 = winapi::KeptReferencesToUtf8(programName, winapi::AnsiCodePage);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, 5, "&#38;") == 0) {
            out += '&';
            i += 4;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

// A UTF-8 name as a program name: "&" of what reads as a reference written
// "&#38;", each letter the ANSI code page lacks as its reference.
std::string ProgramName(std::string_view utf8) {
    std::string escaped;
    escaped.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        uint32_t number = 0;
        size_t length = 0;
        const bool reference =
            utf8.compare(i, 2, "&#") == 0 && winapi::ReadReference(utf8, i, number, length);
        escaped += reference ? std::string("&#38;") : std::string(1, utf8[i]);
    }
    return winapi::UnicodeToSingleByteWithReferences(escaped, winapi::Utf8CodePage,
                                                     winapi::AnsiCodePage);
}

bool EntryExists(const std::string& fsPath) {
    struct stat st;
    return lstat(fsPath.c_str(), &st) == 0;
}

// The file-system path of a program path whose UTF-8 form names nothing:
// each part that the file system holds in the program's own bytes (a name
// written in the system's code page) is taken so.
std::string PathWithNamesAsTheyStand(std::string_view programPath, std::string utf8) {
    std::string out;
    size_t from = 0;
    while (from <= programPath.size()) {
        size_t to = programPath.find_first_of("\\/", from);
        if (to == std::string_view::npos) to = programPath.size();
        const std::string_view part = programPath.substr(from, to - from);
        const std::string asText = NameOnDisk(part);
        const bool raw = HasHighByte(part) && !winapi::IsValidUtf8(part) &&
                         !EntryExists(out + asText) && EntryExists(out + std::string(part));
        if (!raw && !EntryExists(out + asText) && HasHighByte(part)) return utf8;
        out += raw ? std::string(part) : asText;
        if (to == programPath.size()) break;
        out += '/';
        from = to + 1;
    }
    return out;
}

}  // namespace

std::string ToFsPath(std::string_view programPath) {
    std::string out = NameOnDisk(programPath);
    for (char& c : out)
        if (c == '\\') c = '/';
    if (!HasHighByte(programPath) || EntryExists(out)) return out;
    return PathWithNamesAsTheyStand(programPath, std::move(out));
}

std::string FromFsPath(std::string_view fsPath) {
    // Each name is read as the file system holds it: one in bytes that are
    // no UTF-8 keeps them, so that the path names the same file again.
    std::string out;
    size_t from = 0;
    while (true) {
        size_t to = fsPath.find('/', from);
        if (to == std::string_view::npos) to = fsPath.size();
        const std::string_view part = fsPath.substr(from, to - from);
        out += winapi::IsValidUtf8(part) ? ProgramName(part) : std::string(part);
        if (to == fsPath.size()) break;
        out += '\\';
        from = to + 1;
    }
    return out;
}

std::string ShownPath(std::string_view programPath) {
    std::string out(programPath);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string ShownPathText(std::string_view programPath) {
    return NameOnDisk(ShownPath(programPath));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    // No folder is no folder: the name alone, never the name at the root.
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    while (!name.empty() && name.front() == '\\') name.remove_prefix(1);
    if (out.empty() || out.back() != '\\') out += '\\';
    out += name;
    return out;
}

std::string AnsiText(std::string_view utf8) {
    return winapi::Utf8ToAnsi(utf8);
}
std::string Utf8Text(std::string_view ansi) {
    return winapi::AnsiToUtf8(ansi);
}

std::string LowerAnsi(std::string_view text) {
    return winapi::LowerInCodePage(text, winapi::AnsiCodePage);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return winapi::EqualsFolded(a, b, winapi::LowerCaseTable(winapi::AnsiCodePage));
}

}  // namespace core

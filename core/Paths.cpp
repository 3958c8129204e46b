#include "core/Paths.h"

#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"

namespace core {

std::string ToFsPath(std::string_view programPath) {
    std::string out = winapi::AnsiToUtf8(programPath);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string FromFsPath(std::string_view fsPath) {
    std::string out = winapi::Utf8ToAnsi(fsPath);
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

std::string ShownPath(std::string_view programPath) {
    std::string out(programPath);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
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

#include "core/Paths.h"

#include "platform/winapi/CodePages.h"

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

std::string JoinPath(std::string_view folder, std::string_view name) {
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

namespace {
// Lower case of a Windows-1251 byte: ASCII, the Cyrillic capitals 192-223 and
// the letters with their own codes (Ё, Ђ, Ѓ ...).
unsigned char LowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDF) return c + 32;
    switch (c) {
        case 0xA8:
            return 0xB8;  // Ё
        case 0x80:
            return 0x90;
        case 0x81:
            return 0x83;
        case 0x8A:
            return 0x9A;
        case 0x8C:
            return 0x9C;
        case 0x8D:
            return 0x9D;
        case 0x8E:
            return 0x9E;
        case 0x8F:
            return 0x9F;
        case 0xA1:
            return 0xA2;
        case 0xA3:
            return 0xBC;
        case 0xA5:
            return 0xB4;
        case 0xAA:
            return 0xBA;
        case 0xAF:
            return 0xBF;
        case 0xB2:
            return 0xB3;
        case 0xBD:
            return 0xBE;
        default:
            return c;
    }
}
}  // namespace

std::string LowerAnsi(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerByte(static_cast<unsigned char>(a[i])) !=
            LowerByte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace core

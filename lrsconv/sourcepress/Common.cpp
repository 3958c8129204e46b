#include "lrsconv/sourcepress/Common.h"

#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/LargeMemory.h"

namespace sourcepress {

void FatalError(const std::string& message) {
    throw FatalErrorSignal{message};
}

ConverterState& State() {
    static ConverterState state;
    return state;
}

void ResetState() {
    std::ostream* out = State().Out;
    State() = ConverterState{};
    State().Out = out;
}

void Print(const std::string& text) {
    if (State().Out) {
        *State().Out << text;
        State().Out->flush();
    }
}

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
    winapi::AppendUtf8(out, cp);
}

}  // namespace

namespace {

// Writes one code point as UTF-8 at `out`; the bytes written.
size_t PutUtf8(char* out, uint32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

namespace {

// Calls put(code point) for each character of UTF-16LE bytes; a lone
// surrogate is U+FFFD.
template <typename Put>
void EachUtf16(std::string_view utf16, Put put) {
    size_t units = utf16.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = Get16(utf16, i * 2);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            uint32_t low = Get16(utf16, (i + 1) * 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        put(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
}

}  // namespace

std::string Utf16ToUtf8(std::string_view utf16) {
    // The whole source goes through here: one pass measures, the second
    // writes into a text of exactly that size.
    size_t size = 0;
    EachUtf16(utf16, [&](uint32_t cp) {
        size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    });
    std::string out;
    out.reserve(size);
    winapi::AdviseLargePages(out.data(), out.capacity());
    out.resize(size);
    size_t at = 0;
    EachUtf16(utf16, [&](uint32_t cp) { at += PutUtf8(&out[at], cp); });
    return out;
}

std::string Utf8ToUtf16(std::string_view utf8) {
    // At most two bytes out for each byte in: written in place, then cut to
    // the length used.
    std::string out(utf8.size() * 2, '\0');
    char* put = out.data();
    auto unit = [&put](uint32_t u) {
        *put++ = static_cast<char>(u & 0xFF);
        *put++ = static_cast<char>(u >> 8);
    };
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t c = static_cast<uint8_t>(utf8[i]);
        if (c < 0x80) {  // the common case, without the general path
            unit(c);
            ++i;
            continue;
        }
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c >= 0xC2 && c < 0xF5) {
            size_t need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            uint32_t value = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            bool ok = i + need <= utf8.size();
            for (size_t k = 1; ok && k < need; ++k) {
                uint8_t cc = static_cast<uint8_t>(utf8[i + k]);
                if ((cc & 0xC0) != 0x80) ok = false;
                value = (value << 6) | (cc & 0x3F);
            }
            if (ok) {
                cp = value;
                len = need;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
        i += len;
    }
    out.resize(static_cast<size_t>(put - out.data()));
    return out;
}

std::string DecodeEntities(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '&') {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t semi = text.find(';', i + 1);
        if (semi == std::string_view::npos || semi - i > 12) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::string_view name = text.substr(i + 1, semi - i - 1);
        bool done = true;
        if (name == "amp") {
            out.push_back('&');
        } else if (name == "lt") {
            out.push_back('<');
        } else if (name == "gt") {
            out.push_back('>');
        } else if (name == "quot") {
            out.push_back('"');
        } else if (name == "apos") {
            out.push_back('\'');
        } else if (name.size() >= 2 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            bool ok = !digits.empty();
            for (char d : digits) {
                int v = d >= '0' && d <= '9'          ? d - '0'
                        : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                      : -1;
                if (v < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + v;
            }
            if (ok && cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                AppendUtf8(out, cp);
            } else {
                done = false;
            }
        } else {
            done = false;
        }
        if (done) {
            i = semi + 1;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement) {
    if (sought.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(sought, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(replacement);
        pos = hit + sought.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int64_t LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (value < (int64_t{1} << 40)) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

bool ReadReferencedFile(const std::string& name, std::string& bytes) {
    namespace fs = std::filesystem;
    bytes.clear();
    if (name.empty()) return false;
    // The source may come from the other system with "\" separators.
    std::string relative = ReplaceAll(name, "\\", "/");
    fs::path given(relative);
    if (given.is_absolute() || given.has_root_name()) return false;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(
        State().SourceFolder.empty() ? fs::current_path(ec) : State().SourceFolder, ec);
    if (ec) return false;
    if (!base.has_filename()) base = base.parent_path();
    fs::path full = fs::weakly_canonical(base / given, ec);
    if (ec) return false;
    // Links included: the resolved file must still lie under the folder.
    auto b = base.begin();
    auto f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        if (f == full.end() || *b != *f) return false;
    }
    if (f == full.end() || !fs::is_regular_file(full, ec)) return false;
    // A named file goes into the book whole: the book file's limit bounds it.
    std::string message;
    return winapi::ReadInputFile(full.string(), winapi::MaxBookFileBytes, bytes, message);
}

}  // namespace sourcepress

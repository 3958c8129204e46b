/*
 * Keeps one state object for a conversion run and supplies helpers that work on it or on plain
 * text. After ResetState, the source view and source folder must be stored in the state: LineOf
 * measures positions against the view, and ReadReferencedFile resolves names against the folder.
 * Until then LineOf answers 0 and file names resolve against the current directory. FatalError
 * ends a run by exception, while the line lookup and file reader report failure through their
 * return values.
 */
#include "lrsconv/sourcepress/Common.h"

#include <algorithm>
#include <cstdint>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/UnicodeUnits.h"

namespace sourcepress {

void FatalError(const std::string& message) {
    throw FatalErrorSignal{message};
}

ConverterState& State() {
    static ConverterState state;
    return state;
}

// The output stream survives because callers set it before the run starts; without it Print would
// drop every line.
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

size_t LineOf(std::string_view part) {
    const std::string_view source = State().Source;
    // Compared as addresses: the part is a view into the source or not.
    const auto begin = reinterpret_cast<uintptr_t>(source.data());
    const auto at = reinterpret_cast<uintptr_t>(part.data());
    // A part starting exactly at the end still counts, so an empty view there gets a line number.
    if (source.empty() || at < begin || at > begin + source.size()) return 0;
    const size_t offset = at - begin;
    return 1 + static_cast<size_t>(std::count(
                   source.begin(), source.begin() + static_cast<ptrdiff_t>(offset), '\n'));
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
        // Text such as "a & b" may have its next semicolon far away, so only 11 characters may
        // stand between the two marks.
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
                // Checking before the multiplication keeps the value within 32 bits. The last
                // digit can still pass the limit, hence the second range check below. For "&#x41;"
                // the digits give 4 * 16 + 1 = 65, the letter A.
                if (v < 0 || cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + v;
            }
            if (ok && cp > 0 && cp <= 0x10FFFF && !winapi::IsSurrogate(cp)) {
                winapi::AppendUtf8(out, cp);
            } else {
                done = false;
            }
        } else {
            done = false;
        }
        if (done) {
            i = semi + 1;
        } else {
            // Only the ampersand is copied, so a reference inside the rejected stretch is still
            // found: "&foo&amp;" becomes "&foo&".
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

int64_t LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Further digits are skipped once the value reaches 2^40, so it stays below 2^44 and
        // cannot overflow.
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
    std::string relative = winapi::ReplaceAllCopy(name, "\\", "/");
    fs::path given(relative);
    // Joining an absolute path to the base would discard the base.
    if (given.is_absolute() || given.has_root_name()) return false;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(
        State().SourceFolder.empty() ? fs::current_path(ec) : State().SourceFolder, ec);
    if (ec) return false;
    // A trailing separator leaves an empty last component, which would match nothing in the file's
    // path.
    if (!base.has_filename()) base = base.parent_path();
    fs::path full = fs::weakly_canonical(base / given, ec);
    if (ec) return false;
    // Links included: the resolved file must still lie under the folder.
    auto b = base.begin();
    auto f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        // Whole components are compared, so "/books/ab/x" is not taken as lying under "/books/a".
        if (f == full.end() || *b != *f) return false;
    }
    if (f == full.end() || !fs::is_regular_file(full, ec)) return false;
    // A named file goes into the book whole: the book file's limit bounds it.
    std::string message;
    return winapi::ReadInputFile(full.string(), winapi::MaxBookFileBytes, bytes, message);
}

}  // namespace sourcepress

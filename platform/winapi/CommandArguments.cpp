/*
 * Brings program arguments from the user's locale character set to UTF-8 through iconv, with a
 * UTF-8 check and then Latin-1 as fallbacks for an argument that iconv cannot convert.
 */
#include "platform/winapi/CommandArguments.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>

#include "platform/winapi/CodePages.h"

namespace winapi {
namespace {

// `ok` false when iconv cannot take the character set or the bytes.
std::string Convert(std::string_view bytes, const std::string& charset, bool& ok) {
    ok = false;
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return "";
    std::string in(bytes), out(bytes.size() * 4 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t fromLeft = in.size(), toLeft = out.size();
    const size_t rc = iconv(cd, &from, &fromLeft, &to, &toLeft);
    iconv_close(cd);
    // Input left over counts as a failure too, so a partly converted argument is not returned.
    if (rc == static_cast<size_t>(-1) || fromLeft != 0) return "";
    out.resize(out.size() - toLeft);
    ok = true;
    return out;
}

}  // namespace

std::string UserLocaleCharset() {
    const char* own = std::setlocale(LC_CTYPE, nullptr);
    // Copied because the next setlocale call may overwrite the string it returned; the locale is
    // process-wide and has to be put back afterwards.
    const std::string kept = own ? own : "C";
    std::string charset = "UTF-8";
    if (std::setlocale(LC_CTYPE, "")) {
        if (const char* name = nl_langinfo(CODESET); name && *name) charset = name;
    }
    std::setlocale(LC_CTYPE, kept.c_str());
    return charset;
}

std::string ArgumentToUtf8(std::string_view bytes, const std::string& charset) {
    bool ok = false;
    std::string utf8 = Convert(bytes, charset, ok);
    if (ok) return utf8;
    constexpr int Latin1CodePage = 28591;
    // Latin-1 gives every byte a character, so this last resort still yields text.
    return IsValidUtf8(bytes) ? std::string(bytes) : SingleByteToUtf8(bytes, Latin1CodePage);
}

std::vector<std::string> ArgumentsToUtf8(int argc, char** argv, const std::string& charset) {
    std::vector<std::string> arguments;
    // Starts past the program name, so element 0 of the result is argv[1].
    for (int i = 1; i < argc; ++i) arguments.push_back(ArgumentToUtf8(argv[i], charset));
    return arguments;
}

}  // namespace winapi

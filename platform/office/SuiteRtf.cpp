/*
 * Makes an RTF text state its code page in three places: the header, the character set of its
 * fonts, and the fallback byte after each Unicode escape. AdaptSuiteRtf runs these steps in turn
 * on a copy, and returns the text unchanged for a code page that RtfCharsetOf does not list.
 */
#include "platform/office/SuiteRtf.h"

#include <cstdio>
#include <regex>

#include "platform/winapi/CodePages.h"

namespace office {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // replaced again. `what` must not be empty, as an empty string is found everywhere.
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + with.size()))
        text.replace(p, what.size(), with);
}

// "\rtf1\ansi" followed by the code page, unless the file names one.
void DeclareCodePage(std::string& rtf, int32_t codePage) {
    if (rtf.find("\\ansicpg") != std::string::npos) return;
    const std::string ansi = "\\rtf1\\ansi";
    const size_t at = rtf.find(ansi);
    if (at != std::string::npos)
        rtf.insert(at + ansi.size(), "\\ansicpg" + std::to_string(codePage));
}

// Each "\uN\'3f" gets the code page's byte of N as its stand-in.
std::string StandInBytes(const std::string& rtf, int32_t codePage) {
    // Only escapes whose fallback is \'3f, a question mark, match; other fallbacks stay.
    static const std::regex escape(R"(\\u(-?\d{1,6})\\'3f)");
    std::string out;
    out.reserve(rtf.size());
    auto from = rtf.cbegin();
    for (std::sregex_iterator it(rtf.begin(), rtf.end(), escape), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(from, m[0].first);
        from = m[0].second;
        long value = std::stol(m[1].str());
        // For example, -4000 becomes 61536.
        if (value < 0) value += 65536;  // the format's signed 16-bit units
        const int byte = winapi::CodePointToByte(codePage, static_cast<char32_t>(value));
        // The page has no byte for this character, so the question mark stays.
        if (byte < 0) {
            out += m[0].str();
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(byte));
        out += "\\u" + m[1].str() + hex;
    }
    out.append(from, rtf.cend());
    return out;
}

}  // namespace

int RtfCharsetOf(int32_t codePage) {
    switch (codePage) {
        case 1250:
            return 238;
        case 1251:
            return 204;
        case 1252:
            return 0;
        case 1253:
            return 161;
        case 1254:
            return 162;
        case 1257:
            return 186;
        default:
            // 0 is a real character set, so "none" has to be negative.
            return -1;
    }
}

std::string AdaptSuiteRtf(const std::string& rtf, int32_t codePage) {
    const int charset = RtfCharsetOf(codePage);
    if (charset < 0) return rtf;
    std::string out = rtf;
    DeclareCodePage(out, codePage);
    // Symbol fonts (character set 2) keep theirs.
    if (charset != 0) ReplaceAll(out, "\\fcharset0 ", "\\fcharset" + std::to_string(charset) + " ");
    return StandInBytes(out, codePage);
}

}  // namespace office

#include "textlib/NumericEntities.h"

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"
#include "platform/winapi/UnicodeUnits.h"
#include "textlib/Language.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"
#include "textlib/TextlibMessages.h"
#include "textlib/Transliteration.h"

namespace textlib {
namespace {

using shared::AppendReference;

// One pass over the text: `decode(number, out)` writes the replacement of a
// reference and answers true, or answers false to keep the reference as it
// stands. With `ampersand`, "&amp;" becomes "&" in the same pass. Reports
// progress every 1000 references when `status` is given.
template <class Decode>
std::string DecodeReferences(const std::string& text, bool ampersand, Decode&& decode,
                             const char* status = nullptr) {
    std::string out;
    out.reserve(text.size());
    const size_t total = status ? static_cast<size_t>(core::CountSubstring(text, "&#", true)) : 0;
    size_t handled = 0;
    size_t copied = 0;
    size_t pos = text.find('&');
    while (pos != std::string::npos) {
        size_t length = 0;
        std::string replacement;
        bool replaced = false;
        if (ampersand && text.compare(pos, 5, "&amp;") == 0) {
            replacement = "&";
            length = 5;
            replaced = true;
        } else if (pos + 1 < text.size() && text[pos + 1] == '#') {
            if (status && ++handled % 1000 == 0 && total > 0)
                ShowStatusBusy(status + std::to_string(handled * 100 / total) + "%");
            uint32_t number = 0;
            if (ReadReference(text, pos, number, length)) replaced = decode(number, replacement);
        }
        if (replaced) {
            out.append(text, copied, pos - copied);
            out += replacement;
            copied = pos + length;
            pos = text.find('&', copied);
        } else {
            pos = text.find('&', pos + 1);
        }
    }
    out.append(text, copied, std::string::npos);
    return out;
}

}  // namespace

bool ReadReference(std::string_view text, size_t pos, uint32_t& number, size_t& length) {
    return winapi::ReadReference(text, pos, number, length);
}

char32_t ReferencedCodePoint(uint32_t number) {
    return winapi::ReferencedCodePoint(number);
}

// The byte of the referenced character in the book's code page.
bool DecodeIntoCodePage(uint32_t number, int32_t codePage, std::string& out) {
    const int b = winapi::CodePointToByte(codePage, ReferencedCodePoint(number));
    if (b < 0) return false;
    out = std::string(1, static_cast<char>(b));
    return true;
}

size_t KeptReferenceLength(std::string_view text, size_t pos) {
    return winapi::KeptReferenceLength(text, pos);
}

using winapi::WalkKeptReferences;

std::string CodePageTextToUtf8(std::string_view text, int32_t codePage) {
    return winapi::KeptReferencesToUtf8(text, codePage);
}

bool HoldsKeptReference(std::string_view text) {
    return winapi::HoldsKeptReference(text);
}

std::string KeptAsReference(char32_t codePoint) {
    return "&#" + std::to_string(static_cast<uint32_t>(codePoint)) + ";";
}

std::string NearestLettersOrMark(char32_t codePoint) {
    std::string nearest = NearestLatinLetters(codePoint);
    return nearest.empty() ? "?" : nearest;
}

std::string KeptReferencesInCodePage(std::string_view text, int32_t codePage,
                                     LackedCharacter lacked) {
    const int32_t page = codePage == 0 ? winapi::AnsiCodePage : codePage;
    std::string out;
    out.reserve(text.size());
    WalkKeptReferences(
        text, [&](std::string_view bytes) { out += bytes; },
        [&](char32_t cp) {
            const int b = winapi::CodePointToByte(page, cp);
            if (page == winapi::Utf8CodePage)
                winapi::AppendUtf8(out, cp);
            else if (b >= 0)
                out += static_cast<char>(b);
            else
                out += lacked(cp);
        });
    return out;
}

namespace {

// The letters of a book by the pages that hold them.
struct LetterCounts {
    size_t Cyrillic = 0, Accented = 0, Only1252 = 0, Only1250 = 0;
    void Add(char32_t cp) {
        if (cp >= 0x400 && cp <= 0x4FF) {
            ++Cyrillic;
            return;
        }
        const bool latin = (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);
        if (!latin) return;
        ++Accented;
        const bool in1252 = winapi::CodePointToByte(1252, cp) >= 0;
        const bool in1250 = winapi::CodePointToByte(1250, cp) >= 0;
        if (in1252 && !in1250) ++Only1252;
        if (in1250 && !in1252) ++Only1250;
    }
};

int32_t PageOrSystem(int32_t codePage) {
    return codePage == 0 ? winapi::AnsiCodePage : codePage;
}

}  // namespace

int32_t LettersCodePage(std::string_view text, int32_t bookPage) {
    const char32_t* table = winapi::SingleByteTable(PageOrSystem(bookPage));
    LetterCounts counts;
    WalkKeptReferences(
        text,
        [&](std::string_view bytes) {
            if (!table) return;
            for (char c : bytes)
                if (static_cast<unsigned char>(c) >= 0x80)
                    counts.Add(table[static_cast<unsigned char>(c)]);
        },
        [&](char32_t cp) { counts.Add(cp); });
    if (counts.Cyrillic > 0 && counts.Cyrillic >= counts.Accented) return 1251;
    return counts.Only1250 > counts.Only1252 ? 1250 : 1252;
}

std::string TextInCodePage(std::string_view text, int32_t bookPage, int32_t codePage,
                           LackedCharacter lacked) {
    const int32_t from = PageOrSystem(bookPage);
    const int32_t page = PageOrSystem(codePage);
    const char32_t* table = winapi::SingleByteTable(from);
    if (from == page || !table) return KeptReferencesInCodePage(text, page, lacked);
    std::string out;
    out.reserve(text.size());
    const auto put = [&](char32_t cp) {
        const int b = winapi::CodePointToByte(page, cp);
        if (page == winapi::Utf8CodePage)
            winapi::AppendUtf8(out, cp);
        else if (b >= 0)
            out += static_cast<char>(b);
        else
            out += lacked(cp);
    };
    WalkKeptReferences(
        text,
        [&](std::string_view bytes) {
            for (char c : bytes) {
                const unsigned char b = static_cast<unsigned char>(c);
                // A byte that names no character of its page stays as it is.
                if (b < 0x80 || table[b] == 0 || table[b] == winapi::ReplacementCharacter)
                    out += c;
                else
                    put(table[b]);
            }
        },
        put);
    return out;
}

std::string BookTextInLettersPage(std::string_view text, int32_t* codePage,
                                  LackedCharacter lacked) {
    const int32_t bookPage = GetLanguageCodePage();
    const int32_t page = LettersCodePage(text, bookPage);
    if (codePage) *codePage = page;
    return TextInCodePage(text, bookPage, page, lacked);
}

std::string ExtendedAsciiToByteEntities(std::string& text) {
    ShowStatusBusy(StatusText(TextStatus::AsciiTable));
    text = core::ReplaceText(text, "&nbsp;", "&#160;");
    if (text.empty()) return text;
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const size_t n = text.size();
    for (size_t i = 1; i <= n; ++i) {
        if (i % 1000 == 0)
            ShowStatusBusy(StatusText(TextStatus::AsciiPercent, std::to_string(i * 100 / n)));
        const unsigned char b = static_cast<unsigned char>(text[i - 1]);
        if (b > 127)
            AppendReference(out, b);
        else if (b != 0)
            out += static_cast<char>(b);
    }
    text = std::move(out);
    return text;
}

bool CodePageToUnicodeEntities(std::string& text, int32_t& codePage) {
    ShowStatusBusy(StatusText(TextStatus::ToUnicodeWait));
    if (!winapi::IsCodePageInstalled(codePage)) return false;
    ShowStatusBusy(StatusText(TextStatus::ToHtmlUnicodeWait));
    std::string out;
    out.reserve(text.size() * 2);
    const size_t total = text.size() * 2;  // as UTF-16 bytes, for the progress
    auto progress = [&](size_t units) {
        if ((2 * units) % 10000 == 0)
            ShowStatusBusy(StatusText(TextStatus::ToHtmlUnicodePercent,
                                      std::to_string(2 * units * 100 / total)));
    };
    auto append = [&](char32_t cp) {
        if (cp <= 128) {
            if (cp != 0) out += static_cast<char>(cp);
        } else {
            AppendReference(out, cp);
        }
    };
    if (const char32_t* table = winapi::SingleByteTable(codePage)) {
        // One ready-made replacement per byte.
        std::string forms[256];
        for (int b = 0; b < 256; ++b) {
            std::string form;
            std::swap(out, form);
            append(table[b]);
            std::swap(out, form);
            forms[b] = std::move(form);
        }
        size_t size = 0;
        for (char c : text) size += forms[static_cast<unsigned char>(c)].size();
        out.reserve(size);
        for (size_t i = 0; i < text.size(); ++i) {
            progress(i + 1);
            out += forms[static_cast<unsigned char>(text[i])];
        }
    } else {
        const std::u16string units = winapi::MultiByteToWideChar(codePage, text);
        size_t i = 0;
        while (i < units.size()) {
            char32_t cp = units[i++];
            // A surrogate pair is one character and gets one reference.
            if (winapi::IsHighSurrogate(cp) && i < units.size() && winapi::IsLowSurrogate(units[i]))
                cp = winapi::CombineSurrogates(cp, units[i++]);
            progress(i);
            append(cp);
        }
    }
    text = std::move(out);
    return true;
}

std::string HtmlUnicodeEntitiesToCp1251(std::string& text) {
    TypographicReferences()->ReplaceNonStandardHtmlCodes(text, false, false);
    ShowStatusBusy(StatusText(TextStatus::FromHtmlUnicodeTable));
    ShowStatusBusy(StatusText(TextStatus::FromHtmlUnicodeWait));
    if (text.empty()) return text;
    const int32_t codePage = GetLanguageCodePage();
    text = DecodeReferences(
        text, true,
        [codePage](uint32_t number, std::string& out) {
            if (number == 38) {
                out = "&";
                return true;
            }
            if (number == 160) {
                out = "&nbsp;";
                return true;
            }
            if (number == 173) {
                out.clear();
                return true;
            }
            if (number < 127) return false;
            return DecodeIntoCodePage(number, codePage, out);
        },
        "...converting from html unicode...");
    return text;
}

std::string CyrillicEntitiesToCp1251(std::string& text) {
    ShowStatusBusy(StatusText(TextStatus::FromUnicode));
    const int32_t codePage = GetLanguageCodePage();
    text = DecodeReferences(text, false, [codePage](uint32_t number, std::string& out) {
        if (number == 160) {
            out = "&nbsp;";
            return true;
        }
        const bool letter = (number >= 1040 && number <= 1103) || number == 1025 || number == 1105;
        const bool sign = number >= 127 && number <= 191 && number != 168 && number != 184;
        if (!letter && !sign) return false;
        return DecodeIntoCodePage(number, codePage, out);
    });
    return text;
}

std::string ByteEntitiesToExtendedAscii(std::string& text) {
    ShowStatusBusy(StatusText(TextStatus::UnicodeToWin1251));
    text = DecodeReferences(text, false, [](uint32_t number, std::string& out) {
        if (number == 160) {
            out = " ";
            return true;
        }
        if (number < 127 || number > 255) return false;
        out = std::string(1, static_cast<char>(number));
        return true;
    });
    return text;
}

}  // namespace textlib

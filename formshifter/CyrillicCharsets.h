#pragma once
// Which Cyrillic code page a text is in, decided from letter shares, and the
// text brought into Windows-1251 through a 256-byte table. Everything works
// on Shifter().ConvertedText; the user's files are only read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formshifter {

// The file's text, examined and converted, into ConvertedText and its code
// page into SourceCharset. A missing file or one under 10 bytes is not
// examined. The file itself is left as it was.
void DetectAndConvertFile(const std::string& path);
// The same for a text in memory, of any length.
void DetectAndConvertText(const std::string& text);
// ConvertedText := the file's bytes converted from the named code page.
void ConvertFileToWin1251(const std::string& path, const std::string& codePageName);
// ConvertedText := the text converted from the named code page; the progress
// note changes every 1000 bytes.
void ConvertTextToWin1251(const std::string& text, const std::string& codePageName);
// Entry b is the Windows-1251 byte for byte b of "Koi8r", "iso", "CP866" or
// "MacCyr"; for any other name all 256 entries are zero.
void BuildCharsetTable(const std::string& codePageName, std::vector<uint8_t>& table);

// The code page that the shares of the marker bytes give, each share a
// percentage of `n`; tags and entities are taken out of the sample first.
std::string CharsetFromSample(std::string sample, size_t n);
// A text marked as UTF-8 or UTF-16, or valid UTF-8 holding a non-ASCII
// character, decoded into Windows-1251 in place; the answer names it
// ("utf-8", "utf-16") or is empty when the text is none of these.
std::string DecodeUnicodeText(std::string& text);

}  // namespace formshifter

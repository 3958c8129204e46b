#pragma once
// Which charset a freshly read text is in, and texts brought into the
// working code page: UTF-8 into the book language's page, KOI8-R, KOI8-U,
// code page 866, ISO 8859-5 and Mac Cyrillic into Windows-1251, a Western or
// Central European text (Windows-1252, Windows-1250, ISO 8859-2) into the
// book language's page. The result is left in BookCharset: "Win1251",
// "Win1252", "Win1250", "Koi8r", "Koi8u", "CP866", "iso" or "MacCyr".
#include <cstdint>
#include <string>
#include <vector>

namespace textlib {

// Detects the charset of the text (from marker-letter shares of its first
// 10000 characters without head, style, tags and entities; where those name
// no Cyrillic page, from the bytes above 127 of the whole text: inside Latin
// words a Latin text's accents, read in the Western or a Central European
// page as their letters show (GuessLatinPage), standing apart a Cyrillic
// text's, judged by their shares) and, unless `detectOnly`, converts it: a
// Cyrillic page into Windows-1251, a Latin text whose high bytes stand inside
// Latin words into the book language's page, a letter it lacks as its
// character reference. UTF-8 is converted even when `detectOnly`. With the
// book language Polish or Czech a text is "Win1250", one in ISO 8859-2
// brought into Windows-1250. A short text that two pages read as likely
// words is left as it came, and TextLib().CharsetUndecided is set.
void DetectCharsetAndConvert(std::string& text, bool detectOnly);

// The page names its charset: a byte-order mark, an XML declaration's
// encoding, or a meta tag's charset.
bool DeclaresCharset(const std::string& html);

// A page that declares no charset is given the one its text shows, so that
// every reader of it (the office suite, the view) reads the page as the
// text detection does: a page in a Cyrillic page other than Windows-1251 is
// brought into Windows-1251, and that or UTF-8 is declared in a meta tag.
// A Western page, one that declares its charset, and UTF-16 stay as they
// are (false).
bool DeclarePageCharset(std::string& html);

// The first 10000 characters of a text as the detection samples them, the
// tag that crosses the limit kept whole.
std::string TakeCharsetSample(const std::string& text);

// The sample of a detection cleaned for counting: every span from "<HEAD" to
// "</HEAD>" and from "<STYLE" to "</STYLE>", every tag and every entity of up
// to eight characters removed (letter case ignored).
std::string CleanCharsetSample(std::string sample);

// The charset that the shares of the marker bytes in a cleaned sample give:
// the first of the rules "Win1251", "Koi8r", "CP866", "Win1252", "iso",
// "MacCyr" that holds, else "Win1251". The Latin "a" is a percentage of
// `length` characters; a Cyrillic marker byte is one of the sample's bytes
// 128-255 when they make a tenth of it or more, so that Latin words (commands,
// names, addresses) do not dilute a Russian text's letters (with fewer, of
// the `length` characters, as they decide nothing then). The first rule
// does not hold where code page 866's "o" (174) is common. The weak Mac
// Cyrillic rule (no "я", over 3 % "а") holds only when the letters that the
// two pages place apart speak for Mac Cyrillic.
std::string CharsetFromMarkerShares(const std::string& cleanedSample, size_t length);

// The code page a text is written in, found as the import finds it but
// whatever the book language says, so that texts of several languages can be
// told apart: 65001 for UTF-8, 1200 for UTF-16LE, a Cyrillic page, 1252,
// 1250 or 28592 for a Latin text (one of the last two when the book language
// is Polish or Czech), and 1251 for a text whose bytes tell nothing (ASCII, a
// short text).
int32_t DetectTextCodePage(const std::string& text);

// "Koi8r" 20866, "Koi8u" 21866, "iso" 28595, "CP866" 866, "MacCyr" 10007; 0
// for any other.
int32_t CharsetNameToCodePage(const std::string& charsetName);

// The text converted from that charset to Windows-1251: by the system's
// conversion when it has the code page, else by the built-in table.
void ConvertCyrillicToCp1251(std::string& text, const std::string& charsetName);

// The built-in table of a charset ("Koi8r", "Koi8u", "iso", "CP866" or "MacCyr", exact
// case): entry b is the Windows-1251 byte written for byte b. The Russian
// letters map to their letters, a few signs to theirs, every other byte of
// the upper half to a blank. Any other name leaves all 256 entries zero.
void BuildCyrillicToCp1251Table(const std::string& charsetName, std::vector<uint8_t>& table);

}  // namespace textlib

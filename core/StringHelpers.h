#pragma once
// The program's toolbox of small text operations on byte strings (code page
// 1251 unless said otherwise): substring counting and searching, splitting,
// lenient numbers, file-name cleaning, random names, a GUID text, clean-ups
// for device output and the readers that lift one HTML element out of a
// file's content.
//
// Positions are 1-based and 0 means "not found". Compare mode 0 is exact,
// compare mode 1 ignores letter case (the letters of the ANSI code page);
// a caseSensitive flag of true selects mode 0. "Trim" removes blanks only.
// Arrays from the splitters hold their pieces at 1..count with an empty
// element 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winapi/StringKit.h"

namespace core {

// The suite's byte-string toolkit (letter case, folded search, replace-all)
// lives in the platform layer, where the code-page tables are; the folders
// above take it from here.
using winapi::AsciiLowerTable;
using winapi::DecodePercentEscapes;
using winapi::EqualsFolded;
using winapi::EqualsNoCaseAscii;
using winapi::EraseByte;
using winapi::FindControlByte;
using winapi::FindEitherByte;
using winapi::FindFolded;
using winapi::FindLineEnd;
using winapi::FindNoCaseAscii;
using winapi::LowerAscii;
using winapi::LowerAsciiChar;
using winapi::LowerInCodePage;
using winapi::ReplaceAll;
using winapi::ReplaceAllCopy;
using winapi::ReplaceByte;
using winapi::ReplaceRow;
using winapi::ReplaceRowsInTurn;
using winapi::RowsOccurring;
using winapi::UpperAscii;
using winapi::UpperAsciiChar;
using winapi::UpperInCodePage;

// The folding table of the system ANSI code page (compare mode 1).
const unsigned char* AnsiLowerTable();

// Every non-overlapping occurrence of `find`, scanning from the start,
// replaced by `replacement`, in the compare mode given.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        int compareMode = 0, size_t maxReplacements = std::string::npos);
// The position of `sought` at or after `start`, or 0. An empty `sought` is
// found at `start`; a start beyond the end finds nothing.
size_t FindText(std::string_view text, std::string_view sought, size_t start = 1,
                int compareMode = 0);
std::string TrimBlanks(std::string_view text);
// `find` right after every tag that begins with `tagStart` (the tag runs to
// its first ">") becomes `replacement` and the tag stays, in one pass: what
// "(<tagStart[^>]*>)find" replaced by "$1replacement" does.
void ReplaceAfterTags(std::string& text, std::string_view tagStart, std::string_view find,
                      std::string_view replacement);
// Every match of "<name[^>]*>", with `name` compared in ASCII letter case
// or without it, replaced by `replacement`, in one pass.
std::string ReplaceTagsNamed(std::string_view text, std::string_view name,
                             std::string_view replacement, bool caseSensitive);
// The same in place; a text that holds no such tag is neither copied nor
// touched (a whole book passes through several names, most of them absent).
void ReplaceTagsNamedIn(std::string& text, std::string_view name, std::string_view replacement,
                        bool caseSensitive);
// A value that can end neither its tag nor its attribute, in single or double
// quotes: &, <, >, " and ' written as references.
std::string EscapeMarkupValue(std::string_view text);
// The same for a book's text (a title, a name, a path): a letter that the
// text keeps as its reference stays that reference, which the page shows as
// the letter; any other "&" is escaped.
std::string EscapeMarkupKeepingLetters(std::string_view text);

// Counting and searching.
int32_t CountSubstring(const std::string& text, const std::string& sought, bool caseSensitive);
int32_t CountSubstringVar(const std::string& text, const std::string& sought, bool caseSensitive);
int32_t CountOccurrencesByInStr(const std::string& text, const std::string& sought,
                                bool caseSensitive);
bool OccursTwice(const std::string& text, const std::string& sought, int32_t start);
bool HasNOccurrences(const std::string& text, const std::string& sought, int32_t n, int32_t start,
                     int32_t compareMode);
int32_t InStrAnyOf(const std::string& text, const std::vector<std::string>& list,
                   int32_t compareMode);
// `index` is the vector index of the first equal element.
bool FindValueInArray(const std::string& value, const std::vector<std::string>& list,
                      int32_t& index);
std::string ExtractSpanBetween(const std::string& text, const std::string& startMarker,
                               const std::string& endMarker, bool caseSensitive);

// Splitting and words. Every piece between the separators, empty ones too.
std::vector<std::string> SplitAt(std::string_view text, char separator);
// A delimiter code outside 0..255 gives no pieces.
std::vector<std::string> SplitNonBlank(const std::string& text, int32_t delimiterCode,
                                       int32_t& count, const std::string& trimFlag);
std::vector<std::string> SplitIntoWords(const std::string& text, int16_t& count,
                                        const std::string& splitDashes,
                                        const std::string& keepPunct);
int16_t CountCapitalizedWords(const std::string& text);
std::string RotateNameWords(const std::string& mode, std::string& name, const std::string& text,
                            const std::string& msgRussian, const std::string& msgEnglish,
                            bool silent);

// Numbers and identifiers.
// The leading number of a text as the platform's Val reads it: blanks, tabs
// and line feeds are skipped, "&H" and "&O" read hexadecimal and octal.
double LeadingNumber(std::string_view text);
bool IsCheckedValue(const std::string& value);
bool IsUncheckedValue(const std::string& value);
int16_t ParseLooseInteger(std::string& text);
float ParseLooseSingle(std::string& text);
float GetMsieVersion();
std::string MakeGuidString();
std::string RandomAlnumString(int16_t length, bool allowUpper);
std::string RandomDigitString(int16_t length);

// Clean-ups for names and device output.
std::string MakeValidFileName(std::string& name, bool dropGuillemets, int32_t& maxLength);
void PalmReplaceDashes(std::string& html);
void FranklinReplaceDashes(std::string& html);
void CutCreatedWithSubtitle(std::string& fb2);
void RemoveEmptyJustifiedDivs(std::string& html);

// Element readers. `source` is the whole content of the open file, one byte
// per character, so positions in it are byte positions of the file; the
// element starts with `startTag` at `startPos`. On return `endPos` is the
// position of the closing `endTag` (or the content's length when there is
// none). ReadElementContent takes the start tag's last character from
// `endPos` as passed.
void ReadElementAsParagraph(int32_t startPos, int32_t& endPos, std::string& text,
                            const std::string& source, const std::string& startTag,
                            const std::string& endTag);
void ReadElementAsPlainText(int32_t startPos, int32_t& endPos, std::string& text,
                            const std::string& source, const std::string& startTag,
                            const std::string& endTag);
void ReadElementContent(int32_t startPos, int32_t& endPos, std::string& text,
                        const std::string& source, const std::string& startTag,
                        const std::string& endTag);

}  // namespace core

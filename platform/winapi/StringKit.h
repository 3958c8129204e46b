#pragma once
// The suite's one set of small byte-string operations: ASCII letter case,
// letter case through a code page's tables, and the one-pass search and
// replace-all, exact or through a case-folding table. It sits beside the
// code pages because case folding needs their tables and because the
// platform layers themselves compare names without regard to case; the
// core's string helpers re-export it for the folders above.
//
// A folding table maps each byte to the byte it compares as (an entry of
// LowerCaseTable, or AsciiLowerTable); nullptr means an exact comparison.
// Positions are 0-based; npos means "not found".
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winapi {

// ASCII letters only; every other byte stays as it is.
char LowerAsciiChar(char c);
char UpperAsciiChar(char c);
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
bool EqualsNoCaseAscii(std::string_view a, std::string_view b);

// The folding table of ASCII letters (A-Z compare as a-z).
const unsigned char* AsciiLowerTable();

// Equal after folding both through the table.
bool EqualsFolded(std::string_view a, std::string_view b, const unsigned char* fold);

// Each byte of the text through a 256-entry table.
std::string MapBytes(std::string_view text, const unsigned char* table);
// Letter case within a single-byte code page (ASCII for an unknown page).
std::string LowerInCodePage(std::string_view text, int codePage);
std::string UpperInCodePage(std::string_view text, int codePage);

// The position of `sought` at or after `from`. An empty `sought` is found at
// `from` when `from` is within the text (or at its end).
size_t FindFolded(std::string_view text, std::string_view sought, size_t from = 0,
                  const unsigned char* fold = nullptr);
inline size_t FindNoCaseAscii(std::string_view text, std::string_view sought, size_t from = 0) {
    return FindFolded(text, sought, from, AsciiLowerTable());
}

// The searches of one sought text through one text, each from at or after
// where the one before it began: what a search learnt of the text ahead is
// kept for the next, so that a walk over every match costs one walk over the
// text (a FindFolded per match rescans the text up to the rarer letter case
// of its key byte every time).
class FoldedSearch {
  public:
    FoldedSearch(std::string_view text, std::string_view sought,
                 const unsigned char* fold = nullptr);
    ~FoldedSearch();
    FoldedSearch(const FoldedSearch&) = delete;
    FoldedSearch& operator=(const FoldedSearch&) = delete;
    size_t Find(size_t from);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The first "\r" or "\n" at or after `from`, or npos. A line reader calls it
// once per line: the standard find_first_of looks each byte up in the set.
inline size_t FindLineEnd(std::string_view text, size_t from = 0) {
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') return i;
    return std::string_view::npos;
}

// The first of the two bytes at or after `from`, or the text's size: a
// writer that copies the text between its marks asks it once a run.
size_t FindEitherByte(std::string_view text, char a, char b, size_t from = 0);

// The first byte below 32 other than a line end (CR or LF) at or after
// `from`, or the text's size: most books hold none.
size_t FindControlByte(std::string_view text, size_t from = 0);

// Every `from` byte of the text made `to`, and every `byte` removed: each
// found with the library's byte search, as most books hold few or none (a
// text without it is left untouched).
void ReplaceByte(std::string& text, char from, char to);
void EraseByte(std::string& text, char byte);

// Every non-overlapping occurrence of `find`, scanning once from the start,
// replaced by `replacement` (at most `maxCount` of them). An empty `find`
// changes nothing.
std::string ReplaceAllCopy(std::string_view text, std::string_view find,
                           std::string_view replacement, const unsigned char* fold = nullptr,
                           size_t maxCount = std::string::npos);
// The same in place; the text is left untouched when `find` does not occur.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement,
                const unsigned char* fold = nullptr);

// One row of a replacement table.
struct ReplaceRow {
    std::string_view Find;
    std::string_view Replacement;
};
// The rows in turn, each an exact ReplaceAll over what the rows before it
// left: the same result as calling it row by row. One shared scan tells which
// rows' texts occur, and a row whose text does not is passed over without a
// search of its own until a replacement changes the text.
void ReplaceRowsInTurn(std::string& text, std::span<const ReplaceRow> rows);
inline void ReplaceRowsInTurn(std::string& text, std::initializer_list<ReplaceRow> rows) {
    ReplaceRowsInTurn(text, std::span<const ReplaceRow>(rows.begin(), rows.size()));
}
// Whether each row's text occurs in `text` (an empty text never does).
std::vector<char> RowsOccurring(std::string_view text, std::span<const ReplaceRow> rows);

// Every "%" and two hexadecimal digits of a url replaced by the byte they
// give; a "%" without two digits stays as it is.
std::string DecodePercentEscapes(std::string_view text);

// The bytes of a path as a url's path: letters, digits and "/-_.~" stay,
// every other byte becomes "%" and two hexadecimal digits.
std::string EncodePercentEscapes(std::string_view bytes);

}  // namespace winapi

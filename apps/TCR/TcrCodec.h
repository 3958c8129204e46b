#pragma once
// The Psion reader's compressed text: the header "!!8-Bit!!", 256 dictionary
// entries (a length byte and that many bytes each), then one byte per code
// to the end of the file. Every code stands for its whole entry, so the text
// decodes from any position; the format knows no character set.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tcr {

inline constexpr std::string_view Header = "!!8-Bit!!";
inline constexpr size_t CodeCount = 256;
inline constexpr size_t LongestEntry = 255;

using Dictionary = std::array<std::string, CodeCount>;

// The file of a text: a dictionary chosen by merging the most frequent pairs
// of codes (on a sample spread over the text when it is long), then the
// text cut into the fewest codes of that dictionary. Entries no code uses
// stay empty.
std::string CompressText(std::string_view text);

// The dictionary the merges choose for a text (every byte of the text keeps
// an entry of its own, so that every text can be coded with it).
Dictionary ChooseDictionary(std::string_view text);

// The text as the fewest codes of the dictionary, which must hold every
// byte of the text as an entry; the unused entries emptied.
std::string CodeText(std::string_view text, Dictionary& dictionary);

// The file's text. False, with why in `error`, for a file that is no TCR
// file, ends inside its dictionary, or whose text would be longer than
// `maxTextBytes`; `text` is then empty.
bool DecompressText(std::string_view file, std::string& text, std::string& error,
                    uint64_t maxTextBytes);

}  // namespace tcr

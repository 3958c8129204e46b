#pragma once
// The regular-expression mode of find/replace. The expression runs on the
// plain text of a chunk of the search range, read from the book's character
// model with a map back to model positions, so that every match is acted on
// at its own place. Long ranges go in chunks of ChunkSize characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/html/LiveRange.h"

namespace cleaner {

inline constexpr int ChunkSize = 50000;
// A chunk's end is pulled back by this many words, so a chunk ends between
// words where it can.
inline constexpr int ChunkPullBackWords = 3;
inline constexpr int EscapeTextChars = 10;

// The text of a stretch of the book as the expression sees it: a line end is
// one CR, a no-break space is U+00A0, characters are bytes of the book's code
// page (one the page lacks is SUB). Map[i] is the model position of byte i;
// Map has one more entry, the stretch's end.
struct ChunkText {
    std::string Bytes;
    std::vector<int> Map;
    int CodePage = 1251;
};
ChunkText ReadChunkText(html::Document* doc, int start, int end);

struct RegExpSearchState {
    ChunkText Chunk;            // the chunk as read; empty when it must be read
    size_t ChunkCursor = 0;     // bytes of it already searched
    uint64_t ChunkVersion = 0;  // the book's version when it was read
    html::LiveRange NextFrom;   // where the text not yet searched starts
    bool ChunkMode = false;     // the current chunk is not the last
    bool ChunkingStarted = false;
    html::LiveRange WholeRange;  // the whole search range while chunking
    int32_t ChunkCount = 1;
    int32_t MaxChunks = 1;
    bool MatchSelected = false;
};
RegExpSearchState& RegExpState();

void ResetRegExpSearch();
// Reads the chunk text when it is empty or the book changed since.
void LoadChunkText(bool noStatus);
// Moves the search range to the next chunk; false when there is none.
bool NextChunk();

void FindTextRegExp();
void ReplaceTextRegExp();
void ReplaceAllRegExp();

// The replacement for the first match of the pattern in `text` ("$1", "$&"
// expanded); "" when nothing matches.
std::string ReplaceInMatch(const std::string& text, const std::string& replacement,
                           const std::string& pattern, bool matchCase, int codePage);
// The start of the book's selection as \xhh and \uhhhh escapes.
std::string SelectionToRegExpEscapes();
// Characters as escapes: up to 255 "\x" and two hex digits, else "\u" and four.
std::string RegExpEscapes(const std::u32string& chars);

}  // namespace cleaner

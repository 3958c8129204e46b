#pragma once
// The book text of the advanced body as the line writer measures and writes
// it: the tags the writer knows, and entities decoded into the book's code
// page.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "core/StringHelpers.h"

namespace lrf {

// The first ">" at or after `from`, or npos: a loop of its own, as a tag's
// end is a few bytes away and a library search costs a call per tag.
inline size_t LrsTagEnd(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == '>') return i;
    return std::string_view::npos;
}

// Removes every tag ("<" up to the next ">") that `keep` refuses, in one
// pass; the text between tags is never touched. The text is compacted where
// it stands: a book-sized body needs no second buffer.
template <class Keep>
void StripTagsExcept(std::string& text, Keep keep) {
    char* data = text.data();
    size_t write = 0, copied = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', copied)) {
        const size_t gt = LrsTagEnd(text, lt + 1);
        if (gt == std::string::npos) break;
        const std::string_view tag(data + lt, gt + 1 - lt);
        const bool kept = keep(tag);
        const size_t end = kept ? gt + 1 : lt;
        if (write != copied) std::memmove(data + write, data + copied, end - copied);
        write += end - copied;
        copied = gt + 1;
    }
    if (write == copied) return;
    std::memmove(data + write, data + copied, text.size() - copied);
    text.resize(write + text.size() - copied);
}

// Every row's tag renamed in one pass over the text. Each row's Find is a
// tag with its "<" first and its ">" last and neither within, and each
// Replacement begins with "<" and ends with ">", holding no row's Find: then
// no tag of a row can run into a replacement, and the one pass gives what
// ReplaceRowsInTurn gives, without a copy of the text per row (and, where
// the string has room for what the renames add, without any). At most 32
// rows, each tag of three bytes or more.
void RenameLrsTags(std::string& text, std::span<const core::ReplaceRow> rows);

// The inline style tags that the body keeps with styles on.
bool IsLrsStyleTag(std::string_view tag);
// A link or anchor start tag of the book ("<A href=...>", "<Aname=...>") or
// "</A>".
bool IsHtmlLinkTag(std::string_view tag);

// Outside the tags: entities become characters of the code page, except
// "&amp;", "&lt;" and "&gt;", which stay; a character the code page lacks
// becomes "&#N;"; a bare "&" becomes "&amp;"; control characters, which LRS
// cannot carry and the block writers use as marks, go.
void DecodeLrsBookText(std::string& text, int32_t codePage);

}  // namespace lrf

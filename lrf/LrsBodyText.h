#pragma once
// The book text of the advanced body as the line writer measures and writes
// it: the tags the writer knows, and entities decoded into the book's code
// page.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lrf {

// Removes every tag ("<" up to the next ">") that `keep` refuses, in one
// pass; the text between tags is never touched. The text is compacted where
// it stands: a book-sized body needs no second buffer.
template <class Keep>
void StripTagsExcept(std::string& text, Keep keep) {
    char* data = text.data();
    size_t write = 0, copied = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', copied)) {
        const size_t gt = text.find('>', lt + 1);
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

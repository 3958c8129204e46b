#pragma once
// The book text of the advanced body as the line writer measures and writes
// it: the tags the writer knows, and entities decoded into the book's code
// page.
#include <cstdint>
#include <string>
#include <string_view>

namespace lrf {

// Removes every tag ("<" up to the next ">") that `keep` refuses, in one
// pass; the text between tags is never touched.
template <class Keep>
void StripTagsExcept(std::string& text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', copied)) {
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string::npos) break;
        out.append(text, copied, lt - copied);
        const std::string_view tag(text.data() + lt, gt + 1 - lt);
        if (keep(tag)) out.append(tag);
        copied = gt + 1;
    }
    if (copied == 0) return;
    out.append(text, copied);
    text = std::move(out);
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

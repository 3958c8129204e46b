#include "bookdoc/HeadingMarks.h"

#include <regex>

#include "core/StringHelpers.h"

namespace bookdoc {
namespace {

constexpr std::string_view TitleMark = "FcTitle_";
constexpr std::string_view SubtitleMark = "FcSubtitle_";

// The span's first block, when it opens it: the mark goes inside it, on the
// heading's line.
size_t MarkPlace(const std::string& html, size_t afterSpan) {
    size_t at = afterSpan;
    while (at < html.size() && (html[at] == '\r' || html[at] == '\n' || html[at] == ' ')) ++at;
    if (html.compare(at, 4, "<DIV") != 0) return afterSpan;
    const size_t gt = html.find('>', at);
    return gt == std::string::npos ? afterSpan : gt + 1;
}

// The end of the span start tag at `at` when it opens a title or subtitle
// span, npos otherwise; `kind` says which.
size_t HeadingSpanEnd(const std::string& html, size_t at, HeadingMarkKind& kind) {
    static constexpr std::string_view Title = "<SPAN id=title", Subtitle = "<SPAN id=subtitle";
    const bool subtitle = html.compare(at, Subtitle.size(), Subtitle) == 0;
    if (!subtitle && html.compare(at, Title.size(), Title) != 0) return std::string::npos;
    const size_t nameEnd = at + (subtitle ? Subtitle.size() : Title.size());
    if (nameEnd >= html.size() || (html[nameEnd] != '>' && html[nameEnd] != ' '))
        return std::string::npos;
    kind = subtitle ? HeadingMarkKind::Subtitle : HeadingMarkKind::Title;
    const size_t gt = html.find('>', nameEnd);
    return gt == std::string::npos ? gt : gt + 1;
}

}  // namespace

void MarkHeadingKinds(std::string& html) {
    std::string out;
    out.reserve(html.size() + html.size() / 64);
    size_t copied = 0;
    int number = 0;
    for (size_t at = html.find("<SPAN id="); at != std::string::npos;
         at = html.find("<SPAN id=", at + 1)) {
        HeadingMarkKind kind{};
        const size_t end = HeadingSpanEnd(html, at, kind);
        if (end == std::string::npos) continue;
        const size_t place = MarkPlace(html, end);
        out.append(html, copied, place - copied);
        out += "<A name=";
        out += kind == HeadingMarkKind::Title ? TitleMark : SubtitleMark;
        out += std::to_string(++number) + "></A>";
        copied = place;
    }
    if (number == 0) return;
    out.append(html, copied, std::string::npos);
    html = std::move(out);
}

bool IsHeadingMarkName(std::string_view name) {
    return name.starts_with(TitleMark) || name.starts_with(SubtitleMark);
}

bool HoldsHeadingMarks(std::string_view text) {
    return text.find(TitleMark) != std::string_view::npos ||
           text.find(SubtitleMark) != std::string_view::npos;
}

std::optional<HeadingMarkKind> TakeHeadingMark(std::string& text) {
    if (!HoldsHeadingMarks(text)) return std::nullopt;
    // The named place as a tag or escaped, its name quoted or not, with the
    // end tag that closes it at once.
    static const std::regex mark(
        "(<|&lt;)a +name=[\"']?Fc(Sub)?title_[0-9]+[\"']?(>|&gt;)((<|&lt;)/a(>|&gt;))?",
        std::regex::icase);
    std::smatch found;
    if (!std::regex_search(text, found, mark)) return std::nullopt;
    const HeadingMarkKind kind =
        found[2].matched ? HeadingMarkKind::Subtitle : HeadingMarkKind::Title;
    text = std::regex_replace(text, mark, "");
    return kind;
}

}  // namespace bookdoc

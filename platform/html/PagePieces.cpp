#include "platform/html/PagePieces.h"

#include <array>

#include "platform/html/QuickBody.h"

namespace html {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameChar(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-';
}

bool SameNoCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// The name of the tag (start or end) at `at`, a '<'; empty for no tag.
std::string_view TagNameAt(std::string_view s, size_t at) {
    size_t from = at + 1;
    if (from < s.size() && s[from] == '/') ++from;
    size_t to = from;
    while (to < s.size() && IsNameChar(s[to])) ++to;
    return from < s.size() && IsAsciiLetter(s[from]) ? s.substr(from, to - from) : "";
}

// Tags whose state the parser keeps past their element's end.
bool CarriesOver(std::string_view name) {
    static constexpr std::array<std::string_view, 6> names = {"form",   "frameset", "template",
                                                              "applet", "object",   "marquee"};
    for (std::string_view n : names)
        if (SameNoCase(name, n)) return true;
    return false;
}

bool IsPageTag(std::string_view name) {
    return SameNoCase(name, "html") || SameNoCase(name, "body");
}

// Whether the page's tags let it be read in pieces cut from `firstCut` on.
bool PiecesFit(std::string_view s, size_t firstCut) {
    for (size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at + 1)) {
        const std::string_view name = TagNameAt(s, at);
        if (name.empty()) continue;
        if (CarriesOver(name)) return false;
        if (at >= firstCut && s[at + 1] != '/' && IsPageTag(name)) return false;
    }
    return true;
}

// The first cut at or after `from`: a start tag at a line's start.
size_t NextCut(std::string_view s, size_t from) {
    for (size_t at = s.find("\n<", from); at != std::string_view::npos; at = s.find("\n<", at + 1))
        if (at + 2 < s.size() && IsAsciiLetter(s[at + 2])) return at + 1;
    return std::string_view::npos;
}

}  // namespace

PageCuts CutPage(std::string_view utf8, size_t pieceBytes) {
    PageCuts cuts;
    if (pieceBytes == 0 || utf8.size() < 2 * pieceBytes) return cuts;
    cuts.Content = BodyContentStart(utf8, cuts.BodyTag);
    if (cuts.Content == std::string_view::npos) return {};
    std::vector<size_t> at;
    for (size_t cut = NextCut(utf8, cuts.Content);
         cut != std::string_view::npos && utf8.size() - cut >= pieceBytes;
         cut = NextCut(utf8, cut + pieceBytes))
        at.push_back(cut);
    if (at.size() < 2 || !PiecesFit(utf8, at.front())) return {};
    cuts.At = std::move(at);
    return cuts;
}

}  // namespace html

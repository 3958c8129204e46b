/*
 * Joins the documents' bodies into one HTML text, then copies that text tag by tag into an output
 * string, rewriting pictures and internal links on the way. Anchors and links are noted with their
 * offsets in the output, not in the input, because rewriting changes lengths. A link may point
 * forward, so it first gets a placeholder, which is filled in a last step when the whole text
 * stands. FindAttribute is the tag reader under both the anchors and the rewriting.
 */
#include "platform/tools/mobipublisher/MobiText.h"

#include <cstdio>
#include <unordered_map>

#include "platform/winapi/StringKit.h"

namespace mobipub {
namespace {

constexpr size_t PositionDigits = 10;
const std::string PageBreak = "<mbp:pagebreak/>";
// 8 characters of "filepos=" and 10 digits make 18; whatever replaces the placeholder must have
// that same length.
const std::string FileposPlaceholder = "filepos=" + std::string(PositionDigits, '0');

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The body's content of a document (the whole document when it has none).
std::string_view BodyOf(std::string_view doc) {
    const size_t body = winapi::FindNoCaseAscii(doc, "<body");
    const size_t open = body == std::string_view::npos ? body : doc.find('>', body);
    if (open == std::string_view::npos) return doc;
    size_t close = std::string_view::npos;
    // The last "</body" counts, so an earlier one in the text does not cut the document short. For
    // "<body>Hi</body>" open is 5 and close is 8, which gives the 2 characters from 6.
    for (size_t at = winapi::FindNoCaseAscii(doc, "</body", open); at != std::string_view::npos;
         at = winapi::FindNoCaseAscii(doc, "</body", at + 1))
        close = at;
    return doc.substr(open + 1, (close == std::string_view::npos ? doc.size() : close) - open - 1);
}

// Lower-case name of a tag: "<A HREF=x>" gives "a", "<br/>" gives "br". A closing tag stops at its
// slash and gives "", so it is copied unchanged.
std::string TagName(std::string_view tag) {
    size_t end = 1;
    while (end < tag.size() && !IsBlank(tag[end]) && tag[end] != '>' && tag[end] != '/') ++end;
    return winapi::LowerAscii(tag.substr(1, end - 1));
}

// An internal link's target: the part after the last "#" of a link that
// names no other site.
std::string LinkTarget(const std::string& href) {
    // The file part is dropped, as all documents end up in one text: "mobitmp.htm#far" gives
    // "far". A link without "#", or with nothing after it, gives "" and counts as not internal.
    const size_t hash = href.rfind('#');
    if (hash == std::string::npos || href.find("://") != std::string::npos ||
        winapi::FindNoCaseAscii(href, "mailto:") == 0)
        return "";
    return href.substr(hash + 1);
}

std::string Digits(size_t value, int width) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*zu", width, value);
    return buffer;
}

class Composer {
  public:
    explicit Composer(const PictureNumber& pictureOf) : pictureOf_(pictureOf) {}

    // Good for one call per object: the output is moved out at the end, while the noted anchors
    // and links stay behind.
    std::string Run(const std::string& joined) {
        out_.reserve(joined.size() + joined.size() / 8);
        size_t at = 0;
        // at is the first character not yet copied; what follows the last tag is appended after
        // the loop.
        for (size_t lt = joined.find('<'); lt != std::string::npos; lt = joined.find('<', at)) {
            out_.append(joined, at, lt - at);
            at = Tag(joined, lt);
        }
        out_.append(joined, at);
        FillPositions();
        return std::move(out_);
    }

  private:
    // Copies or rewrites the tag at lt; where the text goes on.
    size_t Tag(const std::string& text, size_t lt) {
        // A comment is copied whole, so anchors, links and pictures inside it are neither noted
        // nor rewritten. An unclosed one takes the rest of the text.
        if (text.compare(lt, 4, "<!--") == 0) {
            const size_t end = text.find("-->", lt);
            const size_t next = end == std::string::npos ? text.size() : end + 3;
            out_.append(text, lt, next - lt);
            return next;
        }
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) {
            out_.append(text, lt);
            return text.size();
        }
        const std::string_view tag = std::string_view(text).substr(lt, gt + 1 - lt);
        // Must run before the tag is written: the output's size is then the offset of the tag's
        // "<". For a picture tag that is dropped, it is the offset of what follows.
        NoteAnchors(tag);
        const std::string name = TagName(tag);
        if (name == "img")
            Picture(tag);
        else if (name == "a")
            Link(tag);
        else
            out_.append(tag);
        return gt + 1;
    }
    void NoteAnchors(std::string_view tag) {
        for (const char* attribute : {"name", "id"}) {
            const TagAttribute a = FindAttribute(tag, attribute);
            // emplace keeps the first of several anchors with the same name.
            if (a.Found && !a.Value.empty()) anchors_.emplace(a.Value, out_.size());
        }
    }
    void Picture(std::string_view tag) {
        const TagAttribute src = FindAttribute(tag, "src");
        const int number = src.Found ? pictureOf_(src.Value) : 0;
        // The tag is built anew, so its other attributes go; record 2 becomes recindex="00002".
        if (number > 0) out_ += "<img recindex=\"" + Digits(number, 5) + "\">";
    }
    void Link(std::string_view tag) {
        const TagAttribute href = FindAttribute(tag, "href");
        const std::string target = href.Found ? LinkTarget(href.Value) : "";
        if (target.empty()) {
            out_.append(tag);
            return;
        }
        // Just the span of href is exchanged; attributes before and after it stay. The offset is
        // noted before the placeholder is appended, so it points at its first character.
        out_.append(tag.substr(0, href.From));
        links_.push_back({out_.size(), target});
        out_ += FileposPlaceholder;
        out_.append(tag.substr(href.To));
    }
    // The positions are known once the whole text is laid out; their fixed
    // width keeps every other position where it was.
    void FillPositions() {
        for (const auto& [at, target] : links_) {
            const auto it = anchors_.find(target);
            // A target at 245 gives "filepos=0000000245"; a target that no document has gives 18
            // blanks.
            const std::string value = it == anchors_.end()
                                          ? std::string(FileposPlaceholder.size(), ' ')
                                          : "filepos=" + Digits(it->second, PositionDigits);
            out_.replace(at, value.size(), value);
        }
    }

    const PictureNumber& pictureOf_;
    std::string out_;
    std::unordered_map<std::string, size_t> anchors_;
    std::vector<std::pair<size_t, std::string>> links_;
};

}  // namespace

// Walks the attributes from left to right and returns the first whose name matches, case ignored.
// From is the first character of the name, To is one past the value, closing quote included.
TagAttribute FindAttribute(std::string_view tag, std::string_view name) {
    size_t i = 1;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>') ++i;
    while (i < tag.size()) {
        while (i < tag.size() && (IsBlank(tag[i]) || tag[i] == '/')) ++i;
        const size_t from = i;
        while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '>') ++i;
        // An empty name here means the tag is at its end; a last attribute without a value, as in
        // "<td nowrap>", still goes on to the comparison.
        if (i >= tag.size() || tag[i] == '>') {
            if (i == from) break;
        }
        const std::string_view attribute = tag.substr(from, i - from);
        while (i < tag.size() && IsBlank(tag[i])) ++i;
        std::string value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsBlank(tag[i])) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i];
                // With no closing quote the value runs to the end of the tag, and the min below
                // keeps i within it.
                const size_t end = std::min(tag.find(quote, i + 1), tag.size());
                value = std::string(tag.substr(i + 1, end - i - 1));
                i = std::min(end + 1, tag.size());
            } else {
                const size_t start = i;
                while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>') ++i;
                value = std::string(tag.substr(start, i - start));
            }
        }
        // A value without a name, as in "<a =x href=y>", is read and passed over.
        if (!attribute.empty() && winapi::EqualsNoCaseAscii(attribute, name))
            return {true, from, i, value};
        if (i == from) ++i;
    }
    return {};
}

std::string ComposeMobiText(const std::vector<std::string>& documents,
                            const PictureNumber& pictureOf) {
    // This opening is 40 characters long and counts in the positions: an anchor at the very start
    // of the first body gets 40.
    std::string joined = "<html><head><guide></guide></head><body>";
    for (size_t i = 0; i < documents.size(); ++i) {
        if (i > 0) joined += PageBreak;
        joined.append(BodyOf(documents[i]));
    }
    joined += "</body></html>";
    return Composer(pictureOf).Run(joined);
}

}  // namespace mobipub

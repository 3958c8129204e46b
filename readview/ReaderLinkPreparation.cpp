#include "readview/ReaderLinkPreparation.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/StringHelpers.h"
#include "lrf/LrsLinks.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/ReaderExport.h"
#include "textlib/HtmlTags.h"

namespace readview {
namespace {

constexpr size_t NotFound = std::string::npos;
constexpr std::string_view NameKey = "name=";
constexpr std::string_view HrefKey = "href=\"#";
// A name ends at a blank, a ">" or a quote; an in-book link target at its quote.
constexpr std::string_view NameStops = " >\"";
constexpr std::string_view HrefStops = "\"";
constexpr std::string_view LinkClose = "</A>";
constexpr std::string_view BackPrefix = "FcRev_";

std::string Back(const std::string& name) {
    return std::string(BackPrefix) + name;
}

// The text read as one across the prepared part's tail and the part ahead.
struct JoinedText {
    std::string_view Head, Tail;

    size_t Size() const { return Head.size() + Tail.size(); }
    char At(size_t i) const { return i < Head.size() ? Head[i] : Tail[i - Head.size()]; }
    bool HasAt(size_t i, std::string_view key) const {
        if (i + key.size() > Size()) return false;
        for (size_t k = 0; k < key.size(); ++k)
            if (At(i + k) != key[k]) return false;
        return true;
    }
    // The text from `from` up to the first stop; none when no stop follows.
    std::optional<std::string> ValueFrom(size_t from, std::string_view stops) const {
        std::string value;
        if (from < Head.size()) {
            const size_t stop = Head.find_first_of(stops, from);
            if (stop != NotFound) return std::string(Head.substr(from, stop - from));
            value = Head.substr(from);
            from = Head.size();
        }
        const size_t at = from - Head.size();
        const size_t stop = Tail.find_first_of(stops, at);
        if (stop == NotFound) return std::nullopt;
        value += Tail.substr(at, stop - at);
        return value;
    }
};

// How often each "name=" value and each in-book href target stands in the text.
class NameCounts {
  public:
    // Counts the keys that start in [from, to) of the text.
    void Count(const JoinedText& text, size_t from, size_t to, int delta) {
        for (size_t i = from; i < to; ++i) {
            const char c = text.At(i);
            if (c == 'n' && text.HasAt(i, NameKey))
                Add(names_, text.ValueFrom(i + NameKey.size(), NameStops), delta);
            else if (c == 'h' && text.HasAt(i, HrefKey))
                Add(targets_, text.ValueFrom(i + HrefKey.size(), HrefStops), delta);
        }
    }
    bool HasName(const std::string& name) const {
        return Holds(names_, name) || Holds(names_, Back(name));
    }
    bool HasLinkTo(const std::string& name) const {
        return Holds(targets_, name) || Holds(targets_, Back(name));
    }

  private:
    using Table = std::unordered_map<std::string, int>;
    static void Add(Table& table, const std::optional<std::string>& value, int delta) {
        if (value) table[*value] += delta;
    }
    static bool Holds(const Table& table, const std::string& value) {
        const auto at = table.find(value);
        return at != table.end() && at->second > 0;
    }
    Table names_, targets_;
};

// The book is the prepared text `out_` followed by `work_` from `head_` on.
// A dropped anchor's text is written back just before the rest of `work_`,
// so that every change happens at the front of the part ahead and costs the
// length of the anchor, not of the book.
class LinkPreparation {
  public:
    explicit LinkPreparation(std::string& html) : html_(html), work_(std::move(html)) {
        out_.reserve(work_.size() + work_.size() / 8);
        counts_.Count(JoinedText{work_, {}}, 0, work_.size(), +1);
    }

    void Run() {
        int count = 0;
        for (;;) {
            const size_t start = work_.find("<A ", head_);
            if (start == NotFound) break;
            const size_t tagEnd = work_.find('>', start);
            if (tagEnd == NotFound) break;
            core::ShowStatusBusy(core::Msg(" ...preparing bookmarks and links...",
                                           " ...подготовка закладок и ссылок...") +
                                 std::to_string(++count));
            Emit(start);
            if (!HandleTag(tagEnd + 1)) break;
        }
        Emit(work_.size());
        html_ = std::move(out_);
    }

  private:
    bool HandleTag(size_t tagEnd) {
        const std::string tag = work_.substr(head_, tagEnd - head_);
        const std::string href = textlib::GetAttributeValue(tag, "href", false);
        std::string name = textlib::GetAttributeValue(tag, "name", false);
        if (name.empty()) name = textlib::GetAttributeValue(tag, "id", false);
        if (!href.empty()) {
            if (!counts_.HasName(href)) return Drop(tag);
            return Rewrite(tagEnd, href, name.empty() ? Back(href) : name, href, name);
        }
        if (!name.empty() && counts_.HasLinkTo(name))
            return Rewrite(tagEnd, Back(name), name, "", name);
        return Drop(tag);
    }

    // The anchor rebuilt as a target and a link; without its "</A>" every
    // anchor of the book loses its tags and the preparation ends.
    bool Rewrite(size_t tagEnd, const std::string& target, const std::string& name,
                 const std::string& targetAsRead, const std::string& nameAsRead) {
        std::string rebuilt;
        int32_t after = 0;
        lrf::LinkRewriteParts parts;
        if (!lrf::ComposeLinkRewrite(work_, head_, tagEnd, targetAsRead, nameAsRead, parts)) {
            const auto tagAt = static_cast<int32_t>(out_.size());
            Emit(work_.size());
            reader2::RewriteLinkForReader(out_, rebuilt, target, name, after, tagAt, targetAsRead,
                                          nameAsRead);
            return false;
        }
        std::string span = work_.substr(head_, parts.SpanEnd - head_);
        reader2::RewriteLinkForReader(span, rebuilt, target, name, after, 0, targetAsRead,
                                      nameAsRead);
        const Zone zone = ChangeZone();
        Recount(zone, parts.SpanEnd, -1);
        Append(rebuilt);
        head_ = parts.SpanEnd;
        Recount(zone, head_, +1);
        return true;
    }

    // The tag goes with the first "</A>" after it (and copies of the tag
    // between), the text stays where it was and is searched again; false,
    // with nothing changed, when no "</A>" follows.
    bool Drop(const std::string& tag) {
        const size_t close = work_.find(LinkClose, head_);
        if (close == NotFound) return false;
        const size_t end = close + LinkClose.size();
        std::string kept = work_.substr(head_, end - head_);
        core::ReplaceAll(kept, LinkClose, "");
        core::ReplaceAll(kept, tag, "");
        const Zone zone = ChangeZone();
        Recount(zone, end, -1);
        head_ = end - kept.size();
        std::copy(kept.begin(), kept.end(), work_.begin() + static_cast<std::ptrdiff_t>(head_));
        Recount(zone, end, +1);
        return true;
    }

    // Where keys of the prepared text may read into the front of the part
    // ahead: the names after its last stop, and the href whose opening quote
    // is its last quote.
    struct Zone {
        size_t From = 0;
        size_t Href = NotFound;
    };
    Zone ChangeZone() const {
        const size_t size = out_.size();
        Zone zone;
        zone.From = std::min(lastStop_ == NotFound ? 0 : lastStop_ + 1, size < 6 ? 0 : size - 6);
        if (lastQuote_ != NotFound && lastQuote_ >= 5 && lastQuote_ - 5 < zone.From)
            zone.Href = lastQuote_ - 5;
        return zone;
    }

    // Counts the keys that start in the zone or ahead up to `aheadEnd`.
    void Recount(const Zone& zone, size_t aheadEnd, int delta) {
        const std::string_view ahead = std::string_view(work_).substr(head_);
        const JoinedText text{std::string_view(out_).substr(zone.From), ahead};
        counts_.Count(text, 0, out_.size() - zone.From + (aheadEnd - head_), delta);
        if (zone.Href != NotFound)
            counts_.Count(JoinedText{std::string_view(out_).substr(zone.Href), ahead}, 0, 1, delta);
    }

    void Emit(size_t upTo) {
        Append(std::string_view(work_).substr(head_, upTo - head_));
        head_ = upTo;
    }

    void Append(std::string_view piece) {
        const size_t stop = piece.find_last_of(NameStops);
        if (stop != NotFound) lastStop_ = out_.size() + stop;
        const size_t quote = piece.rfind('"');
        if (quote != NotFound) lastQuote_ = out_.size() + quote;
        out_ += piece;
    }

    std::string& html_;
    std::string work_;
    size_t head_ = 0;
    std::string out_;
    size_t lastStop_ = NotFound, lastQuote_ = NotFound;
    NameCounts counts_;
};

}  // namespace

void PrepareReaderBookmarksAndLinks(std::string& html) {
    if (html.find("<A") != NotFound) LinkPreparation(html).Run();
    core::ReplaceAll(html, "<A name=", "<Aname=");
    core::ReplaceAll(html, "<A href=", "<Ahref=");
}

void BindReaderLinkPreparation() {
    reader2::ExportHooks().PrepareReaderBookmarksAndLinks = PrepareReaderBookmarksAndLinks;
}

}  // namespace readview

/*
 * Takes the book's links from HTML to reader buttons in three stages. PrepareBookmarksAndLinks
 * rewrites or drops the "<A " tags of the whole text, ConvertLineLinks turns the rewritten forms
 * into character buttons as each line is written, and ResolvePendingLinks settles the buttons
 * still waiting once the body is complete. The stages share the lists in LrfState: Names runs
 * parallel to NamesPg, and Refs to RefsId, so each pair must grow and shrink together. A static
 * index over these lists finds names without scanning. Preparation has to run first, because it
 * empties the lists and restarts the button count.
 */
#include "lrf/LrsLinks.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/ObjectFragments.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

constexpr std::string_view LinkClose = "</A>";
// Names the way back from an anchor. A link to "n1" without a name of its own becomes
// "<Aname=FcRev_n1><Ahref="#n1">", and the anchor "n1" becomes "<Aname=n1><Ahref="#FcRev_n1">", so
// each leads to the other.
constexpr std::string_view BackAnchor = "FcRev_";
constexpr std::string_view ContentsAnchor = "FcToc_";
constexpr std::string_view UnderlineOpen =
    "<EmpLine emplineposition=\"after\" emplinetype=\"solid\">";
constexpr std::string_view ButtonClose = "</CharButton>";

// Empty text counts as blank too, so a link with nothing between its tags also takes the following
// word in ComposeLinkRewrite.
bool HoldsOnlyBlanks(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
    });
}

// The value of an attribute written at `pos` (quoted, or up to a blank or ">").
std::string ValueAt(const std::string& html, size_t pos) {
    // Without a closing quote the value runs to the end of the text.
    if (pos < html.size() && html[pos] == '"') {
        const size_t end = html.find('"', pos + 1);
        return html.substr(pos + 1, end == std::string::npos ? end : end - pos - 1);
    }
    const size_t end = html.find_first_of(" \t\r\n>", pos);
    return html.substr(pos, end == std::string::npos ? end : end - pos);
}

// Every anchor name and every link target of the book, read once, so that a
// name is matched whole ("n1" is not found in "n10").
struct LinkIndex {
    std::unordered_set<std::string> Names, Targets;

    explicit LinkIndex(const std::string& html) {
        for (size_t at = html.find("name="); at != std::string::npos;
             at = html.find("name=", at + 5))
            Names.insert(ValueAt(html, at + 5));
        // The value is read from the opening quote at `at + 5`, so it begins with "#"; substr(1)
        // takes that off and "#n1" is stored as "n1", the form in which names are stored.
        for (size_t at = html.find("href=\"#"); at != std::string::npos;
             at = html.find("href=\"#", at + 7))
            Targets.insert(ValueAt(html, at + 5).substr(1));
    }
    bool HasName(const std::string& name) const {
        return Names.contains(name) || Names.contains(std::string(BackAnchor) + name);
    }
    bool HasTarget(const std::string& name) const {
        return Targets.contains(name) || Targets.contains(std::string(BackAnchor) + name);
    }
};

// The link text split into the part that becomes the button and the rest.
void SplitLinkText(const std::string& text, const std::string& href, const std::string& name,
                   std::string& linked, std::string& rest) {
    const bool nameIsContents = name.starts_with(ContentsAnchor);
    // This branch leaves `rest` as it is, so the caller must have emptied it. When both ids are
    // contents ids, the next branch wins and the link is not underlined.
    if (href.starts_with(ContentsAnchor) && !nameIsContents) {
        linked = text;
    } else if (nameIsContents) {
        linked = "<NoU>" + text;
        rest = "</NoU>";
    } else {
        // An ordinary link keeps only its first word: "see note 4" gives the button "see" and the
        // rest " note 4", whose blank stays outside the link.
        const size_t blank = text.find(' ');
        linked = text.substr(0, blank);
        if (blank != std::string::npos) rest = text.substr(blank);
    }
}

// One pass over the book: text between tags is copied, each link or anchor
// is rewritten or dropped where it stands.
class LinkPreparation {
  public:
    // The index is read from the untouched book and html_ is not changed before the pass ends, so
    // a link also finds an anchor that stands further on.
    explicit LinkPreparation(std::string& html) : html_(html), index_(html) {
        out_.reserve(html.size() + html.size() / 16);
    }

    void Run() {
        // The first character of html_ that has not been copied or consumed yet; HandleTag moves
        // it past what it has dealt with.
        size_t cursor = 0;
        int32_t count = 0;
        for (;;) {
            const size_t start = html_.find("<A ", cursor);
            if (start == std::string::npos) break;
            const size_t close = html_.find('>', start);
            if (close == std::string::npos) break;
            core::ShowStatusBusy(Msg(MsgId::PreparingLinks, std::to_string(++count)));
            out_.append(html_, cursor, start - cursor);
            // False means that no "</A>" follows the tag. By then out_ holds everything before
            // `start`, so StripAllLinks can go on from exactly there.
            if (!HandleTag(start, close + 1, cursor)) {
                StripAllLinks(start);
                return;
            }
        }
        out_.append(html_, cursor);
        html_ = std::move(out_);
    }

  private:
    bool HandleTag(size_t start, size_t tagEnd, size_t& next) {
        const std::string tag = html_.substr(start, tagEnd - start);
        const std::string href = textlib::GetAttributeValue(tag, "href", false);
        std::string name = textlib::GetAttributeValue(tag, "name", false);
        if (name.empty()) name = textlib::GetAttributeValue(tag, "id", false);
        if (!href.empty()) {
            // A link is kept only when its target is among the names of the book; otherwise its
            // text stays as plain text.
            if (!index_.HasName(href)) return Drop(tagEnd, next);
            return Rewrite(start, tagEnd, href,
                           name.empty() ? std::string(BackAnchor) + href : name, next);
        }
        // An anchor is kept only when some link points to it. Its own text then becomes a link
        // back; if no "FcRev_" anchor turns up for that, the button stays waiting until
        // ResolvePendingLinks.
        if (!name.empty() && index_.HasTarget(name))
            return Rewrite(start, tagEnd, std::string(BackAnchor) + name, name, next);
        return Drop(tagEnd, next);
    }

    bool Rewrite(size_t start, size_t tagEnd, const std::string& href, const std::string& name,
                 size_t& next) {
        LinkRewriteParts parts;
        if (!ComposeLinkRewrite(html_, start, tagEnd, href, name, parts)) return false;
        if (parts.LeadingBlank) out_ += ' ';
        if (!name.empty()) out_ += "<Aname=" + name + ">";
        out_ += "<Ahref=\"#" + href + "\">" + parts.Linked + std::string(LinkClose) + parts.Rest;
        // The span may reach past "</A>" to the end of the following word, which is already in the
        // output; going on from the closing tag would write that word twice.
        next = parts.SpanEnd;
        return true;
    }

    // The tag goes and its "</A>" with it; the text between stays in place.
    bool Drop(size_t tagEnd, size_t& next) {
        const size_t close = html_.find(LinkClose, tagEnd);
        if (close == std::string::npos) return false;
        const size_t inner = html_.find("<A", tagEnd);
        if (inner != std::string::npos && inner < close) {
            next = tagEnd;  // the closing tag belongs to the inner link
            return true;
        }
        // Copied with its inner tags, whereas Rewrite takes the tags out of the link text.
        out_.append(html_, tagEnd, close - tagEnd);
        next = close + LinkClose.size();
        return true;
    }

    // A link without its end: no link of the book can be trusted.
    void StripAllLinks(size_t from) {
        out_.append(html_, from);
        // The pattern asks for no blank after "<A", so it removes the tags not yet handled as well
        // as the "<Aname=" and "<Ahref=" forms this pass has already written.
        out_ = core::RegExpReplace(out_, "<A[^>]*>", "", true);
        core::ReplaceAll(out_, std::string(LinkClose), "");
        html_ = std::move(out_);
    }

    std::string& html_;
    const LinkIndex index_;
    std::string out_;
};

int32_t PageNumberOf(const std::string& page) {
    return static_cast<int32_t>(core::LeadingNumber(page));
}

// Where the names stand in the anchor list and in the pending list, so that
// a book's links are settled in linear time. The lists are emptied elsewhere
// too: an index whose list changed size behind it is read anew.
struct LinkListIndex {
    std::unordered_map<std::string, size_t> Anchors;
    // The size is the only sign of a change. Code that alters a list must therefore either leave
    // it with another size or bring the map and this number up to date itself.
    size_t AnchorsSize = 0;
    std::unordered_map<std::string, std::deque<size_t>> Pending;
    size_t PendingSize = 0;

    void Sync(const LrfState& s) {
        if (s.Names.size() != AnchorsSize) {
            Anchors.clear();
            // Counting down lets the lowest position be stored last, so the first of several equal
            // names wins.
            for (size_t i = s.Names.size(); i-- > 0;) Anchors[s.Names[i]] = i;
            AnchorsSize = s.Names.size();
        }
        if (s.Refs.size() != PendingSize) {
            Pending.clear();
            // A blank id marks a link already settled; it must not be handed out again.
            for (size_t i = 0; i < s.Refs.size(); ++i)
                if (!s.RefsId[i].empty()) Pending[s.Refs[i]].push_back(i);
            PendingSize = s.Refs.size();
        }
    }
};

LinkListIndex& Index() {
    static LinkListIndex index;
    index.Sync(Lrf());
    return index;
}

// Position of the name in the anchor list, or the list's size.
size_t AnchorIndex(const std::string& name) {
    const LinkListIndex& index = Index();
    const auto at = index.Anchors.find(name);
    return at == index.Anchors.end() ? Lrf().Names.size() : at->second;
}

void NoteAnchor(const std::string& name) {
    LrfState& s = Lrf();
    LinkListIndex& index = Index();
    // A repeated anchor keeps the page where it was first noted.
    if (index.Anchors.contains(name)) return;
    s.Names.push_back(name);
    s.NamesPg.push_back(std::to_string(s.LrsPageNumber));
    // Map and size are updated along with the list; otherwise the next Sync would read the whole
    // list again for every new anchor.
    index.Anchors[name] = s.Names.size() - 1;
    index.AnchorsSize = s.Names.size();
}

// Every link that waited for the anchor jumps to the page being written; the
// anchor then serves the links that follow it too.
void PlaceAnchor(const std::string& name) {
    if (name.empty()) return;
    // With `true` the anchor is not noted by the call itself; NoteAnchor does that below, after
    // the waiting links are served.
    for (std::string id = TakePendingLinkButton(name, true); !id.empty();
         id = TakePendingLinkButton(name, true)) {
        std::string refpage, refobj;
        AppendLrsButton(id, refpage, refobj);
    }
    NoteAnchor(name);
}

// The ids must match those the page writer gives its pages and first text blocks: page 12 is
// "pg_12" with the block "tb_12".
void AddJumpToPage(const std::string& id, int32_t page) {
    std::string refpage = "pg_" + std::to_string(page), refobj = "tb_" + std::to_string(page);
    AppendLrsButton(id, refpage, refobj);
}

void EraseCloseAfter(std::string& line, size_t from) {
    const size_t close = line.find(LinkClose, from);
    if (close != std::string::npos) line.erase(close, LinkClose.size());
}

// Puts the button for a link at `start` in place of its tag; the length of
// the button's opening.
size_t MakeCharButton(std::string& line, size_t start, size_t tagLength,
                      const std::string& target) {
    const std::string id = "but_" + std::to_string(++Lrf().LrsButtonCount);
    const bool plain = line.compare(start + tagLength, 5, "<NoU>") == 0;
    std::string open = "<CharButton refobj=\"" + id + "\">";
    std::string close(ButtonClose);
    if (plain) {
        // Both marks lie behind the tag, so erasing them leaves `start` and `tagLength` valid for
        // the replacement below.
        line.erase(start + tagLength, 5);
        const size_t mark = line.find("</NoU>", start + tagLength);
        if (mark != std::string::npos) line.erase(mark, 6);
    } else {
        open += UnderlineOpen;
        close = "</EmpLine>" + close;
    }
    // With button 1, "<Ahref="#n1">see</A> note" becomes a CharButton with refobj "but_1" around
    // an underlined "see", followed by " note".
    line.replace(start, tagLength, open);
    const size_t end = line.find(LinkClose, start + open.size());
    if (end == std::string::npos)
        line += close;  // the link goes on in the next line
    else
        line.replace(end, LinkClose.size(), close);
    // A known anchor gives the button its jump at once. Otherwise the call returns 0 and has
    // queued the id, and PlaceAnchor or ResolvePendingLinks completes it later.
    const int32_t page = FindAnchorPage(target, id, false);
    if (page > 0) AddJumpToPage(id, page);
    return open.size();
}

}  // namespace

// `tagEnd` is the position just after the start tag's ">". On false, `parts` is left untouched.
bool ComposeLinkRewrite(std::string_view html, size_t start, size_t tagEnd,
                        const std::string& targetId, const std::string& ownId,
                        LinkRewriteParts& parts) {
    const size_t close = html.find(LinkClose, tagEnd);
    if (close == std::string::npos) return false;
    size_t spanEnd = close + LinkClose.size();
    std::string text = textlib::ReplaceTags(html.substr(start, spanEnd - start), "");
    if (HoldsOnlyBlanks(text)) {
        // The following word becomes the link text.
        const size_t word = html.find_first_not_of(' ', spanEnd);
        const size_t end = word == std::string::npos ? word : html.find_first_of(" <", word);
        spanEnd = end == std::string::npos ? html.size() : end;
        text = textlib::ReplaceTags(html.substr(start, spanEnd - start), "");
    }
    parts.LeadingBlank = !text.empty() && text[0] == ' ';
    // Leading blanks must go before the split, since SplitLinkText cuts at the first blank and
    // would otherwise put an empty text in the link.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    parts.Linked.clear();
    parts.Rest.clear();
    SplitLinkText(text, targetId, ownId, parts.Linked, parts.Rest);
    parts.SpanEnd = spanEnd;
    return true;
}

// The name index is not touched here. NoteAnchor and FindAnchorPage fetch it before they add an
// entry, so the emptied lists are noticed before they can grow back to their old size.
void ClearLinkLists() {
    LrfState& s = Lrf();
    s.Names.clear();
    s.NamesPg.clear();
    s.Refs.clear();
    s.RefsId.clear();
    s.LrsButtonCount = 0;
}

void PrepareBookmarksAndLinks(std::string& html) {
    ClearLinkLists();
    LinkPreparation(html).Run();
}

void ConvertLineLinks(std::string& line) {
    size_t from = 0;
    for (;;) {
        const size_t start = line.find("<A", from);
        if (start == std::string::npos) return;
        const size_t close = line.find('>', start);
        if (close == std::string::npos) return;
        const std::string tag = line.substr(start, close + 1 - start);
        // After an erase the following text has moved up to `start`, so the search resumes there
        // and misses no adjacent tag.
        from = start;
        // An anchor leaves nothing in the line; only the page being written is recorded for it.
        if (tag.starts_with("<Aname")) {
            PlaceAnchor(GetAnchorNameFromTag(tag));
            line.erase(start, tag.size());
            continue;
        }
        const std::string target = tag.starts_with("<Ahref") ? GetLinkTargetFromTag(tag) : "";
        // Reached by a link without a "#" target and by other tags that begin with "<A"; the tag
        // and the next "</A>" go, the text stays.
        if (target.empty()) {
            line.erase(start, tag.size());
            EraseCloseAfter(line, start);
            continue;
        }
        from = start + MakeCharButton(line, start, tag.size(), target);
    }
}

std::string TakePendingLinkButton(const std::string& name, bool registered) {
    LrfState& s = Lrf();
    LinkListIndex& index = Index();
    const auto at = index.Pending.find(name);
    // A name whose links are all served keeps an empty queue in the map, so both tests are needed.
    if (at == index.Pending.end() || at->second.empty()) {
        if (!registered) NoteAnchor(name);
        return "";
    }
    // A settled entry keeps its place, blank, so that the positions stay.
    const size_t i = at->second.front();
    at->second.pop_front();
    std::string id = std::move(s.RefsId[i]);
    // A moved-from string has no guaranteed content; clearing it makes the entry surely blank,
    // which Sync and ResolvePendingLinks read as settled.
    s.RefsId[i].clear();
    return id;
}

int32_t FindAnchorPage(const std::string& target, const std::string& buttonId, bool remove) {
    LrfState& s = Lrf();
    const size_t i = AnchorIndex(target);
    if (i == s.Names.size()) {
        LinkListIndex& index = Index();
        s.Refs.push_back(target);
        s.RefsId.push_back(buttonId);
        index.Pending[target].push_back(s.Refs.size() - 1);
        index.PendingSize = s.Refs.size();
        // Pages count from 1, so 0 is free to mean that the link is waiting.
        return 0;
    }
    const int32_t page = PageNumberOf(s.NamesPg[i]);
    if (remove) {
        // Erasing shifts the positions of all later anchors. The list's changed size makes the
        // Index() call below rebuild the map; without it those anchors would give wrong pages.
        s.Names.erase(s.Names.begin() + static_cast<std::ptrdiff_t>(i));
        s.NamesPg.erase(s.NamesPg.begin() + static_cast<std::ptrdiff_t>(i));
        Index();  // read anew
    }
    return page;
}

std::string GetAnchorNameFromTag(const std::string& tag) {
    const size_t eq = tag.find('=');
    if (eq == std::string::npos) return "";
    // The name stands unquoted, as Rewrite writes it: "<Aname=n1>" gives "n1".
    const size_t end = tag.find('>', eq);
    return core::TrimBlanks(tag.substr(eq + 1, end == std::string::npos ? end : end - eq - 1));
}

std::string GetLinkTargetFromTag(const std::string& tag) {
    const size_t hash = tag.find('#');
    if (hash == std::string::npos) return "";
    const size_t end = tag.find('"', hash);
    return core::TrimBlanks(tag.substr(hash + 1, end == std::string::npos ? end : end - hash - 1));
}

void ResolvePendingLinks(std::string& body) {
    if (core::Settings().LrfLinks != 1) return;
    LrfState& s = Lrf();
    for (size_t i = 0; i < s.RefsId.size(); ++i) {
        const std::string& id = s.RefsId[i];
        if (id.empty()) continue;
        // The closing quote in this search and the next keeps "but_1" from matching "but_10".
        if (s.LrsObjectsText.find("<Button objid=\"" + id + "\">") != std::string::npos) continue;
        // Searched afresh for each id, because unlinking an earlier button shortens the body and
        // shifts the positions.
        const size_t at = body.find("refobj=\"" + id + "\"");
        if (at == std::string::npos) continue;
        const size_t anchor = AnchorIndex(s.Refs[i]);
        const int32_t page = anchor < s.Names.size() ? PageNumberOf(s.NamesPg[anchor]) : 0;
        // The page must also be present in the body, so that no button refers to a page that is
        // not there.
        if (page > 0 && body.find("objid=\"pg_" + std::to_string(page) + "\"") != std::string::npos)
            AddJumpToPage(id, page);
        else
            UnlinkCharButtonAt(body, at);
    }
}

void UnlinkCharButtonAt(std::string& body, size_t position) {
    // The position must lie inside the button's opening tag, as that of its refobj attribute does;
    // from within the link text this search would stop at an inner tag. If either end is not
    // found, the body stays unchanged.
    const size_t start = body.rfind('<', position);
    const size_t end = body.find(ButtonClose, position);
    if (start == std::string::npos || end == std::string::npos) return;
    const size_t length = end + ButtonClose.size() - start;
    body.replace(start, length,
                 textlib::ReplaceTags(std::string_view(body).substr(start, length), ""));
}

bool IsOddNumber(int32_t number) {
    return number % 2 == 1;
}

}  // namespace lrf

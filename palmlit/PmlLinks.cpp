/*
 * Rewrites a book's internal links in three passes over one unchanged text: collect the anchor
 * tags with their positions, give numbers to links and their targets, then build a new text from
 * the pieces. The passes share the tag list, and the numbering holds one slot per tag at the same
 * index. Only after that are the remaining id anchors unwrapped, because any change to the text
 * would make the collected positions wrong.
 */
#include "palmlit/PmlLinks.h"

#include <unordered_map>
#include <vector>

#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "palmlit/PalmMessages.h"
#include "textlib/HtmlTags.h"

namespace palmlit {
namespace {

constexpr int PmlNoCase = 1;

// Positions are zero-based offsets into the scanned text. A link tag of 11 characters at the
// start, followed by "hi" and its closing tag, has Open 0, Close 11 and End 13.
struct PmlTagSpan {
    size_t Open = 0;   // the "<A "
    size_t Close = 0;  // after its ">"
    size_t End = 0;    // its "</A>", npos when none follows
    std::string Tag;
};

std::string PmlLowerName(const std::string& name) {
    return core::LowerAnsi(name);
}

// Every "<A " tag of the text, with the "</A>" that follows it.
std::vector<PmlTagSpan> PmlFindAnchorTags(const std::string& text) {
    std::vector<PmlTagSpan> tags;
    size_t at = core::FindText(text, "<A ", 1, PmlNoCase);
    while (at != 0) {
        // FindText counts from 1 and returns 0 for no match, so its results are lowered by one
        // here. A start of gt + 2 means the character just after the ">".
        const size_t open = at - 1;
        const size_t gt = text.find('>', open);
        // An opening tag that is never finished ends the scan, and the tags found so far are kept.
        if (gt == std::string::npos) break;
        const size_t end = core::FindText(text, "</A>", gt + 2, PmlNoCase);
        tags.push_back({open, gt + 1, end == 0 ? std::string::npos : end - 1,
                        text.substr(open, gt + 1 - open)});
        at = core::FindText(text, "<A ", gt + 2, PmlNoCase);
    }
    return tags;
}

// The name after "#" of a link's href; "" for a link that leaves the book.
std::string PmlLinkTargetName(const std::string& tag) {
    if (tag.find('#') == std::string::npos) return {};
    return textlib::GetAttributeValue(tag, "href", false);
}

// The first anchor of each name that has its "</A>".
std::unordered_map<std::string, size_t> PmlIndexTargets(const std::vector<PmlTagSpan>& tags) {
    std::unordered_map<std::string, size_t> targets;
    for (size_t k = 0; k < tags.size(); ++k) {
        if (tags[k].End == std::string::npos) continue;
        const std::string name = textlib::GetAttributeValue(tags[k].Tag, "name", false);
        // emplace does not overwrite, so of two anchors with the same name the first stays the
        // target. Lower-case keys let links match in any letter case.
        if (!name.empty()) targets.emplace(PmlLowerName(name), k);
    }
    return targets;
}

// What each tag becomes: its link number, its anchor number (0: stays).
struct PmlNumbering {
    std::vector<int> LinkNumber, AnchorNumber;
};

PmlNumbering PmlNumberLinks(const std::vector<PmlTagSpan>& tags) {
    const auto targets = PmlIndexTargets(tags);
    PmlNumbering n{std::vector<int>(tags.size(), 0), std::vector<int>(tags.size(), 0)};
    int count = 0;
    for (size_t k = 0; k < tags.size(); ++k) {
        // A link without a closing tag gets no number. PmlRewriteLinks depends on this, as it
        // measures the link text up to End without testing for npos.
        if (tags[k].End == std::string::npos) continue;
        const std::string name = PmlLinkTargetName(tags[k].Tag);
        if (name.empty()) continue;
        const auto found = targets.find(PmlLowerName(name));
        if (found == targets.end()) continue;
        // A reference into the target's slot, so that later links to the same target find the
        // number already given. Links to b, a and b again get 1, 2 and 1.
        int& anchor = n.AnchorNumber[found->second];
        if (anchor == 0) anchor = ++count;
        n.LinkNumber[k] = anchor;
    }
    return n;
}

std::string PmlRewriteLinks(const std::string& text, const std::vector<PmlTagSpan>& tags,
                            const PmlNumbering& n) {
    std::string out;
    out.reserve(text.size() + tags.size() * 8);
    // Everything before p is already in the output. Tags without a number are not copied here but
    // with the next piece, which starts at p.
    size_t p = 0;
    for (size_t k = 0; k < tags.size(); ++k) {
        const PmlTagSpan& t = tags[k];
        if (t.Open < p) continue;  // inside a link already rewritten
        if (n.LinkNumber[k] != 0) {
            out.append(text, p, t.Open - p);
            out += "\\q=\"#l" + std::to_string(n.LinkNumber[k]) + "\"";
            out.append(text, t.Close, t.End - t.Close);
            out += "\\q";
            // Stops before the closing tag, so that it is copied with the next piece.
            p = t.End;
        } else if (n.AnchorNumber[k] != 0) {
            out.append(text, p, t.Open - p);
            out += "\\Q=\"l" + std::to_string(n.AnchorNumber[k]) + "\"";
            // Only the opening tag is replaced; the anchor's text follows unchanged.
            p = t.Close;
        }
    }
    out.append(text, p, std::string::npos);
    return out;
}

}  // namespace

void UnwrapAnchorsWithoutLinks(std::string& text) {
    const std::string open = "<A id=";
    size_t a = text.find(open);
    if (a == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    int count = 0;
    while (a != std::string::npos) {
        const size_t g = text.find('>', a);
        const size_t c = g == std::string::npos ? g : text.find("</A>", g);
        // Leaves the loop with p behind the last unwrapped anchor, so the append below still
        // copies the unfinished rest.
        if (c == std::string::npos) break;
        out.append(text, p, a - p);
        out.append(text, g + 1, c - g - 1);
        // The closing tag is 4 characters long, and the search goes on behind it.
        p = c + 4;
        ++count;
        a = text.find(open, p);
    }
    out.append(text, p, std::string::npos);
    if (count > 0)
        core::ShowStatusBusy(StatusText(PalmStatus::RemovingUnusedBookmarks) +
                             std::to_string(count));
    text = std::move(out);
}

void PalmReaderMakeBookmarks(std::string& text) {
    // An id anchor also begins with the searched text, so returning here skips nothing that the
    // unwrapping would have handled.
    if (core::FindText(text, "<A ", 1, PmlNoCase) == 0) return;
    core::ShowStatusBusy(StatusText(PalmStatus::FindingBookmarks));
    const std::vector<PmlTagSpan> tags = PmlFindAnchorTags(text);
    const PmlNumbering numbering = PmlNumberLinks(tags);
    core::ShowStatusBusy(StatusText(PalmStatus::RewritingBookmarks));
    // Must come before the unwrapping, which would remove an id anchor's tag together with the
    // name that a link may need.
    text = PmlRewriteLinks(text, tags, numbering);
    UnwrapAnchorsWithoutLinks(text);
}

}  // namespace palmlit

/*
 * Turns the anchors and links of a book document into list rows, in the order of the collections.
 * Each builder settles the page numbering through Counted before it makes rows, then filters the
 * elements by name or target. These are compared exactly as NoteName and LinkTarget return them.
 * Rows point at the document's own elements, so they are usable only as long as those elements
 * exist.
 */
#include "notes/NotesLists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextPrimitives.h"

namespace notes {
namespace {

constexpr int32_t RowTextLength = 40;

// The book's pages as the reading view counts them: the whole page heights
// in the book's height, one at least; 0 while the height is not known.
int PageCount(const html::Document& doc, int pageHeight) {
    const html::Element* body = doc.Body();
    const int height = body && pageHeight > 0 ? body->ScrollHeight() : 0;
    // A height of 2500 over 800 gives 3 whole pages; 500 over 800 gives 0 and is raised to 1.
    return height > 0 ? std::max(1, height / pageHeight) : 0;
}

// The rows of one build share the book's page count by view heights, for the
// places the reader's own numbering does not give.
PageNumbering Counted(const html::Document& doc, const PageNumbering& numbering) {
    // Works on a copy, and measures the body once per build instead of once per row; a count the
    // caller already set is kept.
    PageNumbering pages = numbering;
    if (pages.PageCount == 0) pages.PageCount = PageCount(doc, pages.PageHeight);
    return pages;
}

ListRow MakeRow(html::Element* e, bool note, const PageNumbering& pages) {
    return {e, RowText(e, note), pages.Cell(e->OffsetTop())};
}

// Blank names and the marker are kept out of the bad and empty notes; AllNotes leaves out only
// names that are truly empty.
bool Listable(const std::string& name) {
    return !HoldsDescriptionMarker(name) && !core::TrimBlanks(name).empty();
}

}  // namespace

std::string NoteName(const html::Element* anchor) {
    return anchor ? anchor->GetAttribute("name") : "";
}

std::string LinkTarget(const html::Element* link) {
    return link ? textlib::GetLinkAnchorName(link->GetAttribute("href")) : "";
}

bool HoldsDescriptionMarker(const std::string& name) {
    return name.find(DescriptionMarker) != std::string::npos;
}

namespace {

// The first `letters` characters of a UTF-8 text, cut after the last blank
// among them (as ShortenTextAtWord cuts), trimmed.
std::string ShortenedAtWord(const std::string& utf8, size_t letters) {
    // The variable cut is a byte offset that moves by whole characters, so no character is split;
    // the limit applies to count.
    size_t cut = 0, count = 0, lastBlank = 0;
    while (cut < utf8.size() && count < letters) {
        if (utf8[cut] == ' ') lastBlank = cut;
        winapi::DecodeUtf8(utf8, cut);
        ++count;
    }
    // Only a text that goes on past the limit is cut back. "note on tides" with 6 letters stops
    // after "note o", goes back to the blank at 4 and gives "note". Without a blank the limit
    // itself is the cut.
    if (cut < utf8.size() && lastBlank > 0) cut = lastBlank + 1;
    return core::TrimBlanks(utf8.substr(0, cut));
}

}  // namespace

std::string RowText(const html::Element* e, bool note) {
    std::string text = e->InnerText(true);
    core::ReplaceAll(text, "\r\n", " ");
    text = core::TrimBlanks(text);
    // An element may hold no text, such as an anchor that only marks a place, so its name or
    // target stands in.
    if (text.empty()) text = core::TrimBlanks(note ? NoteName(e) : LinkTarget(e));
    if (text.empty()) text = note ? "  name not found" : " href not found";
    // Counted in letters: a letter the page lacks is one, however its
    // reference is written.
    const html::Document& doc = e->Doc();
    return doc.FromUtf8(ShortenedAtWord(doc.KeptTextToUtf8(text), RowTextLength));
}

std::string PageCell(int offsetTop, int pageHeight, int pageCount) {
    if (pageHeight == 0) return "";
    // With 800 a page, offset 2450 gives 3 + 1 = 4; a count of 3 brings the cell down to 3.
    const int page = offsetTop / pageHeight + 1;
    return std::to_string(pageCount > 0 ? std::min(page, pageCount) : page);
}

std::string PageNumbering::Cell(int offsetTop) const {
    // An unset PageOf is treated like one that returns 0, so both fall back to view heights.
    const int page = PageOf ? PageOf(offsetTop) : 0;
    return page > 0 ? std::to_string(page) : PageCell(offsetTop, PageHeight, PageCount);
}

ListRows AllNotes(const html::Document& doc, const PageNumbering& numbering) {
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    for (html::Element* a : doc.Anchors())
        if (!NoteName(a).empty()) rows.push_back(MakeRow(a, true, pages));
    return rows;
}

ListRows BadNotes(const html::Document& doc, const PageNumbering& numbering) {
    const html::ElementCollection anchors = doc.Anchors();
    std::unordered_map<std::string, int> count;
    // The counts must be complete before the first row is made: for the names a, b, a the first a
    // is already known as a double, and both are listed.
    for (html::Element* a : anchors) ++count[NoteName(a)];
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    for (html::Element* a : anchors) {
        const std::string name = NoteName(a);
        if (Listable(name) && count[name] > 1) rows.push_back(MakeRow(a, true, pages));
    }
    return rows;
}

ListRows EmptyNotes(const html::Document& doc, const PageNumbering& numbering) {
    std::unordered_set<std::string> targets;
    // A link without "#" adds its whole href here, so a note with that very name does not count as
    // empty.
    for (html::Element* l : doc.Links()) targets.insert(LinkTarget(l));
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    for (html::Element* a : doc.Anchors()) {
        const std::string name = NoteName(a);
        if (Listable(name) && !targets.count(name)) rows.push_back(MakeRow(a, true, pages));
    }
    return rows;
}

ListRows NotesNamed(const html::Document& doc, const std::string& target,
                    const PageNumbering& numbering) {
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    // Without this return an empty target would match the anchors that have no name.
    if (core::TrimBlanks(target).empty()) return rows;
    for (html::Element* a : doc.Anchors())
        if (NoteName(a) == target) rows.push_back(MakeRow(a, true, pages));
    return rows;
}

ListRows AllLinks(const html::Document& doc, const PageNumbering& numbering) {
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    for (html::Element* l : doc.Links())
        if (!HoldsDescriptionMarker(LinkTarget(l))) rows.push_back(MakeRow(l, false, pages));
    return rows;
}

ListRows EmptyLinks(const html::Document& doc, const PageNumbering& numbering) {
    std::unordered_set<std::string> names;
    // Anchors without the attribute are skipped because NoteName gives "" for them, and that would
    // make a link with an empty target look as if it had a note.
    for (html::Element* a : doc.Anchors())
        if (a->HasAttribute("name")) names.insert(NoteName(a));
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    for (html::Element* l : doc.Links()) {
        // A web address without "#" is a target as a whole, so it is listed as an empty link
        // unless a note bears that name.
        const std::string target = LinkTarget(l);
        if (!HoldsDescriptionMarker(target) && !names.count(target))
            rows.push_back(MakeRow(l, false, pages));
    }
    return rows;
}

ListRows LinksTo(const html::Document& doc, const std::string& name,
                 const PageNumbering& numbering) {
    const PageNumbering pages = Counted(doc, numbering);
    ListRows rows;
    for (html::Element* l : doc.Links())
        if (LinkTarget(l) == name) rows.push_back(MakeRow(l, false, pages));
    return rows;
}

}  // namespace notes

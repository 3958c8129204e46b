/*
 * Turns the editor's book HTML into HTML fit for export, cuts single parts out of it and makes
 * in-book links lead both ways. The clean-up is a chain of text replacements in which a step often
 * relies on the form an earlier one left, so the order matters. MakeReverseLinks indexes the links
 * of the whole text before it rewrites them, whereas UnwrapLinkAt and MakeBackLinkAt change one
 * link at a 1-based position, together with its later copies. Searches with std::string count from
 * 0 and core::FindText from 1, so positions are converted between the two.
 */
#include "bookdoc/ExportArrangement.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bookdoc/BookdocMessages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace bookdoc {

namespace txt = textlib;
using html0::Replace;
using html0::Squeeze;

namespace {

void Status(const std::string& text) {
    core::ShowStatusBusy(text, false, false);
}

// Every tag that begins with `name` removed, in one pass.
void DeleteTags(std::string& text, std::string_view name, bool caseSensitive) {
    core::ReplaceTagsNamedIn(text, name, "", caseSensitive);
}

// The tags (any letter case) removed in turn, when the text holds their
// common key at all: one search in place of one per tag for the program's own
// marks, which most books no longer hold.
void RemoveTagsHolding(std::string& text, std::string_view key,
                       std::initializer_list<const char*> tags) {
    // The key must be part of every tag in the list; a tag without it would stay in the text
    // whenever the key is absent.
    if (core::FindFolded(text, key, 0, core::AnsiLowerTable()) == std::string::npos) return;
    for (const char* tag : tags) Replace(text, tag, "", true);
}

// In place, from the first such byte on (most books hold none).
void RemoveControlCharacters(std::string& text) {
    const size_t first = core::FindControlByte(text);
    if (first == text.size()) return;
    const auto kept =
        std::remove_if(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(), [](char ch) {
            // Where char is signed, bytes from 128 up would be negative and count as control
            // characters without this cast.
            const auto c = static_cast<unsigned char>(ch);
            // Line feed and carriage return stay; a tab is removed with the rest.
            return c < 32 && c != 10 && c != 13;
        });
    text.erase(kept, text.end());
}

}  // namespace

void RemovePageHead(std::string& text) {
    const unsigned char* lower = core::AnsiLowerTable();
    std::string out;
    size_t copied = 0;
    for (size_t at = core::FindFolded(text, "<head", 0, lower); at != std::string::npos;
         at = core::FindFolded(text, "<head", at + 1, lower)) {
        // The byte after "<head" must be ">" or white space, which keeps "<header>" from being
        // taken for a page head.
        const char next = at + 5 < text.size() ? text[at + 5] : '\0';
        // A "<head" inside a part already cut lies before `copied` and is passed over.
        if (at < copied || (next != '>' && !std::isspace(static_cast<unsigned char>(next))))
            continue;
        const size_t end = core::FindFolded(text, "</head>", at, lower);
        // A head that is never closed stays, with all that follows it; heads cut before it remain
        // cut.
        if (end == std::string::npos) break;
        out.append(text, copied, at - copied);
        // 7 is the length of "</head>". Each cut makes `copied` greater than zero, so zero after
        // the loop means that the text needs no change.
        copied = end + 7;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

void RemoveWordContentMarker(std::string& text) {
    // One search for the bare name spares the two replacements in a text without the marker, which
    // may be written with entities or with the bytes 8B and 9B.
    if (core::FindFolded(text, "InsertBookContentHere_From_Word", 0, core::AnsiLowerTable()) ==
        std::string::npos)
        return;
    Replace(text, "&lt;InsertBookContentHere_From_Word&gt;", "", true);
    Replace(text, "\x8BInsertBookContentHere_From_Word\x9B", "", true);
}

// Each table becomes justified paragraphs, one a row or caption.
void TablesToParagraphsStandIn(std::string& html) {
    // A kept line break becomes a blank, so that a row stays one paragraph.
    Replace(html, "<BR id=KeepBr>", " ");
    // White space or ">" must follow the name, so "<TRACK>" is no row.
    // "<TR><TD>a</TD><TD>b</TD></TR>" ends as one justified DIV with four "&nbsp;" and "a b".
    html = core::RegExpReplace(html, "<(TR|CAPTION)(\\s[^>]*)?>",
                               "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;", false);
    html = core::RegExpReplace(html, "</(TR|CAPTION)>", "</DIV>", false);
    // Cells of a row are parted by a blank.
    html = core::RegExpReplace(html, "</T[DH]>(?=\\s*<T[DH])", " ", false);
    // This comes last because the step before needs the cell tags to see that another cell
    // follows.
    html = core::RegExpReplace(html, "</?(TABLE|TBODY|THEAD|TFOOT|TD|TH|COLGROUP|COL)(\\s[^>]*)?>",
                               "", false);
}

// The stored settings decide about tables, bookmarks and pictures, the parameters about the rest.
// Tag removal takes out the tags and leaves the text between them, except for whole tables and the
// page head.
void ArrangeHtmlForExport(std::string& text, bool removeNonUsedTags, bool removeStyleTags,
                          bool removeFontTags, bool removeBadCharacters, bool removeOwnSpanTags,
                          bool removePageBreaks, bool keepFormerTitles) {
    const auto& settings = core::Settings();
    Status(StatusText(BookdocStatus::RemovingFcTags));
    Replace(text, " \r\n", " ");
    Html0Editing()->RemoveTemporaryAnchors(text);
    int32_t limit = 0;
    RemoveEmptyDivs(text, limit);
    // When both table settings are on, removal wins and nothing is converted.
    if (settings.RemoveTablesOut != 0) {
        core::RemoveSpansBetween(text, "<TABLE", "</TABLE>", true);
    } else if (settings.ConvertTablesToTextOut != 0) {
        Html0Editing()->ReplaceTablesWithParagraphs(text);
    }
    // This takes out every upper-case A tag, links as well as bookmarks, and keeps their text.
    if (settings.RemoveBookmarksOut != 0) {
        DeleteTags(text, "A", true);
        Replace(text, "</A>", "");
    }
    if (settings.RemovePicturesOut != 0) DeleteTags(text, "IMG", true);
    Replace(text, KeepBrMarkup, "<BR>");
    RemoveWordContentMarker(text);
    // Brackets that belong to the text become the bytes 8B and 9B. A plain "<" or ">" would look
    // like the bounds of a tag to the steps below.
    std::vector<core::ReplaceRow> rows = {{"&lt;", "\x8B"},
                                          {"&gt;", "\x9B"},
                                          {"style=\"COLOR: blue\" href=", "href="},
                                          {"style=\"COLOR: brown\" href=", "href="}};
    // Unless the caller keeps them apart, former titles become ordinary titles.
    if (!keepFormerTitles) rows.push_back({"id=former_title", "id=title"});
    // This markup is asked from the editor display at each call, so the row cannot be part of a
    // fixed table.
    rows.push_back({EditorDisplay().EmptyParagraphMarkup, "<BR>"});
    rows.push_back({LastParagraphMarkup, ""});
    core::ReplaceRowsInTurn(text, rows);
    // Runs are shortened first, so that a paragraph of several "&nbsp;" or blanks matches the
    // one-blank rows below and becomes a line break.
    Squeeze(text, "&nbsp;");
    Squeeze(text, " ");
    core::ReplaceRowsInTurn(text, {{"<DIV align=justify>&nbsp;</DIV>", "<BR>"},
                                   {"<DIV align=justify> </DIV>", "<BR>"},
                                   {ShortLastParagraphMarkup, ""}});
    RemoveTagsHolding(text, "BCONTENTS>", {"<BCONTENTS>", "</BCONTENTS>"});
    RemoveTagsHolding(text, "FCSIGN>", {"<FCSIGN>", "</FCSIGN>"});
    RemoveTagsHolding(text, "</FB2TEXTEND>", {"</FB2TEXTEND>"});
    RemoveTagsHolding(
        text, "ContentHere",
        {"<InsertBookContentHere>", "<InsertFb2ContentHere>", "<InsertBookContentHere_From_Word>"});
    // Both heading tags start with this text, so one search spares two replacements in books
    // without them.
    if (core::FindFolded(text, "<H2 id=Book", 0, core::AnsiLowerTable()) != std::string::npos) {
        Replace(text, "<H2 id=BookAuthor align=center>", "<H2 align=center>", true);
        Replace(text, "<H2 id=BookTitle align=center>", "<H2 align=center>", true);
    }
    if (removeOwnSpanTags) {
        Status(StatusText(BookdocStatus::RemovingFcTags));
        DeleteTags(text, "SPAN", true);
        Replace(text, "</SPAN>", "");
    }
    if (removeNonUsedTags) {
        Status(StatusText(BookdocStatus::UnusedTags));
        // The head goes with all it holds, such as a title, while BODY and BASEFONT lose only
        // their tags.
        RemovePageHead(text);
        DeleteTags(text, "BODY", false);
        Replace(text, "</BODY>", "", true);
        DeleteTags(text, "BASEFONT", false);
        Replace(text, "</BASEFONT>", "", true);
        DeleteTags(text, "META", false);
        DeleteTags(text, "Pagewalker", false);
        Replace(text, "<HTML>", "", true);
        Replace(text, "</HTML>", "", true);
    }
    if (removeStyleTags) {
        Status(StatusText(BookdocStatus::RemovingStyleTags));
        // The whole tag is replaced, so an alignment after the style is lost too: a DIV with a
        // style and align=center comes out justified.
        text = core::RegExpReplace(text, "<DIV style[^>]*>", "<DIV align=justify>", false);
    }
    if (removeFontTags) {
        Status(StatusText(BookdocStatus::RemovingFontTags));
        DeleteTags(text, "FONT", false);
        Replace(text, "</FONT>", "", true);
    }
    if (removeBadCharacters) {
        Status(StatusText(BookdocStatus::RemovingBadAscii));
        RemoveControlCharacters(text);
    }
    if (removePageBreaks) Replace(text, "<HR>", "");
    // Removed tags can leave blanks side by side: "a <FONT> b" has two once the tag is gone.
    Squeeze(text, " ");
    txt::RemoveBlanksBetweenTags(text, true, true);
    // An empty pair leaves a blank, so "one<B></B>two" keeps its words apart. This follows the
    // removal of blanks between tags, so that blanks put in here stay.
    Replace(text, "<B></B>", " ");
    Replace(text, "<I></I>", " ");
}

// `startPos` is 1-based, and values below 1 count as 1. For "abc<DIV>" and 1 the DIV is found at 4
// and "abc" is returned; without a DIV from there on, the whole text comes back.
std::string CutAtNextDiv(const std::string& text, int32_t startPos) {
    if (startPos < 1) startPos = 1;
    if (text.size() <= static_cast<size_t>(startPos)) return text;
    const size_t p = core::FindText(text, "<DIV", static_cast<size_t>(startPos), 1);
    if (p == 0) return text;
    return text.substr(0, p - 1);
}

std::string ExtractElementById(std::string& text, const std::string& id, bool remove,
                               bool plainText) {
    const std::string element = txt::GetHtmlElementById(text, id, true);
    if (element.empty()) return "";
    // The result is made from the copy in `element`, so it is the same whether or not the text
    // loses the element.
    if (remove) {
        const size_t p = text.find(element);
        if (p != std::string::npos) text.erase(p, element.size());
    }
    return plainText ? txt::HtmlToPlainText(element, true) : element;
}

std::string ExtractBookSubtitleSpan(std::string& text, bool remove) {
    const size_t p = text.find("<SPAN id=subtitle");
    // A subtitle counts only when its span starts within the first 1000 bytes; only the first such
    // span is looked at.
    if (p == std::string::npos || p >= 1000) return "";
    const size_t c = text.find("</SPAN>", p);
    if (c == std::string::npos) return "";
    const std::string span = text.substr(p, c + 7 - p);
    std::string plain = txt::HtmlToPlainText(span, false);
    // The plain copy serves the check alone; the caller gets the span with its markup. Line breaks
    // go first, so that one next to a bracket does not spoil the test.
    Replace(plain, "\r", "");
    Replace(plain, "\n", "");
    Squeeze(plain, " ");
    plain = core::TrimBlanks(plain);
    // The text must stand in round brackets. The length is tested first because front and back may
    // not be called on an empty string.
    if (plain.size() < 2 || plain.front() != '(' || plain.back() != ')') return "";
    if (remove) text.erase(p, span.size());
    return span;
}

std::string ExtractFb2DescriptionLink(std::string& text, bool remove) {
    const size_t idPos = text.find("Vuvider_Book_Description||link");
    if (idPos == std::string::npos) return "";
    // The id stands inside the link's tag, so the search runs backwards from it to the opening
    // "<A".
    const size_t lt = text.rfind("<A", idPos);
    if (lt == std::string::npos) return "";
    const size_t close = core::FindText(text, "</A>", lt + 1, 1);
    if (close == 0) return "";
    // `close` is 1-based: for "</A>" at offset 50 it is 51, and `end` is 54, the offset just after
    // the tag.
    size_t start = lt, end = close - 1 + 4;
    const std::string centre = "<DIV align=center>";
    // The centring DIV is taken along only when it encloses the link directly on both sides. The
    // size test comes first, as the unsigned subtraction would otherwise wrap round near the start
    // of the text.
    if (start >= centre.size() && text.compare(start - centre.size(), centre.size(), centre) == 0 &&
        text.compare(end, 6, "</DIV>") == 0) {
        start -= centre.size();
        end += 6;
    }
    const std::string line = text.substr(start, end - start);
    if (remove) text.erase(start, end - start);
    return line;
}

void RemoveEditorDescriptionLink(std::string& text) {
    ExtractFb2DescriptionLink(text, true);
    // The tag that carries this name stays in the text and loses just the attribute.
    core::ReplaceAll(text, " name=Vuvider_Book_Description_Name>", ">");
}

namespace {

// Both sets are filled from the whole text before any link is rewritten, since a link may stand
// before or after its target. `names` tells whether a link leads anywhere, `targets` whether an
// anchor is linked to. Values are compared as read, and "#" is added only when a link is written.
struct LinkIndex {
    std::unordered_set<std::string> names;    // values of name= of every A tag
    std::unordered_set<std::string> targets;  // in-book link targets
};

std::string AnchorName(const std::string& tag) {
    std::string name = txt::GetAttributeValue(tag, "name", false);
    // The id stands in only for a missing or empty name.
    if (name.empty()) name = txt::GetAttributeValue(tag, "id", false);
    return name;
}

LinkIndex IndexLinks(const std::string& text) {
    LinkIndex index;
    size_t pos = 0;
    for (;;) {
        const size_t a = text.find("<A ", pos);
        if (a == std::string::npos) break;
        const size_t gt = text.find('>', a);
        if (gt == std::string::npos) break;
        const std::string tag = text.substr(a, gt - a + 1);
        const std::string name = txt::GetAttributeValue(tag, "name", false);
        if (!name.empty()) index.names.insert(name);
        // Only links that begin with "#", quoted or not, are listed, so an address outside the
        // book never counts as a link to an anchor.
        if (tag.find("href=\"#") != std::string::npos || tag.find("href=#") != std::string::npos) {
            const std::string href = txt::GetAttributeValue(tag, "href", false);
            if (!href.empty()) index.targets.insert(href);
        }
        pos = gt + 1;
    }
    return index;
}

// The element's content: the element without any "</A>" and without any
// copy of its opening tag.
std::string ElementContent(std::string element, const std::string& openingTag) {
    Replace(element, "</A>", "");
    Replace(element, openingTag, "");
    return element;
}

// Copies `src` to `out` and rewrites each A tag on the way. `pos` is the first byte not yet dealt
// with, and each branch must move it past what it has written, or text would be lost or doubled.
// Depth 0 is the book, depth 1 the content of an unwrapped link; at depth 1 nothing is unwrapped
// further, so the recursion ends there.
void RewriteLinks(const std::string& src, const LinkIndex& index, std::string& out,
                  int32_t& counter, int depth) {
    size_t pos = 0;
    for (;;) {
        const size_t a = src.find("<A ", pos);
        const size_t gt = a == std::string::npos ? a : src.find('>', a);
        if (a == std::string::npos || gt == std::string::npos) break;
        ++counter;
        // The status shows at links 1, 65, 129 and so on; links inside unwrapped content count as
        // well.
        if (counter % 64 == 1)
            Status(StatusText(BookdocStatus::PreparingLinks) + std::to_string(counter));
        out.append(src, pos, a - pos);
        const std::string tag = src.substr(a, gt - a + 1);
        const std::string href = txt::GetAttributeValue(tag, "href", false);
        const std::string name = AnchorName(tag);
        const size_t close = src.find("</A>", a);
        auto unwrap = [&]() {
            if (close == std::string::npos || depth > 0) {
                // Not closed: the tag stays as it is.
                out += tag;
                pos = gt + 1;
                return;
            }
            const std::string content = ElementContent(src.substr(a, close + 4 - a), tag);
            RewriteLinks(content, index, out, counter, depth + 1);
            pos = close + 4;
        };
        if (!href.empty()) {
            // With a target n1 in the book, a link to it becomes an empty anchor named with the
            // prefix and n1, or with the link's own name, then a fresh opening tag to "#n1". The
            // link's text and "</A>" are copied by the next round. A link whose target is not
            // among the names is unwrapped, outside addresses included.
            if (index.names.count(href) || index.names.count(ReverseAnchorPrefix + href)) {
                out += "<A name=" + (name.empty() ? ReverseAnchorPrefix + href : name) +
                       "></A><A href=\"#" + href + "\">";
                pos = gt + 1;
            } else {
                unwrap();
            }
        } else if (!name.empty()) {
            // A name with the prefix marks a reverse anchor that is already there, so it is kept
            // and gets no second one.
            if (name.rfind(ReverseAnchorPrefix, 0) == 0) {
                out += tag;
                pos = gt + 1;
            } else if (index.targets.count(name) ||
                       index.targets.count(ReverseAnchorPrefix + name)) {
                if (close == std::string::npos) {
                    out += tag;
                    pos = gt + 1;
                    continue;
                }
                size_t end = close + 4;
                std::string element = src.substr(a, end - a);
                std::string plain = core::RegExpReplace(element, "<[^>]*>", "", true);
                // An empty anchor offers nothing to click, so it takes in the text up to the next
                // blank or tag. "<A name=n1></A>12 text<BR>" is widened by "12", which becomes the
                // text of the link back. Without both a blank and a "<" further on it stays empty.
                if (core::TrimBlanks(plain).empty()) {
                    const size_t blank = src.find(' ', end);
                    const size_t lt = src.find('<', end);
                    if (blank != std::string::npos && lt != std::string::npos) {
                        end = std::min(blank, lt);
                        element = src.substr(a, end - a);
                    }
                }
                out += "<A name=" + name + "></A><A href=\"#" + ReverseAnchorPrefix + name + "\">" +
                       ElementContent(element, tag) + "</A>";
                pos = end;
            } else {
                unwrap();
            }
        } else {
            unwrap();
        }
    }
    // Copies what follows the last tag dealt with, or the whole of `src` when it holds no link.
    out.append(src, pos, std::string::npos);
}

// Replaces `element` by `replacement` at the 0-based position and at every
// later occurrence of the same text.
void ReplaceHereAndLater(std::string& text, size_t at, const std::string& element,
                         const std::string& replacement) {
    // The tail is searched apart from the new markup, so the replacement is never matched itself;
    // text before `at` stays as it is.
    std::string tail = text.substr(at + element.size());
    tail = core::ReplaceText(tail, element, replacement);
    text = text.substr(0, at) + replacement + tail;
}

}  // namespace

void MakeReverseLinks(std::string& text) {
    if (text.find("<A") == std::string::npos) return;
    const LinkIndex index = IndexLinks(text);
    std::string out;
    // The added anchors make the text longer, so an eighth is reserved on top to save
    // reallocations.
    out.reserve(text.size() + text.size() / 8);
    int32_t counter = 0;
    RewriteLinks(text, index, out, counter, 0);
    text.swap(out);
}

// `position` is 1-based and should point at the "<" of `openingTag`. False means that it lies
// outside the text or that no "</A>" follows, and the text is then unchanged.
bool UnwrapLinkAt(std::string& text, const std::string& openingTag, int32_t position) {
    if (position < 1 || static_cast<size_t>(position) > text.size()) return false;
    const size_t at = static_cast<size_t>(position) - 1;
    const size_t close = text.find("</A>", at);
    if (close == std::string::npos) return false;
    const std::string element = text.substr(at, close + 4 - at);
    ReplaceHereAndLater(text, at, element, ElementContent(element, openingTag));
    return true;
}

void MakeBackLinkAt(std::string& text, const std::string& openingTag, std::string& newMarkup,
                    const std::string& anchorName, int32_t& nextPosition, int32_t position) {
    // Set before the checks, so a caller that walks through the text moves on by one even when
    // nothing is done.
    nextPosition = position + 1;
    if (position < 1 || static_cast<size_t>(position) > text.size()) return;
    const size_t at = static_cast<size_t>(position) - 1;
    const size_t close = text.find("</A>", at);
    if (close == std::string::npos) return;
    size_t end = close + 4;
    std::string element = text.substr(at, end - at);
    // An anchor without text is widened to the next blank or tag, as in RewriteLinks.
    if (core::TrimBlanks(core::RegExpReplace(element, "<[^>]*>", "", true)).empty()) {
        const size_t blank = text.find(' ', end);
        const size_t lt = text.find('<', end);
        if (blank != std::string::npos && lt != std::string::npos) {
            end = std::min(blank, lt);
            element = text.substr(at, end - at);
        }
    }
    newMarkup = "<A name=" + anchorName + "></A><A href=\"#" + ReverseAnchorPrefix + anchorName +
                "\">" + ElementContent(element, openingTag) + "</A>";
    ReplaceHereAndLater(text, at, element, newMarkup);
    // The next search has to start after the new markup, which holds two A tags of its own. At
    // position 10 with 60 bytes of markup it goes on at 70.
    nextPosition = position + static_cast<int32_t>(newMarkup.size());
}

}  // namespace bookdoc

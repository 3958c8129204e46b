/*
 * Builds a table of contents for book HTML held as a string, turns linked ids into named anchors,
 * and finds a place for a contents block in a live document. InsertTocIntoHtml passes once over
 * the title spans, writes an anchor and a matching link line for those it accepts, then wraps the
 * lines in a block and places it. PlaceTocBlock wraps lines handed in by its caller in a second
 * form. New names are tested against a sorted index of the text, and a counter passed by reference
 * carries the numbering between calls. core::FindText counts from 1 with 0 for no match,
 * std::string from 0, so positions are converted between the two.
 */
#include "editops/TocBlock.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "bookdoc/ImportProtection.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/EditopsMessages.h"
#include "importers/TxtLineRoutines.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace editops {

namespace {

constexpr std::string_view TitleStart = "<SPAN id=title>";
constexpr std::string_view SpanEnd = "</SPAN>";
constexpr std::string_view TocPrefix = "FcToc_";
constexpr int16_t TocRandomDigits = 10;
// Counts the title spans looked at, including those that get no contents line.
constexpr int MaxTitles = 5000;
constexpr int RandomTries = 20;
constexpr int16_t LongRandomDigits = 64;
// Longest candidate: a prefix with its extra and 64 digits.
constexpr size_t NameTailLength = 160;
// The names that follow " name=" (and " href=\"") in a text, lower-cased,
// so that "the text contains the marker + a candidate" is one look-up
// instead of a pass over the whole text per candidate.
class AnchorNameIndex {
  public:
    // The index is a snapshot of the text at this moment; names given out later must be entered
    // with Add.
    AnchorNameIndex(const std::string& html, bool checkHref) {
        Collect(html, " name=");
        if (checkHref) Collect(html, " href=\"");
    }
    // Taken when a recorded tail begins with the candidate (the plain
    // substring test: FcToc_1 is taken by FcToc_10).
    bool Taken(const std::string& candidate) const {
        const std::string key = core::LowerAnsi(candidate);
        // Tails that begin with the key sort directly from the key onwards, so the first tail not
        // below it decides. With the key fctoc_1 and a recorded fctoc_10 the look-up lands on that
        // tail and the name counts as taken.
        const auto it = tails_.lower_bound(key);
        return it != tails_.end() && it->compare(0, key.size(), key) == 0;
    }
    void Add(const std::string& name) { tails_.insert(core::LowerAnsi(name)); }

  private:
    void Collect(const std::string& html, std::string_view marker) {
        for (size_t p = core::FindText(html, marker, 1, 1); p != 0;
             p = core::FindText(html, marker, p + 1, 1)) {
            // Turns the 1-based hit into the 0-based position just after the marker.
            const size_t from = p - 1 + marker.size();
            tails_.insert(core::LowerAnsi(std::string_view(html).substr(from, NameTailLength)));
        }
    }
    std::set<std::string> tails_;
};

std::string MakeUniqueName(const AnchorNameIndex& index, int32_t& counter,
                           const std::string& prefix, const std::string& extra, int16_t length) {
    const std::string head = (prefix.empty() ? std::string("aRan_") : prefix) + extra;
    // A counter of 0 or more is raised and tried once: 0 gives the number 1. If that name is taken
    // the counter becomes -1, and this call and later ones with the same counter use random
    // digits.
    if (counter >= 0) {
        ++counter;
        const std::string candidate = head + std::to_string(counter);
        if (!index.Taken(candidate)) return candidate;
        counter = -1;
    }
    // Twenty tries with the asked length, then twenty with 64 digits. An empty result means that
    // every try was taken, and the caller has to allow for it.
    for (int16_t digits : {length, LongRandomDigits}) {
        for (int i = 0; i < RandomTries; ++i) {
            const std::string candidate = head + core::RandomDigitString(digits);
            if (!index.Taken(candidate)) return candidate;
        }
    }
    return "";
}

const std::string& RussianContentsWord() {
    static const std::string word = core::AnsiText("СОДЕРЖАНИЕ");
    return word;
}

std::string ContentsHeading(const std::string& westernWord, bool utf8Bytes) {
    const std::string& charset = textlib::BookCharset();
    std::string word;
    // These two code pages get the western word, any other charset the Russian one. Both callers
    // pass plain ASCII as the western word, so it needs no conversion for UTF-8 text.
    if (charset == "Win1252" || charset == "Win1250") {
        word = westernWord;
    } else {
        word = RussianContentsWord();
        if (utf8Bytes) textlib::CodePageToUtf8(word, winapi::AnsiCodePage);
    }
    return "<FONT color=#0000ff>" + word + "</FONT>";
}

// The editor's empty paragraph (its form changes while no-break spaces are
// shown).
const std::string& TextEmptyParagraph() {
    return textlib::HtmlText().EmptyParagraphMarkup;
}

// The target must be the very name that AnchorTitles writes into the text, or the line leads
// nowhere.
std::string ContentsLine(const std::string& name, const std::string& entry) {
    return "<DIV align=justify><A href=\"#" + name + "\">" + entry + "</A></DIV>" + CrLf;
}

std::string BlockFormA(const std::string& lines, bool utf8Bytes) {
    const std::string& empty = TextEmptyParagraph();
    return std::string("<SPAN id=BCONTENTS>") + CrLf + empty + "<DIV align=center><B>" +
           ContentsHeading("Table of Contents", utf8Bytes) + "</B></DIV>" + empty + CrLf + lines +
           empty + CrLf + "</SPAN>";
}

// The entry text of a title element, or "" when it shows nothing.
std::string TitleEntry(const std::string& element, bool utf8Bytes) {
    // The plain text and the emptiness test both depend on whether the bytes are UTF-8, so the
    // flag has to match the text.
    const std::string entry =
        core::TrimBlanks(utf8Bytes ? textlib::Utf8HtmlToPlainText(element, true)
                                   : textlib::HtmlToPlainText(element, true));
    const bool empty = utf8Bytes ? VisibleTextTest()->HasNoVisibleText(entry, true, true)
                                 : textlib::IsEmptyText(entry, true, true);
    return empty ? std::string() : entry;
}

struct TocScan {
    std::string Text;   // the text with the anchors inserted
    std::string Lines;  // the contents lines
};

// One pass over the titles: anchors and lines, positions counted in the text
// with the anchors inserted so far.
TocScan AnchorTitles(const std::string& html, int32_t minGap, int32_t& counter, bool utf8Bytes,
                     bool quiet) {
    TocScan scan;
    scan.Text.reserve(html.size() + html.size() / 50);
    // Built once for the whole pass; a new index for each title would mean reading the text again
    // every time.
    AnchorNameIndex names(html, true);
    const double length = static_cast<double>(html.size());
    int64_t reference = 0;
    size_t copied = 0, from = 0;
    for (int examined = 0; examined < MaxTitles; ++examined) {
        const size_t start = html.find(TitleStart, from);
        if (start == std::string::npos) break;
        const size_t end = html.find(SpanEnd, start + TitleStart.size());
        if (end == std::string::npos) break;
        if (!quiet)
            core::ShowStatusBusy(Msg(MsgId::LookingForTitles,
                                     std::to_string(static_cast<int>(start / length * 100))));
        // Past the opening bracket of this title, so the same one is not found again, while a
        // title starting inside the span still would be.
        from = start + 10;
        const std::string entry =
            TitleEntry(html.substr(start, end + SpanEnd.size() - start), utf8Bytes);
        if (entry.empty()) continue;
        // 1-based position in the current text.
        const int64_t position =
            static_cast<int64_t>(start + 1 + scan.Text.size()) - static_cast<int64_t>(copied);
        // Positions start at 1, so 0 can mean that no title has been seen yet. The first title
        // with visible text only sets the reference and gets no contents line.
        if (reference == 0) {
            reference = position;
            continue;
        }
        // The distance counts from the last title accepted, not the last one seen. With a
        // reference of 100 and a minGap of 300, a title at 400 is passed over and one at 401 is
        // taken.
        if (position <= reference + minGap) continue;
        const std::string name =
            MakeUniqueName(names, counter, std::string(TocPrefix), "", TocRandomDigits);
        // Without a free name the title gets neither anchor nor line, and the reference stays
        // where it was.
        if (name.empty()) continue;
        // The index knows only the original text, so the new name is added to keep later names
        // apart from it. FcToc_1 does not block FcToc_10, because a recorded tail must begin with
        // the candidate and not the other way round.
        names.Add(name);
        // The anchor goes inside the span, directly after its start tag.
        const size_t cut = start + TitleStart.size();
        scan.Text.append(html, copied, cut - copied);
        scan.Text += "<A name=" + name + "></A>";
        copied = cut;
        scan.Lines += ContentsLine(name, entry);
        reference = position;
    }
    // Copies the rest of the text, or all of it when nothing was anchored, so the caller can swap
    // the result in either way.
    scan.Text.append(html, copied, std::string::npos);
    return scan;
}

void PlaceBlock(std::string& html, const std::string& block, const std::string& placeholder) {
    // Places are tried in order: the placeholder, after the later of the title and author
    // headings, after the body tag, and at the very start. A place whose closing part is not found
    // falls through to the next, so the block is always inserted.
    if (!placeholder.empty() && importers::TxtLines().ContentsPlaceholderWritten) {
        const size_t at = html.find(placeholder);
        if (at != std::string::npos) {
            html.replace(at, placeholder.size(), block);
            return;
        }
    }
    const size_t title = html.find("<H2 id=BookTitle");
    const size_t author = html.find("<H2 id=BookAuthor");
    size_t later = std::string::npos;
    if (title != std::string::npos && author != std::string::npos)
        later = std::max(title, author);
    else if (title != std::string::npos)
        later = title;
    else
        later = author;
    if (later != std::string::npos) {
        const size_t close = html.find("</H2>", later);
        if (close != std::string::npos) {
            // 5 is the length of the closing heading tag, so the block follows the heading.
            html.insert(close + 5, block);
            return;
        }
    }
    const size_t body = html.find("<BODY");
    if (body != std::string::npos) {
        const size_t gt = html.find('>', body);
        if (gt != std::string::npos) {
            html.insert(gt + 1, block);
            return;
        }
    }
    html.insert(0, block);
}

// The link targets of a text ("href=\"#" and what follows), so that "the
// text links to this id" is one look-up; the plain substring test is kept:
// an id is linked when a target begins with it.
class LinkTargets {
  public:
    explicit LinkTargets(const std::string& html) {
        static constexpr std::string_view marker = "href=\"#";
        for (size_t p = html.find(marker); p != std::string::npos; p = html.find(marker, p + 1))
            tails_.insert(html.substr(p + marker.size(), NameTailLength));
    }
    // Works like AnchorNameIndex::Taken but keeps upper and lower case apart. The id n1 also
    // counts as linked when the text links only to n10.
    bool Linked(const std::string& id) const {
        const auto it = tails_.lower_bound(id);
        return it != tails_.end() && it->compare(0, id.size(), id) == 0;
    }

  private:
    std::set<std::string> tails_;
};

// Links, pictures and line breaks keep their id; other tags qualify when the id attribute lies
// inside the tag itself.
bool IsAnchorCandidate(const std::string& tag, int mode) {
    for (const char* skip : {"<a", "<img", "<br"})
        if (core::FindText(tag, skip, 1, mode) != 0) return false;
    return core::FindText(tag, " id=\"", 1, mode) != 0;
}

// The tag with its linked id turned into an anchor after it, or "" when the
// tag stays.
std::string ConvertedIdTag(const std::string& tag, const std::string& anchorTag,
                           const LinkTargets& targets, bool binaryCompare) {
    const std::string raw = textlib::GetAttributeValue(tag, "id=", binaryCompare);
    std::string id = raw;
    // `raw` is kept as it was read, because the removal below must match the tag's own text; `id`
    // loses its quotes and outer blanks for the look-up and the new name.
    std::erase(id, '"');
    id = core::TrimBlanks(id);
    if (raw.empty() || id.empty() || !targets.Linked(id)) return "";
    std::string converted = core::ReplaceAllCopy(tag, "id=" + raw, "");
    // The anchor follows the tag, so a paragraph with the id n1 loses the attribute and starts
    // with an anchor named n1, and links to it keep their target.
    return converted + "<" + anchorTag + " name=" + id + "></" + anchorTag + ">";
}

// Shares the span id with BlockFormA but has no empty paragraphs around the lines, and its heading
// is not converted to UTF-8.
std::string BlockFormB(const std::string& lines) {
    return std::string("<SPAN id=BCONTENTS>") + CrLf + "<DIV align=center><B>" +
           ContentsHeading("Table Of Contents", false) + "</B></DIV><BR>" + CrLf + lines + CrLf +
           "</SPAN><BR>";
}

int32_t FirstSourceIndex(const html::ElementCollection& list) {
    return list.Empty() ? 0 : list.Item(0)->SourceIndex();
}

}  // namespace

std::string MakeUniqueTextAnchorName(const std::string& html, int32_t& counter, bool checkHref,
                                     const std::string& prefix, const std::string& extra,
                                     int16_t length) {
    // The index is built anew for this one name, so names from earlier calls count only if they
    // are already in the given text.
    const AnchorNameIndex names(html, checkHref);
    return MakeUniqueName(names, counter, prefix, extra, length);
}

std::string InsertTocIntoHtml(std::string& html, int32_t minGap, int32_t& counter,
                              const std::string& placeholder, bool utf8Bytes, bool quiet,
                              bool announce) {
    std::string block;
    // A cheap test that saves the pass for texts without titles. It leaves out the closing bracket
    // and is therefore wider than TitleStart.
    if (!html.empty() && html.find("<SPAN id=title") != std::string::npos) {
        if (announce) core::ShowStatusBusy(Msg(MsgId::MakingToc));
        TocScan scan = AnchorTitles(html, minGap, counter, utf8Bytes, quiet);
        html.swap(scan.Text);
        if (!scan.Lines.empty()) {
            block = BlockFormA(scan.Lines, utf8Bytes);
            PlaceBlock(html, block, placeholder);
        }
    }
    // Clears a placeholder that is still there because no block was made or the block went
    // elsewhere. One occurrence is removed, while PlaceTocBlock replaces all of them.
    if (!placeholder.empty()) {
        const size_t at = html.find(placeholder);
        if (at != std::string::npos) html.erase(at, placeholder.size());
    }
    core::ShowStatusDone("");
    return block;
}

void PlaceTocBlock(std::string& html, std::string& lines, const std::string& placeholder,
                   bool restoreBrackets) {
    if (placeholder.empty()) return;
    if (lines.empty()) {
        core::ReplaceAll(html, placeholder, "");
        return;
    }
    // Brackets are restored before the block is put around the lines, so the block's own tags are
    // not touched. On return `lines` holds the whole block.
    if (restoreBrackets) bookdoc::RestoreMarkupBrackets(lines);
    lines = BlockFormB(lines);
    core::ReplaceAll(html, placeholder, lines);
}

void ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag, bool quiet,
                               bool binaryCompare) {
    const int mode = binaryCompare ? 0 : 1;
    if (html.find('<') == std::string::npos || core::FindText(html, " id=\"", 1, mode) == 0) return;
    // Taken once from the text as it came in, so a tag's id is found whether the link stands
    // before or after it.
    const LinkTargets targets(html);
    std::string out;
    size_t copied = 0, from = 0;
    for (int count = 1;; ++count) {
        if (!quiet) core::ShowStatusBusy(Msg(MsgId::CheckingAnchors) + std::to_string(count));
        const size_t found = core::FindText(html, " id=\"", from + 1, mode);
        if (found == 0) break;
        const size_t at = found - 1;
        // The tag opens after the last tag looked at; an id text outside a
        // tag is passed over.
        const size_t lt = html.rfind('<', at);
        // `from` is the closing bracket of the last tag handled, or a place after a passed-over
        // id. An opening bracket before it means that no new tag has begun, so the id text lies
        // outside one.
        const size_t gt =
            lt == std::string::npos || lt < from ? std::string::npos : html.find('>', lt);
        if (gt == std::string::npos || gt < at) {
            // Without an opening bracket before or a closing one after this point the scan ends;
            // otherwise it goes on one character later.
            if (lt == std::string::npos || html.find('>', at) == std::string::npos) break;
            from = at + 1;
            continue;
        }
        const std::string tag = html.substr(lt, gt - lt + 1);
        const std::string converted = IsAnchorCandidate(tag, mode)
                                          ? ConvertedIdTag(tag, anchorTag, targets, binaryCompare)
                                          : std::string();
        // The untouched stretch since the last change is copied, then the converted tag. Since a
        // later tag opens after `gt`, `copied` never passes its start.
        if (!converted.empty()) {
            if (out.empty()) out.reserve(html.size() + html.size() / 20);
            out.append(html, copied, lt - copied);
            out += converted;
            copied = gt + 1;
        }
        from = gt;
    }
    // Still 0 when no tag was converted, and the text then stays as it is.
    if (copied == 0) return;
    out.append(html, copied, std::string::npos);
    html.swap(out);
}

// Returns a source index, or 0 for no place. A document without a subtitle gives 0 even when it
// has an annotation.
int32_t FindTocInsertIndex(const html::Document& doc) {
    const int32_t a = FirstSourceIndex(doc.GetElementsByName("annotation"));
    const html::ElementCollection subtitles = doc.GetElementsByName("subtitle");
    if (subtitles.Empty()) return 0;
    const int32_t s = FirstSourceIndex(subtitles);
    if (s < 1 && a > 0) return a;
    const html::ElementCollection headings = doc.GetElementsByTagName("H2");
    if (headings.Empty() && a > 0) return a;
    const int32_t last = headings.Empty() ? 0 : headings.Item(headings.Length() - 1)->SourceIndex();
    // The annotation is chosen when a heading comes after the first subtitle, when the first title
    // precedes the subtitle, or when the subtitle precedes the annotation. With annotation 8,
    // subtitle 12, last heading 10 and title 11 the result is 8; with the title at 20 the
    // subtitle's text decides.
    if ((last < 1 || last > s) && a > 0) return a;
    const int32_t t = FirstSourceIndex(doc.GetElementsByName("title"));
    if (t > 0 && t < s && a > 0) return a;
    if (a > 0 && s < a) return a;
    const html::Element* subtitle = doc.All(s);
    if (!subtitle) return 0;
    // Line ends are taken out first, so that the test sees the first visible character.
    const std::string text =
        core::TrimBlanks(core::ReplaceAllCopy(subtitle->InnerText(), "\r\n", ""));
    // The subtitle is the place only when its text opens with a bracket: at index 12 "(novel)"
    // gives 12 and "Novel" gives 0.
    return !text.empty() && text.front() == '(' ? s : 0;
}

}  // namespace editops

/*
 * Turns a book's notes into the footnote markup of one of two word processors and points the
 * book's links at them. EnsureNoteBlock makes sure that a marked block of notes exists, guessing
 * its bounds from link targets if need be. MakeFootnotes then cuts the blocks out of the HTML,
 * flattens them to lines, and lets FootnoteWriter split them into named notes. Only after the last
 * block are the links left in the book rewritten, because they are looked up in the table that the
 * cutting fills. The list of notes is returned as separate text, while the book is changed in
 * place.
 */
#include "iliad/IliadFootnotes.h"

#include <unordered_map>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "editops/SelectionModel.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadText.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace iliad {
namespace {

constexpr const char* BlockStart = "<SPAN id=NoteBlock>";
// The lengths have to match their literals. EndMarkerLength is used for "</SPAN>" and for
// MarkedBlockEnd alike, so both must be seven characters long.
constexpr size_t BlockStartLength = 19;
constexpr size_t EndMarkerLength = 7;
constexpr const char* NoteLink = " href=\"#";
constexpr size_t NoteLinkLength = 8;
constexpr int MaxBlocks = 1000;
constexpr int MaxLinksPerNote = 100;
// Notes are expected in the last tenth of the book.
constexpr float NotesShare = 0.9f;
// Automatically found notes end at a span or near the end of the book.
constexpr size_t MaxTailAfterNotes = 400;
// A link whose text is shorter than this has its text moved behind the anchor.
constexpr size_t ShortLinkText = 70;
// A control character passes through the tag stripping as plain text, so a line's centring
// outlives its division tag. Finish erases it.
constexpr char CentredMark = '\x08';

constexpr size_t npos = std::string::npos;

// 1-based position of the last occurrence starting before `before` (0-based
// limit), 0 when there is none.
size_t LastBefore(const std::string& text, const char* sought, size_t before) {
    // Without this test `before - 1` would wrap round and search the whole text. Adding 1 to the
    // result keeps a match at position 0 apart from "none".
    if (before == 0) return 0;
    const size_t at = text.rfind(sought, before - 1);
    return at == npos ? 0 : at + 1;
}

// --- finding the notes of a book without a note block ---

struct NoteTargets {
    bool Found = false;
    size_t First = 0, Last = 0;  // 0-based positions of " name=..."
    std::string FirstName;
};

// Follows the links and notes the lowest and highest target. A target is sought only behind its
// link's tag, so a link from a note back into the earlier text does not count. The name is matched
// in its unquoted form.
NoteTargets FindNoteTargets(const std::string& html) {
    NoteTargets t;
    for (size_t h = html.find(NoteLink); h != npos;) {
        int32_t tagStart = 0, tagEnd = 0;
        editops::GetATagBefore(html, static_cast<int32_t>(h), tagStart, tagEnd);
        if (tagStart == 0 || tagEnd == 0) break;
        const size_t valueStart = h + NoteLinkLength;
        const size_t quote = html.find('"', valueStart);
        const std::string name =
            quote == npos ? std::string() : html.substr(valueStart, quote - valueStart);
        if (!name.empty()) {
            const size_t target = html.find(" name=" + name, static_cast<size_t>(tagEnd));
            if (target != npos) {
                if (!t.Found || target < t.First) t.First = target, t.FirstName = name;
                if (!t.Found || target > t.Last) t.Last = target;
                // Set last, because both tests above use it to let the first target found fill
                // First and Last together.
                t.Found = true;
            }
        }
        // The tag end may lie before h, so h + 1 guarantees that the search moves on.
        h = html.find(NoteLink, std::max(static_cast<size_t>(tagEnd), h + 1));
    }
    return t;
}

// The start of the block through the book document: the whole book element
// that holds the first note. npos when it cannot be found.
size_t BlockStartFromDocument(const std::string& html, const std::string& name) {
    html::Document* doc = bookdoc::MakerDocument();
    if (doc == nullptr) return npos;
    const html::Element* named = doc->GetElementsByName(name).Item(0);
    if (named == nullptr || named->SourceIndex() < 1) return npos;
    const int32_t index = editops::GetEnclosingBookElementIndex(*doc, named->SourceIndex(), false);
    const html::Element* element = index < 1 ? nullptr : doc->All(index);
    if (element == nullptr) return npos;
    // The element is located by its text, so its line ends are joined just as EnsureNoteBlock
    // joined those of the book. If the serialised element differs from the book's text, the search
    // gives npos.
    std::string outer = element->OuterHtml();
    JoinLineEnds(outer);
    return outer.empty() ? npos : html.rfind(outer);
}

// The block start before the first note: the open span or division that holds
// it, else the document's answer.
size_t FindBlockStart(const std::string& html, const NoteTargets& t) {
    if (html.rfind("<A", t.First) != npos) {
        const size_t s = LastBefore(html, "<SPAN", t.First),
                     s2 = LastBefore(html, "</SPAN>", t.First);
        const size_t d = LastBefore(html, "<DIV", t.First),
                     d2 = LastBefore(html, "</DIV>", t.First);
        // Positions are 1-based here and 0 means none; a start tag behind the last end tag of its
        // kind is still open. In "<SPAN><DIV><A name=n1>" s is 1, d is 7 and both end positions
        // are 0, so the first case returns 0, the span's start. The other two cases return an open
        // division, either with no span before it or with the last span closed before it.
        if ((s > 0 || d > 0) && (d2 < d || s2 < s)) {
            if (s > 0 && s > s2 && d > s && d > d2) return s - 1;
            if (s == 0 && d > 0 && d > d2) return d - 1;
            if (s > 0 && s2 > s && d > s2 && d > d2) return d - 1;
        }
    }
    return BlockStartFromDocument(html, t.FirstName);
}

// --- cutting a block into notes ---

// The block's notes as lines: CR ends a line, character 8 marks a centred
// one, the A tags stay and every other tag goes.
void NormaliseBlock(std::string& block) {
    // A block without divisions still needs one line end. For example, "<DIV><A name=n1>1</A>
    // Text</DIV>" ends up as the line "<A name=n1>1</A> Text" with a CR on both sides.
    if (block.find("</DIV>") == npos) block += "</DIV>";
    std::erase(block, '\r');
    std::erase(block, '\n');
    core::ReplaceAll(block, "&nbsp;", " ");
    textlib::CollapseRepeatedSymbol(block, " ", "", true);
    // Line ends and centring have to be turned into characters before StripMarkup removes the
    // division tags.
    core::ReplaceAll(block, "</DIV>", "\r");
    core::ReplaceAll(block, "<DIV align=center>", std::string(1, CentredMark));
    // The A tags are hidden as entities while the other tags are stripped, and restored
    // afterwards, since CutBlock finds the notes by them.
    block = core::RegExpReplace(block, "<(A[^>]*)>", "&lt;$1&gt;", false);
    core::ReplaceAll(block, "</A>", "&lt;/A&gt;");
    block = textlib::StripMarkup(block, "");
    core::ReplaceAll(block, "&lt;", "<");
    core::ReplaceAll(block, "&gt;", ">");
    textlib::CollapseRepeatedSymbol(block, " ", "", true);
    // The CR in front gives CutBlock's backward search a line start for the first note too.
    block = "\r" + core::TrimBlanks(block) + "\r";
    textlib::CollapseRepeatedSymbol(block, "\r", "", true);
}

// The lines of one note as paragraphs; a centred first line (the note's
// number) joins the next plain line.
std::string NoteParagraphs(const std::string& note, const std::string& indent) {
    std::string text = core::TrimBlanks(textlib::StripMarkup(note, ""));
    std::erase(text, '<');
    std::erase(text, '>');
    std::string out;
    bool first = true, joining = false;
    for (const std::string& line : core::SplitAt(text, '\r')) {
        // Empty lines are passed over without clearing `first`, so a centred number below them
        // still counts as the first line.
        if (textlib::IsEmptyText(line, false, true)) continue;
        const bool centred = line.find(CentredMark) != npos;
        if (first && centred) {
            out += "<DIV align=justify>" + indent + line + "&nbsp;";
            // The division stays open for the next plain line: a centred "1" followed by "Text"
            // gives one justified paragraph, "1", a hard space and "Text".
            joining = true;
        } else if (!centred) {
            out += joining ? line + "</DIV>" : "<DIV align=justify>" + indent + line + "</DIV>";
            joining = false;
        } else {
            out += "<DIV align=center>" + line + "</DIV>";
        }
        first = false;
    }
    // A note that has only its centred number would otherwise leave the division open.
    if (joining) out += "</DIV>";
    return out;
}

// The next A tag with a name at or after `from`; npos when none.
size_t NextNamedTag(const std::string& block, size_t from) {
    // Anchors without a name, such as links back to the text, are passed over, so they do not end
    // a note.
    for (size_t a = block.find("<A ", from); a != npos; a = block.find("<A ", a + 1)) {
        const size_t gt = block.find('>', a);
        if (gt == npos) return npos;
        if (!textlib::GetAttributeValue(block.substr(a, gt + 1 - a), "name", true).empty())
            return a;
    }
    return npos;
}

// --- the two word processors' forms ---

class FootnoteWriter {
  public:
    FootnoteWriter(const FootnoteRequest& request, bool openDozevi)
        : request_(request), openDozevi_(openDozevi) {}

    // Call this for the blocks first, then RewriteLinks, then Finish. RewriteLinks does nothing
    // while no note has been stored.
    void CutBlock(const std::string& block, int blockNumber);
    void RewriteLinks(std::string& html) const;
    // Wraps the collected text in place, so it is meant to be called once.
    std::string Finish();

  private:
    void AddNote(const std::string& name, const std::string& paragraphs);
    std::string LinkReplacement(const std::string& html, const std::string& name, size_t tagStart,
                                size_t tagEnd, size_t& consumed) const;

    // Held by reference: the request must outlive the writer.
    const FootnoteRequest& request_;
    const bool openDozevi_;
    std::string text_;
    int number_ = 0;
    // Note name to its footnote identity (the name, or the running number).
    std::unordered_map<std::string, std::string> notes_;
};

void FootnoteWriter::CutBlock(const std::string& block, int blockNumber) {
    size_t position = 0, noteStart = 0;
    bool lastWithoutName = false;
    int noteNumber = 0;
    for (;;) {
        const size_t a = block.find("<A ", position);
        if (a == npos) break;
        const size_t gt = block.find('>', a);
        if (gt == npos) break;
        // After an anchor without a name the earlier start is kept, so a note whose nameless link
        // stands on a line above its named anchor begins at that line.
        if (!lastWithoutName) noteStart = block.rfind('\r', a);
        const std::string name =
            textlib::GetAttributeValue(block.substr(a, gt + 1 - a), "name", true);
        lastWithoutName = name.empty();
        if (lastWithoutName) {
            position = gt + 1;
            continue;
        }
        const size_t next = NextNamedTag(block, gt + 1);
        // A note ends at the start of the line that holds the next named anchor, or at the end of
        // the block.
        const size_t noteEnd = next == npos ? block.size() : block.rfind('\r', next);
        ++noteNumber;
        core::ShowStatusBusy(Msg(MsgId::FormattingFootnotes, std::to_string(blockNumber),
                                 std::to_string(noteNumber)),
                             false, false);
        const size_t from = noteStart == npos ? 0 : noteStart;
        // With the next named anchor on the same line, both backward searches stop at the same CR.
        // The text is then empty and AddNote stores nothing for this name.
        const size_t to = noteEnd == npos || noteEnd < from ? from : noteEnd;
        AddNote(name, NoteParagraphs(block.substr(from, to - from), request_.Indent));
        // Two notes on one line: go on behind this one's tag.
        position = std::max(to, gt + 1);
    }
}

void FootnoteWriter::AddNote(const std::string& name, const std::string& paragraphs) {
    // The name is not stored either, so RewriteLinks leaves links to an empty note as they are.
    if (paragraphs.empty()) return;
    if (!openDozevi_) {
        text_ += "<div style='mso-element:footnote' id=" + name + ">" + paragraphs + "</div>";
        notes_.emplace(name, name);
        return;
    }
    const std::string n = std::to_string(++number_);
    // The "sym" anchor made here and the "anc" anchor made by LinkReplacement point at each other
    // through the same number, so the two patterns must be changed together.
    text_ += "<DIV1 id=\"sdfootnote" + n +
             "\"><DIV1 CLASS=\"sdfootnote\"><A CLASS=\"sdfootnotesym\" NAME=\"sdfootnote" + n +
             "sym\" HREF=\"#sdfootnote" + n + "anc\"></A></DIV1>" + paragraphs + "</DIV1>";
    // A repeated name keeps its first number: notes a, b, a are written as 1, 2 and 3, and links
    // to a use 1.
    notes_.emplace(name, n);
}

// The reference that takes the place of one link's start tag (and, for a
// short OpenDozevi link, of the whole link); `consumed` is where the copy of
// the book goes on.
std::string FootnoteWriter::LinkReplacement(const std::string& html, const std::string& name,
                                            size_t tagStart, size_t tagEnd,
                                            size_t& consumed) const {
    // Relies on RewriteLinks having checked that the name is stored; `at` throws for an unknown
    // one.
    const std::string& id = notes_.at(name);
    // By default only the start tag is replaced, and the link's text and end tag are copied from
    // the book.
    consumed = tagEnd + 1;
    if (!openDozevi_) return "<A style='mso-footnote-id:" + id + "' href=\"#__" + id + "\">";
    const std::string anchor = "<A CLASS=\"sdfootnoteanc\" NAME=\"sdfootnote" + id +
                               "anc\" HREF=\"#sdfootnote" + id + "sym\"";
    const size_t close = html.find("</A>", tagEnd);
    // The distance includes the tag's own ">", so a link text of 68 characters is still short and
    // one of 69 is not.
    if (close == npos || close - tagEnd >= ShortLinkText) return anchor + " SDFIXED>";
    // Skips the four characters of "</A>" as well. A link with the text "[1]" becomes an anchor
    // around one blank, followed by "[1]".
    consumed = close + 4;
    const std::string linkText = core::TrimBlanks(
        textlib::HtmlToPlainText(html.substr(tagEnd + 1, close - tagEnd - 1), false));
    (void)tagStart;
    return anchor + " SDFIXED> </A>" + linkText;
}

// One pass over the book's links: the first links of each note, in text
// order, become its references.
void FootnoteWriter::RewriteLinks(std::string& html) const {
    if (notes_.empty()) return;
    std::unordered_map<std::string, int> done;
    std::string out;
    out.reserve(html.size() + html.size() / 16);
    size_t copied = 0;
    for (size_t h = html.find(NoteLink); h != npos; h = html.find(NoteLink, h + 1)) {
        // This link lies in a part that has already been replaced.
        if (h < copied) continue;
        const size_t valueStart = h + NoteLinkLength;
        const size_t quote = html.find('"', valueStart);
        if (quote == npos) break;
        const std::string name = html.substr(valueStart, quote - valueStart);
        const size_t tagStart = html.rfind("<A", h);
        const size_t tagEnd = html.find('>', quote);
        if (!notes_.contains(name) || tagStart == npos || tagStart < copied || tagEnd == npos)
            continue;
        // Links beyond the limit for one note stay ordinary links.
        if (++done[name] > MaxLinksPerNote) continue;
        size_t consumed = 0;
        const std::string reference = LinkReplacement(html, name, tagStart, tagEnd, consumed);
        // The book is copied piece by piece into `out` while `html` stays unchanged, so the
        // positions found in it remain valid. `copied` marks where the next piece begins.
        out.append(html, copied, tagStart - copied);
        out += reference;
        copied = consumed;
    }
    out.append(html, copied, npos);
    html = std::move(out);
}

std::string FootnoteWriter::Finish() {
    if (text_.empty()) return "";
    // NoteParagraphs leaves the marks in its lines, and they must not reach the output.
    std::erase(text_, CentredMark);
    std::erase(text_, '\r');
    if (request_.Italic) text_ = "<I>" + text_ + "</I>";
    const std::string& size = request_.Size;
    if (openDozevi_)
        return (size.empty() ? "<DIV>" : "<DIV style=\"font-size:" + size + "\">") + text_ +
               "</DIV>";
    return (size.empty() ? std::string("<div style='mso-element:footnote-list'>")
                         : "<div style='mso-element:footnote-list; font-size:" + size + "'>") +
           text_ + "</div>";
}

// A block without named anchors stays in the book as plain paragraphs.
void UnwrapBlock(std::string& html, size_t start, const std::string& block) {
    // The opening span has to go, or the caller's next search would find the same block again.
    std::string plain = core::RegExpReplace(block, "<SPAN[^>]*>", "", false);
    core::ReplaceAll(plain, "</SPAN>", "");
    core::ReplaceAll(plain, MarkedBlockEnd, "");
    plain = core::RegExpReplace(plain, "<FONT[^>]*>", "", false);
    core::ReplaceAll(plain, "</FONT>", "");
    // Valid only while the book is unchanged since the block was copied from `start`.
    html.replace(start, block.size(), plain);
}

std::string MakeFootnotes(std::string& html, const FootnoteRequest& request, bool& failed,
                          bool openDozevi) {
    core::ShowStatusBusy(Msg(MsgId::NotesToFootnotes), false, false);
    const int32_t found = EnsureNoteBlock(html);
    // The flag is only ever set, never cleared, so the caller has to initialise it. A book without
    // note links returns "" and leaves the flag alone.
    if (found == NotesNotFound) failed = true;
    if (found != NoteBlockPresent && found != NoteBlockMarked) return "";
    const std::string endMarker = found == NoteBlockMarked ? MarkedBlockEnd : "</SPAN>";
    FootnoteWriter writer(request, openDozevi);
    for (int blockNumber = 1; blockNumber <= MaxBlocks; ++blockNumber) {
        const size_t start = html.find(BlockStart);
        if (start == npos) break;
        const size_t end = html.find(endMarker, start);
        if (end == npos) break;
        std::string block = html.substr(start, end + EndMarkerLength - start);
        if (block.find("<A ") == npos || block.find("name=") == npos) {
            UnwrapBlock(html, start, block);
            // EnsureNoteBlock marks a single block, so there is no other to look for.
            if (found == NoteBlockMarked) break;
            continue;
        }
        // Has to come before NormaliseBlock, which changes the text that is searched for here.
        // Other identical copies of the block are removed too.
        core::ReplaceAll(html, block, "");
        NormaliseBlock(block);
        writer.CutBlock(block, blockNumber);
    }
    // By now the cut blocks have left the book, so links inside the notes are not rewritten, and
    // links to notes of later blocks can be resolved.
    writer.RewriteLinks(html);
    return writer.Finish();
}

}  // namespace

int32_t EnsureNoteBlock(std::string& html) {
    if (html.find(BlockStart) != npos) return NoteBlockPresent;
    if (html.find("<A ") == npos || html.find(" name=") == npos || html.find(NoteLink) == npos)
        return NoNoteLinks;
    // Joining changes the length, so it precedes the taking of positions. The book stays joined
    // even when no notes are found.
    JoinLineEnds(html);
    if (html.size() <= 10) return NoNoteLinks;
    const NoteTargets t = FindNoteTargets(html);
    if (!t.Found) return NoNoteLinks;
    // In a book of 1000 characters a first target at 850 gives 0.851 and is refused, while one at
    // 950 gives 0.951 and is accepted.
    if (static_cast<float>(t.First + 1) / static_cast<float>(html.size()) < NotesShare)
        return NotesNotFound;
    const size_t start = FindBlockStart(html, t);
    if (start == npos) return NotesNotFound;
    // The next span is taken as the end of the notes. Without one, the rest of the book must be
    // short, and the block ends before the closing body or html tag, or at the very end of the
    // text.
    size_t end = html.find("<SPAN", t.Last + 1);
    if (end == npos) {
        if (html.size() - (t.Last + 1) > MaxTailAfterNotes) return NotesNotFound;
        end = html.find("</BODY", t.Last + 1);
        if (end == npos) end = html.find("</HTML", t.Last + 1);
    }
    // This insertion moves the text behind it by 19 characters, which the end position has to make
    // up for: with start 100 and end 500 the end marker goes in at 519.
    html.insert(start, BlockStart);
    if (end == npos)
        html += MarkedBlockEnd;
    else
        html.insert(end + BlockStartLength, MarkedBlockEnd);
    // The start marker is now in the text, so another call on it answers NoteBlockPresent.
    return NoteBlockMarked;
}

// Identifies notes by their own names, without the running number that the other form uses.
std::string MakeWordFootnotes(std::string& html, const FootnoteRequest& request, bool& failed) {
    return MakeFootnotes(html, request, failed, false);
}

std::string MakeOpenDozeviFootnotes(std::string& html, const FootnoteRequest& request,
                                    bool& failed) {
    return MakeFootnotes(html, request, failed, true);
}

}  // namespace iliad

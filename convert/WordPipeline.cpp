/*
 * Turns the HTML saved by the word processor into an html0 book. ConvertWithWordToHtml0 saves and
 * reads the file, and ConvertWordHtmlToHtml0 cleans it and runs two walks over its elements. The
 * first walk settles headings, title candidates and tables, and leaves ordinary paragraphs between
 * ParaOpenMark and ParaCloseMark; the second judges those paragraphs with their neighbours in
 * view. Escaped markup is made real between the two walks, so the order of the steps matters.
 * Title numbering, the contents list and the document's patterns pass between the steps through
 * the shared WordPipeline() state, which is reset at the start of a book.
 */
#include "convert/WordPipeline.h"

#include <algorithm>
#include <vector>

#include "bookdoc/HeadingMarks.h"
#include "bookdoc/Html0Dialect.h"
#include "convert/ConvertMessages.h"
#include "convert/ConvertServices.h"
#include "convert/DocumentSniffing.h"
#include "convert/TextExport.h"
#include "convert/WordAuthorTitle.h"
#include "convert/WordAutomation.h"
#include "convert/WordElements.h"
#include "convert/WordFinishing.h"
#include "convert/WordHtmlCleaning.h"
#include "convert/WordLineBreaks.h"
#include "convert/WordParagraphs.h"
#include "convert/WordPipelineHooks.h"
#include "convert/WordWorkText.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"
#include "textlib/Typography.h"

namespace convert {
namespace {

// "Contents" in Russian capitals, in Windows-1251.
const std::string RussianContentsCaption = "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5";
const std::string PassOneStatus = "...converting to Foliocrafter format...looking for titles...";
const std::string PassTwoStatus =
    "...converting to Foliocrafter format...looking for paragraphs...";

// Built with Tag() and not with literal angle brackets, because ResolveEscapedMarkup later turns
// the real tags of the first pass's output into blanks.
std::string BookHeading(const std::string& id, const std::string& color, const std::string& text) {
    return Tag("H2 id=" + id + " align=center") + Tag("FONT color=" + color) + text + Tag("/FONT") +
           Tag("/H2");
}

// Reads the author at the moment of writing, so CurrentAuthor must be set before the heading is
// asked for, as HandleLitHeading does.
std::string AuthorHeading() {
    return BookHeading("BookAuthor", core::Settings().BookAuthorColor,
                       textlib::HtmlText().CurrentAuthor);
}

std::string TitleHeading() {
    return BookHeading("BookTitle", core::Settings().BookTitleColor,
                       textlib::HtmlText().CurrentTitle);
}

// The percentage shown while a pass walks its elements, only when it changes.
struct PassProgress {
    // Held by reference, so the string must outlive the walk; both passes hand in a constant of
    // this file.
    const std::string& status;
    int32_t total;
    int32_t turns = 0;
    // Starts below zero so that 0% is shown too.
    int32_t shown = -1;
    void Step() {
        // The lower bound of 1 avoids a division by zero when there is nothing to count. With 250
        // elements, turn 1 gives 0, turn 2 gives 0 again and shows nothing, and turn 3 gives 300 /
        // 250 = 1.
        const int32_t percent = ++turns * 100 / std::max(total, 1);
        if (percent == shown) return;
        shown = percent;
        core::ShowStatusBusy(status + std::to_string(percent) + "%");
    }
};

// The walk of element pass 1 over the work text.
struct PassOne {
    // A reference to the caller's text, which must stay unchanged during the walk: `pos` and the
    // tag positions are offsets into it, counted from 0.
    const std::string& text;
    std::string out;
    size_t pos = 0;
    TitleTrack track;
    bool lit = false;
};

// The element from the start tag at `lt` to its end tag; `endStart` is where
// the end tag starts (the text's end when it is missing).
std::string ReadWhole(PassOne& p, size_t lt, size_t gt, const char* startTag,
                      const std::string& endTag, size_t& endStart) {
    // The reader is handed positions counted from 1, and its answer is brought back to 0. A tag
    // from 10 to 12 goes in as 11 and 13; an `end` of 40 coming back means the end tag starts at
    // 39.
    int32_t end = static_cast<int32_t>(gt) + 1;
    std::string element;
    core::ReadElementAsPlainText(static_cast<int32_t>(lt) + 1, end, element, p.text, startTag,
                                 endTag);
    endStart = static_cast<size_t>(end) - 1;
    return element;
}

std::string ReadContent(PassOne& p, size_t lt, size_t gt, size_t& endStart) {
    int32_t end = static_cast<int32_t>(gt) + 1;
    std::string content;
    core::ReadElementContent(static_cast<int32_t>(lt) + 1, end, content, p.text, "<p", "</p>");
    endStart = static_cast<size_t>(end) - 1;
    return content;
}

void WriteLoose(PassOne& p, size_t from, size_t to) {
    std::string loose = p.text.substr(from, to - from);
    // Blanks between two elements write nothing; otherwise each gap would add a paragraph.
    if (core::TrimBlanks(loose).empty()) return;
    StripTagsAndWordMarks(loose, true);
    WriteLooseTextAsParagraphs(loose, p.out);
}

// A title candidate: split at its line breaks, or formatted whole.
void HandleTitle(PassOne& p, std::string& element, size_t lt, size_t endStart,
                 const WordParagraphCall& call) {
    LineSplitRequest request{call, static_cast<int32_t>(lt) + 1,
                             static_cast<int32_t>(endStart) + 1};
    int32_t next = 0;
    if (!SplitParagraphAtLineBreaks(element, request, p.track, p.out, next)) {
        EscapeLinksAndPictures(element);
        WordParagraphCall whole = call;
        // The callers pass 0 as the position. The real one, counted from 1, is filled in here; the
        // split route works out its own from ElementStart.
        whole.Position = static_cast<int32_t>(endStart) + 1;
        FormatWordParagraph(element, whole, p.track);
        p.out += element;
    }
    // Both "</p>" and "</h>" are four characters long. Where the end tag is missing this lands
    // beyond the text's end, which stops the walk.
    p.pos = endStart + 4;
}

void HandleParagraph(PassOne& p, std::string& content, size_t lt, size_t endStart) {
    // Defer is on: the paragraph is only marked here, and RunElementPassTwo decides what it
    // becomes.
    WordParagraphCall call{WordElementKind::Paragraph, static_cast<int32_t>(endStart) + 1, true,
                           false};
    LineSplitRequest request{call, static_cast<int32_t>(lt) + 1,
                             static_cast<int32_t>(endStart) + 1};
    int32_t next = 0;
    // Set before the branches, so that each return below leaves the walk behind the element.
    p.pos = endStart + 4;
    if (SplitParagraphAtLineBreaks(content, request, p.track, p.out, next)) return;
    EscapeLinksAndPictures(content);
    if (content.find("<h>") != std::string::npos) {
        // A heading tag inside a paragraph makes it a title candidate, judged at once but not
        // forced to be a title.
        call = {WordElementKind::Title, call.Position, false, false};
        FormatWordParagraph(content, call, p.track);
        p.out += content;
        return;
    }
    core::ReplaceAll(content, std::string(1, LineBreakMark),
                     std::string{ParaCloseMark, ParaOpenMark});
    // A paragraph with a picture is formatted now, so that the picture is centred or moved out
    // behind the text. What is left of the text is still deferred.
    if (content.find("&lt;IMG") != std::string::npos) {
        FormatWordParagraph(content, call, p.track);
        p.out += content;
        return;
    }
    p.out += ParaOpenMark + content + ParaCloseMark;
}

bool IsHeadingClassTag(const std::string& tag) {
    const auto& state = WordPipeline();
    const auto& list = state.HeadingClassList;
    // The list has two parts. Entries up to and including HeadingKeywordLast are looked for
    // anywhere in the tag; those after it must equal the class attribute. With a last of 2,
    // entries 0 to 2 are searched for and entries from 3 on are compared. A negative last counts
    // as 0.
    const size_t last = static_cast<size_t>(std::max(state.HeadingKeywordLast, 0));
    for (size_t i = 0; i <= last && i < list.size(); ++i)
        if (!list[i].empty() && tag.find(list[i]) != std::string::npos) return true;
    // No entries for exact comparison, so the class need not be read.
    if (list.size() <= last + 1) return false;
    const std::string cls = textlib::GetAttributeValue(tag, "class", true);
    return std::find(list.begin() + static_cast<std::ptrdiff_t>(last) + 1, list.end(), cls) !=
           list.end();
}

// A short paragraph that is bold from its first characters to its last.
bool IsBoldTitleCandidate(const std::string& content) {
    if (core::OccursTwice(content, std::string(1, LineBreakMark), 1)) return false;
    if (content.find(BoldOpenMark) == std::string::npos) return false;
    // Tags go first, so that they count neither toward the length nor toward the distances from
    // the ends.
    const std::string plain = textlib::ReplaceTags(content, "");
    if (plain.size() >= 80) return false;
    const size_t open = plain.find(BoldOpenMark);
    // Up to three characters, such as blanks or other marks, may stand before the bold.
    if (open == std::string::npos || open > 3) return false;
    const size_t close = plain.find(BoldCloseMark, open);
    // At most four characters may follow the bold: in a text of 40 the closing mark must be at 35
    // or later. The first closing mark counts, so a paragraph whose bold stops midway and starts
    // again is no candidate.
    return close != std::string::npos && close + 1 > plain.size() - 5;
}

void HandleLitHeading(PassOne& p, size_t lt, size_t gt, bool author) {
    size_t endStart = 0;
    std::string element = ReadWhole(p, lt, gt, "<p", "</p>", endStart);
    p.pos = endStart + 4;
    std::string& target =
        author ? textlib::HtmlText().CurrentAuthor : textlib::HtmlText().CurrentTitle;
    // The words are stored before the heading is written, because AuthorHeading and TitleHeading
    // read them back from the shared state. An element without words writes no heading.
    target = HtmlToPlainLine(element);
    if (!target.empty()) p.out += author ? AuthorHeading() : TitleHeading();
}

// The lines of a preformatted passage: one block, left-aligned, that keeps
// them as lines.
bool HandlePreformatted(PassOne& p, std::string& content) {
    const size_t mark = content.find_first_not_of(' ');
    // The content is left untouched here, and the caller goes on to treat it as an ordinary
    // paragraph.
    if (mark == std::string::npos || content[mark] != PreformattedMark) return false;
    std::string lines = content.substr(mark + 1);
    EscapeLinksAndPictures(lines);
    // The breaks become markup after the escaping. The block goes straight to the output, so its
    // lines are not judged as titles; moving `pos` is left to the caller.
    core::ReplaceAll(lines, std::string(1, LineBreakMark), Tag("BR id=KeepBr"));
    p.out += Tag("DIV") + core::TrimBlanks(lines) + Tag("/DIV");
    return true;
}

void HandleParagraphTag(PassOne& p, const std::string& tag, size_t lt, size_t gt) {
    if (p.lit && tag.find("id=ItIsLitBookAuthor") != std::string::npos)
        return HandleLitHeading(p, lt, gt, true);
    if (p.lit && tag.find("id=ItIsLitBookTitle") != std::string::npos)
        return HandleLitHeading(p, lt, gt, false);
    size_t endStart = 0;
    // Asked before the content is read, since the start tag alone decides it and a heading is read
    // by ReadWhole instead of ReadContent.
    if (IsHeadingClassTag(tag)) {
        std::string element = ReadWhole(p, lt, gt, "<p", "</p>", endStart);
        return HandleTitle(p, element, lt, endStart, {WordElementKind::Title, 0, false, false});
    }
    std::string content = ReadContent(p, lt, gt, endStart);
    if (HandlePreformatted(p, content)) {
        p.pos = endStart + 4;
        return;
    }
    // Cut at its break, this paragraph would give two empty lines, for which FormatWordParagraph
    // writes nothing, and the blank line would be lost.
    if (content == std::string(1, LineBreakMark)) content = Tag("BR");
    if (!p.lit && core::Settings().WordHtmlDetectTitlesByBold == 1 && IsBoldTitleCandidate(content))
        return HandleTitle(p, content, lt, endStart, {WordElementKind::Title, 0, false, false});
    HandleParagraph(p, content, lt, endStart);
}

void HandleOtherTag(PassOne& p, const std::string& tag, size_t lt, size_t gt) {
    // By default just the tag is skipped, and what follows it is read as elements or loose text. A
    // table is taken whole and moves `pos` again below.
    p.pos = gt + 1;
    if (tag.find("<table") == std::string::npos) return;
    size_t endStart = 0;
    std::string table = ReadWhole(p, lt, gt, "<table", "</table>", endStart);
    if (core::Settings().ConvertTablesToText == 1)
        WordPipelineEditing()->TableRowsToEscapedParagraphs(table);
    else
        TableToEscapedHtmlTable(table);
    p.out += table;
    // The length of "</table>".
    p.pos = endStart + 8;
}

void HandleTag(PassOne& p, const std::string& tag, size_t lt, size_t gt) {
    if (tag.find("<h") != std::string::npos) {
        // Enough for the two placeholders, which have no content to read; HandleTitle moves `pos`
        // past the whole element for a real heading.
        p.pos = gt + 1;
        if (tag == AuthorPlaceholder) {
            p.out += AuthorHeading();
        } else if (tag == TitlePlaceholder) {
            p.out += TitleHeading();
        } else {
            size_t endStart = 0;
            std::string element = ReadWhole(p, lt, gt, "<h", "</h>", endStart);
            // The last flag forces a title: the keyword, link and note number tests are passed
            // over. A heading mark or the document's own pattern can still make it a subtitle.
            HandleTitle(p, element, lt, endStart, {WordElementKind::Title, 0, false, true});
        }
        return;
    }
    if (tag.find("<p") == std::string::npos) return HandleOtherTag(p, tag, lt, gt);
    HandleParagraphTag(p, tag, lt, gt);
}

// Serves as the total for the progress display and as the test for whether the document has
// anything to convert.
int32_t CountElements(const std::string& text) {
    return core::CountOccurrencesByInStr(text, "<p", true) +
           core::CountOccurrencesByInStr(text, "<h", true);
}

}  // namespace

// Every turn moves on, so the walk ends at the text's end; text after a "<"
// without ">" is loose text.
std::string RunElementPassOne(const std::string& text, bool lit) {
    PassOne p{text, {}, 0, {}, lit};
    const int32_t elementCount = CountElements(text);
    p.out.reserve(text.size() + text.size() / 4);
    PassProgress progress{PassOneStatus, elementCount};
    while (p.pos < text.size()) {
        progress.Step();
        const size_t lt = text.find('<', p.pos);
        if (lt == std::string::npos) break;
        // Text in front of the tag is written first, which keeps the output in document order.
        if (lt > p.pos) WriteLoose(p, p.pos, lt);
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) {
            // The rest from this bracket on is handled below as loose text.
            p.pos = lt;
            break;
        }
        HandleTag(p, text.substr(lt, gt - lt + 1), lt, gt);
    }
    if (p.pos < text.size()) {
        std::string rest = text.substr(p.pos);
        // Counted before the replacement below, which leaves no "<" to count. The sum is added to
        // a counter that ConvertWordHtmlToHtml0 sets to zero.
        WordPipeline().HeldBrackets +=
            static_cast<int32_t>(std::count(rest.begin(), rest.end(), '<'));
        // These brackets have no ">" after them, as in "a < b", so they are text; the mark keeps
        // later steps from reading them as the start of a tag.
        std::replace(rest.begin(), rest.end(), '<', LiteralLessThan);
        WriteLooseTextAsParagraphs(rest, p.out);
    }
    return p.out;
}

namespace {

// A paragraph short enough to be a note's number or a letter's signature,
// which the words around it tell apart.
constexpr size_t ShortParagraph = 64;

// A piece of the work text with its markup of pass 1 (tags between work
// marks) and its tags as `replacement`, its other marks left out.
std::string WithoutMarkup(std::string piece, std::string_view replacement) {
    // Must come before the marks are erased: once they are gone, the words inside the markup, such
    // as "SPAN id=title", could not be told from the text.
    std::replace(piece.begin(), piece.end(), TagOpenMark, '<');
    std::replace(piece.begin(), piece.end(), TagCloseMark, '>');
    std::string plain = textlib::ReplaceTags(piece, replacement);
    std::erase_if(plain, IsWorkMark);
    return plain;
}

// The text of a piece of the work text, marks and tags left out.
std::string PlainOf(const std::string& piece) {
    return core::TrimBlanks(WithoutMarkup(piece, ""));
}

// The texts of the next elements after `from` in the work text of pass two
// (three at most): the paragraphs left for it and the lines of the book's
// markup between them (the next chapter's title), marks and tags left out.
std::vector<std::string> FollowingTexts(const std::string& text, size_t from) {
    std::vector<std::string> texts;
    const auto add = [&texts](const std::string& piece) {
        // Each tag becomes a line end, so a title and a subtitle written side by side in the
        // markup count as two texts.
        const std::string lines = WithoutMarkup(piece, "\n");
        for (size_t at = 0; at < lines.size() && texts.size() < 3;) {
            size_t end = lines.find('\n', at);
            if (end == std::string::npos) end = lines.size();
            const std::string line = core::TrimBlanks(lines.substr(at, end - at));
            // Blank lines are left out and do not use up one of the three places.
            if (!textlib::IsEmptyText(line, false, true)) texts.push_back(line);
            at = end + 1;
        }
    };
    for (size_t at = from; at < text.size() && texts.size() < 3;) {
        const bool deferred = text[at] == ParaOpenMark;
        size_t end = text.find(deferred ? ParaCloseMark : ParaOpenMark, at);
        if (end == std::string::npos) end = text.size();
        add(text.substr(deferred ? at + 1 : at, end - (deferred ? at + 1 : at)));
        // After a paragraph the walk steps over its closing mark. After markup it stays on the
        // next opening mark, so the next turn reads that paragraph. Either way `at` grows, and the
        // loop ends.
        at = deferred ? end + 1 : end;
    }
    return texts;
}

}  // namespace

std::string RunElementPassTwo(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    PassProgress progress{PassTwoStatus,
                          static_cast<int32_t>(std::count(text.begin(), text.end(), ParaOpenMark))};
    // Starts afresh: titles of the first pass reach it through their markup, found below, and
    // those of this pass through FormatWordParagraph.
    TitleTrack track;
    size_t pos = 0;
    // The paragraph above as its place in the text: only a short paragraph
    // reads its words.
    size_t aboveAt = 0, aboveSize = 0;
    for (;;) {
        progress.Step();
        const size_t open = text.find(ParaOpenMark, pos);
        if (open == std::string::npos) break;
        const size_t close = text.find(ParaCloseMark, open);
        if (close == std::string::npos) break;
        // Whatever stands between deferred paragraphs is finished already and is copied as it is.
        out.append(text, pos, open - pos);
        const std::string between = text.substr(pos, open - pos);
        // Words in the gap, such as a chapter title, part the two paragraphs; the one above then
        // no longer counts as standing right above this one.
        if (!PlainOf(between).empty()) aboveSize = 0;
        // A title of the first pass is the last title for this one.
        if (between.find(Tag("SPAN id=title")) != std::string::npos)
            track.LastTitlePosition = static_cast<int32_t>(open);
        std::string paragraph = text.substr(open + 1, close - open - 1);
        // Defer is off now, so the paragraph gets its final form.
        WordParagraphCall call{WordElementKind::Paragraph, static_cast<int32_t>(close) + 1, false,
                               false};
        // The size includes marks and tags. The neighbours' texts are gathered for short
        // paragraphs alone, which spares the work for the long ones.
        if (paragraph.size() <= ShortParagraph) {
            call.Following = FollowingTexts(text, close + 1);
            if (aboveSize > 0) call.Preceding = PlainOf(text.substr(aboveAt, aboveSize));
        }
        // Noted after Preceding is read, or the paragraph would be taken for its own predecessor.
        // The offsets point into the input, so later turns see its words as they were before
        // formatting.
        aboveAt = open + 1;
        aboveSize = close - open - 1;
        FormatWordParagraph(paragraph, call, track);
        out += paragraph;
        pos = close + 1;
    }
    // Also takes over the tail after an opening mark that has no closing one; it stays
    // unformatted.
    out.append(text, pos, std::string::npos);
    return out;
}

namespace {

void RemoveNulls(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
}

// Escaped markup of pass 1 becomes real; leftover real tags become blanks.
void ResolveEscapedMarkup(std::string& text) {
    RemoveNulls(text);
    // Must run before the escaped brackets are decoded, or the links and pictures kept in that
    // form would be blanked as well. "<font>&lt;IMG src=x&gt;" becomes " <IMG src=x>".
    text = textlib::ReplaceTags(text, " ");
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
}

void PrepareLitLinks(std::string& html) {
    // A link to a place in a named file becomes a link inside the book: "part2.htm#n5" turns into
    // "#n5". One that already starts with "#" does not match, since at least one character must
    // stand before it.
    html = core::RegExpReplace(html, "<a href=\"[^\\#]{1,100}\\#", "<a href=\"#", false);
    WordPipelineEditing()->ConvertLinkedIdsToAnchors(html, "a", false, true);
}

// The plain words of the document's paragraphs and headings, in order.
std::vector<std::string> DocumentParagraphs(const std::string& html) {
    std::vector<std::string> paragraphs;
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        const bool heading = html.compare(lt, 3, "<h>") == 0;
        // The character after the "p" is checked so that a longer tag name, such as "<pre>", is
        // not taken for a paragraph.
        if (!heading && html.compare(lt, 3, "<p>") != 0 && html.compare(lt, 3, "<p ") != 0)
            continue;
        const size_t gt = html.find('>', lt);
        const size_t end = html.find(heading ? "</h>" : "</p>", gt);
        // An element without its end tag ends the list; the paragraphs found so far are kept.
        if (gt == std::string::npos || end == std::string::npos) break;
        std::string content = html.substr(gt + 1, end - gt - 1);
        // A multi-line element counts as one paragraph here, its lines joined by blanks.
        std::replace(content.begin(), content.end(), LineBreakMark, ' ');
        paragraphs.push_back(WordElementPlainText(content));
        lt = end;
    }
    return paragraphs;
}

void PrepareProcessorHtml(std::string& html, bool lit) {
    if (lit) PrepareLitLinks(html);
    // Soft hyphens go, both as entity and as byte, before any words are compared: "Chap&shy;ter"
    // would not match a chapter word.
    core::ReplaceAll(html, "&shy;", "");
    core::ReplaceAll(html, "\xAD", "");
    // Brings these pictures into the plain image form. It stands before the cleaning, which then
    // meets one kind of picture tag.
    core::ReplaceAll(html, "<v:imagedata src", "<img src");
    textlib::JoinSpacedChapterWord(html);
    CleanWordHtmlMarkup(html);
    // Read after the cleaning and before the first pass, where JudgeByMark asks for it: in a
    // document with heading marks, an unmarked paragraph is no heading.
    WordPipeline().MarkedHeadings = bookdoc::HoldsHeadingMarks(html);
    // The document's own heading shapes, read before its head is.
    WordPipeline().Patterns = lit ? decltype(WordPipeline().Patterns){}
                                  : textlib::FindParagraphPatterns(DocumentParagraphs(html));
    // A lit source names its author and title in paragraphs of its own, which HandleLitHeading
    // picks up during the first pass.
    if (!lit) DetectWordBookAuthorAndTitle(html);
}

void AppendContentsBlock(std::string& text) {
    const std::string& marker = core::Globals().WordContentMarker;
    // Both spellings of the marker are made one, so the single replacement at the end removes them
    // all, also when no contents block is written.
    core::ReplaceAll(text, core::Globals().WordContentMarkerEscaped, marker);
    const std::string& lines = WordPipeline().WordContentsList;
    if (core::Settings().Contents && !lines.empty()) {
        const std::string& charset = textlib::BookCharset();
        // The two Latin charsets get the English caption; any other value gets the Russian one.
        const std::string caption = charset == "Win1252" || charset == "Win1250"
                                        ? "Table of Contents"
                                        : RussianContentsCaption;
        // Before the text it lists, not after the book's last note.
        bookdoc::PlaceContentsBeforeText(
            text, "<SPAN id=BCONTENTS><DIV align=center><B><FONT color=#0000ff>" + caption +
                      "</FONT></B></DIV><BR>" + lines + "</SPAN><BR>");
    }
    core::ReplaceAll(text, marker, "");
}

}  // namespace

bool ConvertWordHtmlToHtml0(std::string& html) {
    auto& state = WordPipeline();
    // WriteTitle adds to the list and the counter in both passes. Without this reset, a second
    // book would list the first one's titles and go on with its anchor numbers.
    state.WordContentsList.clear();
    state.HeadingAnchorCounter = 0;
    state.HeldBrackets = 0;
    PrepareProcessorHtml(html, state.LitSource);
    html += "     ";
    // By now `html` has been cleaned and padded, so on false the caller does not get its original
    // text back.
    if (core::TrimBlanks(html).empty() || CountElements(html) < 1) return false;
    std::string text = RunElementPassOne(html, state.LitSource);
    // Has to stand between the passes: the second one looks for links and pictures as real tags as
    // well as escaped ones, and reads the titles of the first from their markup.
    ResolveEscapedMarkup(text);
    // Without deferred paragraphs there is nothing left to judge, and the output of the first pass
    // stands.
    if (text.find(ParaOpenMark) != std::string::npos) text = RunElementPassTwo(text + "     ");
    RemoveNulls(text);
    text = core::TrimBlanks(text);
    core::ShowStatusBusy(Msg(MsgId::FormatCleaningFile));
    AppendContentsBlock(text);
    FinishWordHtml0(text);
    RestoreTextAmpersands(textlib::HtmlText().CurrentAuthor);
    RestoreTextAmpersands(textlib::HtmlText().CurrentTitle);
    html = std::move(text);
    return true;
}

namespace {

// A plain text that the processor opened comes in as the plain text it is:
// its lines go to the plain-text engine, whose rules find its paragraphs
// and headings. False when the document is none.
bool ConvertPreformattedBook(core::BookSession& book, const std::string& html,
                             const std::string& inputPath, std::string& outputPath,
                             bool& converted) {
    const std::string text = PreformattedBookText(html);
    // The result says whether the document was of this kind, not whether the conversion worked;
    // that is in `converted`.
    if (text.empty()) return false;
    const std::string workFile =
        WorkFilePath(core::FileOperation(core::FaFileNameNoExtension, inputPath) + ".txt");
    core::WriteWholeFile(workFile, text);
    // The processor's HTML is no longer needed, as its text is in the work file. The engine names
    // the new output, and `outputPath` is changed to it.
    core::DeleteFiles(outputPath);
    outputPath = ConversionSteps()->ConvertTxtToHtml0({&book, workFile, false, ""});
    // Removed whether or not the engine produced a book.
    core::DeleteFiles(workFile);
    converted = !outputPath.empty() && core::FileExists(outputPath);
    return true;
}

}  // namespace

bool ConvertWithWordToHtml0(core::BookSession& book, const std::string& inputPath,
                            std::string& outputPath, bool litSource) {
    auto& state = WordPipeline();
    // Picture numbering and the subtitle state belong to one book. They are reset here and not in
    // ConvertWordHtmlToHtml0, which clears the title list and counters.
    state.ImportPictureCounter = 0;
    state.AfterSubtitle = false;
    state.LitSource = litSource;
    // A plain text needs no word processor, so it takes its own route before anything is saved.
    if (DetectDocumentType(inputPath) == "txt") {
        ConvertAsPlainTextToHtml0(book, inputPath, outputPath, true);
        return true;
    }
    const bool saved = litSource ? SaveLitHtmlAsHtmlWithWord(inputPath, outputPath, true)
                                 : SaveAsHtmlWithWord(inputPath, outputPath, true);
    if (!saved) return false;
    // `outputPath` serves twice: first it holds the processor's HTML, then the finished book is
    // written over it.
    std::string html = core::ReadWholeFile(outputPath);
    bool converted = false;
    // Once the document counts as preformatted, its outcome is final: a failed conversion returns
    // false and does not fall back to the element passes. A lit source is not tried here.
    if (!litSource && ConvertPreformattedBook(book, html, inputPath, outputPath, converted))
        return converted;
    if (!ConvertWordHtmlToHtml0(html)) return false;
    return core::WriteWholeFile(outputPath, html);
}

}  // namespace convert

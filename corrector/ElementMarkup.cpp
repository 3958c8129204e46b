// "Format as" markup builders of the book elements.
#include "corrector/ElementMarkup.h"

#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/CorrectorHelpers.h"
#include "editops/Transforms.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace corrector {
namespace {

// The indent is part of the opening, as four no-break space entities. Code that turns such
// entities into blanks therefore runs before the text is wrapped, or the indent would be lost.
const std::string ParagraphOpen = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string ParagraphClose = "</DIV>";
// Marks the lines that were text authors while a block is rebuilt.
const std::string TextAuthorMark = "\x13";

std::string Paragraph(const std::string& text) {
    return ParagraphOpen + text + ParagraphClose;
}

// The entities of angle brackets become the single angle quotation marks for
// good, which frees "&lt;" and "&gt;" to bracket the tags that survive a strip.
void ReplaceAngleEntities(std::string& html) {
    // Runs before tags are protected; afterwards it would turn the brackets of the protected tags
    // into quotation marks as well.
    core::ReplaceAll(html, "&lt;", "\x8B");
    core::ReplaceAll(html, "&gt;", "\x9B");
}

void ProtectAnchorsAndPictures(std::string& html) {
    for (const char* pattern : {"<A[^>]*>", "</A>", "<IMG[^>]*>"})
        core::EscapeAnglesInMatches(html, pattern, false);
}

// A blank as replacement keeps the words on both sides of a tag apart but also splits a word with
// a tag inside it; an empty one keeps that word whole.
void StripTags(std::string& html, const std::string& replacement) {
    html = core::RegExpReplace(html, "<[^>]*>", replacement, false);
}

void RestoreProtectedTags(std::string& html) {
    core::ReplaceAll(html, "&lt;", "<");
    core::ReplaceAll(html, "&gt;", ">");
}

void CollapseAndTrim(std::string& text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
}

bool IsBlank(const std::string& text) {
    return textlib::IsEmptyText(text, true, true);
}

// A paragraph opening with a dash and a blank keeps the blank unbroken.
void KeepDialogueDash(std::string& html) {
    // Matches the dash together with the paragraph opening, so a dash inside a sentence stays as
    // it is. It finds something only after the text has been wrapped.
    core::ReplaceAll(html, ParagraphOpen + "- ", ParagraphOpen + "-&nbsp;");
}

// A no-break space after a dash (the dash that opens a line of dialogue)
// keeps the dash with its word: the structure commands change no letter, so
// it is held apart while the other no-break spaces become blanks.
const char* const Dashes[] = {"-", "\x96", "\x97"};
const std::string HeldBlank = "\x12";

void HoldBlanksAfterDashes(std::string& html) {
    for (const char* dash : Dashes)
        core::ReplaceAll(html, std::string(dash) + "&nbsp;", std::string(dash) + HeldBlank);
}

void RestoreHeldBlanks(std::string& html) {
    core::ReplaceAll(html, HeldBlank, "&nbsp;");
}

void ReplacePattern(std::string& html, const char* pattern, const std::string& replacement,
                    bool caseSensitive) {
    html = core::RegExpReplace(html, pattern, replacement, caseSensitive);
}

// Every ended paragraph or heading becomes one line (a CR).
void EndedBlocksToLines(std::string& html) {
    // Line ends of the source go first, since every CR left afterwards counts as the end of a
    // paragraph. Two paragraphs on two source lines thus give two CRs, not three.
    core::ReplaceAll(html, "\r\n", " ");
    ReplacePattern(html, "</DIV>", "\r", false);
    ReplacePattern(html, "</H2>", "\r", false);
}

// ---- Headings ----

enum class HeadingKind { BookAuthor, BookTitle, Title, Subtitle };

struct WrappingMarkup {
    std::string Open, Close;
};

// The ids written here are what GetElementMarkup and ReformatElementByType search for, so a
// changed id must change there too. Colours are read from the settings at each call.
WrappingMarkup MarkupOfHeading(HeadingKind kind) {
    const core::SettingsState& s = core::Settings();
    switch (kind) {
        case HeadingKind::BookAuthor:
            return {"<H2 id=BookAuthor align=center><FONT color=" + s.BookAuthorColor + "><B>",
                    "</B></FONT></H2>"};
        case HeadingKind::BookTitle:
            return {"<H2 id=BookTitle align=center><FONT color=" + s.BookTitleColor + "><B>",
                    "</B></FONT></H2>"};
        case HeadingKind::Title:
            return {"<SPAN id=title><DIV align=center><FONT color=" + s.TitleColor + "><B>",
                    "</B></FONT></DIV></SPAN>"};
        case HeadingKind::Subtitle:
            return {"<SPAN id=subtitle><DIV align=center><FONT color=" + s.SubtitleColor + "><B>",
                    "</B></FONT></DIV></SPAN>"};
    }
    return {};
}

void FormatAsHeading(std::string& html, HeadingKind kind) {
    const bool bookHeading = kind == HeadingKind::BookAuthor || kind == HeadingKind::BookTitle;
    ReplaceAngleEntities(html);
    ProtectAnchorsAndPictures(html);
    // A line break parts two words; deleting it would glue them together.
    ReplacePattern(html, "<BR[^>]*>", " ", false);
    core::ReplaceAll(html, "\r\n", " ");
    if (!bookHeading) HoldBlanksAfterDashes(html);
    core::ReplaceAll(html, "&nbsp;", " ");
    // In a book author or book title the text around a tag is joined, so a name with one letter in
    // its own FONT stays one word; in a title or subtitle a blank takes the tag's place.
    StripTags(html, bookHeading ? "" : " ");
    RestoreProtectedTags(html);
    CollapseAndTrim(html);
    RestoreHeldBlanks(html);
    // Blank text goes back without heading tags. For the author it also empties the session's
    // value, while a blank book title leaves the session's title as it was.
    if (IsBlank(html)) {
        if (kind == HeadingKind::BookAuthor) core::Session().BookAuthor.clear();
        return;
    }
    if (kind == HeadingKind::BookAuthor) core::Session().BookAuthor = html;
    if (kind == HeadingKind::BookTitle) core::Session().BookTitle = html;
    const WrappingMarkup markup = MarkupOfHeading(kind);
    html = markup.Open + html + markup.Close;
}

// ---- Blocks ----

enum class BlockKind { Epigraph, EpigraphWithTextAuthor, Verse, Cite, Annotation };

// Both epigraph kinds get the same wrapping; they differ in how FormatAsBlock picks the text
// author's line, which lies inside the block's own span.
WrappingMarkup MarkupOfBlock(BlockKind kind) {
    const core::SettingsState& s = core::Settings();
    switch (kind) {
        case BlockKind::Epigraph:
        case BlockKind::EpigraphWithTextAuthor:
            return {"<SPAN id=epigraph><I><FONT color=" + s.EpigraphColor + ">",
                    "</FONT></I></SPAN>"};
        case BlockKind::Verse:
            return {"<SPAN id=verse><I><FONT color=" + s.VerseColor + ">", "</FONT></I></SPAN>"};
        case BlockKind::Cite:
            return {"<SPAN id=cite><FONT color=" + s.CiteColor + ">", "</FONT></SPAN>"};
        case BlockKind::Annotation:
            return {"<SPAN id=annotation><FONT color=" + s.AnnotationColor + ">", "</FONT></SPAN>"};
    }
    return {};
}

std::string TextAuthorLine(const std::string& line) {
    return "<SPAN id=txtaut><FONT color=" + core::Settings().TextAuthorColor + ">" +
           Paragraph(line) + "</FONT></SPAN>";
}

void ProtectStyles(std::string& html, bool markTextAuthor, bool keepStyles) {
    editops::InlineTagProtection how;
    how.KeepItalic = how.KeepBold = true;
    how.MarkTextAuthor = markTextAuthor;
    how.StyleMode = keepStyles;
    editops::ProtectInlineStyleTags(html, how);
}

std::string WithoutMarks(const std::string& line) {
    return core::TrimBlanks(core::ReplaceAllCopy(line, TextAuthorMark, ""));
}

// The lines of a block: paragraphs, then the marked text authors in order.
std::string BlockLines(const std::vector<std::string>& pieces, BlockKind kind) {
    std::string paragraphs, textAuthors;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string line = core::TrimBlanks(pieces[i]);
        if (IsBlank(WithoutMarks(line))) {
            // A blank line inside a verse is kept, as it may part two stanzas. The pieces "a", "",
            // "b", "" give a, an empty paragraph and b: the last piece is just what follows the
            // final CR.
            if (kind == BlockKind::Verse && i != 0 && i + 1 != pieces.size())
                paragraphs += EmptyParagraphTemplate();
        } else if (line.find(TextAuthorMark) != std::string::npos) {
            textAuthors += TextAuthorLine(WithoutMarks(line));
        } else {
            paragraphs += Paragraph(line);
        }
    }
    return paragraphs + textAuthors;
}

// Every line a paragraph but the last, which becomes the text author.
std::string LinesWithLastAsAuthor(const std::vector<std::string>& pieces) {
    std::vector<std::string> lines;
    // Blank lines go first, so that an empty piece after a final CR isn't taken for the author.
    // "Text", "Name", "" gives a paragraph and the author Name; a single line becomes the author
    // alone.
    for (const std::string& piece : pieces)
        if (!IsBlank(piece)) lines.push_back(core::TrimBlanks(piece));
    if (lines.empty()) return {};
    std::string html;
    for (size_t i = 0; i + 1 < lines.size(); ++i) html += Paragraph(lines[i]);
    return html + TextAuthorLine(lines.back());
}

void FormatAsBlock(std::string& html, BlockKind kind, bool keepStyles) {
    const bool withAuthor = kind == BlockKind::EpigraphWithTextAuthor;
    ReplaceAngleEntities(html);
    ProtectStyles(html, !withAuthor, keepStyles);
    // Must come before StripTags, which would remove the paragraph ends and run the lines
    // together.
    EndedBlocksToLines(html);
    core::ReplaceAll(html, "&nbsp;", " ");
    StripTags(html, " ");
    RestoreProtectedTags(html);
    CollapseAndTrim(html);
    // Without a CR there are no lines to sort, so the text becomes one paragraph, even for an
    // epigraph with text author or a marked line.
    if (html.find('\r') == std::string::npos) {
        html = Paragraph(html);
    } else {
        const std::vector<std::string> pieces = core::SplitAt(html, '\r');
        html = withAuthor ? LinesWithLastAsAuthor(pieces) : BlockLines(pieces, kind);
        if (withAuthor && html.empty()) return;
    }
    // BlockLines drops the marks line by line; this clears those of the one-paragraph case, so
    // that none gets into the book.
    core::ReplaceAll(html, TextAuthorMark, "");
    if (IsBlank(html)) return;
    // The entity behind an opening dash became a blank above; it is put back here, for the plain
    // hyphen.
    KeepDialogueDash(html);
    const WrappingMarkup markup = MarkupOfBlock(kind);
    html = markup.Open + html + markup.Close;
}

// ---- Paragraphs ----

bool OpensWithBlock(const std::string& html) {
    for (const char* block : {"<SPAN id=epigraph", "<SPAN id=verse", "<SPAN id=cite"}) {
        // One character may stand before the block. The first occurrence decides, so an epigraph
        // that starts at position 40 doesn't open the text.
        const size_t at = html.find(block);
        if (at == 0 || at == 1) return true;
    }
    return false;
}

// The paragraphs of an epigraph, verse or cite stay paragraphs without the
// block's italic and colour; nothing is trimmed.
void UnwrapBlockParagraphs(std::string& html) {
    core::ReplaceAll(html, "\r\n", " ");
    ReplacePattern(html, "<SPAN[^>]*>", "", true);
    core::ReplaceAll(html, "</SPAN>", "");
    ReplacePattern(html, "<FONT[^>]*>", " ", true);
    for (const char* tag : {"</FONT>", "<I>", "<EM>", "</I>", "</EM>", "&nbsp;"})
        core::ReplaceAll(html, tag, " ");
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    // Four entities became four blanks above and the collapse leaves one. Dropping it before the
    // full opening goes in keeps the indent at four; KeepDialogueDash then needs that opening to
    // find its dash.
    core::ReplaceAll(html, "<DIV align=justify> ", "<DIV align=justify>");
    core::ReplaceAll(html, "<DIV align=justify>", ParagraphOpen);
    KeepDialogueDash(html);
    textlib::RemoveBlanksBetweenTags(html, true, true);
}

// The text of one paragraph, tags stripped but the protected ones, made one
// line: a word hyphenated at a line end is joined, a free dash is kept; a
// blank text gives nothing.
void FinishOneParagraph(std::string& html) {
    StripTags(html, " ");
    if (IsBlank(html)) {
        html.clear();
        return;
    }
    core::ReplaceAll(html, "&nbsp;", " ");
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    // The free dash is parked first because its pattern contains the one of the next step. "exam-
    // \r\n ple" becomes "example", while "he - \r\n she" comes out as "he - she" once the line end
    // and the extra blanks are reduced.
    core::ReplaceAll(html, " - \r\n ", "\x14");
    core::ReplaceAll(html, "- \r\n ", "");
    core::ReplaceAll(html, "\x14", " - \r\n ");
    core::ReplaceAll(html, "\r\n", " ");
    RestoreProtectedTags(html);
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    textlib::RemoveBlanksBetweenTags(html, true, true);
    html = core::TrimBlanks(html);
    // The dash is looked for at position 0, so the trim comes first; the paragraph opening is
    // added last, so its entities aren't turned into blanks.
    if (html.rfind("- ", 0) == 0) html.replace(0, 2, "-&nbsp;");
    html = Paragraph(html);
}

void AlignedStartTags(std::string& html, const std::string& startTag) {
    ReplacePattern(html, "<DIV[^>]*>", startTag, true);
    ReplacePattern(html, "<H2[^>]*>", startTag, true);
    ReplacePattern(html, "<P[^>]*>", startTag, true);
    ReplacePattern(html, "<SPAN[^>]*>", "", true);
    core::ReplaceAll(html, "</P>", "</DIV>");
    core::ReplaceAll(html, "</H2>", "</DIV>");
    core::ReplaceAll(html, "</SPAN>", "");
}

}  // namespace

void FormatAsBookAuthor(std::string& html) {
    FormatAsHeading(html, HeadingKind::BookAuthor);
}
void FormatAsBookTitle(std::string& html) {
    FormatAsHeading(html, HeadingKind::BookTitle);
}
void FormatAsTitle(std::string& html) {
    FormatAsHeading(html, HeadingKind::Title);
}
void FormatAsSubtitle(std::string& html) {
    FormatAsHeading(html, HeadingKind::Subtitle);
}
void FormatAsEpigraph(std::string& html, bool keepStyles) {
    FormatAsBlock(html, BlockKind::Epigraph, keepStyles);
}
// The author is the last line that isn't blank; FormatAsEpigraph takes the marked lines instead.
void FormatAsEpigraphWithTextAuthor(std::string& html, bool keepStyles) {
    FormatAsBlock(html, BlockKind::EpigraphWithTextAuthor, keepStyles);
}
void FormatAsVerse(std::string& html, bool keepStyles) {
    FormatAsBlock(html, BlockKind::Verse, keepStyles);
}
void FormatAsCite(std::string& html, bool keepStyles) {
    FormatAsBlock(html, BlockKind::Cite, keepStyles);
}
void FormatAsAnnotation(std::string& html, bool keepStyles) {
    FormatAsBlock(html, BlockKind::Annotation, keepStyles);
}

void FormatAsTextAuthor(std::string& html, bool keepStyles) {
    ReplaceAngleEntities(html);
    ProtectStyles(html, false, keepStyles);
    core::ReplaceAll(html, "\r\n", " ");
    HoldBlanksAfterDashes(html);
    core::ReplaceAll(html, "&nbsp;", " ");
    StripTags(html, " ");
    RestoreProtectedTags(html);
    CollapseAndTrim(html);
    RestoreHeldBlanks(html);
    if (IsBlank(html)) return;
    html = TextAuthorLine(html);
}

void FormatAsParagraph(std::string& html) {
    ReplaceAngleEntities(html);
    // A block with two or more justified paragraphs is unwrapped paragraph by paragraph; with one,
    // the text goes the usual way and is stripped to a single paragraph.
    if (OpensWithBlock(html) && core::CountSubstring(html, "<DIV align=justify>", true) > 1) {
        UnwrapBlockParagraphs(html);
        return;
    }
    ProtectAnchorsAndPictures(html);
    FinishOneParagraph(html);
}

void FormatAsParagraphKeepStyles(std::string& html) {
    ReplaceAngleEntities(html);
    core::ReplaceAll(html, "<STRONG>", "<B>");
    core::ReplaceAll(html, "</STRONG>", "</B>");
    core::ReplaceAll(html, "<EM>", "<I>");
    core::ReplaceAll(html, "</EM>", "</I>");
    for (const char* pattern :
         {"<A[^>]*>", "</A>", "<IMG[^>]*>", "<FONT[^>]*>", "</FONT>", "<B>", "</B>", "<I>", "</I>",
          "<U>", "</U>", "<SUB>", "</SUB>", "<SUP>", "</SUP>"})
        core::EscapeAnglesInMatches(html, pattern, false);
    FinishOneParagraph(html);
}

void FormatAsManyParagraphs(std::string& html) {
    ReplaceAngleEntities(html);
    ProtectAnchorsAndPictures(html);
    EndedBlocksToLines(html);
    core::ReplaceAll(html, "&nbsp;", " ");
    StripTags(html, " ");
    RestoreProtectedTags(html);
    CollapseAndTrim(html);
    // Without a paragraph end the text is wrapped as it is, blank or not; with several lines the
    // blank ones are dropped.
    if (html.find('\r') == std::string::npos) {
        html = Paragraph(html);
        return;
    }
    const std::vector<std::string> pieces = core::SplitAt(html, '\r');
    html.clear();
    for (const std::string& piece : pieces) {
        std::string line = core::TrimBlanks(piece);
        if (IsBlank(line)) continue;
        if (line.rfind("- ", 0) == 0) line.replace(0, 2, "-&nbsp;");
        html += Paragraph(line);
    }
}

void FormatTitleAsParagraph(std::string& html) {
    ReplaceAngleEntities(html);
    // SPANs vanish without a trace, while the tags listed below leave a blank for the collapse to
    // reduce. Anchors and pictures aren't listed and stay; blank text still becomes an indented
    // paragraph.
    ReplacePattern(html, "<SPAN[^>]*>", "", true);
    core::ReplaceAll(html, "</SPAN>", "");
    for (const char* pattern :
         {"<FONT[^>]*>", "</FONT>", "<DIV[^>]*>", "</DIV>", "<P[^>]*>", "</P>"})
        ReplacePattern(html, pattern, " ", true);
    for (const char* tag :
         {"<I>", "<EM>", "</I>", "</EM>", "<B>", "<STRONG>", "</B>", "</STRONG>", "&nbsp;"})
        core::ReplaceAll(html, tag, " ");
    CollapseAndTrim(html);
    textlib::RemoveBlanksBetweenTags(html, true, true);
    html = Paragraph(html);
}

void FormatAsAlignment(std::string& html, const std::string& alignment) {
    ReplaceAngleEntities(html);
    const std::string startTag = alignment == "right"    ? "<DIV align=right>"
                                 : alignment == "center" ? "<DIV align=center>"
                                                         : "<DIV>";
    const bool holdsBlocks = html.find("<DIV") != std::string::npos ||
                             html.find("<H2") != std::string::npos ||
                             html.find("<P") != std::string::npos;
    // Text that already has blocks gets new start tags in place; wrapping it would nest its
    // paragraphs in one more DIV.
    if (holdsBlocks)
        AlignedStartTags(html, startTag);
    else
        html = startTag + html + "</DIV>";
    core::ReplaceAll(html, "&nbsp;", " ");
    CollapseAndTrim(html);
    // With the start tag that has no alignment, a paragraph of just no-break spaces is by now a
    // DIV around one blank; it and an empty DIV both end as the template. That goes in last, out
    // of reach of the entity replacement above.
    core::ReplaceAll(html, "<DIV> </DIV>", "<DIV></DIV>");
    core::ReplaceAll(html, "<DIV></DIV>", EmptyParagraphTemplate());
}

// Gives the opening and closing that BreakElement puts around the split-off tail, with colours
// from the current settings.
void GetElementMarkup(const std::string& elementHtml, std::string& openMarkup,
                      std::string& closeMarkup) {
    const core::SettingsState& s = core::Settings();
    auto holds = [&](const char* part) { return elementHtml.find(part) != std::string::npos; };
    WrappingMarkup m{ParagraphOpen, ParagraphClose};
    // Order matters, as these tests look for a part anywhere in the element: a block comes before
    // txtaut because it may hold an author line, and the titles before the centred DIV they
    // contain. An H2 without id=BookAuthor counts as the book title.
    if (holds("<H2") && holds("id=BookAuthor"))
        m = MarkupOfHeading(HeadingKind::BookAuthor);
    else if (holds("<H2"))
        m = MarkupOfHeading(HeadingKind::BookTitle);
    else if (holds("<SPAN id=title"))
        m = MarkupOfHeading(HeadingKind::Title);
    else if (holds("<SPAN id=subtitle"))
        m = MarkupOfHeading(HeadingKind::Subtitle);
    else if (holds("<SPAN id=epigraph"))
        m = MarkupOfBlock(BlockKind::Epigraph);
    else if (holds("<SPAN id=cite"))
        m = MarkupOfBlock(BlockKind::Cite);
    else if (holds("<SPAN id=verse"))
        m = MarkupOfBlock(BlockKind::Verse);
    else if (holds("<SPAN id=txtaut"))
        m = {"<SPAN id=txtaut><FONT color=" + s.TextAuthorColor + ">", "</FONT></SPAN>"};
    else if (holds("<SPAN id=FCSIGN"))
        m = {"<SPAN id=FCSIGN><DIV align=center>", "</DIV></SPAN>"};
    else if (holds("<DIV align=center"))
        m = {"<DIV align=center>", "</DIV>"};
    openMarkup = m.Open;
    closeMarkup = m.Close;
}

// The type is read from elementHtml while html is what gets rewritten. Inline styles aren't asked
// to be kept, and an element that matches no test becomes a plain paragraph. A book author or book
// title also updates the session.
void ReformatElementByType(std::string& html, const std::string& elementHtml) {
    auto holds = [&](const char* part) { return elementHtml.find(part) != std::string::npos; };
    if (holds("<H2") && holds("id=BookAuthor"))
        FormatAsBookAuthor(html);
    else if (holds("<H2"))
        FormatAsBookTitle(html);
    else if (holds("<SPAN id=title"))
        FormatAsTitle(html);
    else if (holds("<SPAN id=subtitle"))
        FormatAsSubtitle(html);
    else if (holds("<SPAN id=epigraph"))
        FormatAsEpigraph(html, false);
    else if (holds("<SPAN id=cite"))
        FormatAsCite(html, false);
    else if (holds("<SPAN id=verse"))
        FormatAsVerse(html, false);
    else if (holds("<SPAN id=txtaut"))
        FormatAsTextAuthor(html, false);
    else
        FormatAsParagraph(html);
}

void RunMarkupBuilder(const std::string& builder, bool keepStyles, const std::string& alignment,
                      std::string& html) {
    using Plain = void (*)(std::string&);
    using Styled = void (*)(std::string&, bool);
    // Two tables because the builders' signatures differ; apart from FormatAsAlignment, a builder
    // missing from both can't be called by name.
    static const std::pair<const char*, Plain> plain[] = {
        {"FormatAsBookAuthor", &FormatAsBookAuthor},
        {"FormatAsBookTitle", &FormatAsBookTitle},
        {"FormatAsTitle", &FormatAsTitle},
        {"FormatAsSubtitle", &FormatAsSubtitle},
        {"FormatAsParagraph", &FormatAsParagraph},
        {"FormatAsParagraphKeepStyles", &FormatAsParagraphKeepStyles},
        {"FormatAsManyParagraphs", &FormatAsManyParagraphs},
    };
    static const std::pair<const char*, Styled> styled[] = {
        {"FormatAsEpigraph", &FormatAsEpigraph},
        {"FormatAsEpigraphWithTextAuthor", &FormatAsEpigraphWithTextAuthor},
        {"FormatAsVerse", &FormatAsVerse},
        {"FormatAsCite", &FormatAsCite},
        {"FormatAsAnnotation", &FormatAsAnnotation},
        {"FormatAsTextAuthor", &FormatAsTextAuthor},
    };
    // The alignment goes to this builder alone, and keepStyles reaches just the styled ones. Names
    // must match exactly; an unknown one leaves html unchanged.
    if (builder == "FormatAsAlignment") return FormatAsAlignment(html, alignment);
    for (const auto& [name, run] : plain)
        if (builder == name) return run(html);
    for (const auto& [name, run] : styled)
        if (builder == name) return run(html, keepStyles);
}

}  // namespace corrector

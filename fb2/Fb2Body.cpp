/*
 * Turns a book's HTML into FB2 body markup, in a fixed order of passes over one string.
 * ValidateFB2FileWhole first reduces inline formatting to control bytes or escaped tags, and
 * headings and divisions to p and SPAN tags. Normalise then tidies blanks and sets the shared flag
 * HasSectionMarks, which the walk reads, so it has to run before it. BodyWalk goes through the
 * text once, appending finished elements to Out, and FinalMarkup turns the marks and escapes into
 * real tags and strips leftover HTML.
 */
#include "fb2/Fb2Body.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2ElementWriter.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "textlib/HtmlHead.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

using Row = std::pair<const char*, const char*>;

// Each mark is a single control byte, so the walk, which stops at '<', takes it for text, and
// openings and closings can be counted against each other.
const std::string StrongOpen(1, StrongOpenMark), StrongClose(1, StrongCloseMark);
const std::string EmphasisOpen(1, EmphasisOpenMark), EmphasisClose(1, EmphasisCloseMark);
const std::string EmptyLineText(1, EmptyLineMark);
const char ParagraphEnd[] = "</p>";

void Replace(std::string& text, std::initializer_list<core::ReplaceRow> rows) {
    core::ReplaceRowsInTurn(text, rows);
}

// Every tag that begins with `name` replaced, in one pass.
void Tags(std::string& text, std::string_view name, std::string_view by, bool caseSensitive) {
    core::ReplaceTagsNamedIn(text, name, by, caseSensitive);
}

// Every centred division that ends on its own line becomes a subtitle.
void CentredDivisionsToSubtitles(std::string& text) {
    constexpr std::string_view Open = "<DIV align=center>", Close = "</DIV>";
    std::string out;
    size_t copied = 0;
    // Everything from copied up to the match is taken over unchanged, then the division in its new
    // form. For a division at 0 that holds "Ch", inner is 18, close is 20 and copied becomes 26.
    for (size_t at = core::FindNoCaseAscii(text, Open); at != std::string::npos;) {
        const size_t inner = at + Open.size();
        const size_t close = core::FindNoCaseAscii(text, Close, inner);
        if (close == std::string::npos) break;
        if (std::string_view(text).substr(inner, close - inner).find_first_of("\r\n\f") !=
            std::string_view::npos) {
            // A division that runs over a line end stays as it is. The search resumes one
            // character on, not behind its end, so a centred division nested in it can still be
            // found.
            at = core::FindNoCaseAscii(text, Open, at + 1);
            continue;
        }
        if (out.empty()) out.reserve(text.size() + text.size() / 16);
        out.append(text, copied, at - copied);
        out += "<SPAN id=subtitle><p>";
        out.append(text, inner, close - inner);
        out += "</p></SPAN>";
        copied = close + Close.size();
        at = core::FindNoCaseAscii(text, Open, copied);
    }
    // The first replacement moves copied past 0, so 0 means there was none and the text can stay
    // as it is.
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// Inline formatting becomes marks or escaped markup that the walk passes.
void MarkInlineFormatting(std::string& text) {
    // Escaped brackets hide these tags from the walk, so they remain part of the paragraph text
    // until FinalMarkup restores them.
    Replace(text, {{"<SUP>", "&LT;sup&GT;"},
                   {"</SUP>", "&LT;/sup&GT;"},
                   {"<SUB>", "&LT;sub&GT;"},
                   {"</SUB>", "&LT;/sub&GT;"},
                   {"<U>", "&LT;strikethrough&GT;"},
                   {"</U>", "&LT;/strikethrough&GT;"},
                   {"<S>", "&LT;strikethrough&GT;"},
                   {"</S>", "&LT;/strikethrough&GT;"},
                   {"<STRIKE>", "&LT;strikethrough&GT;"},
                   {"</STRIKE>", "&LT;/strikethrough&GT;"},
                   {"<DEL>", "&LT;strikethrough&GT;"},
                   {"</DEL>", "&LT;/strikethrough&GT;"},
                   {"<CODE>", "&LT;code&GT;"},
                   {"</CODE>", "&LT;/code&GT;"},
                   {"<code>", "&LT;code&GT;"},
                   {"</code>", "&LT;/code&GT;"},
                   {"<B>", StrongOpen},
                   {"<STRONG>", StrongOpen},
                   {"</B>", StrongClose},
                   {"</STRONG>", StrongClose},
                   {"<I>", EmphasisOpen},
                   {"<EM>", EmphasisOpen},
                   {"</I>", EmphasisClose},
                   {"</EM>", EmphasisClose},
                   {"<BR>", EmptyLineText}});
}

// Headings become title spans, centred paragraphs subtitles, every other
// paragraph "<p>".
void MarkParagraphs(std::string& text) {
    // Done first so that a paragraph holding a single no-break space ends up with a plain blank
    // and is caught as an empty line by the last replacement below.
    core::ReplaceAll(text, "&nbsp;", " ");
    Tags(text, "H", "<SPAN id=title><p>", false);
    Tags(text, "/H", "</p></SPAN>", false);
    // Has to precede the subtitle step, which would otherwise put a subtitle span inside the span
    // of a centred title. The end tag of the division is left over here and becomes a paragraph
    // end further down.
    Replace(text, {{"<SPAN id=title><DIV align=center>", "<SPAN id=title><p>"},
                   {"<SPAN id=subtitle><DIV align=center>", "<SPAN id=subtitle><p>"},
                   {"<SPAN id=former_title><DIV align=center>", "<SPAN id=subtitle><p>"}});
    // The nearest "</DIV>": the text holds no line ends here.
    CentredDivisionsToSubtitles(text);
    // Takes whatever divisions the subtitle step left, so it can't move ahead of it.
    Tags(text, "DIV", "<p>", true);
    core::ReplaceAll(text, "</DIV>", ParagraphEnd);
    core::ReplaceAll(text, "<p></p>", EmptyLineText);
    core::ReplaceAll(text, "<p> </p>", EmptyLineText);
}

void Normalise(std::string& text, const OptionBoxes& boxes) {
    if (boxes.MultiEmptyLines != 1) Squeeze(text, EmptyLineText);
    Squeeze(text, " ");
    textlib::RemoveBlanksBetweenFb2Tags(text);
    // A structure span that opens just inside a paragraph is moved in front of it. The walk then
    // meets the span at the top level and reads it as one element, instead of cutting the
    // paragraph up in SpansInParagraph.
    Replace(text, {{" <SPAN id=", "<SPAN id="},
                   {"<p><SPAN id=title>", "<SPAN id=title><p>"},
                   {"<p><SPAN id=subtitle>", "<SPAN id=subtitle><p>"},
                   {"<p><SPAN id=epigraph>", "<SPAN id=epigraph><p>"},
                   {"<p><SPAN id=cite>", "<SPAN id=cite><p>"},
                   {"<p><SPAN id=verse>", "<SPAN id=verse><p>"},
                   {" </SPAN>", "</SPAN>"}});
    Squeeze(text, " ");
    core::ReplaceAll(text, "<p> ", "<p>");
    text = core::TrimBlanks(text);
    // The flag outlives this call, so it is cleared for each text; otherwise the value from a book
    // with sections would carry over to the next one.
    Fb2().HasSectionMarks = false;
    if (text.find("<SPAN id=FbSection>") != std::string::npos) {
        textlib::RemoveBlanksBetweenFb2Tags(text);
        Fb2().HasSectionMarks = true;
    }
}

// The walk over the prepared text; each piece found is appended to Out.
struct BodyWalk {
    // A reference, so the string must not change while Run is going on; the caller swaps the
    // result in afterwards.
    const std::string& Text;
    std::string Out = {};
    size_t Position = 0;

    void Write(std::string piece, const char* kind) { HTML_FB2_WriteElement(piece, Out, kind); }

    // The element from `at` to its matching end tag (nested start tags
    // counted); Position moves behind it.
    std::string ReadElement(size_t at, const std::string& startTag, const std::string& endTag) {
        int32_t end = 0;
        std::string element;
        // The reader counts positions from 1, so at goes in plus 1 and end comes back minus 1. An
        // end of 30 with a four-character end tag puts Position at 33.
        core::ReadElementAsParagraph(static_cast<int32_t>(at) + 1, end, element, Text, startTag,
                                     endTag);
        Position = static_cast<size_t>(end) - 1 + endTag.size();
        return element;
    }

    void LooseText(size_t from, size_t to);
    void WriteLines(const std::string& piece);
    void Tag(size_t at, size_t tagEnd);
    void Span(size_t at, const std::string& tag);
    void Paragraph(size_t at);
    void SpansInParagraph(std::string piece);
    void SpanInParagraph(const std::string& span);
    void Run();
};

void BodyWalk::LooseText(size_t from, size_t to) {
    std::string piece = core::TrimBlanks(std::string_view(Text).substr(from, to - from));
    if (piece.empty()) return;
    // Marks are balanced within this stretch alone: a strong opened here and closed behind the
    // next tag leaves an odd mark in this piece, which is removed.
    HtmlFb2_RemoveBadTags(piece, StrongOpen, StrongClose);
    HtmlFb2_RemoveBadTags(piece, EmphasisOpen, EmphasisClose);
    // A piece made of nothing but unpaired marks is empty by now.
    if (piece.empty()) return;
    if (piece.find("&lt;cite ") != std::string::npos) {
        Write("<p>" + piece + ParagraphEnd, "paragraph");
    } else if (LineWithBrOnly(piece)) {
        // Every loose line-break mark is one empty line; the section pass
        // applies "multi empty lines" to the runs.
        Out.append(static_cast<size_t>(std::count(piece.begin(), piece.end(), EmptyLineMark)),
                   EmptyLineMark);
    } else if (piece.find(EmptyLineMark) != std::string::npos) {
        // Line breaks part the text into paragraphs, as inside a paragraph.
        WriteLines("<p>" + piece + ParagraphEnd);
    } else {
        Out += "<p>" + piece + ParagraphEnd;
    }
}

// Cuts at each empty-line mark and drops the mark. A paragraph "a", mark, "b", mark, "c" gives
// three writes: the first piece still has the opening tag, the last the closing one, the middle
// neither. Two marks in a row give an empty piece between them.
void BodyWalk::WriteLines(const std::string& piece) {
    size_t from = 0;
    for (size_t mark = piece.find(EmptyLineMark); mark != std::string::npos;
         mark = piece.find(EmptyLineMark, from)) {
        Write(piece.substr(from, mark - from), "paragraph");
        from = mark + 1;
    }
    Write(piece.substr(from), "paragraph");
}

void BodyWalk::SpanInParagraph(const std::string& span) {
    // The order counts, because the search looks anywhere in the span: a cite that also holds the
    // opening of a title is written as a title. The starts lack the closing bracket and so also
    // match a tag with more behind the id.
    static const std::vector<Row> kinds = {
        {"<SPAN id=title", "title"},       {"<SPAN id=subtitle", "subtitle"},
        {"<SPAN id=epigraph", "epigraph"}, {"<SPAN id=cite", "cite"},
        {"<SPAN id=verse", "verse"},       {"<SPAN id=txtaut", "txtaut"}};
    // A section mark stands for the bare tag; text inside the span is not written.
    if (span.find("<SPAN id=FbSection>") != std::string::npos) {
        Out += "<section>";
        return;
    }
    if (span.find("<SPAN id=FbSectionEnd>") != std::string::npos) {
        Out += "</section>";
        return;
    }
    for (const auto& [start, kind] : kinds) {
        if (span.find(start) != std::string::npos) {
            Write(span, kind);
            return;
        }
    }
    Write(span, "paragraph");
}

void BodyWalk::SpansInParagraph(std::string piece) {
    const size_t spanEndLength = sizeof SpanEnd - 1;
    for (;;) {
        const size_t start = piece.find("<SPAN ");
        const size_t end = piece.find(SpanEnd);
        // The first end tag is taken, without counting nested spans. A missing start is npos, the
        // largest size_t, so the second test covers that case too, and the rest is written as a
        // plain paragraph.
        if (end == std::string::npos || end <= start) {
            Write(piece, "paragraph");
            return;
        }
        Write(piece.substr(0, start), "paragraph");
        SpanInParagraph(piece.substr(start, end - start + spanEndLength));
        piece.erase(0, end + spanEndLength);
        if (piece.find("<SPAN ") == std::string::npos) {
            Write(piece, "paragraph");
            return;
        }
    }
}

void BodyWalk::Paragraph(size_t at) {
    std::string piece = ReadElement(at, "<p>", ParagraphEnd);
    if (piece.empty()) return;
    // Counted over the whole paragraph, before it is split at spans or line breaks, so a pair that
    // reaches across such a split is kept.
    HtmlFb2_RemoveBadTags(piece, StrongOpen, StrongClose);
    HtmlFb2_RemoveBadTags(piece, EmphasisOpen, EmphasisClose);
    if (piece.find("<SPAN ") != std::string::npos) {
        SpansInParagraph(std::move(piece));
    } else if (piece.find(EmptyLineMark) == std::string::npos) {
        if (piece.find("&lt;cite ") != std::string::npos)
            Write(piece, "paragraph");
        else
            Out += piece;
    } else {
        WriteLines(piece);  // line breaks split the paragraph
    }
}

void BodyWalk::Span(size_t at, const std::string& tag) {
    const bool sections = Fb2().HasSectionMarks;
    // Read before the kind is chosen, so Position passes the element even in the branches that
    // write nothing. The start tag has no closing bracket, which makes nested spans with any id
    // count.
    std::string element = ReadElement(at, "<SPAN", SpanEnd);
    if (sections && tag == "<SPAN id=FbSection>")
        Out += "<section>";
    else if (sections && tag == "<SPAN id=FbSectionEnd>")
        Out += "</section>";
    else if (tag == "<SPAN id=title>")
        Write(element, "title");
    else if (tag == "<SPAN id=subtitle>") {
        // A title marked inside a subtitle is a title.
        const bool title = element.find("<SPAN id=title>") != std::string::npos;
        Write(element, title ? "title" : "subtitle");
    } else if (tag == "<SPAN id=epigraph>") {
        // Epigraph, cite and verse are skipped when empty; title, subtitle and txtaut go to the
        // writer in either case.
        if (!element.empty()) Write(element, "epigraph");
    } else if (tag == "<SPAN id=cite>") {
        if (!element.empty()) Write(element, "cite");
    } else if (tag == "<SPAN id=verse>") {
        if (!element.empty()) Write(element, "verse");
    } else if (tag == "<SPAN id=txtaut>") {
        Write(element, "txtaut");
    }
}

// Has to agree with the branches in Span. That method consumes the whole element, so a tag
// accepted here without a branch there would lose its content.
bool IsStructureSpan(const std::string& tag) {
    static const char* const spans[] = {"<SPAN id=title>",    "<SPAN id=subtitle>",
                                        "<SPAN id=epigraph>", "<SPAN id=cite>",
                                        "<SPAN id=verse>",    "<SPAN id=txtaut>"};
    for (const char* span : spans)
        if (tag == span) return true;
    return Fb2().HasSectionMarks &&
           (tag == "<SPAN id=FbSection>" || tag == "<SPAN id=FbSectionEnd>");
}

void BodyWalk::Tag(size_t at, size_t tagEnd) {
    // Both brackets are included: at 10 and tagEnd 12 give the three characters of a p tag.
    const std::string tag = Text.substr(at, tagEnd - at + 1);
    if (IsStructureSpan(tag)) {
        Span(at, tag);
    } else if (tag == "<TABLE>") {
        Write(ReadElement(at, "<TABLE", "</TABLE>"), "table");
    } else if (tag == "<p>") {
        Paragraph(at);
    } else {
        // An unhandled opening tag passes through, and FinalMarkup strips it later if it is a
        // SPAN, FONT, DIV or heading. Position moves behind the tag alone, so its content is still
        // walked.
        if (tag.compare(0, 2, "</") != 0) Out += tag;  // closing tags alone are dropped
        Position = tagEnd + 1;
    }
}

void BodyWalk::Run() {
    Out.reserve(Text.size() + Text.size() / 4);
    while (Position < Text.size()) {
        const size_t at = Text.find('<', Position);
        if (at == std::string::npos) {
            Out.append(Text, Position, std::string::npos);
            return;
        }
        // LooseText leaves Position where it is; Tag starts from at and moves it on.
        if (at > Position) LooseText(Position, at);
        const size_t tagEnd = Text.find('>', at);
        if (tagEnd == std::string::npos) {
            Out.append(Text, at, std::string::npos);  // a "<" that closes nothing stays
            return;
        }
        Tag(at, tagEnd);
    }
}

void FinalMarkup(std::string& text) {
    std::erase(text, '\0');
    // An anchor that named no element has no place in the file.
    text = core::RegExpReplace(text, "&lt;cite id=\"[^\"]*\"&gt;&lt;/cite&gt;", "", true);
    // Follows the anchor pattern above, which needs the escaped form: once these rows have
    // restored the brackets, it would find nothing.
    Replace(text, {{"\x14", "<strong>"},
                   {"\x15", "</strong>"},
                   {"\x16", "<emphasis>"},
                   {"\x17", "</emphasis>"},
                   {"\x19", "<empty-line/>"},
                   {"<p></p>", "<empty-line/>"},
                   {"<p> </p>", "<empty-line/>"},
                   {"&lt;", "<"},
                   {"&gt;", ">"},
                   {"&LT;", "<"},
                   {"&GT;", ">"}});
    // These passes match case, so uppercase HTML leftovers go while the lowercase elements of the
    // book stay.
    Tags(text, "SPAN", "", true);
    core::ReplaceAll(text, SpanEnd, "");
    Tags(text, "FONT", "", true);
    core::ReplaceAll(text, "</FONT>", "");
    Tags(text, "DIV", "", true);
    core::ReplaceAll(text, "</DIV>", "");
    Tags(text, "H", "", true);
    Tags(text, "/H", "", true);
}

}  // namespace

// Compares the counts, not the order. Two openings and one closing remove all three marks, since
// an unpaired one would leave an element open in the XML. Equal counts, zero included, change
// nothing.
void HtmlFb2_RemoveBadTags(std::string& text, const std::string& openMark,
                           const std::string& closeMark) {
    if (core::CountSubstring(text, openMark, true) == core::CountSubstring(text, closeMark, true))
        return;
    core::ReplaceAll(text, openMark, "");
    core::ReplaceAll(text, closeMark, "");
}

void ValidateFB2FileWhole(std::string& text, const OptionBoxes& boxes) {
    // A text with fewer than two tag openings is left as it came, without any of the passes.
    if (std::count(text.begin(), text.end(), '<') < 2) return;
    // The marks of this pass are its own.
    std::erase_if(text, [](char c) { return c >= 20 && c <= 25; });
    // Marks can be written now that bytes 20 to 25 are gone from the text. A stray byte 20, which
    // is 0x14, would otherwise come out of FinalMarkup as an opening strong tag.
    MarkInlineFormatting(text);
    MarkParagraphs(text);
    Normalise(text, boxes);
    if (text.empty()) return;
    BodyWalk walk{text};
    walk.Run();
    text.swap(walk.Out);
    FinalMarkup(text);
}

}  // namespace fb2

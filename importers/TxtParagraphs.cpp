#include "importers/TxtParagraphs.h"

#include <algorithm>

#include "bookdoc/BookPages.h"
#include "bookdoc/ImportProtection.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/TxtImport.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace importers {
namespace {

constexpr unsigned char Blank = ' ';
constexpr unsigned char Quote = '"';
constexpr unsigned char Ellipsis = 133;
constexpr unsigned char LeftGuillemet = 171;
constexpr unsigned char RightGuillemet = 187;
constexpr unsigned char LowDoubleQuote = 132;
constexpr unsigned char LeftDoubleQuote = 147;
constexpr size_t LongLine = 40;

using Code = unsigned char;

// A PDF's text holds its links as marks (the link mark, a number, the
// closing mark), which are no characters of its lines: the tests look past
// them.
size_t FirstCharacter(const std::string& text) {
    size_t at = text.find_first_not_of(' ');
    while (at != std::string::npos && text[at] == bookdoc::LinkOpenMark) {
        const size_t close = text.find(bookdoc::LinkCloseMark, at);
        if (close == std::string::npos) break;
        at = text.find_first_not_of(' ', close + 1);
    }
    return at;
}

size_t LastCharacter(const std::string& text) {
    size_t at = text.find_last_not_of(' ');
    while (at != std::string::npos && text[at] == bookdoc::LinkCloseMark) {
        const size_t open = text.rfind(bookdoc::LinkOpenMark, at);
        if (open == std::string::npos) break;
        if (open == 0) return std::string::npos;
        at = text.find_last_not_of(' ', open - 1);
    }
    return at;
}

// The tests look at the ends of the paragraph only; it is never copied, as
// an unindented text may be one paragraph of megabytes.
Code FirstCode(const std::string& text) {
    const size_t at = FirstCharacter(text);
    return at == std::string::npos ? Blank : static_cast<Code>(text[at]);
}

Code LastCode(const std::string& text) {
    const size_t at = LastCharacter(text);
    return at == std::string::npos ? Blank : static_cast<Code>(text[at]);
}

size_t TrimmedSize(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? 0 : text.find_last_not_of(' ') - first + 1;
}

Code RawFirstCode(const std::string& text) {
    return text.empty() ? Blank : static_cast<Code>(text.front());
}

// The second character once every blank is gone; 0 when two or fewer remain.
Code SecondCode(const std::string& text) {
    std::string t = text;
    std::erase(t, ' ');
    return t.size() > 2 ? static_cast<Code>(t[1]) : 0;
}

bool IsAnyOf(Code c, std::string_view set) {
    return set.find(static_cast<char>(c)) != set.npos;
}
bool IsCapital(Code c) {
    return textlib::IsUpperCaseLetter(c);
}
bool IsLower(Code c) {
    return textlib::IsLowerCaseLetter(c);
}
bool IsSentenceEnd(Code c) {
    return c == '!' || c == '.' || c == ':' || c == ';' || c == '?' || c == ',' || c == Ellipsis ||
           c == RightGuillemet;
}
// A German quotation closes with the left guillemet: after a stop it ends
// the sentence.
bool EndsQuotedSentence(const std::string& text) {
    const size_t last = LastCharacter(text);
    if (last == std::string::npos || last == 0 || static_cast<Code>(text[last]) != LeftGuillemet)
        return false;
    const size_t before = text.find_last_not_of(' ', last - 1);
    return before != std::string::npos && IsAnyOf(static_cast<Code>(text[before]), "!.?\x85");
}
// An opening double quotation mark opens a paragraph as a capital does: the
// guillemets of either direction, the low and the curly double quotes, the
// straight one (the apostrophe is a quote rule's, of Western texts).
bool IsOpening(Code c) {
    return IsCapital(c) || c == Quote || c == LeftGuillemet || c == RightGuillemet ||
           c == LowDoubleQuote || c == LeftDoubleQuote;
}

// The quote rules, only for Western texts.
bool QuoteRuleHolds(Code first, Code last) {
    if (textlib::BookCharset() != "Win1252") return false;
    const bool stop = last == '.' || last == Ellipsis;
    if (first == '\'') return stop || last == '\'';
    if (first == Quote) return stop || last == Quote;
    if (first == 145 || first == 146) return stop || last == 145 || last == 146;
    if (first == 147 || first == 148) return stop || (last >= 147 && last <= 148);
    if (first == LeftGuillemet) return stop || last == RightGuillemet;
    if (first == RightGuillemet) return stop || last == LeftGuillemet;
    if (IsCapital(first))
        return last == Quote || last == '\'' || (last >= 145 && last <= 148) ||
               last == RightGuillemet;
    return false;
}

TxtJoin Tabulators(const std::string& current, const std::string& next,
                   const TxtParagraphRequest& r) {
    // A note's text that opens in lower case is no line of its number's.
    if (textlib::IsNumberAlone(core::TrimBlanks(current))) return TxtJoin::NewParagraph;
    if (IsLower(FirstCode(next)) && (r.PdfText || !r.RawText)) return TxtJoin::JoinTrimmed;
    const Code raw = RawFirstCode(next);
    return raw != Blank && raw != Ellipsis ? TxtJoin::Join : TxtJoin::NewParagraph;
}

TxtJoin Spaces(const std::string& current, const std::string& next, bool paragraphStart) {
    const Code first = FirstCode(next), last = LastCode(current);
    if (RawFirstCode(next) != Blank) return TxtJoin::Join;
    if (paragraphStart) return TxtJoin::NewParagraph;
    if (last == Blank) return TxtJoin::Join;
    if (first == '[' || (last == '.' && first == '.')) return TxtJoin::NewParagraph;
    if (QuoteRuleHolds(first, last)) return TxtJoin::NewParagraph;
    if (first == Quote && (last == '.' || last == Ellipsis || last == Quote))
        return TxtJoin::NewParagraph;
    if (!IsSentenceEnd(last)) return TxtJoin::Join;
    if (last == ',' && IsCapital(first))
        return TrimmedSize(current) < LongLine ? TxtJoin::NewParagraph : TxtJoin::Join;
    if (first != '-' && first != Blank && first != Quote && first != '*' &&
        !(first >= '1' && first <= '9') && !IsCapital(first))
        return TxtJoin::Join;
    if (first == '-') {
        const Code second = SecondCode(next);
        if (second != 0 && !IsCapital(second)) return TxtJoin::Join;
    }
    return TxtJoin::NewParagraph;
}

// A one-character line that is no numbering.
bool IsLoneCharacter(const std::string& line, bool pdfText) {
    return TrimmedSize(line) == 1 && (pdfText || !IsAnyOf(FirstCode(line), "0123456789IXVL"));
}

// The curly quotes that open a reply.
bool IsOpeningQuote(Code c) {
    return c == 145 || c == 147 || c == 132;
}

// A printed line of a PDF also ends a sentence with a closing quote or
// bracket, or a dash (a reply broken off: "saying--").
bool EndsPrintedSentence(Code last) {
    return last == Quote || last == '\'' || last == 146 || last == 148 || last == ')' ||
           last == '-';
}

TxtJoin AfterSentenceEnd(const std::string& current, const std::string& next, bool pdfText) {
    const Code first = FirstCode(next), last = LastCode(current), second = SecondCode(next);
    if (last == '.' && first == '.') return TxtJoin::NewParagraph;
    if (last == ',' && IsCapital(first))
        return current.size() >= LongLine ? TxtJoin::Join : TxtJoin::NewParagraph;
    if (IsOpening(first) || (pdfText && IsOpeningQuote(first))) return TxtJoin::NewParagraph;
    if (first == '-' && second != 0 && IsOpening(second)) return TxtJoin::NewParagraph;
    if (first >= '0' && first <= '9' && second == '.') return TxtJoin::NewParagraph;
    return TxtJoin::Join;
}

TxtJoin Advanced(const std::string& current, std::string& next, const TxtParagraphRequest& r) {
    if (current.empty()) return TxtJoin::Restart;
    // The PDF's own paragraph start: a printed line indented, or below a gap.
    if (r.PdfText && RawFirstCode(next) == Blank && !IsLower(FirstCode(next)))
        return TxtJoin::NewParagraph;
    if (IsLoneCharacter(current, r.PdfText) || IsLoneCharacter(next, r.PdfText))
        return TxtJoin::Join;
    next = core::TrimBlanks(next);
    const Code first = FirstCode(next), last = LastCode(current);
    if (first == '[') return TxtJoin::NewParagraph;
    if (r.PdfText && IsLower(last)) return TxtJoin::Join;
    if (QuoteRuleHolds(first, last)) return TxtJoin::NewParagraph;
    if (IsSentenceEnd(last) || EndsQuotedSentence(current) ||
        (r.PdfText && EndsPrintedSentence(last)))
        return AfterSentenceEnd(current, next, r.PdfText);
    if (current.size() >= LongLine || next.size() >= LongLine) return TxtJoin::Join;
    return IsOpening(first) ? TxtJoin::NewParagraph : TxtJoin::Join;
}

bool IsVerseLine(const std::string& line) {
    const size_t at = line.find_first_not_of(' ');
    return at != std::string::npos && line[at] == textlib::VerseLineMark;
}

// The phase's running values.
struct Phase {
    textlib::TxtInputFile& in;
    Html0LineWriter& out;
    const TxtParagraphRequest& request;
    int32_t lineCount = 0;
    LineProgress progress;
    // False once the runaway guard fired.
    bool Progress() { return progress.Show(lineCount); }
};

void WriteHead(Phase& p) {
    const TxtParagraphRequest& r = p.request;
    if (!r.ExplicitOutput || r.PdfText) {
        core::GlobalDefinitions& g = core::Globals();
        textlib::FontSizeKeywordToNumber(g.DefaultFontSize);
        p.out.WriteLine(bookdoc::MakeHtmlBodyHeader(g.DefaultBackColour, g.DefaultTextColour,
                                                    g.DefaultFontSize, g.DefaultFontFace, false,
                                                    "normal", "245px", "normal", false, ""));
        if (r.LitSource && !r.PdfText) p.out.WriteLine("<DIV></DIV>");
    }
    if (r.PdfText) return;
    const core::SettingsState& s = core::Settings();
    const textlib::HtmlTextState& h = textlib::HtmlText();
    const std::string& subtitle = TxtLines().SubtitleLine;
    if (!h.CurrentAuthor.empty())
        p.out.WriteLine("<H2 id=BookAuthor align=center><FONT color=" + s.BookAuthorColor + ">" +
                        h.CurrentAuthor + "</FONT></H2>");
    if (!h.CurrentTitle.empty())
        p.out.WriteLine("<H2 id=BookTitle align=center><FONT color=" + s.BookTitleColor + ">" +
                        h.CurrentTitle + "</FONT></H2>");
    if (!subtitle.empty())
        p.out.WriteLine("<SPAN id=subtitle><DIV align=center><FONT color=" + s.SubtitleColor +
                        "><B>" + subtitle + "</B></FONT></DIV></SPAN><BR>");
}

bool EachLineAParagraph(Phase& p) {
    std::string& current = TxtLines().CurrentLine;
    while (CopyMarkupLines(p.in, p.out, p.lineCount)) {
        if (!p.Progress()) return false;
        p.out.WriteTxtParagraph(p.in, current, false);
    }
    return true;
}

// The paragraph grows by doubling its room, on large pages, should it ever
// outgrow the room taken at the start.
void MakeRoom(std::string& current, size_t more) {
    const size_t needed = current.size() + more;
    if (needed > current.capacity())
        winapi::ReserveOnLargePages(current, std::max(needed, 2 * current.capacity()));
}

void JoinLine(std::string& current, const std::string& next, TxtJoin how) {
    MakeRoom(current, next.size() + 1);
    if (how == TxtJoin::JoinTrimmed) {
        current.erase(current.find_last_not_of(' ') + 1);
        current += ' ';
        current += core::TrimBlanks(next);
        return;
    }
    current += ' ';
    current.append(next, std::min(next.find_first_not_of(' '), next.size()));
}

bool JoinLines(Phase& p) {
    TxtLineState& lines = TxtLines();
    std::string& current = lines.CurrentLine;
    std::string& next = lines.NextLine;
    if (!CopyMarkupLines(p.in, p.out, p.lineCount)) return true;
    bool start = false;
    for (;;) {
        bool wrote = false;
        if (!CopyMarkupLinesAfterParagraph(p.in, p.out, p.lineCount, current, wrote)) {
            if (!textlib::IsEmptyText(current, false, true))
                p.out.WriteTxtParagraph(p.in, current, false);
            return true;
        }
        if (!p.Progress()) return false;
        if (wrote) {
            // The markup line ended the paragraph; the next line starts one.
            current = next;
            start = true;
            continue;
        }
        const TxtJoin how = DecideTxtJoin(p.request.Mode, current, next, start, p.request);
        if (how == TxtJoin::Join || how == TxtJoin::JoinTrimmed) {
            JoinLine(current, next, how);
            if (how == TxtJoin::Join) start = false;
            continue;
        }
        if (how == TxtJoin::NewParagraph) p.out.WriteTxtParagraph(p.in, current, false);
        current = next;
        start = true;
    }
}

}  // namespace

TxtJoin DecideTxtJoin(const std::string& mode, const std::string& current, std::string& next,
                      bool paragraphStart, const TxtParagraphRequest& request) {
    // A line of verse is a line of its own in every mode.
    if (IsVerseLine(current) || IsVerseLine(next)) return TxtJoin::NewParagraph;
    if (mode == ModeTabulators) return Tabulators(current, next, request);
    if (mode == ModeSpaces) return Spaces(current, next, paragraphStart);
    return Advanced(current, next, request);
}

bool FormatTxtParagraphs(textlib::TxtInputFile& in, Html0LineWriter& out,
                         const TxtParagraphRequest& request) {
    core::ShowStatusBusy(request.PdfText ? StatusText(ImportStatus::PdfTextParagraphs)
                                         : StatusText(ImportStatus::TxtParagraphs));
    // With no line read by the title search the step is 100 per line, so that
    // the guard still means "lines read again and again".
    Phase p{in, out, request, 0,
            LineProgress(request.TitleSearchLines > 0 ? 100.0 / request.TitleSearchLines : 100.0)};
    WriteHead(p);
    std::string& current = TxtLines().CurrentLine;
    current.clear();
    TxtLines().NextLine.clear();
    if (request.Mode == ModeLineEnds) return EachLineAParagraph(p);
    // A paragraph is never longer than the text it is joined from: its room
    // is taken once, and only the pages it fills are ever touched.
    winapi::ReserveOnLargePages(current, in.Size());
    const bool finished = JoinLines(p);
    current.shrink_to_fit();
    return finished;
}

}  // namespace importers

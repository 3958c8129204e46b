#include "importers/TxtLineRoutines.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "bookdoc/ImportProtection.h"
#include "core/GlobalDefinitions.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "textlib/AuthorNames.h"
#include "textlib/HtmlTextState.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TitleHeuristics.h"

namespace importers {

namespace {

constexpr char EndOfWorkFile = '\x01';
constexpr const char* ContentsPlaceholder = "<InsertBookContentHere>";
constexpr int MarkedBlockLines = 10;
constexpr size_t ShortLine = 80;

// Which detection runs: the plain-text one, or the PDF-text one.
enum class HeadKind { Txt, PdfTxt };

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The end line that both converters write after the text: never a name.
bool IsSentinel(const std::string& line) {
    return StartsWith(core::TrimBlanks(line), EndLine);
}

bool CopyMarkup(textlib::TxtInputFile& in, TxtLineWriter& out, int32_t& lineCount,
                std::string& line, const std::function<void()>& beforeMarkup) {
    for (;;) {
        if (!in.ReadLine(line) || line.find(EndOfWorkFile) != std::string::npos) return false;
        ++lineCount;
        if (line.find('<') == std::string::npos) return true;
        if (beforeMarkup) beforeMarkup();
        out.WriteLine(line);
    }
}

// --- the author/title detection ---

struct HeadSearch {
    textlib::TxtInputFile& In;
    TxtLineWriter& Out;
    int32_t& LineCount;
    int16_t& BlankCount;
    HeadKind Kind;
    // A text with kept markup: pictures are never taken for a name, and the
    // removed runs are left out of the tests and of the name taken.
    bool Marked = false;
    const HeadLinePass& PassOver;
    // The session of the book being written: a marked text's pictures go
    // to its folder (none for the PDF text, which keeps no markup).
    core::BookSession* Book = nullptr;
    // A line with text was read, and blank lines after it.
    bool TextBefore = false;
    bool BlankBefore = false;
    // A line of the text was written and no break after it.
    bool TextOpen = false;
    // The head took a line out after such a line: the text on either side
    // of it is not one paragraph.
    bool TakenAfterText = false;
};

// A line of text read: the blank lines before it are used.
void NoteText(HeadSearch& h) {
    h.TextBefore = true;
    h.BlankBefore = false;
    h.TakenAfterText = false;
}

void NoteBlank(HeadSearch& h) {
    if (h.TextBefore) h.BlankBefore = true;
}

// A line of the text that the head does not take.
void PassOver(HeadSearch& h, const std::string& line) {
    const bool afterBlank = h.BlankBefore || h.TakenAfterText;
    NoteText(h);
    h.TextOpen = true;
    if (h.PassOver)
        h.PassOver(line, afterBlank);
    else
        h.Out.WriteLine(line);
}

bool StartsInLowerCase(const std::string& line) {
    const size_t at = line.find_first_not_of(' ');
    return at != std::string::npos &&
           textlib::IsLowerCaseLetter(static_cast<unsigned char>(line[at]));
}

// The line just read is inside a sentence of a wrapped paragraph: it goes on
// in lower case from the line of text before it, or the next line, a short
// one as wrapped lines are, goes on from it. A name or a title stands alone.
bool InsideSentence(const HeadSearch& h, const std::string& line) {
    if (h.TextBefore && !h.BlankBefore && StartsInLowerCase(line)) return true;
    const size_t at = h.In.Position();
    std::string next;
    const bool goesOn = h.In.ReadLine(next) && next.size() < ShortLine && StartsInLowerCase(next);
    h.In.Seek(at);
    return goesOn;
}

// A long line with a line of text right above or below it is a line of a
// paragraph; a name or a title of that length stands alone.
constexpr size_t LongHeadLine = 40;
bool InParagraph(const HeadSearch& h, const std::string& line) {
    if (line.size() <= LongHeadLine) return false;
    if (h.TextOpen && !h.BlankBefore && !h.TakenAfterText) return true;
    const size_t at = h.In.Position();
    std::string next;
    const bool followed =
        h.In.ReadLine(next) && !textlib::IsBlankLine(next) && next.find('<') == std::string::npos;
    h.In.Seek(at);
    return followed;
}

// The line as the head tests read it.
std::string TestForm(const HeadSearch& h, const std::string& line) {
    std::string cleaned = line;
    std::erase(cleaned, textlib::VerseLineMark);
    if (h.Marked) bookdoc::RemoveMarkedRuns(cleaned);
    return cleaned;
}

// The line's words alone, as a heading test reads them: without its removed
// runs, kept tags and link marks.
std::string StrippedForm(const HeadSearch& h, const std::string& line) {
    return Squeezed(textlib::StripMarkup(textlib::TestForm(TestForm(h, line)), ""));
}

// Every line the detection reads is the caller's current line.
bool ReadHeadLine(const HeadSearch& h, std::string& line) {
    if (!h.In.ReadLine(line)) return false;
    TxtLines().CurrentLine = line;
    return true;
}

// The book heading the PDF-text variant writes for an author or a title.
std::string BookHeading(bool author, const std::string& text) {
    const core::SettingsState& s = core::Settings();
    return std::string(author ? "<H2 id=BookAuthor align=center><FONT color="
                              : "<H2 id=BookTitle align=center><FONT color=") +
           (author ? s.BookAuthorColor : s.BookTitleColor) + ">" + text + "</FONT></H2>";
}

// The book's subtitle under its title, as the plain-text converter writes it.
std::string SubtitleHeading(const std::string& text) {
    return "<SPAN id=subtitle><DIV align=center><FONT color=" + core::Settings().SubtitleColor +
           "><B>" + text + "</B></FONT></DIV></SPAN><BR>";
}

// `mayHoldBoth`: a line of the unmarked text, which may name the author and
// the title ("Names - Title", "First Last. Title"); true when it did.
bool TakeHeadLine(HeadSearch& h, bool author, const std::string& line, bool mayHoldBoth = false) {
    const bool afterText = h.TextOpen || h.TakenAfterText;
    NoteText(h);
    h.TakenAfterText = afterText && h.Kind == HeadKind::Txt;
    textlib::HtmlTextState& text = textlib::HtmlText();
    (author ? text.CurrentAuthor : text.CurrentTitle) = line;
    TxtLines().AuthorTitleFound = true;
    // An epigraph may follow the book's head.
    textlib::TxtImport().EpigraphAllowed = true;
    const bool both = mayHoldBoth && author &&
                      (textlib::SplitAuthorTitleAtDash() || textlib::SplitNamesAndTitleAtDot());
    if (h.Kind == HeadKind::PdfTxt) {
        h.Out.WriteLine(BookHeading(author, author ? text.CurrentAuthor : text.CurrentTitle));
        if (both) h.Out.WriteLine(BookHeading(false, text.CurrentTitle));
    }
    return both;
}

// The next non-blank line within `limit` lines, blank lines counted; false
// at the sentinel, the end or the limit.
bool NextNonBlank(const HeadSearch& h, int limit, bool countBlanks, std::string& line) {
    for (int read = 0; read < limit; ++read) {
        if (!ReadHeadLine(h, line) || IsSentinel(line)) return false;
        if (h.Marked && bookdoc::HasImgTag(line)) {
            // A picture among the head lines is no item of the head.
            h.BlankCount = 0;
            continue;
        }
        if (!textlib::IsBlankLine(line)) return true;
        if (countBlanks)
            ++h.BlankCount;
        else
            ++h.LineCount;
    }
    return false;
}

void ReadSubtitleLine(const HeadSearch& h, size_t afterTitle) {
    std::string line;
    if (NextNonBlank(h, MarkedBlockLines, true, line) &&
        StartsWith(core::TrimBlanks(TestForm(h, line)), "(")) {
        if (h.Kind == HeadKind::PdfTxt) {
            TxtLines().SubtitleLine = line;
            bool subtitle = false;
            h.Out.WriteTxtTitle(h.In, line, false, false, subtitle, false);
        } else {
            TxtLines().SubtitleLine = Squeezed(TestForm(h, line));
        }
        return;
    }
    // Not a subtitle: the caller reads the line again.
    h.In.Seek(afterTitle);
}

// After a "^" line: the author, then the title, then perhaps a subtitle.
void ReadMarkedBlock(HeadSearch& h) {
    for (bool author : {true, false}) {
        std::string line;
        if (!NextNonBlank(h, MarkedBlockLines, false, line)) return;
        ++h.LineCount;
        TakeHeadLine(
            h, author,
            h.Kind == HeadKind::Txt ? Squeezed(TestForm(h, line)) : core::TrimBlanks(line));
    }
    ReadSubtitleLine(h, h.In.Position());
}

bool IsPdfHeadCandidate(const std::string& line, bool author) {
    const core::GlobalDefinitions& g = core::Globals();
    if (StartsWith(line, "-") || (author && textlib::IsFigureLine(line))) return false;
    return core::InStrAnyOf(line, author ? g.AuthorLineWords : g.TitleLineWords, 1) == 0;
}

// The accepted form of a candidate line, "" when it is rejected.
std::string AcceptedHeadLine(const HeadSearch& h, const std::string& line, bool author) {
    if (InsideSentence(h, line)) return "";
    if (h.Kind == HeadKind::PdfTxt) {
        // A heading is plain text: a line that is a link gives its words.
        const std::string t = Squeezed(textlib::StripMarkup(TestForm(h, line), ""));
        return !t.empty() && IsPdfHeadCandidate(t, author) && !textlib::IsSectionHeadingLine(t)
                   ? t
                   : "";
    }
    std::string t = Squeezed(TestForm(h, line));
    if (textlib::IsNotAuthorLine(t) || textlib::IsSectionHeadingLine(t) || InParagraph(h, t))
        return "";
    // An author's initials get their dots; a title keeps its words as they
    // stand ("Line two answers it." ends in no initial).
    if (author) textlib::NormalizeAuthorInitials(t);
    return t;
}

// FoundBoth: the line named both the author and the title.
enum class SearchEnd { Found, FoundBoth, GaveUp, Sentinel };

// Where the search stood after its last line of text.
struct AfterText {
    size_t Position;
    int32_t LineCount;
    int16_t BlankCount;
};

// A search that gives up leaves the blank lines it read after its last line
// of text to the caller, which writes their break.
SearchEnd GiveUp(HeadSearch& h, const AfterText& at) {
    if (h.BlankBefore) {
        h.In.Seek(at.Position);
        h.LineCount = at.LineCount;
        h.BlankCount = at.BlankCount;
        h.BlankBefore = false;
    }
    return SearchEnd::GaveUp;
}

// The line opens the book's first part: a chapter word or number, a
// part's heading. On a page of two columns the numbers of both columns'
// first parts stand on one printed line ("I I."), each word a part's number.
bool OpensFirstPart(const HeadSearch& h, const std::string& line) {
    if (textlib::OpensAPartOfTheText(line)) return true;
    if (h.Kind != HeadKind::PdfTxt || line.find(' ') == std::string::npos) return false;
    for (size_t at = 0; at < line.size();) {
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at && !textlib::OpensAPartOfTheText(line.substr(at, end - at))) return false;
        at = end + 1;
    }
    return true;
}

// One search of the unmarked text: at most 20 lines and `maxNonBlank`
// non-blank ones; lines passed over are handed on.
SearchEnd SearchHeadLine(HeadSearch& h, bool author, int maxNonBlank) {
    int nonBlank = 0;
    std::string line;
    AfterText at{h.In.Position(), h.LineCount, h.BlankCount};
    for (int read = 0; read < 20 && nonBlank <= maxNonBlank; ++read) {
        if (!ReadHeadLine(h, line)) return GiveUp(h, at);
        if (IsSentinel(line)) return SearchEnd::Sentinel;
        if (h.Marked && WriteKeptPicture(*h.Book, h.Out, line)) {
            ++h.LineCount;
            ++nonBlank;
            h.BlankCount = 0;
            NoteText(h);
            h.TextOpen = false;  // the picture ends the paragraph
            at = {h.In.Position(), h.LineCount, h.BlankCount};
            continue;
        }
        if (textlib::IsBlankLine(line)) {
            ++h.LineCount;
            ++h.BlankCount;
            NoteBlank(h);
            continue;
        }
        ++nonBlank;
        // The book's first part opens: its head stands above it, and the
        // caller reads the line again.
        if (OpensFirstPart(h, StrippedForm(h, line))) {
            h.In.Seek(h.In.LastLineStart());
            return GiveUp(h, at);
        }
        const std::string accepted =
            line.size() < ShortLine ? AcceptedHeadLine(h, line, author) : std::string();
        if (accepted.empty()) {
            PassOver(h, line);
            at = {h.In.Position(), h.LineCount, h.BlankCount};
            continue;
        }
        return TakeHeadLine(h, author, accepted, true) ? SearchEnd::FoundBoth : SearchEnd::Found;
    }
    return GiveUp(h, at);
}

// How far a publisher's header may reach.
constexpr int LabelledHeadLines = 40;

// The lines, counted from the current one, that name the author and the
// title with a label, and what they name; line 0 when there is none within
// the header's reach.
struct LabelledHead {
    int AuthorLine = 0, TitleLine = 0;
    std::string Author, Title;
    // The title's indented second line, the book's subtitle.
    int SubtitleLine = 0;
    std::string Subtitle;
};

// "Release Date: ...": a field of its own.
bool IsLabelled(const std::string& line) {
    const std::string t = core::TrimBlanks(line);
    const size_t colon = t.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 30) return false;
    for (size_t i = 0; i < colon; ++i)
        if (t[i] != ' ' && !textlib::IsUpperCaseLetter(static_cast<unsigned char>(t[i])) &&
            !textlib::IsLowerCaseLetter(static_cast<unsigned char>(t[i])))
            return false;
    return true;
}

// A header parts its fields by blank lines: a line right below the title's,
// no field itself, goes on with the title (the publisher indents it; the
// preparation may have taken the indent).
bool ContinuesTitle(const std::string& line, HeadKind kind) {
    if (textlib::IsBlankLine(line) || line.size() >= ShortLine || IsLabelled(line)) return false;
    // The printed lines of a PDF have no blank lines between the fields:
    // only a line that goes on in lower case ("or ...") is the title's own.
    return kind == HeadKind::Txt || StartsInLowerCase(line);
}

LabelledHead FindLabelledHead(const HeadSearch& h) {
    const size_t at = h.In.Position();
    LabelledHead found;
    std::string line, value;
    for (int n = 1; n <= LabelledHeadLines && h.In.ReadLine(line) && !IsSentinel(line); ++n) {
        // A printed page's short lines carry the mark of verse lines, and a
        // label in bold the marks of its kept style.
        std::erase(line, textlib::VerseLineMark);
        line = textlib::TestForm(line);
        const textlib::HeadField field = textlib::LabelledHeadField(line, value);
        if (field == textlib::HeadField::None && found.TitleLine != 0 && n == found.TitleLine + 1 &&
            ContinuesTitle(line, h.Kind)) {
            found.SubtitleLine = n;
            found.Subtitle = Squeezed(line);
        }
        const bool author = field == textlib::HeadField::Author;
        int& slot = author ? found.AuthorLine : found.TitleLine;
        if (field == textlib::HeadField::None || slot != 0) continue;
        slot = n;
        // The name as plain text, should the line be a link.
        (author ? found.Author : found.Title) = Squeezed(textlib::StripMarkup(value, ""));
    }
    h.In.Seek(at);
    return found;
}

// A header that names both author and title: they are taken from their
// labelled lines, and the lines up to them are lines of the text. The PDF
// text writes its headings at once, above those lines.
bool TakeLabelledHead(HeadSearch& h) {
    const LabelledHead head = FindLabelledHead(h);
    if (head.AuthorLine == 0 || head.TitleLine == 0) return false;
    const bool atOnce = h.Kind == HeadKind::PdfTxt;
    if (atOnce) {
        TakeHeadLine(h, true, head.Author);
        TakeHeadLine(h, false, head.Title);
        if (head.SubtitleLine != 0) h.Out.WriteLine(SubtitleHeading(head.Subtitle));
        h.TextBefore = false;
    }
    std::string line;
    const int last = std::max({head.AuthorLine, head.TitleLine, head.SubtitleLine});
    for (int n = 1; n <= last && ReadHeadLine(h, line); ++n) {
        if (n == head.AuthorLine || n == head.TitleLine) {
            const bool author = n == head.AuthorLine;
            if (!atOnce) TakeHeadLine(h, author, author ? head.Author : head.Title);
        } else if (n == head.SubtitleLine) {
            TxtLines().SubtitleLine = head.Subtitle;
        } else if (textlib::IsBlankLine(line)) {
            ++h.LineCount;
            ++h.BlankCount;
            NoteBlank(h);
        } else {
            PassOver(h, line);
        }
    }
    return true;
}

// The lines, counted from the current one, of a head whose first line of
// text is the title and whose byline below it names the author; line 0 when
// the head is of another shape.
struct BylineHead {
    int TitleLine = 0, AuthorLine = 0;
    std::string Title, Author;
};

BylineHead FindBylineHead(const HeadSearch& h) {
    const size_t at = h.In.Position();
    BylineHead found;
    std::string line;
    int between = 0;
    for (int n = 1; n <= LabelledHeadLines && h.In.ReadLine(line) && !IsSentinel(line); ++n) {
        const std::string t = StrippedForm(h, line);
        if (t.empty()) continue;
        if (OpensFirstPart(h, t)) break;
        if (found.TitleLine == 0) {
            // A text that opens with its prose has no head of this shape.
            if (t.size() >= ShortLine || textlib::IsSectionHeadingLine(t)) break;
            found.TitleLine = n;
            found.Title = t;
            continue;
        }
        found.Author = textlib::BylineName(t);
        if (!found.Author.empty()) {
            found.AuthorLine = n;
            break;
        }
        if (++between >= textlib::BylineReach) break;
    }
    h.In.Seek(at);
    return found.AuthorLine != 0 ? found : BylineHead{};
}

// A head of a title and its byline gives them, the byline saying which is
// which; the lines between them are lines of the text. True when it did.
bool TakeBylineHead(HeadSearch& h) {
    const BylineHead head = FindBylineHead(h);
    if (head.AuthorLine == 0) return false;
    std::string line;
    for (int n = 1; n <= head.AuthorLine && ReadHeadLine(h, line); ++n) {
        if (n == head.TitleLine || n == head.AuthorLine) {
            const bool author = n == head.AuthorLine;
            TakeHeadLine(h, author, author ? head.Author : head.Title);
        } else if (textlib::IsBlankLine(line)) {
            ++h.LineCount;
            ++h.BlankCount;
            NoteBlank(h);
        } else {
            PassOver(h, line);
        }
    }
    return true;
}

void ReadUnmarkedText(HeadSearch& h) {
    const bool fromHtml = h.Kind == HeadKind::Txt && textlib::HtmlText().AuthorTitleFromHtml;
    // Labelled fields say which is which: no order check. They name the
    // book over a page's title element, which names the page.
    if (TakeLabelledHead(h)) return;
    // So does a byline under the title, over a page's title element that
    // named no title.
    const bool titled = fromHtml && !textlib::HtmlText().CurrentTitle.empty();
    if (h.Kind == HeadKind::Txt && !titled && TakeBylineHead(h)) return;
    if (!fromHtml) {
        const SearchEnd author = SearchHeadLine(h, true, 5);
        if (author == SearchEnd::Sentinel) return;
        if (author != SearchEnd::FoundBoth && SearchHeadLine(h, false, 2) == SearchEnd::Sentinel)
            return;
    }
    if (h.Kind == HeadKind::Txt) textlib::FixAuthorTitleOrder();
}

void EndHeadDetection(const HeadSearch& h) {
    if (core::Settings().Contents) {
        TxtLines().ContentsPlaceholderWritten = true;
        h.Out.WriteLine(ContentsPlaceholder);
    }
    if (h.Kind == HeadKind::Txt) textlib::NormalizeBookAuthorNames();
}

bool DetectHead(HeadSearch&& h) {
    TxtLines().SubtitleLine.clear();
    const size_t start = h.In.Position();
    h.LineCount = 0;
    h.BlankCount = 0;
    std::string first;
    if (ReadHeadLine(h, first) && !IsSentinel(first)) {
        ++h.LineCount;
        if (StartsWith(core::TrimBlanks(first), "^")) {
            ReadMarkedBlock(h);
        } else {
            // Read again by the search, which counts blank lines only.
            h.In.Seek(start);
            h.LineCount = 0;
            ReadUnmarkedText(h);
        }
    }
    EndHeadDetection(h);
    return h.TakenAfterText;
}

}  // namespace

TxtLineState& TxtLines() {
    static TxtLineState state;
    return state;
}

void ResetTxtLines() {
    TxtLines() = TxtLineState{};
}

bool CopyMarkupLines(textlib::TxtInputFile& in, TxtLineWriter& out, int32_t& lineCount) {
    return CopyMarkup(in, out, lineCount, TxtLines().CurrentLine, nullptr);
}

bool CopyMarkupLinesAfterParagraph(textlib::TxtInputFile& in, TxtLineWriter& out,
                                   int32_t& lineCount, std::string& pendingParagraph,
                                   bool& paragraphWritten) {
    return CopyMarkup(in, out, lineCount, TxtLines().NextLine, [&] {
        if (pendingParagraph.empty()) return;
        out.WriteTxtParagraph(in, pendingParagraph, false);
        paragraphWritten = true;
        pendingParagraph.clear();
    });
}

bool WriteKeptPicture(core::BookSession& book, TxtLineWriter& out, const std::string& line) {
    std::string picture;
    if (!bookdoc::WriteImportedPicture(book, picture, line)) return false;
    if (picture.ends_with("\r\n")) picture.resize(picture.size() - 2);
    if (!picture.empty()) out.WriteLine(picture);
    return true;
}

bool DetectTxtAuthorTitle(core::BookSession& book, textlib::TxtInputFile& in, TxtLineWriter& out,
                          int32_t& lineCount, int16_t& blankCount, const HeadLinePass& passOver) {
    return DetectHead({in, out, lineCount, blankCount, HeadKind::Txt,
                       textlib::TxtImport().MarkedText, passOver, &book});
}

void WritePdfTextAuthorTitle(textlib::TxtInputFile& in, TxtLineWriter& out, int32_t& lineCount,
                             int16_t& blankCount, const HeadLinePass& passOver) {
    DetectHead({in, out, lineCount, blankCount, HeadKind::PdfTxt, false, passOver});
}

}  // namespace importers

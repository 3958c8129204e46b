/*
 * Cuts the heading parts out of the book text and keeps their plain forms in the shared export
 * state. Fb2PrepareBookHeading clears the old values, then takes the series line, the author, the
 * title and the head's annotation, and last the mark that says there is no body title. While the
 * headings are taken, the book's first picture is tested for belonging to them. Parts that are
 * missing or not closed leave the text unchanged.
 */
#include "fb2/Fb2Heading.h"

#include "bookdoc/Html0Dialect.h"
#include "core/BookSession.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

// A series line counts only near the top of the book.
constexpr size_t SeriesLineReach = 1000;
// An array and not a pointer, because sizeof minus one is used below as its length.
const char HeadingEnd[] = "</H2>";

std::string PlainText(const std::string& markup) {
    std::string plain = textlib::HtmlToPlainText(markup, false);
    std::erase_if(plain, [](char c) { return c == '\r' || c == '\n'; });
    textlib::CollapseRepeatedSymbol(plain, " ", "", true);
    return core::TrimBlanks(plain);
}

void RemoveFirst(std::string& text, const std::string& markup) {
    const size_t at = text.find(markup);
    if (at != std::string::npos) text.erase(at, markup.size());
}

// Only a span whose plain text is in parentheses is taken: "(Dawn 3)" goes into the state, while
// "A novel" stays in the text as an ordinary subtitle.
void TakeSeriesLine(std::string& text) {
    const size_t start = text.find("<SPAN id=subtitle");
    if (start == std::string::npos || start >= SeriesLineReach) return;
    const size_t end = text.find(SpanEnd, start);
    if (end == std::string::npos) return;
    const std::string span = text.substr(start, end + sizeof SpanEnd - 1 - start);
    const std::string plain = PlainText(span);
    // The size test comes first, as front() and back() need a character, and a lone parenthesis is
    // no series line.
    if (plain.size() < 2 || plain.front() != '(' || plain.back() != ')') return;
    Fb2().HeadingSubtitle = plain;
    RemoveFirst(text, span);
}

// A tag that was not found must not count: npos is larger than any position and would put every
// picture before it.
bool Before(size_t picture, size_t found) {
    return found != std::string::npos && picture < found;
}

// The book's first picture belongs to the heading at `heading` when it
// stands before it, or before the first paragraph or span after it.
void TestHeadingPicture(const std::string& text, size_t heading) {
    const size_t picture = text.find("<IMG");
    if (picture == std::string::npos) return;
    // One true test is enough. With the heading at 100, a picture at 150 belongs to it when the
    // next DIV is at 200, and also when a DIV is at 120 but the next SPAN is at 180.
    if (picture < heading || Before(picture, text.find("<DIV", heading)) ||
        Before(picture, text.find("<SPAN", heading))) {
        Fb2TakeHeadingPicture(text, picture);
        Fb2().HeadingPictureTaken = true;
    }
}

void TakeHeading(std::string& text, const char* startTag, std::string& plainOut) {
    const size_t start = text.find(startTag);
    if (start == std::string::npos) return;
    const size_t end = text.find(HeadingEnd, start);
    if (end == std::string::npos) return;
    // The test comes before the heading is cut out: `start` is a position in the uncut text, and a
    // picture inside the heading would go with it.
    if (!Fb2().HeadingPictureTaken) TestHeadingPicture(text, start);
    const std::string heading = text.substr(start, end + sizeof HeadingEnd - 1 - start);
    plainOut = PlainText(heading);
    // A heading without plain text, such as one that holds only a picture, stays in the text.
    if (!plainOut.empty()) RemoveFirst(text, heading);
}

// Where the span that starts at `at` ends, behind its own end tag (nested
// spans counted); npos when it does not end.
size_t SpanEndAfter(const std::string& text, size_t at) {
    // `at` must be the start of a SPAN tag. For a span with one span inside, the depth runs 1, 2,
    // 1, 0, and the position behind the second end tag is returned.
    int depth = 0;
    for (size_t i = at;;) {
        const size_t open = text.find("<SPAN", i), close = text.find(SpanEnd, i);
        if (close == std::string::npos) return std::string::npos;
        if (open != std::string::npos && open < close) {
            ++depth;
            i = open + 5;
            continue;
        }
        i = close + sizeof SpanEnd - 1;
        if (--depth == 0) return i;
    }
}

// The annotation of the book's head (before its first title and section)
// is the description's: the body holds none.
void TakeHeadAnnotation(std::string& text) {
    const size_t start = text.find("<SPAN id=annotation");
    if (start == std::string::npos) return;
    // A tag that is missing gives npos, which is never below `start`, so only a title or section
    // that really comes earlier keeps the annotation in the body.
    for (const char* later : {"<SPAN id=title", "<SPAN id=FbSection"})
        if (text.find(later) < start) return;
    const size_t end = SpanEndAfter(text, start);
    if (end != std::string::npos) text.erase(start, end - start);
}

}  // namespace

void Fb2TakeHeadingPicture(const std::string& text, size_t position) {
    // Cleared first, so that an unclosed tag leaves no path of an earlier picture.
    Fb2().HeadingPicturePath.clear();
    const size_t end = text.find('>', position);
    if (end == std::string::npos) return;
    const std::string tag = text.substr(position, end - position + 1);
    const std::string source = textlib::GetAttributeValue(tag, "src", false);
    Fb2().HeadingPicturePath =
        textlib::ResolvePicturePath(core::Session(), source, false, "", false, "");
}

void Fb2PrepareBookHeading(std::string& text) {
    Fb2State& s = Fb2();
    s.HeadingPicturePath.clear();
    s.HeadingAuthor.clear();
    s.HeadingTitle.clear();
    s.BodyTitle.clear();
    s.HeadingSubtitle.clear();
    // The series line goes before the headings are cut, so its reach is measured with them still
    // in the text.
    TakeSeriesLine(text);
    TakeHeading(text, "<H2 id=BookAuthor", s.HeadingAuthor);
    TakeHeading(text, "<H2 id=BookTitle", s.HeadingTitle);
    TakeHeadAnnotation(text);
    const size_t mark = text.find(bookdoc::Fb2NoBodyTitleMark);
    s.NoBodyTitle = mark != std::string::npos;
    // The mark is only a signal; once the flag is set it must not remain in the text as content.
    if (s.NoBodyTitle) text.erase(mark, std::string_view(bookdoc::Fb2NoBodyTitleMark).size());
}

}  // namespace fb2

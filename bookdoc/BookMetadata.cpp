/*
 * Turns the headings, subtitle and annotation of the live document into plain texts. Author and
 * title come from named headings, with an H2 by position as fallback, and then pass through a
 * cleaner; a heading that is found also overwrites the caller's string. The series statement is
 * the bracketed subtitle, which is either split into name and number or shortened to a tag. The
 * annotation goes from markup to plain lines, and the paragraph form is built from those lines.
 * Moving the headings to the top works on an HTML string and does not touch the document.
 */
#include "bookdoc/BookMetadata.h"

#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/MakerText.h"
#include "bookdoc/OwnBookFile.h"
#include "core/Paths.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlLinks.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace bookdoc {

namespace {

html::Document* Doc() {
    return MakerDocument();
}

std::string NoLineBreaks(std::string text) {
    core::ReplaceAll(text, "\r\n", "");
    return text;
}

html::Element* FirstNamed(const char* name) {
    html::Document* doc = Doc();
    if (!doc) return nullptr;
    return doc->GetElementsByName(name).Item(0);
}

// The heading's text; the fallback takes the H2 at `fallbackIndex` unless it
// is the other heading.
std::string HeadingText(const char* name, int fallbackIndex, const char* otherId) {
    html::Document* doc = Doc();
    if (!doc) return "";
    std::string text;
    if (html::Element* e = FirstNamed(name)) text = TrimBlanks(NoLineBreaks(e->InnerText(true)));
    // The fallback also runs when the named heading exists but holds nothing except blanks.
    if (text.empty()) {
        html::ElementCollection h2 = doc->GetElementsByTagName("H2");
        html::Element* e = h2.Item(fallbackIndex);
        if (!e) return "";
        // Without this test a book that has just a title heading would give its title as the
        // author, since that heading is then the H2 at index 0.
        if (e->OuterHtml().find(otherId) != std::string::npos) return "";
        text = TrimBlanks(NoLineBreaks(e->InnerText(true)));
        if (text.empty()) return "";
    }
    return text;
}

bool IsEmptyLines(const std::string& text) {
    return IsBlankText(text);
}

// Tags and entities become blanks, blank runs are squeezed; the line breaks
// become blanks too, and trimming at the end is the caller's choice.
std::string CleanMetaLine(const std::string& text, bool trimAtEnd) {
    std::string s = TrimBlanks(text);
    // The bracket entities are decoded before the tags are removed, so markup that was escaped,
    // such as "&lt;b&gt;", disappears as well.
    core::ReplaceAll(s, "&lt;", "<");
    core::ReplaceAll(s, "&gt;", ">");
    ReplaceTags(s, " ");
    // The references of letters the page lacks are letters of the line.
    s = textlib::ReplaceEntityForms(s, " ", 8, true);
    SqueezeRuns(s, " ");
    s = TrimBlanks(s);
    // Line breaks turn into blanks after the first squeeze and can stand beside other blanks, so a
    // second squeeze is needed.
    core::ReplaceAll(s, "\r\n", " ");
    SqueezeRuns(s, " ");
    return trimAtEnd ? TrimBlanks(s) : s;
}

html::Element* SecondInside(const char* id) {
    html::Document* doc = Doc();
    if (!doc) return nullptr;
    html::Element* e = doc->AllNamed(id).Item(0);
    if (!e) return nullptr;
    // Item counts from 0, so this is the second element inside. Callers must expect null.
    return e->All().Item(1);
}

// The words of a text split at blanks, dashes and underscores, with the
// punctuation , . % / \ ! ? ~ removed; empty words dropped.
std::vector<std::string> SeriesWords(std::string text) {
    // Bytes 0x96 and 0x97 are the en and em dash in the Windows code pages. "Quiet Harbour - 3"
    // gives the three words Quiet, Harbour and 3. Punctuation is dropped without splitting, so
    // "1.5" gives "15".
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n' || c == '_' || c == '-' || c == '\x96' ||
            c == '\x97')
            c = ' ';
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flush();
        } else if (std::string_view(",.%/\\!?~").find(c) == std::string_view::npos) {
            word += c;
        }
    }
    flush();
    return words;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes off the dash that stood between name and number: "Quiet Harbour -" becomes "Quiet
// Harbour".
std::string TrimDashEnd(std::string s) {
    s = TrimBlanks(s);
    if (!s.empty() && s.back() == '-') s = TrimBlanks(s.substr(0, s.size() - 1));
    return s;
}

}  // namespace

std::string GetBookAuthorText() {
    return HeadingText("BookAuthor", 0, "id=BookTitle");
}

std::string GetBookTitleText() {
    return HeadingText("BookTitle", 1, "id=BookAuthor");
}

std::string GetBookAuthor(std::string& author) {
    const std::string fromDoc = GetBookAuthorText();
    if (!fromDoc.empty()) author = fromDoc;
    const std::string charset = textlib::BookCharset();
    // Outside these two charsets the first author alone is returned, rebuilt in the order first,
    // middle, last name. With them, or when the split yields no name, the whole author text is
    // cleaned and returned instead.
    if (charset != "Win1252" && charset != "Win1250") {
        std::vector<AuthorName> names = SplitAuthorList(author);
        if (!names.empty()) {
            std::string joined;
            for (const std::string* part : {&names[0].First, &names[0].Middle, &names[0].Last})
                if (!part->empty()) joined += " " + *part;
            SqueezeRuns(joined, " ");
            joined = TrimBlanks(joined);
            if (!joined.empty()) return joined;
        }
    }
    if (IsEmptyLines(author)) return author;
    return CleanMetaLine(author, true);
}

std::string GetBookTitle(std::string& title) {
    const std::string fromDoc = GetBookTitleText();
    if (!fromDoc.empty()) title = fromDoc;
    // A blank title goes back as it is, without cleaning.
    if (IsEmptyLines(title)) return title;
    return CleanMetaLine(title, false);
}

std::string GetBookSubtitle() {
    html::Element* sub = SecondInside("subtitle");
    if (!sub) return "";
    std::string text = TrimBlanks(NoLineBreaks(sub->InnerText(true)));
    if (!StartsWith(text, "(")) return "";
    html::Element* title = SecondInside("title");
    const int titleTop = title ? title->OffsetTop() : 0;
    // A title at 400 lets a subtitle at 120 pass and stops one at 450. When there is no title, or
    // its offset is below 1, the position is not held against the subtitle.
    if (sub->OffsetTop() <= titleTop || titleTop < 1) {
        return text;
    }
    return "";
}

void GetSeriesFromSubtitle(std::string& seriesName, std::string& seriesNumber) {
    SplitSeriesStatement(GetBookSubtitle(), seriesName, seriesNumber);
}

void SplitSeriesStatement(std::string s, std::string& seriesName, std::string& seriesNumber) {
    seriesName.clear();
    seriesNumber.clear();
    if (s.empty()) return;
    core::ReplaceAll(s, "\t", " ");
    RemoveChars(s, "\"");
    s = TrimBlanks(s);
    // Both results were cleared above, so a text that is not a bracketed statement leaves them
    // empty.
    if (s.size() < 3 || s.front() != '(' || s.back() != ')') return;
    const std::string inner = TrimBlanks(s.substr(1, s.size() - 2));

    // First the word after the last blank is tried as the number. "(Quiet Harbour - 3)" gives the
    // candidate "3", and the name is cut at the last dash; "(Quiet Harbour 3)" has no dash, so the
    // name ends at the blank.
    size_t blank = inner.rfind(' ');
    if (blank != std::string::npos) {
        const std::string candidate = inner.substr(blank + 1);
        size_t dash = candidate.find('-');
        const bool shortAfterDash = dash != std::string::npos && candidate.size() - dash - 1 <= 4;
        if (!candidate.empty() && !shortAfterDash && IsDigit(candidate.back())) {
            size_t lastDash = inner.rfind('-');
            seriesName = TrimDashEnd(lastDash != std::string::npos ? inner.substr(0, lastDash)
                                                                   : inner.substr(0, blank));
            seriesNumber = TrimBlanks(candidate);
            return;
        }
    }
    // This handles a number joined by a dash. In "(Quiet Harbour-3)" the last word is "Harbour-3"
    // with one character after its dash, so the step above passes it on, and here it splits into
    // "Quiet Harbour" and "3".
    size_t lastDash = inner.rfind('-');
    if (lastDash != std::string::npos) {
        const std::string candidate = TrimBlanks(inner.substr(lastDash + 1));
        if (!candidate.empty() && IsDigit(candidate.back())) {
            seriesName = TrimDashEnd(inner.substr(0, lastDash));
            seriesNumber = candidate;
            return;
        }
    }
    // No number was recognised, so the whole inner text is the name and the number stays empty.
    seriesName = inner;
}

std::string MakeSeriesShortTag() {
    return SeriesShortTagOf(GetBookSubtitle());
}

std::string SeriesShortTagOf(const std::string& s) {
    if (s.size() <= 3 || s.front() != '(' || s.back() != ')') return "";
    std::string inner = TrimBlanks(s.substr(1, s.size() - 2));
    core::ReplaceAll(inner, "the ", " ", core::AsciiLowerTable());
    inner = TrimBlanks(inner);
    core::ReplaceAll(inner, "a ", " ", core::AsciiLowerTable());
    inner = TrimBlanks(inner);
    const std::vector<std::string> words = SeriesWords(inner);
    // Brackets holding punctuation alone leave no word to make a tag from.
    if (words.empty() || inner.empty()) return "";
    // The last word counts as the number when it has at most three characters; it is not tested
    // for digits.
    const std::string number = words.back().size() <= 3 ? words.back() : "";
    std::string tag = "(";
    tag += core::LowerAnsi(inner.substr(0, 1));
    // From three words on, the initial of the next-to-last word is added: "(Quiet Harbour - 3)"
    // gives "(qh3)". With two words that one is the first word already, so "(Harbour 3)" gives
    // "(h3)".
    if (words.size() != 2 && words.size() >= 2)
        tag += core::LowerAnsi(words[words.size() - 2].substr(0, 1));
    tag += number + ")";
    return TrimBlanks(tag);
}

std::string SeriesStatementOf(const std::string& series) {
    const std::string s = TrimBlanks(series);
    if (s.empty() || (s.front() == '(' && s.back() == ')')) return s;
    return "(" + s + ")";
}

std::string GetAnnotationText() {
    html::Element* e = FirstNamed("annotation");
    if (!e) return "";
    std::string s = e->OuterHtml();
    if (s.empty()) return "";
    // The line breaks of the markup must go before each "</DIV>" is turned into one; in the other
    // order the block ends would be erased too.
    core::ReplaceAll(s, " \r\n", " ");
    core::ReplaceAll(s, "\r\n", "");
    core::ReplaceAll(s, "</DIV>", "\r\n");
    SqueezeRuns(s, " ");
    s = TrimBlanks(textlib::HtmlToPlainText(s, false));
    return s;
}

std::string GetAnnotationParagraphs() {
    std::string s = GetAnnotationText();
    if (s.empty()) return "";
    // Two lines "One" and "Two" become "<p>One</p><p>Two</p>", and the line ends come back after
    // each "</p>" in the last replacement.
    core::ReplaceAll(s, "\r\n", "</p><p>");
    s = "<p>" + s + "</p>";
    SqueezeRuns(s, " ");
    core::ReplaceAll(s, "<p> ", "<p>");
    core::ReplaceAll(s, " <p>", "<p>");
    core::ReplaceAll(s, "</p> ", "</p>");
    core::ReplaceAll(s, " </p>", "</p>");
    // Blanks beside the tags are gone by now, so a paragraph that held one blank is also seen as
    // empty and removed.
    core::ReplaceAll(s, "<p></p>", "");
    core::ReplaceAll(s, "</p>", "</p>\r\n");
    return TrimBlanks(s);
}

void MoveBookTitleAuthorToTop(std::string& html) {
    // The title is moved first and the author is then inserted before it, which leaves the author
    // on top. A missing heading is skipped and the other one still moves.
    for (const char* start : {"<H2 id=BookTitle", "<H2 id=BookAuthor"}) {
        size_t a = html.find(start);
        if (a == std::string::npos) continue;
        size_t e = html.find("</H2>", a);
        if (e == std::string::npos) continue;
        const std::string element = html.substr(a, e + 5 - a);
        html.erase(a, element.size());
        html.insert(0, element);
    }
}

}  // namespace bookdoc

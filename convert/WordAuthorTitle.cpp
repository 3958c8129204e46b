#include "convert/WordAuthorTitle.h"

#include <algorithm>

#include "bookdoc/HeadingMarks.h"
#include "convert/WordLineBreaks.h"
#include "convert/WordWorkText.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/AuthorNames.h"
#include "textlib/HtmlTextState.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TitleHeuristics.h"

namespace convert {
namespace {

constexpr size_t SearchLength = 4000;
constexpr size_t MaxCandidateLength = 80;

// One element as read: its text from the start tag up to the end tag, and
// where it starts in the work text.
struct FoundElement {
    std::string Text;
    size_t Position = std::string::npos;
    std::string Rest;
    bool Found() const { return Position != std::string::npos; }
};

struct AuthorTitleSearch {
    FoundElement Author, Title;
    bool BothInOne = false;
    bool SameElement = false;
    // Taken from the labelled lines of a header or from a byline, which say
    // which is which.
    bool Labelled = false;
};

enum class Candidate { Empty, No, Yes };

Candidate TestCandidate(const std::string& plain) {
    if (textlib::IsEmptyText(plain, false, true)) return Candidate::Empty;
    if (plain.size() > MaxCandidateLength) return Candidate::No;
    // A part of the book ("* VOLUME ONE *", "Preface") names neither.
    if (textlib::IsSectionHeadingLine(plain)) return Candidate::No;
    if (core::InStrAnyOf(plain, core::Globals().AuthorLineWords, 1) == 0) return Candidate::Yes;
    static const std::string novel = core::AnsiText("Роман");
    static const std::string novella = core::AnsiText("Повесть");
    const bool genre =
        core::FindText(plain, novel, 1, 1) > 0 || core::FindText(plain, novella, 1, 1) > 0;
    return genre && core::TrimBlanks(plain).find(' ') != std::string::npos ? Candidate::Yes
                                                                           : Candidate::No;
}

// The document's own author and title, both held by the text.
bool HoldsDocumentProperties(const std::string& text) {
    const auto& state = WordPipeline();
    if (state.DocPropertyAuthor.empty() || state.DocPropertyTitle.empty()) return false;
    if (state.AuthorFound || state.TitleFound) return false;
    return core::FindText(text, state.DocPropertyAuthor, 1, 1) > 0 &&
           core::FindText(text, state.DocPropertyTitle, 1, 1) > 0;
}

void TakeDocumentProperties() {
    auto& state = WordPipeline();
    textlib::HtmlText().CurrentAuthor = state.DocPropertyAuthor;
    textlib::HtmlText().CurrentTitle = state.DocPropertyTitle;
    state.AuthorFound = state.TitleFound = true;
}

// -1 when the element became the title (or held both), 0 otherwise.
int TakeFromElement(const std::string& element, size_t position, AuthorTitleSearch& search) {
    const std::string plain = WordElementPlainText(element);
    if (TestCandidate(plain) != Candidate::Yes) return 0;
    auto& state = WordPipeline();
    if (HoldsDocumentProperties(element)) {
        search.Author = {element, position, ""};
        TakeDocumentProperties();
        search.BothInOne = true;
        return -1;
    }
    if (state.AuthorFound) {
        textlib::HtmlText().CurrentTitle = plain;
        state.TitleFound = true;
        search.Title = {element, position, ""};
        return -1;
    }
    textlib::HtmlText().CurrentAuthor = plain;
    state.AuthorFound = true;
    search.Author = {element, position, ""};
    return 0;
}

void KeepLine(std::string line, const std::string& startTag, const std::string& endTag,
              std::string& rest) {
    for (const char* pattern : {"<p[^>]*>", "<h[^>]*>", "</p[^>]*>", "</h[^>]*>"})
        line = core::RegExpReplace(line, pattern, "", true);
    if (!textlib::IsEmptyWordText(line)) rest += startTag + line + endTag;
}

// One line of a multi-line element: taken as author or title, dropped, or
// kept for the rest.
void TakeLine(std::string& line, LineStyleState& style, const std::string& startTag,
              const std::string& endTag, AuthorTitleSearch& search, std::string& rest) {
    auto& state = WordPipeline();
    BalanceLineStyleTags(line, style);
    if (state.AuthorFound && state.TitleFound) return KeepLine(line, startTag, endTag, rest);
    const std::string plain = WordElementPlainText(line);
    const Candidate candidate = TestCandidate(plain);
    if (candidate == Candidate::Empty) return;
    if (candidate == Candidate::No) return KeepLine(line, startTag, endTag, rest);
    if (HoldsDocumentProperties(line)) {
        TakeDocumentProperties();
        search.BothInOne = true;
        return;
    }
    if (state.AuthorFound) {
        textlib::HtmlText().CurrentTitle = plain;
        state.TitleFound = true;
    } else {
        textlib::HtmlText().CurrentAuthor = plain;
        state.AuthorFound = true;
    }
}

// The lines of a preformatted passage that the head did not take stay the
// lines of one block.
void RejoinPreformatted(std::string& rest, const std::string& startTag, const std::string& endTag) {
    if (rest.empty()) return;
    rest.erase(std::remove(rest.begin(), rest.end(), PreformattedMark), rest.end());
    core::ReplaceAll(rest, endTag + startTag, std::string(1, LineBreakMark));
    rest.insert(startTag.size(), 1, PreformattedMark);
}

bool TakeFromLines(const std::string& element, size_t position, const std::string& startTag,
                   AuthorTitleSearch& search) {
    auto& state = WordPipeline();
    const std::string endTag = startTag.find("<h") != std::string::npos ? "</h>" : "</p>";
    const bool authorBefore = state.AuthorFound;
    std::string rest;
    LineStyleState style;
    size_t from = 0;
    for (;;) {
        const size_t mark = element.find(LineBreakMark, from);
        std::string line = element.substr(from, mark == std::string::npos ? mark : mark - from);
        TakeLine(line, style, startTag, endTag, search, rest);
        if (mark == std::string::npos) break;
        from = mark + 1;
    }
    if (element.find(PreformattedMark) != std::string::npos)
        RejoinPreformatted(rest, startTag, endTag);
    if (state.AuthorFound && state.TitleFound) {
        if (authorBefore) {
            search.Title = {element, position, rest};
        } else {
            search.Author = {element, position, rest};
            search.Title = {};
            search.SameElement = true;
        }
        return true;
    }
    if (state.AuthorFound && !authorBefore) {
        search.Author = {element, position, rest};
        search.Title = {};
    }
    return false;
}

// The element from `start` up to its end tag (nested ones followed); `next`
// is where the reading goes on.
std::string ReadElement(const std::string& text, size_t start, size_t gt, const char* startTag,
                        const std::string& endTag, size_t& next) {
    int32_t end = static_cast<int32_t>(gt) + 1;
    std::string element;
    core::ReadElementAsPlainText(static_cast<int32_t>(start) + 1, end, element, text, startTag,
                                 endTag);
    const size_t endStart = static_cast<size_t>(end) - 1;
    const bool closed = text.compare(endStart, endTag.size(), endTag) == 0;
    if (closed && element.size() >= endTag.size()) element.resize(element.size() - endTag.size());
    next = endStart + endTag.size();
    return element;
}

// The paragraph or heading elements of the text, one after the other, from
// a position on; tables are passed over.
class ElementWalk {
  public:
    ElementWalk(const std::string& text, size_t pos) : text_(text), pos_(pos) {}
    // False past the search length or at the end.
    bool Next() {
        for (;;) {
            const size_t lt = text_.find('<', pos_);
            if (lt == std::string::npos || lt >= SearchLength) return false;
            const size_t gt = text_.find('>', lt);
            if (gt == std::string::npos) return false;
            Tag = text_.substr(lt, gt - lt + 1);
            if (Tag.find("<table") != std::string::npos) {
                ReadElement(text_, lt, gt, "<table", "</table>", pos_);
                continue;
            }
            const bool heading = Tag.find("<h") != std::string::npos;
            if (!heading && Tag.find("<p") == std::string::npos) {
                pos_ = gt + 1;
                continue;
            }
            Position = lt;
            Element =
                ReadElement(text_, lt, gt, heading ? "<h" : "<p", heading ? "</h>" : "</p>", pos_);
            return true;
        }
    }
    size_t After() const { return pos_; }
    std::string Tag, Element;
    size_t Position = 0;

  private:
    const std::string& text_;
    size_t pos_;
};

bool HasText(const std::string& plain) {
    return !textlib::IsEmptyText(plain, false, true);
}

bool StartsInLowerCase(const std::string& plain) {
    return !plain.empty() && textlib::IsLowerCaseLetter(static_cast<unsigned char>(plain[0]));
}

// A paragraph inside a sentence of a wrapped passage (the lines of a
// preformatted block become paragraphs of their own): it goes on in lower
// case from the paragraph before it, or the next one, a short one as wrapped
// lines are, goes on from it. A name or a title stands alone.
bool InsideSentence(const std::string& text, size_t after, const std::string& plain,
                    bool textBefore) {
    if (textBefore && StartsInLowerCase(plain)) return true;
    ElementWalk next(text, after);
    if (!next.Next() || next.Element.find(LineBreakMark) != std::string::npos) return false;
    // A heading the suite's page marks (a subtitle under the title) goes on
    // with no sentence.
    if (bookdoc::HoldsHeadingMarks(next.Element)) return false;
    const std::string nextPlain = WordElementPlainText(next.Element);
    return nextPlain.size() < MaxCandidateLength && StartsInLowerCase(nextPlain);
}

// The labelled field of an element: of the element, or of the first line of
// one whose other lines go on with it (a title over two lines); the lines
// after the first are then the element's rest.
textlib::HeadField LabelledElement(const ElementWalk& walk, std::string& value, std::string& rest) {
    const std::string& element = walk.Element;
    const size_t mark = element.find(LineBreakMark);
    if (mark == std::string::npos)
        return textlib::LabelledHeadField(WordElementPlainText(element), value);
    const textlib::HeadField field =
        textlib::LabelledHeadField(WordElementPlainText(element.substr(0, mark)), value);
    if (field == textlib::HeadField::None) return field;
    const std::string endTag = walk.Tag.find("<h") != std::string::npos ? "</h>" : "</p>";
    std::string ignored;
    for (size_t from = mark + 1;;) {
        const size_t next = element.find(LineBreakMark, from);
        const std::string line =
            element.substr(from, next == std::string::npos ? next : next - from);
        // Two fields in one element: which lines are whose is not plain.
        if (textlib::LabelledHeadField(WordElementPlainText(line), ignored) !=
            textlib::HeadField::None)
            return textlib::HeadField::None;
        KeepLine(line, walk.Tag, endTag, rest);
        if (next == std::string::npos) break;
        from = next + 1;
    }
    return field;
}

// A publisher's header that names both author and title on labelled
// paragraphs of their own gives them; true when it did.
bool TakeLabelledHead(const std::string& text, AuthorTitleSearch& search) {
    FoundElement author, title;
    std::string authorText, titleText, value;
    ElementWalk walk(text, 0);
    while ((!author.Found() || !title.Found()) && walk.Next()) {
        std::string rest;
        const textlib::HeadField field = LabelledElement(walk, value, rest);
        FoundElement& slot = field == textlib::HeadField::Author ? author : title;
        if (field == textlib::HeadField::None || slot.Found()) continue;
        slot = {walk.Element, walk.Position, rest};
        (field == textlib::HeadField::Author ? authorText : titleText) = value;
    }
    if (!author.Found() || !title.Found()) return false;
    auto& state = WordPipeline();
    textlib::HtmlText().CurrentAuthor = authorText;
    textlib::HtmlText().CurrentTitle = titleText;
    state.AuthorFound = state.TitleFound = true;
    search.Author = author;
    search.Title = title;
    search.Labelled = true;
    return true;
}

bool IsLabelledLine(const std::string& line) {
    std::string value;
    return textlib::LabelledHeadField(WordElementPlainText(line), value) !=
           textlib::HeadField::None;
}

// The element's lines, each an element of its own (empty ones left out);
// its own end tag follows in the text.
std::string LinesApart(const std::string& element, const std::string& startTag) {
    const bool preformatted = element.find(PreformattedMark) != std::string::npos;
    const std::string tag = preformatted ? startTag + PreformattedMark : startTag;
    std::vector<std::string> lines;
    LineStyleState style;
    for (size_t from = 0;;) {
        const size_t mark = element.find(LineBreakMark, from);
        std::string line = element.substr(from, mark == std::string::npos ? mark : mark - from);
        BalanceLineStyleTags(line, style);
        for (const char* pattern : {"<p[^>]*>", "<h[^>]*>"})
            line = core::RegExpReplace(line, pattern, "", true);
        std::erase(line, PreformattedMark);
        if (!textlib::IsEmptyWordText(line)) lines.push_back(tag + line);
        if (mark == std::string::npos) break;
        from = mark + 1;
    }
    const std::string endTag = startTag.find("<h") != std::string::npos ? "</h>" : "</p>";
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : endTag) + line;
    return out;
}

// A labelled line after the element's first one.
bool HoldsLaterLabelledLine(const std::string& element) {
    for (size_t at = element.find(LineBreakMark); at != std::string::npos;
         at = element.find(LineBreakMark, at + 1)) {
        const size_t next = element.find(LineBreakMark, at + 1);
        if (IsLabelledLine(
                element.substr(at + 1, next == std::string::npos ? next : next - at - 1)))
            return true;
    }
    return false;
}

// The text with the head's elements that hold a labelled line after their
// first one (a processor that kept a text's line ends as line breaks) set
// apart line by line, as other publishers' headers stand; false, and no
// copy of the book made, when the head holds no such element.
bool WithLabelledLinesApart(const std::string& text, std::string& out) {
    size_t copied = 0;
    ElementWalk walk(text, 0);
    while (walk.Next()) {
        if (!HoldsLaterLabelledLine(walk.Element)) continue;
        out.append(text, copied, walk.Position - copied);
        out += LinesApart(walk.Element, walk.Tag);
        copied = walk.Position + walk.Element.size();
    }
    if (copied == 0) return false;
    out.append(text, copied, std::string::npos);
    return true;
}

// A head whose first paragraph of text is the title and whose byline below
// it names the author gives them, the byline saying which is which; true
// when it did.
bool TakeBylineHead(const std::string& text, AuthorTitleSearch& search) {
    ElementWalk walk(text, 0);
    FoundElement title;
    std::string titleText;
    int between = 0;
    while (walk.Next()) {
        const std::string plain = WordElementPlainText(walk.Element);
        if (!HasText(plain)) continue;
        if (textlib::OpensAPartOfTheText(plain) ||
            PatternOfParagraph(plain) == textlib::PatternLine::Heading)
            return false;
        if (!title.Found()) {
            if (walk.Element.find(LineBreakMark) != std::string::npos ||
                TestCandidate(plain) != Candidate::Yes)
                return false;
            title = {walk.Element, walk.Position, ""};
            titleText = plain;
            continue;
        }
        const std::string name = textlib::BylineName(plain);
        if (!name.empty()) {
            auto& state = WordPipeline();
            textlib::HtmlText().CurrentAuthor = name;
            textlib::HtmlText().CurrentTitle = titleText;
            state.AuthorFound = state.TitleFound = true;
            search.Author = {walk.Element, walk.Position, ""};
            search.Title = title;
            search.Labelled = true;
            return true;
        }
        if (++between >= textlib::BylineReach) return false;
    }
    return false;
}

void Search(const std::string& text, AuthorTitleSearch& search) {
    // A page the suite made heads its book with the author and title it
    // had; labelled lines and a byline below them are the text's.
    if (!WordPipeline().MarkedHeadings &&
        (TakeLabelledHead(text, search) || TakeBylineHead(text, search)))
        return;
    auto& state = WordPipeline();
    ElementWalk walk(text, 0);
    bool textBefore = false;
    while (!(state.AuthorFound && state.TitleFound) && walk.Next()) {
        if (walk.Element.find(LineBreakMark) != std::string::npos) {
            textBefore = true;
            if (TakeFromLines(walk.Element, walk.Position, walk.Tag, search)) return;
            continue;
        }
        const std::string plain = WordElementPlainText(walk.Element);
        // The book's head stands above its first part (a chapter, an act, a
        // cast list): no line of the text below is its author or title.
        if (textlib::OpensAPartOfTheText(plain) ||
            PatternOfParagraph(plain) == textlib::PatternLine::Heading)
            return;
        const bool inside = InsideSentence(text, walk.After(), plain, textBefore);
        textBefore = HasText(plain);
        if (!inside && TakeFromElement(walk.Element, walk.Position, search) == -1) return;
    }
}

// The element's text at its own position becomes the replacement.
void Place(std::string& text, const FoundElement& element, const std::string& replacement) {
    if (!element.Found() || element.Text.empty()) return;
    if (text.compare(element.Position, element.Text.size(), element.Text) != 0) return;
    text.replace(element.Position, element.Text.size(), replacement);
}

// Both placeholders, the later one first so that the earlier position holds.
void PlaceBoth(std::string& text, const FoundElement& author, const std::string& authorWith,
               const FoundElement& title, const std::string& titleWith) {
    const bool titleFirst = title.Found() && author.Found() && title.Position < author.Position;
    if (titleFirst) {
        Place(text, author, authorWith);
        Place(text, title, titleWith);
    } else {
        Place(text, title, titleWith);
        Place(text, author, authorWith);
    }
}

void PlacePlaceholders(std::string& text, AuthorTitleSearch& search) {
    const std::string combined = std::string(AuthorPlaceholder) + " " + TitlePlaceholder;
    // "Names - Title" or "First Last. Title": one paragraph holds both.
    if (!search.BothInOne && !search.Labelled &&
        (textlib::SplitAuthorTitleAtDash() || textlib::SplitNamesAndTitleAtDot())) {
        search.BothInOne = true;
        search.Title = {};
    }
    if (search.BothInOne) return Place(text, search.Author, combined + search.Author.Rest);
    const std::string titleWith = TitlePlaceholder + search.Title.Rest;
    if (!search.Labelled && textlib::FixAuthorTitleOrder())
        return PlaceBoth(text, search.Author, AuthorPlaceholder + search.Author.Rest, search.Title,
                         titleWith);
    const std::string authorWith =
        (search.SameElement ? combined : std::string(AuthorPlaceholder)) + search.Author.Rest;
    PlaceBoth(text, search.Author, authorWith, search.Title, titleWith);
}

}  // namespace

std::string WordElementPlainText(std::string text) {
    text = core::TrimBlanks(text);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return (c >= 1 && c <= 4) || (c >= 20 && c <= 25); }),
               text.end());
    // The escaped markup of the cleaning (link ends, underline, sub- and
    // superscript) is markup, not text: it goes with the other tags.
    for (const char* tag : {"/A", "U", "/U", "SUB", "/SUB", "SUP", "/SUP"})
        core::ReplaceAll(text, std::string("&lt;") + tag + "&gt;", std::string("<") + tag + ">");
    core::ReplaceAll(text, "&lt;", std::string(1, LiteralLessThan));
    core::ReplaceAll(text, "&gt;", std::string(1, LiteralGreaterThan));
    text = textlib::ReplaceTags(text, "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
    if (text.find("&#") != std::string::npos) text = textlib::CyrillicEntitiesToCp1251(text);
    return text;
}

void DetectWordBookAuthorAndTitle(std::string& text) {
    AuthorTitleSearch search;
    std::string apart;
    if (!WordPipeline().MarkedHeadings && WithLabelledLinesApart(text, apart) && apart != text &&
        TakeLabelledHead(apart, search))
        text = std::move(apart);
    else
        Search(text, search);
    PlacePlaceholders(text, search);
    textlib::NormalizeBookAuthorNames();
}

}  // namespace convert

/*
 * Finds the elements of one kind in a book, makes a line of text for each, and later leads from a
 * line back to its element and selects it. A table of rules drives the search: the kind's name
 * picks a rule, which says how to collect candidates, which of them to list and how to word their
 * rows. One pass over the collection fills the elements, the rows and, for the filtered kinds, the
 * positions that tie the two together. ElementOfRow undoes that mapping, so the pass, the rules
 * and the list of indexed kinds have to agree. The selection step also records the new selection
 * in the shared click selection.
 */
#include "navhelp/ElementFinder.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "editops/SelectionModel.h"
#include "pictures/PictureUtilities.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlLinks.h"
#include "textlib/TextPrimitives.h"

namespace navhelp {
namespace {

// Code-page bytes of the characters the paragraph checks look for.
const std::string SentenceEndChars = ".?!;*\x85";
const std::string ContinuationStartChars = "-\x96\x97\x22\x93\xAB\x85[{(";
const std::string NumberingChars = "012345678IXV";
const std::string QuotedLineStarts = "-\x22\x96\x97\x93";
constexpr char NbspMarker = '\x7F';
const char* const WebPrefixes[] = {"http:/", "https:/", "ftp:/"};
const char* const EmptyImageSrc = " EMPTY IMAGE SRC";
const char* const HighlightColour = "#ffb848";
// The vertical space between two DIVs above which the first one counts as broken off, whatever the
// second begins with.
constexpr int BrokenSentenceGap = 40;

// Id kinds are collected with GetElementsByName, Tag kinds with GetElementsByTagName.
enum class Source { Id, Tag };
enum class Form {
    Forty,
    HeadAndTail,
    Paragraph,
    EmptyParagraph,
    TagText,
    PositionNamed,
    Mark,
    Picture,
    PictureSize,
    PictureNotFound,
    PictureWeb
};
enum class Test { Always, Broken, BadEnd, BadEndUser, Short, Empty, Dialog, Mark, NotFound, Web };

// From and What choose the collection, Listed filters it, and Row words what is left. Indexed
// makes the pass record each listed element's position, which a filtering kind needs because its
// row numbers no longer match the collection.
struct KindRule {
    const char* Name;
    Source From;
    const char* What;
    Test Listed;
    Form Row;
    bool Indexed;
    const char* Word = "";  // "page break", "table", "note block"
};

// The order is that of ElementKinds, whose first name is the browser's starting kind. The names
// are keys as well: IndexedKinds repeats some of them, and a name beginning with "pictures"
// changes which element is selected and where the view stops. A new kind with a test other than
// Always needs Indexed here and its name in IndexedKinds, or its rows lead to the wrong elements.
const KindRule KindRules[] = {
    {"titles", Source::Id, "title", Test::Always, Form::Forty, false},
    {"subtitles", Source::Id, "subtitle", Test::Always, Form::Forty, false},
    {"broken sentences", Source::Tag, "DIV", Test::Broken, Form::HeadAndTail, true},
    {"bad sentence ends", Source::Tag, "DIV", Test::BadEnd, Form::HeadAndTail, true},
    {"bad ends (user)", Source::Tag, "DIV", Test::BadEndUser, Form::HeadAndTail, true},
    {"short paragraphs", Source::Tag, "DIV", Test::Short, Form::Paragraph, true},
    {"empty paragraphs", Source::Tag, "DIV", Test::Empty, Form::EmptyParagraph, true},
    {"book author", Source::Id, "BookAuthor", Test::Always, Form::Forty, false},
    {"book title", Source::Id, "BookTitle", Test::Always, Form::Forty, false},
    {"epigraphs", Source::Id, "epigraph", Test::Always, Form::Forty, false},
    {"verses", Source::Id, "verse", Test::Always, Form::Forty, false},
    {"text author", Source::Id, "txtaut", Test::Always, Form::Forty, false},
    {"cites", Source::Id, "cite", Test::Always, Form::Forty, false},
    {"dialogs", Source::Tag, "DIV", Test::Dialog, Form::Paragraph, true},
    {"bold (B)", Source::Tag, "B", Test::Always, Form::TagText, true},
    {"bold (STRONG)", Source::Tag, "STRONG", Test::Always, Form::TagText, true},
    {"italic (I)", Source::Tag, "I", Test::Always, Form::TagText, true},
    {"italic (EM)", Source::Tag, "EM", Test::Always, Form::TagText, true},
    {"underline", Source::Tag, "U", Test::Always, Form::Forty, false},
    {"page breaks", Source::Tag, "HR", Test::Always, Form::PositionNamed, false, "page break"},
    {"superscripts", Source::Tag, "SUP", Test::Always, Form::Forty, false},
    {"subscripts", Source::Tag, "SUB", Test::Always, Form::Forty, false},
    {"tables", Source::Tag, "TABLE", Test::Always, Form::PositionNamed, false, "table"},
    {"note block", Source::Id, "NoteBlock", Test::Always, Form::PositionNamed, false, "note block"},
    {"marks", Source::Tag, "FONT", Test::Mark, Form::Mark, true},
    {"pictures", Source::Tag, "IMG", Test::Always, Form::Picture, false},
    {"pictures (show size)", Source::Tag, "IMG", Test::Always, Form::PictureSize, false},
    {"pictures: not found", Source::Tag, "IMG", Test::NotFound, Form::PictureNotFound, true},
    {"pictures: web", Source::Tag, "IMG", Test::Web, Form::PictureWeb, true},
};

// The rows of the paragraph and tag kinds do not always say whether FoundIndex
// is filled: the window's rule decides by these names.
const char* const IndexedKinds[] = {"short paragraphs",
                                    "empty paragraphs",
                                    "broken sentences",
                                    "bad sentence ends",
                                    "bad ends (user)",
                                    "dialogs",
                                    "bold (B)",
                                    "bold (STRONG)",
                                    "marks",
                                    "pictures: not found",
                                    "pictures: web"};

const KindRule* RuleOf(const std::string& kind) {
    for (const KindRule& r : KindRules)
        if (kind == r.Name) return &r;
    return nullptr;
}

bool Has(const std::string& set, char c) {
    return set.find(c) != std::string::npos;
}

// The element's text with shown no-break spaces read as blanks, trimmed.
std::string ShownText(const html::Element& e, const FinderContext& context) {
    std::string text = e.InnerText();
    if (context.NbspRepresentation != "&nbsp;")
        for (char& c : text)
            if (c == NbspMarker) c = ' ';
    // Trimming comes last so that markers turned into blanks at either end go away too.
    return core::TrimBlanks(text);
}

// The lowering lets "Justify" and "JUSTIFY" match as well.
bool IsJustified(const html::Element& e) {
    return core::LowerAscii(e.GetAttribute("align")) == "justify";
}

// Empty unless the DIV is justified.
std::string ParagraphText(const html::Element& e, const FinderContext& context) {
    return IsJustified(e) ? ShownText(e, context) : std::string();
}

// A paragraph's sentence ends badly: its last character is none of the set.
// A paragraph of nothing but no-break spaces (an empty one, indented) holds
// no sentence.
bool SentenceEndsOutside(const std::string& text, const std::string& set) {
    // The search also fails for an empty text, and it has to come first because back() needs a
    // character.
    return text.find_first_not_of('\xA0') != std::string::npos && !Has(set, text.back());
}

// A byte is a capital when its lower-case form differs, so digits, signs and small letters are
// none. The unsigned cast keeps bytes above 0x7F from becoming negative indexes.
bool IsCapital(char c) {
    const auto b = static_cast<unsigned char>(c);
    return core::AnsiLowerTable()[b] != b;
}

// Whether what follows a paragraph without closing punctuation shows the
// sentence runs on into a wrongly broken paragraph.
bool NextShowsBreak(const html::Element& next, const FinderContext& context) {
    // The indent's no-break spaces are not the paragraph's first character.
    const std::string text = ShownText(next, context);
    const size_t first = text.find_first_not_of('\xA0');
    // An empty next paragraph proves nothing, so the one before it is not listed on its account.
    if (first == std::string::npos) return false;
    const char f = text[first];
    // After "he went" a paragraph "home again" shows a break, while "Home again" does not, since a
    // capital may start a new sentence.
    return !Has(NumberingChars, f) && !Has(ContinuationStartChars, f) && !IsCapital(f);
}

// Needs the whole DIV collection in its order, because the following paragraph is taken from i +
// 1. That paragraph need not be justified, while the one under test must be, or its text reads as
// empty and it is not listed.
bool IsBrokenSentence(const std::vector<html::Element*>& divs, size_t i,
                      const FinderContext& context) {
    if (!SentenceEndsOutside(ParagraphText(*divs[i], context), SentenceEndChars)) return false;
    // The last DIV has nothing after it to compare, so its bad ending alone lists it.
    if (i + 1 >= divs.size()) return true;
    const html::Element& cur = *divs[i];
    const html::Element& next = *divs[i + 1];
    // The distance from the bottom of this DIV to the top of the next: a top of 100, a height of
    // 20 and a next top of 170 give 50, which is over the limit and lists the paragraph without
    // reading the next one.
    const int gap = next.OffsetTop() - (cur.OffsetTop() + cur.OffsetHeight());
    if (gap > BrokenSentenceGap) return true;
    return NextShowsBreak(next, context);
}

bool IsShortParagraph(const html::Element& e, const FinderContext& context) {
    const std::string text = ParagraphText(e, context);
    // The length is counted in bytes and the limit itself is excluded: with 50, a text of 49 is
    // listed and one of 50 is not.
    if (text.empty() || static_cast<int>(text.size()) >= context.ShortLength) return false;
    if (Has(QuotedLineStarts, text.front())) return false;
    // Only a paragraph holding a no-break space is listed, and the markup may carry it as the
    // entity or as the marker, so both are looked for.
    const std::string markup = e.InnerHtml();
    return markup.find("&nbsp;") != std::string::npos ||
           markup.find(NbspMarker) != std::string::npos;
}

std::string Src(const html::Element& e) {
    return e.GetAttribute("src");
}

std::string NameAfterLastBackslash(const std::string& path) {
    const size_t at = path.rfind('\\');
    return at == std::string::npos ? path : path.substr(at + 1);
}

// A path ending in a backslash has no file name and counts as no file.
bool FileThere(const std::string& path) {
    return !path.empty() && !NameAfterLastBackslash(path).empty() && core::FileExists(path);
}

// An empty name must stay empty; joined to the folder it would become a path that names no
// picture.
std::string InBookFolder(const std::string& name, const FinderContext& context) {
    return name.empty() ? std::string() : context.PictureFolder + "\\" + name;
}

// The prefix may stand anywhere in the text, not just at its beginning.
bool HasWebPrefix(const std::string& s) {
    for (const char* p : WebPrefixes)
        if (s.find(p) != std::string::npos) return true;
    return false;
}

bool IsWebPicture(const html::Element& e) {
    const std::string s = Src(e);
    for (const char* p : WebPrefixes) {
        const size_t at = s.find(p);
        if (at != std::string::npos) return at == 0;
    }
    return false;
}

std::string LocalPictureSrc(const html::Element& e) {
    return textlib::FileUrlToPath(core::TrimBlanks(Src(e)));
}

// A picture is missing only when both places fail: its bare name in the book's folder and the src
// as a path. For D:\pics\a.jpg and the book folder C:\book these are C:\book\a.jpg and
// D:\pics\a.jpg. An empty src fails both and is listed.
bool IsPictureNotFound(const html::Element& e, const FinderContext& context) {
    if (HasWebPrefix(core::TrimBlanks(Src(e)))) return false;
    const std::string s = LocalPictureSrc(e);
    return !FileThere(InBookFolder(NameAfterLastBackslash(s), context)) && !FileThere(s);
}

bool IsHighlightMark(html::Element& e) {
    return e.GetStyle().BackgroundColor() == HighlightColour;
}

// A big book's elements lie beyond the processor's caches, and a search
// reads them one after another: asking for the memory of a row some rows
// ahead lets the fetches overlap instead of waiting in turn. The fetches are
// always inlined: the compiler drops a call to a function that only
// prefetches, as one without effect.
constexpr size_t FetchDistance = 8;

// The element and what follows it: a parsed book's nodes lie in document
// order, so an element's first texts mostly lie right after it.
[[gnu::always_inline]] inline void FetchElement(const html::Element* e) {
    const char* p = reinterpret_cast<const char*>(e);
    // Three steps of 64 bytes cover 192 bytes from the element's start. A prefetch is a hint that
    // does not fault, so the addresses may run past the element.
    for (int line = 0; line < 3; ++line) __builtin_prefetch(p + 64 * line);
}

// Its attributes, read once the element is there, and the values made right
// after them.
[[gnu::always_inline]] inline void FetchAttributes(const html::Element& e) {
    const char* p = reinterpret_cast<const char*>(e.Attributes().data());
    if (!p) return;
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
}

// Works in two stages, because finding the attributes means reading the element itself. At i = 0
// it asks for element 16 and for the attributes of element 8; element 16 then has eight steps to
// arrive before its own attributes are wanted at i = 8. Both bounds are checked separately, so
// near the end the first stage stops earlier.
[[gnu::always_inline]] inline void FetchAhead(const std::vector<html::Element*>& all, size_t i) {
    if (i + 2 * FetchDistance < all.size()) FetchElement(all[i + 2 * FetchDistance]);
    if (i + FetchDistance < all.size()) FetchAttributes(*all[i + FetchDistance]);
}

// Whether a kind reads its elements beyond their place in the collection.
bool ReadsElements(const KindRule& r) {
    // Page breaks, tables and the note block come out false: their rows are a word and a number,
    // so fetching the elements would gain nothing.
    return r.Listed != Test::Always ||
           (r.Row != Form::PositionNamed && r.Row != Form::EmptyParagraph);
}

// One search's pass: the collection, the listed positions and the rows.
class Search {
  public:
    Search(html::Document& doc, const KindRule& rule, const FinderContext& context)
        : doc_(doc), rule_(rule), context_(context) {}

    FoundElementList Run() {
        // The collection has to be stored first, since ReserveRows takes its size and the loop's
        // reference points into it.
        found_.FoundElements = Collection();
        ReserveRows();
        const std::vector<html::Element*>& all = found_.FoundElements;
        const bool reads = ReadsElements(rule_);
        for (size_t i = 0; i < all.size(); ++i) {
            if (reads) FetchAhead(all, i);
            if (Listed(all, i)) Add(*all[i], static_cast<int32_t>(i));
        }
        // A member is not moved on return by itself. The move leaves this object spent, so a
        // Search serves for one Run.
        return std::move(found_);
    }

  private:
    // A kind that lists every element of its collection knows its row count.
    void ReserveRows() {
        if (rule_.Listed != Test::Always) return;
        found_.Rows.reserve(found_.FoundElements.size());
        // One more than the elements, as entry 0 belongs to no row.
        if (rule_.Indexed) found_.FoundIndex.reserve(found_.FoundElements.size() + 1);
    }

    std::vector<html::Element*> Collection() const {
        html::ElementCollection c = rule_.From == Source::Id
                                        ? doc_.GetElementsByName(rule_.What)
                                        : doc_.GetElementsByTagName(rule_.What);
        return std::move(c.Items());
    }

    bool Listed(const std::vector<html::Element*>& all, size_t i) const {
        html::Element& e = *all[i];
        switch (rule_.Listed) {
            case Test::Always:
                return true;
            case Test::Broken:
                return IsBrokenSentence(all, i, context_);
            case Test::BadEnd:
                return SentenceEndsOutside(ParagraphText(e, context_), SentenceEndChars);
            case Test::BadEndUser:
                return SentenceEndsOutside(ParagraphText(e, context_), context_.ValidEnds);
            case Test::Short:
                return IsShortParagraph(e, context_);
            case Test::Empty:
                // The alignment has to be asked separately, because ParagraphText is empty for a
                // DIV that is not justified too.
                return IsJustified(e) && ParagraphText(e, context_).empty();
            case Test::Dialog: {
                const std::string text = ParagraphText(e, context_);
                // A plain hyphen is the only opening that counts here; other dashes do not make a
                // dialog.
                return !text.empty() && text.front() == '-';
            }
            case Test::Mark:
                return IsHighlightMark(e);
            case Test::NotFound:
                return IsPictureNotFound(e, context_);
            case Test::Web:
                return IsWebPicture(e);
        }
        return false;
    }

    // If the elements at positions 4 and 9 are the first two listed, FoundIndex gains 4 and 9, and
    // Row gets n = 1 with p = 5, then n = 2 with p = 10. The count is taken before the row is
    // added, hence the + 1.
    void Add(const html::Element& e, int32_t position) {
        if (rule_.Indexed) found_.FoundIndex.push_back(position);
        const int n = static_cast<int>(found_.Rows.size()) + 1;
        found_.Rows.push_back(Row(e, n, position + 1));
    }

    std::string Row(const html::Element& e, int n, int p) {
        switch (rule_.Row) {
            case Form::Forty:
                return FortyCharacterRow(e.InnerText());
            case Form::HeadAndTail:
                return HeadAndTailRow(ParagraphText(e, context_));
            case Form::Paragraph:
                return ParagraphText(e, context_);
            case Form::EmptyParagraph:
                return "empty paragraph " + std::to_string(n);
            case Form::TagText:
                return TagRow(e.InnerText());
            case Form::PositionNamed:
                return std::string(rule_.Word) + " " + std::to_string(p);
            case Form::Mark:
                return "Mark " + std::to_string(n) + " " + e.InnerText();
            case Form::Picture:
                return PictureRow(e);
            case Form::PictureSize:
                return PictureSizeRow(e);
            case Form::PictureNotFound: {
                const std::string s = LocalPictureSrc(e);
                return s.empty() ? EmptyImageSrc : s;
            }
            case Form::PictureWeb:
                return Src(e);
        }
        return {};
    }

    static std::string PictureRow(const html::Element& e) {
        const std::string path = core::TrimBlanks(textlib::FileUrlToPath(Src(e)));
        return path.empty() ? EmptyImageSrc : NameAfterLastBackslash(path);
    }

    // Gives a row such as "a.jpg  (html: 100x80)  (real: 200x160)". The html part needs both
    // attributes, and the real part is left out when either measure is not above zero.
    std::string PictureSizeRow(const html::Element& e) {
        const std::string name = PictureRow(e);
        if (name == EmptyImageSrc) return name;
        std::string row = name;
        const std::string width = e.GetAttribute("WIDTH"), height = e.GetAttribute("HEIGHT");
        if (!width.empty() && !height.empty()) row += "  (html: " + width + "x" + height + ")";
        // The file measured is the one of that name in the book's folder, even when the src points
        // to another place.
        const std::pair<float, float> real = RealSize(InBookFolder(name, context_));
        if (real.first > 0 && real.second > 0)
            row += "  (real: " + Number(real.first) + "x" + Number(real.second) + ")";
        return row;
    }

    // Each file is read once per search, however many pictures show it.
    std::pair<float, float> RealSize(const std::string& path) {
        auto it = sizes_.find(path);
        if (it != sizes_.end()) return it->second;
        std::pair<float, float> size{0, 0};
        // A missing file is remembered as 0 by 0, so it is not looked for again in this search.
        if (!FileThere(path)) return sizes_[path] = size;
        // A reader supplied in the context takes the place of the ordinary one. If a reader leaves
        // the measures alone they stay 0 and the row shows no real size.
        if (context_.ReadPictureSize)
            context_.ReadPictureSize(path, size.first, size.second);
        else
            pictures::GetPictureSize(path, size.first, size.second);
        return sizes_[path] = size;
    }

    // 200 takes the whole-number way and gives "200"; 12.5 is first written as "12.500000" and
    // then loses its closing zeros to become "12.5".
    static std::string Number(float v) {
        if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
        std::string s = std::to_string(v);
        while (s.back() == '0') s.pop_back();
        return s;
    }

    // The document, rule and context are held by reference and must outlive the search; a context
    // made within the call, as ElementBrowser::Find makes it, lasts long enough.
    html::Document& doc_;
    const KindRule& rule_;
    const FinderContext& context_;
    FoundElementList found_;
    std::map<std::string, std::pair<float, float>> sizes_;
};

}  // namespace

const std::vector<std::string>& ElementKinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const KindRule& r : KindRules) k.emplace_back(r.Name);
        return k;
    }();
    return kinds;
}

const std::vector<std::string>& ReformatActions() {
    static const std::vector<std::string> actions = {"title",
                                                     "subtitle",
                                                     "paragraph",
                                                     "paragraph (keep styles)",
                                                     "align: center",
                                                     "align: center (keep styles)",
                                                     "delete",
                                                     "unmark",
                                                     "page break before",
                                                     "page break after",
                                                     "user text/tag"};
    return actions;
}

// An unknown kind gives an empty list. The list holds plain pointers to the document's elements,
// so it is of use only as long as these exist.
FoundElementList GetElementsWithBrowser(html::Document& doc, const std::string& kind,
                                        const FinderContext& context) {
    const KindRule* rule = RuleOf(kind);
    if (!rule) return {};
    return Search(doc, *rule, context).Run();
}

void ReadShortLength(const std::string& text, int16_t& shortLength) {
    // strtod reads the number at the front, so "30 px" gives 30, while a text without a number
    // gives 0 and fails the range test below.
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v)) return;
    const double rounded = std::nearbyint(v);  // half to even in the default rounding mode
    // 2.5 becomes 2 and 3.5 becomes 4; 0.5 becomes 0 and is refused. The range has to be tested
    // before the cast, since a larger value does not fit in int16_t, and a refused value leaves
    // the old length standing.
    if (rounded >= 1 && rounded <= 32767) shortLength = static_cast<int16_t>(rounded);
}

// The two italic kinds record positions but are not named in the list. They list every element, so
// a row's number is already its position and both ways lead to the same element.
bool IsIndexedKind(const std::string& kind) {
    for (const char* k : IndexedKinds)
        if (kind == k) return true;
    return false;
}

html::Element* ElementOfRow(const FoundElementList& found, const std::string& kind, int row) {
    if (row < 0) return nullptr;
    int at = row;
    if (IsIndexedKind(kind)) {
        // Row 0 reads entry 1, row 1 entry 2, and so on; a row past the last entry gives no
        // element.
        if (row + 1 >= static_cast<int>(found.FoundIndex.size())) return nullptr;
        at = found.FoundIndex[row + 1];
    }
    if (at < 0 || at >= static_cast<int>(found.FoundElements.size())) return nullptr;
    html::Element* e = found.FoundElements[at];
    // rfind from 0 tests just the beginning, which takes in all four picture kinds.
    if (kind.rfind("pictures", 0) != 0) return e;
    html::Element* parent = e->ParentElement();
    // A picture alone in its DIV stands for the whole paragraph, so the DIV is returned; when
    // there is text beside it, the picture itself is.
    if (parent && parent->Is("DIV") && core::TrimBlanks(parent->InnerText()).empty()) return parent;
    return e;
}

std::string FortyCharacterRow(std::string text) {
    int32_t length = 40;
    return textlib::ShortenTextExact(text, length, true, true);
}

std::string HeadAndTailRow(const std::string& text) {
    // 30 is twice the 15 kept at each end: a text of 29 bytes is shown whole, one of 30 is split.
    if (text.size() < 30) return text;
    std::string head = text, tail = text;
    int32_t length = 15;
    const std::string h = textlib::ShortenTextAtWord(head, length, true, false);
    // Each call gets its own copy of the text and a fresh length, so nothing the first one does to
    // them can reach the second.
    length = 15;
    const std::string t = textlib::ShortenTextTailAtWord(tail, length, true, false);
    return h + " /.../ " + t;
}

std::string TagRow(std::string text) {
    // Line ends become blanks first, so that the collapsing and the trimming deal with them as
    // well.
    core::ReplaceAll(text, "\r\n", " ");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
    return text.empty() ? "   Warning: empty tag" : text;
}

ViewPlace PlaceForKind(const std::string& kind) {
    if (kind.rfind("pictures", 0) == 0 || kind == "tables" || kind == "note block")
        return ViewPlace::TenBelowTop;
    return ViewPlace::Middle;
}

void SelectElementInBook(html::Document& doc, html::Element* element, const std::string& kind) {
    // ElementOfRow may give null, and the element may have left the document since the search; in
    // both cases the selection and the view stay as they are.
    if (!element || !element->IsAttached()) return;
    html::TextRange range = html::GetSelection(&doc).CreateRange();
    if (range.MoveToElementText(element)) {
        // An element with no width would leave nothing to see, so the range is extended by one
        // character.
        if (range.BoundingWidth() == 0) range.MoveEnd("character", 1);
        range.Select();
    }
    // Read back after Select, so the record holds the selection as it now stands. When the range
    // could not be moved to the element, this is the selection that was there before.
    editops::ClickSelection().ClickSelectionRange = html::GetSelection(&doc).CreateRange();
    editops::ClickSelection().ClickSelectionValid = true;
    // Puts the element at the top of the view; both adjustments below start from that position and
    // have to follow it.
    element->ScrollIntoView(true);
    const html::Element* body = doc.Body();
    if (!body) return;
    if (PlaceForKind(kind) == ViewPlace::Middle) {
        // Scrolling back by half the visible height brings the element from the top to the middle:
        // a height of 601 gives 300.5, rounded to 301.
        doc.GetWindow().ScrollBy(0, -static_cast<int>(std::lround(body->ClientHeight() / 2.0)));
    } else {
        // Ten above the present position: a scroll top of 500 becomes 490, which leaves a small
        // margin over the element.
        doc.GetWindow().ScrollTo(0, body->ScrollTop() - 10);
    }
}

}  // namespace navhelp

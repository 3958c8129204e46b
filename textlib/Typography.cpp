#include "textlib/Typography.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextlibMessages.h"

namespace textlib {
namespace {

constexpr char EllipsisChar = '\x85';
constexpr char LeftGuillemetChar = '\xAB', RightGuillemetChar = '\xBB';
constexpr char LeftAngle = '\x8B', RightAngle = '\x9B';

using core::ReplaceAll;

void Squeeze(std::string& text, char c) {
    // The pair search of the string kit: the standard find stops at every
    // single blank of a book.
    if (core::FindFolded(text, std::string(2, c)) != std::string::npos)
        CollapseRepeatedSymbol(text, std::string(1, c), "", true);
}

std::string SeparatorLine() {
    const std::string& line = core::Globals().UnderscoreRule;
    return line.empty() ? std::string(20, '_') : line;
}

// A blank goes before a closing mark and after an opening one; of a run of
// blanks only the one touching the mark goes. One pass, in place.
// A byte at a time: blanks are too many in a book for a search per blank.
// The bytes beside a blank are read as they came (nothing before the read
// position has moved but what was written over with itself).
void RemoveBlanksAroundMarks(std::string& text) {
    static constexpr auto Marks = [] {
        std::array<unsigned char, 256> marks{};  // 1: closing, 2: opening
        for (const char c : std::string_view(".,:;!?)]}")) marks[static_cast<unsigned char>(c)] = 1;
        for (const char c : std::string_view("([{")) marks[static_cast<unsigned char>(c)] = 2;
        return marks;
    }();
    const size_t size = text.size();
    char* data = text.data();
    size_t w = 0;
    for (size_t r = 0; r < size; ++r) {
        const char c = data[r];
        if (c == ' ') {
            const bool afterOpening = r > 0 && Marks[static_cast<unsigned char>(data[r - 1])] == 2;
            const bool beforeClosing =
                r + 1 < size && Marks[static_cast<unsigned char>(data[r + 1])] == 1;
            if (afterOpening || beforeClosing) continue;
        }
        if (w != r) data[w] = c;
        ++w;
    }
    text.resize(w);
}

bool IsWordByte(unsigned char c) {
    return std::isalnum(c) || c >= 0xC0 || c == '&';
}

bool EndsWordOrSentence(unsigned char c) {
    return IsWordByte(c) ||
           std::string_view(".,:;!?\x85").find(static_cast<char>(c)) != std::string_view::npos;
}

// Which way the book's guillemets point. Russian and French books open a
// quotation with "\xAB" and close it with "\xBB"; German ones the other way
// round. A mark that a word follows opens, one that a word or a stop goes
// before closes; the book's own use decides, and French spaced marks,
// which show neither, read as they point in Russian.
struct QuoteMarks {
    char open = LeftGuillemetChar, close = RightGuillemetChar;
    char singleOpen = LeftAngle, singleClose = RightAngle;
};

QuoteMarks QuoteMarksOfBook(std::string_view text) {
    size_t inward = 0, outward = 0;
    for (size_t at = core::FindEitherByte(text, LeftGuillemetChar, RightGuillemetChar);
         at < text.size();
         at = core::FindEitherByte(text, LeftGuillemetChar, RightGuillemetChar, at + 1)) {
        const bool left = text[at] == LeftGuillemetChar;
        const bool wordAfter =
            at + 1 < text.size() && IsWordByte(static_cast<unsigned char>(text[at + 1]));
        const bool wordBefore =
            at > 0 && EndsWordOrSentence(static_cast<unsigned char>(text[at - 1]));
        (left == wordAfter ? outward : inward) += wordAfter;
        (left == wordBefore ? inward : outward) += wordBefore;
    }
    if (inward <= outward) return {};
    return {RightGuillemetChar, LeftGuillemetChar, RightAngle, LeftAngle};
}

// No blank after an opening guillemet nor before a closing one.
void GuillemetSpacing(std::string& text, const QuoteMarks& marks) {
    ReplaceAll(text, std::string(1, marks.open) + " ", std::string(1, marks.open));
    ReplaceAll(text, " " + std::string(1, marks.close), std::string(1, marks.close));
}

// The guillemet rule that German books go without: they write their
// guillemets with the blanks they mean.
void LanguageGuillemetSpacing(std::string& text, const QuoteMarks& marks) {
    if (BookLanguage() == "German" && marks.open == LeftGuillemetChar) return;
    GuillemetSpacing(text, marks);
}

void AngleQuoteSpacing(std::string& text, const QuoteMarks& marks) {
    ReplaceAll(text, std::string(1, marks.singleOpen) + " ", std::string(1, marks.singleOpen));
    ReplaceAll(text, " " + std::string(1, marks.singleClose), std::string(1, marks.singleClose));
}

// A row of ellipses or of dots on a line of its own stands for the lines
// a quotation or a poem leaves out: it keeps its length. Its characters
// are set aside as the markers 2 and 3 while the ellipses elsewhere are
// made one; false when the text holds the markers already.
constexpr char KeptEllipsis = '\x02', KeptDot = '\x03';
constexpr size_t ShortestRowDots = 6;  // an ellipsis counts three

bool IsRowEnd(char c) {
    return c == '\r' || c == '\n' || c == '\x01';
}

void KeepRowAt(std::string& text, size_t from, size_t to) {
    size_t dots = 0;
    for (size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (c != ' ' && c != '.' && c != EllipsisChar) return;
        dots += c == '.' ? 1 : c == EllipsisChar ? 3 : 0;
    }
    if (dots < ShortestRowDots) return;
    for (size_t i = from; i < to; ++i)
        if (text[i] != ' ') text[i] = text[i] == '.' ? KeptDot : KeptEllipsis;
}

bool KeepEllipsisRows(std::string& text) {
    if (core::FindEitherByte(text, KeptEllipsis, KeptDot) < text.size()) return false;
    bool kept = false;
    for (size_t at = core::FindEitherByte(text, '.', EllipsisChar); at < text.size();) {
        size_t from = at, to = at;
        while (from > 0 && !IsRowEnd(text[from - 1])) --from;
        while (to < text.size() && !IsRowEnd(text[to])) ++to;
        KeepRowAt(text, from, to);
        kept = kept || text[at] == KeptDot || text[at] == KeptEllipsis;
        at = core::FindEitherByte(text, '.', EllipsisChar, to);
    }
    return kept;
}

void RestoreEllipsisRows(std::string& text) {
    core::ReplaceByte(text, KeptEllipsis, EllipsisChar);
    core::ReplaceByte(text, KeptDot, '.');
}

// Tags are set aside as the marker 1 while the text between them changes,
// and put back in order afterwards. The tags stay where they were, in the
// text as it came, and are known by their place in it.
class TagShelter {
  public:
    explicit TagShelter(std::string& text) : text_(text) {
        std::erase(text_, '\x01');
        // A text without tags is not copied.
        if (text_.find('<') == std::string::npos) return;
        std::string out;
        winapi::ReserveOnLargePages(out, text_.size());
        size_t copied = 0;
        for (size_t lt = text_.find('<'); lt != std::string::npos; lt = text_.find('<', copied)) {
            const size_t gt = text_.find('>', lt + 1);
            if (gt == std::string::npos) break;
            const char next = lt + 1 < text_.size() ? text_[lt + 1] : '\0';
            const bool tagLike =
                std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!';
            if (!tagLike) {
                out.append(text_, copied, lt + 1 - copied);
                copied = lt + 1;
                continue;
            }
            out.append(text_, copied, lt - copied);
            out += '\x01';
            tags_.push_back({lt, gt + 1 - lt});
            copied = gt + 1;
        }
        out.append(text_, copied, std::string::npos);
        original_.swap(text_);
        text_ = std::move(out);
    }
    ~TagShelter() {
        if (tags_.empty()) return;
        std::string out;
        winapi::ReserveOnLargePages(out, text_.size() + text_.size() / 2);
        size_t next = 0;
        const size_t size = text_.size();
        for (size_t i = 0; i < size;) {
            const void* hit = std::memchr(text_.data() + i, '\x01', size - i);
            const size_t mark =
                hit ? static_cast<size_t>(static_cast<const char*>(hit) - text_.data()) : size;
            out.append(text_, i, mark - i);
            if (mark == size) break;
            if (next < tags_.size()) {
                out.append(original_, tags_[next].first, tags_[next].second);
                ++next;
            } else {
                out += '\x01';
            }
            i = mark + 1;
        }
        text_ = std::move(out);
    }

  private:
    std::string& text_;
    std::string original_;
    std::vector<std::pair<size_t, size_t>> tags_;  // place and length in original_
};

}  // namespace

std::string ReplaceNonStandardSymbols(std::string& text, bool keepNbsp) {
    ShowStatusBusy(StatusText(TextStatus::ReplacingNonStandard));
    ReplaceAll(text, "&lt;", "\x8B");
    ReplaceAll(text, "&gt;", "\x9B");
    if (keepNbsp)
        ReplaceAll(text, "\xA0", "&nbsp;");
    else
        std::replace(text.begin(), text.end(), '\xA0', ' ');
    std::replace(text.begin(), text.end(), '\x96', '-');
    std::replace(text.begin(), text.end(), '\x97', '-');
    std::erase(text, '\xAD');
    ReplaceAll(text, "&#8212;", "-");
    ReplaceAll(text, "&#8216;", "\x91");
    ReplaceAll(text, "&#8217;", "\x92");
    ReplaceAll(text, "&#8220;", "\x93");
    ReplaceAll(text, "&#8221;", "\x94");
    ReplaceAll(text, "--", "-");
    ReplaceAll(text, "==", "-");
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

void FixPunctuationSpacing(std::string& text) {
    Squeeze(text, ' ');
    ReplaceAll(text, std::string(1, EllipsisChar), "...");
    core::ReplaceByte(text, '\\', '/');
    RemoveBlanksAroundMarks(text);
    const QuoteMarks marks = QuoteMarksOfBook(text);
    LanguageGuillemetSpacing(text, marks);
    Squeeze(text, LeftGuillemetChar);
    Squeeze(text, RightGuillemetChar);
    AngleQuoteSpacing(text, marks);
    Squeeze(text, ' ');
}

bool AngleMarksAreBrackets(const std::string& text, int32_t held) {
    if (held <= 0) return false;
    const auto marks = std::count_if(text.begin(), text.end(),
                                     [](char c) { return c == LeftAngle || c == RightAngle; });
    return 2 * static_cast<std::ptrdiff_t>(held) >= marks;
}

void CorrectPunctuation(std::string& text, bool squeeze, bool spacingOnly, bool keepQuotes,
                        bool anglesAreBrackets) {
    const bool garbage = core::Settings().CleanBookGarbageIn != 0;
    if (!squeeze && !spacingOnly && !garbage) return;
    TagShelter shelter(text);
    if (squeeze) Squeeze(text, ' ');
    if (!spacingOnly && !garbage) return;
    const bool rowsKept = !spacingOnly && KeepEllipsisRows(text);
    RemoveBlanksAroundMarks(text);
    if (spacingOnly) return;
    const std::string ellipsis(1, EllipsisChar);
    ReplaceAll(text, "...", ellipsis);
    Squeeze(text, EllipsisChar);
    if (!keepQuotes) Squeeze(text, '"');
    const QuoteMarks marks = QuoteMarksOfBook(text);
    ReplaceAll(text, " \x85", ellipsis);
    GuillemetSpacing(text, marks);
    if (!anglesAreBrackets) AngleQuoteSpacing(text, marks);
    core::ReplaceRowsInTurn(
        text,
        {{"\x85.", ellipsis}, {"\x85..", ellipsis}, {".\x85", ellipsis}, {"..\x85", ellipsis}});
    Squeeze(text, EllipsisChar);
    LanguageGuillemetSpacing(text, marks);
    Squeeze(text, LeftGuillemetChar);
    Squeeze(text, RightGuillemetChar);
    if (!anglesAreBrackets) {
        Squeeze(text, LeftAngle);
        Squeeze(text, RightAngle);
    }
    const std::string separator = SeparatorLine();
    if (text.find("___") != std::string::npos)
        text = core::RegExpReplace(text, "__+_", separator, true);
    if (text.find("---") != std::string::npos)
        text = core::RegExpReplace(text, "--+-", separator, true);
    ReplaceAll(text, "&nbsp;-&nbsp;" + separator, "&nbsp;" + separator);
    if (rowsKept) RestoreEllipsisRows(text);
}

void JoinSpacedChapterWord(std::string& text) {
    static const std::string spaced = core::AnsiText("Г л а в а");
    static const std::string solid = core::AnsiText("Глава");
    if (core::FindText(text, spaced, 1, 1) != 0) text = core::ReplaceText(text, spaced, solid, 1);
}

}  // namespace textlib

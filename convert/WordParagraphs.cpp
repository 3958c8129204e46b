#include "convert/WordParagraphs.h"

#include <algorithm>
#include <optional>

#include "bookdoc/HeadingMarks.h"
#include "convert/WordWorkText.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"
#include "textlib/TitleHeuristics.h"

namespace convert {
namespace {

const std::string Indent(4, '\xA0');
constexpr int32_t OpeningLength = 4000;
constexpr int32_t TitleDistance = 2000;

void RemoveMarks(std::string& text, char from, char to) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [from, to](char c) { return c >= from && c <= to; }),
               text.end());
}

void RemoveBoldMarks(std::string& text) {
    RemoveMarks(text, BoldOpenMark, BoldCloseMark);
}

// A copy without tags, escaped angles decoded first.
std::string DecodedWithoutTags(std::string text) {
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
    return textlib::ReplaceTags(text, "");
}

bool ContainsAny(const std::string& text, const std::vector<std::string>& list) {
    return core::InStrAnyOf(text, list, 1) > 0;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& list) {
    for (const std::string& word : list)
        if (!word.empty() && core::FindText(text.substr(0, word.size()), word, 1, 1) == 1)
            return true;
    return false;
}

bool StartsWithKeyword(const std::string& text) {
    const auto& words = core::KeyWords().SpecialWords;
    for (size_t i = 1; i < words.size(); ++i)
        if (!words[i].empty() && text.rfind(words[i], 0) == 0) return true;
    return false;
}

bool IsTitleStartCode(unsigned char code) {
    return code == 34 || code == 42 || code == 171 || (code >= 48 && code <= 57) ||
           (code >= 65 && code <= 90) || (code >= 192 && code <= 223);
}

bool IsNearOpeningOrFar(int32_t position, int32_t lastTitle) {
    return position <= OpeningLength || position - lastTitle >= TitleDistance;
}

// A paragraph that reads as a heading by its look is a title near the
// book's opening before its first title, or far from the last title; right
// under a title (a letter's addressee under its heading) it is a subtitle,
// also near the opening.
bool IsTitleByItsLook(int32_t position, int32_t lastTitle) {
    return (position <= OpeningLength && lastTitle == 0) || position - lastTitle >= TitleDistance;
}

std::string CentredHeading(const std::string& id, const std::string& color,
                           const std::string& text) {
    return Tag("BR") + Tag("SPAN id=" + id) + Tag("DIV align=center") + Tag("FONT color=" + color) +
           Tag("B") + text + Tag("/B") + Tag("/FONT") + Tag("/DIV") + Tag("/SPAN") + Tag("BR");
}

enum class Outcome { Title, Subtitle, Candidate, SubtitleCandidate, Paragraph };

// Steps of one call: the text being formatted and the pictures moved out.
struct Formatting {
    std::string& text;
    const WordParagraphCall& call;
    TitleTrack& track;
};

void WriteSubtitle(Formatting& f) {
    WordPipeline().AfterSubtitle = true;
    if (IsBlankTitleText(f.text)) {
        f.text = Tag("BR");
        return;
    }
    f.text = CentredHeading("subtitle", core::Settings().SubtitleColor, f.text);
}

void AddContentsEntry(const std::string& title, const std::string& anchor) {
    std::string entry = core::TrimBlanks(title);
    entry.erase(std::remove_if(entry.begin(), entry.end(), IsWorkMark), entry.end());
    entry = DecodedWithoutTags(entry);
    WordPipeline().WordContentsList +=
        "<DIV align=justify><A href=\"#" + anchor + "\">" + entry + "</A></DIV>";
}

void WriteTitle(Formatting& f) {
    const auto& settings = core::Settings();
    auto& state = WordPipeline();
    if (settings.Bookmarks || settings.Contents) {
        ++state.HeadingAnchorCounter;
        const std::string anchor = "fcn__" + std::to_string(state.HeadingAnchorCounter);
        if (settings.Contents) AddContentsEntry(f.text, anchor);
        f.text = Tag("A name=" + anchor) + f.text + Tag("/A");
    }
    RemoveBoldMarks(f.text);
    if (IsBlankTitleText(f.text)) {
        f.text = Tag("BR");
    } else {
        f.text = CentredHeading("title", settings.TitleColor, f.text);
        state.AfterSubtitle = false;
    }
    f.track.LastTitlePosition = f.call.Position;
    ++f.track.TitleCount;
}

std::string JustifiedParagraph(const std::string& text) {
    return "<DIV align=justify>" + Indent + text + "</DIV>";
}

void WriteParagraph(Formatting& f) {
    WordPipeline().AfterSubtitle = false;
    if (f.call.Defer) {
        f.text = ParaOpenMark + f.text + ParaCloseMark;
        return;
    }
    if (textlib::IsEmptyText(f.text, false, true)) {
        f.text = "<BR>";
        return;
    }
    if (f.text.find(LineBreakMark) == std::string::npos) {
        f.text = JustifiedParagraph(f.text);
        return;
    }
    std::string result;
    size_t from = 0;
    for (;;) {
        const size_t mark = f.text.find(LineBreakMark, from);
        const std::string piece =
            f.text.substr(from, mark == std::string::npos ? mark : mark - from);
        if (!textlib::IsEmptyText(piece, false, true)) result += JustifiedParagraph(piece) + "<BR>";
        if (mark == std::string::npos) break;
        from = mark + 1;
    }
    f.text = result;
}

Outcome JudgeCandidate(Formatting& f) {
    if (f.text.size() < 5 && textlib::IsNumberingChar(f.text.substr(0, 1))) return Outcome::Title;
    if (IsNearOpeningOrFar(f.call.Position, f.track.LastTitlePosition) ||
        WordPipeline().AfterSubtitle)
        return ContainsAny(f.text, core::Globals().TitleLineWords) ? Outcome::SubtitleCandidate
                                                                   : Outcome::Title;
    return Outcome::SubtitleCandidate;
}

Outcome JudgeSubtitleCandidate(Formatting& f) {
    return StartsWithAny(f.text, core::Globals().ChapterWords) ? Outcome::Title : Outcome::Subtitle;
}

// A number alone before its note, which no route makes a title.
bool IsNoteNumber(const Formatting& f) {
    std::string plain = textlib::ReplaceTags(f.text, "");
    plain.erase(std::remove_if(plain.begin(), plain.end(), IsWorkMark), plain.end());
    return textlib::IsNumberAlone(core::TrimBlanks(plain)) &&
           textlib::NumbersANote(f.call.Following);
}

// The paragraph's words, marks and tags left out.
std::string PlainWords(const std::string& text) {
    std::string plain = DecodedWithoutTags(text);
    plain.erase(std::remove_if(plain.begin(), plain.end(), IsWorkMark), plain.end());
    return core::TrimBlanks(plain);
}

// The next letter, a part of the book or a postscript opens at `next`, or
// nothing follows.
bool OpensAfterALetter(const std::vector<std::string>& following) {
    if (following.empty()) return true;
    const std::string& next = following.front();
    const std::string squeezed = core::ReplaceText(next, " ", "");
    return textlib::OpensAPartOfTheText(next) || textlib::IsDateLine(next) ||
           squeezed.starts_with("P.S") || squeezed.starts_with("PS.");
}

// A name that signs a letter, which heads nothing: initials, a name under
// a closing line ("Your affectionate sister,"), or a name with a full stop
// where the next letter or a part of the book begins.
bool SignsALetter(const Formatting& f) {
    constexpr size_t ClosingLineMax = 60;
    const std::string plain = PlainWords(f.text);
    if (textlib::IsInitialsLine(plain)) return true;
    if (!textlib::IsNameLine(plain)) return false;
    const std::string& above = f.call.Preceding;
    if (!above.empty() && above.back() == ',' && above.size() < ClosingLineMax) return true;
    return plain.back() == '.' && !above.empty() && OpensAfterALetter(f.call.Following);
}

// A heading its contents list names in the same words stands in the list
// where the paragraph after it is another entry of the list (the first
// chapter after the list's last entry); the chapter's own text follows the
// heading. Unknown without the paragraph after it.
std::optional<bool> StandsInTheList(const Formatting& f) {
    if (f.call.Following.empty()) return std::nullopt;
    const auto next = PatternOfParagraph(f.call.Following.front());
    return next == textlib::PatternLine::Listed || next == textlib::PatternLine::Text;
}

// What the document's own patterns make of the element: a heading of a
// shape it repeats is a title, the name under one its subtitle, a line
// they call text (a contents list's entry, a year alone) a paragraph.
std::optional<Outcome> JudgeByPattern(const Formatting& f) {
    const auto kind = PatternOfParagraph(PlainWords(f.text));
    if (!kind) return std::nullopt;
    switch (*kind) {
        case textlib::PatternLine::Heading:
            return Outcome::Title;
        case textlib::PatternLine::Text:
            if (f.call.ForcedTitle) return std::nullopt;
            return Outcome::Paragraph;
        case textlib::PatternLine::Listed: {
            const auto listed = StandsInTheList(f);
            if (f.call.ForcedTitle || !listed) return std::nullopt;
            return *listed ? Outcome::Paragraph : Outcome::Title;
        }
        default:
            return Outcome::Subtitle;
    }
}

// A page the suite made keeps each heading's kind in its mark: a marked
// element is the heading its mark names, and no other one is a heading
// (a heading element aside, which is one in any document).
std::optional<Outcome> JudgeByMark(Formatting& f) {
    if (!WordPipeline().MarkedHeadings) return std::nullopt;
    const auto kind = bookdoc::TakeHeadingMark(f.text);
    if (!kind) return f.call.ForcedTitle ? std::nullopt : std::optional(Outcome::Paragraph);
    return *kind == bookdoc::HeadingMarkKind::Title ? Outcome::Title : Outcome::Subtitle;
}

// The element is one link and nothing else (escaped in the first pass, a
// tag in the second): an entry of the page's own list of links to its
// chapters, which heads nothing.
bool IsLinkAlone(const std::string& text) {
    std::string t = text;
    t.erase(std::remove_if(t.begin(), t.end(), IsWorkMark), t.end());
    core::ReplaceAll(t, "&lt;", "<");
    core::ReplaceAll(t, "&gt;", ">");
    t = core::TrimBlanks(t);
    const std::string open = "<A href=", close = "</A>";
    return t.starts_with(open) && t.ends_with(close) && t.find(open, 1) == std::string::npos &&
           t.find(close) == t.size() - close.size();
}

// Step 8: what the kind and the words make of the element.
Outcome JudgeByKind(Formatting& f) {
    if (const auto outcome = JudgeByMark(f)) return *outcome;
    if (!f.call.ForcedTitle && IsLinkAlone(f.text)) return Outcome::Paragraph;
    if (const auto outcome = JudgeByPattern(f)) return *outcome;
    if (!f.call.ForcedTitle && IsNoteNumber(f)) return Outcome::Paragraph;
    if (f.call.Kind == WordElementKind::Paragraph && SignsALetter(f)) return Outcome::Paragraph;
    if (f.call.Kind == WordElementKind::Title) {
        if (f.call.ForcedTitle) return Outcome::Title;
        if (f.track.TitleCount == 0 && IsParenthesizedText(f.text)) return Outcome::Subtitle;
        RemoveBoldMarks(f.text);
        return Outcome::Candidate;
    }
    if (core::Settings().WordDetectTitlesByKewords == 0) return Outcome::Paragraph;
    const std::string kind =
        ClassifyByTitleKeywords(f.text, f.track.LastTitlePosition, f.call.Position);
    if (kind == "tit") return Outcome::Candidate;
    if (kind == "sub") return Outcome::SubtitleCandidate;
    return Outcome::Paragraph;
}

void FormatByOutcome(Formatting& f) {
    Outcome outcome = JudgeByKind(f);
    if (outcome == Outcome::Candidate) outcome = JudgeCandidate(f);
    if (outcome == Outcome::SubtitleCandidate) outcome = JudgeSubtitleCandidate(f);
    switch (outcome) {
        case Outcome::Title:
            WriteTitle(f);
            break;
        case Outcome::Subtitle:
            WriteSubtitle(f);
            break;
        default:
            WriteParagraph(f);
            break;
    }
}

// Steps 4 to 7; true when the element is finished by them.
bool FormatPicturesAndBlanks(Formatting& f, std::string& appendix) {
    if (f.text.find("&lt;IMG") != std::string::npos) {
        if (f.text.find("&lt;A") == std::string::npos &&
            textlib::IsEmptyWordText(DecodedWithoutTags(f.text))) {
            f.text = Tag("DIV align=center") + f.text + Tag("/DIV");
            return true;
        }
        MovePicturesToAppendix(f.text, appendix);
    }
    if (textlib::IsEmptyWordText(f.text)) {
        f.text = Tag("BR");
        return true;
    }
    BalanceEscapedLinks(f.text);
    if (f.call.Kind == WordElementKind::Title && !f.call.ForcedTitle &&
        ContainsAny(f.text, core::Globals().JunkLineWords)) {
        f.text = ParaOpenMark + f.text + ParaCloseMark;
        WordPipeline().AfterSubtitle = false;
        return true;
    }
    return false;
}

}  // namespace

void FormatWordParagraph(std::string& text, const WordParagraphCall& call, TitleTrack& track) {
    if (text.empty()) return;
    if (call.Kind == WordElementKind::Title) text = textlib::ReplaceTags(text, "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
    Formatting f{text, call, track};
    std::string appendix;
    // The pictures moved out stay with the element whatever it becomes.
    if (!FormatPicturesAndBlanks(f, appendix)) FormatByOutcome(f);
    text += appendix;
}

std::string ClassifyByTitleKeywords(const std::string& text, int32_t lastTitlePosition,
                                    int32_t position) {
    if (static_cast<int32_t>(text.size()) > core::Settings().MaxWordTitleLength) return "";
    std::string s = textlib::ReplaceTags(text, "");
    s.erase(std::remove_if(s.begin(), s.end(), IsWorkMark), s.end());
    const size_t n = s.size();
    if (n == 0 || ContainsAny(s, core::Globals().JunkLineWords)) return "";
    if (s.front() == '-' || s.back() == ':' || s.back() == ';') return "";
    bool candidate = n < 5 && s.front() >= '1' && s.front() <= '9';
    if (!candidate && n < 21 && (s.rfind("***", 0) == 0 || s.rfind("* * *", 0) == 0)) return "sub";
    if (!candidate && n < 21) candidate = std::count(s.begin(), s.end(), '*') > 2;
    if (!candidate && n < 40 && core::KeyWords().SpecialWordsLoaded)
        candidate = StartsWithKeyword(s);
    if (!candidate) {
        if (n > 80 || core::UpperInCodePage(s, winapi::AnsiCodePage) != s) return "";
        if (!IsTitleStartCode(static_cast<unsigned char>(s.front()))) return "";
    }
    if (IsTitleByItsLook(position, lastTitlePosition))
        return ContainsAny(s, core::Globals().TitleLineWords) ? "sub" : "tit";
    return "sub";
}

bool IsBlankTitleText(const std::string& text) {
    if (text.find("&lt;IMG") != std::string::npos) return false;
    std::string copy = text;
    copy.erase(std::remove_if(copy.begin(), copy.end(),
                              [](char c) { return c == '\xA0' || (c >= 20 && c <= 25); }),
               copy.end());
    return textlib::IsEmptyText(DecodedWithoutTags(copy), false, true);
}

bool IsParenthesizedText(const std::string& text) {
    std::string copy = core::ReplaceText(text, "&nbsp;", "");
    copy.erase(std::remove_if(copy.begin(), copy.end(),
                              [](char c) { return c == '\xA0' || (c >= 20 && c <= 25); }),
               copy.end());
    copy = DecodedWithoutTags(copy);
    textlib::CollapseRepeatedSymbol(copy, " ", "", true);
    copy = core::TrimBlanks(copy);
    return !textlib::IsEmptyText(copy, false, true) && copy.front() == '(' && copy.back() == ')';
}

void BalanceEscapedLinks(std::string& text) {
    const std::string end = "&lt;/A&gt;";
    const size_t first = text.find("&lt;A");
    if (first == std::string::npos) {
        if (text.find("&lt;/A") != std::string::npos) core::ReplaceAll(text, end, "");
        return;
    }
    if (core::CountOccurrencesByInStr(text, "&lt;A", true) ==
        core::CountOccurrencesByInStr(text, "&lt;/A", true))
        return;
    core::ReplaceAll(text, end, "");
    const size_t start = text.find("&lt;A");
    const size_t last = text.rfind("&gt;");
    if (last == std::string::npos || last < start) return;
    text.insert(last + 4, end);
}

void MovePicturesToAppendix(std::string& text, std::string& appendix) {
    for (;;) {
        const size_t at = text.find("&lt;IMG");
        if (at == std::string::npos) return;
        const size_t gt = text.find("&gt;", at);
        if (gt == std::string::npos) return;
        const std::string picture = text.substr(at, gt + 4 - at);
        appendix = Tag("DIV align=center") + picture + Tag("/DIV") + appendix;
        text.erase(at, picture.size());
    }
}

}  // namespace convert

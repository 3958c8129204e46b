/*
 * Turns the processor's HTML into plain paragraphs, headings, tables and work-text marks, and
 * separately recovers the lines of a plain text the processor had opened. CleanWordHtmlMarkup
 * sends one string through a fixed chain of in-place steps, and many of them rely on what earlier
 * ones removed: the head is analysed before it is cut, and classed spans become tags before the
 * span tags go. The class lists, the LIT flag and the bracket count are shared through
 * WordPipeline(); core::Settings() holds the switches. PreformattedBookText stands outside that
 * chain and leaves its input unchanged.
 */
#include "convert/WordHtmlCleaning.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "bookdoc/OwnBookHost.h"
#include "convert/ConvertMessages.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/TextHelpers.h"
#include "convert/WordHtmlHead.h"
#include "convert/WordWorkText.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/regexp/RegExp.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

// Both are single bytes of a Windows code page, so the steps below work on bytes and not on UTF-8
// sequences.
const std::string Ellipsis = "\x85";
const std::string Nbsp = "\xA0";
// Caps for the block removal and the table flattening. When a table passes the nesting cap,
// TableBlockEnd gives up, and FlattenHtmlTables leaves that table and those after it as they are.
constexpr int16_t MaxBlocks = 500;
constexpr int16_t MaxNesting = 200;

// One whole-text step: a regular expression (case-sensitive) or a plain
// replacement.
struct Step {
    bool Regex;
    const char* Find;
    std::string With;
};

void Run(std::string& text, const Step& step) {
    if (step.Regex)
        core::RegExpReplaceInPlace(text, step.Find, step.With, true);
    else
        core::ReplaceAll(text, step.Find, step.With);
}

// The plain steps between two expressions go as one table.
void RunAll(std::string& text, std::initializer_list<Step> steps) {
    // Plain rows wait here and are flushed before each expression, so the steps act in the order
    // written although they are batched. For plain A, expression B, plain C, A is done before B
    // sees the text, and C comes after it.
    std::vector<core::ReplaceRow> plain;
    for (const Step& step : steps) {
        if (!step.Regex) {
            plain.push_back({step.Find, step.With});
            continue;
        }
        core::ReplaceRowsInTurn(text, plain);
        plain.clear();
        Run(text, step);
    }
    // Rows that follow the last expression are still waiting at this point; without this call they
    // would be dropped.
    core::ReplaceRowsInTurn(text, plain);
}

bool IsLit() {
    return WordPipeline().LitSource;
}

void NormaliseLineEnds(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatUnusedTags));
    // Blanks go first, so that a line holding only blanks becomes an empty one before the line
    // ends are squeezed: "a \r\n \r\nb" turns into "a\r\n\r\nb" and then into "a\r\nb".
    Squeeze(text, " ");
    core::ReplaceAll(text, " " + CrLf, CrLf);
    Squeeze(text, CrLf);
}

void RemoveHeadAndBlocks(std::string& text) {
    // AnalyseWordHtmlHead must have read the head by now, since the style rules and document
    // properties in it are gone after this line.
    core::RemoveSpansBetween(text, "<head", "</head>", true);
    text = core::RegExpReplace(text, "<![^>]*>", "", true);
    textlib::RemoveTagBlocks(text, "<form", "</form>", true, MaxBlocks, MaxNesting, false);
    textlib::RemoveTagBlocks(text, "<script", "</script>", true, MaxBlocks, MaxNesting, false);
}

void PreformattedAsParagraphs(std::string& text) {
    if (text.find("<pre") == std::string::npos) return;
    // A start tag broken right after its name is joined again, because the count below looks for
    // "<pre style" with a blank.
    core::ReplaceAll(text, "<pre" + CrLf, "<pre ");
    core::ReplaceAll(text, "<pre " + CrLf, "<pre ");
    // With 20 or fewer styled elements they keep their tags. From 21 on, the document is taken as
    // preformatted throughout and its lines become paragraphs; cutting "<pre" to "<p" keeps the
    // attributes, so "<pre style=x>" becomes "<p style=x>".
    if (core::CountOccurrencesByInStr(text, "<pre style", true) < 21) return;
    RunAll(text, {{false, "<pre", "<p"}, {false, "</pre", "</p"}});
}

void RemoveDocumentFrame(std::string& text) {
    // The last row puts the whole text on one line. Later steps need that: a tag split as
    // "<span\r\nclass=x>" would not match the span pattern, which is written with a blank.
    RunAll(text, {{true, "<html[^>]*>", ""},
                  {true, "</html[^>]*>", ""},
                  {true, "<body[^>]*>", ""},
                  {false, "</body>", ""},
                  {true, "<div[^>]*>", ""},
                  {false, "</div>", ""},
                  {true, "<style[^>]*>", ""},
                  {false, "</style>", ""},
                  {false, "\r\n", " "}});
}

void SpanClassesToStyles(std::string& text, const std::vector<std::string>& classes,
                         const std::string& tag) {
    const std::string lead = IsLit() ? " " : "";
    const std::string with = lead + "<" + tag + ">$1</" + tag + ">";
    // Slot 0 is not read, and an empty slot is passed over because it would give a pattern for a
    // span without a class name. With class S1 and tag "b", "<span class=S1>word</span>" becomes
    // "<b>word</b>", which StylesToMarks later turns into marks. This has to happen before
    // RemoveWrappers strips the spans.
    for (size_t i = 1; i < classes.size(); ++i) {
        if (classes[i].empty()) continue;
        // The name comes from the document: it is matched as it is written.
        const std::string pattern =
            "<span class=" + regexp::Escape(classes[i]) + ">(.*?|\\n)</span>";
        text = core::RegExpReplace(text, pattern, with, true);
    }
}

void ListItemsAsParagraphs(std::string& text, const char* open, const char* close,
                           const char* openPattern, const char* closePattern) {
    // Items are converted only when start and end tags balance; otherwise the new paragraphs would
    // be left open or closed twice, so the tags stay as they are.
    if (core::CountOccurrencesByInStr(text, open, true) !=
        core::CountOccurrencesByInStr(text, close, true))
        return;
    RunAll(text, {{true, openPattern, "<p>"}, {true, closePattern, "</p>"}});
}

void RemoveWrappers(std::string& text) {
    // Tags whose names begin with "b" or "i" have to be gone before StylesToMarks, whose patterns
    // match on the first letter: "<b[^>]*>" would take "<big>" or "<blockquote>" for bold, and
    // "<i[^>]*>" would take "<ins>" for italic. Rules become "<br>" here and so end as line break
    // marks.
    RunAll(text, {{true, "<span[^>]*>", ""},
                  {false, "</span>", ""},
                  {true, "<v:[^>]*>", ""},
                  {true, "</v:[^>]*>", ""},
                  {true, "<ol[^>]*>", ""},
                  {true, "</ol[^>]*>", ""},
                  {true, "<ul[^>]*>", ""},
                  {true, "</ul[^>]*>", ""},
                  {true, "<dl[^>]*>", ""},
                  {true, "</dl[^>]*>", ""}});
    ListItemsAsParagraphs(text, "<li", "</li", "<li[^>]*>", "</li[^>]*>");
    ListItemsAsParagraphs(text, "<dt", "</dt", "<dt[^>]*>", "</dt[^>]*>");
    RunAll(text, {{true, "<blockquote[^>]*>", "<p>"},
                  {false, "</blockquote>", "</p>"},
                  {true, "<address[^>]*>", "<p>"},
                  {false, "</address>", "</p>"},
                  {true, "<hr[^>]*>", "<br>"},
                  {true, "<pb[^>]*>", ""},
                  {true, "<ins[^>]*>", ""},
                  {false, "</ins>", ""},
                  {true, "<big[^>]*>", ""},
                  {false, "</big>", ""},
                  {true, "<small[^>]*>", ""},
                  {false, "</small>", ""},
                  {true, "<cite[^>]*>", ""},
                  {false, "</cite>", ""}});
}

void ApplyRemovalSettings(std::string& text) {
    const auto& settings = core::Settings();
    if (settings.RemoveBookmarksIn == 1)
        RunAll(text, {{true, "<a[^>]*>", ""}, {false, "</a>", ""}});
    if (settings.RemovePicturesIn == 1) Run(text, {true, "<img[^>]*>", ""});
    // Removal wins when both table settings are on. With neither on, the tables stay in the text
    // for the stages that follow.
    if (settings.RemoveTables == 1)
        textlib::RemoveTagBlocks(text, "<table", "</table>", true, MaxBlocks, MaxNesting, false);
    else if (settings.ConvertTablesToHtml == 1)
        FlattenHtmlTables(text, false, MaxBlocks, MaxNesting);
}

void RemoveControlCharacters(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatBadSymbols));
    // This must run before the ampersand mark is put in: the mark is itself a control code (26)
    // and would be erased. A stray one from the document has to go too, or RestoreTextAmpersands
    // would turn it into "&".
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) {
                                  // Without the cast, letters from 0x80 up could be negative where
                                  // char is signed, would count as below 32 and would be erased.
                                  const auto code = static_cast<unsigned char>(c);
                                  return code < 32 && code != 9 && code != 10 && code != 13;
                              }),
               text.end());
    const std::string ampersand(1, TextAmpersandMark);
    // Counted before the replacement below, after which the two entities can no longer be found.
    // The number is added to the total already held.
    WordPipeline().HeldBrackets +=
        core::CountSubstring(text, "&lt;", true) + core::CountSubstring(text, "&gt;", true);
    // The ampersand comes first so that escaped text is not decoded twice: "&amp;lt;" becomes the
    // mark followed by "lt;", which the "&lt;" row no longer matches.
    RunAll(text, {{false, "&amp;", ampersand},
                  {false, "&#38;", ampersand},
                  {false, "&shy;", ""},
                  {false, "\xAD", ""},
                  {false, "&lt;", std::string(1, LiteralLessThan)},
                  {false, "&gt;", std::string(1, LiteralGreaterThan)}});
}

void StylesToMarks(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatSavingStyles));
    const std::string br(1, LineBreakMark), bo(1, BoldOpenMark), bc(1, BoldCloseMark);
    const std::string io(1, ItalicOpenMark), ic(1, ItalicCloseMark);
    // Pictures are renamed for the time being because "<i[^>]*>" would also match "<img ...>"; the
    // last row gives them their name back. For the same reason line breaks are handled before
    // bold, since "<b[^>]*>" matches "<br>" as well.
    RunAll(text, {{false, "<img", "<pmg"},
                  {true, "<br[^>]*>", br},
                  {true, "</br[^>]*>", br},
                  {true, "<b[^>]*>", bo},
                  {true, "<strong[^>]*>", bo},
                  {true, "</b[^>]*>", bc},
                  {true, "</strong[^>]*>", bc},
                  {true, "<i[^>]*>", io},
                  {true, "<em[^>]*>", io},
                  {true, "</i[^>]*>", ic},
                  {true, "</em[^>]*>", ic},
                  {false, "<hi>", io},
                  {false, "</hi>", ic},
                  {false, "<pmg", "<img"}});
}

const std::string PreOpen = "<pre>", PreClose = "</pre>";

// The line a preformatted element holds, without the processor's empty o:p.
std::string PreformattedLine(std::string_view content) {
    std::string line(content);
    for (const char* part : {"<o:p>", "</o:p>"}) core::ReplaceAll(line, part, "");
    return line;
}

bool IsEmptyPreformattedLine(const std::string& line) {
    std::string rest = line;
    for (const char* blank : {"&nbsp;", "&#160;", "\xA0"}) core::ReplaceAll(rest, blank, " ");
    return core::TrimBlanks(rest).empty();
}

// The processor writes each line of a preformatted passage as an element of
// its own: the lines between two empty ones become one element that keeps
// them as lines. An empty line stays as it was.
void JoinPreformattedLines(std::string& text) {
    if (text.find(PreOpen) == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    const std::string br(1, LineBreakMark);
    std::string lines;
    size_t copied = 0;
    // Writes the collected lines as one element with the preformatted mark in front, and does
    // nothing when no line is waiting. It has to be called before any other text is copied to
    // `out`, or the passage would land behind that text.
    auto flush = [&] {
        if (!lines.empty()) out += PreOpen + PreformattedMark + lines + PreClose;
        lines.clear();
    };
    for (size_t open = text.find(PreOpen); open != std::string::npos;
         open = text.find(PreOpen, copied)) {
        const size_t close = text.find(PreClose, open);
        // An element without an end tag stops the joining; the tail copy after the loop then
        // carries it over unchanged.
        if (close == std::string::npos) break;
        // Only blanks lie between this element and the last one, so the passage goes on and those
        // blanks are dropped. Any other text ends the passage and is copied.
        const bool adjoining =
            core::TrimBlanks(std::string_view(text).substr(copied, open - copied)).empty();
        if (!adjoining) {
            flush();
            out.append(text, copied, open - copied);
        }
        const size_t end = close + PreClose.size();
        const std::string line = PreformattedLine(
            std::string_view(text).substr(open + PreOpen.size(), close - open - PreOpen.size()));
        if (IsEmptyPreformattedLine(line)) {
            flush();
            out.append(text, open, end - open);
        } else {
            lines += (lines.empty() ? "" : br) + line;
        }
        copied = end;
    }
    flush();
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

void EmptyParagraphsAndPreformatted(std::string& text) {
    JoinPreformattedLines(text);
    const std::string br(1, LineBreakMark);
    // An empty paragraph "<p><o:p></o:p></p>" becomes "<p></p><p>", a line break mark and "</p>",
    // so the gap it made survives as a break of its own.
    if (IsLit() || core::Settings().WordHtmlKeepAllBreaks == 1)
        Run(text, {false, "<o:p></o:p></p>", "</p><p>" + br + "</p>"});
    // The count is taken after the joining, so a passage merged into one element counts once,
    // however many lines it holds.
    if (core::CountSubstring(text, "<pre>", false) >= 10)
        RunAll(text,
               {{false, "<pre>", "<p>"}, {false, "</pre>", "</p>"}, {false, "<o:p></o:p>", br}});
    else
        // The processor writes every line of a preformatted passage as an
        // element of its own; without their tags a short passage's lines
        // would run together into the text around them.
        RunAll(text, {{true, "<pre>(.*?)</pre>", "<p>$1</p>"},
                      {false, "<pre>", ""},
                      {false, "</pre>", ""},
                      {false, "<o:p>", ""},
                      {false, "</o:p>", ""}});
    RunAll(text, {{false, "&nbsp;", Nbsp}, {false, "&#160;", Nbsp}});
    Squeeze(text, Nbsp);
    core::ReplaceAll(text, CrLf, " ");
}

void ReplaceEntities(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatEntities));
    textlib::ReplaceHtmlEntities(text);
    textlib::BookCharset() = textlib::CharsetNameToWinName(textlib::GetLanguageCharsetName());
    // Only runs shaped like an entity go, but not the references of the
    // letters the code page lacks; a marked ampersand is text.
    RemoveEntityRuns(text);
    // Put in after RemoveEntityRuns, which could otherwise take these "&lt;" and "&gt;" for
    // leftovers. "</a[^>]*>" would match "</address>" too, but RemoveWrappers has already made
    // that a paragraph end.
    RunAll(text, {{true, "</a[^>]*>", "&lt;/A&gt;"},
                  {false, "<sub>", "&lt;SUB&gt;"},
                  {false, "</sub>", "&lt;/SUB&gt;"},
                  {false, "<sup>", "&lt;SUP&gt;"},
                  {false, "</sup>", "&lt;/SUP&gt;"},
                  {false, "<u>", "&lt;U&gt;"},
                  {false, "</u>", "&lt;/U&gt;"}});
    // The rule file runs once tags are marks and entities are resolved, so its rules have to be
    // written for that form of the text.
    bookdoc::CleanUpRules()->ApplyCleanUpFile(core::Settings().CleanerInBeforeFile, text, -1, true,
                                              "");
}

void NormaliseSymbols(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatNonStandard));
    // The order of the dot rows decides the result: "..." first becomes the ellipsis and one dot
    // through the ".." row, and the "\x85." row then takes in that last dot. Two dots alone also
    // end as an ellipsis.
    RunAll(text, {{false, "\xAD", ""},
                  {false, "&shy;", ""},
                  {false, "\x96", "-"},
                  {false, "\x97", "-"},
                  {false, "--", "-"},
                  {false, "==", "-"},
                  {false, "\t", " "},
                  {false, "..", Ellipsis},
                  {false, "...", Ellipsis},
                  {false, "\x85.", Ellipsis},
                  {false, "\x85 .", Ellipsis}});
    Squeeze(text, Ellipsis);
    Squeeze(text, " ");
    text = core::TrimBlanks(text);
    textlib::RemoveBlanksBetweenTags(text, false, true);
    // No-break spaces become plain blanks only now, which can put two blanks side by side, so
    // squeezing and trimming are done a second time.
    core::ReplaceAll(text, Nbsp, " ");
    Squeeze(text, " ");
    text = core::TrimBlanks(text);
    // "<h[^>]*>" matches every tag that starts with "h". It finds the headings because "<html",
    // "<head", "<hr" and "<hi>" were dealt with in earlier steps. The heading level is lost here.
    RunAll(text, {{true, "<h[^>]*>", "<h>"}, {true, "</h[^>]*>", "</h>"}});
}

// The end of the table block that starts at `start`, nested tables followed;
// npos when it is not closed or nests too deep.
size_t TableBlockEnd(const std::string& text, size_t start, bool exact, int32_t maxNesting) {
    const auto find = [&](const char* what, size_t from) {
        return exact ? text.find(what, from) : core::FindNoCaseAscii(text, what, from);
    };
    size_t end = find("</table>", start);
    if (end == std::string::npos) return end;
    // Each inner start tag found before the current end moves that end to the next "</table>". In
    // "<table><table></table></table>" the end is first 14; the inner tag at 7 moves it to 22; no
    // further start tag follows, so the result is 22 + 8 = 30, just past the outer end tag.
    size_t search = start + 1;
    for (int32_t depth = 0;; ++depth) {
        core::ShowStatusBusy(Msg(MsgId::ConvertingTables) + std::to_string(depth + 1));
        if (depth > maxNesting) return std::string::npos;
        const size_t inner = find("<table", search);
        if (inner == std::string::npos || inner >= end) return end + 8;
        end = find("</table>", end + 1);
        if (end == std::string::npos) return end;
        search = inner + 1;
    }
}

}  // namespace

void FlattenHtmlTables(std::string& text, bool exact, int32_t maxTables, int32_t maxNesting) {
    if (text.find("<table") == std::string::npos) return;
    core::ShowStatusBusy(Msg(MsgId::TablesReplacements));
    for (const char* name :
         {"tbody", "thead", "tfoot", "caption", "colgroup", "col", "tr", "td", "th"}) {
        text = core::RegExpReplace(text, std::string("<") + name + "[^>]*>", "", true);
        core::ReplaceAll(text, std::string("</") + name + ">", "");
    }
    // Each turn replaces one outermost table with its text and searches again from the start. A
    // table without a proper end stops the work, and the rest of the text stays as it is.
    for (int32_t turn = 0; turn <= maxTables; ++turn) {
        const size_t start = exact ? text.find("<table") : core::FindNoCaseAscii(text, "<table");
        if (start == std::string::npos) return;
        const size_t end = TableBlockEnd(text, start, exact, maxNesting);
        if (end == std::string::npos) return;
        std::string block = text.substr(start, end - start);
        block = core::RegExpReplace(block, "<table[^>]*>", "", true);
        core::ReplaceAll(block, "</table>", "");
        core::ReplaceAll(block, "&nbsp;", " ");
        core::ReplaceAll(block, Nbsp, " ");
        Squeeze(block, " ");
        text.replace(start, end - start, core::TrimBlanks(block));
    }
}

void CleanWordHtmlMarkup(std::string& text) {
    core::ShowStatusBusy(Msg(MsgId::FormatGettingStyles));
    AnalyseWordHtmlHead(text);
    NormaliseLineEnds(text);
    RemoveHeadAndBlocks(text);
    PreformattedAsParagraphs(text);
    RemoveDocumentFrame(text);
    SpanClassesToStyles(text, WordPipeline().BoldClassList, "b");
    SpanClassesToStyles(text, WordPipeline().ItalicClassList, "i");
    RemoveWrappers(text);
    ApplyRemovalSettings(text);
    RemoveControlCharacters(text);
    StylesToMarks(text);
    EmptyParagraphsAndPreformatted(text);
    ReplaceEntities(text);
    NormaliseSymbols(text);
}

namespace {

// A plain text the processor opened has more lines than this.
constexpr size_t FewestPreformattedBookLines = 100;

// The element whose start tag begins at `lt` ("p", "pre", "h1" to "h6"),
// or "" when it is none of them.
std::string BlockElementName(const std::string& html, size_t lt) {
    // An end tag gives "" because "/" is no letter or digit, and "<param>" gives "" because the
    // whole name is compared. The name comes back in lower case.
    size_t end = lt + 1;
    while (end < html.size() && std::isalnum(static_cast<unsigned char>(html[end]))) ++end;
    const std::string name = core::LowerAscii(html.substr(lt + 1, end - lt - 1));
    if (end >= html.size() || (html[end] != '>' && html[end] != ' ')) return "";
    const bool heading = name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
    return name == "p" || name == "pre" || heading ? name : "";
}

// The text built so far, with the counts of preformatted lines and of other non-empty elements
// that PreformattedBookText weighs at the end.
struct BlockLines {
    std::string text;
    size_t preformatted = 0, other = 0;
};

void AddBlockLine(BlockLines& lines, const std::string& name, std::string_view content) {
    if (name != "pre") {
        const std::string plain = core::TrimBlanks(textlib::ReplaceTags(content, " "));
        if (plain.empty()) return;
        ++lines.other;
        // The text before it already ends its line, so the leading break makes a blank line in
        // front, and the second break at the end makes one behind.
        lines.text += CrLf + plain + CrLf + CrLf;
        return;
    }
    // Empty lines count as well and add a bare line end: elements with "a", "&nbsp;" and "b" give
    // "a\r\n\r\nb\r\n".
    ++lines.preformatted;
    const std::string line = PreformattedLine(content);
    if (!IsEmptyPreformattedLine(line)) lines.text += textlib::ReplaceTags(line, "");
    lines.text += CrLf;
}

// A text whose every line the processor followed by an empty one: each
// run of empty lines between two lines of text is then odd, one for the
// line's own end and two for each blank line of the text. True when all
// but a few are.
bool EveryLineDoubled(const std::vector<std::string_view>& lines) {
    size_t gaps = 0, odd = 0, run = 0;
    bool text = false;
    for (std::string_view line : lines) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            ++run;
            continue;
        }
        // Only gaps between two lines of text are judged, so empty lines before the first one do
        // not count. Two lines with nothing between them make a gap with an even run of 0.
        if (text) {
            ++gaps;
            odd += run % 2;
        }
        text = true;
        run = 0;
    }
    // At least 100 gaps are needed, and 95 in 100 must be odd: with 100 gaps, 95 odd ones give
    // 1900 >= 1900 and pass, while 94 give 1880 and fail.
    return gaps >= FewestPreformattedBookLines && 20 * odd >= 19 * gaps;
}

// The text with the empty line after each of its lines taken out again.
std::string UndoubledLines(const std::string& text) {
    std::vector<std::string_view> lines;
    // A text that ends in a line end yields one last empty view. The views point into `text`,
    // which must stay unchanged while they are used.
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find(CrLf, at), text.size());
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end + CrLf.size();
    }
    if (!EveryLineDoubled(lines)) return text;
    std::string out;
    out.reserve(text.size());
    size_t run = 0;
    for (std::string_view line : lines) {
        // A run of 1 empty line leaves none, 3 leave one and 5 leave two.
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            // Every second empty line was the text's own blank line.
            if (++run % 2 == 0) out += CrLf;
            continue;
        }
        run = 0;
        out.append(line);
        out += CrLf;
    }
    return out;
}

}  // namespace

std::string PreformattedBookText(const std::string& html) {
    // A quick count that spares most documents the full scan; the exact count follows after the
    // loop.
    if (core::CountSubstring(html, PreOpen, false) <
        static_cast<int32_t>(FewestPreformattedBookLines))
        return "";
    BlockLines lines;
    lines.text.reserve(html.size());
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        const std::string name = BlockElementName(html, lt);
        if (name.empty()) continue;
        const size_t open = html.find('>', lt);
        const size_t close = core::FindNoCaseAscii(html, "</" + name + ">", open);
        if (open == std::string::npos || close == std::string::npos) break;
        AddBlockLine(lines, name, std::string_view(html).substr(open + 1, close - open - 1));
        // The search goes on behind the "<" of the end tag, so elements nested in this one are not
        // counted again.
        lt = close;
    }
    // 100 preformatted lines allow 10 other elements with text; with 11 the test is 110 > 100, and
    // the document is turned down.
    if (lines.preformatted < FewestPreformattedBookLines || lines.other * 10 > lines.preformatted)
        return "";
    return UndoubledLines(lines.text);
}

void RestoreTextAmpersands(std::string& text) {
    // One byte replaces one byte, so length and positions in the text stay the same.
    std::replace(text.begin(), text.end(), TextAmpersandMark, '&');
}

}  // namespace convert

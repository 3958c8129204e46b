/*
 * Runs find-and-replace rules over whole nodes of the view, keeps them in rule files and builds
 * the page of their table. A cleaning run turns the scope into a range, the range into first and
 * last node, and those nodes' markup into one string. Every enabled rule then works on what the
 * rules before it left. While they run, the book's own brackets travel as one-byte marks, which
 * keeps them apart from the brackets of the view's elements. Only at the end is the string painted
 * again and put back in the view.
 */
#include "kyr/CleanUpRules.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "cleaner/EscapeCodes.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace kyr {

const char* const CleanWholeBook = "whole book";
const char* const CleanSelectedFragment = "selected fragment";
const char* const CleanFromCursorDown = "from cursor down";
const char* const CleanFromCursorUp = "from cursor up";

namespace {

// These marks stand for the book's own brackets, written as entities in the view's markup. Being
// single bytes, they can be searched for like any other character.
const char LtMark = '\x01', GtMark = '\x02';

// Run on the book and on every rule before marks are put in, since a stray control character would
// otherwise come out as a bracket when the marks are turned back.
void DropMarks(std::string& s) {
    core::ReplaceAll(s, std::string(1, LtMark), "");
    core::ReplaceAll(s, std::string(1, GtMark), "");
}

// A null window only silences the messages, so rules can run without an editor window.
void Status(EditorWindow* window, const std::string& text) {
    if (window) window->SetMessage(text);
}

using PieceReplace = std::function<std::string(const std::string&)>;

// The replacement over the whole markup when the rule writes the markup's
// brackets (it is meant for tags); otherwise over the book's text alone, each
// stretch between two tags apart: a word of the text that is also a tag's
// name, an attribute's or the view's own markup changes only in the text.
void ReplaceWhere(std::string& m, bool namesMarkup, const PieceReplace& replace) {
    // The markup goes through in one call, so a match may begin in the text and end inside a tag.
    if (namesMarkup) {
        m = replace(m);
        return;
    }
    // With "a" replaced by "x", the text a, LtMark, b, GtMark, a becomes x, LtMark, b, GtMark, x:
    // the two outer pieces go through the replacement and the tag is copied between them. A match
    // can't reach across a tag.
    std::string out;
    out.reserve(m.size());
    for (size_t i = 0; i < m.size();) {
        const size_t tag = m.find_first_of(std::string("<") + LtMark, i);
        out += replace(m.substr(i, tag == std::string::npos ? tag : tag - i));
        if (tag == std::string::npos) break;
        // The opening character decides which closing one counts, so a view element inside one of
        // the book's tags does not end that tag early. When nothing closes it, the rest of the
        // markup is copied unchanged and the loop ends.
        const size_t end = m.find(m[tag] == '<' ? '>' : GtMark, tag);
        out.append(m, tag, end == std::string::npos ? end : end + 1 - tag);
        i = end == std::string::npos ? m.size() : end + 1;
    }
    m.swap(out);
}

// The rule is taken by value because its texts are rewritten here, while the caller's row must
// keep what the user typed.
void ApplyRule(std::string& m, CleanUpRule rule, EditorWindow* window) {
    // A rule's own placeholder characters would match the markup's brackets.
    DropMarks(rule.Find);
    DropMarks(rule.Replace);
    // Tested again after the marks are dropped, as a find text made of nothing else is empty by
    // now.
    if (rule.Find.empty()) return;
    std::string& f = rule.Find;
    std::string& t = rule.Replace;
    // Must be read before ConvertRuleBrackets, which leaves no bracket in the find text to look
    // for.
    const bool namesMarkup = f.find_first_of("<>") != std::string::npos;
    if (rule.RegExp) {
        Status(window, Say(KyrText::UserCleanUpRegExp, f, t));
        // Only the replacement is decoded here; the pattern keeps its escapes for the regular
        // expression engine.
        cleaner::DecodeUniCodes(t);
        ConvertRuleBrackets(f, t, true);
        ReplaceWhere(m, namesMarkup, [&](const std::string& piece) {
            return core::RegExpReplace(piece, f, t, rule.CaseSensitive, false, nullptr, false);
        });
        return;
    }
    Status(window, Say(KyrText::UserCleanUpReplacing, f, t));
    cleaner::DecodeUniCodes(f);
    cleaner::DecodeUniCodes(t);
    ConvertRuleBrackets(f, t, false);
    ReplaceWhere(m, namesMarkup, [&](const std::string& piece) {
        return ReplacePlain(piece, f, t, rule.CaseSensitive);
    });
}

// Widens the selection's range to the scope.
html::TextRange ScopeRange(html::Document& view, const std::string& scope) {
    // The selected fragment scope uses this range as it is. The other scopes move its ends.
    html::TextRange r = html::GetSelection(&view).CreateRange();
    // Collapsing to the far end first keeps the selection itself within the scope; the downward
    // case collapses to the near end for the same reason.
    if (scope == CleanFromCursorUp) {
        r.Collapse(false);
        r.MoveStart("textedit", -1);
    }
    if (scope == CleanFromCursorDown) {
        r.Collapse(true);
        r.MoveEnd("textedit", 1);
    }
    if (scope == CleanWholeBook) {
        r.MoveStart("textedit", -1);
        r.MoveEnd("textedit", 1);
    }
    return r;
}

// The markup of nodes s to e (selected when they are several).
std::string NodesMarkup(html::Document& view, html::TextRange& r, int32_t s, int32_t e) {
    // A single node is read directly and leaves both the range and the user's selection alone.
    // Several nodes stretch r from the start of the first to the end of the last and select it.
    if (s == e) return view.All(s)->OuterHtml();
    html::TextRange rs = html::GetSelection(&view).CreateRange(), re = rs;
    rs.MoveToElementText(view.All(s));
    re.MoveToElementText(view.All(e));
    r.SetEndPoint("StartToStart", rs);
    r.SetEndPoint("EndToEnd", re);
    r.Select();
    // The engine breaks long lines of a range's markup after a blank.
    return core::ReplaceAllCopy(r.HtmlText(), std::string(" ") + CrLf, " ");
}

}  // namespace

// For a regular expression the find text gets the four-character escape, which the engine reads as
// the mark, while the replacement gets the mark's byte itself in both cases.
void ConvertRuleBrackets(std::string& findText, std::string& replacement, bool isRegExp) {
    core::ReplaceAll(findText, "<", isRegExp ? "\\x01" : std::string(1, LtMark));
    core::ReplaceAll(findText, ">", isRegExp ? "\\x02" : std::string(1, GtMark));
    core::ReplaceAll(replacement, "<", std::string(1, LtMark));
    core::ReplaceAll(replacement, ">", std::string(1, GtMark));
}

// Matches are looked for in the folded copy but cut out of the original text at the same offsets.
// LowerUtf8Letters must therefore keep the byte length of what it folds. Text outside the matches
// keeps its case.
std::string ReplacePlain(const std::string& text, const std::string& find,
                         const std::string& replacement, bool caseSensitive) {
    // An empty find text would match at the same place for ever, since the position moves on by
    // its length.
    if (find.empty()) return text;
    const std::string foldedText = caseSensitive ? std::string() : LowerUtf8Letters(text);
    const std::string foldedFind = caseSensitive ? find : LowerUtf8Letters(find);
    const std::string& hay = caseSensitive ? text : foldedText;
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (size_t hit = hay.find(foldedFind); hit != std::string::npos;
         hit = hay.find(foldedFind, at)) {
        out.append(text, at, hit - at);
        out += replacement;
        // The search goes on behind the match and never looks into the replacement: "aa" replaced
        // by "a" turns "aaaa" into "aa", not into "a".
        at = hit + foldedFind.size();
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::string ApplyRulesToMarkup(std::string m, const CleanUpRuleRows& rows, EditorWindow* window) {
    // Has to come before the entities become marks, or it would delete the book's brackets as
    // well.
    DropMarks(m);
    core::ReplaceAll(m, "&lt;", std::string(1, LtMark));
    core::ReplaceAll(m, "&gt;", std::string(1, GtMark));
    StripViewPainting(m);
    // The order of rows matters: if the first turns a into b and the second b into c, every a ends
    // as c.
    for (int i = 0; i < rows.RowCount(); ++i) {
        Status(window, Say(KyrText::UserCleanUpRow, std::to_string(i + 1)));
        const CleanUpRule rule = rows.Row(i);
        if (rule.Enabled && !rule.Find.empty()) ApplyRule(m, rule, window);
    }
    // Brackets a rule has written are marks too, so they come out as entities: a tag put in by a
    // rule becomes text of the book, not an element of the view.
    core::ReplaceAll(m, std::string(1, LtMark), "&lt;");
    core::ReplaceAll(m, std::string(1, GtMark), "&gt;");
    return m;
}

bool CleanUpBookFragment(html::Document& view, const CleanUpRuleRows& rows,
                         const std::string& scope, EditorWindow& window) {
    // UndoEdits takes a count of 0 as a single step.
    Kyr().Editor.UndoCount = 0;
    html::TextRange r = ScopeRange(view, scope);
    const int32_t s = NodeHoldingRange(r, false), e = NodeHoldingRange(r, true);
    // Index 0 is refused along with -1, and this happens before any markup is read or written.
    if (s < 1 || e < 1) {
        window.SetMessage(Say(KyrText::ReplacementsFailed));
        PlaySoundFile("ParseError.wav", true);
        return false;
    }
    std::string m = ApplyRulesToMarkup(NodesMarkup(view, r, s, e), rows, &window);
    // The rules hand back markup without painting, so it is repainted before it replaces the
    // nodes.
    RepaintSelectedNodes(view, true, m);
    ReplaceSelectedNodes(view, s, e, m);
    window.SetMessage(Say(KyrText::ReplacementsDone));
    PlaySoundFile("NoParseError.wav", false);
    return true;
}

// ---- rule files

std::string CleanUpSignature() {
    return core::Utf8Text(Kyr().CleanUpFileSignature);
}

// Three heading lines come first, then five for each row, so two rows make 13 lines.
// DecodeCleanUpFile finds values by position alone, so the order here and there must stay the
// same.
std::string EncodeCleanUpFile(const CleanUpFileContent& content) {
    std::string out;
    auto line = [&out](const std::string& text) {
        winapi::AppendUtf8AsUtf16Le(out, text);
        // The length is given because the string would otherwise stop at the zero byte.
        out += std::string("\x0D\x00", 2);
    };
    line(CleanUpSignature());
    line(content.Scope);
    line(std::to_string(content.Rows.size()));
    for (const CleanUpRule& row : content.Rows) {
        line(row.Find);
        line(row.Replace);
        line(row.CaseSensitive ? "1" : "0");
        line(row.RegExp ? "1" : "0");
        line(row.Enabled ? "1" : "0");
    }
    return out;
}

namespace {

// Bytes are read in pairs, so 0D ends a line only with a zero high byte; the pair 0D 04 is a
// letter and stays in the text. An odd last byte is ignored, and a last line without its ending is
// still kept.
std::vector<std::string> Utf16Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string unit, line;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\x0D' && bytes[i + 1] == '\0') {
            // The line is converted as a whole, which keeps surrogate pairs together.
            lines.push_back(winapi::Utf16LeToUtf8(line));
            line.clear();
        } else {
            line.append(bytes, i, 2);
        }
    }
    if (!line.empty()) lines.push_back(winapi::Utf16LeToUtf8(line));
    return lines;
}

}  // namespace

std::optional<CleanUpFileContent> DecodeCleanUpFile(const std::string& bytes) {
    const std::vector<std::string> lines = Utf16Lines(bytes);
    if (lines.empty() || lines[0] != CleanUpSignature()) return std::nullopt;
    CleanUpFileContent c;
    if (lines.size() > 1) c.Scope = lines[1];
    const double announced = lines.size() > 2 ? std::atof(lines[2].c_str()) : 0;
    // One row per five lines at the most: a count the file cannot hold is not
    // allocated (a missing last row's lines are empty texts and unticked boxes).
    const double bound = std::ceil((static_cast<double>(lines.size()) - 3) / 5);
    // A file of 12 lines has 9 behind the heading, so at most 2 rows are made even if it announces
    // 1000. Negative or unreadable counts give no rows.
    const long n = std::lround(std::max(0.0, std::min(std::nearbyint(announced), bound)));
    auto at = [&lines](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    for (long i = 0; i < n; ++i) {
        const size_t b = 3 + 5 * static_cast<size_t>(i);
        c.Rows.push_back({at(b), at(b + 1), at(b + 2) == "1", at(b + 3) == "1", at(b + 4) == "1"});
    }
    return c;
}

// ---- the table page

int32_t CleanUpTextColumnWidth(float listWidthTwips) {
    // Works in twips until the division, then in pixels. The 130 equals the widths 40, 50 and 40
    // of the tick box columns, and the two text columns share the rest. With a list of 9000 twips,
    // a scroll bar of 240 and 15 twips per pixel: 584 less 130 is 454, half is 227, and the result
    // is 215.
    const KyrState& k = Kyr();
    const double r = ((listWidthTwips - k.VScrollWidth) / k.TwipsPerPixelX - 130) / 2;
    return static_cast<int32_t>(std::nearbyint(r)) - 12;
}

std::string EscapeAttributeValue(const std::string& value) {
    std::string v = value;
    // The ampersand goes first, or those of the entities written below would be escaped a second
    // time.
    core::ReplaceAll(v, "&", "&amp;");
    core::ReplaceAll(v, "<", "&lt;");
    core::ReplaceAll(v, ">", "&gt;");
    core::ReplaceAll(v, "\"", "&quot;");
    return v;
}

namespace {

std::string Q(const std::string& s) {
    return "\"" + s + "\"";
}

// Attribute runs shared by the caption and the rows. TA, CT and the CC parts end in "value=", so a
// quoted value can follow directly; the CA parts end with a blank, ready for CHECKED.
struct PageParts {
    std::string TA, CA40, CA50, CT, CC40, CC50;
};

PageParts PartsOf(const CleanUpPageStyle& style) {
    const std::string w = std::to_string(style.TextColumnWidth);
    const std::string font = "font: " + std::to_string(style.FontSize) + "pt " + style.FontName +
                             "; font-weight:" + (style.FontBold ? "bold;" : "normal;");
    auto ca = [](const char* k) {
        return " style=" +
               Q(std::string("height=18;width:") + k +
                 ";border-style:solid;border-width:1px;margin-left:2px") +
               " type=checkbox ";
    };
    auto cc = [](const std::string& k) {
        return " style=" +
               Q("font: 8pt ms sans serif;font-weight:bold;text-align:center;height=20;width:" + k +
                 ";border-style:solid;border-width:1px;margin-left:2px;background-color:#e6e6e6") +
               " type=label value=";
    };
    PageParts p;
    p.TA = " style=" +
           Q(font + "height=18;width:" + w +
             ";border-style:solid;border-width:1px;margin-left:2px;padding-left:2px") +
           " value=";
    p.CA40 = ca("40");
    p.CA50 = ca("50");
    p.CT = " style=" +
           Q("font: 8pt ms sans serif;font-weight:bold;text-align:center; height=20;width:" + w +
             ";border-style:solid;border-width:1px;margin-left:2px; background-color:#e6e6e6") +
           " type=label value=";
    p.CC40 = cc("40");
    p.CC50 = cc("50");
    return p;
}

// The ids are the same in every row, so an input can only be told from its namesakes by the row it
// stands in.
std::string RowMarkup(const PageParts& p, const CleanUpRule& row) {
    auto mark = [](bool on) { return on ? std::string("CHECKED") : std::string(); };
    return "<SPAN id=row><DIV><INPUT id=RepWhat" + p.TA + Q(EscapeAttributeValue(row.Find)) +
           "><INPUT id=RepBy" + p.TA + Q(EscapeAttributeValue(row.Replace)) + "><INPUT id=Case" +
           p.CA40 + mark(row.CaseSensitive) + "><INPUT id=RegExp" + p.CA50 + mark(row.RegExp) +
           "><INPUT id=Enabled" + p.CA40 + mark(row.Enabled) + "></DIV></SPAN>";
}

}  // namespace

// Only the last box is ticked: a new row takes part in the next run once it has a find text, as
// rows without one are skipped.
std::string CleanUpEmptyRowMarkup(const CleanUpPageStyle& style) {
    const PageParts p = PartsOf(style);
    return "<SPAN id=row><DIV><INPUT id=RepWhat" + p.TA + "><INPUT id=RepBy" + p.TA +
           "><INPUT id=Case" + p.CA40 + "><INPUT id=RegExp" + p.CA50 + "><INPUT id=Enabled" +
           p.CA40 + "CHECKED></DIV></SPAN>";
}

std::string BuildCleanUpPage(const CleanUpPageStyle& style, const std::vector<CleanUpRule>& rows) {
    const PageParts p = PartsOf(style);
    std::string page = "<HTML><meta content=" + Q("text/html; charset=utf-8") +
                       " http-equiv=" + Q("Content-Type") + ">";
    page += "<BODY LEFTMARGIN =0 RIGHTMARGIN =0 TOPMARGIN =0 BOTTOMMARGIN =0 bgColor=#e6e6e6><PRE>";
    // The captions use the same widths as the inputs below them, so a changed column width must be
    // changed in both.
    page += "<SPAN id=caption><DIV><INPUT id=caption" + p.CT + Q("replace what") +
            "><INPUT id=caption" + p.CT + Q("replace by") + "><INPUT id=caption " + p.CC40 +
            Q("case") + "><INPUT id=caption " + p.CC50 + Q("RegExp") + "><INPUT id=caption " +
            p.CC40 + Q("use") + "></DIV></SPAN>";
    for (const CleanUpRule& row : rows) page += RowMarkup(p, row);
    return page + "</PRE></BODY></HTML>";
}

}  // namespace kyr

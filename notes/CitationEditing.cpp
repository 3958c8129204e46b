/*
 * Edits the HTML of a citation document in answer to string command keys. Run sends a key to a
 * plain document command, to undo or redo, or to a rewrite, which takes the selection's HTML, has
 * a string function build new HTML and lets Replace paste it. The string functions before the
 * class methods work on text alone and need no document. A rewrite clears and then pastes, so
 * twoStep_ records that the next undo must take two steps. Edits that are a single step have to
 * reset that flag.
 */
#include "notes/CitationEditing.h"

#include <cctype>
#include <set>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace notes {
namespace {

// Pixels added to or taken from a margin at each command.
constexpr int MarginStep = 20;

// The keys whose edit may be the second half of a rewrite.
const std::set<std::string> KeepsTwoStep = {
    "remove all tags", "undo",       "redo",       "justify full", "left margin",
    "right margin",    "upper case", "lower case", "sup",          "sub"};

// Keys that Run hands to Rewrite. NewHtmlFor needs a branch for each one, as a key it does not
// test for ends up in its last branch, which strips the tags.
const std::set<std::string> Rewrites = {"justify full", "upper case", "lower case",
                                        "sup",          "sub",        "remove all tags"};

struct DocCommand {
    const char* Key;
    const char* Command;
};
const DocCommand DocCommands[] = {{"justify left", "JustifyLeft"},
                                  {"justify center", "JustifyCenter"},
                                  {"justify right", "JustifyRight"},
                                  {"bold", "Bold"},
                                  {"italic", "Italic"},
                                  {"underline", "Underline"}};

// The length of an entity reference at `i` ("&nbsp;", "&#160;"), 0 when none.
size_t EntityLength(const std::string& html, size_t i) {
    // For "&nbsp;" at 0 the scan stops at the ";" with j = 5 and the result is 6. A lone "&" or
    // "&;" gives 0.
    size_t j = i + 1;
    while (j < html.size() && (std::isalnum(static_cast<unsigned char>(html[j])) || html[j] == '#'))
        ++j;
    return j > i + 1 && j < html.size() && html[j] == ';' ? j + 1 - i : 0;
}

// Removes the first `count` occurrences of `end`, counted from the start of the text.
std::string RemoveCountedEnds(std::string text, const char* end, int count) {
    return core::ReplaceText(text, end, "", 1, static_cast<size_t>(count));
}

// Every start tag of the pattern removed; the inner ends become line breaks
// and the last one goes.
std::string UnwrapBlocks(std::string text, const char* pattern, const char* end) {
    // "<P>a</P><P>b</P>" counts 2 start tags: the first end becomes a break, the last is dropped,
    // and "a<BR>b" remains.
    int32_t count = 0;
    text = core::RegExpReplace(text, pattern, "", false, true, &count);
    if (count > 1) text = core::ReplaceText(text, end, "<BR>", 1, static_cast<size_t>(count - 1));
    if (count >= 1) text = RemoveCountedEnds(text, end, 1);
    return text;
}

// False only when the figure is blank or not all digits. A missing label, a missing "px" or a
// figure outside one to three characters returns true and leaves `value` as it was.
bool ReadOneMargin(const std::string& html, const char* label, int& value) {
    // The extra one covers the blank after the colon. In "MARGIN-LEFT: 40px" p is 1 and q is 16,
    // so the length is 16 - 1 - 13 = 2 and the figure is "40".
    const size_t labelLength = std::char_traits<char>::length(label) + 1;
    const size_t p = core::FindText(html, label, 1, 1);
    if (p == 0) return true;
    const size_t q = core::FindText(html, "px", p + labelLength, 1);
    if (q == 0) return true;
    const size_t length = q - p - labelLength;
    if (length < 1 || length > 3) return true;
    const std::string figure = core::TrimBlanks(html.substr(p - 1 + labelLength, length));
    if (figure.empty()) return false;
    for (char c : figure)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // At most three digits get here, so the conversion cannot overflow.
    value = std::stoi(figure);
    return true;
}

std::string EscapeText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

// Changes only the text between tags and entities, which are copied untouched because "&NBSP;"
// would no longer be the same entity: "a&nbsp;b" becomes "A&nbsp;B".
std::string ChangeTextLetterCase(const std::string& html, bool upper, int codePage) {
    std::string out;
    out.reserve(html.size());
    size_t i = 0;
    while (i < html.size()) {
        size_t keep = 0;
        if (html[i] == '<') {
            const size_t close = html.find('>', i);
            // A tag that is never closed keeps the whole rest of the text unchanged.
            keep = (close == std::string::npos ? html.size() : close + 1) - i;
        } else if (html[i] == '&') {
            keep = EntityLength(html, i);
        }
        if (keep > 0) {
            out.append(html, i, keep);
            i += keep;
            continue;
        }
        size_t run = i;
        while (run < html.size() && html[run] != '<' && html[run] != '&') ++run;
        // An "&" that starts no entity gives an empty run; taking it as one character keeps the
        // loop moving.
        if (run == i) run = i + 1;
        const std::string_view text(html.data() + i, run - i);
        out +=
            upper ? core::UpperInCodePage(text, codePage) : core::LowerInCodePage(text, codePage);
        i = run;
    }
    return out;
}

std::string ToggleScriptTag(const std::string& html, const std::string& tag) {
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    if (core::FindText(html, open, 1, 1) == 0) return open + html + close;
    return core::ReplaceText(core::ReplaceText(html, open, "", 1), close, "", 1);
}

std::string JustifyFullHtml(const std::string& html) {
    int32_t count = 0;
    std::string text = core::RegExpReplace(html, "<DIV[^>]*>", "", false, true, &count);
    if (count > 0) text = RemoveCountedEnds(text, "</DIV>", count);
    return "<DIV align=justify>" + text + "</DIV>";
}

// Both margins are reset first, so a side the HTML does not name keeps its default. On false no
// new margins may be applied.
bool ReadCitationMargins(const std::string& html, CitationMargins& m) {
    m = {};
    return ReadOneMargin(html, "MARGIN-LEFT:", m.Left) &&
           ReadOneMargin(html, "MARGIN-RIGHT:", m.Right);
}

std::string MarginBlockHtml(const std::string& html, const CitationMargins& m) {
    // The styled blocks go first and leave no line break. The general DIV pattern below would
    // match them too and turn their ends into breaks. Taking the old margin block out also keeps
    // repeated commands from nesting one block in another.
    int32_t styled = 0;
    std::string text = core::RegExpReplace(html, "<DIV style[^>]*>", "", false, true, &styled);
    if (styled > 0) text = RemoveCountedEnds(text, "</DIV>", styled);
    text = UnwrapBlocks(text, "<DIV[^>]*>", "</DIV>");
    text = UnwrapBlocks(text, "<P[^>]*>", "</P>");
    // ReadOneMargin depends on this spelling, with one blank after the colon and "px" after the
    // figure, when the margin is changed again.
    return "<DIV align=justify><DIV style=\"MARGIN-LEFT: " + std::to_string(m.Left) +
           "px; MARGIN-RIGHT: " + std::to_string(m.Right) + "px\">" + text + "</DIV></DIV>";
}

bool CitationCommands::Run(const std::string& key) {
    // Keys in KeepsTwoStep leave the flag alone because they may end without an edit, and undo
    // must then still treat the previous rewrite as two steps.
    if (!KeepsTwoStep.count(key)) twoStep_ = false;
    if (Rewrites.count(key)) return Rewrite(key);
    for (const DocCommand& c : DocCommands) {
        if (key == c.Key) {
            html::ExecCommand(&doc_, c.Command);
            return true;
        }
    }
    if (key == "undo" || key == "redo") {
        UndoRedo(key == "undo");
        return true;
    }
    if (key == "nbsp") {
        PasteNbsp();
        return true;
    }
    if (key == "left margin" || key == "right margin") {
        ChangeCitationMargin(key == "left margin", true);
        return true;
    }
    return false;
}

bool CitationCommands::Rewrite(const std::string& key) {
    html::Selection sel = html::GetSelection(&doc_);
    if (sel.Type() == "None") return true;
    const html::TextRange working = sel.CreateRange();
    Replace(NewHtmlFor(key, working.HtmlText()));
    return true;
}

std::string CitationCommands::NewHtmlFor(const std::string& key, const std::string& selected) {
    if (key == "upper case" || key == "lower case")
        return ChangeTextLetterCase(selected, key == "upper case", doc_.CodePage());
    if (key == "sup") return ToggleScriptTag(selected, "SUP");
    if (key == "sub") return ToggleScriptTag(selected, "SUB");
    if (key == "justify full") return JustifyFullHtml(selected);
    // This branch ignores `selected` and edits the document itself: formatting is removed in
    // place, then the plain text is read back and escaped so that its "<" and "&" stay text.
    html::TextRange working = html::GetSelection(&doc_).CreateRange();
    working.ExecCommand("RemoveFormat");
    return "<DIV>" + EscapeText(working.Text()) + "</DIV>";
}

void CitationCommands::Replace(const std::string& html) {
    html::Selection sel = html::GetSelection(&doc_);
    html::TextRange working = sel.CreateRange();
    // Keeps the old start of the selection, since the working range is made anew after the clear.
    // The start of the pasted range is moved back to it, so the new text ends up selected for the
    // next command.
    const html::TextRange second = working.Duplicate();
    sel.Clear();
    working = html::GetSelection(&doc_).CreateRange();
    working.PasteHtml(html);
    working.SetEndPoint("StartToStart", second);
    working.Select();
    twoStep_ = true;
}

void CitationCommands::UndoRedo(bool undo) {
    auto step = [&] { return undo ? doc_.Undo() : doc_.Redo(); };
    step();
    // After a rewrite one undo step would take back only the paste and leave the selected text
    // missing.
    if (twoStep_) step();
    twoStep_ = false;
}

void CitationCommands::PasteNbsp() {
    html::Selection sel = html::GetSelection(&doc_);
    html::TextRange r = sel.CreateRange();
    if (sel.Type() == "None") {
        r.PasteHtml("&nbsp;");
        // Puts the caret behind the pasted blank.
        r.Collapse(false);
        r.Select();
        return;
    }
    r.PasteHtml(core::ReplaceText(r.HtmlText(), "&nbsp;", " ", 0));
}

void CitationCommands::ChangeCitationMargin(bool left, bool increase) {
    html::Selection sel = html::GetSelection(&doc_);
    if (sel.Type() == "None") return;
    const std::string selected = sel.CreateRange().HtmlText();
    CitationMargins m;
    if (!ReadCitationMargins(selected, m)) return;
    int& side = left ? m.Left : m.Right;
    // Never below zero: 40 becomes 60 or 20, and 10 less a step becomes 0.
    side = std::max(0, side + (increase ? MarginStep : -MarginStep));
    Replace(MarginBlockHtml(selected, m));
}

void CitationCommands::ClearFormatAtCaret() {
    html::Selection sel = html::GetSelection(&doc_);
    const std::string type = sel.Type();
    html::TextRange r = sel.CreateRange();
    if (type == "None") {
        // With no selection the range grows from the caret back by a word and on by one character.
        // It is never selected, so the user sees no selection appear.
        r.MoveStart("word", -1);
        r.MoveEnd("character", 1);
    } else if (type != "Text") {
        return;
    }
    r.ExecCommand("RemoveFormat");
}

bool CitationCommands::DocumentEmpty() const {
    const html::Element* body = doc_.Body();
    if (!body) return false;
    // Both tests are needed: a body holding only a picture has no text but does have height.
    return body->ScrollHeight() < 10 && body->OuterText().empty();
}

void CitationCommands::InsertHeadAtTop(const std::string& headLine) {
    html::Element* body = doc_.Body();
    if (!body) return;
    doc_.BeginStep();
    body->InsertAdjacentHtml("afterBegin", headLine);
    doc_.EndStep();
    // The insertion is grouped as one step, so a flag left from an earlier rewrite would make undo
    // go one step too far.
    twoStep_ = false;
}

}  // namespace notes

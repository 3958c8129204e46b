/*
 * Carries markup from the book's view into a second document for editing as plain text, and back
 * again. Loading takes the selection's markup, notes in FragmentEditorState which nodes it came
 * from, and puts a marker after each line end; applying removes the markers, compares, and
 * replaces the nodes or the selection if something changed. Both start from the main view's
 * current selection, so it has to stay put between the two calls. Separate string helpers colour
 * the markup and name the codes of a character.
 */
#include "kyr/FragmentEditor.h"

#include <cstdint>

#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/KyrState.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace kyr {

namespace {

const char* const BlueTag = "<FONT color=#0000FF>";
const char* const GreyMarker = "<FONT color=#808080>";

// " " + CR LF folded into " ", as the engine's markup of several nodes has it.
std::string FoldBlankLineEnds(std::string m) {
    core::ReplaceAll(m, " \r\n", " ");
    return m;
}

// Node numbers count from 1 here; -1 stands for a selection that is not made of whole nodes.
bool OneWholeNode(const FragmentEditorState& s) {
    return s.FragmentFirstNode > 0 && s.FragmentFirstNode == s.FragmentLastNode;
}

// The range is taken before SelectWholeNodes has a chance to change the selection, so the fallback
// still returns what the user selected. Falling back sets both numbers to -1, which makes
// ApplyFragmentToBook paste over the selection.
std::string SelectedMarkup(html::Document& main, FragmentEditorState& s, bool validate) {
    html::TextRange range = html::GetSelection(&main).CreateRange();
    if (validate) {
        const std::string nodes = SelectWholeNodes(main, s.FragmentFirstNode, s.FragmentLastNode,
                                                   {true, true, false, false});
        if (s.FragmentFirstNode > 0 && s.FragmentLastNode > 0) return nodes;
    }
    s.FragmentFirstNode = s.FragmentLastNode = -1;
    return range.HtmlText();
}

void ResetNodes(FragmentEditorState& s) {
    s.FragmentFirstNode = s.FragmentLastNode = -1;
    s.LoadedNodeMarkup.clear();
}

// The single node goes after its new markup is in, so that a node that is the
// last of its parent keeps its place.
void ReplaceOneNode(html::Document& main, int32_t index, const std::string& markup) {
    html::Element* node = main.All(index);
    if (!node) return;
    // The pointer is fetched before the insertion and stays with the old node, while its index may
    // by then name an element of the new markup.
    node->InsertAdjacentHtml("beforeBegin", markup);
    node->SetOuterHtml("");
}

void ReplaceSeveralNodes(html::Document& main, int32_t first, const std::string& markup) {
    // Removes the nodes through the selection, so they must still be selected as they were on
    // loading. The element looked up next is the one that followed them.
    html::GetSelection(&main).Clear();
    if (html::Element* at = main.All(first)) at->InsertAdjacentHtml("beforeBegin", markup);
}

// Works character by character, so an ampersand it has just written is not escaped again. An
// entity in the text stays readable as typed, and UTF-8 bytes pass through unchanged.
std::string EscapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// One stretch of plain text: markers grey, line ends as breaks.
void AppendPlain(std::string& out, std::string_view text, const std::string& marker) {
    size_t at = 0;
    while (at < text.size()) {
        // An empty marker must not be searched for: it would be found at once at every position
        // and the loop would never advance.
        const size_t m = marker.empty() ? std::string_view::npos : text.find(marker, at);
        const size_t br = text.find("\r\n", at);
        // npos is the largest value, so the minimum is the nearer of the two finds and is npos
        // only when neither is left.
        const size_t next = std::min(m, br);
        out += EscapeText(text.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) return;
        if (next == br) {
            out += "<BR>";
            at = br + 2;
        } else {
            out += GreyMarker + marker + "</FONT>";
            at = m + marker.size();
        }
    }
}

}  // namespace

// The marker is the character that byte 80 has in the system's ANSI code page, held as UTF-8 like
// the text it is put into.
FragmentEditorState NewFragmentEditorState() {
    FragmentEditorState s;
    s.FragmentLineMarker = winapi::AnsiToUtf8("\x80");
    return s;
}

std::string FragmentWorkPage() {
    return std::string("<HTML><meta content=\"text/html; charset=") + "utf-8" +
           "\" http-equiv=\"Content-Type\">" + "<BODY LEFTMARGIN =" + "2" + " RIGHTMARGIN =" + "2" +
           " TOPMARGIN =2 BOTTOMMARGIN =2>" + "<DIV></DIV></BODY></HTML>";
}

void LoadSelectionIntoFragmentEditor(html::Document& main, html::Document& editor,
                                     FragmentEditorState& s, bool validateSelection) {
    // Done before the check for a selection, so that no node numbers from an earlier load remain
    // when nothing is selected; the editor's text is then left as it is.
    ResetNodes(s);
    if (html::GetSelection(&main).Type() == "None") return;
    std::string markup = main.ToUtf8(SelectedMarkup(main, s, validateSelection));
    if (!OneWholeNode(s)) markup = FoldBlankLineEnds(markup);
    // Kept before the markers go in, because ApplyFragmentToBook compares it with text whose
    // markers have been removed.
    if (s.FragmentFirstNode > 0) s.LoadedNodeMarkup = markup;
    core::ReplaceAll(markup, "\r\n", "\r\n" + s.FragmentLineMarker);
    html::TextRange target = html::CreateTextRange(&editor);
    // Set as text, not as HTML, so the tags appear as characters that can be edited.
    target.SetTextUtf8(markup);
    html::TextRange top = html::CreateTextRange(&editor);
    top.Collapse(true);
    top.Select();
    html::GetSelection(&editor).Empty();
}

bool ApplyFragmentToBook(html::Document& main, html::Document& editor, FragmentEditorState& s) {
    std::string markup = editor.ToUtf8(html::CreateTextRange(&editor).Text());
    if (!s.FragmentLineMarker.empty()) core::ReplaceAll(markup, s.FragmentLineMarker, "");
    html::TextRange range = html::GetSelection(&main).CreateRange();
    // Either match counts as unchanged: the markup the selection has now, or the markup noted at
    // loading. The book, its BookUnchanged flag and the undo count are then left alone.
    const bool same = FoldBlankLineEnds(main.ToUtf8(range.HtmlText())) == markup ||
                      (s.FragmentFirstNode > 0 && s.LoadedNodeMarkup == markup);
    if (!same) {
        Kyr().BookUnchanged = false;
        const std::string bytes = main.FromUtf8(markup);
        // Pasting over a range is one undo step, while replacing nodes takes two, one to insert
        // and one to remove.
        if (s.FragmentFirstNode < 1 || s.FragmentLastNode < 1) {
            Kyr().Editor.UndoCount = 1;
            range.PasteHtml(bytes);
        } else if (s.FragmentFirstNode == s.FragmentLastNode) {
            Kyr().Editor.UndoCount = 2;
            ReplaceOneNode(main, s.FragmentFirstNode, bytes);
        } else {
            Kyr().Editor.UndoCount = 2;
            ReplaceSeveralNodes(main, s.FragmentFirstNode, bytes);
        }
    }
    ResetNodes(s);
    return !same;
}

// Plain stretches and tags alternate, each passed through AppendPlain so that markers and line
// ends inside a tag are shown too. A bracket that is opened but never closed ends the loop, and
// the rest is added uncoloured.
std::string ColourFragmentMarkup(const std::string& text, const std::string& marker) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) break;
        AppendPlain(out, std::string_view(text).substr(at, open - at), marker);
        out += BlueTag;
        AppendPlain(out, std::string_view(text).substr(open, close + 1 - open), marker);
        out += "</FONT>";
        at = close + 1;
    }
    AppendPlain(out, std::string_view(text).substr(std::min(at, text.size())), marker);
    return out;
}

// Gives the ANSI code and the UTF-16 code of the first character in following; on code page 1251
// the Cyrillic capital A gives 192 and 1040. No-break spaces and the line marker are named
// instead, and empty input gives two empty strings.
std::pair<std::string, std::string> FragmentCharacterCodes(const std::string& following,
                                                           bool isNbspEntity,
                                                           const std::string& marker) {
    if (following.empty()) return {"", ""};
    size_t pos = 0;
    const char32_t c = winapi::DecodeUtf8(following, pos);
    const std::string first = following.substr(0, pos);
    if (isNbspEntity || first == Kyr().MarkerChar || c == 0xA0) return {"160 (nbsp)", "160 (nbsp)"};
    if (first == marker) return {"line end", "line end"};
    const std::string ansi = winapi::Utf8ToAnsi(first);
    const int ansiCode = ansi.empty() ? 0 : static_cast<unsigned char>(ansi[0]);
    const std::u16string units = winapi::MultiByteToWideChar(65001, first);
    // The unit is read as a signed 16-bit number, so codes from 8000 hex up come out negative:
    // FF01 gives -255. For a character beyond 16 bits only the first surrogate is reported.
    const int unit = units.empty() ? 0 : static_cast<int16_t>(units[0]);
    return {std::to_string(ansiCode), std::to_string(unit)};
}

}  // namespace kyr

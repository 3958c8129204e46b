/*
 * Applies list picks to the document held in one shared state, which has to be set before a pick
 * can have an effect. Each pick first decides its reach: with the whole-text box ticked or nothing
 * selected it edits the style of the body, otherwise it runs an editing command on the selection.
 * Whole-page picks of font, size and weight then go on to the settings, from which the lists take
 * their shown values when they are filled again.
 */
#include "cleaner/CommentEditor.h"

#include <cstdlib>

#include "cleaner/CleanerWindow.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace cleaner {

namespace {

// These words are also the keys that PickFontStyle and WholePageStyle compare against, so a word
// changed here must be changed there too.
const std::vector<std::string> StyleWords = {"normal",    "bold",        "italic",
                                             "underline", "superscript", "subscript"};
const std::vector<std::string> ColorNames = {"black", "red",  "orange", "yellow", "green",
                                             "cyan",  "blue", "violet", "white"};

// The settings are read and written only for this caller; for another one the editor just formats
// the page.
bool ForComment() {
    return DhtmlEditor().DhtmlEditorCaller == CommentEditorCaller;
}

html::Element* TargetBody() {
    html::Document* doc = DhtmlEditor().DhtmlEditorTarget;
    return doc ? doc->Body() : nullptr;
}

// An empty selection counts as the whole page. Without a target and without the box this gives
// false, and the selection path then stops at its own null check.
bool WholePage(bool wholeText) {
    html::Document* doc = DhtmlEditor().DhtmlEditorTarget;
    return wholeText || (doc && IsNothingSelected(*doc));
}

// A command on the selection, which is selected again afterwards.
void OnSelection(const std::string& command, const std::string& value) {
    // The range is taken before the command runs, so that the same stretch can be selected again
    // and a further pick still finds it.
    html::Document* doc = DhtmlEditor().DhtmlEditorTarget;
    if (!doc) return;
    const html::TextRange range = html::GetSelection(doc).CreateRange();
    html::ExecCommand(doc, command, false, value);
    range.Select();
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): a two-byte letter such as C3
// A9 adds one, not two. WrapSelection needs characters because the range moves by characters.
size_t CharacterCount(const html::Document& doc, const std::string& bytes) {
    const std::string utf8 = doc.ToUtf8(bytes);
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The selection wrapped in one SUP (or SUB) whatever it held, still selected.
void WrapSelection(const std::string& tag) {
    html::Document* doc = DhtmlEditor().DhtmlEditorTarget;
    if (!doc) return;
    html::TextRange range = html::GetSelection(doc).CreateRange();
    // Measured before the paste, which replaces the selected text.
    const size_t length = CharacterCount(*doc, range.Text());
    std::string markup = range.HtmlText();
    // Old tags go first, so a subscript 2 picked as superscript becomes <SUP>2</SUP> and not one
    // tag nested in the other.
    for (const char* t : {"<SUP>", "</SUP>", "<SUB>", "</SUB>"}) core::ReplaceAll(markup, t, "");
    range.PasteHtml("<" + tag + ">" + markup + "</" + tag + ">");
    // After the paste the range stands at the end of the new text, so its start is moved back by
    // the counted length to cover that text again.
    range.MoveStart("character", -static_cast<int>(length));
    range.Select();
}

void StoreCommentDefault(const std::string& what, const std::string& value) {
    if (!ForComment()) return;
    core::SettingsState& s = core::Settings();
    if (what == "FontName") {
        s.DhtmlEditorFontName = value;
    } else if (what == "FontSize") {
        // An unknown size word comes back as "", which atof reads as 0; the stored size is then
        // kept.
        const double points = std::atof(CleanerWindowWork()->CssFontSizeToPoints(value).c_str());
        if (points > 0) s.DhtmlEditorFontSize = static_cast<float>(points);
    } else if (html::Element* body = TargetBody()) {
        // The weight is read from the body and not from the picked word, so the style must be set
        // before this call. Picking "italic" on a bold page therefore stores bold again.
        s.DhtmlEditorFontBold = body->GetStyle().Get("font-weight") == "bold";
    }
}

void WholePageStyle(const std::string& word) {
    html::Element* body = TargetBody();
    if (!body) return;
    html::Style style = body->GetStyle();
    // "normal" clears both properties, while "bold" and "italic" each set one and leave the other,
    // so the two can add up.
    if (word == "normal") {
        style.Set("font-style", "normal");
        style.Set("font-weight", "normal");
    } else if (word == "bold") {
        style.Set("font-weight", "bold");
    } else if (word == "italic") {
        style.Set("font-style", "italic");
    } else {
        // Underline, superscript and subscript have no whole-page form here: neither the page nor
        // the settings change.
        return;
    }
    StoreCommentDefault("FontStyle", word);
}

}  // namespace

// Built on the first call and shared by every pick. The target is a plain pointer that is not
// owned, so it must be reset before its document goes away.
DhtmlEditorState& DhtmlEditor() {
    static DhtmlEditorState state;
    return state;
}

void ResetDhtmlEditor() {
    DhtmlEditor() = DhtmlEditorState{};
}

bool IsNothingSelected(html::Document& doc) {
    return html::GetSelection(&doc).Type() == "None";
}

EditorLists FillEditorLists(const std::vector<std::string>& fontFamilies) {
    EditorLists lists;
    lists.Names = fontFamilies;
    lists.Sizes = core::Globals().CssFontSizeNames;
    lists.Styles = StyleWords;
    lists.Colors = ColorNames;
    html::Document* doc = DhtmlEditor().DhtmlEditorTarget;
    // With text selected, or for another caller, the current name, size and style stay empty,
    // since the page defaults need not describe the selection.
    if (!ForComment() || !doc || !IsNothingSelected(*doc)) return lists;
    const core::SettingsState& s = core::Settings();
    lists.Name = s.DhtmlEditorFontName;
    lists.Size = CleanerWindowWork()->PointsToCssFontSize(s.DhtmlEditorFontSize);
    lists.Style = s.DhtmlEditorFontBold ? "bold" : "normal";
    return lists;
}

void PickFontName(const std::string& name, bool wholeText) {
    if (!WholePage(wholeText)) return OnSelection("FontName", name);
    html::Element* body = TargetBody();
    if (!body) return;
    body->GetStyle().Set("font-family", name);
    StoreCommentDefault("FontName", name);
}

void PickFontSize(const std::string& word, bool wholeText) {
    // The editing command takes HTML sizes "1" to "7", whereas the body style below takes the CSS
    // word itself.
    if (!WholePage(wholeText))
        return OnSelection("FontSize", CleanerWindowWork()->CssFontSizeToHtmlSize(word));
    html::Element* body = TargetBody();
    if (!body) return;
    body->GetStyle().Set("font-size", word);
    StoreCommentDefault("FontSize", word);
}

void PickFontStyle(const std::string& word, bool wholeText) {
    if (WholePage(wholeText)) return WholePageStyle(word);
    if (word == "normal") return OnSelection("RemoveFormat", "");
    if (word == "bold") return OnSelection("Bold", "");
    if (word == "italic") return OnSelection("Italic", "");
    if (word == "underline") return OnSelection("Underline", "");
    if (word == "superscript") return WrapSelection("SUP");
    if (word == "subscript") return WrapSelection("SUB");
}

void PickFontColor(const std::string& color, bool wholeText, bool backColor) {
    if (!WholePage(wholeText)) return OnSelection(backColor ? "BackColor" : "ForeColor", color);
    html::Element* body = TargetBody();
    if (!body) return;
    // The page background is set on the document and the text colour on the body's style; neither
    // is kept in the settings.
    if (backColor)
        body->Doc().SetBgColor(color);
    else
        body->GetStyle().Set("color", color);
}

}  // namespace cleaner

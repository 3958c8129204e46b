/*
 * Finds the tag around the caret, works out which pop-up items fit it, and carries out the jump to
 * a link target and the check for a repeated id. The steps hand their results on through the caret
 * fields of the shared editor state: first the tag text is taken, then parsed, and only then are
 * the items chosen. The two commands later read the same fields and search the view's visible text
 * for the id attribute.
 */
#include "kyr/PopupMenu.h"

#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/ImageResources.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "platform/html/TextRange.h"

namespace kyr {

void GetTagAtCaret(html::Document& doc) {
    EditorState& ed = Kyr().Editor;
    ed.CaretTagText.clear();
    ed.CaretLinkTarget.clear();
    html::Selection sel = html::GetSelection(&doc);
    html::TextRange tag;
    if (FindTagAround(sel.CreateRange(), sel.CreateRange(), tag)) ed.CaretTagText = tag.Text();
}

// Overwrites all three fields on each call, even when it returns false. The name is what stands
// between the opening bracket and the first blank, so an image tag with attributes gives "image";
// a blank right after the bracket gives an empty name.
bool ParseCaretTag(const std::string& tag) {
    EditorState& ed = Kyr().Editor;
    ed.CaretLinkTarget = GetTagAttributeValue(tag, "href", false);
    ed.CaretTagId = GetTagAttributeValue(tag, "id", false);
    std::string rest = core::ReplaceAllCopy(core::ReplaceAllCopy(tag, "<", ""), ">", "");
    ed.CaretTagName = core::TrimBlanks(rest.substr(0, rest.find(' ')));
    return !ed.CaretLinkTarget.empty() || !ed.CaretTagId.empty();
}

bool BinaryPartHasId(const std::string& binaryPart, const std::string& id) {
    // The closing quote belongs to the search: img1 must not find img10.
    return FindBinaryElementId(binaryPart, id) != std::string::npos;
}

PopupItems EnabledPopupItems(const std::string& binaryPart) {
    const EditorState& ed = Kyr().Editor;
    PopupItems items;
    // The name is searched rather than compared, so a prefix or a trailing slash does not hide an
    // image tag. Adding is offered exactly when showing and removing are not.
    if (ed.CaretTagName.find("image") != std::string::npos) {
        const bool present = BinaryPartHasId(binaryPart, ed.CaretLinkTarget);
        items.ShowImage = items.RemoveImageResource = present;
        items.AddImageResource = !present;
    }
    // Searching backwards from position 0 tests the first character only, so the name must begin
    // with a lower-case a.
    items.GoToLink = !ed.CaretLinkTarget.empty() && ed.CaretTagName.rfind('a', 0) == 0;
    items.CheckId = !ed.CaretTagId.empty();
    return items;
}

void ShowEditorPopupMenu(html::Document& doc, EditorWindow& window) {
    window.SetStatusPanel(1, "");
    window.SetMessage("");
    GetTagAtCaret(doc);
    PopupItems items;
    const EditorState& ed = Kyr().Editor;
    // The parse must come before EnabledPopupItems, which reads the fields it fills. Without a
    // tag, or with neither link nor id, the menu still opens with the default items.
    if (!ed.CaretTagText.empty() && ParseCaretTag(ed.CaretTagText))
        items = EnabledPopupItems(Kyr().BinaryPart);
    window.PopUpEditorMenu(items);
}

namespace {

// The whole editable text searched for the text; the range holds the match.
bool FindInView(html::Document& doc, const std::string& text, html::TextRange& r) {
    r = html::GetSelection(&doc).CreateRange();
    r.Expand("textedit");
    return r.FindText(text);
}

// The closing quote keeps a search for n1 from stopping at n10.
std::string IdSearchText(const std::string& id) {
    return "id=\"" + id + "\"";
}

}  // namespace

void GoToLinkTarget(html::Document& doc, EditorWindow& window) {
    const std::string sought = IdSearchText(Kyr().Editor.CaretLinkTarget);
    html::TextRange r;
    if (FindInView(doc, sought, r)) {
        window.SetMessage(Say(KyrText::IdFound, sought));
        r.Select();
        r.ScrollIntoView();
        PlaySoundFile("noParseError.wav", false);
    } else {
        window.SetMessage(Say(KyrText::IdNotFound, sought));
        PlaySoundFile("ParseError.wav", true);
    }
    window.SetStatusPanel(1, "");
}

void CheckIdIsUnique(html::Document& doc, EditorWindow& window) {
    const std::string id = Kyr().Editor.CaretTagId;
    if (core::TrimBlanks(id).empty()) return;
    const std::string sought = IdSearchText(id);
    html::TextRange r;
    if (FindInView(doc, sought, r)) {
        // After the first hit the range covers only that match, so its end is pushed back out to
        // the end of the text.
        html::TextRange end = r;
        end.Expand("textedit");
        r.SetEndPoint("EndToEnd", end);
        // Four characters are the length of id=" and stepping over them keeps the second search
        // from finding the first hit again. Any further hit means the id is repeated.
        r.MoveStart("character", 4);
        if (r.FindText(sought)) {
            window.SetMessage(Say(KyrText::IdExists, sought));
            PlaySoundFile("ParseError.wav", true);
            return;
        }
    }
    // Reached after one hit and also after none.
    window.SetMessage(Say(KyrText::IdOk, sought));
    PlaySoundFile("NoParseError.wav", false);
}

}  // namespace kyr

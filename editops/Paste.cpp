// The editor's paste: clipboard content read, prepared and placed by the
// rules of the current selection.
#include "editops/Paste.h"

#include <variant>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/EditopsMessages.h"
#include "editops/ElementClipboard.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "platform/html/Browser.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "platform/winapi/CodePages.h"
#include "textlib/ClipboardHtml.h"
#include "textlib/HtmlTags.h"

namespace editops {
namespace {

bool HoldsAny(const std::string& text, std::initializer_list<const char*> marks) {
    for (const char* mark : marks)
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

// Own-format markup that another program may have written: its scripts and
// event attributes go before it can reach the book.
bool IsOwnBlockMarkup(const std::string& html) {
    // The search is case-sensitive and finds the beginnings of tags; content with none of them is
    // pasted as text by PasteContent.
    return HoldsAny(html, {"<DIV", "<SPAN", "<H2", "<IMG", "<HR", "<TABLE", "<P"});
}

// Foreign content read as HTML by the hidden browser and made html0.
std::string ForeignHtml(html::Document& doc, html::Browser* pasteBrowser) {
    // An empty result makes PasteContent report an unchanged book.
    if (!pasteBrowser) return "";
    html::Document* paste = pasteBrowser->GetDocument();
    if (!paste || !paste->Body()) return "";
    paste->Body()->SetInnerHtml("");
    core::ShowStatusBusy(Msg(MsgId::ClipboardChecking), true);
    // The range over the emptied body gives the browser command its place, so what is read back
    // below comes from this paste alone.
    html::CreateTextRange(paste).Select();
    pasteBrowser->ExecWB(13, 0);
    core::ShowStatusBusy(Msg(MsgId::ClipboardGetting), true);
    std::string html = paste->Body()->InnerHtml();
    core::ShowStatusBusy(Msg(MsgId::ClipboardConverting), true);
    // The formatter runs first, so the picture and anchor steps work on its result and not on the
    // browser's raw markup.
    textlib::FormatClipboardHtml(html);
    core::ShowStatusBusy(Msg(MsgId::ClipboardLinks), true);
    PreparePastedPictures(doc, html);
    PrepareAnchorsForPaste(doc, html);
    paste->Body()->SetInnerHtml("");
    return html;
}

// --- placement

bool IsInline(const std::string& html) {
    // "<T" covers TABLE, TR and TD alike. A "<P", "<IMG" or "<HR" alone still counts as inline,
    // although IsOwnBlockMarkup takes it for block markup.
    return !HoldsAny(html, {"<DIV", "<H2", "<T"});
}

// Both strings are cleared first, so a null element gives an empty wrapping.
void ElementMarkup(html::Element* e, std::string& opening, std::string& closing) {
    opening.clear();
    closing.clear();
    if (e) CorrectorWork()->GetElementMarkup(e->OuterHtml(), opening, closing);
}

// The content replaces the element that a plain click selected.
void ReplaceClickedElement(html::Document& doc, std::string html) {
    html::Element* e = doc.All(ClickSelection().ClickElementIndex);
    if (!e) return;
    // Two changes to the document follow, the insertion and the removal.
    SetUndoSteps(2);
    if (IsInline(html)) {
        // Inline content has no block of its own, so it takes over the markup of the element it
        // replaces.
        std::string opening, closing;
        ElementMarkup(e, opening, closing);
        html = opening + html + closing;
    }
    // The old element marks the place, so it may go only after the new content stands behind it.
    e->InsertAdjacentHtml("afterEnd", html);
    e->SetOuterHtml("");
}

// Block content in the middle of an element: the first part stays, the
// content follows, and a new element of the same type takes the rest.
void SplitAndInsert(html::Document& doc, html::Element* first, const html::TextRange& before,
                    const html::TextRange& after, const std::string& html) {
    // The markup and both halves are read as strings before the first change, because the edits
    // below alter the element that they come from.
    std::string opening, closing;
    ElementMarkup(first, opening, closing);
    std::string beforeHtml = before.HtmlText();
    const std::string afterHtml = after.HtmlText();
    // The undo count goes up with each change made, from 1 to 4, so an early return leaves it at
    // the number of changes done so far.
    SetUndoSteps(1);
    // The range's markup can lack the centring that the element itself carries; the first half
    // then gets it back from a DIV.
    if (opening.find("align=center") != std::string::npos &&
        beforeHtml.find("align=center") == std::string::npos)
        beforeHtml = "<DIV align=center>" + beforeHtml + "</DIV>";
    if (beforeHtml.find("<SPAN ") != std::string::npos) {
        // Setting the outer HTML replaces the element and leaves the old pointer outside the
        // document, so the new one is fetched by the same source index.
        const int32_t index = first->SourceIndex();
        first->SetOuterHtml(beforeHtml);
        first = doc.All(index);
    } else {
        first->SetInnerHtml(beforeHtml);
    }
    if (!first) return;
    // The empty SPAN marks the joint between the two halves. The content goes in right behind it,
    // which gives first half, content, rest, and then the marker is removed.
    first->InsertAdjacentHtml("afterEnd",
                              "<SPAN id=NewElem></SPAN>" + opening + afterHtml + closing);
    SetUndoSteps(2);
    html::Element* holder = doc.GetElementById("NewElem");
    if (!holder) return;
    holder->InsertAdjacentHtml("afterEnd", html);
    SetUndoSteps(3);
    holder->SetOuterHtml("");
    SetUndoSteps(4);
}

// The content placed by the edges of the selection.
void PlaceAtSelection(html::Document& doc, const std::string& html) {
    const html::TextRange sel = html::GetSelection(&doc).CreateRange();
    const int32_t first = FindSelectionEdgeElement(doc, {.Last = false, .Range = &sel});
    const int32_t last = FindSelectionEdgeElement(doc, {.Last = true, .Range = &sel});
    html::Element* firstElement = doc.All(first);
    html::Element* lastElement = doc.All(last);
    if (last == -1 || !lastElement || !firstElement) return;
    html::TextRange before(&doc, 0, 0), after(&doc, 0, 0);
    before.MoveToElementText(firstElement);
    // Cuts this range to the part of the first element ahead of the selection.
    before.SetEndPoint("EndToStart", sel);
    after.MoveToElementText(lastElement);
    after.SetEndPoint("StartToStart", sel);
    // Blanks alone do not count as text before the selection, but they do count as text after it.
    const bool textBefore = !core::TrimBlanks(before.Text()).empty();
    const bool textAfter = !after.Text().empty();
    const bool inlineContent = IsInline(html);
    SetUndoSteps(1);
    // For a caret at the start of a paragraph, inline content goes inside at the front and a block
    // goes ahead of it. In the middle, inline content goes in at the caret and a block splits the
    // paragraph. At the end, or in an empty paragraph, the content goes inside at the end or
    // behind it.
    if (!textBefore && textAfter) {
        lastElement->InsertAdjacentHtml(inlineContent ? "afterBegin" : "beforeBegin", html);
    } else if (textBefore && textAfter) {
        if (inlineContent) {
            html::TextRange target = sel;
            target.PasteHtml(html);
        } else {
            SplitAndInsert(doc, firstElement, before, after, html);
        }
    } else {
        lastElement->InsertAdjacentHtml(inlineContent ? "beforeEnd" : "afterEnd", html);
    }
}

void PlacePastedHtml(html::Document& doc, const std::string& html, const PasteRequest& request) {
    ClickSelectionState& click = ClickSelection();
    // A remembered click counts only if the mouse was last released at the same point; otherwise
    // it is out of date, and the edges of the selection decide.
    if (click.ClickPointX != request.MouseUpPointX || click.ClickPointY != request.MouseUpPointY)
        click.PlainClickSelection = false;
    if (click.PlainClickSelection)
        ReplaceClickedElement(doc, html);
    else
        PlaceAtSelection(doc, html);
}

// Own-format content as text: its tags go (the ends of blocks and line
// breaks as blanks, so that words of two paragraphs stay apart), its
// character references stay.
void PasteOwnText(html::Document& doc, const std::string& content) {
    std::string text = content;
    if (IsOwnBlockMarkup(text))
        text = core::RegExpReplace(text, "</(DIV|H2|P|TD)>|<BR>", " ", false);
    // This pass takes the remaining tags, so the block ends must have become blanks before it:
    // "<P>one</P><P>two</P>" ends as "one two " and not "onetwo".
    text = core::RegExpReplace(text, "<[^>]*>", "", true);
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    // The text is still read as HTML here, so a kept reference such as &amp; shows as its
    // character.
    r.PasteHtml(text);
    SetUndoSteps(1);
}

void PastePlainText(html::Document& doc, const std::string& text) {
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    // Unlike PasteHtml, this takes the text literally, so a "<" or "&" from another program stays
    // a plain character.
    r.SetText(text);
    SetUndoSteps(1);
}

// Runs only after PasteContent reports a change, so an empty paste does not mark the book as
// unsaved.
void CommonTail() {
    core::Session().BookSaved = false;
    SetSymbolPanelText("");
    CorrectorWork()->RefreshElementBrowser();
}

// What the paste does with the content; false when the book is unchanged.
bool PasteContent(html::Document& doc, const PasteRequest& request) {
    std::string kind;
    std::string content = CorrectorWork()->GetClipboardForPaste(kind);
    if (core::TrimBlanks(content).empty()) return false;
    if (kind == "Fc") {
        // Comes before the choice of branch, so the text path and the block path both get the
        // content without its active parts.
        textlib::RemoveActiveContent(content);
        if (!IsOwnBlockMarkup(content) || request.AsText) {
            PasteOwnText(doc, content);
            return true;
        }
        PreparePastedPictures(doc, content);
        PrepareOwnAnchorsForPaste(doc, content);
    } else if (request.AsText) {
        PastePlainText(doc, content);
        return true;
    } else {
        // The text fetched above only showed that there is something to paste; the hidden browser
        // reads the clipboard itself, and its markup replaces that text.
        content = ForeignHtml(doc, request.PasteBrowser);
        if (content.empty()) return false;
    }
    PlacePastedHtml(doc, content, request);
    return true;
}

}  // namespace

std::string ICorrectorWork::DefaultGetClipboardForPaste(std::string& kind) {
    bool found = false;
    const core::ClipValue value = core::GetClipboardDataOwner("FC", found, 0);
    if (found) {
        // The kind is set before the data is looked at, so own data of an unexpected type gives ""
        // and ends the paste instead of being tried as foreign text.
        kind = "Fc";
        if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value)) {
            // UTF-16 text followed by the block's closing zero byte.
            const size_t even = bytes->size() & ~size_t{1};
            // Only whole two-byte units are converted: of 7 bytes the first 6 are kept, and the
            // closing zero byte drops out.
            const std::string units(bytes->begin(), bytes->begin() + static_cast<long>(even));
            return winapi::ConvertCodePage(units, winapi::Utf16CodePage, winapi::AnsiCodePage);
        }
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        return "";
    }
    kind = "NotFc";
    winapi::IClipboard& clip = winapi::Clipboard();
    if (!clip.Open()) return "";
    const std::optional<std::string> text = clip.GetText();
    // Closed before the result is looked at, so the path without text releases the clipboard too;
    // other programs cannot open it meanwhile.
    clip.Close();
    return text ? winapi::Utf8ToAnsi(*text) : "";
}

void PasteFromClipboard(html::Document& doc, const PasteRequest& request) {
    const core::SettingsState& s = core::Settings();
    // With both settings off, the event is not cancelled and nothing is placed here; the paste is
    // only recorded as one undo step and an unsaved book.
    if (!s.KeepBookFormat && !s.ReformatHTML) {
        SetUndoSteps(1);
        core::Session().BookSaved = false;
    } else {
        core::ShowStatusBusy(Msg(MsgId::ClipboardFormatting), true);
        // Cancelled before the content is read, so the browser does not add a paste of its own,
        // even when there turns out to be nothing to insert.
        CancelCurrentEvent(doc);
        if (PasteContent(doc, request)) CommonTail();
    }
    // The clicked element may be gone by now, so its remembered index must not steer the next
    // paste.
    ClickSelection().PlainClickSelection = false;
    core::ShowStatusDone("");
}

}  // namespace editops

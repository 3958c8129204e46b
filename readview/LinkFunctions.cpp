// Note pop-ups, followed links and reader bookmarks of the shown book.
#include "readview/LinkFunctions.h"

#include <algorithm>
#include <string_view>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/ElementGeometry.h"
#include "corrector/FormatSelection.h"
#include "editops/Paste.h"
#include "editops/SelectionModel.h"
#include "fb2/Fb2Services.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "platform/html/TextModel.h"
#include "platform/html/TextRange.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/TempBookmark.h"
#include "textlib/TextPrimitives.h"

namespace readview {

namespace {

constexpr std::string_view DescriptionHrefMark = "Vuvider_Book_Description_Name_False";
constexpr std::string_view DescriptionLinkId = "Vuvider_Book_Description||link";
constexpr std::string_view NoteBlockId = "NoteBlock";
constexpr std::string_view BookmarkPrefix = "rBmk_";
constexpr int16_t BookmarkDigits = 6;
constexpr int EnclosingLinkSteps = 10;
constexpr int ClickLinkSteps = 10;
// How far past a line's start its first word is looked for.
constexpr int WordSearchChars = 80;

bool IsNoteBlock(const html::Element* e) {
    return e && e->Is("SPAN") && e->Id() == NoteBlockId;
}

// Empty when nothing but blanks, line ends and no-break-space markers.
bool IsEmptyElement(const html::Element& e) {
    std::string text = e.InnerText();
    core::ReplaceAll(text, core::Globals().NbspMarkChar, "");
    return textlib::IsEmptyText(text, false, true);
}

int NoteBottomOf(const html::Element& e) {
    return e.OffsetTop() + e.OffsetHeight();
}

bool IsBlankRun(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Elements that stand for a character of their own without text.
bool IsCharacterElement(const html::Element& e) {
    return e.Is("IMG") || e.Is("BR") || e.Is("HR");
}

// The node after n's subtree in document order; null at the end.
html::Node* NodeAfterSubtree(const html::Node* n) {
    for (; n; n = n->Parent()) {
        const html::Element* p = n->Parent();
        if (!p) return nullptr;
        const int i = n->IndexInParent();
        const html::Element::ChildList& kids = p->ChildNodes();
        if (i >= 0 && static_cast<size_t>(i) + 1 < kids.size()) return kids[i + 1];
    }
    return nullptr;
}

html::Node* NextNodeInBook(const html::Node* n) {
    const html::Element* e = n->AsElement();
    if (e && !e->ChildNodes().empty()) return e->ChildNodes()[0];
    return NodeAfterSubtree(n);
}

// The innermost element that holds the first character at or after n, as
// the view shows it there; null on bare body. Read from the tree, so that a
// note far from the view is found without scrolling the book.
html::Element* ElementOfFirstCharacter(html::Node* n) {
    for (; n; n = NextNodeInBook(n)) {
        html::Element* at = nullptr;
        if (n->IsText() && !IsBlankRun(n->Data()))
            at = n->Parent();
        else if (n->IsElement() && IsCharacterElement(*n->AsElement()))
            at = n->AsElement();
        if (!at) continue;
        return editops::IsTopContainerTag(at->TagName()) ? nullptr : at;
    }
    return nullptr;
}

// The complete book element that holds e.
html::Element* BookElementOf(html::Document& doc, html::Element* e) {
    if (!e) return nullptr;
    const int32_t n = editops::GetEnclosingBookElementIndex(doc, e->SourceIndex(), false);
    return n >= 1 ? doc.All(n) : nullptr;
}

// The element after e: the one that holds the next character past e's text.
html::Element* ElementAfter(html::Document& doc, html::Element& e, bool complete) {
    html::Element* next = ElementOfFirstCharacter(NodeAfterSubtree(&e));
    return complete ? BookElementOf(doc, next) : next;
}

std::string CleanNoteMarkup(std::string html) {
    html = core::ReplaceTagsNamed(html, "A", " ", false);
    html = core::ReplaceText(html, "</A>", " ", 0);
    core::ReplaceAll(html, core::Globals().NbspMarkChar, "&nbsp;");
    return html;
}

// In a block, the note starts with the paragraph that holds the anchor: an
// anchor with text of its own would otherwise end its note at once, as the
// paragraph after it holds a link.
html::Element* NoteParagraphOf(html::Element* e, const html::Element* block) {
    while (e && e != block && corrector::IsInlineTag(e->TagName()) && e->ParentElement() &&
           e->ParentElement() != block)
        e = e->ParentElement();
    return e;
}

// Where the note's anchor lies: in a note block (and that block's bottom) or not.
struct NoteStart {
    html::Element* First = nullptr;
    bool InBlock = false;
    int BlockBottom = 0;
};

NoteStart FindNoteStart(html::Document& doc, int32_t s) {
    NoteStart out;
    html::Element* anchor = doc.All(s);
    if (!anchor) return out;
    out.First = ElementOfFirstCharacter(anchor);
    html::Element* book = BookElementOf(doc, out.First);
    if (IsNoteBlock(book)) {
        out.InBlock = true;
        out.BlockBottom = NoteBottomOf(*book);
        out.First = NoteParagraphOf(out.First, book);
    }
    return out;
}

// The block itself was found: either it is the whole note (true: done), or
// its first element stands for the note's start.
bool TakeWholeBlock(html::Document& doc, html::Element*& e, int blockBottom, std::string& note) {
    html::Element* next = ElementAfter(doc, *e, true);
    if (!next) return true;
    if (NoteBottomOf(*next) > blockBottom) {
        if (!IsEmptyElement(*e)) {
            note = core::ReplaceTagsNamed(e->OuterHtml(), "FONT", "", false);
            note = core::ReplaceText(note, "</FONT>", "", 0);
        }
        return true;
    }
    e = next;
    return false;
}

// Inside a block: the elements after the first, up to the next note (an
// element with a link or a SPAN) or the block's end.
void AppendBlockRest(html::Document& doc, html::Element* e, int blockBottom, int16_t limit,
                     std::string& note) {
    for (int i = 0; i <= limit; ++i) {
        e = ElementAfter(doc, *e, false);
        if (!e || NoteBottomOf(*e) > blockBottom) return;
        const std::string html = e->OuterHtml();
        if (html.find("<A") != std::string::npos || html.find("<SPAN") != std::string::npos) return;
        if (!IsEmptyElement(*e)) note += html;
    }
}

// Outside a block: a heading or paragraph alone,
// else the next non-empty complete element too.
void AppendNextElement(html::Document& doc, html::Element* e, int16_t limit, std::string& note) {
    if (!note.empty() && (e->Is("DIV") || e->Is("H2"))) return;
    for (int i = 0; i <= limit; ++i) {
        e = ElementAfter(doc, *e, true);
        if (!e) return;
        if (!IsEmptyElement(*e)) {
            note += e->OuterHtml();
            return;
        }
    }
}

void CloseNoteWindow() {
    LinkWindows()->UnloadCommentWin();
    NoteWindowClosed();
}

bool IsWebHref(const std::string& href) {
    return core::InStrAnyOf(href, core::Globals().UrlPrefixes, 0) > 0;
}

// The link under the pointer with its href; false when there is none.
bool LinkUnderPointer(html::Document& doc, int32_t x, int32_t y, html::Element*& link) {
    if (!link) link = doc.ElementFromPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (!link) return false;
    return link->HasAttribute("href") || FindEnclosingLink(link);
}

void ShowNoteOf(html::Document& doc, html::Element& link, const std::string& href) {
    NoteState& n = Notes();
    const size_t hash = href.find('#');
    if (hash == std::string::npos) return;
    const std::string name = href.substr(hash + 1);
    const html::ElementCollection named = doc.GetElementsByName(name);
    if (!named.Empty())
        BuildNoteText(doc, named.Item(0)->SourceIndex(), NoteStepLimit);
    else
        n.NoteHtml = MissingNoteReport(name);
    if (n.NoteHtml.empty()) return;
    n.LastNoteHref = href;
    n.NoteWindowShown = true;
    LinkWindows()->ShowCommentWin(link);
}

// The link at or just before a clicked element; null after 10 steps.
html::Element* ClickedLink(html::Document& doc, html::Element* el) {
    for (int i = 0; el && !el->Is("A"); ++i) {
        if (i >= ClickLinkSteps) return nullptr;
        const int si = el->SourceIndex();
        el = si >= 1 ? doc.All(si - 1) : nullptr;
    }
    return el;
}

bool GoToNamedTarget(html::Document& doc, const std::string& target) {
    html::Element* t = doc.GetElementsByName(target).Item(0);
    if (!t || t->SourceIndex() <= 0) return false;
    html::TextRange r(&doc, 0, 0);
    if (r.MoveToElementText(t)) r.Select();
    html::GetSelection(&doc).Empty();
    GoToElement({.Name = target, .Position = -1, .SourceIndex = -1});
    return true;
}

}  // namespace

NoteState& Notes() {
    static NoteState state;
    return state;
}

void ResetNotes() {
    Notes() = NoteState();
}

void NoteWindowClosed() {
    NoteState& n = Notes();
    n.NoteWindowShown = false;
    n.PointerOverNote = false;
    n.LastNoteHref.clear();
}

void ILinkWindows::ShowCommentWin(html::Element&) {
    core::NotPassedIn("ILinkWindows.ShowCommentWin", "navhelp");
}

void ILinkWindows::UnloadCommentWin() {
    core::NotPassedIn("ILinkWindows.UnloadCommentWin", "navhelp");
}

void ILinkWindows::StartWaitUnload(int) {
    core::NotPassedIn("ILinkWindows.StartWaitUnload", "navhelp");
}

bool ILinkWindows::OpenInBrowser(const std::string&) {
    return core::NotPassedIn<bool>("ILinkWindows.OpenInBrowser", "navhelp");
}

core::PassedIn<ILinkWindows>& LinkWindows() {
    static core::PassedIn<ILinkWindows> holder{"ILinkWindows", "navhelp"};
    return holder;
}

namespace {
[[maybe_unused]] const bool LinkWindowsListed = core::ListSlotsAtStart(&LinkWindows);
}  // namespace

std::string MissingNoteReport(const std::string& name) {
    const std::string first = core::AnsiText(
        core::Msg("<FONT color=red>empty link: </FONT>", "<FONT color=red>пустой линк: </FONT>"));
    const std::string second = core::AnsiText(core::Msg(
        "<FONT color=red>note not found: </FONT>", "<FONT color=red>потерянная ссылка: </FONT>"));
    const std::string advice = core::AnsiText(
        core::Msg("It is recommended to fix this problem with \"Edit -> notes and links\"",
                  "Рекомендуется правка при помощи \"Edit -> notes and links\""));
    return "<BR><DIV align=center><FONT color=black><B>" + first + "href=\"#" + name + "\"<BR>" +
           second + "name=" + name + "<BR><BR>" + advice + "</B></FONT><DIV>";
}

bool FindEnclosingLink(html::Element*& e) {
    if (!e) return false;
    html::Document& doc = e->Doc();
    html::Element* cur = e;
    // The figures cost the view a script call each: read only for a candidate.
    auto samePlace = [e](const html::Element& a) {
        return a.OffsetLeft() == e->OffsetLeft() && a.OffsetTop() == e->OffsetTop();
    };
    for (int i = 0; i < EnclosingLinkSteps && cur; ++i) {
        const std::string& tag = cur->NodeName();
        if (corrector::IsStructureTag(tag)) break;
        if (tag == "A" && cur->HasAttribute("href") && samePlace(*cur)) {
            e = cur;
            return true;
        }
        if (!corrector::IsInlineTag(tag)) break;
        const int si = cur->SourceIndex();
        cur = si >= 1 ? doc.All(si - 1) : nullptr;
    }
    e = nullptr;
    return false;
}

void BuildNoteText(html::Document& doc, int32_t s, int16_t limit) {
    std::string& note = Notes().NoteHtml;
    note.clear();
    if (s < 1) return;
    const NoteStart start = FindNoteStart(doc, s);
    html::Element* e = start.First;
    if (e) {
        bool done = false;
        if (IsNoteBlock(e)) done = TakeWholeBlock(doc, e, start.BlockBottom, note);
        if (!done) {
            if (!IsEmptyElement(*e)) note = e->OuterHtml();
            // In a block the next note's start ends this one: the element
            // after it is the whole block.
            if (start.InBlock)
                AppendBlockRest(doc, e, start.BlockBottom, limit, note);
            else
                AppendNextElement(doc, e, limit, note);
        }
    }
    note = CleanNoteMarkup(note);
}

void ShowNotePopupOnHover(html::Document& doc, int32_t x, int32_t y, html::Element* at) {
    NoteState& n = Notes();
    n.PointerOverNote = false;
    if (core::Settings().PopUpNotes == 0) return;
    // A wide selection stops the notes while text is being selected; in the
    // reader one that stands from before (a paragraph of the editor) does not.
    const bool selecting = core::Settings().EditorModeFlag || mainwin::BookEvents().LeftButtonDown;
    html::Selection sel = html::GetSelection(&doc);
    if (selecting && sel.Type() != "None" &&
        sel.CreateRange().BoundingWidth() > NoteSelectionWidthLimit)
        return;
    html::Element* link = at;
    if (!LinkUnderPointer(doc, x, y, link)) {
        if (n.NoteWindowShown) LinkWindows()->StartWaitUnload(NoteWaitUnloadMs);
        return;
    }
    const std::string href = link->GetAttribute("href");
    if (href.empty()) {
        if (n.NoteWindowShown) CloseNoteWindow();
        return;
    }
    if (href == n.LastNoteHref) return;
    CloseNoteWindow();
    if (href.find(DescriptionHrefMark) != std::string::npos || IsWebHref(href)) return;
    if (n.NoteWindowShown) return;
    ShowNoteOf(doc, *link, href);
}

void CloseNotePopup() {
    if (Notes().NoteWindowShown) CloseNoteWindow();
}

bool FollowClickedLink(html::Document& doc, int32_t x, int32_t y) {
    html::Element* el = doc.ElementFromPoint(x, y);
    if (!el) return false;
    if (el->Id() == DescriptionLinkId) {
        if (fb2::CheckForFb2Description()) mainwin::RunCommand({"ShowFf2Description"});
        return false;
    }
    el = ClickedLink(doc, el);
    if (!el) return false;
    const std::string href = el->GetAttribute("href");
    const size_t hash = href.find('#');
    if (hash == std::string::npos) return false;
    const std::string target = href.substr(hash + 1);
    if (target.rfind("http:/", 0) == 0) {
        LinkWindows()->OpenInBrowser(target);
        return false;
    }
    return GoToNamedTarget(doc, target);
}

std::string NoSelectionForBookmarkMessage() {
    return core::Msg(
        "\"add bookmark\" operation failed: no word selected in the main window.\r\n"
        "In order to perform this operation\r\n"
        "select first some word in the main window.",
        "Закладка не добавлена.\r\n"
        "Для того, чтобы добавить новую закладку,\r\n"
        "надо сначала выбрать в главном окне слово, на которое Вы хотите поставить закладку.");
}

// The first word from a line's start on (past the paragraph's indent and
// marks), as far as the next line or so; false when there is none.
bool WordFrom(html::Document& doc, int position, html::TextRange& word) {
    const html::ModelChars& chars = doc.Model().Chars();
    const int size = static_cast<int>(chars.size());
    int start = std::max(position, 0);
    const int limit = std::min(size, start + WordSearchChars);
    while (start < limit && !html::IsWordChar(chars[start])) ++start;
    int end = start;
    while (end < size && html::IsWordChar(chars[end])) ++end;
    if (end == start) return false;
    word = html::TextRange(&doc, start, end);
    return true;
}

// What the bookmark wraps: the selected words, or in the reader, where
// nothing is selected, the first word of the page shown.
bool BookmarkWords(html::Document& doc, html::TextRange& words) {
    html::Selection sel = html::GetSelection(&doc);
    if (sel.Type() != "None") {
        words = sel.CreateRange();
        if (!words.Text().empty()) return true;
    }
    int line = 0;
    return !InEditorMode() && FirstLineShown(doc, line) && WordFrom(doc, line, words);
}

void AddReaderBookmark(html::Document& doc) {
    html::TextRange r(&doc, 0, 0);
    if (!BookmarkWords(doc, r)) {
        std::string title, button;
        core::MyMsgBox(NoSelectionForBookmarkMessage(), title, button, "", "", 0, 0, "", "", false,
                       false, "0");
        return;
    }
    const std::string name =
        editops::MakeUniqueAnchorName(doc, std::string(BookmarkPrefix), "", BookmarkDigits);
    if (name.empty()) return;  // no free name was found
    r.PasteHtml("<A name=" + name + ">" + r.HtmlText() + "</A>");
    corrector::SetUndoStepCount(doc, 1);
    core::Session().BookSaved = false;
}

void BindLinkServices() {
    mainwin::RegisterCommand("AddReaderBookmark", [](const mainwin::CommandArgs&) {
        if (html::Document* doc = BookDoc()) AddReaderBookmark(*doc);
    });
}

}  // namespace readview

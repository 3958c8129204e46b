/*
 * Applies one action to the elements behind the selected rows. ReformatSelectedElements checks the
 * request and does the bookkeeping around the run; RunOverRows resolves rows to elements, builds
 * each new markup as a string and hands them to the document in one call. "unmark" is the
 * exception and changes the element's style directly. The element pointers come out of `found`, so
 * that list must still describe this document when a run starts.
 */
#include "navhelp/ElementReformat.h"

#include <algorithm>
#include <unordered_set>

#include "bookdoc/BookMakerHost.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "corrector/EditCount.h"
#include "corrector/ElementMarkup.h"
#include "editops/ElementFormat.h"
#include "editops/Transforms.h"
#include "navhelp/NavhelpState.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace navhelp {
namespace {

const char* const BusyText = "...re-formatting elements...";

void ReplaceAll(std::string& html, const char* find, const char* with) {
    core::ReplaceAll(html, find, with);
}

// An I run around DIVs moves inside each DIV, so the markup stays nested.
void MoveItalicIntoDivs(std::string& html) {
    const size_t italic = html.find("<I>"), div = html.find("<DIV");
    if (italic == std::string::npos || div == std::string::npos || italic >= div) return;
    ReplaceAll(html, "<I>", "");
    ReplaceAll(html, "</I>", "");
    ReplaceAll(html, "<DIV align=center>", "<DIV align=center><I>");
    ReplaceAll(html, "</DIV>", "</I></DIV>");
}

// The markup of one action, or false when the action changes the markup
// another way (or not at all).
bool BuildMarkup(const std::string& action, std::string& html) {
    // "delete" returns true with empty markup, which differs from returning false: the first
    // replaces the element with nothing, the second leaves it alone.
    if (action == "title")
        corrector::FormatAsTitle(html);
    else if (action == "subtitle")
        corrector::FormatAsSubtitle(html);
    else if (action == "paragraph")
        corrector::FormatAsParagraph(html);
    else if (action == "paragraph (keep styles)")
        corrector::FormatAsParagraphKeepStyles(html);
    else if (action == "align: center")
        FormatAsCentred(html, false);
    else if (action == "align: center (keep styles)")
        FormatAsCentred(html, true);
    else if (action == "delete")
        html.clear();
    else if (action == "page break before")
        html = "<HR>" + html;
    else if (action == "page break after")
        html += "<HR>";
    else
        return false;
    return true;
}

// A page break keeps the element's markup whole and only adds an HR beside it, so NewMarkup skips
// the empty paragraphs for these two.
bool IsPageBreak(const std::string& action) {
    return action == "page break before" || action == "page break after";
}

// The neighbours judged for the empty paragraphs are those of the element
// itself: it is selected first.
void AddEmptyParagraphs(html::Document& doc, html::Element& e, const std::string& action,
                        std::string& html) {
    if (action == "title" || action == "subtitle") {
        html::TextRange r = html::GetSelection(&doc).CreateRange();
        if (r.MoveToElementText(&e)) r.Select();
    }
    editops::AddEmptyParagraphsAroundElement(doc, action, html, {});
}

// The element's new markup; false when the action gives none.
bool NewMarkup(html::Document& doc, html::Element& e, const ReformatRequest& request,
               std::string& html) {
    // The user's text replaces the element as it stands, without the old markup being read or
    // empty paragraphs being added.
    if (request.Action == "user text/tag") {
        html = request.UserText;
        return true;
    }
    html = e.OuterHtml();
    if (!BuildMarkup(request.Action, html)) return false;
    if (!IsPageBreak(request.Action)) AddEmptyParagraphs(doc, e, request.Action, html);
    return true;
}

// The element of each selected row (null for the other rows).
std::vector<html::Element*> ElementsByRow(const FoundElementList& found,
                                          const ReformatRequest& request) {
    // The list is indexed by row, so the run goes in row order whatever the order of SelectedRows,
    // and a row named twice counts once: RowCount 5 with rows 3, 1, 3 fills entries 1 and 3. A
    // negative RowCount gives an empty list, and rows outside the range are passed over.
    std::vector<html::Element*> elements(static_cast<size_t>(std::max(request.RowCount, 0)));
    for (int row : request.SelectedRows)
        if (row >= 0 && row < request.RowCount)
            elements[static_cast<size_t>(row)] = ElementOfRow(found, request.Kind, row);
    return elements;
}

bool KnownAction(const std::string& action) {
    const std::vector<std::string>& actions = ReformatActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

int32_t RunOverRows(html::Document& doc, const FoundElementList& found,
                    const ReformatRequest& request) {
    core::ShowStatusBusy(BusyText, true, true);
    // Every row's element is taken before the first change moves the others;
    // the new markup of all of them goes in in one pass over the book.
    const std::vector<html::Element*> elements = ElementsByRow(found, request);
    std::unordered_set<html::Element*> taken;
    std::vector<html::Element*> targets;
    std::vector<std::string> markups;
    int32_t changed = 0;
    for (size_t row = 0; row < elements.size(); ++row) {
        core::ShowStatusBusy(BusyText + std::to_string(row));
        html::Element* e = elements[row];
        // Two rows can lead to one element, since a picture alone in a DIV stands for the DIV;
        // `taken` lets it be changed and counted once. Elements no longer attached to the document
        // are skipped.
        if (!e || !e->IsAttached() || !taken.insert(e).second) continue;
        if (request.Action == "unmark") {
            e->GetStyle().SetBackgroundColor("");
            ++changed;
            continue;
        }
        std::string html;
        if (!NewMarkup(doc, *e, request, html)) continue;
        // The two lists run in parallel: markup i belongs to target i, so they may only grow
        // together.
        targets.push_back(e);
        markups.push_back(std::move(html));
    }
    html::SetOuterHtmlEach(doc, targets, markups);
    // For "unmark" both lists are empty here and `changed` already holds its count.
    changed += static_cast<int32_t>(targets.size());
    return changed;
}

}  // namespace

// Works by hiding the tags to keep: their angle brackets are written as "&lt;" and "&gt;",
// everything still in real brackets is stripped, and the hidden ones are turned back. The order of
// the steps is therefore fixed.
void FormatAsCentred(std::string& html, bool keepStyles) {
    ReplaceAll(html, "\r\n", "");
    // The text's own "&lt;" and "&gt;" become single bytes first; otherwise the last two
    // replacements would turn them into real brackets and the text into tags.
    ReplaceAll(html, "&lt;", "\x8B");
    ReplaceAll(html, "&gt;", "\x9B");
    // With STRONG and EM renamed, the list of kept styles below needs only the short tag names.
    ReplaceAll(html, "<STRONG>", "<B>");
    ReplaceAll(html, "</STRONG>", "</B>");
    ReplaceAll(html, "<EM>", "<I>");
    ReplaceAll(html, "</EM>", "</I>");
    editops::SetParagraphIndent(html, 0, "", false);
    core::EscapeAnglesInMatches(html, "<A[^>]*>", true);
    core::EscapeAnglesInMatches(html, "</A>", true);
    core::EscapeAnglesInMatches(html, "<IMG[^>]*>", false);
    if (keepStyles)
        for (const char* tag :
             {"<B>", "</B>", "<I>", "</I>", "<U>", "</U>", "<SUB>", "</SUB>", "<SUP>", "</SUP>"})
            core::EscapeAnglesInMatches(html, tag, true);
    // The old attributes of a DIV are dropped here: "<DIV class=x>" is hidden as "&lt;DIV
    // align=center&gt;" and so outlives the stripping that follows.
    html = core::RegExpReplace(html, "<DIV[^>]*>", "&lt;DIV align=center&gt;", false);
    ReplaceAll(html, "</DIV>", "&lt;/DIV&gt;");
    html = core::RegExpReplace(html, "<[^>]*>", "", false);
    ReplaceAll(html, "&lt;", "<");
    ReplaceAll(html, "&gt;", ">");
    html = core::TrimBlanks(html);
    if (keepStyles) MoveItalicIntoDivs(html);
}

int32_t ReformatSelectedElements(html::Document& doc, const FoundElementList& found,
                                 const ReformatRequest& request) {
    Browser().ElementBrowserSavedRow = -1;
    int32_t changed = 0;
    // An action outside the action list, or a request without rows, skips the run, the edit count
    // and the window refresh; the status line and the BookSaved flag are still set below.
    if (request.RowCount > 0 && !request.SelectedRows.empty() && KnownAction(request.Action)) {
        changed = RunOverRows(doc, found, request);
        corrector::CountEdit(doc, changed);
        bookdoc::MakerServices()->RefreshBookMakerWindows(true);
    }
    core::ShowStatusDone("", true, true);
    core::Session().BookSaved = false;
    return changed;
}

}  // namespace navhelp

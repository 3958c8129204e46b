#pragma once
// The rows of the notes and links window, built from the book document: a
// note is an anchor of the document's anchor collection, a link an element of
// its link collection. Each builder walks the collections once; the "bad" and
// "empty" kinds look names up in one count of names or one set of targets.
#include <functional>
#include <string>
#include <vector>

#include "platform/html/Dom.h"

namespace notes {

// The target name of the link to the book's VuviderBook description.
inline constexpr const char* DescriptionMarker = "Vuvider_Book_Description_Name_False";

// One row of a list: the element it stands for, its text and its page cell.
struct ListRow {
    html::Element* Element = nullptr;
    std::string Text;
    std::string Page;
};
using ListRows = std::vector<ListRow>;

// The anchor's name as written ("" without one).
std::string NoteName(const html::Element* anchor);
// The text after the last "#" of the href, trimmed; the whole href without "#".
std::string LinkTarget(const html::Element* link);
bool HoldsDescriptionMarker(const std::string& name);

// The row text: the element's text on one line, else the name (or target),
// else the fallback; at most 40 characters cut at a word.
std::string RowText(const html::Element* e, bool note);
// The page of a position: top / pageHeight + 1, truncated, and no page past
// the book's last one (a position on the last, short page is on that page;
// 0 for an unknown count); "" for a page height of 0.
std::string PageCell(int offsetTop, int pageHeight, int pageCount = 0);

// How the page column numbers a place: by whole view heights (PageCell), or,
// where the view numbers its pages itself (the reader's page turns), by the
// page a jump to the place shows (0 from it: by view heights).
struct PageNumbering {
    PageNumbering(int pageHeight = 0) : PageHeight(pageHeight) {}  // NOLINT: a height is one
    int PageHeight = 0;
    int PageCount = 0;  // the book's pages by view heights; 0: not known
    std::function<int(int offsetTop)> PageOf;
    std::string Cell(int offsetTop) const;
};

ListRows AllNotes(const html::Document& doc, const PageNumbering& pages);
ListRows BadNotes(const html::Document& doc, const PageNumbering& pages);
ListRows EmptyNotes(const html::Document& doc, const PageNumbering& pages);
// The notes named `target` (none for a target that is empty after trimming).
ListRows NotesNamed(const html::Document& doc, const std::string& target,
                    const PageNumbering& pages);
ListRows AllLinks(const html::Document& doc, const PageNumbering& pages);
ListRows EmptyLinks(const html::Document& doc, const PageNumbering& pages);
// The links whose target is `name`.
ListRows LinksTo(const html::Document& doc, const std::string& name, const PageNumbering& pages);

}  // namespace notes

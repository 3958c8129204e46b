#pragma once
// The rows of the notes and links window, built from the book document: a
// note is an anchor of the document's anchor collection, a link an element of
// its link collection. Each builder walks the collections once; the "bad" and
// "empty" kinds look names up in one count of names or one set of targets.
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

ListRows AllNotes(const html::Document& doc, int pageHeight);
ListRows BadNotes(const html::Document& doc, int pageHeight);
ListRows EmptyNotes(const html::Document& doc, int pageHeight);
// The notes named `target` (none for a target that is empty after trimming).
ListRows NotesNamed(const html::Document& doc, const std::string& target, int pageHeight);
ListRows AllLinks(const html::Document& doc, int pageHeight);
ListRows EmptyLinks(const html::Document& doc, int pageHeight);
// The links whose target is `name`.
ListRows LinksTo(const html::Document& doc, const std::string& name, int pageHeight);

}  // namespace notes

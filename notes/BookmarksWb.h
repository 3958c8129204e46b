#pragma once
// What the bookmarks window shows and does, without the window: the bookmark
// list and the links list (the links of the chosen bookmark, or the outer
// links of the book) as small pages with their page-number columns, each page
// a model document; the highlighting of rows, the mapping of a click to a row
// and the add, remove and clear commands on the live book.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/html/Dom.h"

namespace notes {

inline constexpr const char* BookmarkLinksCaption = "bookmark link name";
inline constexpr const char* OuterLinksCaption = "       outer link name";
inline constexpr const char* ChosenRowBack = "#191970";

// The pages given whole to the lists and the entry fields. Row texts are
// escaped, so that markup in a book shows as text.
std::string BookmarkListPage(const std::vector<std::string>& rowTexts);
std::string PageColumnPage(const std::vector<std::string>& pages);
std::string UrlEntryPage();
std::string NameEntryPage(const std::string& text);
// The number a bookmark name carries: after its last "|", else after "fcn__";
// 0 for a name without the prefix or without a number.
int BookmarkNumber(const std::string& name);

enum class WbPage { Bookmarks, BookmarkColumn, Links, LinkColumn, NameEntry, UrlEntry };

class BookmarksWbModel {
  public:
    BookmarksWbModel(std::function<html::Document*()> book, std::function<int()> pageHeight);

    // The tables behind the rows (row i at index i).
    std::vector<std::string> BookmarkNames, BookmarkIds;
    std::vector<int> BookmarkOffsets;
    std::vector<std::string> BookmarkLinkTexts, BookmarkLinkIds;
    std::vector<int> BookmarkLinkOffsets;
    std::vector<html::Element*> BookmarkLinkElements;
    std::vector<std::string> OuterLinkTexts;
    std::vector<int> OuterLinkOffsets, OuterLinkIndexes;

    int AnchorCount = 0, BookmarkCount = 0, LinkCount = 0;
    int AnchorCounter = 0, PendingHighlightRow = -1;
    int ChosenBookmarkRow = -1, ChosenLinkRow = -1;
    bool LinksOfBookmarkShown = false;
    bool OuterLinkEntryOpen = false, EntryShown = false;
    bool HintShown = true;
    std::string Label4 = BookmarkLinksCaption;
    std::string HintText() const;

    // The pages as given, and their documents.
    std::string PageHtml(WbPage page) const { return html_[static_cast<int>(page)]; }
    html::Document& Page(WbPage page) { return *docs_[static_cast<int>(page)]; }
    // The window shows a given page and then calls PageLoaded; without it the
    // page counts as loaded at once.
    std::function<void(WbPage)> PageGiven;
    void PageLoaded(WbPage page);
    // The window's wait box, with the hourglass, while a long step runs:
    // shown with its caption and text, then closed. Without them no box.
    std::function<void(const std::string& caption, const std::string& text)> ShowWaitBox;
    std::function<void()> CloseWaitBox;

    void BuildBookmarkList(bool highlightNewest);
    void BuildBookmarkLinkList();
    void BuildOuterLinkList();
    void UnlinkBookmarkLinks(int row);
    int GetChosenBookmarkIndex();
    int GetChosenLinkIndex();
    void ClearBookmarkHighlight();
    void HighLightChosenBookmark(int row);
    bool RowChosen(WbPage page, int row);

    // A click (or double click, `go`) at a client point of a list page.
    void ChooseBookmarkRow(int x, int y, bool ctrl, bool go);
    void ChooseLinkRow(int x, int y, bool go);
    void HintClicked();
    // A list page scrolled to `top`: its page column follows.
    void ListScrolled(WbPage list, int top);

    // The buttons.
    void Add();
    void AddRef();
    void DoneLink();
    void CancelLink();
    void RemoveChosenBookmarks();
    void RemoveAllBookmarks();
    void RemoveChosenLink();
    void RemoveAllListedLinks();
    bool GoToBookmarkRow(int row);
    bool GoToLinkRow(int row);

  private:
    html::Document* Book() const;
    void Give(WbPage page, const std::string& html);
    void PaintRow(WbPage page, int row, bool chosen);
    void PaintRows(WbPage page, int count, bool chosen);
    int FirstChosen(WbPage page, int count);
    int RowAt(WbPage page, int x, int y);
    int LinkRowsShown() const;
    void UnwrapAll(const std::vector<html::Element*>& anchors);
    void Changed(html::Document& doc);
    // The selection wrapped in a link to `href`.
    void WrapSelectionInLink(html::Document& doc, const std::string& href);
    std::string FreeBookmarkName(html::Document& doc);
    std::string TakeEntryText(WbPage page);

    std::function<html::Document*()> book_;
    std::function<int()> pageHeight_;
    // The row elements of a list page by row, found once when it is given.
    html::Element* RowElement(WbPage page, int row) const;
    void IndexRows(WbPage page);

    std::vector<std::unique_ptr<html::Document>> docs_;
    std::vector<std::string> html_;
    std::vector<std::vector<html::Element*>> rows_;
};

}  // namespace notes

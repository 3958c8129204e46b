#include "notes/BookmarksWb.h"

#include <unordered_set>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/StringHelpers.h"
#include "corrector/FormatSelection.h"
#include "notes/NotesLists.h"
#include "notes/NotesMessages.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/MarkupEscape.h"
#include "readview/PageCovers.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"

namespace notes {
namespace {

constexpr const char* BookmarkPrefix = "fcn__";
// The id a new link carries between its paste and its clean-up.
constexpr const char* NewLinkId = "&$@&%@GH[[";
constexpr int PageCount = 6;

void TellBmk(MsgId id) {
    core::MsgInfo(Msg(id));
}

// A row's text in the page's markup; a letter the book keeps as its
// reference stays one, which the page shows as the letter.
std::string EscapeRow(const std::string& text) {
    return core::EscapeMarkupKeepingLetters(text);
}

std::string EntryHead() {
    return "<HTML>" + textlib::MakeCharsetMetaTag(false) +
           "<BODY LEFTMARGIN =1 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2 bgColor=#FFFFE0><PRE>";
}

// The anchor replaced by its content; its text stays in the book.
void UnwrapBookAnchor(html::Element* e) {
    if (!e || !e->IsAttached()) return;
    std::string outer = e->OuterHtml();
    textlib::RemoveAnchorTagsAndTidy(outer);
    e->SetOuterHtml(outer);
}

class BmkUndoStep {
  public:
    explicit BmkUndoStep(html::Document& doc) : doc_(doc) { doc_.BeginStep(); }
    ~BmkUndoStep() { doc_.EndStep(); }
    BmkUndoStep(const BmkUndoStep&) = delete;
    BmkUndoStep& operator=(const BmkUndoStep&) = delete;

  private:
    html::Document& doc_;
};

std::string OneLine(std::string text) {
    core::ReplaceAll(text, "\r\n", " ");
    return core::TrimBlanks(text);
}

}  // namespace

std::string BookmarkListPage(const std::vector<std::string>& rowTexts) {
    std::string page = "<HTML>" + textlib::MakeCharsetMetaTag(false) +
                       "<BODY LEFTMARGIN =3 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2><PRE>"
                       "<STYLE> DIV { line-height:110%} </STYLE>";
    for (size_t i = 0; i < rowTexts.size(); ++i)
        page +=
            "<A href=0><DIV id=" + std::to_string(i) + ">" + EscapeRow(rowTexts[i]) + "</DIV></A>";
    return page + "</PRE></BODY></HTML>";
}

std::string PageColumnPage(const std::vector<std::string>& pages) {
    std::string page = "<HTML>" + textlib::MakeCharsetMetaTag(false) +
                       "<BODY LEFTMARGIN =0 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2 "
                       "bgColor=#dadada><PRE><STYLE> DIV { cursor:default } </STYLE>"
                       "<STYLE> DIV { line-height:110% } </STYLE>";
    for (const std::string& p : pages) page += "<DIV>" + p + "</DIV>";
    return page + "<DIV></DIV></PRE></BODY></HTML>";
}

std::string UrlEntryPage() {
    return EntryHead() + "<DIV><FONT color=#0000FF><B></B></FONT></DIV></PRE></BODY></HTML>";
}

std::string NameEntryPage(const std::string& text) {
    return EntryHead() + "<DIV><FONT color=#0000FF><B>" + EscapeRow(text) +
           "</B></FONT></DIV></PRE></BODY></HTML>";
}

int BookmarkNumber(const std::string& name) {
    const size_t prefix = name.find(BookmarkPrefix);
    if (prefix == std::string::npos) return 0;
    const size_t bar = name.rfind('|');
    const std::string digits =
        core::TrimBlanks(bar != std::string::npos ? name.substr(bar + 1) : name.substr(prefix + 5));
    if (digits.empty() || digits.size() > 9) return 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    return std::stoi(digits);
}

BookmarksWbModel::BookmarksWbModel(std::function<html::Document*()> book,
                                   std::function<int()> pageHeight)
    : book_(std::move(book)),
      pageHeight_(std::move(pageHeight)),
      html_(PageCount),
      rows_(PageCount) {
    for (int i = 0; i < PageCount; ++i) docs_.push_back(std::make_unique<html::Document>());
}

html::Document* BookmarksWbModel::Book() const {
    return book_ ? book_() : nullptr;
}

std::string BookmarksWbModel::HintText() const {
    return Label4.find("bookmark") != std::string::npos ? "click here to see outer links"
                                                        : "click on bookmark name to see its links";
}

void BookmarksWbModel::Give(WbPage page, const std::string& html) {
    html_[static_cast<int>(page)] = html;
    Page(page).Load(html, 0);
    IndexRows(page);
    if (PageGiven)
        PageGiven(page);
    else
        PageLoaded(page);
}

void BookmarksWbModel::PageLoaded(WbPage page) {
    if (page == WbPage::Bookmarks) {
        PaintRows(page, static_cast<int>(BookmarkNames.size()), false);
        if (PendingHighlightRow >= 0) {
            HighLightChosenBookmark(PendingHighlightRow);
            PendingHighlightRow = -1;
        }
    } else if (page == WbPage::Links && LinkCount >= 1) {
        const size_t rows = LinksOfBookmarkShown ? BookmarkLinkTexts.size() : OuterLinkTexts.size();
        LinksOfBookmarkShown = false;
        PaintRows(page, static_cast<int>(rows), false);
    }
}

void BookmarksWbModel::BuildBookmarkList(bool highlightNewest) {
    PendingHighlightRow = -1;
    html::Document* doc = Book();
    AnchorCount = doc ? doc->Anchors().Length() : 0;
    BookmarkCount = 0;
    std::vector<std::string> texts, pages;
    // The box goes when the lists stand, also when a step failed.
    struct WaitBox {
        const std::function<void()>* Close = nullptr;
        ~WaitBox() {
            if (Close && *Close) (*Close)();
        }
    } wait;
    if (AnchorCount >= 1 && ShowWaitBox) {
        ShowWaitBox("Foliocrafter", "\r\n...getting bookmarks...\r\nwait please");
        wait.Close = &CloseWaitBox;
    }
    if (AnchorCount >= 1) {
        BookmarkNames.clear();
        BookmarkIds.clear();
        BookmarkOffsets.clear();
        AnchorCounter = 0;
        int newest = 0;
        for (const ListRow& row : AllNotes(*doc, pageHeight_ ? pageHeight_() : 0)) {
            const std::string name = NoteName(row.Element);
            const int number = BookmarkNumber(name);
            if (number > AnchorCounter) {
                AnchorCounter = number;
                newest = static_cast<int>(BookmarkNames.size());
            }
            BookmarkNames.push_back(name);
            BookmarkIds.push_back(row.Element->Id());
            BookmarkOffsets.push_back(row.Element->OffsetTop());
            texts.push_back(row.Text);
            pages.push_back(row.Page);
        }
        if (!texts.empty() && highlightNewest) PendingHighlightRow = newest;
        BookmarkCount = static_cast<int>(texts.size());
    } else {
        BookmarkNames.clear();
    }
    HintShown = AnchorCount >= 1;
    Give(WbPage::Bookmarks, BookmarkListPage(texts));
    Give(WbPage::BookmarkColumn, PageColumnPage(pages));
    BuildOuterLinkList();
}

void BookmarksWbModel::BuildBookmarkLinkList() {
    Give(WbPage::Links, "");
    Give(WbPage::LinkColumn, "");
    html::Document* doc = Book();
    if (AnchorCount <= 0 || !doc) return;
    LinksOfBookmarkShown = true;
    const int b = GetChosenBookmarkIndex();
    if (b < 0) return;
    BookmarkLinkTexts.clear();
    BookmarkLinkIds.clear();
    BookmarkLinkOffsets.clear();
    BookmarkLinkElements.clear();
    std::vector<std::string> pages;
    for (const ListRow& row : LinksTo(*doc, BookmarkNames[b], pageHeight_ ? pageHeight_() : 0)) {
        BookmarkLinkTexts.push_back(row.Text);
        BookmarkLinkIds.push_back(row.Element->Id());
        BookmarkLinkOffsets.push_back(row.Element->OffsetTop());
        BookmarkLinkElements.push_back(row.Element);
        pages.push_back(row.Page);
    }
    if (pages.empty()) return;
    Give(WbPage::Links, BookmarkListPage(BookmarkLinkTexts));
    Give(WbPage::LinkColumn, PageColumnPage(pages));
}

void BookmarksWbModel::BuildOuterLinkList() {
    html::Document* doc = Book();
    const html::ElementCollection links = doc ? doc->Links() : html::ElementCollection();
    LinkCount = links.Length();
    OuterLinkTexts.clear();
    OuterLinkOffsets.clear();
    OuterLinkIndexes.clear();
    std::vector<std::string> pages;
    if (LinkCount > 0) {
        const int pageHeight = pageHeight_ ? pageHeight_() : 0;
        const std::unordered_set<std::string> names(
            BookmarkNames.begin(),
            BookmarkNames.begin() + std::min<size_t>(BookmarkCount, BookmarkNames.size()));
        for (int i = 0; i < LinkCount; ++i) {
            html::Element* l = links.Item(i);
            if (HoldsDescriptionMarker(l->GetAttribute("href"))) continue;
            const std::string target = core::TrimBlanks(LinkTarget(l));
            if (names.count(target)) continue;
            std::string text = OneLine(l->InnerText(true));
            OuterLinkTexts.push_back(text.empty() ? target : text);
            OuterLinkOffsets.push_back(l->OffsetTop());
            OuterLinkIndexes.push_back(i);
            pages.push_back(PageCell(l->OffsetTop(), pageHeight));
        }
        Label4 = OuterLinksCaption;
    }
    Give(WbPage::Links, BookmarkListPage(OuterLinkTexts));
    Give(WbPage::LinkColumn, PageColumnPage(pages));
}

void BookmarksWbModel::UnlinkBookmarkLinks(int row) {
    html::Document* doc = Book();
    if (row < 0 || !doc || row >= static_cast<int>(BookmarkNames.size())) return;
    // Gathered first: the collection shrinks as links are unwrapped.
    std::vector<html::Element*> found;
    for (const ListRow& r : LinksTo(*doc, BookmarkNames[row], 0)) found.push_back(r.Element);
    UnwrapAll(found);
}

void BookmarksWbModel::UnwrapAll(const std::vector<html::Element*>& anchors) {
    for (html::Element* e : anchors) UnwrapBookAnchor(e);
}

void BookmarksWbModel::IndexRows(WbPage page) {
    std::vector<html::Element*>& rows = rows_[static_cast<int>(page)];
    rows.clear();
    for (html::Element* e : Page(page).GetElementsByTagName("DIV")) {
        const std::string id = e->Id();
        if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const size_t row = std::stoul(id);
        if (row >= rows.size()) rows.resize(row + 1, nullptr);
        rows[row] = e;
    }
}

html::Element* BookmarksWbModel::RowElement(WbPage page, int row) const {
    const std::vector<html::Element*>& rows = rows_[static_cast<int>(page)];
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : nullptr;
}

void BookmarksWbModel::PaintRow(WbPage page, int row, bool chosen) {
    html::Element* e = RowElement(page, row);
    if (!e) return;
    html::Style style = e->GetStyle();
    style.Set("color", chosen ? "#FFFFFF" : "#000000");
    style.Set("background-color", chosen ? ChosenRowBack : "#FFFFFF");
    if (!chosen) style.Set("text-decoration", "none");
}

void BookmarksWbModel::PaintRows(WbPage page, int count, bool chosen) {
    for (int i = 0; i < count; ++i) PaintRow(page, i, chosen);
}

bool BookmarksWbModel::RowChosen(WbPage page, int row) {
    html::Element* e = RowElement(page, row);
    return e && core::EqualsNoCaseAscii(e->GetStyle().BackgroundColor(), ChosenRowBack);
}

int BookmarksWbModel::FirstChosen(WbPage page, int count) {
    for (int i = 0; i < count; ++i)
        if (RowChosen(page, i)) return i;
    return -1;
}

int BookmarksWbModel::GetChosenBookmarkIndex() {
    return FirstChosen(WbPage::Bookmarks, static_cast<int>(BookmarkNames.size()));
}

int BookmarksWbModel::LinkRowsShown() const {
    return static_cast<int>(Label4 == OuterLinksCaption ? OuterLinkTexts.size()
                                                        : BookmarkLinkTexts.size());
}

int BookmarksWbModel::GetChosenLinkIndex() {
    const size_t rows =
        GetChosenBookmarkIndex() < 0 ? OuterLinkTexts.size() : BookmarkLinkTexts.size();
    return FirstChosen(WbPage::Links, static_cast<int>(rows));
}

void BookmarksWbModel::ClearBookmarkHighlight() {
    PaintRows(WbPage::Bookmarks, static_cast<int>(BookmarkNames.size()), false);
}

void BookmarksWbModel::HighLightChosenBookmark(int row) {
    ChosenBookmarkRow = -1;
    if (AnchorCount < 1) return;
    ClearBookmarkHighlight();
    PaintRow(WbPage::Bookmarks, row, true);
    if (html::Element* e = RowElement(WbPage::Bookmarks, row)) e->ScrollIntoView();
    ChosenBookmarkRow = row;
}

int BookmarksWbModel::RowAt(WbPage page, int x, int y) {
    const html::Element* e = Page(page).ElementFromPoint(x, y);
    const std::string id = e && e->Is("DIV") ? e->Id() : "";
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(id);
}

void BookmarksWbModel::ChooseBookmarkRow(int x, int y, bool ctrl, bool go) {
    ChosenBookmarkRow = -1;
    if (AnchorCount < 1) return;
    if (!(ctrl && !go)) ClearBookmarkHighlight();
    const int row = RowAt(WbPage::Bookmarks, x, y);
    if (row >= 0) {
        PaintRow(WbPage::Bookmarks, row, true);
        ChosenBookmarkRow = row;
    }
    if (go) {
        GoToBookmarkRow(ChosenBookmarkRow);
        return;
    }
    Label4 = BookmarkLinksCaption;
    BuildBookmarkLinkList();
}

void BookmarksWbModel::ChooseLinkRow(int x, int y, bool go) {
    ChosenLinkRow = -1;
    if (LinkCount < 1) return;
    PaintRows(WbPage::Links, LinkRowsShown(), false);
    const int row = RowAt(WbPage::Links, x, y);
    if (row >= 0) {
        PaintRow(WbPage::Links, row, true);
        ChosenLinkRow = row;
    }
    if (go) GoToLinkRow(ChosenLinkRow);
}

void BookmarksWbModel::HintClicked() {
    if (GetChosenBookmarkIndex() >= 0) ClearBookmarkHighlight();
    BuildOuterLinkList();
}

void BookmarksWbModel::ListScrolled(WbPage list, int top) {
    const WbPage column = list == WbPage::Links ? WbPage::LinkColumn : WbPage::BookmarkColumn;
    if (html::Element* body = Page(column).Body()) body->SetScrollTop(top);
}

void BookmarksWbModel::Changed(html::Document& doc) {
    corrector::SetUndoStepCount(doc, 1);
    core::Session().BookSaved = false;
}

std::string BookmarksWbModel::FreeBookmarkName(html::Document& doc) {
    std::string name;
    do {
        name = BookmarkPrefix + std::to_string(++AnchorCounter);
    } while (doc.GetElementById(name) || !doc.GetElementsByName(name).Empty());
    return name;
}

void BookmarksWbModel::Add() {
    html::Document* doc = Book();
    if (!doc) return;
    html::Selection sel = html::GetSelection(doc);
    if (sel.Type() == "None") return TellBmk(MsgId::BmkAddNoSelection);
    ClearBookmarkHighlight();
    html::TextRange range = sel.CreateRange();
    const std::string name = FreeBookmarkName(*doc);
    {
        BmkUndoStep step(*doc);
        range.PasteHtml("<A name=" + name + ">" + range.HtmlText() + "</A>");
    }
    BuildBookmarkList(false);
    Changed(*doc);
}

void BookmarksWbModel::WrapSelectionInLink(html::Document& doc, const std::string& href) {
    html::TextRange range = html::GetSelection(&doc).CreateRange();
    BmkUndoStep step(doc);
    range.PasteHtml(std::string("<A id=\"") + core::EscapeMarkupValue(NewLinkId) + "\" href=\"" +
                    core::EscapeMarkupValue(href) + "\">" + range.HtmlText() + "</A>");
    if (html::Element* e = doc.GetElementById(NewLinkId)) {
        e->SetAttribute("href", href);
        e->RemoveAttribute("id");
    }
}

void BookmarksWbModel::AddRef() {
    html::Document* doc = Book();
    if (!doc) return;
    const int b = GetChosenBookmarkIndex();
    const std::string text = html::GetSelection(doc).CreateRange().Text();
    if (b >= 0) {
        if (text.empty()) return TellBmk(MsgId::BmkLinkNoText);
        WrapSelectionInLink(*doc, "#" + BookmarkNames[b]);
        BuildBookmarkLinkList();
        Changed(*doc);
        return;
    }
    if (text.empty()) return TellBmk(MsgId::BmkOuterLinkNoText);
    Give(WbPage::UrlEntry, UrlEntryPage());
    Give(WbPage::NameEntry, NameEntryPage(text));
    EntryShown = true;
    OuterLinkEntryOpen = true;
    BuildBookmarkLinkList();
    core::Session().BookSaved = false;
}

std::string BookmarksWbModel::TakeEntryText(WbPage page) {
    html::Document& field = Page(page);
    html::ExecCommand(&field, "SelectAll");
    const std::string text = html::GetSelection(&field).CreateRange().Text();
    html::ExecCommand(&field, "Cut");
    return OneLine(text);
}

void BookmarksWbModel::DoneLink() {
    if (OuterLinkEntryOpen) {
        OuterLinkEntryOpen = false;
        TakeEntryText(WbPage::NameEntry);
        const std::string address = TakeEntryText(WbPage::UrlEntry);
        html::Document* doc = Book();
        if (address.empty()) {
            TellBmk(MsgId::BmkOuterLinkNoUrl);
        } else if (doc) {
            WrapSelectionInLink(*doc, address);
            BuildOuterLinkList();
        }
    }
    EntryShown = false;
}

void BookmarksWbModel::CancelLink() {
    EntryShown = false;
}

void BookmarksWbModel::RemoveChosenBookmarks() {
    if (GetChosenBookmarkIndex() < 0) return TellBmk(MsgId::BmkRemoveNoRow);
    html::Document* doc = Book();
    if (!doc) return;
    {
        BmkUndoStep step(*doc);
        std::unordered_set<std::string> chosen;
        for (int i = 0; i < static_cast<int>(BookmarkNames.size()); ++i) {
            if (!RowChosen(WbPage::Bookmarks, i)) continue;
            UnlinkBookmarkLinks(i);
            chosen.insert(BookmarkNames[i]);
        }
        // Only the anchors of those names: an element whose id is a
        // bookmark's name keeps its content and its links.
        std::vector<html::Element*> anchors;
        for (html::Element* a : doc->Anchors())
            if (chosen.count(NoteName(a))) anchors.push_back(a);
        UnwrapAll(anchors);
    }
    BuildBookmarkList(false);
    Changed(*doc);
}

void BookmarksWbModel::RemoveAllBookmarks() {
    Give(WbPage::Bookmarks, "");
    html::Document* doc = Book();
    if (!doc) return;
    {
        BmkUndoStep step(*doc);
        std::vector<html::Element*> named;
        for (html::Element* a : doc->Anchors()) {
            if (NoteName(a).empty()) continue;
            // A link that is also a bookmark stays a link.
            if (a->HasAttribute("href"))
                a->RemoveAttribute("name");
            else
                named.push_back(a);
        }
        UnwrapAll(named);
    }
    BuildBookmarkList(false);
    BuildBookmarkLinkList();
    BuildOuterLinkList();
    Changed(*doc);
}

void BookmarksWbModel::RemoveChosenLink() {
    const int j = GetChosenLinkIndex();
    if (j < 0) return TellBmk(MsgId::BmkRemoveLinkNoRow);
    html::Document* doc = Book();
    if (!doc) return;
    if (GetChosenBookmarkIndex() >= 0) {
        if (j < static_cast<int>(BookmarkLinkElements.size()))
            UnwrapBookAnchor(BookmarkLinkElements[j]);
        BuildBookmarkLinkList();
    } else {
        if (j < static_cast<int>(OuterLinkIndexes.size()))
            UnwrapBookAnchor(doc->Links().Item(OuterLinkIndexes[j]));
        BuildOuterLinkList();
    }
    Changed(*doc);
}

void BookmarksWbModel::RemoveAllListedLinks() {
    Give(WbPage::Links, "");
    Give(WbPage::LinkColumn, "");
    html::Document* doc = Book();
    if (!doc) return;
    if (Label4.find("outer") != std::string::npos) {
        if (OuterLinkIndexes.empty()) return;
        const html::ElementCollection links = doc->Links();
        std::vector<html::Element*> lastFirst;
        for (auto i = OuterLinkIndexes.rbegin(); i != OuterLinkIndexes.rend(); ++i)
            lastFirst.push_back(links.Item(*i));
        {
            BmkUndoStep step(*doc);
            UnwrapAll(lastFirst);
        }
        BuildOuterLinkList();
        Changed(*doc);
    } else if (Label4.find("bookmark") != std::string::npos) {
        {
            BmkUndoStep step(*doc);
            UnwrapAll(BookmarkLinkElements);
        }
        BookmarkLinkElements.clear();
        Changed(*doc);
    }
}

namespace {

// Brings a place into view as the reading view's jumps do: the element of
// the name, else of the id, else the stored top.
void GoToPlace(const std::string& name, const std::string& id, int top) {
    readview::GoToElement(
        {.Name = name, .SecondName = id, .Position = top, .SourceIndex = -1, .Centre = true});
}

}  // namespace

bool BookmarksWbModel::GoToBookmarkRow(int row) {
    html::Document* doc = Book();
    if (!doc || row < 0 || row >= static_cast<int>(BookmarkNames.size())) return false;
    GoToPlace(BookmarkNames[row], BookmarkIds[row], BookmarkOffsets[row]);
    return true;
}

bool BookmarksWbModel::GoToLinkRow(int row) {
    html::Document* doc = Book();
    if (!doc || row < 0) return false;
    if (GetChosenBookmarkIndex() >= 0) {
        if (row >= static_cast<int>(BookmarkLinkElements.size())) return false;
        GoToPlace(BookmarkLinkTexts[row], BookmarkLinkIds[row], BookmarkLinkOffsets[row]);
        return true;
    }
    if (row >= static_cast<int>(OuterLinkIndexes.size())) return false;
    GoToPlace(OuterLinkTexts[row], "", OuterLinkOffsets[row]);
    return true;
}

}  // namespace notes

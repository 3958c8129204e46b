#include "corrector/TableOfContents.h"

#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/CorrectorMessages.h"
#include "corrector/FormatSelection.h"
#include "editops/TocBlock.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "textlib/BookLanguage.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

namespace corrector {
namespace {

ContentsButton* ShownButton = nullptr;

const char* const TitleStart = "<SPAN id=title>";
const char* const SpanEnd = "</SPAN>";

void SetButton(bool tocExists) {
    if (!core::Settings().CorrectorToolbarOpen || !ShownButton) return;
    if (tocExists)
        ShownButton->SetContentsButton(TocDeleteImage, "delete TOC");
    else
        ShownButton->SetContentsButton(TocInsertImage, "insert TOC");
}

// -1 asks for the titles that text parts from the title before them; below 1
// for every title; any other value is a least distance in pixels.
constexpr int32_t TitlesApartByText = -1;

// Whether the book shows a letter between the end of one title and the start
// of the next: a heading of two lines made two titles has none.
bool TextBetween(html::Document& doc, const html::Element& before, const html::Element& title) {
    html::TextRange end(&doc, 0, 0), start(&doc, 0, 0);
    if (!end.MoveToElementText(&before) || !start.MoveToElementText(&title)) return true;
    if (start.Start() <= end.End()) return false;
    return !textlib::IsEmptyText(html::TextRange(&doc, end.End(), start.Start()).Text(), false,
                                 true);
}

// The titles the contents lists: the first always; with the text rule a later
// one that text parts from the title just before it, with a distance one whose
// top lies more than that below the title just before it, listed or not.
std::vector<html::Element*> ListedTitles(html::Document& doc, int32_t minTitleGap) {
    std::vector<html::Element*> listed;
    const html::Element* previous = nullptr;
    int previousTop = 0;
    for (html::Element* title : doc.GetElementsByName("title")) {
        // A top costs the view a question: read only for a distance.
        const int top = minTitleGap > 0 ? title->OffsetTop() : 0;
        bool listIt = true;
        if (previous && minTitleGap == TitlesApartByText)
            listIt = TextBetween(doc, *previous, *title);
        else if (previous && minTitleGap > 0)
            listIt = top - previousTop > minTitleGap;
        if (listIt) listed.push_back(title);
        previous = title;
        previousTop = top;
    }
    return listed;
}

// Removes the program's own contents anchors with their end tags; an anchor
// holds no other anchor, so its end tag is the next one.
void RemoveOwnAnchors(std::string& html) {
    const std::string start = "<A name=" + core::Globals().TocAnchorPrefix;
    size_t at = 0;
    while ((at = html.find(start, at)) != std::string::npos) {
        const size_t open = html.find('>', at);
        if (open == std::string::npos) return;
        html.erase(at, open + 1 - at);
        const size_t close = html.find("</A>", at);
        if (close != std::string::npos) html.erase(close, 4);
    }
}

// The title's markup without the program's own contents anchors (other
// anchors and links stay), with the anchor `name` right inside the title
// span and its end tag before the span's own end tag.
std::string AnchoredTitle(std::string html, const std::string& name) {
    RemoveOwnAnchors(html);
    const size_t end = html.rfind(SpanEnd);
    if (end == std::string::npos) return html;
    html.insert(end, "</A>");
    const size_t start = html.find(TitleStart);
    if (start == std::string::npos) return html;
    // The line end the engine writes before a block would become the
    // anchor's text.
    const size_t inside = start + std::char_traits<char>::length(TitleStart);
    if (html.compare(inside, 2, "\r\n") == 0) html.erase(inside, 2);
    html.insert(inside, "<A name=" + name + ">");
    return html;
}

std::string TitleText(const std::string& html) {
    std::string text = core::RegExpReplace(html, "<[^>]*>", " ", true);
    text = core::ReplaceAllCopy(core::TrimBlanks(text), "&nbsp;", " ");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return text;
}

std::string ContentsLine(const std::string& name, const std::string& text) {
    return "<DIV align=justify><A href=\"#" + name + "\">" + text + "</A></DIV>" +
           core::Globals().CrLf;
}

std::string ContentsBlock(const std::string& lines) {
    static const std::string english = "Table of Contents", russian = core::AnsiText("СОДЕРЖАНИЕ");
    const std::string& heading = textlib::HeadingInBookLanguage(english, russian);
    const std::string& crLf = core::Globals().CrLf;
    const std::string& empty = bookdoc::EditorDisplay().EmptyParagraphMarkup;
    return "<SPAN id=BCONTENTS>" + crLf + empty + "<DIV align=center><B><FONT color=#0000ff>" +
           heading + "</FONT></B></DIV>" + empty + crLf + lines + empty + crLf + "</SPAN>";
}

// After the place the contents finder gives, after the last H2 or before
// the first DIV; false when none fits.
bool PlaceBlock(html::Document& doc, const std::string& block) {
    const int32_t index = editops::FindTocInsertIndex(doc);
    if (html::Element* e = index > 0 ? doc.All(index) : nullptr)
        return e->InsertAdjacentHtml("afterEnd", block);
    const html::ElementCollection h2 = doc.Tags("H2");
    if (!h2.Empty()) return h2.Item(h2.Length() - 1)->InsertAdjacentHtml("afterEnd", block);
    const html::ElementCollection divs = doc.Tags("DIV");
    if (!divs.Empty()) return divs.Item(0)->InsertAdjacentHtml("beforeBegin", block);
    return false;
}

void BringIntoView(html::Document& doc) {
    html::Element* block = doc.GetElementsByName("BCONTENTS").Item(0);
    if (!block) return;
    if (core::Settings().EditorModeFlag)
        block->ScrollIntoView();
    else
        doc.Surface().ScrollTo(doc, 0, block->OffsetTop());
}

}  // namespace

void SetContentsButtonWindow(ContentsButton* button) {
    ShownButton = button;
}

bool TocExists(const html::Document& doc) {
    const html::Element* block = doc.GetElementById("BCONTENTS");
    return block && block->SourceIndex() >= 0;
}

void RefreshTocButton(const html::Document& doc) {
    SetButton(TocExists(doc));
}

void ToggleTableOfContents(html::Document& doc, int32_t minTitleGap) {
    if (TocExists(doc)) {
        doc.GetElementById("BCONTENTS")->SetOuterHtml("");
        SetUndoStepCount(doc, 1);
    } else {
        BuildTableOfContents(doc, minTitleGap);
    }
    SetButton(TocExists(doc));
    core::Session().BookSaved = false;
}

// Every title's new markup is made first and set in one pass over the book,
// so that a long book costs one walk, not one per title.
void BuildTableOfContents(html::Document& doc, int32_t minTitleGap) {
    core::Session().UndoStepCount = 0;
    const std::vector<html::Element*> titles = ListedTitles(doc, minTitleGap);
    if (titles.empty()) {
        core::ShowStatusDone("", true, true);
        return;
    }
    core::ShowStatusBusy(Msg(MsgId::MakingToc), true, true);
    std::vector<std::string> markup;
    std::string lines;
    const size_t count = titles.size();
    for (size_t i = 0; i < count; ++i) {
        core::ShowStatusBusy(Msg(MsgId::MakingToc) + std::to_string((i + 1) * 100 / count) + "%");
        const std::string name = core::Globals().TocAnchorPrefix + std::to_string(i + 1);
        markup.push_back(AnchoredTitle(titles[i]->OuterHtml(), name));
        lines += ContentsLine(name, TitleText(markup.back()));
    }
    html::SetOuterHtmlEach(doc, titles, markup);
    const bool placed = PlaceBlock(doc, ContentsBlock(lines));
    SetUndoStepCount(doc, static_cast<int32_t>(count) + (placed ? 1 : 0));
    BringIntoView(doc);
    core::Session().BookSaved = false;
    core::ShowStatusDone("", true, true);
}

}  // namespace corrector

#include "fb2/Fb2PageEditor.h"

#include <cmath>

#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace fb2 {

namespace {

constexpr int DeleteKey = 46;

struct Block {
    const char* Image;
    const char* Content;
    const char* Anchor;
    std::string PagePieces::*String;
    std::string PagePieces::*Heading;  // null for a sub-block
    const char* SubImage;              // the sub-block inside, or null
    const char* SubContent;
    std::string PagePieces::*SubString;
};

const Block Blocks[] = {
    {"title_tit", "title_inf", "InsInfCont", &PagePieces::TitleInfoBlock,
     &PagePieces::TitleInfoHeading, "title_ann", "ann_cont", &PagePieces::AnnotationContent},
    {"title_ann", "ann_cont", "InsAnnCont", &PagePieces::AnnotationContent, nullptr, nullptr,
     nullptr, nullptr},
    {"doc_his", "his_cont", "InsHisCont", &PagePieces::HistoryContent, nullptr, nullptr, nullptr,
     nullptr},
    {"title_doc", "doc_inf", "InsDocInfCont", &PagePieces::DocumentInfoBlock,
     &PagePieces::DocumentInfoHeading, "doc_his", "his_cont", &PagePieces::HistoryContent},
    {"title_pub", "pub_inf", "InsPubInfCont", &PagePieces::PublishInfoBlock,
     &PagePieces::PublishInfoHeading, nullptr, nullptr, nullptr},
    {"title_cus", "cus_inf", "InsCusInfCont", &PagePieces::CustomInfoBlock,
     &PagePieces::CustomInfoHeading, nullptr, nullptr, nullptr},
};

struct RowKind {
    const char* Add;
    const char* Remove;
    const char* Row;
    const char* Before;
    AuthorGroup Group;
};

const RowKind RowKinds[] = {
    {"AddBookAuthor", "RemoveBookAuthor", "bookauthor", "btitle", AuthorGroup::Book},
    {"AddTransAuthor", "RemoveTransAuthor", "transauthor", "AddTransAuthorBefore",
     AuthorGroup::Translator},
    {"AddDocAuthor", "RemoveDocAuthor", "docauthor", "AddDocAuthorBefore", AuthorGroup::DocAuthor},
};

bool ShowsImage(const html::Element* image, const char* name) {
    return image && core::FindNoCaseAscii(image->GetAttribute("src"), name) != std::string::npos;
}

void ReplaceInHeading(PagePieces& pieces, const Block& block, const char* from, const char* to) {
    if (block.Heading) core::ReplaceAll(pieces.*block.Heading, from, to);
}

void ToggleBlock(html::Document& page, PagePieces& pieces, const Block& block) {
    html::Element* image = page.GetElementById(block.Image);
    if (!image || image->GetAttribute("src").empty()) return;
    if (ShowsImage(image, "plus.gif")) {
        image->SetAttribute("src", "minus.gif");
        if (html::Element* anchor = page.GetElementById(block.Anchor))
            anchor->InsertAdjacentHtml("afterEnd", pieces.*block.String);
        ReplaceInHeading(pieces, block, "plus.gif", "minus.gif");
        return;
    }
    image->SetAttribute("src", "plus.gif");
    if (block.SubImage && ShowsImage(page.GetElementById(block.SubImage), "minus.gif"))
        if (const html::Element* sub = page.GetElementById(block.SubContent))
            pieces.*block.SubString = sub->OuterHtml();
    if (html::Element* content = page.GetElementById(block.Content)) {
        pieces.*block.String = content->OuterHtml();
        content->SetOuterHtml("");
    }
    ReplaceInHeading(pieces, block, "minus.gif", "plus.gif");
}

void AddRow(html::Document& page, const RowKind& kind, const PageMetrics& metrics) {
    html::Element* before = page.GetElementById(kind.Before);
    if (!before) return;
    before->InsertAdjacentHtml("beforeBegin", MakeFb2AuthorRowsHtml(kind.Group, true, {}, metrics));
}

void RemoveRow(html::Document& page, const RowKind& kind) {
    const html::ElementCollection rows = page.AllNamed(kind.Row);
    if (html::Element* last = rows.Item(rows.Length() - 1)) last->SetOuterHtml("");
}

// Halves to even, as the page builder rounds.
int Rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

void SetWidth(html::Element* field, int pixels) {
    if (field) field->GetStyle().Set("width", std::to_string(pixels) + "px");
}

void SetWidths(html::Document& page, std::initializer_list<const char*> ids, int pixels) {
    for (const char* id : ids) SetWidth(page.GetElementById(id), pixels);
}

// Every field of the rows: as many of each as the row's first field has.
void SetRowWidths(html::Document& page, std::initializer_list<const char*> ids, int pixels) {
    const int rows = page.AllNamed(*ids.begin()).Length();
    for (const char* id : ids) {
        const html::ElementCollection fields = page.AllNamed(id);
        for (int i = 0; i < rows; ++i) SetWidth(fields.Item(i), pixels);
    }
}

void Shift(std::vector<ControlRect>& controls, float ControlRect::*edge, float by) {
    for (ControlRect& c : controls) c.*edge += by;
}

}  // namespace

bool CancelsNavigation(const std::string& url, const std::string& pageFileUrl) {
    return pageFileUrl.empty() || url.find(pageFileUrl) == std::string::npos;
}

PageAction PressOnPage(html::Document& page, PagePieces& pieces, const std::string& elementId,
                       const PageMetrics& metrics) {
    if (elementId == "ShowGenreList") return PageAction::ToggleGenreList;
    for (const RowKind& kind : RowKinds) {
        if (elementId == kind.Add) {
            AddRow(page, kind, metrics);
            return PageAction::RowAdded;
        }
        if (elementId == kind.Remove) {
            RemoveRow(page, kind);
            return PageAction::RowRemoved;
        }
    }
    for (const Block& block : Blocks) {
        if (elementId != block.Image) continue;
        ToggleBlock(page, pieces, block);
        return PageAction::BlockToggled;
    }
    return PageAction::None;
}

bool CutOnDelete(html::Document& page, int keyCode) {
    if (keyCode != DeleteKey) return false;
    return html::ExecCommand(&page, "Cut");
}

void ComputeGenreBox(const html::Element& field, const PageFit& fit, int genreButtonWidth,
                     GenreBox& genre) {
    genre.Left = fit.HeaderLeft + fit.TwipsPerPixelX * (field.OffsetLeft() + fit.GenreOffsetX);
    genre.Top = fit.HeaderTop + fit.TwipsPerPixelY * (field.OffsetTop() + 2);
    genre.Width = fit.TwipsPerPixelX * (field.OffsetWidth() + genreButtonWidth);
    genre.Height = fit.TwipsPerPixelY * field.OffsetHeight();
}

void FitPageFields(html::Document& page, PageMetrics& m, const PageFit& fit, GenreBox& genre) {
    const float pixels = (fit.HeaderWidth - fit.ScrollBarWidth) / fit.TwipsPerPixelX;
    m.ValueWidth = Rounded(pixels - m.LabelWidth - 10);
    m.TextAreaWidth = Rounded(pixels - 10);
    if (html::Element* field = page.GetElementById("b_genre")) {
        SetWidth(field, m.ValueWidth - m.GenreButtonWidth);
        ComputeGenreBox(*field, fit, m.GenreButtonWidth, genre);
    }
    const int v = m.ValueWidth, ta = m.TextAreaWidth;
    SetRowWidths(page, {"b_first", "b_middle", "b_last"}, v);
    SetWidths(page,
              {"b_title", "b_keywords", "b_date", "b_date_val", "b_lang", "b_lang_orig",
               "b_seqname", "b_seqnum"},
              v);
    SetWidths(page, {"b_annot"}, ta);
    SetRowWidths(page, {"t_first", "t_middle", "t_last"}, v);
    SetRowWidths(page, {"d_first", "d_middle", "d_last", "d_nick", "d_e-mail"}, v);
    SetWidths(page,
              {"d_program", "d_date", "d_date_val", "d_src-url", "d_src-ocr", "d_id", "d_version"},
              v);
    SetWidths(page, {"b_history"}, ta);
    SetWidths(page, {"p_book-name", "p_publisher", "p_city", "p_year", "p_isbn"}, v);
    SetWidths(page, {"c_info"}, ta);
}

void ArrangeFb2Window(Fb2WindowLayout& l, html::Document* page, PageMetrics& metrics, PageFit fit,
                      GenreBox& genre) {
    l.Window.Width = std::max(l.Window.Width, l.MinWidth);
    l.Window.Height = std::max(l.Window.Height, l.MinHeight);
    const float dx = l.Window.Width - (l.Frame1.Left + l.Frame1.Width) - l.RightMargin;
    const float dy =
        l.Window.Height - (l.MakeBook.Top + l.MakeBook.Height) - l.CaptionAndBordersHeight;
    Shift(l.RightAnchored, &ControlRect::Left, dx);
    l.Frame1.Left += dx;
    Shift(l.BottomAnchored, &ControlRect::Top, dy);
    l.MakeBook.Top += dy;
    l.Header.Left = l.PageLeft;
    l.Header.Width = l.Frame1.Left - l.PageLeft - l.PageGap;
    l.Header.Height += dy;
    l.Label1.Left = (l.Header.Width - l.Label1.Width) / 2;
    l.FileName.Width = l.Window.Width - 12 * fit.TwipsPerPixelX;
    l.Label3.Left = (l.FileName.Width - l.Label3.Width) / 2;
    if (l.InitialLayoutPending || !page) return;
    fit.HeaderLeft = l.Header.Left;
    fit.HeaderTop = l.Header.Top;
    fit.HeaderWidth = l.Header.Width;
    FitPageFields(*page, metrics, fit, genre);
}

void ResizeFb2Window(Fb2WindowLayout& layout, bool minimised, html::Document* page,
                     PageMetrics& metrics, const PageFit& fit, GenreBox& genre) {
    if (layout.InitialLayoutPending) {
        ArrangeFb2Window(layout, page, metrics, fit, genre);
        layout.InitialLayoutPending = false;
        return;
    }
    if (!minimised) ArrangeFb2Window(layout, page, metrics, fit, genre);
}

}  // namespace fb2

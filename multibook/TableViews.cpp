/*
 * Swaps the job table for a wider view of what was clicked, and brings edited values back into the
 * job's rows. ShowCellView rebuilds one row's span in the live document around a single field,
 * while ShowColumnView writes a page with that field for each row and loads it in place of the
 * table. Both find their target from an element id made of a word, an underscore and a row number.
 * The job state carries the active flags, the field word and the saved scroll position from
 * opening a view to leaving it. New markup is built from the job rows, so the document's values
 * are collected first.
 */
#include "multibook/TableViews.h"

#include <cmath>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"

namespace multibook {

namespace {

constexpr float PreviewBoxHeight = 1695;
constexpr float PreviewMinWidth = 300, PreviewMaxWidth = 1000;
const char* const WholeTip = " title=\"click outside fields to see the whole table\"";

// Word starts the element id and Field points to the matching JobRow member. No entry below is
// both ReadOnly and Collected: the column page shows read-only values through ShortName, so
// collecting them would replace the stored value with the shown one.
struct FieldKind {
    const char* Word;
    std::string JobRow::*Field;
    const char* Caption;
    bool ReadOnly;
    bool Collected;
};
constexpr FieldKind FieldKinds[] = {{"InpFile", &JobRow::InputFile, "input file", true, false},
                                    {"Author", &JobRow::Author, "book author", false, true},
                                    {"Title", &JobRow::Title, "book title", false, true},
                                    {"Genre", &JobRow::Genre, "book genre", false, true},
                                    {"Serie", &JobRow::Serie, "book serie", false, true},
                                    {"Cover", &JobRow::Cover, "cover picture", true, false},
                                    {"Shelf", &JobRow::Shelf, "shelf name", false, true},
                                    {"OutFile", &JobRow::OutputFile, "output file", false, true}};

// The whole id must match: with n = 3, "Author_3" finds its entry, while "ROW_3" gives null, which
// callers take as a click on no field.
const FieldKind* KindOf(const std::string& id, int32_t n) {
    for (const FieldKind& k : FieldKinds)
        if (id == std::string(k.Word) + "_" + std::to_string(n)) return &k;
    return nullptr;
}

// The row of a clicked id, or 0 when the click names no row field.
int32_t ClickedRow(const MultiBookJobState& job, const std::string& id) {
    if (id.empty() || id.find('_') == std::string::npos) return 0;
    // Ids with these parts are turned away before the number is read, since a row number may
    // follow the underscore in them too.
    for (const char* b : {"ButAut", "ButTit", "ButSer", "ButGen", "ButCov"})
        if (id.find(b) != std::string::npos) return 0;
    const int32_t n =
        static_cast<int32_t>(std::nearbyint(core::LeadingNumber(id.substr(id.find('_') + 1))));
    // Rows count from 1, which leaves 0 free to mean no row. "Author_3" gives 3 in a job of three
    // rows and 0 in a job of two.
    return n >= 1 && n <= job.JobRowCount ? n : 0;
}

// Measures from the left edge of the input file field to the right edge of the output file field.
// With the input at 10 and an output 150 wide at 700, the result is 840. It is 0 when either field
// is absent, so call it while the table row is still in the document.
int RowWidth(const html::Document& doc, int32_t n) {
    html::Element* out = doc.GetElementById("OutFile_" + std::to_string(n));
    html::Element* in = doc.GetElementById("InpFile_" + std::to_string(n));
    if (!out || !in) return 0;
    return out->OffsetLeft() + out->OffsetWidth() - in->OffsetLeft();
}

// Keeps what was typed since the last collection. A field without an element in the document
// leaves its stored value untouched.
void CollectRow(MultiBookJobState& job, const html::Document& doc, int32_t n) {
    for (const FieldKind& k : FieldKinds) {
        if (!k.Collected) continue;
        if (html::Element* e = doc.GetElementById(std::string(k.Word) + "_" + std::to_string(n)))
            job.JobRows[n].*k.Field = e->GetAttribute("value");
    }
}

// CellStyle has to end inside an open quoted attribute, because the width and the closing quote
// are added here. The new id, such as AuthorWhole, carries no row number, so the name attribute
// holds it.
std::string WidenedInput(const FieldKind& k, int32_t n, int width, const std::string& value) {
    std::string html = std::string("<INPUT id=") + k.Word + "Whole name=" + std::to_string(n);
    if (k.ReadOnly)
        html += std::string(k.Field == &JobRow::Cover ? " CONTENTEDITABLE =false"
                                                      : " CONTENTEDITABLE=false");
    return html + " " + std::string(WholeTip).substr(1) + BuildTableStyles().CellStyle +
           std::to_string(width) + "\" value=\"" + EscapeCellValue(value) + "\">";
}

std::string OneCellCaption(const FieldKind& k, int width) {
    return "<SPAN id=captionTable><DIV><INPUT id=caption" + BuildTableStyles().LeftCaptionStyle +
           std::to_string(width) + "\" value=\"" + k.Caption + "\"></DIV></SPAN>";
}

void BuildCellView(MultiBookJobState& job, html::Document& doc, html::Element* span,
                   const FieldKind& k, int32_t n, ICoverPreview& preview) {
    const int width = RowWidth(doc, n);
    job.CellViewActive = true;
    html::Element* body = doc.Body();
    job.SavedScrollLeft = body ? body->ScrollLeft() : 0;
    // With the first child gone, the input inserted at the beginning becomes Item(0), which is how
    // it is found again below.
    if (html::Element* block = span->Children().Item(0)) block->SetOuterHtml("");
    span->InsertAdjacentHtml("afterBegin", WidenedInput(k, n, width, job.JobRows[n].*k.Field));
    html::Element* oldCaption = doc.GetElementsByName("captionTable").Item(0);
    if (oldCaption) {
        // The old caption is the anchor for the new one, so it can go only after the insertion.
        oldCaption->InsertAdjacentHtml("afterEnd", OneCellCaption(k, width));
        oldCaption->SetOuterHtml("");
    }
    html::Element* input = span->Children().Item(0);
    if (input) input->GetStyle().SetBackgroundColor("#00FFFF");
    // From here the span no longer answers to its ROW_ id; the row number lives on in its name.
    span->SetAttribute("id", "RowWhole");
    span->SetAttribute("name", std::to_string(n));
    if (input && k.Field == &JobRow::Cover)
        preview.ShowCoverPreview(job.JobRows[n].Cover, input->OffsetLeft(),
                                 input->OffsetTop() + input->OffsetHeight());
    if (body) body->SetScrollLeft(0);
}

}  // namespace

void ShowCellView(MultiBookJobState& job, IJobTableWindow& window, ICoverPreview& preview,
                  const IdAtClick& idAt) {
    HideTablePopups(window);
    // Stays -1 through the early returns below, until a click has named a valid row.
    job.CellViewRow = -1;
    if (job.JobRowCount <= 0) return;
    if (job.ColumnViewActive) LeaveColumnView(job, window);
    if (job.CellViewActive) CloseCellView(job, window);
    html::Document* doc = window.TableDocument();
    if (!doc) return;
    const std::string id = core::TrimBlanks(idAt());
    const int32_t n = ClickedRow(job, id);
    if (n == 0) return;
    job.CellViewRow = n;
    window.HideInfoList();
    window.HideGenrePanel();
    // Runs before the field is known, so the row's edits are stored even when the click turns out
    // to name no field.
    CollectRow(job, *doc, n);
    // A click on the row's own span names no field: the row stays as it is.
    const FieldKind* kind = KindOf(id, n);
    html::Element* span = doc->GetElementById("ROW_" + std::to_string(n));
    if (!kind || !span || span->SourceIndex() <= 0) return;
    BuildCellView(job, *doc, span, *kind, n, preview);
}

// Returns an empty string for an unknown field word. Rows without text still get their input, so
// the page has one line for each job row.
std::string BuildColumnPage(const MultiBookJobState& job, const std::string& field, int width,
                            const std::string& charset) {
    const FieldKind* kind = nullptr;
    for (const FieldKind& k : FieldKinds)
        if (field == k.Word) kind = &k;
    if (!kind) return "";
    const TableStyles& st = BuildTableStyles();
    std::string page =
        "<HTML><meta content=\"text/html; charset=" + charset +
        "\" http-equiv=\"Content-Type\"><BODY LEFTMARGIN=0 RIGHTMARGIN=0 TOPMARGIN=0 "
        "BOTTOMMARGIN=0 bgColor=#e6e6e6><PRE>";
    page += "<DIV><INPUT id=caption" + st.LeftCaptionStyle + std::to_string(width) + "\" value=\"" +
            kind->Caption + "\"></DIV>";
    for (int32_t i = 1; i <= job.JobRowCount; ++i) {
        const std::string& raw = job.JobRows[i].*kind->Field;
        const std::string shown = kind->ReadOnly ? ShortName(raw) : raw;
        // These ids have the same form as in the table, for example Author_3, and LeaveColumnView
        // reads the edits back through them.
        page += std::string("<DIV><INPUT id=") + kind->Word + "_" + std::to_string(i) +
                (kind->ReadOnly ? " CONTENTEDITABLE=false" : "") + WholeTip + st.CellStyle +
                std::to_string(width) + "\" value=\"" + EscapeCellValue(shown) + "\"></DIV>";
    }
    return page + "</PRE></BODY></HTML>";
}

void ShowColumnView(MultiBookJobState& job, IJobTableWindow& window, const IdAtClick& idAt) {
    HideTablePopups(window);
    if (job.JobRowCount <= 0) return;
    if (job.CellViewActive) CloseCellView(job, window);
    if (job.ColumnViewActive) return;
    html::Document* doc = window.TableDocument();
    if (!doc) return;
    const std::string id = core::TrimBlanks(idAt());
    const int32_t n = ClickedRow(job, id);
    const FieldKind* kind = n ? KindOf(id, n) : nullptr;
    // A click on a row's span names no column: nothing is built.
    if (!kind) {
        job.ColumnViewActive = false;
        return;
    }
    job.ColumnViewActive = true;
    html::Element* body = doc->Body();
    job.SavedScrollLeft = body ? body->ScrollLeft() : 0;
    // The page is built from the job rows, and loading it replaces the table, so edits in all the
    // columns must be collected now.
    CollectJobTable(job, *doc);
    const int width = RowWidth(*doc, n);
    job.ColumnViewField = kind->Word;
    core::WriteWholeFile(job.JobTableHtmlPath,
                         BuildColumnPage(job, kind->Word, width, job.JobTableCharset));
    window.LoadPageFile(job.JobTableHtmlPath);
}

// Stores the column's edits, then has the table built again from the job rows. A read-only column
// changes nothing in them. The view's flag and field word are reset even when there is no document
// to read.
void LeaveColumnView(MultiBookJobState& job, IJobTableWindow& window) {
    html::Document* doc = window.TableDocument();
    if (job.ColumnViewActive && job.JobRowCount > 0 && doc) {
        for (const FieldKind& k : FieldKinds) {
            if (job.ColumnViewField != k.Word || !k.Collected) continue;
            for (int32_t i = 1; i <= job.JobRowCount; ++i)
                if (html::Element* e =
                        doc->GetElementById(std::string(k.Word) + "_" + std::to_string(i)))
                    job.JobRows[i].*k.Field = e->GetAttribute("value");
        }
        // The document holds one column here, not the table, and its edits were taken by the loop
        // above, hence NoCollect.
        LoadBooksTable(job, window, {.InPlace = true, .NoCollect = true, .KeepWidths = true});
        if (html::Element* body = doc->Body()) body->SetScrollLeft(job.SavedScrollLeft);
        job.SavedScrollLeft = 0;
    }
    job.ColumnViewField.clear();
    job.ColumnViewActive = false;
}

// Starts from the full box height and lets the width limits correct it. At 15 twips a pixel, 600
// by 800 pixels are 9000 by 12000 twips; the first width is 1271.25, over the limit, so the result
// is 1000 by about 1333. An empty picture gives a zero size.
PreviewSize CoverPreviewSize(int pictureWidth, int pictureHeight, float twipsPerPixelX,
                             float twipsPerPixelY) {
    const float w = static_cast<float>(pictureWidth) * twipsPerPixelX;
    const float h = static_cast<float>(pictureHeight) * twipsPerPixelY;
    if (w <= 0 || h <= 0) return {};
    PreviewSize s{PreviewBoxHeight * w / h, PreviewBoxHeight};
    // Widening a narrow picture can push the height past the box: 1500 by 15000 twips first give a
    // width of 169.5, then 300 by 3000.
    if (s.Width < PreviewMinWidth) s = {PreviewMinWidth, h * PreviewMinWidth / w};
    if (s.Width > PreviewMaxWidth) s = {PreviewMaxWidth, h * PreviewMaxWidth / w};
    return s;
}

}  // namespace multibook

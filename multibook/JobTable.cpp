/*
 * Keeps the job's rows and shows them as an HTML table whose cells can be typed in. BuildJobRow
 * puts the row number into each cell's id, and CollectJobTable and RowNumberFromFieldId use it to
 * get from the page back to the row. The page holds what was typed last, so it has to be collected
 * before rows move or the table is built again. LoadBooksTable does the collecting and the
 * redrawing, and RemoveSelectedRow, which renumbers rows, collects by itself first.
 */
#include "multibook/JobTable.h"

#include <cmath>
#include <cstdlib>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "multibook/ColumnResize.h"
#include "multibook/OutputTypes.h"
#include "platform/html/Dom.h"
#include "platform/winapi/MarkupEscape.h"

namespace multibook {

namespace {

constexpr int ButtonWidth = 16;
constexpr int SpacerWidth = 16;

struct CaptionCell {
    const char* Style;  // 'c' caption, 'n' name caption, 's' spacer
    int Column;         // 1..8, or 0 for a spacer
    const char* Value;
};
// Follows the order of the cells in BuildJobRow, 13 in each. The five spacers stand above the five
// buttons and have the same width, so a column added to one must be added to the other or the
// captions shift.
constexpr CaptionCell JobCaptions[] = {
    {"c", 1, "input file"}, {"s", 0, ""}, {"n", 2, "book author"},   {"s", 0, ""},
    {"n", 3, "book title"}, {"s", 0, ""}, {"c", 4, "book genre"},    {"s", 0, ""},
    {"c", 5, "book serie"}, {"s", 0, ""}, {"c", 6, "cover picture"}, {"c", 7, "shelf name"},
    {"c", 8, "output file"}};

struct EditableCell {
    const char* Prefix;
    std::string JobRow::*Field;
};
// The cells that are read back. Input file and cover are left out because the table shows only
// their short names, and reading those back would lose the folders. Each prefix must match the id
// that BuildJobRow writes.
constexpr EditableCell CollectedCells[] = {
    {"Author_", &JobRow::Author}, {"Title_", &JobRow::Title}, {"Genre_", &JobRow::Genre},
    {"Serie_", &JobRow::Serie},   {"Shelf_", &JobRow::Shelf}, {"OutFile_", &JobRow::OutputFile}};

std::string RowToolTip(const JobRow& row) {
    return " title=\"Shift+click - sell view, Ctrl+click - column view\r\nfile type=" +
           EscapeCellValue(row.InputType) + " (" + EscapeCellValue(row.InputKind) + " file)\"";
}

// The prefix is the beginning of an INPUT tag that ends in an open id, and this adds the number
// and the rest. The text is escaped because a quote in a title would otherwise end the value
// early.
std::string TextCell(const char* prefix, int32_t n, bool readOnly, const std::string& toolTip,
                     int16_t width, const std::string& shown) {
    std::string cell = prefix + std::to_string(n);
    if (readOnly) cell += " CONTENTEDITABLE =false";
    cell += toolTip + BuildTableStyles().CellStyle + std::to_string(width) + "\" value=\"" +
            EscapeCellValue(shown) + "\">";
    return cell;
}

std::string RowButton(const char* prefix, int32_t n, const char* title, char caption) {
    return prefix + std::to_string(n) + " title=\"" + title + "\"" +
           BuildTableStyles().ButtonStyle + std::to_string(ButtonWidth) +
           "\"  type=button value=" + caption + ">";
}

// Except for CellMargin and CellFont, each style opens its attribute and stops at "width:". The
// code that uses it has to add the number and the closing quote.
TableStyles MakeTableStyles() {
    TableStyles s;
    s.CellMargin = std::to_string(4) + "px";
    s.CellFont = "font: 9pt ms sans serif; font-weight:bold;";
    s.CellStyle = " style=\"" + s.CellFont +
                  "border-style:solid;border-width:1px;margin-left:" + s.CellMargin +
                  ";padding-left:2px;height=20;width:";
    s.ButtonStyle =
        " style=\"font: 8pt ms sans serif;font-weight:bold;;margin-left:" + s.CellMargin +
        ";height=20;width:";
    s.SpacerStyle =
        " style=\"font: 9pt times new roman;font-weight:bold;text-align:center;border-style:solid;"
        "border:no;margin-left:" +
        s.CellMargin + ";background-color:#e6e6e6;height=20;width:";
    s.CaptionStyle =
        " style=\"font: 9pt times new roman;font-weight:bold;text-align:center;border-style:solid;"
        "border-width:1px;margin-left:" +
        s.CellMargin + ";background-color:#F0F8FF;color:#00008B;height=20;width:";
    s.NameCaptionStyle = s.CaptionStyle;
    s.LeftCaptionStyle =
        " style=\"font: 9pt times new roman;font-weight:bold;text-align:left;border-style:solid;"
        "border-width:1px;margin-left:" +
        s.CellMargin + ";padding-left:4px;background-color:#F0F8FF;color:#00008B;height=20;width:";
    return s;
}

// The cells are written with an id and without a name, so this depends on GetElementsByName
// matching ids as well. The result can be null, which the callers check.
html::Element* FirstNamed(const html::Document& doc, const std::string& name) {
    return doc.GetElementsByName(name).Item(0);
}

// Needs `from` within 1 to JobRowCount. With 4 rows and from 2, rows 3 and 4 become 2 and 3, slot
// 4 is cleared and the count becomes 3.
void MoveRowsUp(MultiBookJobState& job, int32_t from) {
    for (int32_t i = from; i < job.JobRowCount; ++i) job.JobRows[i] = job.JobRows[i + 1];
    job.JobRows[job.JobRowCount] = JobRow{};
    --job.JobRowCount;
    ResizeJob(job, job.JobRowCount);
}

// Tells which field the single cell of the cell view edits. An id not listed, such as one for the
// input file, gives null, and nothing is then stored.
std::string JobRow::*WholeCellField(const std::string& id) {
    static const std::pair<const char*, std::string JobRow::*> fields[] = {
        {"AuthorWhole", &JobRow::Author},     {"TitleWhole", &JobRow::Title},
        {"GenreWhole", &JobRow::Genre},       {"SerieWhole", &JobRow::Serie},
        {"CoverWhole", &JobRow::Cover},       {"ShelfWhole", &JobRow::Shelf},
        {"OutFileWhole", &JobRow::OutputFile}};
    for (const auto& [name, field] : fields)
        if (id == name) return field;
    return nullptr;
}

// Puts the normal row back in place of the cell view. The typed value is stored before BuildJobRow
// runs, as the new row is made from the job and would otherwise show the old text.
void RestoreWholeRow(MultiBookJobState& job, html::Document& doc) {
    html::Element* rowSpan = FirstNamed(doc, "RowWhole");
    const int s = rowSpan ? rowSpan->SourceIndex() : -1;
    if (s <= 0) return;
    // In the cell view the span's name attribute holds the row number. Text that is no number
    // gives 0 and is turned away by the range check.
    const int32_t n = std::atoi(rowSpan->GetAttribute("name").c_str());
    if (n < 1 || n > job.JobRowCount) return;
    // The edited cell is expected directly after the span in document order, so the next index
    // finds it.
    if (html::Element* input = doc.All(s + 1)) {
        if (auto field = WholeCellField(input->Id()))
            job.JobRows[n].*field = input->GetAttribute("value");
    }
    rowSpan->SetOuterHtml(BuildJobRow(job, n));
    if (html::Element* body = doc.Body()) body->SetScrollLeft(job.SavedScrollLeft);
    job.SavedScrollLeft = 0;
}

}  // namespace

// The one job of the program, made at the first call. ResetMultiBookJob assigns new contents to
// the same object, so references to the state itself stay valid.
MultiBookJobState& MultiBookJob() {
    static MultiBookJobState state;
    return state;
}

void ResetMultiBookJob() {
    MultiBookJob() = MultiBookJobState{};
}

// Rows count from 1, so slot 0 is unused and one spare slot follows the last row: 3 rows take 5
// slots. JobRowCount is not changed here, and a negative n does nothing.
void ResizeJob(MultiBookJobState& job, int32_t n) {
    if (n < 0) return;
    job.JobRows.resize(static_cast<size_t>(n) + 2);
}

std::string ShortName(const std::string& path) {
    return core::FileOperation(8, path);
}

std::string EscapeCellValue(const std::string& value) {
    return winapi::EscapeMarkup(value, winapi::MarkupQuotes::Double);
}

const TableStyles& BuildTableStyles() {
    static const TableStyles styles = MakeTableStyles();
    return styles;
}

std::string BuildCaptionRow(const ColumnWidthList& widths) {
    const TableStyles& st = BuildTableStyles();
    std::string row = "<SPAN id=captionTable><DIV>";
    int k = 0;
    for (const CaptionCell& c : JobCaptions) {
        ++k;
        const std::string& style = c.Style[0] == 's'   ? st.SpacerStyle
                                   : c.Style[0] == 'n' ? st.NameCaptionStyle
                                                       : st.CaptionStyle;
        const int width = c.Column ? widths[c.Column - 1] : SpacerWidth;
        row += "<INPUT id=caption" + std::to_string(k) + " CONTENTEDITABLE=false" + style +
               std::to_string(width) + "\" value=\"" + c.Value + "\">";
    }
    return row + "</DIV></SPAN>";
}

// Needs n within 1 to JobRowCount. The row is wrapped in its own span, which lets a single row be
// replaced without touching the others.
std::string BuildJobRow(const MultiBookJobState& job, int32_t n) {
    const JobRow& r = job.JobRows[n];
    const ColumnWidthList& w = job.ColumnWidths;
    const std::string tip = RowToolTip(r);
    std::string row = "<SPAN id=ROW_" + std::to_string(n) + "><DIV>";
    row += TextCell("<INPUT id=InpFile_", n, true, tip, w[0], ShortName(r.InputFile));
    row += RowButton("<INPUT id=ButAut_", n, "choose book author", 'a');
    row += TextCell("<INPUT id=Author_", n, false, tip, w[1], r.Author);
    row += RowButton("<INPUT id=ButTit_", n, "choose book title", 't');
    row += TextCell("<INPUT id=Title_", n, false, tip, w[2], r.Title);
    row += RowButton("<INPUT id=ButGen_", n, "choose book genre", 'g');
    row += TextCell("<INPUT id=Genre_", n, false, tip, w[3], r.Genre);
    row += RowButton("<INPUT id=ButSer_", n, "choose book serie", 's');
    row += TextCell("<INPUT id=Serie_", n, false, tip, w[4], r.Serie);
    row += RowButton("<INPUT id=ButCov_", n, "choose book cover file", 'c');
    row += TextCell("<INPUT id=Cover_", n, true, tip, w[5], ShortName(r.Cover));
    // The shelf is shown as it is: it is read back, and a short form would
    // lose whatever follows a dot.
    row += TextCell("<INPUT id=Shelf_", n, false, tip, w[6], r.Shelf);
    row += TextCell("<INPUT id=OutFile_", n, false, tip, w[7], r.OutputFile);
    return row + "</DIV></SPAN>";
}

std::string BuildJobPage(const MultiBookJobState& job, const std::string& charset) {
    std::string page =
        "<HTML><meta content=\"text/html; charset=" + charset +
        "\" http-equiv=\"Content-Type\"><BODY LEFTMARGIN=0 RIGHTMARGIN=0 TOPMARGIN=0 "
        "BOTTOMMARGIN=0 bgColor=#e6e6e6><PRE>";
    page += BuildCaptionRow(job.ColumnWidths);
    for (int32_t n = 1; n <= job.JobRowCount; ++n) page += BuildJobRow(job, n);
    return page + "</PRE></BODY></HTML>";
}

void SetDefaultColumnWidths(ColumnWidthList& widths, double rest) {
    for (int k = 3; k < JobColumnCount; ++k) widths[k] = MinColumnWidth;
    // Halves go to the even neighbour, as the platform's rounding does.
    const auto third = static_cast<int16_t>(std::nearbyint(rest / 3.0) - 8);
    widths[0] = widths[1] = widths[2] = third;
}

// A cell missing from the page leaves its field as it is, while an emptied cell clears it. The
// page must still have the job's present numbering, or text would land in the wrong rows.
void CollectJobTable(MultiBookJobState& job, const html::Document& doc) {
    for (int32_t n = 1; n <= job.JobRowCount; ++n) {
        const std::string number = std::to_string(n);
        for (const EditableCell& cell : CollectedCells) {
            if (html::Element* e = FirstNamed(doc, cell.Prefix + number))
                job.JobRows[n].*cell.Field = e->GetAttribute("value");
        }
    }
}

void HideTablePopups(IJobTableWindow& window) {
    window.HideInfoList();
    window.HideGenrePanel();
    window.CloseCoverPreview();
}

void LoadBooksTable(MultiBookJobState& job, IJobTableWindow& window, const TableLoad& how) {
    HideTablePopups(window);
    if (!how.KeepWidths)
        SetDefaultColumnWidths(job.ColumnWidths, window.DefaultWidthRest(job.ColumnWidths));
    html::Document* doc = window.TableDocument();
    // Runs before any HTML is built, since the new page is made from the job and would drop what
    // was typed.
    if (!job.SkipNextCollect && !how.NoCollect && doc) CollectJobTable(job, *doc);
    // Holds for one load only and is cleared even when the collecting was left out for another
    // reason.
    job.SkipNextCollect = false;
    // Replaces only the contents of the PRE and measures the column edges again, as they move with
    // the widths. Without a document or a PRE nothing is redrawn, though typed text may already
    // have been collected.
    if (how.InPlace) {
        html::Element* pre = doc ? doc->GetElementsByTagName("PRE").Item(0) : nullptr;
        if (!pre) return;
        std::string content = BuildCaptionRow(job.ColumnWidths);
        for (int32_t n = 1; n <= job.JobRowCount; ++n) content += BuildJobRow(job, n);
        pre->SetInnerHtml(content);
        MeasureColumnEdges(job.Edges, *doc);
        return;
    }
    job.JobTableCharset = GetJobCharsetName();
    core::WriteWholeFile(job.JobTableHtmlPath, BuildJobPage(job, job.JobTableCharset));
    window.LoadPageFile(job.JobTableHtmlPath);
}

int32_t RowNumberFromFieldId(const MultiBookJobState& job, const html::Document* doc,
                             const std::string& id) {
    // In the cell view the number is in the element's name attribute, not in its id. No element or
    // no name gives -1.
    if (job.CellViewActive) {
        html::Element* e = doc && !id.empty() ? doc->GetElementById(id) : nullptr;
        const std::string name = e ? e->GetAttribute("name") : "";
        return name.empty() ? -1 : static_cast<int32_t>(std::nearbyint(core::LeadingNumber(name)));
    }
    const std::string trimmed = core::TrimBlanks(id);
    // "Author_12" gives 12, while "caption5" and "_5" give -1. The number is not compared with the
    // row count here, so callers have to check the range.
    const size_t bar = trimmed.find('_');
    if (bar == std::string::npos || bar == 0) return -1;
    // Read as a leading number: "Author_x" gives 0, which names no row.
    return static_cast<int32_t>(std::nearbyint(core::LeadingNumber(trimmed.substr(bar + 1))));
}

std::string IdAtPoint(const html::Document& doc, float x, float y) {
    html::Element* e =
        doc.ElementFromPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return e ? e->Id() : "";
}

bool RemoveSelectedRow(MultiBookJobState& job, IJobTableWindow& window,
                       const std::string& idAtPointer) {
    if (job.JobRowCount <= 0) return false;
    html::Document* doc = window.TableDocument();
    const int32_t r = RowNumberFromFieldId(job, doc, idAtPointer);
    if (r < 1 || r > job.JobRowCount) return false;
    // What was typed since the last rebuild is kept, also in the other rows.
    if (doc && !job.CellViewActive) CollectJobTable(job, *doc);
    MoveRowsUp(job, r);
    // NoCollect is needed because the page still shows the old numbering. After row 2 is removed,
    // its old text would be read into the row that has just moved up to 2.
    LoadBooksTable(job, window, {.InPlace = false, .NoCollect = true, .KeepWidths = true});
    return true;
}

void RemoveAllRows(MultiBookJobState& job, IJobTableWindow& window) {
    if (job.JobRowCount < 1) return;
    for (int32_t n = 1; n <= job.JobRowCount; ++n) job.JobRows[n] = JobRow{};
    // With the count at 0 the collecting in LoadBooksTable has no rows to go through, so old text
    // on the page cannot come back.
    job.JobRowCount = 0;
    ResizeJob(job, 0);
    // RunJob reports these files as not made, so they would otherwise turn up in the next job's
    // result.
    job.LeftOut.clear();
    LoadBooksTable(job, window, {.InPlace = false, .NoCollect = false, .KeepWidths = true});
}

void CloseCellView(MultiBookJobState& job, IJobTableWindow& window) {
    window.CloseCoverPreview();
    html::Document* doc = window.TableDocument();
    if (job.CellViewActive && doc) {
        // The caption is replaced first. RestoreWholeRow then looks its span up afresh, so the
        // position it uses is that of the changed page.
        html::Element* caption = FirstNamed(*doc, "captionTable");
        if (caption && caption->SourceIndex() > 0)
            caption->SetOuterHtml(BuildCaptionRow(job.ColumnWidths));
        RestoreWholeRow(job, *doc);
    }
    // Cleared even without a document. From here on ids are read by their "_" part again and
    // RemoveSelectedRow collects the table.
    job.CellViewActive = false;
}

}  // namespace multibook

#pragma once
// A MultiBook job: its rows, and the table of input fields that shows them.
// The rows are the data; the table is rebuilt from them and what the user
// typed into it is read back at fixed moments. Row texts are bytes in the
// code page of the job's book language, which is also the charset the page
// names, so the page is written with them as they are.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace html {
class Document;
class Element;
struct Event;
}  // namespace html

namespace multibook {

struct JobRow {
    std::string InputFile, Author, Title, Genre, Serie, Cover, Shelf, OutputFile;
    std::string InputType, InputKind, BookStart;
    bool operator==(const JobRow&) const = default;
};

inline constexpr int JobColumnCount = 8;
inline constexpr int16_t MinColumnWidth = 80;
using ColumnWidthList = std::array<int16_t, JobColumnCount>;  // columns 1..8 at 0..7

// Caption borders in document pixels, measured after each rebuild, and the
// state of a border drag.
struct ColumnEdgeState {
    std::array<int32_t, JobColumnCount> Lefts{}, Rights{};
    int32_t CaptionBottom = 0;
    bool ResizeBarShown = false, ResizeDragging = false;
    int16_t ResizeColumn = 0;
    bool ResizeRightEdge = false;
    int16_t ResizeStartX = 0, ResizeEndX = 0;
};

inline constexpr int JobCheckCount = 6;

// The window's settings a job file keeps. Check boxes in file order: keep
// html0 files, do not get info, latin file names, use Word to get info, latin
// shelf names, job auto-save; 0, 1 or 2 (greyed).
struct JobSettings {
    std::string PathOut, OutFileType, ShelfStyle, Language;
    std::array<int, JobCheckCount> Checks{};
};

// A file offered to the job that did not become a row, and why (UTF-8).
struct LeftOutFile {
    std::string Path, Reason;
};

struct MultiBookJobState {
    // Rows 1..JobRowCount; rows 0 and JobRowCount + 1 exist and stay empty.
    std::vector<JobRow> JobRows = std::vector<JobRow>(2);
    int32_t JobRowCount = 0;
    ColumnWidthList ColumnWidths{192, 192, 192, 80, 80, 80, 80, 80};
    std::string JobTableHtmlPath, JobTableCharset = "windows-1251";
    bool SkipNextCollect = true;
    bool CellViewActive = false;
    int32_t CellViewRow = 0, SavedScrollLeft = 0;
    bool ColumnViewActive = false;
    std::string ColumnViewField;
    float LastMouseX = 0, LastMouseY = 0;
    // What the last click aimed at.
    std::string CurrentFieldId, InfoListField;
    int32_t CurrentRow = -1, PreviousRow = -1;
    ColumnEdgeState Edges;
    // The folder the add-files and cover dialogs open in; not kept between runs.
    std::string MultiBookLastFolder;
    // Files offered since the job began that it could not take: a run names
    // them among the books not made.
    std::vector<LeftOutFile> LeftOut;
    // What the window showed when it closed (the output type that ran, the
    // output folder, the styles and options): it shows them again when it
    // opens, as the job's rows come back.
    std::optional<JobSettings> WindowSettings;
    std::string WindowFileNameStyle;
};
MultiBookJobState& MultiBookJob();
void ResetMultiBookJob();

// What the table operations need of the window that shows the table.
class IJobTableWindow {
  public:
    virtual ~IJobTableWindow() = default;
    // The document shown now; null before the first page has loaded.
    virtual html::Document* TableDocument() = 0;
    // The pixels left for the input-file, author and title columns when the
    // table takes the window's width (scroll bar, margins, buttons and the
    // five narrow columns taken off).
    virtual double DefaultWidthRest(const ColumnWidthList& widths) = 0;
    // The page file is to be loaded in place of the document.
    virtual void LoadPageFile(const std::string& path) = 0;
    virtual void HideInfoList() = 0;
    virtual void HideGenrePanel() = 0;
    virtual void CloseCoverPreview() = 0;
};

// Room for rows 0..n+1, kept rows unchanged; a negative n changes nothing.
void ResizeJob(MultiBookJobState& job, int32_t n);

// "a.b" for "C:\books\a.b.txt": the file name without folder and last extension.
std::string ShortName(const std::string& path);
// A value as it stands inside value="…": &, <, > and " as references, so that
// a book's own text can neither end the attribute nor add markup.
std::string EscapeCellValue(const std::string& value);

struct TableStyles {
    std::string CellFont, CellMargin, CellStyle, ButtonStyle, SpacerStyle, CaptionStyle,
        NameCaptionStyle, LeftCaptionStyle;
};
const TableStyles& BuildTableStyles();

std::string BuildCaptionRow(const ColumnWidthList& widths);
std::string BuildJobRow(const MultiBookJobState& job, int32_t n);
// The whole page: meta tag, body, the caption row and every row in one PRE.
std::string BuildJobPage(const MultiBookJobState& job, const std::string& charset);

// Widths 1..3 from the rest left by the narrow columns (all five set to 80);
// no lower bound, so a narrow window gives small or negative widths.
void SetDefaultColumnWidths(ColumnWidthList& widths, double rest);

// The typed values of the author, title, genre, serie, shelf and output cells
// into the rows; a cell not in the document leaves its field.
void CollectJobTable(MultiBookJobState& job, const html::Document& doc);

void HideTablePopups(IJobTableWindow& window);
// Builds the table anew from the rows (reading it back first unless told
// not to): in place inside the PRE of the shown document, or as a page file.
struct TableLoad {
    bool InPlace = false, NoCollect = false, KeepWidths = true;
};
void LoadBooksTable(MultiBookJobState& job, IJobTableWindow& window, const TableLoad& how);

// The row in a field id: the number after its first "_"; inside the cell
// view, the name attribute of the element with that id; -1 when none.
int32_t RowNumberFromFieldId(const MultiBookJobState& job, const html::Document* doc,
                             const std::string& id);
// The id of the element under a document point ("" over nothing).
std::string IdAtPoint(const html::Document& doc, float x, float y);

// Removes the row of the element under the last mouse-down (after reading
// the typed values back, so they survive); nothing over a caption or space.
bool RemoveSelectedRow(MultiBookJobState& job, IJobTableWindow& window,
                       const std::string& idAtPointer);
void RemoveAllRows(MultiBookJobState& job, IJobTableWindow& window);

// Leaves the one-field view of a row: the edited field stored, the caption
// row and the row rebuilt, the scroll position brought back.
void CloseCellView(MultiBookJobState& job, IJobTableWindow& window);

}  // namespace multibook

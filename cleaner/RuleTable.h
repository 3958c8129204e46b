#pragma once
// The Book Cleaner window's two pages as documents of the model: the rule
// table (a stack of rows of form fields, filled from the rule set after it
// has loaded and collected back before every rebuild) and the comment page;
// the rule file written from the table shown, the new table and the import
// of the old text rule files.
#include <cstdint>
#include <string>
#include <string_view>

namespace html {
class Document;
class Element;
}  // namespace html

namespace cleaner {

// What the table page is laid out with.
struct TablePageStyle {
    int32_t ListWidthPx = 0;
    int32_t ScrollBarPx = 17;
    // The measured height of a check box; 17 until it is measured.
    int32_t CheckBoxHeight = 17;
    std::string FontName = "MS Sans Serif";
    float FontSize = 9.0f;
    bool FontBold = true;
};

// The last, empty division of the table page, after the rows.
inline constexpr const char* TableEndMark = "<DIV id=LastEmptyDiv CONTENTEDITABLE=false></DIV>";

inline constexpr int32_t FlagColumnWidth = 40;
inline constexpr int32_t RegExpColumnWidth = 50;
inline constexpr int32_t RowNumColumnWidth = 30;
inline constexpr int32_t DefaultCheckBoxHeight = 17;

// A font size in points as the pages write it ("9", "10.5").
std::string FontSizeNumber(float points);

// Half of what the three flag columns, the number column and the scroll bar
// leave, halves rounded to even, less 10.
int32_t TextColumnWidth(int32_t listWidthPx, int32_t scrollBarPx);

// One new empty row: empty texts, "use" ticked.
std::string RowTemplateHtml(const TablePageStyle& style);
// A row with the given ticks; its texts are set after it is in the page.
std::string RuleRowHtml(const TablePageStyle& style, bool caseFlag, bool regExp, bool enabled);

// A cell's typed text and tick. The page keeps them in the cells' value and
// CHECKED attributes, so that a row's markup (the row clipboard) carries
// them as they stand.
std::string CellValue(const html::Element* cell);
void SetCellValue(html::Element* cell, std::string_view value);
bool CellTicked(const html::Element* cell);
void SetCellTicked(html::Element* cell, bool on);

// The table page. With `newRows` of 1 or more the rule set is made that many
// empty enabled rules first; otherwise one row per rule of the rule set (no
// row when it counts none). Texts never go into the markup.
std::string BuildTablePage(const TablePageStyle& style, int32_t newRows);

// After the page has loaded: the rule texts and the row numbers go into the
// cells; the rule count becomes the number of rows.
void FillLoadedTable(html::Document& table);

// The shown rows into the rule set (texts and ticks); the rule count stays.
void CollectCleanUpTable(const html::Document& table);

// The rule file of the table shown: the row count, the scope, then each row's
// texts and ticks in document order, then the comment page's bytes.
std::string CleanUpFileBytes(const html::Document& table, int16_t scope,
                             const std::string& commentBytes);

// The default comment page in the comment font; `sizeWord` is the CSS size
// word of the font's points.
struct CommentPage {
    std::string Head, Tail;
    std::string Default() const { return Head + Tail; }
};
CommentPage DefaultCommentPage(const std::string& fontName, const std::string& sizeWord, bool bold);

// The old text rule file (.dat) read into the rule set; its type (0 to 4) in
// `type`. False for a type other than the five digits, or no rule.
bool ParseOldCleanUpFile(const std::string& bytes, int32_t& type);

}  // namespace cleaner

#pragma once
// The section navigator's list: the book's VuviderBook section marks in
// document order, each with the kind and level its visible label carries.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace html {
class Document;
}

namespace navhelp {

// The start and end marks' source indexes (each in document order) merged
// into one sequence in document order.
std::vector<int> MergeBySourceIndex(const std::vector<int>& starts, const std::vector<int>& ends);

// What a mark's label says: "<section>" or "</section>" and its level (none
// for a hidden mark's empty label).
struct SectionLabel {
    std::string Kind;
    std::optional<int16_t> Level;
};
SectionLabel ParseSectionLabel(const std::string& label);

struct SectionRow {
    std::string Text;       // the kind, indented two blanks a level
    std::string LevelCell;  // empty when the mark has no level
    std::string Colour;     // "#RRGGBB"
    int SourceIndex = -1;
};
SectionRow MakeSectionRow(const std::string& label, int sourceIndex);

struct SectionTree {
    std::vector<SectionRow> Rows;
    int Starts = 0, Ends = 0;
};
SectionTree MakeSectionsTree(html::Document& doc);

// Deletes the marks of the selected rows (indexes into `rows`). A row whose
// source index no longer holds a section mark (the book was edited since the
// list was made) deletes nothing; false when there was such a row.
bool RemoveSelectedSections(html::Document& doc, const std::vector<SectionRow>& rows,
                            const std::vector<int>& selected);

// Selects the mark at the source index and brings it to the middle of the view.
void GoToSection(html::Document& doc, int sourceIndex);

}  // namespace navhelp

/*
 * Turns the book's start and end marks into list rows, and deletes or shows the marks of chosen
 * rows. MakeSectionsTree collects the marks by name, merges their source indexes and makes each
 * mark's text into a row with kind, level, indent and colour. A row holds its mark's source index,
 * not a pointer, so an edit of the book can leave that index on another element. That is why
 * RemoveSelectedSections checks the id before it deletes.
 */
#include "navhelp/SectionNavigator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace navhelp {
namespace {

const char* const StartId = "FbSection";
const char* const EndId = "FbSectionEnd";
const char* const NoLevelColour = "#FF0000";
constexpr size_t MaxIndent = 49;

std::vector<int> SourceIndexes(const html::ElementCollection& marks) {
    std::vector<int> indexes;
    for (const html::Element* e : marks) indexes.push_back(e->SourceIndex());
    return indexes;
}

// The number the text begins with (0 when none), rounded to 16 bits.
int16_t LeadingNumber(const std::string& text) {
    const double v = std::strtod(text.c_str(), nullptr);
    // Clamped before the cast, since a double outside the 16-bit range has no defined conversion.
    // In the default rounding mode halves go to the even number, so 2.5 gives 2.
    const double r = std::nearbyint(std::clamp(v, -32768.0, 32767.0));
    return static_cast<int16_t>(r);
}

std::string LevelColour(const std::optional<int16_t>& level) {
    if (!level || *level < 0) return NoLevelColour;
    const std::vector<std::string>& colours = core::Globals().SectionMarkColours;
    if (colours.empty()) return NoLevelColour;
    const size_t at = static_cast<size_t>(*level);
    // A level beyond the table takes the first colour: with four colours, level 3 gets the last
    // one and level 4 the first.
    return at < colours.size() ? colours[at] : colours.front();
}

bool IsSectionMark(const html::Element* e) {
    if (!e) return false;
    const std::string id = e->GetAttribute("id");
    return id == StartId || id == EndId;
}

}  // namespace

std::vector<int> MergeBySourceIndex(const std::vector<int>& starts, const std::vector<int>& ends) {
    std::vector<int> merged;
    merged.reserve(starts.size() + ends.size());
    // The cursor moves on through the ends and does not go back, so both inputs must be ascending.
    // Starts 4, 20 and ends 9, 31 give 4, 9, 20 and then 31 from the tail.
    size_t cursor = 0;
    for (int s : starts) {
        while (cursor < ends.size() && ends[cursor] < s) merged.push_back(ends[cursor++]);
        merged.push_back(s);
    }
    merged.insert(merged.end(), ends.begin() + static_cast<long>(cursor), ends.end());
    return merged;
}

SectionLabel ParseSectionLabel(const std::string& label) {
    std::string text = label;
    core::ReplaceAll(text, "\x8B", "<");
    core::ReplaceAll(text, "\x9B", ">");
    SectionLabel parsed;
    parsed.Kind = text.find("</") != std::string::npos ? "</section>" : "<section>";
    // Without a colon the level stays empty; a colon with no number after it gives level 0.
    const size_t colon = text.rfind(':');
    if (colon != std::string::npos)
        parsed.Level = LeadingNumber(core::TrimBlanks(text.substr(colon + 1)));
    return parsed;
}

SectionRow MakeSectionRow(const std::string& label, int sourceIndex) {
    const SectionLabel parsed = ParseSectionLabel(label);
    SectionRow row;
    const int level = parsed.Level.value_or(-1);
    // Level 3 is indented 6 blanks; level 30 would need 60 and is held at 49.
    const size_t indent = level > 0 ? std::min(MaxIndent, static_cast<size_t>(2 * level)) : 0;
    row.Text = std::string(indent, ' ') + parsed.Kind;
    row.LevelCell = parsed.Level ? std::to_string(*parsed.Level) : "";
    row.Colour = LevelColour(parsed.Level);
    row.SourceIndex = sourceIndex;
    return row;
}

SectionTree MakeSectionsTree(html::Document& doc) {
    SectionTree tree;
    const std::vector<int> starts = SourceIndexes(doc.GetElementsByName(StartId));
    const std::vector<int> ends = SourceIndexes(doc.GetElementsByName(EndId));
    tree.Starts = static_cast<int>(starts.size());
    tree.Ends = static_cast<int>(ends.size());
    for (int index : MergeBySourceIndex(starts, ends))
        if (const html::Element* mark = doc.All(index))
            tree.Rows.push_back(MakeSectionRow(mark->InnerText(), index));
    return tree;
}

bool RemoveSelectedSections(html::Document& doc, const std::vector<SectionRow>& rows,
                            const std::vector<int>& selected) {
    std::vector<int> order = selected;
    // From the last row back, because deleting an element lowers the source indexes of those after
    // it. This relies on rows in document order.
    std::sort(order.rbegin(), order.rend());
    bool allMarks = true;
    for (int row : order) {
        if (row < 0 || row >= static_cast<int>(rows.size())) continue;
        html::Element* e = doc.All(rows[static_cast<size_t>(row)].SourceIndex);
        // The list may be older than the book: only a mark is deleted.
        if (!IsSectionMark(e)) {
            allMarks = false;
            continue;
        }
        e->SetOuterHtml("");
    }
    return allMarks;
}

void GoToSection(html::Document& doc, int sourceIndex) {
    html::Element* e = doc.All(sourceIndex);
    if (!e) return;
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    if (r.MoveToElementText(e)) r.Select();
    e->ScrollIntoView(true);
    // The mark is now at the top of the view; scrolling back half the height, 300 pixels of 600,
    // puts it in the middle.
    if (const html::Element* body = doc.Body())
        doc.GetWindow().ScrollBy(0, -static_cast<int>(std::lround(body->ClientHeight() / 2.0)));
}

}  // namespace navhelp

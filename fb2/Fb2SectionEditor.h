#pragma once
// The section editor's work on the book document: the list of the book's
// titles with their section levels, the level moves, the tree check and the
// section marks it writes before the titles. The window only shows the list
// and passes the selection.
#include <cstdint>
#include <string>
#include <vector>

namespace html {
class Document;
class Element;
}  // namespace html

namespace fb2 {

inline constexpr char SectionStartMark[] = "<SPAN id=FbSection></SPAN>";
inline constexpr char SectionEndMark[] = "<SPAN id=FbSectionEnd></SPAN>";

// What a check built: the marks to put before each title, and whether the
// tree balances.
struct SectionTreeCheck {
    std::vector<std::string> StartMarks;
    // One end mark for each section that closes after title i.
    std::vector<std::string> EndMarks;
    int32_t Starts = 0;
    int32_t Ends = 0;
    bool Ok() const { return Starts == Ends; }
};

// The list shown by the window; told when its lines changed.
class SectionListView {
  public:
    virtual ~SectionListView() = default;
    virtual void LinesChanged() = 0;
};

// Selections are the indices of the selected lines, in ascending order.
class SectionEditor {
  public:
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<int16_t>& Levels() const { return levels_; }
    int32_t TitleCount() const { return static_cast<int32_t>(lines_.size()); }
    const std::vector<html::Element*>& TitleElements() const { return titleElements_; }
    void SetView(SectionListView* view) { view_ = view; }

    // Deletes the book's section marks and lists its titles, all at level 1.
    void RefreshTitles(html::Document* doc);
    // Empties the list (another book is being loaded).
    void ClearList();
    // One level deeper; false (nothing changed) when refused.
    bool ShiftRight(const std::vector<int>& selected);
    // One level up; false only when nothing is selected.
    bool ShiftLeft(const std::vector<int>& selected);
    // With `showMarks` the list lines show "<s>" and "</s>".
    SectionTreeCheck CheckSectionTree(bool showMarks);
    // The check's message.
    static std::string CheckReport(const SectionTreeCheck& check);
    // Checks, then writes the marks before the titles; the message to show.
    std::string Apply(html::Document* doc);
    // The selected titles become former titles; the list is read again.
    void RemoveTitles(html::Document* doc, const std::vector<int>& selected);
    // Selects title `line` in the book and scrolls it to the middle of the
    // view.
    void JumpToTitle(html::Document* doc, int line);
    // Every level back to 1 from the held titles; the line to select again
    // (-1 for none).
    int NoLevels(int firstSelected);

  private:
    void FillLines();
    void Changed();

    std::vector<html::Element*> titleElements_;
    std::vector<std::string> lines_;
    std::vector<int16_t> levels_;
    SectionListView* view_ = nullptr;
};

// The editor of the program run.
SectionEditor& Fb2SectionEditor();

// Deletes every section start and end mark of the book.
void RemoveSectionMarks(html::Document& doc);

}  // namespace fb2

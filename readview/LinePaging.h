#pragma once
// Page and line moves of the page-by-page scroll: after a move the page's
// first line starts at the top margin and the line the bottom margin cuts
// opens the next page. Pictures, tables and lines taller than a page cannot
// be aligned; they are passed in steps of 10 pixels.
#include <string_view>

#include "platform/html/TextRange.h"

namespace readview {

// The text line at a point of the view: a caret range moved there, whose box
// gives ReadingView().LineTop and LineBottom (left as they were when no text
// line is there).
class LineProbe {
  public:
    explicit LineProbe(html::Document& doc) : doc_(doc), range_(&doc, 0, 0) {}
    bool At(int x, int y);
    // The line after the one last measured: LineTop and LineBottom become
    // its box (its top only, where it is found from the line's end).
    void ToNextLine();
    // |LineBottom - LineTop|.
    int Height() const;
    // A line of 80 pixels or more holding a picture or a table.
    bool PictureOrTable();
    // After PictureOrTable found one: the height of the block that holds it,
    // the part the view does not show included.
    int WholeHeight();
    // What a line of minHeight pixels or more holds, extended by a word.
    enum class Tall { None, Picture, Table };
    Tall TallContent(int minHeight);
    // Both ends moved by count characters; LineTop becomes the range's top.
    void CharacterStep(int count = 1);
    void StepEnds(int startBy, int endBy);
    // The caret where the last probe or step left it.
    html::TextRange& Range() { return range_; }

  private:
    static constexpr int MaxBreakChars = 2;
    // How far below a line's caret box the next line is looked for.
    static constexpr int LineGapSearch = 13, LineGapStep = 4;
    void ReadTop();
    void PastLineEnd(int y);
    html::Document& doc_;
    html::TextRange range_;
};

// The x of a line's right end: the view finds no text beyond its right edge.
int LineEndX(const html::Element& body);
// What a page turn brings on: the page's room between its two margins, in
// whole lines of the line at its top (the whole room where no line is found).
double LineAlignedPageStep();
// The reader's page tops for the present layout (found once for it); empty
// while the view cannot tell them.
const std::vector<int>& ReaderPageTops();
// The page (from 1) a view top stands on: the page whose top is nearest;
// 0 without tops.
int PageOfTop(const std::vector<int>& tops, double top);
// The index of the page top the view stands on (within the view's rounding),
// -1 when it stands on none.
int PageTopIndex(const std::vector<int>& tops, int top);

inline constexpr int TallLine = 80;
inline constexpr int FixedStep = 10;

void ScrollLineUp();
void ScrollLineDown();
void ScrollPageDown();
void ScrollPageUp();
void GoToFirstPage();
void GoToLastPage();
void AlignPageToLine(bool noScrollBar, bool covers);
void AlignNextLineToMargin(bool noScrollBar, bool covers);
// Button 1 (left) pages forward, any other back.
void PageByMouseButton(int button);

}  // namespace readview

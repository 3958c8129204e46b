#pragma once
// The HTML fragment editor's find/replace: the plain engine of the book run
// on a search state of its own over the editor's document (no histories, no
// undo count or changed mark), the pick-up of the editor's selection as find
// text or scope, and the window's place one pixel off the found text.
#include <optional>
#include <string>

#include "cleaner/DialogPlacement.h"
#include "cleaner/FindReplace.h"

namespace cleaner {

// The fragment editor as its find window reaches it: its document and where
// its window and its view stand on the screen (twips).
class IFragmentEditor {
  public:
    virtual ~IFragmentEditor() = default;
    virtual html::Document* Document() = 0;
    virtual double WindowTop() = 0;
    virtual double WindowLeft() = 0;
    // The view's offset inside the editor window.
    virtual double ViewTop() = 0;
    virtual double ViewLeft() = 0;
};

// A window searching the fragment: its engine state and the commands its
// buttons run, each on that state.
class FragmentSearch {
  public:
    explicit FragmentSearch(FindWindowState& window);
    ~FragmentSearch();
    FindSearchState& State() { return state_; }
    void ResetSearchRange(bool keepScope);
    void Find();
    // Replace, then a find when auto-find next is ticked.
    void Replace();
    void ReplaceAll();
    void RequestStop() { state_.StopRequested = true; }

  private:
    FindSearchState state_;
};

// What the editor's selection gives the find box: a short one (at most 50
// characters, 1 to 500 pixels wide) is the text, its line ends folded; a
// longer or wider one becomes the scope; a caret gives nothing.
struct FragmentPick {
    std::string Text;
    bool Scope = false;
};
FragmentPick PickFragmentSelection(int width, const std::string& text);
// A blank before CR LF stays as one blank; other CR LF pairs go.
std::string FoldFragmentLines(const std::string& text);

// The fragment window's own placement: measured against the editor window and
// its view, with one-pixel margins, the place above the text first.
struct FragmentPlacement {
    TwipsBox Dialog;
    double EditorTop = 0, EditorLeft = 0, ViewTop = 0, ViewLeft = 0;
    double EdgeAndCaption = 0;  // pixels
    double TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    // Of the range and the body, in pixels.
    int32_t RangeOffsetTop = 0, RangeHeight = 0, RangeLeft = 0, RangeWidth = 0;
    int32_t BodyClientTop = 0, BodyClientLeft = 0;
};
// The dialog's new top, or none when it does not cover the text.
std::optional<double> FragmentDialogTop(const FragmentPlacement& m);

}  // namespace cleaner

#pragma once
// The find dialog of a rich-text box: find, find next, replace and replace
// all in the box's own text with the box's search, the dialog's state being
// the find button's caption and whether the replace buttons work. The box is
// reached through a small interface, so that the dialog's logic runs on a
// fake box too.
#include <string>

#include "core/ServiceSlot.h"

namespace cleaner {

// The rich-text box's search options.
inline constexpr int RichFindWholeWord = 2, RichFindMatchCase = 4;

class IRichTextBox {
  public:
    virtual ~IRichTextBox() = default;
    virtual std::string SelectedText() = 0;  // UTF-8
    virtual int SelectionStart() = 0;        // characters
    virtual int SelectionLength() = 0;
    // Replaces the selection; the caret follows the new text.
    virtual void SetSelectedText(const std::string& utf8) = 0;
    // Searches from `start` to the end and selects what it finds: its
    // position, or -1.
    virtual int Find(const std::string& utf8, int start, int options) = 0;
    virtual void Focus() = 0;
};

std::u32string ToUtf32(const std::string& utf8);
std::string FromUtf32(const std::u32string& text);
// The first match of `sought` in `text` from `start` (characters), with the
// options above; -1 when there is none.
int FindInText(const std::u32string& text, const std::u32string& sought, int start, int options);

struct RichTextFindHooks {
    // The reading view shows the found text at its next scroll.
    core::ServiceSlot<void()> SetFindScrollPending{"RichTextFindHooks.SetFindScrollPending",
                                                   "readview"};
};
RichTextFindHooks& RichFindHooks();

class RichTextFind {
  public:
    explicit RichTextFind(IRichTextBox& box) : box_(box) {}
    // "find" before the first hit, "find next" after it.
    const std::string& FindCaption() const { return findCaption_; }
    bool ReplaceEnabled() const { return replaceEnabled_; }
    void Find(const std::string& text, int options);
    void Replace(const std::string& text, const std::string& replacement, int options);
    // The number of replacements.
    int ReplaceAll(const std::string& text, const std::string& replacement, int options);

  private:
    void Found();
    void NotFound();
    IRichTextBox& box_;
    std::string findCaption_ = "find";
    bool replaceEnabled_ = true;
};

}  // namespace cleaner

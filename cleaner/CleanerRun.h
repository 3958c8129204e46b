#pragma once
// The Book Cleaner's rule table run at once over the loaded book: the whole
// book or the selected complete elements, one text in, every enabled row in
// table order, one text back, with the editor's undo step count set so that
// one Undo takes the run back. Also the scope controls of the window.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cleaner/RuleApplication.h"
#include "core/PassedIn.h"

namespace html {
class Document;
}

namespace cleaner {

// The rows of the rule table as the window shows them, unsaved edits
// included (five values a row).
class ICleanUpRows {
  public:
    virtual ~ICleanUpRows() = default;
    virtual int32_t RowCount() const = 0;
    virtual CleanUpRow Row(int32_t index) const = 0;
};

// Rows held in a list.
class ListedRows : public ICleanUpRows {
  public:
    explicit ListedRows(std::vector<CleanUpRow> rows) : rows_(std::move(rows)) {}
    int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
    CleanUpRow Row(int32_t index) const override { return rows_.at(static_cast<size_t>(index)); }

  private:
    std::vector<CleanUpRow> rows_;
};

// The window's scope controls: the loaded book ("whole", "selection") or an
// import stage ("before formatting", "after formatting"), never both.
struct CleanerScope {
    bool CleanAllB = false;
    bool CleanSelB = false;
    bool CleanBeforeFormatB = false;
    bool CleanAfterFormatB = false;
};
// After a release on "whole" or "selection", and on a stage box.
void LoadedBookScopeReleased(CleanerScope& scope);
void StageScopeReleased(CleanerScope& scope);
// Whether "apply" is enabled.
bool ApplyButtonEnabled(const CleanerScope& scope);

// The selection of complete elements, which the element selection model
// provides.
class ICleanerBookElements {
  public:
    virtual ~ICleanerBookElements() = default;
    // The HTML of the complete elements the selection touches, the selection
    // widened to them; the source indexes of the first and last and the kind
    // (1 one element, 2 several). "" when it cannot be widened.
    virtual std::string GetSelectionAsElementsHtml(html::Document& doc, int32_t& first,
                                                   int32_t& last, int16_t& kind);
    // The complete element after the one at `index`; below 1 when none.
    virtual int32_t GetNextBookElement(html::Document& doc, int32_t index, bool paragraphLevel);
    // Reloads the element browser when it is open (without one: it is not).
    virtual void RefreshElementBrowser() {}
};
core::PassedIn<ICleanerBookElements>& CleanerBookElements();

// The run of the "apply" button on the main window's book document
// (`FileDoc`); nothing happens while an import stage is chosen.
void CleanUp_LoadedBook(html::Document* doc, const ICleanUpRows& rows, const CleanerScope& scope);

}  // namespace cleaner

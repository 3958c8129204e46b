#pragma once
// The element browser's work while its window is loaded: the search it
// keeps, the kinds chosen, and what a press on a row does in the book. The
// window holds the controls and passes their texts.
#include <cstdint>
#include <string>
#include <vector>

#include "navhelp/ElementFinder.h"

namespace navhelp {

// What the finder reads of the program now: how no-break spaces show, the
// book's folder and the decoded paragraph ends.
FinderContext CurrentFinderContext(int16_t shortLength);

class ElementBrowser {
  public:
    // The opening steps: the program-wide open flag and saved row, the
    // decoded paragraph ends, the first kind, the short length of the box.
    void Load(const std::string& shortLenText);
    // The closing steps: the search is dropped.
    void Unload();

    // A kind chosen in the list: searches only when it differs from the kind
    // chosen before; true when it searched.
    bool ChooseKind(html::Document* doc, const std::string& kind, const std::string& shortLenText);
    // The search ("find", the marks command and the corrector's refresh).
    void Find(html::Document* doc, const std::string& kind, const std::string& shortLenText,
              bool keepPosition);

    // A mouse press on row `pressed`: the saved row becomes the last selected
    // row, and the pressed row's element is selected in the book.
    void PressRow(html::Document* doc, const std::string& kind, int pressed,
                  const std::vector<int>& selectedRows);

    const FoundElementList& Found() const { return found_; }
    const std::string& CurrentType() const { return currentType_; }
    const std::string& PreviousType() const { return previousType_; }
    int16_t ShortLength() const { return shortLength_; }

  private:
    FoundElementList found_;
    std::string currentType_, previousType_;
    int16_t shortLength_ = 50;
};

}  // namespace navhelp

#pragma once
// The element colour dialog's logic: the nine structure elements whose
// colour the program gives them, a preview page with a sample of each in its
// colour, and the choices of the dialog (an element, then a colour square)
// that change the settings at once. The window in pictures/forms shows the
// grid, the buttons and the page, and forwards its events here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/PaletteGrid.h"
#include "platform/html/Dom.h"

namespace pictures {

inline constexpr int ElementColorCount = 9;

struct ElementColorDef {
    const char* Id;       // the element's id in the book's markup
    const char* Caption;  // its button
    const char* Default;
};
// In the dialog's order: book author, book title, title, subtitle, epigraph,
// verse, text author, annotation, cite.
const std::array<ElementColorDef, ElementColorCount>& ElementColorDefs();
// The setting that holds element i's colour.
std::string& ElementColorSetting(int element);
using ElementColors = std::array<std::string, ElementColorCount>;
ElementColors CurrentElementColors();
void SetElementColors(const ElementColors& colors);

std::string ElementsPreviewPath();
// The preview page: a sample of every element in its colour.
std::string BuildElementsPreviewPage(const ElementColors& colors, bool russian);

class ColorElementsLogic {
  public:
    // The grid sits in the dialog's top left corner.
    static constexpr GridOrigin Origin{0, 0};

    // The colours as they are now are kept for "cancel"; the table is read
    // (written first when missing) and the preview page built.
    void Load();

    // The element button i is selected (-1: none); the mouse released over
    // it also focuses its sample.
    void CheckElement(int element) { checked_ = element; }
    void FocusPreviewElement(const std::string& id);
    // A press on the dialog's surface (pixels); only the left button counts.
    void PressCell(int32_t x, int32_t y, bool leftButton);
    // A click in the preview page.
    void ClickInPreview();
    void Default();
    // "cancel" restores the colours of the opening; every close deletes the
    // preview page.
    void Cancel();
    void Close();

    int CheckedElement() const { return checked_; }
    int32_t CurrentCell() const { return currentCell_; }
    // The cell that carries the mark, 0 when none.
    int32_t MarkedCell() const { return marked_ ? currentCell_ : 0; }
    const std::string& ColorText() const { return colorText_; }
    const std::vector<std::string>& PaletteColors() const { return paletteColors_; }
    // The page shown, as the model holds it, and how many times it was built.
    html::Document& Preview() { return preview_; }
    int PreviewBuilds() const { return previewBuilds_; }
    // The sample selected in the page ("" none), for the view to show.
    const std::string& FocusedId() const { return focusedId_; }

  private:
    void BuildElementsPreview();
    void ApplyColorToCheckedElement();
    void ClearPaletteHighlight();
    void SelectPaletteCell(int32_t cell);

    ElementColors saved_;
    std::vector<std::string> paletteColors_;
    int checked_ = -1;
    int32_t currentCell_ = 1;
    bool marked_ = false;
    std::string colorText_, focusedId_;
    html::Document preview_;
    int previewBuilds_ = 0;
};

}  // namespace pictures

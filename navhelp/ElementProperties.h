#pragma once
// What the element properties window shows of one element of the book: the
// element under a point of the view or the one at a source index.
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace navhelp {

inline constexpr char ElementTooBig[] =
    "The element is too big.\r\nSome calculations have been skipped.";

// The boxes of the window, as texts.
struct ElementPropertyFields {
    std::string Tag, Num, Id, Name, X, Y, Left, Top, Width, Height, Scroll, ScrWidth, ScrHeight,
        TotalEl, OuterHtml;
};

struct PropertiesFill {
    ElementPropertyFields Fields;
    bool Beep = false;  // the book's root, body or BASEFONT
    int32_t ElementCount = 0;
    int32_t CurrentIndex = 0;
};

// index < 0: the element under (x, y); otherwise the element at that source
// index.
PropertiesFill GetElementProperties(html::Document& doc, int32_t x, int32_t y, int32_t index);

// The number a box's text begins with, to the nearest whole number; 0 when none.
int32_t ReadBoxNumber(const std::string& text);

// An arrow of the index box: the index to show and whether to fill the
// window with it (a beep at either end instead).
struct IndexStep {
    int32_t Shown = 0;
    bool Fill = false;
    bool Beep = false;
};
IndexStep StepIndex(int32_t n, bool down, int32_t elementCount);

// "go" moves only to an index of an element.
bool CanGoToIndex(int32_t n, int32_t elementCount);

}  // namespace navhelp

/*
 * Turns one element of the book into the texts of the properties window and works out the steps of
 * its index box. GetElementProperties picks the element by point or by source index, fills the
 * boxes, and then reads the current index back out of its own Num text. A box with no value to
 * show stays empty.
 */
#include "navhelp/ElementProperties.h"

#include <cmath>
#include <cstdlib>

#include "platform/html/Dom.h"

namespace navhelp {
namespace {

constexpr int TallestShownElement = 1000;

bool IsContainerOfAll(const std::string& tag) {
    return tag == "BODY" || tag == "HTML" || tag == "BASEFONT";
}

void FillPosition(const html::Element& e, html::Document& doc, int32_t x, int32_t y, int32_t index,
                  ElementPropertyFields& f) {
    f.Left = std::to_string(e.OffsetLeft());
    f.Top = std::to_string(e.OffsetTop());
    f.Width = std::to_string(e.OffsetWidth());
    f.Height = std::to_string(e.OffsetHeight());
    if (const html::Element* body = doc.Body()) f.Scroll = std::to_string(body->ScrollTop());
    f.X = std::to_string(index < 1 ? x : e.OffsetLeft());
    f.Y = std::to_string(index < 1 ? y : e.OffsetTop());
}

}  // namespace

// Halves go to the even neighbour under the default rounding mode: "2.5" gives 2 and "3.5" gives
// 4. The range is tested before the cast because casting a double that does not fit is undefined;
// infinity and NaN give 0 as well.
int32_t ReadBoxNumber(const std::string& text) {
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return 0;
    return static_cast<int32_t>(std::nearbyint(v));
}

PropertiesFill GetElementProperties(html::Document& doc, int32_t x, int32_t y, int32_t index) {
    PropertiesFill fill;
    ElementPropertyFields& f = fill.Fields;
    fill.ElementCount = doc.AllLength();
    f.TotalEl = std::to_string(fill.ElementCount);
    if (const html::Element* body = doc.Body()) {
        f.ScrWidth = std::to_string(body->ClientWidth());
        f.ScrHeight = std::to_string(body->ClientHeight());
    }
    html::Element* e = index < 0 ? doc.ElementFromPoint(x, y) : doc.All(index);
    if (e) {
        f.Tag = e->NodeName();
        f.Num = std::to_string(e->SourceIndex());
        f.Id = e->GetAttribute("id");
        f.Name = e->GetAttribute("name");
        // The markup of these elements can be as large as the whole book, so neither it nor the
        // position is read.
        if (IsContainerOfAll(f.Tag)) {
            fill.Beep = true;
            f.OuterHtml = ElementTooBig;
        } else {
            FillPosition(*e, doc, x, y, index, f);
            f.OuterHtml =
                ReadBoxNumber(f.Height) > TallestShownElement ? ElementTooBig : e->OuterHtml();
        }
    }
    // Num is still empty when no element was found, which makes the index 0.
    fill.CurrentIndex = ReadBoxNumber(f.Num);
    return fill;
}

IndexStep StepIndex(int32_t n, bool down, int32_t elementCount) {
    const int32_t next = down ? n + 1 : n - 1;
    // With 10 elements, n = 9 and down gives next = 10, which is past 9, so 9 stays shown and the
    // step beeps. With no elements each step beeps.
    if (next < 0 || next > elementCount - 1) return {n, false, true};
    return {next, true, false};
}

bool CanGoToIndex(int32_t n, int32_t elementCount) {
    return n >= 0 && n <= elementCount - 1;
}

}  // namespace navhelp

#pragma once
// Points of the model's tree as the view's script names them. The view holds
// the engine's parse of the model's markup, the same tree but for two things:
// adjacent text nodes of the model become one, and the line breaks that the
// markup carries between blocks become text nodes of their own. So below a top
// block a point names items, not nodes: a run of adjacent text nodes is one
// item, and a run that holds nothing but blanks is none.
//
// A view point is [top block, item, ..., offset]. The offset counts UTF-16
// units in the last item named when that is text (or in the top block when it
// is a text node), otherwise the items of the last element before the point.
// [k] alone is the place in the body before top block k.
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/TextModel.h"

namespace webview {

using ViewPoint = std::vector<int>;

// The view point of a tree point of the model; false when the point lies in
// no top block and in no container of them.
bool ToViewPoint(const html::DomPoint& p, const std::vector<html::Node*>& blocks, ViewPoint& out);

// The model's tree point of a view point; false when the view names an item
// that the model lacks.
bool FromViewPoint(const ViewPoint& v, const std::vector<html::Node*>& blocks, html::Element* body,
                   html::DomPoint& out);

// UTF-16 units of the UTF-8 bytes [0, endByte) of s, and the byte where a
// count of units ends (never inside a character).
int Utf16Units(std::string_view s, size_t endByte);
size_t ByteOfUtf16(std::string_view s, int units);

}  // namespace webview

#pragma once
// The empty opening and closing markup of a new element of an existing
// element's type, in the current element colours, so that an element cut in
// two keeps its type in both halves.
#include <string>

namespace corrector {

void GetElementMarkup(const std::string& elementHtml, std::string& openMarkup,
                      std::string& closeMarkup);

}  // namespace corrector

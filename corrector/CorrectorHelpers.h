#pragma once
// Little helpers that several files of the corrector use alike, each defined
// once here (the batched build puts any of those files together). Other
// folders do not include it.
#include <cstdint>
#include <string>

#include "bookdoc/LiveDocument.h"
#include "platform/html/Dom.h"

namespace corrector {

// The engine does not handle the key under way itself.
inline void CancelCurrentKey(html::Document& doc) {
    if (html::Event* e = doc.CurrentEvent()) e->ReturnValue = false;
}

inline const std::string& EmptyParagraphTemplate() {
    return bookdoc::EditorDisplay().EmptyParagraphMarkup;
}

// The tag name of the element at `index`, "" when there is none.
inline std::string TagAt(html::Document& doc, int32_t index) {
    html::Element* e = doc.All(index);
    return e ? e->TagName() : std::string();
}

}  // namespace corrector

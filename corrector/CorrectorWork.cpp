/*
 * Connects the editops interface to the corrector's free functions: each method passes its
 * arguments straight on and keeps no state, so behaviour is changed in those functions, not here.
 */
#include "corrector/CorrectorWork.h"

#include "corrector/EditorKeys.h"
#include "corrector/ElementBrowserRefresh.h"
#include "corrector/ElementGeometry.h"
#include "corrector/ElementMarkup.h"
#include "corrector/ToolFloat.h"

namespace corrector {

void CorrectorWork::SetCorrectorMirrorText(const std::string& text) {
    SetToolFloatElementName(text);
}

void CorrectorWork::RunMarkupBuilder(const editops::MarkupBuilderCall& call, std::string& html) {
    // The namespace is needed: inside the class the bare name finds the method, which hides the
    // free function. In methods with matching parameters, such as ReformatElementByType, dropping
    // it would make the call recurse endlessly.
    corrector::RunMarkupBuilder(call.Builder, call.KeepStyles, call.Alignment, html);
}

void CorrectorWork::ReformatElementByType(std::string& html, const std::string& elementOuterHtml) {
    corrector::ReformatElementByType(html, elementOuterHtml);
}

void CorrectorWork::GetElementMarkup(const std::string& elementOuterHtml, std::string& opening,
                                     std::string& closing) {
    corrector::GetElementMarkup(elementOuterHtml, opening, closing);
}

std::string CorrectorWork::GetClipboardForPaste(std::string& kind) {
    return corrector::GetClipboardForPaste(kind);
}

void CorrectorWork::RefreshElementBrowser() {
    corrector::RefreshElementBrowser();
}

int32_t CorrectorWork::FindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y,
                                             std::string& direction) {
    return corrector::FindBlockIndexAtPoint(doc, x, y, direction);
}

}  // namespace corrector

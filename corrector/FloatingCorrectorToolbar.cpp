/*
 * Each method hands its call to the free function of the same name in namespace corrector; the
 * explicit qualifier is needed, since the bare name would find the member itself and recurse
 * without end.
 */
#include "corrector/FloatingCorrectorToolbar.h"

#include "corrector/ToolFloat.h"

namespace corrector {

void FloatingCorrectorToolbar::ShowToolFloat(bool owned) {
    corrector::ShowToolFloat(owned);
}

void FloatingCorrectorToolbar::UnloadToolFloat() {
    corrector::UnloadToolFloat();
}

void FloatingCorrectorToolbar::SetToolFloatVisible(bool visible) {
    corrector::SetToolFloatVisible(visible);
}

void FloatingCorrectorToolbar::FocusToolFloat() {
    corrector::FocusToolFloat();
}

void FloatingCorrectorToolbar::ClearToolFloatElementName() {
    corrector::ClearToolFloatElementName();
}

void FloatingCorrectorToolbar::ResetCorrectorToolbar() {
    corrector::ResetCorrectorToolbar();
}

}  // namespace corrector

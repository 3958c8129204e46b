#pragma once
// The floating corrector toolbar as the core's post-load and resize handling
// steer it.
#include "core/Form1Functions.h"

namespace corrector {

class FloatingCorrectorToolbar final : public core::IFloatingCorrectorToolbar {
  public:
    void ShowToolFloat(bool owned) override;
    void UnloadToolFloat() override;
    void SetToolFloatVisible(bool visible) override;
    void FocusToolFloat() override;
    void ClearToolFloatElementName() override;
    void ResetCorrectorToolbar() override;
};

}  // namespace corrector

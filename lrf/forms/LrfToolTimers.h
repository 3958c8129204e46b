#pragma once
// The elapsed-time displays of the LRF export window and of the LRS
// validator, which the converter runner switches while its tool runs.
#include <wx/weakref.h>
#include <wx/window.h>

#include "core/ShellWait.h"

namespace lrf {

// Both displays show the time once a second.
inline constexpr int TimerLrfMs = 1000;

class LrfToolTimers final : public core::IToolRunTimers {
  public:
    // The export window is made over this owner when a run needs it.
    void SetOwner(wxWindow* owner) { owner_ = owner; }
    void MakeLrfTimer(bool on) override;
    void ValidatorTimer(bool on) override;

  private:
    wxWeakRef<wxWindow> owner_;
};

}  // namespace lrf

#pragma once
// The window toolkit, started once for all the window tests of this folder,
// and a few turns of its event loop.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "platform/webview/tests/WxTestEnvironment.h"

namespace cleaner::testing {

inline const ::testing::Environment* const WxEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

inline void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

}  // namespace cleaner::testing

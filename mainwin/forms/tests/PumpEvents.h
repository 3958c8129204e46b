#pragma once
// The event loop runs until the condition holds, for at most `ms` milliseconds;
// false when it did not come to hold.
#include <functional>

#include "platform/webview/WebViewSurface.h"

inline bool PumpEvents(const std::function<bool()>& pred, int ms = 10000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

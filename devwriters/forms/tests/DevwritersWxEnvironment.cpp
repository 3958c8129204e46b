// The window tests run inside one application object with a display.
#include <gtest/gtest.h>

#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const devwritersWxEnv = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

}  // namespace

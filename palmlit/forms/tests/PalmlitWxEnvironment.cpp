// The window tests of the folder run inside one application object with a display.
#include <gtest/gtest.h>

#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const palmlitWxEnv = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

}  // namespace

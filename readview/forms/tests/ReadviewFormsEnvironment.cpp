// The one toolkit environment of the reading view's window tests.
#include <gtest/gtest.h>

#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const readviewFormsEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

}  // namespace

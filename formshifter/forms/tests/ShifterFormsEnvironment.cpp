/*
 * Registers the wxWidgets test environment with GoogleTest before any test runs.
 */
#include <gtest/gtest.h>

#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const shifterFormsEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

}  // namespace

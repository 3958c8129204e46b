/*
 * Registers the wx environment before main, so it surrounds every test.
 */
#include <gtest/gtest.h>

#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

// GoogleTest owns and deletes this object.
const auto* const kyrFormsEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

}  // namespace

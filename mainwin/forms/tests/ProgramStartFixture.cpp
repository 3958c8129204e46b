/*
 * Registers the wx test environment with GoogleTest during static initialisation.
 */
#include "mainwin/forms/tests/ProgramStartFixture.h"

#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

}  // namespace

#pragma once
#include <gtest/gtest.h>

#include "core/TempProgramFolder.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/forms/CommLineInfoF.h"

namespace kyrformstest {

class KyrWindows : public ::testing::Test {
  protected:
    void SetUp() override { kyr::ResetKyr(); }
    void TearDown() override {
        kyr::CommLineInfoF::Unload();
        kyr::Hooks() = kyr::KyrHooks{};
        kyr::ResetKyr();
    }
    core::TempProgramFolder folder;
};

}  // namespace kyrformstest

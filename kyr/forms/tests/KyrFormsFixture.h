#pragma once
#include <gtest/gtest.h>

#include "core/TempProgramFolder.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/forms/CommLineInfoF.h"
#include "kyr/forms/Form1.h"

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

// The program started on a small book in its own folder (with its schemas),
// every window it opened closed afterwards.
class KyrStarted : public KyrWindows {
  protected:
    void SetUp() override;
    void TearDown() override;
    static std::string Message(kyr::Form1& form);
    // Clicks the menu-bar item with that caption; false when there is none.
    static bool ChooseMenu(kyr::Form1& form, const wxString& caption);
    // Starts "Kyr linked.fb2" and waits for the book in edit mode.
    kyr::Form1& StartWithBook();
    std::string book;
};

}  // namespace kyrformstest

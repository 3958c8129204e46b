#pragma once
// A temporary program folder with the settings of a first start (no
// settings file) and a fresh page-image state, for the page-image tests.
#include <gtest/gtest.h>

#include <string>

#include "bookimage/BookImageState.h"
#include "bookimage/PictureMakers.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

namespace bookimagetest {

class BookImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        core::MakeDir(core::Globals().TmpOutFolder);
        bookimage::ResetBookImage();
        bookimage::ResetPictureMakers();
    }
    void TearDown() override {
        bookimage::ResetPictureMakers();
        bookimage::ResetBookImage();
        core::ResetSettings();
        core::ResetGlobals();
    }
    core::TempProgramFolder dir;
};

}  // namespace bookimagetest

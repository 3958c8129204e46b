#include <gtest/gtest.h>

#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "mainwin/ServiceBindings.h"
#include "textlib/LanguageDetect.h"

// The program's start-up connects the lower folders' hooks to the real
// routines; without it they fall back to simple stand-ins.
TEST(ServiceBindings, HooksReachTheTextLibrary) {
    core::TempProgramFolder dir;
    mainwin::BindSuiteServices();
    ASSERT_TRUE(core::Misc().DetectFileCharset);
    EXPECT_EQ(core::Misc().DetectFileCharset(dir / "missing.txt"), "Win1251");
    ASSERT_TRUE(textlib::LanguageDetectGlobals().OwnBookFileLanguage);
}

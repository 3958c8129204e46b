#include <gtest/gtest.h>

#include "bookdoc/BookMakerHost.h"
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
    auto& maker = bookdoc::MakerHooks();
    ASSERT_TRUE(maker.SplitAuthorNames);
    auto names = maker.SplitAuthorNames("Anna Lind, Boris Orlov");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Last, "Lind");
    EXPECT_EQ(names[1].First, "Boris");
    EXPECT_EQ(maker.TransliterateCyrillic(core::AnsiText("Жизнь")), "Szizn'");
    ASSERT_TRUE(core::Misc().DetectFileCharset);
    EXPECT_EQ(core::Misc().DetectFileCharset(dir / "missing.txt"), "Win1251");
    ASSERT_TRUE(textlib::LanguageDetectGlobals().OwnBookFileLanguage);
}

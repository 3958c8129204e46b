#include <gtest/gtest.h>

#include "bookdoc/OwnBookFile.h"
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
    ASSERT_TRUE(core::Misc().DetectFileCharset.IsBound());
    EXPECT_EQ(core::Misc().DetectFileCharset(dir / "missing.txt"), "Win1251");
    // The language of an own book file comes from its header.
    ASSERT_TRUE(textlib::LanguageDetectGlobals().OwnBookFileLanguage.IsBound());
    bookdoc::FcHeaderFields fields;
    fields.Author = "Anna Lind";
    fields.Title = "Quiet Harbour";
    fields.Language = "French";
    const std::string header = bookdoc::MakeFcFileHeader(fields, false);
    EXPECT_EQ(textlib::LanguageDetectGlobals().OwnBookFileLanguage(header + "<HTML></HTML>"),
              "French");
}

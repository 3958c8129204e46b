#include <gtest/gtest.h>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "cleaner/CleanerRun.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "core/TextServices.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/LanguageDetect.h"

// The program's start-up connects the lower folders' hooks to the real
// routines; without it they fall back to simple stand-ins.
TEST(ServiceBindings, HooksReachTheTextLibrary) {
    core::TempProgramFolder dir;
    mainwin::BindSuiteServices();
    ASSERT_TRUE(core::LanguageAndCharset().IsPassedIn());
    EXPECT_EQ(core::LanguageAndCharset()->DetectFileCharset(dir / "missing.txt"), "Win1251");
    // The language of an own book file comes from its header.
    ASSERT_TRUE(textlib::LanguageClues().IsPassedIn());
    bookdoc::FcHeaderFields fields;
    fields.Author = "Anna Lind";
    fields.Title = "Quiet Harbour";
    fields.Language = "French";
    const std::string header = bookdoc::MakeFcFileHeader(fields, false);
    EXPECT_EQ(textlib::LanguageClues()->OwnBookFileLanguage(header + "<HTML></HTML>"), "French");
}

// The Book Cleaner's run on selected paragraphs reaches the selection model:
// three paragraphs become one in two undo steps, and the stage rules reach
// the own book file's unpacking.
TEST(ServiceBindings, CleanerRunReadsTheSelectionModel) {
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    mainwin::BindSuiteServices();
    html::Document doc;
    doc.Load(
        "<HTML><BODY><DIV align=justify id=p1>one</DIV>\r\n<DIV align=justify "
        "id=p2>two</DIV>\r\n<DIV align=justify id=p3>three</DIV>\r\n"
        "<DIV align=justify id=p4>four</DIV></BODY></HTML>");
    const std::string before = doc.Body()->InnerHtml();
    html::TextRange range(&doc, 0, 0), end(&doc, 0, 0);
    range.MoveToElementText(doc.GetElementById("p1"));
    end.MoveToElementText(doc.GetElementById("p3"));
    range.SetEndPoint("EndToEnd", end);
    range.Select();
    cleaner::CleanUp_LoadedBook(
        &doc, cleaner::ListedRows({{"</DIV><DIV align=justify id=p[23]>", " ", false, true, true}}),
        {false, true, false, false});
    ASSERT_NE(doc.GetElementById("p1"), nullptr);
    EXPECT_EQ(doc.GetElementById("p1")->InnerText(), "one two three");
    EXPECT_EQ(doc.GetElementById("p3"), nullptr);
    EXPECT_EQ(core::Session().UndoStepCount, 2);
    for (int i = 0; i < core::Session().UndoStepCount; ++i) doc.Undo();
    EXPECT_EQ(doc.Body()->InnerHtml(), before);
    EXPECT_TRUE(bookdoc::CleanUpRules().IsPassedIn());
}

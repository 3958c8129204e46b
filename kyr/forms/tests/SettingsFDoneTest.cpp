#include <gtest/gtest.h>

#include "kyr/BookFile.h"
#include "kyr/KyrState.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using SettingsDone = kyrformstest::KyrStarted;

// "done" gives the open book the new font size at once, and the word typed
// before is still in it and still unsaved.
TEST_F(SettingsDone, TheOpenBookTakesTheNewLookAndKeepsItsEdits) {
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(CaretAfter(form, "First "));
    ASSERT_TRUE(Type(form, "Quokka "));
    form.ClickMenuItem("uSettings");
    kyr::SettingsF* w = kyr::SettingsF::Instance();
    ASSERT_NE(w, nullptr);
    w->List("FontSizeT")->SetValue("17pt");
    w->ClickDone();
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] {
            std::string page;
            form.View().Script("document.documentElement.outerHTML", &page);
            return page.find("17pt") != std::string::npos &&
                   page.find("First Quokka paragraph") != std::string::npos;
        },
        30000));
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return Message(form) == "document complete"; }, 30000))
        << Message(form);
    EXPECT_TRUE(kyr::BookChangedSinceSaved(*form.HTMLread().GetDocument()));
}

}  // namespace

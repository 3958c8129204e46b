// The valid paragraph ends: their preview, the stored and the decoded set.
#include <gtest/gtest.h>

#include "core/SettingsStore.h"
#include "navhelp/NavhelpState.h"
#include "navhelp/ValidParagraphEnds.h"

namespace {

TEST(ValidParagraphEnds, PreviewDecodesCodesAndSeparatesByOneBlank) {
    struct Case {
        const char* Typed;
        const char* Preview;
    };
    const Case cases[] = {
        {".?!;:chr(133)", ". ? ! ; : \x85"},
        {"chr(150)", "\x96"},
        {" . ", "."},      // blanks at the ends drop out
        {"a b", "a   b"},  // an inner blank stays a character of the set
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(navhelp::PreviewParagraphEnds(c.Typed), c.Preview) << c.Typed;
}

TEST(ValidParagraphEnds, DoneStoresTheTypedSetAndItsDecodedForm) {
    core::ResetSettings();
    navhelp::ResetBrowser();
    navhelp::StoreParagraphEnds(".chr(150)");
    EXPECT_EQ(core::Settings().GoodParEnds, ".chr(150)");
    EXPECT_EQ(navhelp::Browser().DecodedValidParagraphEnds, ".\x96");
    navhelp::StoreParagraphEnds("");
    EXPECT_EQ(navhelp::Browser().DecodedValidParagraphEnds, "");
}

}  // namespace

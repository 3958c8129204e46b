#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include "core/forms/WxClipboard.h"

namespace {

// A command that copies while a read waits on the clipboard (in the read's
// own loop) opens and closes it too: the read must still find it open.
TEST(WxClipboardTest, AnInnerCloseLeavesTheOuterOpenUntilItCloses) {
    core::WxClipboard clip;
    ASSERT_TRUE(clip.Open());
    ASSERT_TRUE(clip.Open());
    clip.Empty();
    clip.SetText("Ksi\u0119ga \u0141\u0105k");
    clip.Close();
    EXPECT_TRUE(wxTheClipboard->IsOpened());
    EXPECT_EQ(clip.GetText().value_or(""), "Ksi\u0119ga \u0141\u0105k");
    clip.Close();
    EXPECT_FALSE(wxTheClipboard->IsOpened());
    clip.Close();  // one close too many changes nothing
    EXPECT_FALSE(wxTheClipboard->IsOpened());
}

}  // namespace

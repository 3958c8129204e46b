// A long book opened from the command line: its first page shows before the
// rest of it has reached the view, and what needs the whole book's layout
// (the scroll bar's range, the page count) follows once the rest is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FileOperations.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/PositionHistory.h"
#include "readview/ReadingViewState.h"

namespace {

using namespace programstart;
namespace fs = std::filesystem;

using LongBookOpening = ProgramStart;

TEST_F(LongBookOpening, ItsFirstPageComesBeforeTheRestAndTheWholeBookIsMeasuredAfter) {
    if (!StartOnCopyOf(fs::path(FC_CORPUS_DIR) / "colonel.htm"))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    // The load's own steps did not wait for the rest of the book.
    EXPECT_TRUE(view.Partial());
    EXPECT_EQ(readview::PositionHistory().Entries, std::vector<double>{0});

    // The last batch sent, the view answers it once it has laid it out.
    const readview::ReadingViewState& s = readview::ReadingView();
    ASSERT_TRUE(Pump([&] { return !view.Partial() && s.DocumentHeight > 0; }, 60000));
    ASSERT_TRUE(Drain());
    html::Element* body = form->FileDoc()->Body();
    EXPECT_EQ(s.DocumentHeight, body->ScrollHeight());
    EXPECT_GT(s.DocumentHeight, 20 * body->ClientHeight());
    EXPECT_EQ(body->ScrollTop(), 0);
    EXPECT_GT(s.PageCount, 20);
    EXPECT_EQ(s.CurrentPage, 1);
    // The corpus carries no pictures of its pages: the opening names them
    // and says nothing else.
    for (const auto& box : boxes.Seen)
        EXPECT_EQ(box.Text.rfind("The book came in without these pictures of the document:\r\n"
                                 "images/emblem1.jpg (not found)",
                                 0),
                  0u)
            << box.Text;
}

}  // namespace

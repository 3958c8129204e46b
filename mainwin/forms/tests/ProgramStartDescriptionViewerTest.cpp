/*
 * Checks that Ctrl+D in the book view opens a viewer on the description file kept in the book's
 * folder, and opens nothing when there is none. The file is named after the book: first.html0 goes
 * with firstDescription.html0. Both tests send simulated keys, which go to the window under the
 * pointer, so PointAtView comes before each press.
 */
#include <gtest/gtest.h>

#include "fb2/Fb2Options.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class DescriptionViewerWindow : public ProgramStart {};

TEST_F(DescriptionViewerWindow, OpensByItsKeyOnAKeptDescriptionAndCloses) {
    OpensAndCloses(
        [&] {
            // This runs after OpensAndCloses has loaded story.html0, so BookFolder is that book's
            // and the name matches it.
            core::WriteWholeFile(
                core::JoinPath(core::Session().BookFolder, "storyDescription.html0"),
                "<HTML><BODY><DIV>Kept</DIV></BODY></HTML>");
            wxUIActionSimulator keys;
            PointAtView(form, keys);
            keys.Char('D', wxMOD_CONTROL);
        },
        [] { return fb2::Fb2Description::Current(); });
}

TEST_F(DescriptionViewerWindow, CtrlDShowsTheKeptVuviderBookDescription) {
    const std::string book =
        "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
        "<DIV align=justify>Some text of the book.</DIV></BODY></HTML>";
    Start({Book("first.html0", book)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;

    // Without a kept description nothing opens.
    PointAtView(form, sim);
    sim.Char('D', wxMOD_CONTROL);
    // Waits for a round trip through the page, so the null check below cannot pass just because
    // the key is still on its way.
    EXPECT_TRUE(ViewSettled());
    EXPECT_EQ(fb2::Fb2Description::Current(), nullptr);

    const std::string folder1 = core::Session().BookFolder;
    core::WriteWholeFile(core::JoinPath(folder1, "firstDescription.html0"),
                         "<HTML><BODY><DIV>First kept</DIV></BODY></HTML>");
    PointAtView(form, sim);
    sim.Char('D', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([] { return fb2::Fb2Description::Current() != nullptr; }, 5000));
    fb2::Fb2Description* viewer = fb2::Fb2Description::Current();
    EXPECT_EQ(viewer->Shown, core::JoinPath(folder1, "firstDescription.html0"));

    // Another book with a kept description: the open viewer shows it.
    std::string second = core::FromFsPath(Book("second.html0", book));
    form->Show_book(second);
    // The load count runs on from the first book, so 2 means the second one is ready.
    ASSERT_TRUE(Ready(2));
    const std::string folder2 = core::Session().BookFolder;
    core::WriteWholeFile(core::JoinPath(folder2, "secondDescription.html0"),
                         "<HTML><BODY><DIV>Second kept</DIV></BODY></HTML>");
    PointAtView(form, sim);
    sim.Char('D', wxMOD_CONTROL);
    // Current() is already non-null here, so the wait is on the path shown.
    EXPECT_TRUE(Pump(
        [&] { return viewer->Shown == core::JoinPath(folder2, "secondDescription.html0"); }, 5000));
    EXPECT_EQ(fb2::Fb2Description::Current(), viewer);
    std::string text;
    EXPECT_TRUE(viewer->ShowDescription->Script("document.body.innerText", &text));
    EXPECT_EQ(text, "Second kept");
    EXPECT_TRUE(CloseAndWait(viewer));
}

}  // namespace

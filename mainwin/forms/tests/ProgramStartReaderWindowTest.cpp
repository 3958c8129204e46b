/*
 * Drives the reader book window through the real program: opened from the make menu, filled from
 * the open book, closed, opened again, and made to produce an lrf file. The fixture's Open picks
 * the menu item and hands back the current window, and Text reaches its named fields. The long
 * test runs in one order, since the make needs the compiler in the tools folder first, and the
 * finished file is then read back with the lrf reader.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/forms/WxText.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "reader2/forms/ReaderF.h"

namespace {

using namespace programstart;

class ReaderWindow : public ProgramStart {
  protected:
    reader2::ReaderF* Open() {
        if (!RunMakeEbooksItem(form, "Kavo Reader (lrf)")) return nullptr;
        return reader2::ReaderF::Current();
    }
    // Gives null when the named control is of another kind than a text field.
    static wxTextCtrl* Text(reader2::ReaderF* w, const char* name) {
        return dynamic_cast<wxTextCtrl*>(w->Controls.at(name));
    }
};

TEST_F(ReaderWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return reader2::ReaderF::Current(); });
}

TEST_F(ReaderWindow, ShowsTheBookKeepsAChangedOptionAndMakesTheBook) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<SPAN id=title><DIV align=center>One</DIV></SPAN>"
                "<DIV align=justify>The first paragraph &amp; more.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    reader2::ReaderF* w = Open();
    ASSERT_NE(w, nullptr);
    // Soon after the window opens, "make" has the keyboard.
    EXPECT_TRUE(Pump([&] { return wxWindow::FindFocus() == w->MakeFileB; }));
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");
    EXPECT_EQ(w->BookAuthorB->GetValue().utf8_string(), "unknown");
    // The file name comes from the book's title. The path is kept in its backslash form here and
    // goes through ToFsPath wherever the disk or the shown field is meant.
    const std::string output = core::ReaderRecords().ReaderOptions.OutputPath + "\\Night Train.lrf";
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));

    // An option changed survives closing and opening the window again.
    Text(w, "MarLeftT")->ChangeValue("25");
    // ChangeValue sends no text event, so the new margin has to be kept without one. The old
    // pointer is not used after the close; w is taken anew from Open.
    CloseAndWait(w);
    w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w, "MarLeftT")->GetValue(), "25");

    // "make" with the built compiler, the book not handed to a reader.
    const std::filesystem::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
    std::filesystem::create_directories(tools);
    std::filesystem::copy_file(
        std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter/Tools/Reader/Typemill",
        tools / "Typemill", std::filesystem::copy_options::overwrite_existing);
    dynamic_cast<wxCheckBox*>(w->Controls.at("AutoLoadBookB"))->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    // The handler's return does not prove that the file is there, so the test waits for it, for up
    // to 20 seconds.
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error)) << error;
    EXPECT_EQ(book.Head.ScreenWidth, 584);
    EXPECT_EQ(reader2::ReaderF::Current(), w);  // shown again after the make
}

}  // namespace

/*
 * Runs the program on small books and drives the window behind "Foliocrafter (html0)" in the
 * make-ebooks menu: it opens and closes, takes up the next book loaded, and writes book files that
 * open again. Each test waits for a load with Ready before it uses the menu, because the window
 * reads the book then in the editor. The window is reached through Current(), whose null result is
 * the sign that it has closed. Loads are counted from the one made by Start, so a later Ready
 * names the load it waits for.
 */
#include <gtest/gtest.h>

#include "bookdoc/CoverFrame.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class OwnBookWindow : public ProgramStart {};

TEST_F(OwnBookWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    // A failed ASSERT_TRUE leaves only the lambda, not the test.
    OpensAndCloses([&] { ASSERT_TRUE(RunMakeEbooksItem(form, "Foliocrafter (html0)")); },
                   [] { return bookdoc::MakeFcFileF::Current(); });
}

TEST_F(OwnBookWindow, MakeEbooksMenuOpensTheOwnBookWindowWhichFollowsTheNextBook) {
    // The two books differ in nothing but the title, so the title box alone tells which one the
    // window shows.
    const auto book = [](const std::string& title) {
        return "<HTML><BODY><H2 id=BookTitle align=center>" + title +
               "</H2><DIV align=justify>Some text of the book.</DIV></BODY></HTML>";
    };
    Start({Book("first.html0", book("First Title"))});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Foliocrafter (html0)"));
    bookdoc::MakeFcFileF* maker = bookdoc::MakeFcFileF::Current();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->GetParent(), form);
    EXPECT_EQ(std::string(maker->TitBox->GetValue().utf8_str()), "First Title");

    // The open window follows the next book shortly after it has loaded.
    std::string second = core::FromFsPath(Book("second.html0", book("Second Title")));
    form->Show_book(second);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(Pump(
        [&] {
            // Current() is asked again on each poll instead of using maker, so the check holds
            // whether the window is kept or replaced; no window counts as not yet.
            return bookdoc::MakeFcFileF::Current() &&
                   std::string(bookdoc::MakeFcFileF::Current()->TitBox->GetValue().utf8_str()) ==
                       "Second Title";
        },
        3000));
    if (bookdoc::MakeFcFileF* w = bookdoc::MakeFcFileF::Current()) {
        EXPECT_TRUE(CloseAndWait(w));
    }
}

// A book with its author and title headings, two chapters and a picture
// beside it.
const char* const PictureBook =
    "<HTML><BODY><H2 id=BookAuthor align=center>Anna Lind</H2>"
    "<H2 id=BookTitle align=center>Quiet Harbour</H2>"
    "<SPAN id=title><DIV align=center><B>Chapter One</B></DIV></SPAN>"
    "<DIV align=justify>The boats came in before the storm.</DIV>"
    "<DIV align=center><IMG src=\"harbour.png\"></DIV>"
    "<SPAN id=title><DIV align=center><B>Chapter Two</B></DIV></SPAN>"
    "<DIV align=justify>Morning found the harbour quiet again.</DIV></BODY></HTML>";

// In a program folder as it is after installation (no output folder yet),
// Make eBooks makes the own book file, compressed and plain, and each opens
// again with every word, title and picture.
TEST_F(OwnBookWindow, MakeWritesTheOwnBookFileIntoAFreshProgramFolderAndItOpensAgain) {
    // The make step has to create the output folder itself, so it must not exist beforehand.
    ASSERT_FALSE(core::FolderExists(folder / "fc"));
    core::WriteWholeFile(folder / "harbour.png", core::Base64Decode(OnePixelPng));
    Start({Book("harbour.html0", PictureBook)});
    ASSERT_TRUE(Ready());
    int loads = 1;
    // The second pass starts from the packed book that the first pass left open, so the plain file
    // also shows that nothing was lost in the compressed one.
    for (const bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(RunMakeEbooksItem(form, "Foliocrafter (html0)"));
        bookdoc::MakeFcFileF* maker = bookdoc::MakeFcFileF::Current();
        ASSERT_NE(maker, nullptr);
        // The suggested name comes from the headings, last name first: "Anna Lind" and "Quiet
        // Harbour" give "Lind Anna_Quiet Harbour".
        EXPECT_EQ(std::string(maker->FileSavedB->GetValue().utf8_str()), "Lind Anna_Quiet Harbour");
        const std::string name = compress ? "packed" : "plain";
        maker->FileSavedB->SetValue(name);
        maker->CompressB->SetValue(compress);
        Click(maker->MakeFcFileB);
        ASSERT_TRUE(Pump([] { return bookdoc::MakeFcFileF::Current() == nullptr; }));
        Drain();
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        std::string made = core::JoinPath(folder / "fc", name + ".html0");
        ASSERT_TRUE(core::FileExists(made)) << core::ReadWholeFile(core::Core().ErrorLogFile);

        form->Show_book(made);
        // The pre-increment waits for load 2 in the compressed pass and load 3 in the plain one.
        ASSERT_TRUE(Ready(++loads));
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        const std::string text = ViewText();
        for (const char* words :
             {"Anna Lind", "Quiet Harbour", "Chapter One", "The boats came in before the storm.",
              "Chapter Two", "Morning found the harbour quiet again."})
            EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
        // Counts title spans, then pictures, then the first picture's real width. A picture whose
        // file did not load has width 0 and would give "2,1,0".
        std::string shown;
        EXPECT_TRUE(form->BookView().Script(
            "[document.querySelectorAll('span#title').length, document.images.length,"
            " document.images.length ? document.images[0].naturalWidth : 0].join(',')",
            &shown));
        EXPECT_EQ(shown, "2,1,1");
    }
}

}  // namespace

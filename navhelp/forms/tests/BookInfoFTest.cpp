// The book information window through the program's real start-up and its
// View menu item: facts, found titles, the jump to one, the statistics.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "importers/TxtImport.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/BookInfoPage.h"
#include "navhelp/forms/BookInfoF.h"
#include "navhelp/forms/HelpPanes.h"

namespace {

using navhelp::BookInfoF;
using programstart::Pump;

std::string ChaptersBook() {
    std::string body =
        "<HTML><BODY><H2 id=BookAuthor align=center>Anne Writer</H2>"
        "<H2 id=BookTitle align=center>Harbour Tales</H2>";
    for (int i = 0; i < 150; ++i) {
        if (i % 50 == 10)
            body +=
                "<SPAN id=title><DIV align=center>Chapter " + std::to_string(i) + "</DIV></SPAN>";
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) +
                ", said she: \"yes!\"</DIV>";
    }
    return body + "</BODY></HTML>";
}

class BookInfoWindow : public programstart::ProgramStart {
  protected:
    BookInfoF* Open() {
        Start({Book("tales.html0", ChaptersBook())});
        EXPECT_TRUE(Ready());
        Settle();
        EXPECT_TRUE(ChooseMenuItem("MnBookInfo"));
        Pump([] { return BookInfoF::Current() && BookInfoF::Current()->IsShown(); });
        return BookInfoF::Current();
    }
    // The pane's text once it shows a page holding `part`.
    static std::string PaneText(wxWebView* pane, const std::string& part) {
        std::string text;
        Pump([&] {
            text = navhelp::AskPane(pane, "document.body ? document.body.innerText : ''");
            // The labels end in a no-break space.
            for (size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;)
                text.replace(at, 2, " ");
            return text.find(part) != std::string::npos;
        });
        return text;
    }
};

TEST_F(BookInfoWindow, FactsTitlesJumpAndStatistics) {
    BookInfoF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string facts = PaneText(w->BookInfoL, "Harbour Tales");
    EXPECT_NE(facts.find("Harbour Tales"), std::string::npos) << facts;
    EXPECT_NE(facts.find("Anne Writer"), std::string::npos) << facts;

    w->FindTitlesB->SetValue(true);
    programstart::Click(w->FindElementsB);
    ASSERT_EQ(w->BookmarksNamesL->GetCount(), 3u);
    EXPECT_EQ(w->BookmarksNamesL->GetString(2), "Title 3");
    EXPECT_EQ(w->BookMarksPosL->GetCount(), 3u);

    w->BookmarksNamesL->SetSelection(2);
    wxCommandEvent choose(wxEVT_LISTBOX, w->BookmarksNamesL->GetId());
    choose.SetEventObject(w->BookmarksNamesL);
    choose.SetInt(2);
    w->BookmarksNamesL->GetEventHandler()->ProcessEvent(choose);
    html::Element* title = form->FileDoc()->GetElementsByName("title").Item(2);
    const int top = form->FileDoc()->Body()->ScrollTop();
    EXPECT_GT(top, 0);
    EXPECT_LE(top, title->OffsetTop());
    // The view shows the chosen title selected, as the model has it.
    std::string shown;
    EXPECT_TRUE(Pump(
        [&] {
            return form->BookView().Script("window.getSelection().toString()", &shown) &&
                   shown.find("Chapter 110") != std::string::npos;
        },
        10000))
        << shown;

    programstart::Click(w->StatTextB);
    const std::string stats = PaneText(w->StatisticsInfoL, "questions");
    EXPECT_NE(stats.find("exclamations 150"), std::string::npos) << stats;
    EXPECT_NE(stats.find("quotations 300"), std::string::npos) << stats;

    // Closing deletes both page files.
    EXPECT_TRUE(core::FileExists(navhelp::BookInfoPagePath()));
    EXPECT_TRUE(core::FileExists(navhelp::BookStatPagePath()));
    ASSERT_TRUE(programstart::CloseAndWait(w));
    EXPECT_FALSE(core::FileExists(navhelp::BookInfoPagePath()));
    EXPECT_FALSE(core::FileExists(navhelp::BookStatPagePath()));
}

// Before any book has been opened the window does not come up.
TEST_F(BookInfoWindow, NotShownBeforeAnyBook) {
    Start({Book("story.html0", programstart::SmallBook)});
    ASSERT_TRUE(Ready());
    Settle();
    // The recent list as it stands before the first book.
    core::Settings().Recent[0].InputPath = "Empty";
    ASSERT_TRUE(ChooseMenuItem("MnBookInfo"));
    programstart::Drain();
    EXPECT_EQ(BookInfoF::Current(), nullptr);
}

// How the last plain text was formatted is forgotten when the next book is
// opened: its information shows no formatting rows.
TEST_F(BookInfoWindow, NextBookForgetsTheFormatting) {
    BookInfoF* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(programstart::CloseAndWait(w));
    importers::PlainTextImport().ParagraphMode = "simple";
    importers::PlainTextImport().ConversionTimeMs = 1500;
    std::string next = core::FromFsPath(Book("next.html0", programstart::SmallBook));
    form->Show_book(next);
    ASSERT_TRUE(Ready(2));
    EXPECT_EQ(importers::PlainTextImport().ParagraphMode, "");
    EXPECT_EQ(importers::PlainTextImport().ConversionTimeMs, 0);
    ASSERT_TRUE(ChooseMenuItem("MnBookInfo"));
    ASSERT_TRUE(Pump([] { return BookInfoF::Current() != nullptr; }));
    const std::string facts = PaneText(BookInfoF::Current()->BookInfoL, "next.html0");
    EXPECT_EQ(facts.find("formatting"), std::string::npos) << facts;
}

// The book's language is the one its text shows, as the information says,
// and the contents heading that "insert TOC (all)" puts in follows it: an
// English book kept in the Cyrillic code page gets the English heading.
TEST_F(BookInfoWindow, TheLanguageAndTheContentsHeadingFollowTheBooksText) {
    const std::string russianLine = core::AnsiText("Она сказала: «да!»");
    std::string russian =
        "<HTML><BODY><H2 id=BookAuthor align=center>" + core::AnsiText("Анна") + "</H2>";
    for (int i = 0; i < 60; ++i) {
        if (i % 30 == 5)
            russian += "<SPAN id=title><DIV align=center>" + core::AnsiText("Глава ") +
                       std::to_string(i) + "</DIV></SPAN>";
        russian += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + russianLine + "</DIV>";
    }
    russian += "</BODY></HTML>";
    struct Case {
        const char* File;
        std::string Book;
        const char* Language;
        const char* Heading;
    };
    const Case cases[] = {
        {"tales.html0", ChaptersBook(), "language: English", "Table of Contents"},
        {"skazki.html0", russian, "language: Russian", "СОДЕРЖАНИЕ"},
    };
    Start({Book("blank.html0", programstart::SmallBook)});
    ASSERT_TRUE(Ready());
    int loads = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        std::string path = core::FromFsPath(Book(c.File, c.Book));
        form->Show_book(path);
        ASSERT_TRUE(Ready(++loads));
        Settle();
        ASSERT_TRUE(ChooseMenuItem("MnBookInfo"));
        ASSERT_TRUE(Pump([] { return BookInfoF::Current() && BookInfoF::Current()->IsShown(); }));
        const std::string facts = PaneText(BookInfoF::Current()->BookInfoL, c.File);
        EXPECT_NE(facts.find(c.Language), std::string::npos) << facts;
        ASSERT_TRUE(programstart::CloseAndWait(BookInfoF::Current()));

        ASSERT_TRUE(ChooseMenuItem("MnInsertTOCAll"));
        const html::Element* block = form->FileDoc()->GetElementById("BCONTENTS");
        ASSERT_NE(block, nullptr);
        EXPECT_NE(form->FileDoc()->ToUtf8(block->InnerText()).find(c.Heading), std::string::npos)
            << form->FileDoc()->ToUtf8(block->InnerText());
        core::Session().BookSaved = true;
    }
}

}  // namespace

// The program's shortcut keys as a person meets them after using the menu
// bar: a menu opened with a click and closed with Esc, a click back into the
// book, then the key, in a small book and in one of megabytes.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "corrector/forms/FontsReaderF.h"
#include "lrf/forms/MakeLrfF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "notes/forms/BookMarksF.h"
#include "pictures/forms/ColorsF1.h"

namespace {

using namespace programstart;

class ShortcutKeysStart : public ProgramStart {
  protected:
    // Opens the bar's first menu with a click on its caption and closes it
    // with Esc, as a person who looked and thought better of it.
    void OpenAndCloseFileMenu(wxUIActionSimulator& sim) {
        int opened = 0, closed = 0;
        const auto onOpen = [&](wxMenuEvent& e) {
            ++opened;
            e.Skip();
        };
        const auto onClose = [&](wxMenuEvent& e) {
            ++closed;
            e.Skip();
        };
        form->Bind(wxEVT_MENU_OPEN, onOpen);
        form->Bind(wxEVT_MENU_CLOSE, onClose);
        const wxRect bar = form->GetMenuBar()->GetScreenRect();
        sim.MouseMove(bar.GetLeftTop() + wxPoint(20, bar.height / 2));
        sim.MouseClick();
        EXPECT_TRUE(Pump([&] { return opened > 0; }, 10000)) << "the File menu did not open";
        Drain();
        sim.Char(WXK_ESCAPE);
        EXPECT_TRUE(Pump([&] { return closed > 0; }, 10000)) << "the File menu did not close";
        Drain();
        form->Unbind(wxEVT_MENU_OPEN, onOpen);
        form->Unbind(wxEVT_MENU_CLOSE, onClose);
    }

    // Runs the table of keys on the book open in the window, the file `book`.
    void EachKeyWorksAfterTheMenu(const std::string& book) {
        namespace fs = std::filesystem;
        // The book's file, put an hour back: a save writes it anew.
        const auto aged = [book] {
            fs::last_write_time(book, fs::last_write_time(book) - std::chrono::hours(1));
            return fs::last_write_time(book);
        };
        fs::file_time_type before;
        struct Row {
            const char* name;
            int code;
            int modifiers;
            std::function<wxWindow*()> window;  // the window the key opens
            std::function<bool()> done;         // or what it does
        } rows[] = {
            {"F2", WXK_F2, wxMOD_NONE, [] { return cleaner::FindReplaceWbF::Instance(); }, {}},
            {"F3", WXK_F3, wxMOD_NONE, [] { return convert::SpellCheckF::Instance(); }, {}},
            {"F4", WXK_F4, wxMOD_NONE, [] { return notes::BookMarksF::Current(); }, {}},
            {"F6", WXK_F6, wxMOD_NONE, [] { return corrector::FontsReaderF::Instance(); }, {}},
            {"F7", WXK_F7, wxMOD_NONE, [] { return pictures::ColorsF1::Instance(); }, {}},
            {"Ctrl+F12", WXK_F12, wxMOD_CONTROL, [] { return lrf::MakeLrfF::Current(); }, {}},
            {"Ctrl+S", 's', wxMOD_CONTROL, nullptr,
             [&] { return fs::last_write_time(book) != before; }},
        };
        wxUIActionSimulator sim;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Back to the book's start first, a jump that the page does not
            // take all of (it hands the Ctrl back to the window).
            PointAtView(form, sim);
            sim.Char(WXK_HOME, wxMOD_CONTROL);
            ASSERT_TRUE(Drain());
            ASSERT_TRUE(Pump([&] { return !form->BookView().LayingOut(); }, 60000));
            OpenAndCloseFileMenu(sim);
            PointAtView(form, sim);
            ASSERT_TRUE(ViewSettled());
            if (row.done) {
                before = aged();
                sim.Char(row.code, row.modifiers);
                EXPECT_TRUE(Pump(row.done, 20000)) << "not done";
                continue;
            }
            sim.Char(row.code, row.modifiers);
            EXPECT_TRUE(Pump([&] { return row.window() && row.window()->IsShown(); }, 20000))
                << "no window";
            if (row.window()) {
                ASSERT_TRUE(CloseAndWait(row.window()));
            }
        }
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    }
};

// A book of `size` bytes of paragraphs of one line.
std::string BookOf(size_t size) {
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>A long book</H2>";
    for (size_t i = 0; html.size() < size; ++i)
        html += "\r\n<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph " + std::to_string(i) +
                " of the book, where the rain went on and the lamps of the street came on one "
                "after another while nobody said anything.</DIV>";
    return html + "\r\n</BODY></HTML>";
}

TEST_F(ShortcutKeysStart, EachShortcutWorksAfterAMenuWasOpenedAndClosedInASmallBook) {
    const std::string book = Book("small.html0", BookOf(10 << 10));
    Start({book});
    ASSERT_TRUE(Ready());
    EachKeyWorksAfterTheMenu(book);
}

// (Some twenty seconds: the book of 5 MB takes its time to open.)
TEST_F(ShortcutKeysStart, EachShortcutWorksAfterAMenuWasOpenedAndClosedInABookOfMegabytes) {
    const std::string book = Book("long.html0", BookOf(5 << 20));
    Start({book});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Pump([&] { return !form->BookView().Partial(); }, 120000));
    EachKeyWorksAfterTheMenu(book);
}

}  // namespace

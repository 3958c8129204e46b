/*
 * Runs the Psion window inside the started program: a book is loaded, the window is opened from
 * the make-e-books menu, and its tcr file is made by a compressor placed in the program folder.
 * That compressor is a small shell script where a known result or a failure is wanted, and the
 * built TCR where a whole novel has to survive the round trip. Loading and making go on after the
 * call that starts them, so the tests pump events until a condition holds before they check. Books
 * are compared by their words and chapter titles, not byte by byte.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "devwriters/forms/PsionF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

// The title decides the output name: my_book.tcr while spaces are replaced, My Book.tcr once that
// option is off.
const char* const MyBook =
    "<HTML><BODY><H2 id=BookTitle align=center>My Book</H2>"
    "<DIV align=justify>&nbsp;&nbsp;The first paragraph.</DIV></BODY></HTML>";

// The words of a text or a book's html (tags out, lower case), in order.
std::vector<std::string> Words(const std::string& html) {
    // A word ends at a tag as well as at a blank or a sign: "The <B>Night</B>-train" gives the,
    // night, train. References are not decoded, so &nbsp; yields the word nbsp.
    std::vector<std::string> words;
    std::string word;
    bool inTag = false;
    // The added blank ends the last word, which would otherwise not be stored.
    for (char c : html + " ") {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '<') inTag = true;
        // Bytes from 0xC0 up count as letters, which keeps words with accented or Cyrillic letters
        // of a single-byte page in one piece. The unsigned value is needed because isalnum is
        // undefined for a negative char.
        if (!inTag && (std::isalnum(u) || u >= 0xC0)) {
            word += core::LowerAsciiChar(c);
            continue;
        }
        if (c == '>') inTag = false;
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    return words;
}

// The share of the first text's words that the second holds as often.
double WordsKept(const std::string& from, const std::string& to) {
    // Each word found uses up one held copy, so repeats count: "a b b" against "a b c" keeps 2 of
    // 3. Order and extra words in the second text make no difference.
    std::map<std::string, int> held;
    for (const std::string& w : Words(to)) ++held[w];
    const std::vector<std::string> wanted = Words(from);
    size_t kept = 0;
    for (const std::string& w : wanted)
        if (held[w]-- > 0) ++kept;
    // A text without words gives 0 instead of a division by zero, so an empty source fails the
    // caller's threshold.
    return wanted.empty() ? 0 : static_cast<double>(kept) / static_cast<double>(wanted.size());
}

// The book's titles, their words joined by one blank.
std::vector<std::string> Titles(const std::string& html) {
    std::vector<std::string> titles;
    const std::string open = "<SPAN id=title>";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        std::string t;
        // The piece starts at the SPAN tag itself, which Words drops. Without a closing tag the
        // piece runs to the end of the html.
        for (const std::string& w : Words(html.substr(at, html.find("</SPAN>", at) - at)))
            t += (t.empty() ? "" : " ") + w;
        titles.push_back(t);
    }
    return titles;
}

class PsionWindow : public ProgramStart {
  protected:
    // Null when the menu item could not be run, so callers assert the result before using it.
    devwriters::PsionF* Open() {
        if (!RunMakeEbooksItem(form, "Psion(tcr) (Ctrl+F10)")) return nullptr;
        return devwriters::PsionF::Current();
    }
    // SetValue changes the box but sends no event, so the click is sent by hand. The value is set
    // first because the window's handler may read the box, and the handler has run by the time
    // Tick returns.
    static void Tick(wxCheckBox* box, bool value) {
        box->SetValue(value);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetInt(value);
        click.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(PsionWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); },
                   [] { return devwriters::PsionF::Current(); });
}

TEST_F(PsionWindow, MakesTheTcrWithTheCompressor) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string output = core::JoinPath(core::Settings().PsionOutputFolder, "my_book.tcr");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));

    const std::string tcr = folder / "TCR.exe";
    // This compressor only copies its input, so the output shows the very text the window handed
    // over and its first line can be checked.
    core::WriteWholeFile(tcr, "#!/bin/sh\ncp tmp.txt tmp.tcr\n");
    chmod(core::ToFsPath(tcr).c_str(), 0755);
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_EQ(core::ReadWholeFile(output).substr(0, 5), "PPL\r\n");
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "the file has been saved as");
    // The text after << is evaluated only when the check fails, so Seen[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // Another book loaded in the editor: the open window follows it.
    std::string day =
        core::FromFsPath(Book("day.html0",
                              "<HTML><BODY><H2 id=BookTitle align=center>Day Train</H2>"
                              "<DIV align=justify>Text.</DIV></BODY></HTML>"));
    form->Show_book(day);
    // Counts loads since the start: the first book was 1, this one is 2.
    ASSERT_TRUE(Ready(2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Day Train");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(),
              core::ToFsPath(core::JoinPath(core::Settings().PsionOutputFolder, "day_train.tcr")));
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "save file as");
}

// A Polish book and a Spanish one, opened in the working page (the letters
// it lacks kept as references) and in their own pages: the window's title
// box shows every letter.
TEST_F(PsionWindow, TheTitleBoxShowsEveryLetterOfTheBook) {
    // The same letters come once as references and once as bytes: in windows-1250 0xEA, 0xA3 and
    // 0xB9 are the three Polish letters that windows-1251 lacks. The Spanish title is split after
    // \xD1 because a hex escape would take the following a as another digit.
    const struct {
        const char *charset, *title, *shown;
    } books[] = {
        {"windows-1251", "Pan Tadeusz, ksi&#281;ga &#321;&#261;k",
         "Pan Tadeusz, ksi\u0119ga \u0141\u0105k"},
        {"windows-1250", "Pan Tadeusz, ksi\xEAga \xA3\xB9k",
         "Pan Tadeusz, ksi\u0119ga \u0141\u0105k"},
        {"windows-1252",
         "El \xD1"
         "and\xFA y &#268;ech",
         "El \u00D1and\u00FA y \u010Cech"},
    };
    Start({Book("first.html0", MyBook)});
    ASSERT_TRUE(Ready());
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    // Start has already loaded one book. The counter names the files book1 to book3 and, raised by
    // one, is the load to wait for.
    int loads = 1;
    for (const auto& b : books) {
        SCOPED_TRACE(b.charset);
        std::string path = core::FromFsPath(
            Book("book" + std::to_string(loads) + ".html0",
                 std::string("<HTML><HEAD><META content=\"text/html; charset=") + b.charset +
                     "\" http-equiv=Content-Type></HEAD><BODY><H2 id=BookTitle align=center>" +
                     b.title + "</H2><DIV align=justify>Text.</DIV></BODY></HTML>"));
        form->Show_book(path);
        ASSERT_TRUE(Ready(++loads));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), b.shown);
    }
}

// A real novel as a person makes its Psion book: opened in the program,
// "make book" with the window as it opens, the book opened again through the
// program's own TCR: its words and every chapter heading come back.
TEST_F(PsionWindow, ANovelMadeWithTheDefaultsOpensAgainWhole) {
    const std::filesystem::path novel = std::filesystem::path(FC_CORPUS_DIR) / "colonel.txt";
    std::error_code error;
    if (!std::filesystem::is_regular_file(novel, error))
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    std::filesystem::copy_file(std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter" / "TCR",
                               core::ToFsPath(folder / "TCR"));
    const std::string text = core::ReadWholeFile(core::FromFsPath(novel.string()));
    Start({Book("colonel.txt", text)});
    ASSERT_TRUE(Pump([&] { return form->ReadyCount() >= 1; }, 60000));
    std::vector<std::string> chapters;
    // The headings are taken from the program's own html before the tcr is made, as the measure
    // for the reopened book.
    for (const std::string& t : Titles(core::ReadWholeFile(core::CurrentBookFile())))
        if (t.rfind("chapter ", 0) == 0) chapters.push_back(t);
    // Without a minimum, a book in which no heading was found would pass the last loop unchecked.
    ASSERT_GE(chapters.size(), 16u);

    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string output = core::WxToPath(w->FileSavedB->GetValue());
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 60000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    // The mark at the start of a compressed TCR file shows that the real compressor wrote it and
    // not plain text.
    EXPECT_EQ(core::ReadWholeFile(output).substr(0, 9), "!!8-Bit!!");
    EXPECT_EQ(form->StatusPanelText("msg"), "");
    CloseAndWait(w);

    std::string tcr = output;
    form->Show_book(tcr);
    ASSERT_TRUE(Pump([&] { return form->ReadyCount() >= 2; }, 60000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string reopened = core::ReadWholeFile(core::CurrentBookFile());
    EXPECT_EQ(core::FileOperation(core::FaExtension, core::CurrentBookFile()), "html0");
    // Up to one word in a hundred may be lost: of 10000 words, 9900 have to come back.
    EXPECT_GE(WordsKept(text, reopened), 0.99);
    const std::vector<std::string> titles = Titles(reopened);
    for (const std::string& chapter : chapters)
        EXPECT_NE(std::find(titles.begin(), titles.end(), chapter), titles.end()) << chapter;
}

// A compressor that makes no book: the route's message, after the status is
// empty again, and no book; a book there already is asked about first, and
// the question closed keeps it.
TEST_F(PsionWindow, ACompressorThatMakesNothingIsReportedAndChangesNothing) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string output = core::JoinPath(core::Settings().PsionOutputFolder, "my_book.tcr");
    const std::string tcr = folder / "TCR";
    // Ends with an error and writes no tmp.tcr.
    core::WriteWholeFile(tcr, "#!/bin/sh\nexit 1\n");
    chmod(core::ToFsPath(tcr).c_str(), 0755);
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 1; }));
    EXPECT_EQ(boxes.Seen[0].Text, "cannot create tcr-file");
    EXPECT_EQ(boxes.Seen[0].Status, "");
    EXPECT_FALSE(core::FileExists(output));
    EXPECT_EQ(form->StatusPanelText("msg"), "");

    core::MakeDirWithParents(core::Settings().PsionOutputFolder);
    core::WriteWholeFile(output, "older book");
    Click(w->MakeBookB);
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 2; }));
    EXPECT_NE(boxes.Seen[1].Text.find("is there already"), std::string::npos) << boxes.Seen[1].Text;
    // The old book could still be overwritten while the export runs, so the file is checked after
    // it has ended. The count staying at 2 shows that no failure message followed the question.
    ASSERT_TRUE(Pump([&] { return !core::ExportRunning(); }));
    EXPECT_EQ(boxes.Seen.size(), 2u);
    EXPECT_EQ(core::ReadWholeFile(output), "older book");
}

TEST_F(PsionWindow, OptionsShowTheirBoxesAndTheIndentIsStoredOnClosing) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ParIndB->IsShown());
    Tick(w->pplB, false);
    EXPECT_TRUE(w->ParIndB->IsShown());
    // Set to a value other than middle, so that ticking the box again is seen to put middle back.
    w->DashesLength->SetValue("long");
    Tick(w->pplB, true);
    EXPECT_FALSE(w->ParIndB->IsShown());
    EXPECT_EQ(w->DashesLength->GetValue(), "middle");
    Tick(w->ReplaceSpacesInFilenameB, false);
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(),
              core::ToFsPath(core::JoinPath(core::Settings().PsionOutputFolder, "My Book.tcr")));

    // Closing holds the indent to its upper limit, so 9 is stored as 6. Text that is no number, as
    // x below, leaves the stored 6 alone.
    w->ParIndB->ChangeValue("9");
    CloseAndWait(w);
    EXPECT_EQ(core::Settings().ParIndent, 6);
    w = Open();
    ASSERT_NE(w, nullptr);
    w->ParIndB->ChangeValue("x");
    CloseAndWait(w);
    EXPECT_EQ(core::Settings().ParIndent, 6);
}

TEST_F(PsionWindow, MultiBookModeOnlyEditsTheOptions) {
    Start({Book("mine.html0", MyBook)});
    ASSERT_TRUE(Ready());
    // Has to be set before the window opens; the test puts it back itself once the window has
    // closed.
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    devwriters::PsionF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue(), "");
    EXPECT_EQ(w->FileSavedB->GetValue(), "");
    EXPECT_FALSE(w->MakeBookB->IsEnabled());
    CloseAndWait(w);
    bookdoc::BookMaker().MultiBookWindowOpen = false;
}

}  // namespace

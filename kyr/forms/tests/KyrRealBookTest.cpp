// A real novel made by another tool, opened through Kyr's real start-up as
// a person opens it ("Kyr katrine.fb2"): typed into, validated, saved, a
// second book opened with F3, and the window closed with an unsaved edit.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>

#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/WindowFit.h"
#include "kyr/KyrState.h"
#include "kyr/MainCommands.h"
#include "kyr/forms/BinaryListF.h"
#include "kyr/forms/CommLineInfoF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/ImageViewerF.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "kyr/tests/BookElements.h"
#include "kyr/tests/CorpusNovel.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/winapi/MarkupEscape.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using webview::WebViewSurface;

class KyrRealBook : public kyrformstest::KyrStarted {
  protected:
    void SetUp() override {
        KyrStarted::SetUp();
        novel = kyrtest::CorpusNovel(FC_CORPUS_DIR, FC_RESOURCES_DIR);
        if (novel.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        book = folder.Fs() + "/katrine.fb2";
        ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    }
    std::string Saved() const { return core::ReadWholeFile(core::FromFsPath(book)); }
    // Presses the key in the view and waits until the book file changed.
    bool SaveWithF4(kyr::Form1&, wxUIActionSimulator& sim) {
        const std::string before = Saved();
        sim.Char(WXK_F4);
        return WebViewSurface::PumpUntil([&] { return Saved() != before; }, 20000);
    }
    std::string novel;
};

// Typed, validated (F8) and saved (F4): the saved book is well-formed and
// holds every element, word, note and picture of the original plus the
// typed word. F3 then opens a broken copy, whose load raises a message box:
// the program shows it and goes on.
TEST_F(KyrRealBook, TypeValidateSaveAndOpenAnotherWithF3) {
    kyrformstest::BoxAnswerer boxes;
    kyr::Form1& form = StartWithBook();
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{});
    ASSERT_TRUE(CaretAfter(form, "Ravenel Plantation "));
    ASSERT_TRUE(Type(form, "quietly "));
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));

    sim.Char(WXK_F8);
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] {
            return Message(form).rfind("No errors", 0) == 0 ||
                   Message(form).find("rror") != std::string::npos;
        },
        20000))
        << Message(form);
    EXPECT_EQ(Message(form), std::string("No errors (against schema). The book's namespace is ") +
                                 kyrtest::PublishedNamespace + ", not the schema's " +
                                 kyr::VuviderBookNamespaceUri + ".");

    ASSERT_TRUE(SaveWithF4(form, sim)) << Message(form);
    const kyrtest::BookElements original = kyrtest::ReadBookElements(novel);
    const kyrtest::BookElements saved = kyrtest::ReadBookElements(Saved());
    ASSERT_TRUE(saved.WellFormed) << saved.Error;
    EXPECT_EQ(saved.RootNamespaces, original.RootNamespaces);
    std::vector<kyrtest::BookElement> want = original.Elements;
    for (kyrtest::BookElement& e : want) {
        if (e.Name == "program-used") e.Text += ", Kyr";
        core::ReplaceAll(e.Text, "Ravenel Plantation occupies",
                         "Ravenel Plantation quietly occupies");
    }
    EXPECT_EQ(kyrtest::FirstDifference(want, saved.Elements), "");
    EXPECT_EQ(saved.Elements.back().Name, "binary");
    EXPECT_EQ(saved.Elements.back().Text, original.Elements.back().Text);

    // F3 in the view: a book whose load raises a box replaces the page while
    // the key's handler runs.
    std::string broken = novel;
    broken.erase(broken.find("</p>", broken.find("Ravenel Plantation")), 4);
    const std::string brokenPath = core::FromFsPath(folder.Fs() + "/broken.fb2");
    ASSERT_TRUE(core::WriteWholeFile(brokenPath, broken));
    form.AskFile = [&](const std::string&, bool save) { return save ? "" : brokenPath; };
    ASSERT_TRUE(FocusView(form, sim));
    sim.Char(WXK_F3);
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] {
            return kyr::Kyr().CurrentFile == brokenPath && Message(form) == "document complete";
        },
        30000))
        << Message(form);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(
        boxes.Texts[0].rfind("The book is not well-formed: Opening and ending tag mismatch", 0), 0u)
        << boxes.Texts[0];
}

// The novel as a real book has its notes: each link inside a paragraph
// ("evening[1], and"). A word typed and F4: every paragraph of the saved book
// reads as it did, white space as a reader shows it, but the one typed into.
TEST_F(KyrRealBook, SaveWithF4ChangesNoParagraphButTheTypedOne) {
    kyrtest::NovelSpelling spelling;
    spelling.NotesInText = true;
    novel = kyrtest::CorpusNovel(FC_CORPUS_DIR, FC_RESOURCES_DIR, spelling);
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    std::vector<std::string> want = kyrtest::ReaderParagraphs(novel);
    ASSERT_GT(want.size(), 1000u);
    for (std::string& p : want)
        core::ReplaceAll(p, "Plantation occupies", "Plantation quietly occupies");
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(CaretAfter(form, "Ravenel Plantation "));
    ASSERT_TRUE(Type(form, "quietly "));
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));
    ASSERT_TRUE(SaveWithF4(form, sim)) << Message(form);
    EXPECT_EQ(kyrtest::ParagraphDifferences(want, kyrtest::ReaderParagraphs(Saved())), "");
}

// "spell check" from a caret inside the book's declaration: the words it
// offers are words of the book's text, never an element's name, an attribute
// value (a web address, the namespace's host) or a code of the description.
TEST_F(KyrRealBook, SpellCheckOffersTheWordsOfTheBooksText) {
    std::string text;
    for (const kyrtest::BookElement& e : kyrtest::ReadBookElements(novel).Elements)
        if (e.Name != "binary") text += e.Text + " ";
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(CaretAfter(form, "<?x"));
    form.ClickMenuItem("uSpellCheck");
    convert::SpellCheckF* spell = convert::SpellCheckF::Instance();
    ASSERT_NE(spell, nullptr);
    const auto press = [](wxButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    };
    press(spell->StartB);
    std::vector<std::string> offered;
    for (int n = 0; n < 12 && !spell->Session().Panel.Word.empty(); ++n) {
        offered.push_back(spell->Session().Panel.Word);
        press(spell->Ignore);
    }
    ASSERT_GE(offered.size(), 5u) << spell->Session().Panel.Report;
    for (const std::string& word : offered)
        EXPECT_NE(text.find(word), std::string::npos) << "offered: " << word;
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "prose"), offered.end());
    spell->Close(true);
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Selects in the book's model the text from the first `from` on to the end
// of the first `to` after it.
bool SelectBetween(html::Document& doc, const std::string& from, const std::string& to) {
    html::TextRange start = html::CreateTextRange(&doc);
    const int end = start.End();
    if (!start.FindTextUtf8(from, 1, 0)) return false;
    html::TextRange last(&doc, start.Start(), end);
    if (!last.FindTextUtf8(to, 1, 0)) return false;
    html::GetSelection(&doc).SelectRange(start.Start(), last.End());
    return true;
}

// "spell check" over the text from `from` to `to`, "ignore" clicked on
// every word as a person clicks it: the window is activated again before each
// click, after the word was selected in the book. The words shown, then the
// final report.
std::vector<std::string> SpellCheckIgnoringAll(kyr::Form1& form, const std::string& from,
                                               const std::string& to) {
    html::Document& doc = *form.HTMLread().GetDocument();
    form.ClickMenuItem("uSpellCheck");
    convert::SpellCheckF* spell = convert::SpellCheckF::Instance();
    if (!spell || !SelectBetween(doc, from, to)) return {"(no window or no text)"};
    const auto comeBack = [&] {
        wxActivateEvent back(wxEVT_ACTIVATE, true, spell->GetId());
        back.SetEventObject(spell);
        spell->GetEventHandler()->ProcessEvent(back);
    };
    const auto press = [](wxButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    };
    comeBack();
    press(spell->StartB);
    std::vector<std::string> shown;
    for (int n = 0; n < 8 && !spell->txtWord->GetValue().empty(); ++n) {
        shown.push_back(spell->txtWord->GetValue().utf8_string());
        EXPECT_EQ(doc.ToUtf8(html::GetSelection(&doc).CreateRange().Text()), shown.back());
        comeBack();
        press(spell->Ignore);
    }
    shown.push_back(spell->ReportL->GetLabel().utf8_string());
    spell->Close(true);
    return shown;
}

// The words shown and whether the check ended, with the count of the words.
void ExpectCheckedToTheEnd(std::vector<std::string> shown, const std::vector<std::string>& want) {
    ASSERT_FALSE(shown.empty());
    const std::string report = shown.back();
    shown.pop_back();
    EXPECT_EQ(shown, want);
    EXPECT_EQ(report.rfind("Spell Check has been finished", 0), 0u) << report;
    EXPECT_NE(report.find("words found: " + std::to_string(want.size())), std::string::npos)
        << report;
}

// A paragraph of the novel with three words misspelt, selected and checked:
// "ignore" goes on to each of them, to the end of the selection.
TEST_F(KyrRealBook, SpellCheckIgnoresToTheEndOfAParagraph) {
    for (auto [word, misspelt] : {std::pair{"shadow", "shaddow"}, std::pair{"saluted", "salutted"},
                                  std::pair{"jewel", "jewwel"}})
        core::ReplaceAll(novel, word, misspelt);
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    ExpectCheckedToTheEnd(
        SpellCheckIgnoringAll(StartWithBook(), "And with the song", "something of a dandy."),
        {"shaddow", "salutted", "jewwel"});
}

// The first chapter of a Russian novel of the corpus as a VuviderBook file
// (UTF-8), one paragraph a line of the text.
std::string RussianNovelChapter() {
    const std::string text =
        core::ReadWholeFile(core::FromFsPath(std::string(FC_CORPUS_DIR) + "/kapitan.txt"));
    const size_t from = text.find("ГЛАВА I\n");
    const size_t to = text.find("ГЛАВА II\n");
    if (from == std::string::npos || to == std::string::npos) return "";
    std::string body;
    size_t at = text.find('\n', from) + 1;
    while (at < to) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (!line.empty()) body += "<p>" + winapi::EscapeMarkup(line) + "</p>\n";
        at = end + 1;
    }
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VuviderBook xmlns=\"") +
           kyr::VuviderBookNamespaceUri +
           "\">\n<description>\n<title-info>\n<genre>prose_classic</genre>\n<author>\n"
           "<first-name>Александр</first-name>\n<last-name>Пушкин</last-name>\n</author>\n"
           "<book-title>Капитанская дочка</book-title>\n<lang>ru</lang>\n</title-info>\n"
           "</description>\n<body>\n<section>\n" +
           body + "</section>\n</body>\n</VuviderBook>\n";
}

// Kyr's view holds UTF-8: the start of a Russian paragraph, whose three
// names the dictionary lacks, is checked word by word (never a byte as a
// word), to the end of the selection.
TEST_F(KyrRealBook, SpellCheckReadsARussianBookWordByWord) {
    novel = RussianNovelChapter();
    ASSERT_FALSE(novel.empty());
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    ExpectCheckedToTheEnd(
        SpellCheckIgnoringAll(StartWithBook(), "Отец мой Андрей", "Симбирской деревне"),
        {"Гринев", "Минихе", "Симбирской"});
}

// F4 pressed once in the book while the find window is open runs the
// window's replace once. The key goes down in the book and comes up in the
// find box (the replace put the window over the book): the release is no
// second replace, and the blank after the match stays.
TEST_F(KyrRealBook, OneF4WithTheFindWindowOpenReplacesOnce) {
    kyr::Form1& form = StartWithBook();
    html::Document& doc = *form.HTMLread().GetDocument();
    html::GetSelection(&doc).SelectRange(0, 0);
    ASSERT_TRUE(ChooseMenu(form, "find/replace"));
    cleaner::FindReplaceWbF* find = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(find));
    const auto text = [&] { return doc.ToUtf8(html::CreateTextRange(&doc).Text()); };
    const size_t before = CountOf(text(), "Ravenel Plantation");
    find->FindCB->ChangeValue("Ravenel Plantation");
    find->ReplaceCB->ChangeValue("RAVENELPLANTATION");
    find->ClickFind();

    ASSERT_TRUE(kyr::FileDocKeyDown(doc, 115, false, false, false));
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_F4;
    up.SetEventObject(find->FindCB);
    find->FindCB->GetEventHandler()->ProcessEvent(up);
    // One replace, and the next match found after it.
    EXPECT_EQ(find->ReportL->GetValue().utf8_string(), "Found: 2 Replaced: 1");
    EXPECT_EQ(CountOf(text(), "Ravenel Plantation"), before - 1);
    EXPECT_NE(text().find("RAVENELPLANTATION occupies"), std::string::npos);
    find->Close();
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [] { return cleaner::FindReplaceWbF::Instance() == nullptr; }, 20000));
}

// Closing with an unsaved edit asks: "cancel" keeps the window and the
// edit, "yes" saves and closes; after a restart, "no" closes and the file
// stays as it was; a book that was not changed closes without a question.
TEST_F(KyrRealBook, ClosingWithAnUnsavedEditAsksToSave) {
    kyrformstest::BoxAnswerer boxes;
    std::string answer = "cancel";
    boxes.Choose = [&](core::MsgForm& box) {
        return answer == "cancel" ? box.But3 : answer == "no" ? box.But2 : box.BoxBut;
    };
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(CaretAfter(form, "Ravenel Plantation "));
    ASSERT_TRUE(Type(form, "quietly "));
    ASSERT_TRUE(ChooseMenu(form, "exit"));
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return boxes.Texts.size() == 1; }, 10000));
    EXPECT_EQ(boxes.Texts[0], "The book has been changed\r\nDo you want to save the changes?");
    // The answered box has gone: the close has been decided.
    ASSERT_TRUE(WebViewSurface::PumpUntil([] { return !core::MsgForm::Current(); }, 10000));
    ASSERT_EQ(kyr::Form1::Instance(), &form);
    EXPECT_EQ(Saved(), novel);

    answer = "yes";
    form.Close();
    Settle();
    EXPECT_EQ(kyr::Form1::Instance(), nullptr);
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_NE(Saved().find("Ravenel Plantation quietly occupies"), std::string::npos);

    answer = "no";
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    kyr::ResetKyr();
    kyr::Form1& again = StartWithBook();
    ASSERT_TRUE(CaretAfter(again, "Ravenel Plantation "));
    ASSERT_TRUE(Type(again, "quietly "));
    again.Close();
    Settle();
    EXPECT_EQ(kyr::Form1::Instance(), nullptr);
    EXPECT_EQ(boxes.Texts.size(), 3u);
    EXPECT_EQ(Saved(), novel);

    kyr::ResetKyr();
    kyr::Form1& unchanged = StartWithBook();
    unchanged.Close();
    Settle();
    EXPECT_EQ(kyr::Form1::Instance(), nullptr);
    EXPECT_EQ(boxes.Texts.size(), 3u);
}

// The Go menu steps through the places where reading came to rest.
TEST_F(KyrRealBook, GoMenuStepsThroughTheReadingPlaces) {
    kyr::Form1& form = StartWithBook();
    auto scrollTop = [&form] {
        std::string top;
        form.View().Script("String(Math.round(window.scrollY))", &top);
        return top.empty() ? -1 : std::stoi(top);
    };
    // The view scrolled by script as by the scroll bar: the place is kept
    // once the scroll has ended.
    auto scrollAndRest = [&](int y) {
        const size_t before = kyr::Kyr().Editor.Positions.Entries.size();
        form.View().Script("window.scrollTo(0," + std::to_string(y) + ")");
        return WebViewSurface::PumpUntil(
            [&] { return kyr::Kyr().Editor.Positions.Entries.size() > before; }, 10000);
    };
    auto near = [&](int y) { return std::abs(scrollTop() - y) <= 2; };
    ASSERT_TRUE(scrollAndRest(4000));
    ASSERT_TRUE(scrollAndRest(8000));
    ASSERT_TRUE(ChooseMenu(form, "previous position"));
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return near(4000); }, 10000)) << scrollTop();
    ASSERT_TRUE(ChooseMenu(form, "previous position"));
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return near(0); }, 10000)) << scrollTop();
    ASSERT_TRUE(ChooseMenu(form, "next position"));
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return near(4000); }, 10000)) << scrollTop();
    EXPECT_NE(Message(form), kyr::NotAvailableYet);
}

}  // namespace

namespace {

// Tools > binary list, a click on the cover: the viewer shows the picture
// itself (not a broken-image sign) at its own size.
TEST_F(KyrRealBook, BinaryListShowsTheCover) {
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(ChooseMenu(form, "binary list"));
    kyr::BinaryListF* list = kyr::BinaryListF::Instance();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->TagListF->GetCount(), 1u);
    list->TagListF->SetSelection(0);
    wxCommandEvent click(wxEVT_LISTBOX, list->TagListF->GetId());
    click.SetInt(0);
    click.SetEventObject(list->TagListF);
    list->TagListF->GetEventHandler()->ProcessEvent(click);
    kyr::ImageViewerF* viewer = kyr::ImageViewerF::Instance();
    ASSERT_NE(viewer, nullptr);
    auto shown = [viewer] {
        std::string size;
        webview::RunViewScript(viewer->ImVi,
                               "(function(){var p=document.getElementById('pic');return p&&"
                               "p.complete?p.naturalWidth+'x'+p.naturalHeight:'';})()",
                               &size, 5000);
        return size;
    };
    EXPECT_TRUE(WebViewSurface::PumpUntil([&] { return shown() == "600x800"; }, 10000)) << shown();
    EXPECT_EQ(viewer->StatusMsg->GetStatusText(0), "600x800");
    viewer->Close(true);
    list->Close(true);
}

}  // namespace

namespace {

// F2 opens the find window on the screen, whole; a find shows the found
// word selected in the view while the find window keeps the focus, and the
// window, moved off the word, stays on the screen.
TEST_F(KyrRealBook, FindWindowOpensOnTheScreenAndShowsWhatItFound) {
    kyr::Form1& form = StartWithBook();
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));
    sim.Char(WXK_F2);
    ASSERT_TRUE(
        WebViewSurface::PumpUntil([] { return cleaner::FindReplaceWbF::Instance(); }, 10000));
    cleaner::FindReplaceWbF* find = cleaner::FindReplaceWbF::Instance();
    ASSERT_TRUE(wintest::SettleWindow(find));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(screen.Contains(find->GetScreenRect()))
        << find->GetScreenRect().y << "+" << find->GetScreenRect().height;
    find->FindCB->ChangeValue("Plantation occupies");
    find->FindCB->SetFocus();
    find->ClickFind();
    std::string shown;
    EXPECT_TRUE(WebViewSurface::PumpUntil(
        [&] {
            return form.View().Script("String(window.getSelection())", &shown) &&
                   shown == "Plantation occupies";
        },
        10000))
        << shown;
    EXPECT_TRUE(screen.Contains(find->GetScreenRect())) << find->GetScreenRect().y;
    EXPECT_EQ(wxWindow::FindFocus() ? wxGetTopLevelParent(wxWindow::FindFocus()) : nullptr, find);
    find->Close();
    ASSERT_TRUE(
        WebViewSurface::PumpUntil([] { return !cleaner::FindReplaceWbF::Instance(); }, 10000));
    // The toolbar's window, owned by a main window low on the screen.
    form.Move(0, screen.height - form.GetSize().y - 10);
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return form.GetScreenPosition().y == screen.height - form.GetSize().y - 10; },
        10000));
    ASSERT_TRUE(kyr::RunKyrToolbarKey("find/replace"));
    find = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(find));
    EXPECT_TRUE(screen.Contains(find->GetScreenRect()))
        << find->GetScreenRect().y << "+" << find->GetScreenRect().height;
    EXPECT_TRUE(wintest::Readable(find));
    // Placed at the screen's foot while still small (as a window manager
    // may size it after the placement), it comes up whole once it grows.
    const wxSize full = find->GetSize(), least = find->GetMinSize();
    const wxRect area = core::PlacementArea(find);
    find->SetMinSize(wxSize(full.x, 29));
    find->SetSize(find->GetPosition().x, area.GetBottom() + 1 - 29, full.x, 29);
    ASSERT_TRUE(wintest::SettleWindow(find));
    ASSERT_EQ(find->GetScreenRect().GetBottom(), area.GetBottom());
    find->SetMinSize(least);
    find->SetSize(full);
    ASSERT_TRUE(wintest::SettleWindow(find));
    EXPECT_TRUE(wintest::Readable(find));
}

}  // namespace

namespace {

// Closes the command line's report once it waits for the user.
class NovelReportCloser : public wxTimer {
  public:
    NovelReportCloser() { Start(20); }
    void Notify() override {
        kyr::CommLineInfoF* report = kyr::CommLineInfoF::Instance();
        if (!Text.empty() || !report || !report->IsShown() || !report->IsModal()) return;
        Text = std::string(report->ReportL->GetLabel().utf8_str());
        report->EndModal(wxID_CANCEL);
    }
    std::string Text;
};

// "Kyr katrine.fb2 -V" reports the book valid against the schema and says
// once that its namespace is another; "Kyr broken.fb2 -V" gives its true
// error in the box, then loads the broken copy and shows it at the load and
// in the validation.
TEST_F(KyrRealBook, CommandLineValidation) {
    {
        NovelReportCloser closer;
        EXPECT_EQ(kyr::StartKyr({folder.Fs(), {book, "-V"}}), kyr::RunOutcome::Ended);
        EXPECT_EQ(closer.Text, std::string("No errors (against schema). The book's namespace is ") +
                                   kyrtest::PublishedNamespace + ", not the schema's " +
                                   kyr::VuviderBookNamespaceUri + ".\nkatrine.fb2");
    }
    kyr::ResetKyr();
    std::string broken = novel;
    broken.erase(broken.find("</p>", broken.find("Ravenel Plantation")), 4);
    const std::string brokenPath = folder.Fs() + "/broken.fb2";
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(brokenPath), broken));
    kyrformstest::BoxAnswerer boxes;
    NovelReportCloser verdict;
    EXPECT_EQ(kyr::StartKyr({folder.Fs(), {brokenPath, "-V"}}), kyr::RunOutcome::Running);
    const std::string mismatch = "Opening and ending tag mismatch: p line ";
    // The verdict comes first, in the box: the book is no XML, whatever the
    // mode.
    const std::string noXml = "The book is not well-formed XML: " + mismatch;
    EXPECT_EQ(verdict.Text.rfind("validation failed\n" + noXml, 0), 0u) << verdict.Text;
    kyr::Form1* form = kyr::Form1::Instance();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WebViewSurface::PumpUntil(
        [&] { return Message(*form).rfind("The book is not well-formed XML", 0) == 0; }, 30000))
        << Message(*form);
    EXPECT_EQ(Message(*form).rfind(noXml, 0), 0u) << Message(*form);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0].rfind("The book is not well-formed: " + mismatch, 0), 0u)
        << boxes.Texts[0];
}

}  // namespace

namespace {

// What a person types goes where the caret is drawn and keeps its blanks.
// " abc def ghi" typed just before a blank: the caret steps over that blank
// and every typed blank stays. Text typed after the full stop that ends the
// annotation's last paragraph, whose words run on after an in-line element,
// goes after that full stop. One Ctrl+Z takes back the whole run of typing,
// one Ctrl+Y brings it back; a click ends the run, so what is typed after it
// goes back on its own. F4 saves it all.
TEST_F(KyrRealBook, TypingGoesWhereTheCaretIsKeepsItsBlanksAndUndoesAsARun) {
    core::ReplaceAll(novel, "<p>A novel of 1909.</p>",
                     "<p>A novel of 1909.</p>\n   <p>It tells of <emphasis>Katrine</emphasis> "
                     "and her destiny.</p>");
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), novel));
    kyr::Form1& form = StartWithBook();
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));
    html::Document& doc = *form.HTMLread().GetDocument();
    // The text of the model's line that holds the phrase ("" when none does).
    auto line = [&doc](const std::string& phrase) {
        html::TextRange r = html::CreateTextRange(&doc);
        if (!r.FindTextUtf8(phrase)) return std::string();
        html::Element* e = r.ParentElement();
        while (e && e->NodeName() != "DIV") e = e->Parent();
        return e ? doc.ToUtf8(e->InnerText()) : std::string();
    };
    auto shows = [&](const std::string& phrase, const std::string& want) {
        return WebViewSurface::PumpUntil(
            [&] { return line(phrase).find(want) != std::string::npos; }, 10000);
    };
    const std::string ravenel = line("Ravenel Plantation"), destiny = line("and her destiny");
    ASSERT_TRUE(ClickAfter(form, sim, "Ravenel Plantation"));
    sim.Text(" abc def ghi");
    ASSERT_TRUE(shows("Ravenel Plantation", "ghi")) << line("Ravenel Plantation");
    EXPECT_TRUE(shows("Ravenel Plantation", "Ravenel Plantation abc def ghi"))
        << line("Ravenel Plantation");

    sim.Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(
        WebViewSurface::PumpUntil([&] { return line("Ravenel Plantation") == ravenel; }, 10000))
        << line("Ravenel Plantation");
    sim.Char('Y', wxMOD_CONTROL);
    EXPECT_TRUE(shows("Ravenel Plantation", "Ravenel Plantation abc def ghi"));

    ASSERT_TRUE(ClickAfter(form, sim, "and her destiny."));
    sim.Text(" A fine evening.");
    ASSERT_TRUE(shows("and her destiny", "evening.")) << line("and her destiny");
    EXPECT_TRUE(shows("and her destiny", "and her destiny. A fine evening.</p>"))
        << line("and her destiny");
    const std::string typed = line("and her destiny");
    sim.Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(WebViewSurface::PumpUntil(
        [&] {
            return line("and her destiny") == destiny &&
                   line("Ravenel Plantation").find("Ravenel Plantation abc def ghi") !=
                       std::string::npos;
        },
        10000));
    sim.Char('Y', wxMOD_CONTROL);
    ASSERT_TRUE(WebViewSurface::PumpUntil([&] { return line("and her destiny") == typed; }, 10000));

    ASSERT_TRUE(SaveWithF4(form, sim)) << Message(form);
    const std::string saved = Saved();
    EXPECT_NE(saved.find("Ravenel Plantation abc def ghi"), std::string::npos);
    EXPECT_NE(saved.find("and her destiny. A fine evening.</p>"), std::string::npos);
    EXPECT_TRUE(kyrtest::ReadBookElements(saved).WellFormed);
}

}  // namespace

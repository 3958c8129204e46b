#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "bookimage/BookImageState.h"
#include "bookimage/forms/BookImgPageF.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/CorpusNovel.h"
#include "multibook/JobTable.h"
#include "multibook/forms/MultiBookF.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/FileDrop.h"
#include "rocket/forms/RocketF.h"

namespace {

using namespace programstart;

class MultiBookWindow : public ProgramStart {
  protected:
    void TearDown() override {
        multibook::ResetMultiBookJob();
        ProgramStart::TearDown();
    }
    // The program started on a small book, then "MultiBook jobs" with its
    // table built; null when any step failed.
    multibook::MultiBookF* OpenWindow() {
        Start({Book("story.html0", SmallBook)});
        if (!Ready() || !ChooseMenuItem("MnMultiBookJobs")) return nullptr;
        multibook::MultiBookF* w = multibook::MultiBookF::Current();
        return w && Pump([&] { return w->IsShown() && w->Document(); }) ? w : nullptr;
    }
    // A sample book of the program folder as the user would drop it.
    std::string Sample(const std::string& name) {
        const std::string from =
            std::string(FC_BUILD_DIR) + "/Foliocrafter/MultiBookSamples/" + name;
        const std::string to = folder / name;
        core::WriteWholeFile(to, core::ReadWholeFile(core::FromFsPath(from)));
        return to;
    }
};

// "MultiBook jobs", three books dropped, "make ebooks": three own book files
// made unattended, and the progress bar at its end.
TEST_F(MultiBookWindow, DroppedBooksAreMadeUnattended) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->OutFileTypeL->GetCount(), 10u);
    EXPECT_EQ(w->BookShellL->GetCount(), 6u);
    EXPECT_EQ(w->LanguageL->GetCount(), 7u);
    EXPECT_FALSE(w->MakeBooksB->IsEnabled());

    w->AddFiles({Sample("harbour.txt"), Sample("lighthouse.fb2"), Sample("shipwreck.html")});
    multibook::MultiBookJobState& job = multibook::MultiBookJob();
    ASSERT_EQ(job.JobRowCount, 3);
    EXPECT_NE(job.JobRows[2].Author.find("Lee"), std::string::npos);
    ASSERT_TRUE(w->Document()->GetElementById("ROW_3"));
    EXPECT_EQ(w->Document()->GetElementById("Author_2")->GetAttribute("value"),
              job.JobRows[2].Author);

    const std::string out = folder / "made";
    w->PathOutT->ChangeValue(core::AnsiToWx(out));
    w->BookShellL->SetSelection(1);
    w->OutFileNameL->SetSelection(1);
    w->MakeNames();
    ASSERT_TRUE(w->MakeBooksB->IsEnabled());
    Click(w->MakeBooksB);
    EXPECT_EQ(w->OveralProgress->GetValue(), w->OveralProgress->GetRange());
    EXPECT_EQ(w->OveralProgress->GetValue(), 3);
    int made = 0;
    for (int n = 1; n <= 3; ++n)
        made += core::FileExists(core::JoinPath(out, job.JobRows[n].OutputFile + ".html0")) ? 1 : 0;
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

// Files dragged from a file manager onto a title cell of the table become
// rows of the job; the cell keeps its title.
TEST_F(MultiBookWindow, FilesDroppedOnTheTableAreAddedAsRows) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->AddFiles({Sample("harbour.txt")});
    html::Element* title = w->Document()->GetElementById("Title_1");
    ASSERT_TRUE(title);
    const std::string before = title->GetAttribute("value");
    const html::Rect cell = title->BoundingRect();
    const wxPoint at = w->ListDH->View()->ClientToScreen(
        wxPoint(cell.Left + cell.Width / 2, cell.Top + cell.Height / 2));
    const std::string fb2 = Sample("lighthouse.fb2"), html = Sample("shipwreck.html");
    EXPECT_EQ(wintest::DropFiles(at, {core::ToFsPath(fb2), core::ToFsPath(html)}), "");
    multibook::MultiBookJobState& job = multibook::MultiBookJob();
    EXPECT_TRUE(Pump([&] { return job.JobRowCount == 3; }, 10000)) << job.JobRowCount;
    ASSERT_EQ(job.JobRowCount, 3);
    EXPECT_TRUE(core::EqualsNoCase(job.JobRows[2].InputFile, fb2)) << job.JobRows[2].InputFile;
    EXPECT_TRUE(core::EqualsNoCase(job.JobRows[3].InputFile, html));
    ASSERT_TRUE(Pump([&] { return w->Document() && w->Document()->GetElementById("Title_1"); }));
    EXPECT_EQ(w->Document()->GetElementById("Title_1")->GetAttribute("value"), before);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

// Two rows: the "a" button of row 2 and a line of its book, the "g" button
// and a genre, Ctrl+U over a title.
TEST_F(MultiBookWindow, RowButtonsFillTheFields) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->AddFiles({Sample("lighthouse.fb2"), Sample("harbour.txt")});
    multibook::MultiBookJobState& job = multibook::MultiBookJob();
    ASSERT_EQ(job.JobRowCount, 2);
    html::Document& doc = *w->Document();

    w->TableClick("ButAut_2", false, false);
    ASSERT_TRUE(w->BookStartL->IsShown());
    ASSERT_GT(w->BookStartL->GetCount(), 1u);
    EXPECT_EQ(job.CurrentFieldId, "Author_2");
    const html::Rect author = doc.GetElementById("Author_2")->BoundingRect();
    const wxPoint view = w->ListDH->View()->GetPosition();
    EXPECT_EQ(w->BookStartL->GetPosition().x, view.x + author.Left + 2);
    EXPECT_GE(w->BookStartL->GetPosition().y, view.y + author.Bottom());
    w->TakeInfoLine(0, false);
    EXPECT_EQ(doc.GetElementById("Author_2")->GetAttribute("value"), "Ivan Petrov");
    EXPECT_FALSE(w->BookStartL->IsShown());

    w->TableClick("ButGen_2", false, false);
    ASSERT_TRUE(w->GenresL->IsShown());
    EXPECT_EQ(w->GenresL->GetSize().x,
              w->GeClose->GetRect().GetRight() + 1 - w->GeAdd->GetPosition().x);
    const int fantasy = w->GenresL->FindString("fantasy");
    ASSERT_NE(fantasy, wxNOT_FOUND);
    w->TakeGenreWord(fantasy, false);
    EXPECT_EQ(doc.GetElementById("Genre_2")->GetAttribute("value"), "fantasy");
    EXPECT_FALSE(w->GenresL->IsShown());

    // Ctrl+U over the title of row 2.
    html::Element* title = doc.GetElementById("Title_2");
    title->SetAttribute("value", "the northern harbour");
    const html::Rect box = title->BoundingRect();
    job.LastMouseX = static_cast<float>(box.Left + box.Width / 2);
    job.LastMouseY = static_cast<float>(box.Top + box.Height / 2);
    w->ChangeFieldCase(true);
    EXPECT_EQ(doc.GetElementById("Title_2")->GetAttribute("value"), "THE NORTHERN HARBOUR");
    w->ReadTableBack();
    EXPECT_EQ(job.JobRows[2].Author, "Ivan Petrov");
    EXPECT_EQ(job.JobRows[2].Genre, "fantasy");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

// Three rows: Shift+click widens a title, Ctrl+click shows the authors as a
// column, and an author edited there is in the table after a click outside.
TEST_F(MultiBookWindow, CellAndColumnViews) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->AddFiles({Sample("lighthouse.fb2"), Sample("harbour.txt"), Sample("shipwreck.html")});
    multibook::MultiBookJobState& job = multibook::MultiBookJob();
    ASSERT_EQ(job.JobRowCount, 3);
    job.JobRows[1].Title = "A title far too long for its narrow cell in the table";
    w->Document()->GetElementById("Title_1")->SetAttribute("value", job.JobRows[1].Title);

    w->TableClick("Title_1", false, true);
    ASSERT_TRUE(job.CellViewActive);
    html::Element* widened = w->Document()->GetElementById("TitleWhole");
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->GetAttribute("value"), job.JobRows[1].Title);
    EXPECT_EQ(w->Document()->GetElementById("caption")->GetAttribute("value"), "book title");
    EXPECT_TRUE(w->Document()->GetElementById("RowWhole"));
    EXPECT_FALSE(w->Document()->GetElementById("Author_1"));
    w->TableClick("", false, false);
    EXPECT_FALSE(job.CellViewActive);
    EXPECT_TRUE(w->Document()->GetElementById("ButTit_1"));

    w->TableClick("Author_2", true, false);
    ASSERT_TRUE(job.ColumnViewActive);
    html::Document* column = w->Document();
    EXPECT_FALSE(column->GetElementById("ButAut_2"));
    ASSERT_TRUE(column->GetElementById("Author_3"));
    column->GetElementById("Author_3")->SetAttribute("value", "Edited Author");
    w->TableClick("", false, false);
    EXPECT_FALSE(job.ColumnViewActive);
    EXPECT_EQ(job.JobRows[3].Author, "Edited Author");
    ASSERT_TRUE(w->Document()->GetElementById("ButAut_3"));
    EXPECT_EQ(w->Document()->GetElementById("Author_3")->GetAttribute("value"), "Edited Author");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

std::vector<std::string> Entries(const wxComboBox* list) {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i).utf8_string());
    return entries;
}

// The lists in their order with the first type's folder shown, the table
// built by the first resize; Ctrl+S over a title shifts its words and stays
// out of the view; a book language of the same charset keeps the table.
TEST_F(MultiBookWindow, StartUpListsKeysAndLanguage) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    const std::vector<std::string> types = Entries(w->OutFileTypeL);
    ASSERT_EQ(types.size(), 10u);
    EXPECT_EQ(types.front(), "Foliocrafter (*.html0)");
    EXPECT_EQ(types[5], "VuviderBook (*.fb2)");
    EXPECT_EQ(types.back(), "Psion");
    EXPECT_EQ(w->OutFileTypeL->GetValue().utf8_string(), types.front());
    const std::vector<std::string> styles = {"title",
                                             "last name+title",
                                             "last name+serie+title",
                                             "last+first name+title",
                                             "last+first name+serie+title",
                                             "input file"};
    EXPECT_EQ(Entries(w->BookShellL), styles);
    EXPECT_EQ(Entries(w->OutFileNameL), styles);
    EXPECT_EQ(Entries(w->LanguageL),
              (std::vector<std::string>{"English", "Russian", "French", "Spanish", "German",
                                        "Polish", "Czech"}));
    EXPECT_EQ(w->PathOutT->GetValue().utf8_string(),
              core::ToFsPath(core::Settings().FcFileOutputFolder));

    w->AddFiles({Sample("harbour.txt")});
    html::Element* title = w->Document()->GetElementById("Title_1");
    ASSERT_TRUE(title);
    title->SetAttribute("value", "Harbour Northern");
    const html::Rect box = title->BoundingRect();
    multibook::MultiBookJob().LastMouseX = static_cast<float>(box.Left + box.Width / 2);
    multibook::MultiBookJob().LastMouseY = static_cast<float>(box.Top + box.Height / 2);
    html::Event key;
    key.Type = "keydown";
    key.KeyCode = 'S';
    key.CtrlKey = true;
    EXPECT_FALSE(w->Document()->FireEvent(key));
    EXPECT_TRUE(Pump([&] { return title->GetAttribute("value") == "Northern Harbour"; }));

    // English and Russian share a charset: the same table goes on.
    w->LanguageL->SetSelection(0);
    w->ChooseLanguage();
    ASSERT_TRUE(Pump([&] { return w->Document() && w->Document()->GetElementById("Title_1"); }));
    w->Document()->Body()->SetAttribute("marked", "yes");
    w->LanguageL->SetSelection(1);
    w->ChooseLanguage();
    EXPECT_EQ(w->Document()->Body()->GetAttribute("marked"), "yes");
    // French does not: the table is built again, its typed title kept.
    w->LanguageL->SetSelection(2);
    w->ChooseLanguage();
    ASSERT_TRUE(Pump([&] {
        return w->Document() && w->Document()->Body() &&
               w->Document()->Body()->GetAttribute("marked").empty() &&
               w->Document()->GetElementById("Title_1");
    }));
    EXPECT_EQ(w->Document()->GetElementById("Title_1")->GetAttribute("value"), "Northern Harbour");

    // Closed and opened again, the window shows the job as it left it: the
    // output type that runs is the one shown.
    w->OutFileTypeL->SetStringSelection("Psion");
    w->PathOutT->ChangeValue(core::PathToWx(folder / "psion books"));
    w->OutFileNameL->SetSelection(5);
    EXPECT_TRUE(CloseAndWait(w));
    ASSERT_TRUE(ChooseMenuItem("MnMultiBookJobs"));
    w = multibook::MultiBookF::Current();
    ASSERT_TRUE(w && Pump([&] { return w->IsShown() && w->Document(); }));
    EXPECT_EQ(w->OutFileTypeL->GetValue().utf8_string(), "Psion");
    EXPECT_EQ(core::WxToPath(w->PathOutT->GetValue()), folder / "psion books");
    EXPECT_EQ(w->OutFileNameL->GetValue().utf8_string(), "input file");
    EXPECT_EQ(w->LanguageL->GetValue().utf8_string(), "French");
    EXPECT_EQ(multibook::MultiBookJob().JobRowCount, 1);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

// "out settings" leaves the Rocket window open and its indent changed;
// "make ebooks" closes it, so the books are made with what it showed.
TEST_F(MultiBookWindow, TheOpenExportWindowsOptionsMakeTheBooks) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    w->AddFiles({Sample("harbour.txt")});
    w->OutFileTypeL->SetSelection(1);
    w->ShowOutputFolderForType();
    const std::string out = folder / "made";
    w->PathOutT->ChangeValue(core::AnsiToWx(out));
    w->MakeNames();
    w->UpdateMakeButton();
    ASSERT_TRUE(w->MakeBooksB->IsEnabled());
    Click(w->OutputSetB);
    rocket::RocketF* rb = rocket::RocketF::Current();
    ASSERT_NE(rb, nullptr);
    ASSERT_TRUE(Pump([&] { return rb->IsShown(); }));
    rb->ParIndB->ChangeValue("5");
    core::Settings().ParIndent = 2;
    wxWeakRef<wxWindow> settings(rb);

    Click(w->MakeBooksB);
    EXPECT_EQ(rocket::RocketF::Current(), nullptr);
    EXPECT_EQ(core::Settings().ParIndent, 5);
    EXPECT_EQ(w->OveralProgress->GetValue(), 1);
    const std::string made = core::JoinPath(out, multibook::MultiBookJob().JobRows[1].OutputFile);
    ASSERT_FALSE(multibook::MultiBookJob().JobRows[1].OutputFile.empty());
    EXPECT_TRUE(core::FileExists(made + ".rb")) << made;
    EXPECT_TRUE(Pump([&] { return !settings; }));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

// A "Book Image" job for the Rocket device with the dialog closed: the real
// pagination captures the pages and the stored device's book is made.
TEST_F(MultiBookWindow, ABookImageJobCapturesItsPages) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    core::Settings().BookImgDeviceType = "REB1100";
    core::Settings().BookImgHideWindow = 0;
    w->AddFiles({Sample("shipwreck.html")});
    w->OutFileTypeL->SetSelection(7);
    ASSERT_EQ(w->OutFileTypeL->GetValue().utf8_string(), "Book Image");
    const std::string out = folder / "made";
    w->PathOutT->ChangeValue(core::AnsiToWx(out));
    w->MakeNames();
    w->UpdateMakeButton();
    ASSERT_TRUE(w->MakeBooksB->IsEnabled());
    // Where the page window stands while it is up: never over the job window.
    wxRect pages;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        bookimage::BookImgPageF* p = bookimage::BookImgPageF::Current();
        if (p && p->IsShown() && pages.IsEmpty()) pages = p->GetScreenRect();
    });
    watch.Start(5);
    {
        // The run waits for the capture as the program's main loop lets it.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        Click(w->MakeBooksB);
    }
    watch.Stop();
    ASSERT_FALSE(pages.IsEmpty());
    EXPECT_FALSE(pages.Intersects(w->GetScreenRect()))
        << pages.x << "," << pages.y << " " << pages.width << "x" << pages.height;
    const std::string made =
        core::JoinPath(out, multibook::MultiBookJob().JobRows[1].OutputFile + ".rb");
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    EXPECT_TRUE(core::FileExists(made)) << log;
    EXPECT_NE(log.find("\ndone\n"), std::string::npos) << log;
    EXPECT_FALSE(bookimage::BookImage().BookImageBusy);
    EXPECT_FALSE(bookimage::BookImage().MultiBookImageRunning);
    EXPECT_EQ(core::Settings().BookImgDeviceType, "REB1100");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(w));
}

// The text between the first `open` and the `close` after it ("" : none).
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    const size_t from = text.find(open);
    if (from == std::string::npos) return "";
    const size_t to = text.find(close, from + open.size());
    return to == std::string::npos ? "" : text.substr(from + open.size(), to - from - open.size());
}

// Title and author of a book file as its own reader finds them, in UTF-8:
// the title-info of a VuviderBook, the info file of a Rocket book.
std::pair<std::string, std::string> TitleAndAuthor(const std::string& path) {
    std::string text = core::ReadWholeFile(path);
    if (core::LowerAnsi(core::FileOperation(core::FaExtension, path)) == "fb2") {
        if (Between(text, "encoding=\"", "\"") != "utf-8") text = core::Utf8Text(text);
        const std::string info = Between(text, "<title-info>", "</title-info>");
        const std::string author = Between(info, "<author>", "</author>");
        return {Between(info, "<book-title>", "</book-title>"),
                Between(author, "<first-name>", "</first-name>") + " " +
                    Between(author, "<last-name>", "</last-name>")};
    }
    std::vector<bookdoc::RbEntry> entries;
    if (!bookdoc::ReadRbTable(text, entries)) return {};
    for (const bookdoc::RbEntry& e : entries) {
        std::string_view bytes;
        if (e.Name.size() < 5 || e.Name.substr(e.Name.size() - 5) != ".info" ||
            !bookdoc::RbEntryBytes(text, e, bytes))
            continue;
        std::string info;
        if (!(e.Flags & bookdoc::RbFlagCompressed) || !bookdoc::UncompressChunked(bytes, info))
            info = std::string(bytes);
        info = core::Utf8Text(info) + "\n";
        return {Between(info, "TITLE=", "\n"), Between(info, "AUTHOR=", "\n")};
    }
    return {};
}

// The files of a folder with the extension (any with "").
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension = "") {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(core::ToFsPath(folder), ec))
        if (e.is_regular_file() && (extension.empty() || e.path().extension() == extension))
            files.push_back(core::FromFsPath(e.path().string()));
    return files;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

// A VuviderBook novel, the same novel cut short after 60,000 bytes (of one
// title, by one author), and the first two chapters of a Russian novel as
// plain text, whose fields the job leaves empty; made as VuviderBooks and as
// Rocket books, every book is
// kept under a name of its own with its own title and author, the cut one
// is named in the log and the message that ends the run, and "show
// log-file" shows the log, written in UTF-8, in the program's own window.
TEST_F(MultiBookWindow, ACorpusJobKeepsEveryBookUnderANameOfItsOwn) {
    const std::string corpus = core::FromFsPath(FC_CORPUS_DIR);
    if (!core::FileExists(core::JoinPath(corpus, "kapitan.txt")))
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    const std::string novel = folder / "Katrine.fb2";
    mainwin::testing::MakeCorpusNovel(core::JoinPath(corpus, "katrine.txt"), novel);
    const std::string cut = folder / "Katrine cut.fb2";
    core::WriteWholeFile(cut, core::ReadWholeFile(novel).substr(0, 60000));
    const std::string russian = folder / "kapitan.txt";
    const std::string text = core::ReadWholeFile(core::JoinPath(corpus, "kapitan.txt"));
    core::WriteWholeFile(russian, text.substr(0, text.find("ГЛАВА III")));
    w->LanguageL->SetStringSelection("Russian");
    w->ChooseLanguage();
    w->AddFiles({novel, cut, russian});
    multibook::MultiBookJobState& job = multibook::MultiBookJob();
    ASSERT_EQ(job.JobRowCount, 3);
    EXPECT_EQ(job.JobRows[2].Title, "Katrine");
    EXPECT_TRUE(job.JobRows[3].Title.empty());
    w->MakeNames();
    ASSERT_EQ(job.JobRows[1].OutputFile, job.JobRows[2].OutputFile);

    // The working html0 files are kept beside the books, as the window starts.
    ASSERT_TRUE(w->KeepHtml0B->GetValue());
    const std::pair<const char*, const char*> types[] = {{"VuviderBook (*.fb2)", ".fb2"},
                                                         {"Rocket eBook/REB1100 (*.rb)", ".rb"}};
    for (const auto& [type, extension] : types) {
        SCOPED_TRACE(type);
        w->OutFileTypeL->SetStringSelection(type);
        w->ShowOutputFolderForType();
        const std::string out = folder / (std::string("made") + extension);
        w->PathOutT->ChangeValue(core::PathToWx(out));
        w->UpdateMakeButton();
        ASSERT_TRUE(w->MakeBooksB->IsEnabled());
        boxes.Seen.clear();
        Click(w->MakeBooksB);
        const std::vector<std::string> made = FilesIn(out, extension);
        ASSERT_EQ(made.size(), 3u);
        EXPECT_EQ(FilesIn(out, ".html0").size(), 3u);
        // Both Katrines by their author, and the Russian novel by its own
        // title and author (in Latin letters on the Rocket device).
        int katrines = 0;
        for (const std::string& file : made) {
            const auto [title, author] = TitleAndAuthor(file);
            SCOPED_TRACE(file + ": " + title + " by " + author);
            const bool katrine = title.find("Katrine") != std::string::npos;
            katrines += katrine ? 1 : 0;
            if (katrine) {
                EXPECT_NE(author.find("Lane"), std::string::npos);
            }
            EXPECT_FALSE(title.empty() || title == "untitled" || title == "unknown");
            EXPECT_FALSE(author.empty() || author == "unknown");
        }
        EXPECT_EQ(katrines, 2);
        const std::string title = core::Utf8Text(job.JobRows[3].Title);
        EXPECT_NE(title.find("ДОЧКА"), std::string::npos) << title;

        const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
        EXPECT_EQ(log.find('\r'), std::string::npos);
        EXPECT_NE(log.find("input file: " + core::ToFsPath(cut) + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find("title: " + title + "; author: "), std::string::npos) << log;
        EXPECT_NE(log.find("cut short"), std::string::npos) << log;
        // The second Katrine's own name is told.
        EXPECT_NE(log.find("Katrine_1"), std::string::npos) << log;
        EXPECT_EQ(Count(log, "\ndone\n"), 3u) << log;
        ASSERT_EQ(boxes.Seen.size(), 1u);
        EXPECT_NE(boxes.Seen[0].Text.find("Katrine cut.fb2"), std::string::npos)
            << boxes.Seen[0].Text;
    }
    Click(w->ShowLogFileB);
    ASSERT_TRUE(Pump([] { return TextWindow() != nullptr; }, 5000));
    EXPECT_NE(TextWindow()->MsgTxt->GetValue().utf8_string().find("Katrine cut.fb2"),
              std::string::npos);
    EXPECT_TRUE(CloseAndWait(TextWindow()));
    EXPECT_TRUE(CloseAndWait(w));
}

// The file dialog's title as it opens; the dialog is cancelled at once.
class FileDialogTitle : public wxModalDialogHook {
  public:
    FileDialogTitle() { Register(); }
    ~FileDialogTitle() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files) return wxID_NONE;
        Title = files->GetMessage().utf8_string();
        Wildcard = files->GetWildcard().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::string Title, Wildcard;
};

// Closes the window as its close box does, once the first book of the run
// is in the output folder.
class CloseOnFirstBook : public wxTimer {
  public:
    CloseOnFirstBook(wxWindow* w, std::string folder) : window_(w), folder_(std::move(folder)) {
        Start(5);
    }
    void Notify() override {
        if (FilesIn(folder_).empty()) return;
        Stop();
        window_->Close(false);
    }

  private:
    wxWindow* window_;
    std::string folder_;
};

// A run of twenty books, the window closed once the first is made: the run
// ends after the book in hand, the window goes, the log says where the run
// stopped, and every file in the output folder is a whole book of the log.
TEST_F(MultiBookWindow, ClosingTheWindowEndsTheRunAfterTheBookInHand) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    {
        FileDialogTitle dialog;
        Click(w->AddB);
        EXPECT_EQ(dialog.Title, "Add files to job list (multiselect is allowed, Ctrl+click)");
        // The first filter, the one the dialog opens with, shows every kind
        // the job takes.
        const size_t from = dialog.Wildcard.find('|') + 1;
        const std::string first =
            dialog.Wildcard.substr(from, dialog.Wildcard.find('|', from) - from);
        for (const char* kind :
             {"*.txt", "*.htm", "*.html", "*.shtml", "*.doc", "*.rtf", "*.fb2", "*.lit", "*.html0"})
            EXPECT_NE((";" + first + ";").find(std::string(";") + kind + ";"), std::string::npos)
                << kind;
    }
    std::vector<std::string> books;
    for (int n = 1; n <= 20; ++n) {
        books.push_back(folder / ("book " + std::to_string(n) + ".txt"));
        core::WriteWholeFile(books.back(), "Book " + std::to_string(n) +
                                               "\r\n\r\nThe one paragraph of this book.\r\n");
    }
    w->AddFiles(books);
    ASSERT_EQ(multibook::MultiBookJob().JobRowCount, 20);
    const std::string out = folder / "made";
    w->PathOutT->ChangeValue(core::PathToWx(out));
    w->UpdateMakeButton();
    ASSERT_TRUE(w->MakeBooksB->IsEnabled());
    wxWeakRef<wxWindow> window(w);
    CloseOnFirstBook closer(w, out);
    Click(w->MakeBooksB);
    EXPECT_TRUE(Pump([&] { return !window; }, 10000));
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookLogFile);
    const size_t done = Count(log, "\ndone\n");
    EXPECT_GE(done, 1u) << log;
    EXPECT_LT(done, 20u) << log;
    EXPECT_NE(log.find("stopped after book " + std::to_string(done) + " of 20"), std::string::npos)
        << log;
    const std::vector<std::string> made = FilesIn(out);
    EXPECT_EQ(made.size(), done);
    for (const std::string& file : made)
        EXPECT_NE(log.find("output file: " + core::ToFsPath(file) + "\ndone\n"), std::string::npos)
            << file;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace

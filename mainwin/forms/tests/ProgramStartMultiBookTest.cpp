#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "multibook/JobTable.h"
#include "multibook/forms/MultiBookF.h"
#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/FileDrop.h"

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
// The window prepares jobs and makes no books: with a whole job named,
// "make ebooks" stays off, and a click on it makes nothing.
TEST_F(MultiBookWindow, AJobIsPreparedAndTheWindowMakesNoBooks) {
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
    EXPECT_FALSE(job.JobRows[2].OutputFile.empty());
    EXPECT_FALSE(w->MakeBooksB->IsEnabled());
    wxCommandEvent make(wxEVT_BUTTON, w->MakeBooksB->GetId());
    make.SetEventObject(w->MakeBooksB);
    w->MakeBooksB->GetEventHandler()->ProcessEvent(make);
    Drain();
    EXPECT_FALSE(core::FolderExists(out));
    EXPECT_EQ(w->OveralProgress->GetValue(), 0);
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

// "add files" opens the dialog whose first filter, the one it opens with,
// shows every kind of book a job takes.
TEST_F(MultiBookWindow, TheAddFilesDialogOffersEveryKindTheJobTakes) {
    multibook::MultiBookF* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    FileDialogTitle dialog;
    Click(w->AddB);
    EXPECT_EQ(dialog.Title, "Add files to job list (multiselect is allowed, Ctrl+click)");
    const size_t from = dialog.Wildcard.find('|') + 1;
    const std::string first = dialog.Wildcard.substr(from, dialog.Wildcard.find('|', from) - from);
    for (const char* kind :
         {"*.txt", "*.htm", "*.html", "*.shtml", "*.doc", "*.rtf", "*.fb2", "*.lit", "*.html0"})
        EXPECT_NE((";" + first + ";").find(std::string(";") + kind + ";"), std::string::npos)
            << kind;
    EXPECT_TRUE(CloseAndWait(w));
}

}  // namespace

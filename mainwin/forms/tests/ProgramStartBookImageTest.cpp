#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "bookdoc/ChunkCodec.h"
#include "bookdoc/RocketContainer.h"
#include "bookimage/BookImageState.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/BookImgPrevF.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WxText.h"
#include "lrf/LrfState.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/forms/tests/WatchedDesktop.h"
#include "mainwin/tests/CorpusNovel.h"
#include "multibook/forms/MultiBookImageF.h"
#include "platform/winapi/CodePages.h"
#include "platform/wintest/WindowManager.h"

namespace {

using namespace programstart;

// Answers the program's next box with its second button, and keeps its text.
class SecondButton : public wxTimer {
  public:
    SecondButton() { Start(20); }
    std::vector<std::string> Seen;
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        if (!box || !box->IsShown() || !box->IsModal() || !box->But2) return;
        Seen.push_back(box->text1->GetLabel().utf8_string());
        wxCommandEvent click(wxEVT_BUTTON, box->But2->GetId());
        click.SetEventObject(box->But2);
        box->But2->GetEventHandler()->ProcessEvent(click);
    }
};

class BookImageDialog : public ProgramStart {
  protected:
    // Picks a device in the list as a click does.
    static void PickDevice(bookimage::BookImgF* w, const char* device) {
        w->DeviceTypeL->SetValue(device);
        wxCommandEvent pick(wxEVT_COMBOBOX, w->DeviceTypeL->GetId());
        w->DeviceTypeL->GetEventHandler()->ProcessEvent(pick);
    }
    bookimage::BookImgF* Open() {
        if (!RunMakeEbooksItem(form, "Book Image (lrf, imp, rb, kml)")) return nullptr;
        return bookimage::BookImgF::Current();
    }
    // The program started on a short book, the dialog open over it. A person
    // reaches the menu only once the program has come up: the steps after the
    // load (the book view's focus among them) have run, so none of them is
    // still on its way to the window manager when the dialog opens.
    bookimage::BookImgF* OpenOnShortBook() {
        Start(
            {Book("night.html0",
                  "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                  "<DIV align=justify>The first paragraph of the night.</DIV>"
                  "<DIV align=justify>The second paragraph, and more words.</DIV></BODY></HTML>")});
        if (!Ready() || !Settle()) return nullptr;
        core::Settings().BookImgHideWindow = 0;
        return Open();
    }
};

TEST_F(BookImageDialog, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); },
                   [] { return bookimage::BookImgF::Current(); });
}

TEST_F(BookImageDialog, PreviewsAPageWithItsEstimateAndMakesAKavoVarnelBook) {
    bookimage::BookImgF* w = OpenOnShortBook();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");

    // "page preview": the page's picture and the estimate in the dialog.
    Click(w->BookPrevB);
    ASSERT_TRUE(Pump([] { return bookimage::BookImgPrevF::Current() != nullptr; }, 60000));
    bookimage::BookImgPrevF* preview = bookimage::BookImgPrevF::Current();
    EXPECT_GT(preview->PrevBox->GetBitmap().GetWidth(), 100);
    EXPECT_TRUE(w->BookParamsT->IsShown());
    EXPECT_EQ(w->BookParamsT->GetValue().utf8_string().rfind("estimated book parameters", 0), 0u);
    EXPECT_TRUE(preview->GetTitle().EndsWith(": page preview"));

    // "make book" for the Kavo Varnel with the built compiler and the default
    // thumbnail of a book without a cover.
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    std::filesystem::create_directories(tools);
    std::filesystem::create_directories(varnel);
    std::filesystem::copy_file(built / "Tools/Reader/Typemill", tools / "Typemill",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(built / "Tools/Varnel/VarnelImgTumb.gif",
                               varnel / "VarnelImgTumb.gif",
                               std::filesystem::copy_options::overwrite_existing);
    w->DeviceTypeL->SetValue("Kavo Varnel");
    wxCommandEvent pick(wxEVT_COMBOBOX, w->DeviceTypeL->GetId());
    w->DeviceTypeL->GetEventHandler()->ProcessEvent(pick);
    const std::string output = core::Settings().BookImgOutputFolder + "\\Night Train.lrf";
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));
    Click(w->MakeFileB);
    ASSERT_TRUE(Pump(
        [&] { return core::FileExists(output) && !bookimage::BookImage().BookImageBusy; }, 60000));
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error)) << error;
    EXPECT_GE(book.OfType(lrfcommon::ObjImageStream).size(), 1u);
    EXPECT_EQ(bookimage::BookImgF::Current(), w);

    // The same book for the Kavo Reader has the same name: the dialog asks
    // before the Kavo Varnel book is replaced, and "new name" keeps both.
    const std::string varnelBook = core::ReadWholeFile(output);
    PickDevice(w, "Kavo Reader");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));
    boxes.Stop();
    SecondButton answer;
    Click(w->MakeFileB);
    const std::string reader = core::Settings().BookImgOutputFolder + "\\Night Train_1.lrf";
    ASSERT_TRUE(Pump(
        [&] { return core::FileExists(reader) && !bookimage::BookImage().BookImageBusy; }, 60000));
    ASSERT_EQ(answer.Seen.size(), 1u);
    EXPECT_NE(answer.Seen[0].find("Night Train.lrf"), std::string::npos) << answer.Seen[0];
    EXPECT_EQ(core::ReadWholeFile(output), varnelBook);
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(reader), book, error)) << error;
    boxes.Start(50);
}

// An IMP device, the one the dialog starts with (GEB1150) or SoftBook:
// "make book" and "test book" say at once that its IMP books cannot be made
// here, naming the device, as the IMP window does: no page is laid out or
// captured, and the commands stay free. A title with a soft sign gives the
// one name on every device, the reader models' included.
TEST_F(BookImageDialog, ImpBooksAreRefusedByDeviceAndATitleGivesOneNameEverywhere) {
    bookimage::BookImgF* w = OpenOnShortBook();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->DeviceTypeL->GetValue().utf8_string(), "GEB1150");
    for (const char* device : {"GEB1150", "SoftBook"}) {
        PickDevice(w, device);
        const std::string output =
            core::JoinPath(core::Settings().BookImgOutputFolder, "Night Train.imp");
        EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::Utf8Text(core::ShownPath(output)));
        for (wxButton* command : {w->MakeFileB, w->TestBookB}) {
            SCOPED_TRACE(std::string(device) + " " + command->GetLabel().utf8_string());
            boxes.Seen.clear();
            bookimage::BookImage().CapturedPageCount = 0;
            Click(command);
            ASSERT_EQ(boxes.Seen.size(), 1u);
            const std::string& said = boxes.Seen[0].Text;
            EXPECT_EQ(said.rfind("IMP books (", 0), 0u) << said;
            EXPECT_NE(said.find(device), std::string::npos) << said;
            EXPECT_NE(said.find(") cannot be made here"), std::string::npos) << said;
            EXPECT_EQ(bookimage::BookImgPageF::Current(), nullptr);
            Drain();
            EXPECT_EQ(bookimage::BookImage().CapturedPageCount, 0);
            EXPECT_FALSE(bookimage::BookImage().BookImgMaking);
            EXPECT_FALSE(core::FileExists(output));
            EXPECT_TRUE(
                Pump([w] { return w->MakeFileB->IsEnabled() && w->TestBookB->IsEnabled(); }, 5000));
        }
    }
    boxes.Seen.clear();
    PickDevice(w, "Kavo Varnel");
    w->BookTitleB->SetValue(wxString::FromUTF8("Ночь в поезде"));
    const std::string lrf =
        core::FileOperation(core::FaFileNameNoExtension, core::WxToPath(w->FileSavedB->GetValue()));
    PickDevice(w, "REB1100");
    const std::string rb =
        core::FileOperation(core::FaFileNameNoExtension, core::WxToPath(w->FileSavedB->GetValue()));
    EXPECT_EQ(core::Utf8Text(lrf), core::Utf8Text(rb));
    EXPECT_EQ(core::Utf8Text(rb).rfind("Noch", 0), 0u) << core::Utf8Text(rb);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// "make multiple books" puts the Multi BookImage window in the dialog's
// place (the dialog closes and leaves its device to the batch); two books
// without a header of their own are made under their titles, the log names
// their titles and authors and is shown in the program's own window, and no
// work file of their pages is left.
TEST_F(BookImageDialog, MultiBookImageTakesTheDialogsPlaceAndNamesBooksByTitle) {
    bookimage::BookImgF* w = OpenOnShortBook();
    ASSERT_NE(w, nullptr);
    PickDevice(w, "REB1100");
    Click(w->MultiBookImageB);
    ASSERT_TRUE(Pump([] {
        return multibook::MultiBookImageF::Current() &&
               multibook::MultiBookImageF::Current()->IsShown();
    }));
    multibook::MultiBookImageF* m = multibook::MultiBookImageF::Current();
    EXPECT_TRUE(Pump([] { return bookimage::BookImgF::Current() == nullptr; }, 5000));
    std::vector<std::string> books;
    for (const auto& [name, author, title] :
         {std::tuple{"night.html0", "Ann Lee", "Night Train"},
          std::tuple{"morning.html0", "Bob Ray", "Morning Bus"}}) {
        books.push_back(core::FromFsPath(
            Book(name, std::string("<HTML><BODY><H2 id=BookAuthor align=center>") + author +
                           "</H2><H2 id=BookTitle align=center>" + title +
                           "</H2><DIV align=justify>A paragraph of the book.</DIV></BODY>"
                           "</HTML>")));
    }
    m->AddDroppedBookFiles(books);
    ASSERT_TRUE(m->MakeBooksB->IsEnabled());
    {
        // The batch waits for each capture as the program's main loop lets it.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        Click(m->MakeBooksB);
    }
    const std::string out = core::Settings().BookImgOutputFolder;
    const std::string log = core::ReadWholeFile(core::Globals().MultiBookImageLogFile);
    EXPECT_TRUE(core::FileExists(core::JoinPath(out, "Night Train.rb"))) << log;
    EXPECT_TRUE(core::FileExists(core::JoinPath(out, "Morning Bus.rb"))) << log;
    EXPECT_NE(log.find("title: Night Train; author: Ann Lee;"), std::string::npos) << log;
    EXPECT_NE(log.find("title: Morning Bus; author: Bob Ray;"), std::string::npos) << log;
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    Click(m->ShowLogFileB);
    ASSERT_TRUE(Pump([] { return TextWindow() != nullptr; }, 5000));
    EXPECT_NE(TextWindow()->MsgTxt->GetValue().utf8_string().find("Morning Bus"),
              std::string::npos);
    EXPECT_TRUE(CloseAndWait(TextWindow()));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_TRUE(CloseAndWait(m));
}

// On a desktop whose window manager stacks its windows, as a person's does,
// the dialog stays in front of the main window once the message that IMP or
// Hiebook books cannot be made is answered: the next click meant for its
// device list lands there, not in the book.
class BookImageDialogFramed : public BookImageDialog {
  protected:
    wintest::WindowManager desktop;
};

TEST_F(BookImageDialogFramed, StaysInFrontAfterTheMessageThatTheBookCannotBeMade) {
    ASSERT_EQ(desktop.Problem(), "");
    bookimage::BookImgF* w = OpenOnShortBook();
    ASSERT_NE(w, nullptr);
    const auto inFront = [&] {
        const int dialog = wintest::StackingPlace(w), main = wintest::StackingPlace(form);
        return dialog >= 0 && main >= 0 && dialog > main;
    };
    ASSERT_TRUE(Pump(inFront, 5000));
    for (const char* device : {"GEB1150", "Hiebook"}) {
        SCOPED_TRACE(device);
        w->DeviceTypeL->SetValue(device);
        boxes.Seen.clear();
        // "make book" clicked with the pointer, as a person clicks it: the
        // dialog comes to the front and takes the keyboard.
        wxUIActionSimulator pointer;
        pointer.MouseMove(w->MakeFileB->GetScreenRect().GetPosition() + wxPoint(8, 8));
        Drain();
        pointer.MouseClick();
        ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 1; }, 10000));
        EXPECT_NE(boxes.Seen[0].Text.find("cannot be made"), std::string::npos)
            << boxes.Seen[0].Text;
        // The window manager is given time to restack after the box went.
        Pump([&] { return !inFront(); }, 1500);
        EXPECT_TRUE(inFront()) << "the main window came over the dialog";
    }
}

// The page-image books of a real novel, made through the dialog as a person
// makes them: the Kavo Varnel book holds every page of the book, the cover
// and every chapter in its contents; the Rocket book every page picture; the
// buttons are free again after each.
class PageImageNovel : public BookImageDialog {
  protected:
    // "page preview": the pages and kilobytes the dialog expects of the book.
    std::pair<long, long> Estimate(bookimage::BookImgF* w) {
        Click(w->BookPrevB);
        if (!Pump([w] { return bookimage::BookImgPrevF::Current() && w->BookParamsT->IsShown(); },
                  60000))
            return {0, 0};
        const std::string report = w->BookParamsT->GetValue().utf8_string();
        const auto number = [&report](const std::string& line) {
            const size_t at = report.find(line);
            return at == std::string::npos ? 0L : std::atol(report.c_str() + at + line.size());
        };
        return {number("N of pages: "), number("file size: ")};
    }
    void Make(bookimage::BookImgF* w, const std::string& device) {
        w->DeviceTypeL->SetValue(device);
        wxCommandEvent pick(wxEVT_COMBOBOX, w->DeviceTypeL->GetId());
        w->DeviceTypeL->GetEventHandler()->ProcessEvent(pick);
        estimate = Estimate(w);
        output = core::WxToPath(w->FileSavedB->GetValue());
        bookimage::BookImage().CapturedPageCount = 0;
        Click(w->MakeFileB);
        ASSERT_TRUE(Pump(
            [] {
                return !bookimage::BookImage().BookImageBusy &&
                       bookimage::BookImage().CapturedPageCount > 0;
            },
            180000))
            << "page " << bookimage::BookImage().CurrentCapturePage << ", status "
            << form->StatusPanelText("msg") << ", log "
            << core::ReadWholeFile(core::Core().ErrorLogFile);
        pages = bookimage::BookImage().CapturedPageCount;
        for (const auto& box : boxes.Seen) ADD_FAILURE() << device << ": " << box.Text;
        boxes.Seen.clear();
        // The dialog frees its commands on its next tick.
        EXPECT_TRUE(Pump([w] { return w->MakeFileB->IsEnabled(); }, 5000))
            << device << ": " << core::ReadWholeFile(core::Core().ErrorLogFile);
        EXPECT_TRUE(w->BookPrevB->IsEnabled());
        EXPECT_TRUE(w->TestBookB->IsEnabled());
    }
    void CheckVarnel(const std::vector<mainwin::testing::CorpusChapter>& chapters, bool cover) {
        SCOPED_TRACE("Kavo Varnel");
        lrfread::Book book;
        std::string error;
        ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error))
            << error << core::ReadWholeFile(core::Core().ErrorLogFile);
        const size_t pages = book.OfType(lrfcommon::ObjPage).size();  // cover and book pages
        // A novel lays out at well over a hundred pages of the reader; the
        // cover, where the book has one, goes in front.
        EXPECT_GT(pages, 100u);
        EXPECT_EQ(pages, static_cast<size_t>(this->pages) + (cover ? 1 : 0));
        EXPECT_EQ(book.OfType(lrfcommon::ObjImageStream).size(), pages);
        std::vector<lrfread::ContentsEntry> toc;
        ASSERT_TRUE(
            lrfread::DecodeContents(book.Find(book.Head.ContentsId)->StreamData, toc, error));
        std::vector<std::string> labels;
        for (const auto& e : toc) labels.push_back(lrfread::Utf16ToUtf8(e.Label));
        for (const auto& chapter : chapters) {
            std::string heading = chapter.Heading;
            if (!heading.empty() && heading.back() == '.') heading.pop_back();
            const bool listed = std::any_of(labels.begin(), labels.end(), [&](const auto& l) {
                return l.rfind(heading, 0) == 0 &&
                       (l.size() == heading.size() || l[heading.size()] == ' ' ||
                        l[heading.size()] == '.');
            });
            std::string all;
            for (const auto& l : labels) all += " [" + l.substr(0, 30) + "]";
            EXPECT_TRUE(listed) << "not in the contents: " << chapter.Heading << all.substr(0, 600);
        }
    }
    // Every page picture, and the cover first where the book has one.
    void CheckRocket(size_t pictures) {
        SCOPED_TRACE("REB1100");
        const std::string container = core::ReadWholeFile(output);
        std::vector<bookdoc::RbEntry> entries;
        ASSERT_TRUE(bookdoc::ReadRbTable(container, entries)) << output;
        std::string page;
        size_t pngs = 0;
        for (const auto& e : entries) {
            pngs += e.Name.size() > 4 && e.Name.substr(e.Name.size() - 4) == ".png";
            std::string_view bytes;
            if (e.Name != "FcRbBook.html" || !bookdoc::RbEntryBytes(container, e, bytes)) continue;
            if (!(e.Flags & bookdoc::RbFlagCompressed) || !bookdoc::UncompressChunked(bytes, page))
                page = std::string(bytes);
        }
        // Pages that hold links come as pieces, each a picture of its own.
        EXPECT_GE(pngs, pictures);
        size_t references = 0;
        for (size_t at = page.find("<IMG SRC="); at != std::string::npos;
             at = page.find("<IMG SRC=", at + 1))
            ++references;
        EXPECT_EQ(references, pngs);
    }
    void MakeBook(const std::string& book,
                  const std::vector<mainwin::testing::CorpusChapter>& chapters, bool cover,
                  const std::string& device) {
        Start({core::ToFsPath(book)});
        ASSERT_TRUE(Ready());
        core::Settings().BookImgHideWindow = 0;
        CopyVarnelTools({"VarnelImgTumb.gif"});
        const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
        const std::filesystem::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
        std::filesystem::create_directories(tools);
        std::filesystem::copy_file(built / "Tools/Reader/Typemill", tools / "Typemill",
                                   std::filesystem::copy_options::overwrite_existing);
        programstart::WatchedDesktop desktop;
        desktop.Takes = false;
        const std::vector<std::string>& opened = desktop.Opened;
        const core::UsingImplementer<lrf::ILrfBookServices> watched(lrf::BookServices(), desktop);
        bookimage::BookImgF* w = Open();
        ASSERT_NE(w, nullptr);
        Make(w, device);
        EXPECT_TRUE(core::FileExists(output)) << output;
        // The preview's estimate is within a quarter of the book made.
        std::error_code ec;
        const double kb =
            static_cast<double>(std::filesystem::file_size(core::ToFsPath(output), ec)) / 1000;
        EXPECT_NEAR(estimate.first, pages, pages / 4.0);
        EXPECT_NEAR(estimate.second, kb, kb / 4);
        if (device == "Kavo Varnel") {
            CheckVarnel(chapters, cover);
            // "auto load book": the book is handed on; taken by nothing, the
            // status bar says where it is.
            EXPECT_EQ(opened, std::vector<std::string>{output});
            EXPECT_NE(form->StatusPanelText("msg").find("the book was made: "), std::string::npos)
                << form->StatusPanelText("msg");
        } else {
            EXPECT_GT(pages, 100);
            CheckRocket(static_cast<size_t>(pages) + (cover ? 1 : 0));
        }
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    }
    void MakeFb2Novel(const std::string& device) {
        if (!std::filesystem::exists(std::filesystem::path(FC_CORPUS_DIR) / "katrine.txt"))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        const mainwin::testing::CorpusNovel novel = mainwin::testing::MakeCorpusNovel(
            core::FromFsPath(FC_CORPUS_DIR "/katrine.txt"), folder / "Katrine.fb2");
        MakeBook(novel.Path, novel.Chapters, true, device);
    }
    void MakeTxtNovel(const std::string& device) {
        const std::string path = core::FromFsPath(FC_CORPUS_DIR "/colonel.txt");
        if (!core::FileExists(path))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        const std::string copy = folder / "colonel.txt";
        core::WriteWholeFile(copy, core::ReadWholeFile(path));
        MakeBook(copy, mainwin::testing::CorpusChapters(path), false, device);
    }
    std::string output;
    int32_t pages = 0;
    std::pair<long, long> estimate;
};

TEST_F(PageImageNovel, Fb2NovelForKavoVarnel) {
    MakeFb2Novel("Kavo Varnel");
}

TEST_F(PageImageNovel, Fb2NovelForRocket) {
    MakeFb2Novel("REB1100");
}

TEST_F(PageImageNovel, TxtNovelForKavoVarnel) {
    MakeTxtNovel("Kavo Varnel");
}

TEST_F(PageImageNovel, TxtNovelForRocket) {
    MakeTxtNovel("REB1100");
}

}  // namespace

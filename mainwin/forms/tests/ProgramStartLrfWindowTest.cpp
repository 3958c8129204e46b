#include <gtest/gtest.h>

#include <filesystem>

#include "core/ExportRun.h"
#include "core/forms/WxText.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsEditor.h"
#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/forms/tests/WatchedDesktop.h"
#include "mainwin/tests/ExportReadBack.h"
#include "mainwin/tests/SyllableBreaks.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/HelpPanes.h"
#include "platform/winapi/CodePages.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace programstart;

class LrfWindow : public ProgramStart {
  protected:
    // The corpus novel `name`, or "" when the corpus is not here.
    static std::string CorpusNovel(const char* name) {
        const std::filesystem::path corpus = std::filesystem::path(FC_CORPUS_DIR) / name;
        return std::filesystem::exists(corpus) ? corpus.string() : "";
    }
    // The program started on a copy of the novel (kept in `novel`), with the
    // built LRF tools in place, and its LRF window open; null when it fails.
    lrf::MakeLrfF* OpenOnNovel(const std::string& corpus) {
        novel = folder / std::filesystem::path(corpus).filename().string();
        core::WriteWholeFile(novel, core::ReadWholeFile(core::FromFsPath(corpus)));
        Start({core::ToFsPath(novel)});
        if (!Ready()) return nullptr;
        mainwin::testing::PlaceLrfTools(std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter");
        if (!RunMakeEbooksItem(form, "Kavo Varnel (lrf)")) return nullptr;
        return lrf::MakeLrfF::Current();
    }
    std::string novel;
};

// The advanced writer of a make during which its window is closed.
class ClosingWriter : public lrf::ILrfWriters {
  public:
    explicit ClosingWriter(lrf::MakeLrfF& window) : window_(window) {}
    void MakeAdvancedLrf(lrf::LrfExportRequest& request) override {
        made.push_back(request.Title);
        window_.Close(true);
        // The close is handled while the writer still runs.
        Drain();
    }
    std::vector<std::string> made;

  private:
    lrf::MakeLrfF& window_;
};

TEST_F(LrfWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)")); },
                   [] { return lrf::MakeLrfF::Current(); });
}

TEST_F(LrfWindow, LrfWindowShowsTheBookAndKeepsAChangedSettingAfterTheClose) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), form);
    EXPECT_EQ(window->BookTitleB->GetValue().utf8_string(), "Night Train");
    EXPECT_EQ(window->BookAuthorB->GetValue().utf8_string(), "unknown");
    EXPECT_EQ(window->FileSavedB->GetValue().utf8_string(),
              core::ToFsPath(core::Settings().LrfOutputFolder + "\\Night Train.lrf"));
    EXPECT_EQ(window->BookStyleC->GetStringSelection().utf8_string(), "advanced");

    // Without its writer the make says so and writes nothing.
    lrf::ILrfWriters* const writers = lrf::LrfWriters().Get();
    lrf::LrfWriters().Use(nullptr);
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return !boxes.Seen.empty(); }, 2000);
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("not available"), std::string::npos) << boxes.Seen[0].Text;
    EXPECT_TRUE(window->MakeFileB->IsEnabled());

    // The window closed while its writer runs stores its settings and goes
    // once the writer has returned.
    ClosingWriter closing(*window);
    lrf::LrfWriters().Use(&closing);
    window->TextSizeC->SetValue("40");
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    EXPECT_TRUE(Pump([] { return lrf::MakeLrfF::Current() == nullptr; }));
    Drain();
    lrf::LrfWriters().Use(writers);
    mainwin::BindSuiteServices();
    mainwin::BindFrameServices();
    EXPECT_EQ(closing.made, std::vector<std::string>{"Night Train"});
    EXPECT_EQ(lrf::MakeLrfF::Current(), nullptr);
    EXPECT_FLOAT_EQ(core::Settings().LrfTextSize, 32.0f);
    EXPECT_EQ(boxes.Seen.size(), 1u);
}

// The built Typemill in the program folder's Tools/Reader, beside the width
// table and the default thumbnail that the simple and advanced styles read.
void PlaceBuiltTypemill() {
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path reader(core::ToFsPath(core::Globals().ReaderToolsFolder));
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    std::filesystem::create_directories(reader);
    std::filesystem::copy_file(built / "Typemill", reader / "Typemill");
    for (const char* name : {"Vellumin-Th_8-36.swt", "VarnelImgTumb.gif"})
        std::filesystem::copy_file(built / "Tools" / "Varnel" / name, varnel / name);
}

// "simple" in the LRF export window makes the book with the built Typemill:
// the output file is an LRF book that holds the book's text.
TEST_F(LrfWindow, LrfWindowMakesASimpleBook) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    PlaceBuiltTypemill();
    WatchedDesktop desktop;
    const std::vector<std::string>& opened = desktop.Opened;
    const core::UsingImplementer<lrf::ILrfBookServices> watched(lrf::BookServices(), desktop);

    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->BookStyleC->SetStringSelection("simple"));
    const std::string output = folder / "Night Train.lrf";
    window->FileSavedB->SetValue(wxString::FromUTF8(output));
    window->AutoLoadBookB->SetValue(true);
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    mainwin::BindSuiteServices();
    mainwin::BindFrameServices();

    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string text = LrfBookText(core::ToFsPath(output));
    EXPECT_NE(text.find("The first paragraph."), std::string::npos) << text;
    EXPECT_EQ(opened, std::vector<std::string>{output});
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(window->FileSavedL->GetLabel().utf8_string(), "save file as");

    // No reader program takes the book: the window and the status bar say
    // where it is, in folders whose names are longer than the screen is wide.
    WatchedDesktop refusing;
    refusing.Takes = false;
    lrf::BookServices().Use(&refusing);
    const std::string name = "made books in a folder whose name is longer than the window";
    const std::string deep =
        core::JoinPath(core::JoinPath(core::JoinPath(folder.Path(), name), name), name);
    ASSERT_TRUE(core::MakeDirWithParents(deep));
    const std::string far = core::JoinPath(deep, "Night Train.lrf");
    window->FileSavedB->SetValue(wxString::FromUTF8(far));
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(far); }, 8000);
    mainwin::BindSuiteServices();
    mainwin::BindFrameServices();
    // The path as the desktop writes it; the notice is read whole in the window.
    const std::string notice = "the book was made: " + core::ToFsPath(far);
    std::string shown = window->FileSavedL->GetLabel().utf8_string();
    std::erase(shown, '\n');
    EXPECT_EQ(shown, notice);
    EXPECT_EQ(core::TrimBlanks(form->StatusPanelText("msg")), notice);
    EXPECT_TRUE(wintest::SettleWindow(window));
    EXPECT_TRUE(wintest::Readable(window));
}

// The notice of a made book that no reader program takes names its path
// over two lines: the window keeps its size and its commands where they
// stood, so that the next click on "make book" still meets it.
TEST_F(LrfWindow, TheMadeBookNoticeMovesNoCommand) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    PlaceBuiltTypemill();
    WatchedDesktop refusing;
    refusing.Takes = false;
    const core::UsingImplementer<lrf::ILrfBookServices> watched(lrf::BookServices(), refusing);
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->BookStyleC->SetStringSelection("simple"));
    // A path well past the window's width whatever letters the temporary
    // folder's random name takes.
    const std::string made = core::JoinPath(
        folder.Path(), "books made in the evening for the long night train going north");
    ASSERT_TRUE(core::MakeDirWithParents(made));
    const std::string output = core::JoinPath(made, "Night Train.lrf");
    ASSERT_TRUE(wintest::SettleWindow(window));
    const wxSize size = window->GetSize();
    const wxPoint makeAt = window->MakeFileB->GetScreenPosition();
    window->FileSavedB->SetValue(core::PathToWx(output));
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output) && !core::ExportRunning(); }, 8000));
    mainwin::BindSuiteServices();
    mainwin::BindFrameServices();
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    ASSERT_TRUE(wintest::SettleWindow(window));
    const std::string shown = window->FileSavedL->GetLabel().utf8_string();
    EXPECT_NE(shown.find('\n'), std::string::npos) << "the notice takes two lines: " << shown;
    EXPECT_EQ(window->GetSize(), size);
    EXPECT_EQ(window->MakeFileB->GetScreenPosition(), makeAt);
    EXPECT_TRUE(wintest::Readable(window));
    window->Close(true);
}

// A novel made as a person makes it in the window a fresh program folder
// opens: its "advanced" style, "hyphenate" ticked, "make book". The words
// broken at the lines' ends break between syllables; no word of one syllable
// is broken.
TEST_F(LrfWindow, HyphenatedNovelInTheAdvancedStyleBreaksNoWordOfOneSyllable) {
    const std::string corpus = CorpusNovel("katrine.txt");
    if (corpus.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    lrf::MakeLrfF* window = OpenOnNovel(corpus);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BookStyleC->GetStringSelection().utf8_string(), "advanced");
    window->HyphenateBookB->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, window->HyphenateBookB->GetId());
    tick.SetInt(1);
    window->HyphenateBookB->GetEventHandler()->ProcessEvent(tick);
    window->AutoLoadBookB->SetValue(false);
    const std::string output = folder / "Katrine.lrf";
    window->FileSavedB->SetValue(wxString::FromUTF8(output));
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    ASSERT_TRUE(Pump([&] { return core::FileExists(output) && !core::ExportRunning(); }, 120000));
    EXPECT_EQ(core::Settings().LrfHyphenate, 1);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const mainwin::testing::LrfBook book = mainwin::testing::ReadLrf(output);
    ASSERT_TRUE(book.Ok) << book.Error;
    const mainwin::testing::Breaks breaks =
        mainwin::testing::LineEndBreaks(book.Lines, "\n", core::ReadWholeFile(novel));
    EXPECT_GT(breaks.Count, 100u) << "the book was made with hyphens";
    for (const auto& [split, n] : breaks.Wrong) ADD_FAILURE() << split << " (" << n << ")";
}

// A Russian novel opened from the corpus shows its title and author in the
// window's boxes, and the book made in each style carries them in its book
// information.
TEST_F(LrfWindow, RussianNovelKeepsItsTitleAndAuthorInEveryStyle) {
    const std::string corpus = CorpusNovel("kapitan.txt");
    if (corpus.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    lrf::MakeLrfF* window = OpenOnNovel(corpus);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BookTitleB->GetValue().utf8_string(), "КАПИТАНСКАЯ ДОЧКА");
    EXPECT_EQ(window->BookAuthorB->GetValue().utf8_string(), "Александр Пушкин");
    window->AutoLoadBookB->SetValue(false);
    for (const char* style : {"very simple", "simple", "advanced"}) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(window->BookStyleC->SetStringSelection(style));
        wxCommandEvent picked(wxEVT_CHOICE, window->BookStyleC->GetId());
        window->BookStyleC->GetEventHandler()->ProcessEvent(picked);
        const std::string output = folder / (std::string(style) + ".lrf");
        window->FileSavedB->SetValue(wxString::FromUTF8(output));
        wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
        window->MakeFileB->GetEventHandler()->ProcessEvent(make);
        ASSERT_TRUE(
            Pump([&] { return core::FileExists(output) && !core::ExportRunning(); }, 120000));
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        lrfread::Book book;
        std::string error;
        ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error)) << error;
        const std::string info =
            winapi::WideCharToMultiByte(winapi::Utf8CodePage, book.DocumentInfo);
        EXPECT_NE(info.find(std::string(">") + "КАПИТАНСКАЯ ДОЧКА" + "</Title>"), std::string::npos)
            << info;
        EXPECT_NE(info.find(std::string(">") + "Александр Пушкин" + "</Author>"), std::string::npos)
            << info;
    }
    window->Close(true);
}

// A book whose first picture, before its first title, is its cover.
std::string CoveredBook(const std::string& title, const std::string& picture) {
    return "<HTML><BODY><DIV align=center><IMG src=\"" + picture +
           "\" align=middle></DIV><H2 id=BookTitle align=center>" + title +
           "</H2><DIV align=justify>Some text.</DIV></BODY></HTML>";
}

// Both export windows show the book's own cover when they open and follow
// the next book's cover; the tag they keep leaves the picture out of the
// body. A fresh VuviderBook window names the book's file.
TEST_F(LrfWindow, ExportWindowsTakeTheBooksCoverOnOpeningAndAfterABookLoad) {
    core::WriteWholeFile(folder / "first.png", core::Base64Decode(OnePixelPng));
    core::WriteWholeFile(folder / "second.png", core::Base64Decode(OnePixelPng));
    Start({Book("first.html0", CoveredBook("First", "first.png"))});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* lrfWindow = lrf::MakeLrfF::Current();
    ASSERT_NE(lrfWindow, nullptr);
    fb2::MakeFb2F* fb2Window = OpenFb2Window(form);
    ASSERT_NE(fb2Window, nullptr);
    const auto tagOf = [](const char* picture) {
        return std::string("<IMG src=\"") + picture + "\" align=middle>";
    };
    // The book's pictures are copied beside the book's working file.
    const auto name = [](const std::string& path) {
        return core::FileOperation(core::FaFileName, path);
    };
    EXPECT_EQ(name(lrfWindow->CoverFr->CoverPath), "first.png");
    EXPECT_EQ(lrf::LrfExport().LrfCoverImageTag, tagOf("first.png"));
    EXPECT_EQ(name(fb2Window->Cover->CoverPath), "first.png");
    EXPECT_EQ(fb2Window->Cover->CoverTag, tagOf("first.png"));
    EXPECT_EQ(fb2Window->Fb2FileNameB->GetValue().utf8_string(), "first.fb2");

    std::string second =
        core::FromFsPath(Book("second.html0", CoveredBook("Second", "second.png")));
    form->Show_book(second);
    ASSERT_TRUE(Ready(2));
    EXPECT_TRUE(Pump([&] { return name(fb2Window->Cover->CoverPath) == "second.png"; }, 5000));
    EXPECT_TRUE(Pump([&] { return name(lrfWindow->CoverFr->CoverPath) == "second.png"; }, 5000));
    EXPECT_EQ(lrf::LrfExport().LrfCoverImageTag, tagOf("second.png"));
    EXPECT_EQ(fb2Window->Cover->CoverTag, tagOf("second.png"));
    EXPECT_TRUE(fb2Window->Cover->Preview->GetBitmap().IsOk());
    EXPECT_TRUE(CloseAndWait(lrfWindow));
    EXPECT_TRUE(CloseAndWait(fb2Window));
}

TEST_F(LrfWindow, VerySimpleLrfBookIsMadeThroughMakelrf) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph of the night.</DIV>"
                "<DIV align=justify>The second one.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    CopyVarnelTools({"makelrf", "Vellumin-Th_8-36.swt", "VarnelImgTumb.gif"});
    // The book heads name the language of the book's text, not the setting's.
    core::Settings().BookLanguage = "German";
    EXPECT_EQ(lrf::BookServices()->BookLanguageCode(), "en");
    core::Settings().BookLanguage = "auto";
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    window->DeviceL->SetStringSelection("Kavo Varnel");
    window->BookStyleC->SetStringSelection("very simple");
    wxCommandEvent style(wxEVT_CHOICE, window->BookStyleC->GetId());
    window->BookStyleC->GetEventHandler()->ProcessEvent(style);
    window->AutoLoadBookB->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    const std::string output = core::WxToPath(window->FileSavedB->GetValue());
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string text = LrfBookText(core::ToFsPath(output));
    EXPECT_NE(text.find("The first paragraph of the night."), std::string::npos) << text;
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    window->Close(true);
}

// A book Typemill refuses (its object table full, as it is for a novel of
// 20 MB), made from the window opened with Ctrl+F12: lrs2lrf of the program
// folder makes it, and no box comes.
TEST_F(LrfWindow, ABookTypemillRefusesIsMadeByLrs2lrfFromTheWindow) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    PlaceBuiltTypemill();
    lrftest::WriteFakeTypemill(
        "#!/bin/sh\necho 'Too many objects: 78693, a book holds at most 65486'\nexit 1\n");
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    for (const char* name : {"lrs2lrf", "libZentelParser.so"})
        std::filesystem::copy_file(built / name, varnel / name);
    WatchedDesktop desktop;
    const core::UsingImplementer<lrf::ILrfBookServices> watched(lrf::BookServices(), desktop);

    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_F12, wxMOD_CONTROL);
    ASSERT_TRUE(Pump([] { return lrf::MakeLrfF::Current() != nullptr; }, 10000));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    const std::string output = core::WxToPath(window->FileSavedB->GetValue());
    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_NE(LrfBookText(core::ToFsPath(output)).find("The first paragraph."), std::string::npos);
    window->Close(true);
    Pump([] { return lrf::MakeLrfF::Current() == nullptr; }, 2000);
}

// "Make Kavo Varnel file" of the main toolbar opens the LRF export window on
// the book; "make book" in the advanced style with the window's defaults
// writes the book into the default output folder through the built Typemill,
// and a setting changed in the window is in the settings record after the
// close.
TEST_F(LrfWindow, LrfWindowMakesAnAdvancedBookFromTheToolbar) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookAuthor align=center>Ann Lee</H2>"
                "<H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV>"
                "<DIV align=justify>The second one.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    PlaceBuiltTypemill();
    WatchedDesktop desktop;
    const std::vector<std::string>& opened = desktop.Opened;
    const core::UsingImplementer<lrf::ILrfBookServices> watched(lrf::BookServices(), desktop);

    toolbar::ToolbarAdapter& toolbar = form->MainToolbarControl();
    wxCommandEvent show(wxEVT_TOOL, toolbar.ToolId("Make Kavo Varnel file"));
    form->GetEventHandler()->ProcessEvent(show);
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BookTitleB->GetValue().utf8_string(), "Night Train");
    EXPECT_EQ(window->BookAuthorB->GetValue().utf8_string(), "Ann Lee");
    EXPECT_EQ(window->BookStyleC->GetStringSelection().utf8_string(), "advanced");
    const std::string output = core::WxToPath(window->FileSavedB->GetValue());
    EXPECT_EQ(output, core::Settings().LrfOutputFolder + "\\Night Train.lrf");

    wxCommandEvent make(wxEVT_BUTTON, window->MakeFileB->GetId());
    window->MakeFileB->GetEventHandler()->ProcessEvent(make);
    Pump([&] { return core::FileExists(output); }, 8000);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error)) << error;
    EXPECT_NE(book.DocumentInfo.find(u"<Title reading=\"\">Night Train</Title>"),
              std::u16string::npos);
    const std::string text = LrfBookText(core::ToFsPath(output));
    EXPECT_NE(text.find("Night Train"), std::string::npos) << text;
    EXPECT_NE(text.find("The first paragraph."), std::string::npos) << text;
    EXPECT_EQ(opened, std::vector<std::string>{output}) << "auto load book is on by default";
    EXPECT_TRUE(core::FolderExists(core::Globals().TmpOutFolder)) << "the work files stay";

    window->TextSizeC->SetValue("20");
    window->Close(true);
    Pump([] { return lrf::MakeLrfF::Current() == nullptr; }, 2000);
    mainwin::BindSuiteServices();
    mainwin::BindFrameServices();
    EXPECT_EQ(lrf::MakeLrfF::Current(), nullptr);
    EXPECT_FLOAT_EQ(core::Settings().LrfTextSize, 20.0f);
}

// The window's "help" shows the window's own page in the help window, in
// the interface language.
TEST_F(LrfWindow, HelpButtonShowsTheLrfPageInBothLanguages) {
    const std::filesystem::path help =
        std::filesystem::path(FC_SOURCE_SAMPLE).parent_path().parent_path();
    std::filesystem::copy(help, std::filesystem::path(folder.Fs()) / "help",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunMakeEbooksItem(form, "Kavo Varnel (lrf)"));
    lrf::MakeLrfF* window = lrf::MakeLrfF::Current();
    ASSERT_NE(window, nullptr);
    const struct {
        bool russian;
        const char* heading;
    } cases[] = {{false, "Kavo Varnel and Kavo Reader books (lrf)"},
                 {true, "Книги для Kavo Varnel"}};
    int pages = 0;
    for (const auto& c : cases) {
        core::Settings().RusHelp = c.russian;
        wxCommandEvent press(wxEVT_BUTTON, window->HelpB->GetId());
        window->HelpB->GetEventHandler()->ProcessEvent(press);
        ++pages;
        ASSERT_TRUE(Pump([] { return navhelp::HelpForm::Instance() != nullptr; }, 10000))
            << c.heading;
        navhelp::HelpForm* shown = navhelp::HelpForm::Instance();
        ASSERT_TRUE(Pump([&] { return shown->PagesDone() >= pages; }, 20000)) << c.heading;
        const std::string text = navhelp::AskPane(shown->WB, "document.body.innerText");
        EXPECT_NE(text.find(c.heading), std::string::npos) << text.substr(0, 200);
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace

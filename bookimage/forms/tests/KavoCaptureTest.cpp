// A book made for "Kavo Reader" through the real page view and the real
// Typemill: the LRF holds the cover and one picture page per laid-out page.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>

#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "bookimage/PictureMakers.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/PageWindows.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/tests/FixtureBookServices.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "pictures/DevicePictures.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// The test program's one toolkit environment is set up in BookImgFTest.cpp.

namespace fs = std::filesystem;
using bookimage::BookImage;

// Runs the real capture: the fixture puts the Typemill program into the temporary tools folder,
// passes hand-over calls to the real capture function and lets the fixture book make its cover and
// thumbnail with the real picture code.
class KavoCapture : public bookimagetest::BookImageTest {
  protected:
    void SetUp() override {
        BookImageTest::SetUp();
        bookimage::ResetCaptureSteps();
        auto& s = core::Settings();
        s.BookImgHideWindow = 0;
        s.BookImgDeviceType = "Kavo Reader";
        s.BookImgPageWidth = 584;
        s.BookImgPageHeight = 754;
        s.BookImgRotateAngle = 0;
        // Page breaks are on here, so the hard breaks written by WritePages decide where a page
        // ends.
        s.BookImgPageBreaks = 1;
        s.BookImgFontName = "DejaVu Sans";
        const std::string tools = core::Globals().ReaderToolsFolder;
        core::MakeDirWithParents(tools);
        // copy_file throws if the target exists already; each test has its own temporary program
        // folder, so the copy finds none. TYPEMILL_PROGRAM has to be defined by the build as the
        // path of the program.
        fs::copy_file(TYPEMILL_PROGRAM, core::ToFsPath(core::JoinPath(tools, "Typemill")));
        // Only the address is passed. The object is a member of the fixture, and TearDown
        // withdraws it before the fixture is destroyed.
        bookimage::PageHandOver().Use(&capture);
        // The cover and thumbnail as the program makes them.
        lrftest::UseFixtureBook();
        lrftest::FixtureBook().OnThumbnail = [](const std::string& c) {
            return pictures::MakeLrfThumbnail(c);
        };
        lrftest::FixtureBook().OnCover = [](const std::string& c, int32_t& w, int32_t& h) {
            return pictures::MakeLrfCoverImage(c, w, h);
        };
    }
    void TearDown() override {
        // The window is unloaded and its pending events are pumped before the hand-over and the
        // capture steps are taken away, so a late call from the window still finds them.
        bookimage::BookImgPageF::Unload();
        webview::WebViewSurface::PumpUntil([] { return false; }, 20);
        bookimage::PageHandOver().Use(nullptr);
        bookimage::ResetCaptureSteps();
        lrftest::EndFixtureBook();
        BookImageTest::TearDown();
    }
    // Three pages of text apart by hard page breaks.
    static void WritePages() {
        std::string body;
        for (int page = 1; page <= 3; ++page) {
            // The break goes in front of pages 2 and 3 only: two breaks make three pages. Six
            // short paragraphs are far less than a page 754 high, so no page runs over by itself.
            if (page > 1) body += bookimage::HardPageBreak;
            for (int p = 0; p < 6; ++p)
                body += "<DIV>Page " + std::to_string(page) + " paragraph " + std::to_string(p) +
                        " with some words to read.</DIV>\r\n";
        }
        // Trailing lines, as the page preparation writes them, let the view scroll.
        std::string trailing;
        for (int i = 0; i < 80; ++i) trailing += "<br>";
        core::WriteWholeFile(
            core::Globals().BookImageIniPage,
            bookimage::PageHead(0) + body + bookimage::EndMark + trailing + "</BODY></HTML>");
        core::WriteWholeFile(core::Globals().BookImageIniEmptyPage,
                             bookimage::PageHead(0) + "</BODY></HTML>");
    }
    // The program's capture run, as the start-up hands it to the pagination window.
    struct Capture : bookimage::IPageHandOver {
        void CaptureBookImagePages(bool batch) override { bookimage::CaptureBookImagePages(batch); }
    } capture;
};

// The picture of an image stream has more than one colour.
bool PictureShowsSomething(const lrfread::Object& stream, const std::string& folder) {
    // The same file is written again for each stream. Writing takes the program's form of the path
    // and loading takes the file system's, hence the conversion on one side only.
    const std::string path = folder + "/stream.png";
    core::WriteWholeFile(core::FromFsPath(path),
                         std::string(stream.StreamData.begin(), stream.StreamData.end()));
    imaging::Picture p;
    // A page captured before anything was drawn would have a single colour. Data that cannot be
    // loaded as a picture gives false as well.
    return p.LoadBitmap(path) && p.NumberOfColorsUsed() > 1;
}

TEST_F(KavoCapture, ThreePagesMakeAnLrfOfTheCoverAndThreePicturePages) {
    WritePages();
    // A cover picture of the book.
    imaging::Picture cover;
    ASSERT_TRUE(cover.Create(300, 400, {200, 30, 30}));
    // The white line gives the cover a second colour; its stream has to pass the same test of more
    // than one colour as the pages.
    for (int x = 0; x < 300; ++x) cover.SetPixel(x, 200, {255, 255, 255});
    const std::string coverPath = core::JoinPath(core::Core().ProgramFolder, "cover.png");
    ASSERT_TRUE(cover.Save(core::ToFsPath(coverPath), "PNG"));
    BookImage().BookImageCoverPicture = coverPath;
    const std::string out = core::JoinPath(core::Core().ProgramFolder, "book.lrf");
    BookImage().BookImageOutputPath = out;
    // Set before the window opens: with a make running, the laid-out page goes to the capture and
    // not to the preview.
    BookImage().BookImgMaking = true;

    bookimage::BookImgPageF::Show(nullptr);
    // Both conditions are needed. Before the capture starts nothing may be busy yet, and once
    // pages are being counted the book is still unfinished until the busy flag falls.
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [] { return BookImage().CapturedPageCount > 0 && !BookImage().BookImageBusy; }, 120000));
    EXPECT_EQ(BookImage().CapturedPageCount, 3);
    EXPECT_EQ(bookimage::BookImgPageF::Current(), nullptr);

    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(out), book, error)) << error;
    // One page for the cover and one for each of the three text pages.
    EXPECT_EQ(book.OfType(lrfcommon::ObjPage).size(), 4u);
    const auto images = book.OfType(lrfcommon::ObjImage);
    ASSERT_EQ(images.size(), 4u);
    // Starts at 1 because image 0 is the cover, which need not have the page's size. The others
    // must fill the device page of 584 by 754.
    for (size_t i = 1; i < images.size(); ++i) {
        const lrfread::Tag* rect = images[i]->Find(lrfcommon::TagImageRect);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->U16(4), 584);
        EXPECT_EQ(rect->U16(6), 754);
    }
    const auto streams = book.OfType(lrfcommon::ObjImageStream);
    // The four streams are asserted, not just expected, since the lines below index up to
    // streams[3].
    ASSERT_EQ(streams.size(), 4u);
    const std::string folder = core::ToFsPath(core::Core().ProgramFolder);
    for (const lrfread::Object* s : streams)
        EXPECT_TRUE(PictureShowsSomething(*s, folder)) << "stream " << s->Id;
    // Each page its own picture, the last one too.
    EXPECT_NE(streams[1]->StreamData, streams[2]->StreamData);
    // The pages differ only in the page number printed in their paragraphs, so equal streams would
    // mean that one page was captured twice.
    EXPECT_NE(streams[2]->StreamData, streams[3]->StreamData);
}

// The person's answer to the question about the book there already, then a
// close of the window at once.
class ReplaceAndClose : public core::ScriptedMsgBox {
  public:
    void ShowModalBox(const core::MsgBoxRequest& request, const core::MsgBoxLayout& layout,
                      std::string& answer, int16_t& checkState) override {
        // The base class goes first: it records the message the test reads later, and whatever
        // answer it sets is then replaced by "yes".
        ScriptedMsgBox::ShowModalBox(request, layout, answer, checkState);
        answer = "yes";
        // The close is queued, not made here, so the question returns its answer first and the
        // close arrives when events are next handled.
        wxTheApp->CallAfter([] {
            // The window is looked up when the queued call runs, as it may be gone by then. The
            // close is not forced, so the window may refuse it and stop the make first, as with a
            // person's click.
            if (bookimage::BookImgF* w = bookimage::BookImgF::Current()) w->Close();
        });
    }
};

// A book made again under the name of the one there (the same title for the
// other Kavo model): the person says to replace it and closes the window at
// once. The make stops cleanly, the window goes, and the book made before
// stays: no half book under its name.
TEST_F(KavoCapture, ClosingTheWindowDuringAMakeAfterTheReplaceQuestionStopsIt) {
    core::CurrentBookFile() = core::JoinPath(core::Core().ProgramFolder, "book.html0");
    std::string body = "<HTML><BODY>";
    for (int p = 0; p < 60; ++p)
        body += "<DIV align=justify>&nbsp;&nbsp;Paragraph " + std::to_string(p) +
                " with words enough to fill a line or two of the page.</DIV>\r\n";
    core::WriteWholeFile(core::CurrentBookFile(), body + "</BODY></HTML>");
    bookimage::BookImgF* w = bookimage::BookImgF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    // Opening the dialog works out the output path from the book and the settings; the test takes
    // it from there to place the older book exactly where the make will write.
    const std::string out = BookImage().BookImageOutputPath;
    ASSERT_FALSE(out.empty());
    core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, out));
    // Any existing file brings up the question. The text is no real book, so the last check can
    // tell at once whether a byte of it was replaced.
    core::WriteWholeFile(out, "the book made before");
    // The program's own pagination and page windows.
    bookimage::PaginationWindowOpener pagination;
    bookimage::PageWindowsHandOver pages;
    bookimage::PaginationWindow().Use(&pagination);
    // Takes the place of the fixture's capture, so that the windows and the capture are joined as
    // in the program.
    bookimage::PageHandOver().Use(&pages);
    ReplaceAndClose box;
    core::SetMsgBoxHost(&box);
    wxCommandEvent click(wxEVT_BUTTON, w->MakeFileB->GetId());
    click.SetEventObject(w->MakeFileB);
    // ProcessEvent runs the button's handlers before it returns. Whatever they leave to later
    // events, the queued close included, runs in the pump below.
    w->MakeFileB->GetEventHandler()->ProcessEvent(click);
    // The three conditions are awaited together, because the window may vanish while the run
    // behind it is still winding down.
    const bool ended = webview::WebViewSurface::PumpUntil(
        [] {
            return bookimage::BookImgF::Current() == nullptr && !BookImage().BookImgMaking &&
                   !BookImage().BookImageBusy;
        },
        60000);
    // The box host and the pagination opener are withdrawn before the first ASSERT, which would
    // leave the test at once while they still pointed at local objects. The outcome was kept in
    // ended for that reason.
    core::SetMsgBoxHost(nullptr);
    bookimage::PaginationWindow().Use(nullptr);
    ASSERT_TRUE(ended) << "window " << (bookimage::BookImgF::Current() != nullptr) << " making "
                       << BookImage().BookImgMaking << " busy " << BookImage().BookImageBusy
                       << " boxes " << box.Messages.size();
    // Exactly one box: closing during the make must neither ask again nor report an error.
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("is there already"), std::string::npos);
    EXPECT_EQ(core::ReadWholeFile(out), "the book made before");
}

// "Part One / I / II / Part Two / I", a signature closing the text before a
// chapter: the made book's contents name every chapter, also one right below
// its part's heading.
TEST_F(KavoCapture, TheContentsOfAPageImageBookNameEveryChapter) {
    core::CurrentBookFile() = core::JoinPath(core::Core().ProgramFolder, "parts.html0");
    const auto text = [](int count) {
        std::string paragraphs;
        for (int p = 0; p < count; ++p)
            paragraphs +=
                "<DIV align=justify>&nbsp;&nbsp;Words of a paragraph that fill a line "
                "or two of the page, and more of them.</DIV>\r\n";
        return paragraphs;
    };
    // The kind becomes the id of the SPAN, which marks the heading's level: "subtitle" for Part
    // One, "title" for the others.
    const auto heading = [](const char* kind, const char* words) {
        return std::string("<SPAN id=") + kind + "><DIV align=center><B>" + words +
               "</B></DIV>\r\n</SPAN>\r\n";
    };
    const std::string signature = "<DIV align=right>Yours, A. B.</DIV>\r\n";
    // The reader's thumbnail of a book without a cover.
    imaging::Picture thumb;
    // A small picture is enough here; no cover is set, and the temporary folder starts without
    // this file.
    ASSERT_TRUE(thumb.Create(60, 80, {120, 120, 120}));
    core::MakeDirWithParents(core::Globals().VarnelToolsFolder);
    ASSERT_TRUE(thumb.Save(
        core::ToFsPath(core::JoinPath(core::Globals().VarnelToolsFolder, "VarnelImgTumb.gif")),
        "GIF"));
    core::WriteWholeFile(core::CurrentBookFile(),
                         "<HTML><BODY>" + heading("subtitle", "Part One") + heading("title", "I") +
                             text(14) + signature + heading("title", "II") + text(14) + signature +
                             heading("title", "Part Two") + heading("title", "I") + text(6) +
                             "</BODY></HTML>");
    bookimage::BookImgF* w = bookimage::BookImgF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    const std::string out = BookImage().BookImageOutputPath;
    ASSERT_FALSE(out.empty());
    bookimage::PaginationWindowOpener pagination;
    bookimage::PageWindowsHandOver pages;
    bookimage::PaginationWindow().Use(&pagination);
    bookimage::PageHandOver().Use(&pages);
    wxCommandEvent click(wxEVT_BUTTON, w->MakeFileB->GetId());
    click.SetEventObject(w->MakeFileB);
    w->MakeFileB->GetEventHandler()->ProcessEvent(click);
    // The file alone is not proof of a finished book, as it may appear while the run is still
    // going on; both flags must be down too.
    const bool made = webview::WebViewSurface::PumpUntil(
        [&] {
            return core::FileExists(out) && !BookImage().BookImgMaking &&
                   !BookImage().BookImageBusy;
        },
        120000);
    bookimage::PaginationWindow().Use(nullptr);
    w->Close(true);
    ASSERT_TRUE(made);
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(out), book, error)) << error;
    // The contents are an object of their own, found by the id in the book's header.
    const lrfread::Object* toc = book.Find(book.Head.ContentsId);
    ASSERT_NE(toc, nullptr);
    std::vector<lrfread::ContentsEntry> entries;
    ASSERT_TRUE(lrfread::DecodeContents(toc->StreamData, entries, error)) << error;
    std::vector<std::string> labels;
    for (const lrfread::ContentsEntry& e : entries) labels.push_back(lrfread::Utf16ToUtf8(e.Label));
    // Counts the labels that hold the chapter as a whole word, each label once. The spaces put
    // around both keep numerals apart: " II " does not contain " I ", while "Part Two I" padded to
    // " Part Two I " does.
    const auto named = [&](const std::string& chapter) {
        size_t n = 0;
        for (const std::string& label : labels) {
            const std::string padded = " " + label + " ";
            n += padded.find(" " + chapter + " ") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    // The labels in one line, printed when a count is wrong.
    std::string shown;
    for (const std::string& label : labels) shown += "[" + label + "] ";
    EXPECT_EQ(named("I"), 2u) << shown;
    EXPECT_EQ(named("II"), 1u) << shown;
}

}  // namespace

/*
 * Tests of the page capture run share this harness, which swaps the steps the run calls for
 * lambdas that store their arguments or count calls in members. SetUp installs the lambdas, a test
 * then calls Lay to paginate a body and starts the capture, and afterwards compares the members
 * with what it expects. The lambdas capture the fixture itself, so TearDown resets the steps
 * before the fixture goes away. A test may replace a single step after SetUp and before the run.
 */
#pragma once
// A page document laid out on the headless surface (318 x 448 view, 8-pixel
// characters, 20-pixel lines) as the pagination window lays it out, a page
// camera that draws each page in a grey of its number, an image component
// that records what it is asked to do, and recording packers.
#include <string>
#include <vector>

#include "BookImageFixture.h"
#include "bookimage/PageCapture.h"
#include "bookimage/Pagination.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/imaging/Imaging.h"

namespace bookimagetest {

// Records every call; a save writes a small file unless told not to.
class RecordingImager : public bookimage::PageImager {
  public:
    explicit RecordingImager(std::vector<std::string>& log, bool writes)
        : log_(log), writes_(writes) {}
    bool LoadBitmap(const std::string& path) override {
        log_.push_back("load " + core::FileOperation(core::FaFileName, path));
        return true;
    }
    bool Equalize() override { return Add("equalize"); }
    bool Negative() override { return Add("negative"); }
    bool ChangeColorDepth(int count, int second, int grey) override {
        return Add("depth " + std::to_string(count) + "," + std::to_string(second) + "," +
                   std::to_string(grey));
    }
    bool Rotate(double angle, uint32_t background) override {
        return Add("rotate " + std::to_string(static_cast<int>(angle)) + " " +
                   std::to_string(background));
    }
    void SetSaveFormat(int code) override { Add("format " + std::to_string(code)); }
    // The call is logged even when nothing is written. With writes_ false it returns false and
    // leaves no file, which imitates a picture that never appears.
    bool SaveBitmap(const std::string& path) override {
        Add("save " + core::FileOperation(core::FaFileName, path));
        // The content is not a real image, so tests using this imager can check that a picture
        // exists but not its pixels.
        if (writes_) core::WriteWholeFile(path, "png");
        return writes_;
    }

  private:
    bool Add(const std::string& what) {
        log_.push_back(what);
        return true;
    }
    // A reference to the fixture's log: imagers made one after another append to the same list,
    // and the list must outlive them.
    std::vector<std::string>& log_;
    bool writes_;
};

class CaptureTest : public BookImageTest {
  protected:
    // The base class goes first, because the output path below is built from the program folder.
    // The steps are reset before they are replaced, so the ones not replaced here keep their
    // defaults.
    void SetUp() override {
        BookImageTest::SetUp();
        bookimage::ResetCaptureSteps();
        doc.SetSurface(&surface);
        auto& h = bookimage::CaptureSteps();
        // Page 1 is grey 10 and page 3 is grey 30. The value is cut to a byte, so page 26 would
        // give 260 - 256 = 4 and greys stop being ordered by page.
        h.TakePage = [this](imaging::Picture& page) {
            const auto grey = static_cast<uint8_t>(bookimage::BookImage().CurrentCapturePage * 10);
            ++taken;
            return page.Create(318, 448, {grey, grey, grey});
        };
        h.MakeImager = [this] {
            // The flag is copied when the imager is made, so a test has to change imagerWrites
            // before the run starts.
            return std::make_unique<RecordingImager>(imagerLog, imagerWrites);
        };
        h.ShowResult = [this](bool made) { results.push_back(made); };
        h.UnloadPageWindow = [this] { ++pageWindowUnloads; };
        h.UnloadAllWindows = [this] { ++allWindowUnloads; };
        h.MakeImageBookLrf = [this](lrf::PageImageBook& b, const std::string&, std::string& pages,
                                    std::string& objects) {
            lrfBook = b;
            lrfPages = pages;
            lrfObjects = objects;
            ++packs;
            return true;
        };
        h.MakeRbFile = [this](const std::vector<std::string>& list, const rocket::PageImageBook&) {
            rbList = list;
            ++packs;
            return true;
        };
        h.MakeImpFile = [this](const devwriters::BookImgImpRequest& r) {
            impRequest = r;
            ++packs;
            core::WriteWholeFile(r.Window.OutputPath, "imp");
            return devwriters::BookImgImpResult{r.Window.OutputPath, "Processing Successful"};
        };
        // Counts the pack and reports success in one expression, as the incremented count is above
        // zero.
        h.MakeHiebook = [this](const bookimage::HiebookImageRequest&) { return ++packs > 0; };
        // The state of a book in progress. Tests check that a finished run clears these fields,
        // which proves something only if they are set here.
        bookimage::BookImage().BookImgMaking = true;
        bookimage::BookImage().BookImageOutputPath =
            core::JoinPath(core::Core().ProgramFolder, "book.out");
    }
    void TearDown() override {
        doc.SetSurface(nullptr);
        bookimage::ResetCaptureSteps();
        BookImageTest::TearDown();
    }
    // Loads the page and finds the first page's end, as the window's load does.
    void Lay(const std::string& body) {
        bookimage::BookImgControls dialog = bookimage::MakeBookImgControls();
        dialog.PgWidthB = "318";
        dialog.PgHeightB = "448";
        dialog.RotateAngle = "0";
        bookimage::SetUpPageView(dialog);
        // The fileend mark closes the text. The image below it is taller than the 448-pixel view,
        // so the document goes on well past the last line.
        doc.Load("<HTML><HEAD><META charset=windows-1251></HEAD><BODY>" + body +
                 "<SPAN id=fileend></SPAN><DIV><IMG width=1 height=1800></DIV></BODY></HTML>");
        // MakeBotScr takes no document argument, so the shared state must point at this one before
        // it is called.
        bookimage::BookImage().Pages.BookImgFileDoc = &doc;
        doc.Body()->SetScrollTop(0);
        bookimage::MeasurePageView(doc);
        bookimage::CollectPageBreakMarks(doc);
        bookimage::MakeBotScr(false);
    }
    // Lines of short text, one DIV each.
    static std::string Lines(int count) {
        std::string body;
        for (int i = 1; i <= count; ++i) body += "<DIV>line " + std::to_string(i) + "</DIV>";
        return body;
    }
    std::string TmpOut(const std::string& name) const {
        return core::Globals().TmpOutFolder + "\\" + name;
    }

    // Declared before doc, which holds a pointer to it, so the surface is destroyed after the
    // document.
    html::HeadlessSurface surface{{318, 448, 8, 20, 10, 32, 32}};
    html::Document doc;
    std::vector<std::string> imagerLog;
    bool imagerWrites = true;
    int taken = 0, packs = 0, pageWindowUnloads = 0, allWindowUnloads = 0;
    std::vector<bool> results;
    lrf::PageImageBook lrfBook;
    std::string lrfPages, lrfObjects;
    std::vector<std::string> rbList;
    devwriters::BookImgImpRequest impRequest;
};

}  // namespace bookimagetest

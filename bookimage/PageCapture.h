#pragma once
// The capture run of a page-image book: once the pagination window shows the
// first page, every page is taken from the page view, processed (equalise,
// invert, colour depth, rotation) and saved as a numbered PNG in TmpOut;
// pages that hold links are cut into plain and clickable pieces. After the
// last page the pictures are packed for the device by the device's writer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bookimage/BookImageParameters.h"
#include "bookimage/HiebookImageBook.h"
#include "devwriters/ImpBuilderF.h"
#include "lrf/PageImageBook.h"
#include "rocket/RocketBook.h"

namespace imaging {
class Picture;
}

namespace bookimage {

// The image component of one run: the page and piece pictures go through it
// from the raw capture file to their PNG. Paths are program paths.
class PageImager {
  public:
    virtual ~PageImager() = default;
    virtual bool LoadBitmap(const std::string& path) = 0;
    virtual bool Equalize() = 0;
    virtual bool Negative() = 0;
    virtual bool ChangeColorDepth(int count, int second, int grey) = 0;
    virtual bool Rotate(double angle, uint32_t background) = 0;
    virtual void SetSaveFormat(int code) = 0;
    virtual bool SaveBitmap(const std::string& path) = 0;
};
// The one over the program's picture layer.
std::unique_ptr<PageImager> MakePictureImager();

// What the run needs of the windows and of the writers. The windows set their
// parts when they open; the writers default to the program's own.
struct CaptureHooks {
    // The page view's client area as it shows now (view pixels).
    std::function<bool(imaging::Picture& page)> TakePage;
    std::function<std::unique_ptr<PageImager>()> MakeImager = MakePictureImager;
    // The Book Image dialog's controls as they show now.
    std::function<BookImgControls()> DialogControls;
    // The pagination window's progress line.
    std::function<void(const std::string&)> ShowPageProgress;
    // The batch window's progress (percent text and bar).
    std::function<void(const std::string& text, int percent)> ShowBatchProgress;
    std::function<void()> UnloadPageWindow;
    // Cancel: the pagination, preview and dialog windows go.
    std::function<void()> UnloadAllWindows;
    // The dialog's result label: made or not.
    std::function<void(bool made)> ShowResult;

    std::function<bool(lrf::PageImageBook&, const std::string& cover, std::string& pages,
                       std::string& objects)>
        MakeImageBookLrf = lrf::MakeImageBookLrf;
    std::function<bool(const std::vector<std::string>&, const rocket::PageImageBook&)> MakeRbFile =
        rocket::MakeRbFileWithFc_BookImg;
    std::function<devwriters::BookImgImpResult(const devwriters::BookImgImpRequest&)> MakeImpFile =
        devwriters::BookImgMakeImpFile;
    std::function<bool(const HiebookImageRequest&)> MakeHiebook = MakeHiebookImageBook;

    // Milliseconds of a steady clock; the waits for picture files use it.
    std::function<int64_t()> NowMs;
    // How long a picture file may take to appear.
    int32_t PictureWaitMs = 10000;
};
CaptureHooks& CaptureSteps();
void ResetCaptureSteps();

// The device family of a device list text.
std::string DeviceFamilyOf(const std::string& device);
// Says that the device's books cannot be made here when the program that
// packs them is missing (the IMP publisher, the Hiebook builder), so that a
// make is refused before any page is laid out or captured; true when it said
// so.
bool RefuseBookWithoutPacker(const std::string& device);

// Waits, processing window messages, until the file exists; false when it
// did not come within the limit or a stop was requested meanwhile.
bool WaitForPictureFile(const std::string& path);

// The whole run, page after page; `batch` when the multi-book batch runs it.
void CaptureBookImagePages(bool batch);

}  // namespace bookimage

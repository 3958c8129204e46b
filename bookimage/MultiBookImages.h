#pragma once
// The multi-book batch: a page-image book of every listed book for the
// device of the Book Image dialog, one after another, with a log file.
#include <cstdint>
#include <string>
#include <vector>

#include "bookimage/BookImageParameters.h"

namespace bookimage {

// The batch window as the batch drives it.
class BookImageBatchWindow {
  public:
    virtual ~BookImageBatchWindow() = default;
    virtual std::vector<std::string> BookPaths() const = 0;
    virtual void EnableCommands(bool enabled) = 0;
    virtual void ShowCurrentBook(int index) = 0;
    virtual void SetOverallProgress(int done, int total) = 0;
    virtual void SetBookProgress(int percent) = 0;
    virtual void SetCounts(int made, int failed) = 0;
    // The device whose books the run makes, as it starts.
    virtual void ShowRunDevice(const std::string& /*device*/) {}
    // Asked before each book after the first: true ends the run there.
    virtual bool StopRequested() const { return false; }
};

// A book that brings no page loaded and no page taken for this long is
// ended as failed.
inline constexpr int64_t BatchBookStallMs = 120000;

// The header of the book unpacked: title, author, genre.
struct BatchBookNames {
    std::string Title, Author, Genre;
};
// The output path of a book of the batch from its header; the header's
// texts as logged. False (and no path) when every free name is taken.
bool MakeMultiBookImageName(const std::string& extension, BatchBookNames& names,
                            std::string& outputPath);

void MakeMultiBookImages(BookImageBatchWindow& window);
// The Book Image dialog's controls when it is open, else the ones it would
// open with (the stored options).
BookImgControls BatchDialogControls();
// Returns when the capture of the book being made is over, or when it
// stalled (nothing loaded and no page taken for the limit) and was ended.
void WaitForBatchBook();

}  // namespace bookimage

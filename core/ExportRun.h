#pragma once
// One device export at a time. The book writers share program-wide state and
// the work folder TmpOut, and the tool runner pumps window messages while an
// outside compiler runs; a second make, or an export window cleaning TmpOut as
// it opens or closes, would otherwise start in the middle of the first.
#include <string>

namespace core {

// True while any device export makes a book.
bool ExportRunning();

// Takes the export flag for its lifetime when it was free; Held() says whether
// it did. A make that finds it taken does nothing.
class ExportRun {
  public:
    ExportRun();
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;
    bool Held() const { return held_; }

  private:
    bool held_ = false;
};

// A made book counts only when the tool's output `made` is a file that is not
// empty and its copy (or move) to `outputPath` succeeded. An old book at the
// output path is replaced safely and survives any failure. Program paths.
bool PlaceMadeBook(const std::string& made, const std::string& outputPath, bool move);

}  // namespace core

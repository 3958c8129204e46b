#include "core/ExportRun.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"

namespace core {

bool ExportRunning() {
    return Core().ExportRunning;
}

ExportRun::ExportRun() {
    if (Core().ExportRunning) return;
    Core().ExportRunning = true;
    Core().ExportLeftOutPictures.clear();
    held_ = true;
}

ExportRun::~ExportRun() {
    if (held_) Core().ExportRunning = false;
}

namespace {

// The size of a regular file, 0 for anything else.
uintmax_t FileBytes(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path fs = ToFsPath(path);
    if (!std::filesystem::is_regular_file(fs, ec)) return 0;
    const uintmax_t size = std::filesystem::file_size(fs, ec);
    return ec ? 0 : size;
}

}  // namespace

bool PlaceMadeBook(const std::string& made, const std::string& outputPath, bool move) {
    const uintmax_t size = FileBytes(made);
    if (outputPath.empty() || size == 0) return false;
    if (IsSameFile(made, outputPath)) return true;
    // The copy goes to a temporary file beside the target and is renamed over
    // it, so the old book stays until the new one is complete.
    if (!CopyFileReported(made, outputPath) || FileBytes(outputPath) != size) return false;
    if (move) FileOperation(FaDeleteFiles, made);
    return true;
}

}  // namespace core

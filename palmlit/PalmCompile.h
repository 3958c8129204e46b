#pragma once
// What the eReader and PalmDOC routes share around their outside compiler:
// the work folder TmpOut emptied, the tool copied into it and run there, the
// real title put over the placeholder (or the book name into the name field)
// of the made file, the book placed at the output path and announced.
#include <cstddef>
#include <string>

namespace palmlit {

// How one make ended, for the window's result label.
struct PalmMakeResult {
    bool Made = false;
    std::string OutputPath;
    // The result label's caption when the route failed ("" : unchanged).
    std::string FailedLabel = {};
};

std::string PalmWorkFile(const std::string& name);
// TmpOut deleted with everything in it and made again.
void ResetPalmWorkFolder();
void RemovePalmWorkFolder();
// Copies the program folder's tool (its Windows name, or the name without
// ".exe") into TmpOut under its own name; false when it is missing.
bool CopyPalmTool(const std::string& name);

// TmpOut is the current folder for the object's lifetime; the program folder
// is current again afterwards.
class PalmToolFolder {
  public:
    PalmToolFolder();
    ~PalmToolFolder();
    PalmToolFolder(const PalmToolFolder&) = delete;
    PalmToolFolder& operator=(const PalmToolFolder&) = delete;
};

// The first `count` occurrences of the placeholder in the file become the
// title (the same length, byte for byte); false when the file is missing or
// empty.
bool PutTitleOverPlaceholder(const std::string& made, const std::string& placeholder,
                             const std::string& title, size_t count);

// The database's name field (its first 32 bytes) becomes the name, cut to
// fit with its closing zero (a file too short for it stays as it is); false
// when the file is missing or empty.
bool PutPalmDatabaseName(const std::string& made, const std::string& name);

// The made file copied to the output path (its folder made when missing),
// the sound played; false when the book did not arrive whole.
bool DeliverPalmBook(const std::string& made, const std::string& outputPath);

}  // namespace palmlit

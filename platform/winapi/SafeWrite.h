#pragma once
// The one way the suite replaces a file: the bytes go to a temporary file
// beside it, which is then renamed over the old one, so that a failed write
// never loses the previous file nor leaves half a file under its name.
#include <string>
#include <string_view>

namespace winapi {

// Replaces the file at a file-system path with `bytes` (after `prefix`, when
// given). False when anything failed; the old file is then as it was and no
// temporary file is left. A folder at the path is never replaced.
bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix = {});

// The same for a file written piece by piece, so that a book-sized file need
// not be held whole: the pieces go to the temporary file, and Commit renames
// it over the old file. Without a successful Commit the old file stays as it
// was and the temporary file is removed.
class FileReplacement {
  public:
    explicit FileReplacement(std::string fsPath);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once anything has failed; later pieces are then not written.
    bool Write(std::string_view bytes);
    bool Commit();

  private:
    std::string path_, temporary_;
    int fd_ = -1;
    bool ok_ = false;
};

}  // namespace winapi

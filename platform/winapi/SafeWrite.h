#pragma once
// The one way the suite replaces a file: the bytes go to a temporary file
// beside it, which is flushed to the disk and then renamed over the old one,
// so that a failed write or a crash never loses the previous file nor leaves
// half a file under its name.
#include <string>
#include <string_view>

namespace winapi {

// Replaces the file at a file-system path with `bytes` (after `prefix`, when
// given); the new file and its folder are flushed to the disk when it takes
// the place of an old one. False when anything failed; the old file is then
// as it was and no temporary file is left. A folder at the path is never
// replaced.
bool ReplaceFile(const std::string& fsPath, std::string_view bytes, std::string_view prefix = {});

// The same for a file written piece by piece, so that a book-sized file need
// not be held whole: the pieces go to the temporary file, and Commit flushes
// and renames it as ReplaceFile does. Without a successful Commit the old
// file stays as it was and the temporary file is removed.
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
    bool replaces_ = false;
};

// Flushes a written file (open for writing) and then the folder that names
// it; false, with the failure noted, when the disk refused.
bool FlushFile(int fd);
bool FlushFolderOf(const std::string& fsPath);

// Why the last failed write of this thread failed (an errno value), 0 when
// none failed since ClearWriteFailure. The writers deep inside an import or
// a save note it, so that the command can tell the user why it failed.
int LastWriteFailure();
void ClearWriteFailure();
void NoteWriteFailure(int error);
// True for the errors of a disk (or a file-size limit) with no room left.
bool IsDiskFullError(int error);

}  // namespace winapi

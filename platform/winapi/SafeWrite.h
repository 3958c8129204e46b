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

#pragma once
// Zip archives over minizip: unpacking every entry with its folders (the
// encrypted ones, traditional or AES, through libarchive with the password),
// and a one-file archive at maximum compression. Paths are file-system paths.
#include <cstdint>
#include <string>

#include "platform/archive/ArchiveNames.h"

namespace archives {

// Supplies passwords for encrypted entries; an empty answer gives none.
// `lastWasWrong`: the password given before did not open the entry.
class IPasswordSource {
  public:
    virtual ~IPasswordSource() = default;
    virtual std::string AskPassword(bool lastWasWrong) = 0;
};

struct ZipUnpackRequest {
    std::string ArchivePath;
    std::string TargetFolder;
    // The most bytes all entries together may write.
    uint64_t SizeCap = 0;
    IPasswordSource* Passwords = nullptr;
    // The most bytes one entry may write (the book limit); 0 for no limit.
    uint64_t EntryCap = 0;
    // Where the entries that were left out are told, when given.
    LeftOutEntries* LeftOut = nullptr;
};

enum class ZipUnpackResult { Done, Unreadable, SizeCapPassed, EntryCapPassed };

// Existing files are overwritten. Entries whose names would leave the target
// folder, that cannot be written or opened are left out (and told, except
// those the user gave no password for). Past either cap the
// file being written is removed and the unpacking stops.
ZipUnpackResult UnpackZip(const ZipUnpackRequest& request);

// Replaces `zipPath` by an archive that holds `sourcePath` without its folder.
// True when the zip file exists afterwards.
bool ZipOneFile(const std::string& sourcePath, const std::string& zipPath);

}  // namespace archives

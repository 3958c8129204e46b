#pragma once
// Rar archives read through libarchive, shaped as the calls of a rar
// extraction library: each call answers 0 or one of the library's error codes.
#include <cstdint>
#include <string>
#include <vector>

struct archive;
struct archive_entry;

namespace archives {

// The error codes of the rar extraction calls.
enum RarCode : int {
    RarOk = 0,
    RarEndArchive = 10,
    RarNoMemory = 11,
    RarBadData = 12,
    RarBadArchive = 13,
    RarUnknownFormat = 14,
    RarOpenError = 15,
    RarCreateError = 16,
    RarCloseError = 17,
    RarReadError = 18,
    RarWriteError = 19,
    RarMissingPassword = 22,
    // The suite's own answers: an entry or the whole unpacking passed its cap;
    // the file being written is removed.
    RarEntryCapPassed = 100,
    RarSizeCapPassed = 101,
};

class RarReader {
  public:
    RarReader() = default;
    RarReader(const RarReader&) = delete;
    RarReader& operator=(const RarReader&) = delete;
    ~RarReader();

    // File-system path; 0 when the archive opened.
    int Open(const std::string& path);
    // 0 with the stored name of the next entry, 10 at the end, 12 for a broken
    // header.
    int ReadHeader(std::string& name);
    // Tests the current entry (empty destination) or extracts it to the
    // destination file (file-system path).
    int ProcessFile(const std::string& destination);
    void SetPassword(const std::string& password);
    // The most bytes one entry and all entries together may write (0: no
    // limit), so that a small hostile archive cannot fill the disk.
    void SetSizeCaps(uint64_t entryCap, uint64_t totalCap);
    void Close();

  private:
    int Extract(const std::string& destination);
    int Test();
    // The answer for the data just read: bad data when its checksum is not
    // the one the header stores (the reader checks packed entries only).
    int DataCheck() const;
    // The cap answer once `entryBytes` of the current entry are written.
    int CapCheck(uint64_t entryBytes) const;

    // The file checksums of the headers in order (old-style archives only),
    // the current entry's index and the checksum of the data read so far.
    std::vector<uint32_t> fileCrcs_;
    size_t entryIndex_ = 0;
    uint32_t dataCrc_ = 0;
    uint64_t entryCap_ = 0, totalCap_ = 0, written_ = 0;

    ::archive* Reader = nullptr;
    ::archive_entry* Entry = nullptr;
};

}  // namespace archives

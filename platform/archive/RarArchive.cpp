/*
 * Reads rar archives entry by entry through libarchive. Opening an archive also walks its raw
 * blocks to collect the checksums of old-style headers, which are later looked up by the entry's
 * index. After that each header is read in turn, and its entry may be tested, extracted or passed
 * over. Testing and extracting both build a CRC over the unpacked data and end in the same
 * comparison, so the index has to move in step with the headers.
 */
#include "platform/archive/RarArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/archive/ArchiveNames.h"

namespace archives {

namespace {

// A data error of the reader: a checksum mismatch is the library's bad data.
int DataErrorCode(struct archive* reader) {
    // The message text decides: one that mentions "CRC" means bad data, any other, or none at all,
    // a read error.
    const char* text = archive_error_string(reader);
    return text && std::strstr(text, "CRC") ? RarBadData : RarReadError;
}

// Little-endian: the last byte is taken first and shifted up, so the bytes 34 12 give 0x1234. The
// caller keeps at + bytes within b.
uint32_t ReadLe(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Walks the blocks of an old-style archive (after its 7-byte marker) and
// collects the file checksums; every size is checked against the file.
std::vector<uint32_t> FileCrcs(const std::string& path) {
    std::vector<uint32_t> crcs;
    std::ifstream in(path, std::ios::binary);
    std::string head(7 + 13, '\0');
    in.read(head.data(), 7);
    // The explicit length keeps the final zero byte in the comparison. Any other start gives an
    // empty list, and DataCheck then has nothing to compare.
    if (head.compare(0, 7, std::string("Rar!\x1a\x07\x00", 7)) != 0) return crcs;
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    uint64_t pos = 7;
    while (!ec && pos + 7 <= size) {
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(head.data(), 7 + 13);
        const std::streamsize got = in.gcount();
        // A read cut short by the end of the file sets the fail bit, and the next seekg would then
        // fail.
        in.clear();
        const uint32_t type = ReadLe(head, 2, 1), flags = ReadLe(head, 3, 2),
                       headSize = ReadLe(head, 5, 2);
        // A size below 7 does not cover the fields just read, and 0 could hold pos in place for
        // ever.
        if (headSize < 7 || type == 0x7b) break;
        uint64_t added = 0;
        // After a short read the rest of head still holds older bytes, so a field counts only if
        // got reaches its end: bytes 7 to 10 need 11.
        if ((flags & 0x8000) && got >= 11) added = ReadLe(head, 7, 4);
        if (type == 0x74 && got >= 20) crcs.push_back(ReadLe(head, 16, 4));
        pos += headSize + added;
    }
    return crcs;
}

}  // namespace

RarReader::~RarReader() {
    Close();
}

int RarReader::Open(const std::string& path) {
    Close();
    std::ifstream in(path, std::ios::binary);
    if (!in) return RarOpenError;
    char head[7] = {};
    in.read(head, sizeof head);
    // Six bytes are compared, not seven, so that archives of both styles pass.
    if (in.gcount() < 7 || std::memcmp(head, "Rar!\x1a\x07", 6) != 0) return RarBadArchive;
    Reader = archive_read_new();
    if (!Reader) return RarNoMemory;
    archive_read_support_format_rar(Reader);
    archive_read_support_format_rar5(Reader);
    if (archive_read_open_filename(Reader, path.c_str(), 64 * 1024) != ARCHIVE_OK) {
        Close();
        return RarBadArchive;
    }
    fileCrcs_ = FileCrcs(path);
    entryIndex_ = 0;
    return RarOk;
}

int RarReader::ReadHeader(std::string& name) {
    name.clear();
    if (!Reader) return RarBadData;
    // Entry is null before the first header, so the first entry has index 0. Entries passed over
    // without ProcessFile are counted too.
    if (Entry) ++entryIndex_;
    dataCrc_ = 0;
    const int r = archive_read_next_header(Reader, &Entry);
    if (r == ARCHIVE_EOF) return RarEndArchive;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return RarBadData;
    const char* stored = archive_entry_pathname(Entry);
    name = stored ? stored : "";
    return RarOk;
}

int RarReader::ProcessFile(const std::string& destination) {
    if (!Reader || !Entry) return RarBadData;
    if (archive_entry_is_encrypted(Entry)) return RarMissingPassword;
    return destination.empty() ? Test() : Extract(destination);
}

int RarReader::Test() {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    int r;
    while ((r = archive_read_data_block(Reader, &block, &size, &offset)) == ARCHIVE_OK)
        dataCrc_ = static_cast<uint32_t>(
            crc32(dataCrc_, static_cast<const Bytef*>(block), static_cast<uInt>(size)));
    return r == ARCHIVE_EOF ? DataCheck() : DataErrorCode(Reader);
}

int RarReader::Extract(const std::string& destination) {
    std::error_code ec;
    if (archive_entry_filetype(Entry) == AE_IFDIR) {
        std::filesystem::create_directories(destination, ec);
        return std::filesystem::is_directory(destination, ec) ? RarOk : RarCreateError;
    }
    if (!MakeParentFolders(destination)) return RarCreateError;
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return RarCreateError;
    std::vector<char> buffer(64 * 1024);
    la_ssize_t n;
    uint64_t entryBytes = 0;
    while ((n = archive_read_data(Reader, buffer.data(), buffer.size())) > 0) {
        dataCrc_ = static_cast<uint32_t>(
            crc32(dataCrc_, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n)));
        entryBytes += static_cast<uint64_t>(n);
        written_ += static_cast<uint64_t>(n);
        // The block is counted and checked before it is written. With an entry cap of 2000, a
        // first block of 3000 bytes is refused and the file removed.
        if (const int capped = CapCheck(entryBytes); capped != RarOk) {
            out.close();
            std::filesystem::remove(destination, ec);
            return capped;
        }
        out.write(buffer.data(), n);
        if (!out) return RarWriteError;
    }
    if (n < 0) {
        out.close();
        std::filesystem::remove(destination, ec);
        return DataErrorCode(Reader);
    }
    out.close();
    // Closing flushes what is still buffered, so a failed write may show only here.
    if (!out) return RarCloseError;
    const int check = DataCheck();
    if (check != RarOk) std::filesystem::remove(destination, ec);
    return check;
}

int RarReader::DataCheck() const {
    if (entryIndex_ >= fileCrcs_.size()) return RarOk;
    return fileCrcs_[entryIndex_] == dataCrc_ ? RarOk : RarBadData;
}

int RarReader::CapCheck(uint64_t entryBytes) const {
    // The total goes first, so a block that passes both caps answers RarSizeCapPassed. Reaching a
    // cap exactly is allowed.
    if (totalCap_ != 0 && written_ > totalCap_) return RarSizeCapPassed;
    if (entryCap_ != 0 && entryBytes > entryCap_) return RarEntryCapPassed;
    return RarOk;
}

void RarReader::SetSizeCaps(uint64_t entryCap, uint64_t totalCap) {
    entryCap_ = entryCap;
    totalCap_ = totalCap;
}

void RarReader::SetPassword(const std::string& password) {
    if (Reader && !password.empty()) archive_read_add_passphrase(Reader, password.c_str());
}

// The reader owns the entry, so freeing the reader is enough. The written total restarts at 0 for
// the next archive, while the caps stay as set.
void RarReader::Close() {
    if (Reader) archive_read_free(Reader);
    Reader = nullptr;
    Entry = nullptr;
    fileCrcs_.clear();
    entryIndex_ = 0;
    written_ = 0;
}

}  // namespace archives

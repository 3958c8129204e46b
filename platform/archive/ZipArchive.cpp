#include "platform/archive/ZipArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/archive/ArchiveNames.h"

namespace archives {

namespace {

// Bits of an entry's general-purpose flags.
constexpr unsigned long EncryptedFlag = 0x0001;
constexpr unsigned long Utf8NameFlag = 0x0800;

enum class EntryOutcome {
    Written,
    Skipped,
    UnsafeName,
    Damaged,
    NoPassword,
    Declined,  // the user gave no password: not told again
    BadPassword,
    SizeCapPassed,
    EntryCapPassed
};

struct UnpackRun {
    const ZipUnpackRequest& Request;
    unzFile Zip = nullptr;
    uint64_t Written = 0;
    uint64_t EntryWritten = 0;
    std::string Password;
    bool PasswordsStopped = false;
    // The place of the current entry in the archive, from 0.
    int Index = 0;
};

void RemoveFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

EntryOutcome CapPassed(const UnpackRun& run) {
    if (run.Written > run.Request.SizeCap) return EntryOutcome::SizeCapPassed;
    const uint64_t entryCap = run.Request.EntryCap;
    if (entryCap != 0 && run.EntryWritten > entryCap) return EntryOutcome::EntryCapPassed;
    return EntryOutcome::Written;
}

// Why an entry with this outcome was left out; null when it was not.
const char* LeftOutReason(EntryOutcome o) {
    switch (o) {
        case EntryOutcome::Skipped:
            return LeftOutNotWritten;
        case EntryOutcome::UnsafeName:
            return LeftOutUnsafeName;
        case EntryOutcome::Damaged:
            return LeftOutDamaged;
        case EntryOutcome::NoPassword:
            return LeftOutNoPassword;
        case EntryOutcome::EntryCapPassed:
            return LeftOutTooLarge;
        default:
            return nullptr;
    }
}

// Copies what `read` gives (bytes into the buffer, 0 at the end, below 0 on
// bad data) into `target` within the caps; a failed copy leaves no file.
template <class Read>
EntryOutcome CopyData(UnpackRun& run, const std::string& target, Read read) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return EntryOutcome::Skipped;
    run.EntryWritten = 0;
    std::vector<char> buffer(64 * 1024);
    EntryOutcome outcome = EntryOutcome::Written;
    for (;;) {
        const int64_t n = read(buffer);
        if (n < 0) outcome = EntryOutcome::BadPassword;
        if (n <= 0) break;
        run.Written += static_cast<uint64_t>(n);
        run.EntryWritten += static_cast<uint64_t>(n);
        outcome = CapPassed(run);
        if (outcome != EntryOutcome::Written) break;
        out.write(buffer.data(), static_cast<std::streamsize>(n));
    }
    out.close();
    if (outcome == EntryOutcome::Written && !out) outcome = EntryOutcome::Skipped;
    if (outcome != EntryOutcome::Written) RemoveFile(target);
    return outcome;
}

// Copies the open entry into `target`; the CRC is checked on close.
EntryOutcome CopyEntry(UnpackRun& run, const std::string& target) {
    const EntryOutcome o = CopyData(run, target, [&](std::vector<char>& buffer) -> int64_t {
        return unzReadCurrentFile(run.Zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    });
    if (o != EntryOutcome::Written) return o;
    if (unzCloseCurrentFile(run.Zip) == UNZ_CRCERROR) {
        RemoveFile(target);
        return EntryOutcome::BadPassword;
    }
    return EntryOutcome::Written;
}

EntryOutcome TryPlainEntry(UnpackRun& run, const std::string& target) {
    if (unzOpenCurrentFilePassword(run.Zip, nullptr) != UNZ_OK) return EntryOutcome::Skipped;
    const EntryOutcome o = CopyEntry(run, target);
    if (o != EntryOutcome::Written) unzCloseCurrentFile(run.Zip);
    return o;
}

// Copies the entry libarchive has open into `target`: the data is decrypted
// and, at its end, checked against its CRC (and, for AES, its code).
EntryOutcome CopyDecrypted(UnpackRun& run, archive* reader, const std::string& target) {
    return CopyData(run, target, [&](std::vector<char>& buffer) -> int64_t {
        return archive_read_data(reader, buffer.data(), buffer.size());
    });
}

// Reads the encrypted current entry with the password. minizip has no
// decryption; libarchive reads both the traditional and the AES kind. It is
// opened on the same archive, and the entry found by its place and name.
EntryOutcome TryEncryptedEntry(UnpackRun& run, const std::string& target, const std::string& name) {
    archive* reader = archive_read_new();
    if (!reader) return EntryOutcome::Skipped;
    archive_read_support_format_zip_seekable(reader);
    archive_read_add_passphrase(reader, run.Password.c_str());
    EntryOutcome o = EntryOutcome::Damaged;
    if (archive_read_open_filename(reader, run.Request.ArchivePath.c_str(), 64 * 1024) ==
        ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        for (int i = 0; archive_read_next_header(reader, &entry) == ARCHIVE_OK; ++i) {
            if (i < run.Index) continue;
            const char* stored = archive_entry_pathname(entry);
            if (i == run.Index && stored && name == stored) o = CopyDecrypted(run, reader, target);
            break;
        }
    }
    archive_read_free(reader);
    return o;
}
// An encrypted entry is tried with the last password, then with each new
// answer, until one fits or an empty answer ends all questions.
// A question after a password that did not fit says so.
EntryOutcome WriteEntry(UnpackRun& run, const std::string& target, const std::string& name,
                        bool encrypted) {
    if (!encrypted) {
        // A plain entry fails its reading or its check by damaged data.
        const EntryOutcome o = TryPlainEntry(run, target);
        return o == EntryOutcome::BadPassword ? EntryOutcome::Damaged : o;
    }
    bool tried = false;
    for (;;) {
        if (tried || run.Password.empty()) {
            if (run.PasswordsStopped) return EntryOutcome::Declined;
            if (!run.Request.Passwords) return EntryOutcome::NoPassword;
            run.Password = run.Request.Passwords->AskPassword(tried);
            if (run.Password.empty()) {
                run.PasswordsStopped = true;
                return EntryOutcome::Declined;
            }
        }
        tried = true;
        const EntryOutcome o = TryEncryptedEntry(run, target, name);
        if (o != EntryOutcome::BadPassword) return o;
    }
}

// The entry by its name as the file system writes it (`named`, UTF-8);
// `stored` is the name as the archive holds it.
EntryOutcome UnpackCurrent(UnpackRun& run, const unz_file_info64& info, const std::string& stored,
                           const std::string& named) {
    std::string relative;
    if (!SafeEntryPath(named, relative)) return EntryOutcome::UnsafeName;
    const std::string target = run.Request.TargetFolder + "/" + relative;
    if (!stored.empty() && (stored.back() == '/' || stored.back() == '\\')) {
        std::error_code ec;
        std::filesystem::create_directories(target, ec);
        return EntryOutcome::Written;
    }
    if (!MakeParentFolders(target)) return EntryOutcome::Skipped;
    return WriteEntry(run, target, stored, (info.flag & EncryptedFlag) != 0);
}

// Unpacks the current entry and tells why when it is left out.
EntryOutcome UnpackNamed(UnpackRun& run) {
    unz_file_info64 info{};
    char name[4096] = {};
    if (unzGetCurrentFileInfo64(run.Zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        return EntryOutcome::Skipped;
    const std::string named = ZipEntryNameAsUtf8(name, (info.flag & Utf8NameFlag) != 0);
    const EntryOutcome o = UnpackCurrent(run, info, name, named);
    const char* reason = LeftOutReason(o);
    if (reason && run.Request.LeftOut) run.Request.LeftOut->push_back({named, reason});
    return o;
}

}  // namespace

ZipUnpackResult UnpackZip(const ZipUnpackRequest& request) {
    UnpackRun run{request, nullptr, 0, 0, {}, false, 0};
    run.Zip = unzOpen64(request.ArchivePath.c_str());
    if (!run.Zip) return ZipUnpackResult::Unreadable;
    ZipUnpackResult result = ZipUnpackResult::Done;
    for (int r = unzGoToFirstFile(run.Zip); r == UNZ_OK;
         r = unzGoToNextFile(run.Zip), ++run.Index) {
        const EntryOutcome o = UnpackNamed(run);
        if (o == EntryOutcome::SizeCapPassed || o == EntryOutcome::EntryCapPassed) {
            result = o == EntryOutcome::SizeCapPassed ? ZipUnpackResult::SizeCapPassed
                                                      : ZipUnpackResult::EntryCapPassed;
            break;
        }
    }
    unzClose(run.Zip);
    return result;
}

namespace {

// The entry's date: the file's last change in local time (a zero date reads
// as 1980-01-00 in every archive lister).
tm_zip EntryDate(const std::string& sourcePath) {
    tm_zip date{};
    std::error_code ec;
    const auto changed = std::filesystem::last_write_time(sourcePath, ec);
    if (ec) return date;
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(changed)));
    std::tm local{};
    if (!localtime_r(&t, &local)) return date;
    date.tm_sec = static_cast<uInt>(local.tm_sec);
    date.tm_min = static_cast<uInt>(local.tm_min);
    date.tm_hour = static_cast<uInt>(local.tm_hour);
    date.tm_mday = static_cast<uInt>(local.tm_mday);
    date.tm_mon = static_cast<uInt>(local.tm_mon);
    date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return date;
}

bool AddFile(zipFile zip, const std::string& sourcePath) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) return false;
    const std::string name = std::filesystem::path(sourcePath).filename().string();
    zip_fileinfo info{};
    info.tmz_date = EntryDate(sourcePath);
    if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              9, 1) != ZIP_OK)
        return false;
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    while (ok && in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<unsigned>(in.gcount());
        if (n > 0) ok = zipWriteInFileInZip(zip, buffer.data(), n) == ZIP_OK;
    }
    return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

}  // namespace

bool ZipOneFile(const std::string& sourcePath, const std::string& zipPath) {
    std::error_code ec;
    std::filesystem::remove(zipPath, ec);
    const std::string temporary = zipPath + ".part";
    zipFile zip = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    const bool added = AddFile(zip, sourcePath);
    const bool closed = zipClose(zip, nullptr) == ZIP_OK;
    if (added && closed) std::filesystem::rename(temporary, zipPath, ec);
    if (!added || !closed || ec) std::filesystem::remove(temporary, ec);
    return std::filesystem::is_regular_file(zipPath, ec);
}

}  // namespace archives

#pragma once
// Writes small zip archives through minizip for the tests.
#include <minizip/zip.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace archives::testing {

struct ZipEntry {
    std::string Name;
    std::string Data;
    bool Stored = false;
    std::string Password = {};
};

inline bool WriteZip(const std::string& fsPath, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(fsPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        const char* password = e.Password.empty() ? nullptr : e.Password.c_str();
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(e.Data.data()),
                               static_cast<uInt>(e.Data.size()));
        ok = ok &&
             zipOpenNewFileInZip3_64(zip, e.Name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     e.Stored ? 0 : Z_DEFLATED, e.Stored ? 0 : 6, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, password, crc, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, e.Data.data(), static_cast<unsigned>(e.Data.size())) ==
                       ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace archives::testing

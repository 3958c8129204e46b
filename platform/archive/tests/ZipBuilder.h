#pragma once
// Writes small zip archives through minizip, or through the zip tool, for
// the tests. (The system's minizip marks entries with a password as
// encrypted but writes no real encryption: those are for the questions.)
#include <minizip/zip.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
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

// The same through the zip tool, entry by entry, each with its password
// (traditional encryption, as "zip -e" makes). The stored flag is not used.
inline bool ZipWithTheTool(const std::string& fsPath, const std::vector<ZipEntry>& entries) {
    namespace fs = std::filesystem;
    const fs::path work =
        fs::path(fsPath).parent_path() / (fs::path(fsPath).filename().string() + ".in");
    fs::create_directories(work);
    auto run = [&](std::vector<std::string> args) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            if (::chdir(work.c_str()) == 0) ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    };
    bool made = true;
    for (const ZipEntry& e : entries) {
        std::ofstream(work / e.Name, std::ios::binary) << e.Data;
        std::vector<std::string> args = {"zip", "-q"};
        if (!e.Password.empty()) args.insert(args.end(), {"-P", e.Password});
        args.insert(args.end(), {fs::absolute(fsPath).string(), e.Name});
        made = made && run(args);
    }
    fs::remove_all(work);
    return made;
}

}  // namespace archives::testing

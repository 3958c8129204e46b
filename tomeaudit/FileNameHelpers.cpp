/*
 * Takes paths and book file names apart and converts names between their disk, cell and display
 * forms. Program paths separate folders with "\" and file-system paths with "/", and both occur
 * here. A name from disk goes through NameText to become UTF-8 and then through CellTextOf to
 * become a cell; ShownCellText leads back from a cell to UTF-8.
 */
#include "tomeaudit/FileNameHelpers.h"

#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"
#include "textlib/CharsetDetection.h"

namespace tomeaudit {

namespace {

inline constexpr int32_t FixedDriveType = 3;

// The drive a path starts on: the root "\" (never a "\\" network name).
std::string RootOf(const std::string& path) {
    const std::string trimmed = core::TrimBlanks(path);
    if (trimmed.empty() || trimmed[0] != '\\' || (trimmed.size() > 1 && trimmed[1] == '\\'))
        return "";
    return "\\";
}

}  // namespace

bool DriveExists(const std::string& path, std::string& drive) {
    drive = RootOf(path);
    return !drive.empty();
}

bool DriveIsReady(const std::string& drive, std::string& resultDrive) {
    resultDrive = RootOf(drive);
    // There is one root, so its readability is tested whatever path on it came in; on failure the
    // output is emptied to match the false result.
    if (!resultDrive.empty() && core::FolderExists("\\.")) return true;
    resultDrive.clear();
    return false;
}

// Changes the caller's string as well as returning it: " \Books " becomes "\Books\".
std::string WithTrailingBackslash(std::string& path) {
    path = core::TrimBlanks(path);
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

std::string FileOperation(int32_t code, const std::string& path1) {
    if (path1.empty()) return "";
    const size_t slash = path1.rfind('\\');
    const std::string name = slash == std::string::npos ? path1 : path1.substr(slash + 1);
    switch (code) {
        case TfDelete:
            core::FileOperation(core::FaDeleteFiles, path1);
            return "";
        case TfExtension: {
            const size_t dot = path1.rfind('.');
            // "a.fb2" has 5 - 1 - 1 = 3 characters after the dot and passes; six or more give no
            // extension.
            if (dot == std::string::npos || path1.size() - dot - 1 > 5) return "";
            return path1.substr(dot + 1);
        }
        case TfFileName:
            return name;
        case TfFileNameNoExtension:
            // Without a dot rfind gives npos and the whole name stays. There is no length limit as
            // for the extension, so "a.backup" becomes "a".
            return name.substr(0, name.rfind('.'));
        default:
            return "";
    }
}

void SplitBookFileName(const std::string& name, std::string& author, std::string& title,
                       std::string& series) {
    if (core::OccursTwice(name, "_", 1)) {
        title = name;
        return;
    }
    const size_t p = name.find('_');
    if (p == std::string::npos) {
        author = core::TrimBlanks(name);
        return;
    }
    if (p > 0) author = core::TrimBlanks(name.substr(0, p));
    const std::string rest = core::TrimBlanks(name.substr(p + 1));
    if (rest.empty()) return;
    title = rest;
    if (rest[0] != '(') return;
    const size_t close = rest.find(") ");
    // q is the 1-based place of the closing bracket, 0 for none. In "(Saga 3) Storm" it is 8,
    // which gives the series "Saga 3" and the title "Storm". The range 3 to 8 admits one to six
    // characters between the brackets; outside it the title keeps its brackets.
    const size_t q = close == std::string::npos ? 0 : close + 1;
    if (q >= 3 && q <= 8) {
        series = core::TrimBlanks(rest.substr(1, q - 2));
        const std::string after = core::TrimBlanks(rest.substr(q + 1));
        if (!series.empty() && !after.empty()) {
            title = after;
            return;
        }
    }
    if (q <= 8) series.clear();
}

std::string NameText(const std::string& fsName) {
    // UTF-8 is tested first because reading such bytes in a single-byte page would garble their
    // letters.
    if (winapi::IsValidUtf8(fsName)) return fsName;
    return winapi::SingleByteToUtf8(fsName, textlib::DetectTextCodePage(fsName));
}

std::string CellTextOf(const std::string& utf8) {
    return winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage,
                                                     winapi::AnsiCodePage);
}

std::string NameCellText(const std::string& fsName) {
    return CellTextOf(NameText(fsName));
}

std::string ShownCellText(const std::string& cell) {
    return winapi::KeptReferencesToUtf8(cell, winapi::AnsiCodePage);
}

std::string ShownFullPath(const std::string& programPath) {
    const size_t slash = programPath.rfind('\\');
    if (slash == std::string::npos) return NameText(core::ToFsPath(programPath));
    // The name is cut from the file-system form because NameText judges the bytes as they are on
    // disk.
    const std::string fs = core::ToFsPath(programPath);
    const size_t fsSlash = fs.rfind('/');
    const std::string name = fsSlash == std::string::npos ? fs : fs.substr(fsSlash + 1);
    return core::ShownPathText(programPath.substr(0, slash)) + "/" + NameText(name);
}

bool ListDrives(DriveList& list) {
    // A fresh list already holds index 0, so the pushes below land at index 1; a false return
    // leaves just the placeholders.
    list = DriveList{};
    std::string root = "\\";
    const std::string typeName = core::GetDriveTypeName(root);
    if (typeName != "Fixed Drive") return false;
    list.Drives.push_back(root);
    list.DriveTypes.push_back(FixedDriveType);
    list.DriveTypeNames.push_back(typeName);
    return true;
}

}  // namespace tomeaudit

/*
 * Fills the result list with a row for each matching book file. StartSearch clears the old rows,
 * runs one FolderWalk over the window's folders and then sorts the list. At each folder the walk
 * pumps window events, tests the stop flag, passes matching files to AddFoundFile and then enters
 * the subfolders. The stop flag, the last path found and the extension list are shared through
 * Tome().
 */
#include "tomeaudit/BookSearch.h"

#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <utility>

#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/FileSystem.h"
#include "textlib/TextPrimitives.h"
#include "tomeaudit/FileNameHelpers.h"
#include "tomeaudit/TomeauditState.h"

namespace tomeaudit {

namespace {

// These are cell indexes into a row of ResultRows. SortKeyOfColumn refers to the two hidden sort
// cells by number, 7 and 8, so a column inserted before them means a change there too.
enum ResultColumn : int32_t {
    ColAuthor = 0,
    ColTitle,
    ColSerie,
    ColType,
    ColSize,
    ColDate,
    ColFull,
    ColSortSize,
    ColSortSer,
};

// A folder reached a second time through a link that leads back into its
// own tree is not entered again, so such a link cannot make the walk endless.
class FolderWalk {
  public:
    FolderWalk(ISearchWindow& window, std::string mask) : window_(window), mask_(std::move(mask)) {}
    bool Search(const std::string& folder);

  private:
    bool FirstVisit(const std::string& fsFolder);
    void AddMatchingFiles(const std::string& d);

    ISearchWindow& window_;
    std::string mask_;
    // Device and inode together identify a folder, since inode numbers repeat between file
    // systems. The set lasts as long as the walk, so a folder chosen twice, or along with its
    // parent, gives its rows once.
    std::set<std::pair<dev_t, ino_t>> walked_;
};

bool FolderWalk::FirstVisit(const std::string& fsFolder) {
    struct stat st;
    // A folder that cannot be examined counts as new, so it is still tried rather than dropped.
    if (stat(fsFolder.empty() ? "." : fsFolder.c_str(), &st) != 0) return true;
    return walked_.insert({st.st_dev, st.st_ino}).second;
}

void FolderWalk::AddMatchingFiles(const std::string& d) {
    // Names on disk are file-system text; the program's paths are not. A
    // name is matched by its letters, whatever page its bytes are in.
    for (const winapi::DirEntry& e : winapi::FindEntries(core::ToFsPath(d), "*")) {
        if (e.attributes & winapi::AttrDirectory) continue;
        if (!winapi::WildcardMatch(mask_, NameText(e.name))) continue;
        Tome().FoundPath = d + core::FromFsPath(e.name);
        AddFoundFile(window_, Tome().FoundPath);
    }
}

bool FolderWalk::Search(const std::string& folder) {
    window_.PumpEvents();
    // The pump above may have set the flag. It stays set, so an outer level that tries its next
    // subfolder gets true at once and leaves its loop too.
    if (Tome().StopSearchRequested) return true;
    const std::string d = folder.empty() || folder.back() != '\\' ? folder + "\\" : folder;
    if (!FirstVisit(core::ToFsPath(d))) return false;
    AddMatchingFiles(d);
    for (const winapi::DirEntry& e : winapi::FindEntries(core::ToFsPath(d), "*.*")) {
        // Following ".." would climb out of the chosen tree.
        if (!(e.attributes & winapi::AttrDirectory) || e.name == "." || e.name == "..") continue;
        if (Search(d + core::FromFsPath(e.name))) break;
    }
    return false;
}

uint64_t FileBytes(const std::string& path) {
    struct stat st;
    if (stat(core::ToFsPath(path).c_str(), &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

void FillRow(ResultRows& rows, int32_t row, const std::string& path, const std::string& ext,
             const std::string& title, const std::string& series) {
    const uint64_t size = FileBytes(path);
    const std::string digits = std::to_string(size);
    rows.SetCell(row, ColTitle, title);
    rows.SetCell(row, ColSerie, series);
    rows.SetCell(row, ColType, ext);
    rows.SetCell(row, ColSize, textlib::FormatThousands(static_cast<int64_t>(size)));
    std::time_t created = 0, modified = 0;
    if (winapi::GetFileTimes(core::ToFsPath(path), created, modified))
        rows.SetCell(row, ColDate, FoundDateText(created));
    rows.SetCell(row, ColFull, path);
    rows.SetCell(row, ColSortSize, SizeSortKey(digits));
    rows.SetCell(row, ColSortSer, SeriesSortKey(series));
}

}  // namespace

std::string SearchMask(const std::string& word) {
    std::string mask = word;
    // Inserting the front star first also makes back() valid for an empty word. "war" becomes
    // "*war*", while "" and "*" both become "*".
    if (mask.empty() || mask.front() != '*') mask.insert(mask.begin(), '*');
    if (mask.back() != '*') mask += '*';
    return mask;
}

bool IsBookExtension(const std::string& extension, const std::string& bookExtensions) {
    // Files without an extension count as books when the list holds an empty entry, written as two
    // semicolons in a row.
    if (extension.empty()) return bookExtensions.find(";;") != std::string::npos;
    // A plain substring test: "ht" counts through "htm".
    return bookExtensions.find(extension) != std::string::npos;
}

std::string FoundDateText(std::time_t when) {
    struct tm local;
    if (!localtime_r(&when, &local)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%d.%02d.%02d %02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

// Keys are compared as text, so the padding puts 900 before 1500: "000000000900" against
// "000000001500".
std::string SizeSortKey(const std::string& digits) {
    return digits.size() >= 12 ? digits : std::string(12 - digits.size(), '0') + digits;
}

std::string SeriesSortKey(const std::string& series) {
    if (series.empty()) return "";
    // With no digit the prefix is the whole series, the number comes out empty and the series is
    // its own key. "Saga 3" splits into "Saga " and "3" and gives "Saga 00000003", which sorts
    // before "Saga 00000010".
    const std::string prefix = series.substr(0, series.find_first_of("0123456789"));
    std::string num = series;
    if (!prefix.empty()) num.erase(num.find(prefix), prefix.size());
    num = core::TrimBlanks(num);
    if (num.empty() || num.size() >= 8) return series;
    return prefix + std::string(8 - num.size(), '0') + num;
}

void AddFoundFile(ISearchWindow& window, const std::string& path) {
    // The cells hold the name's letters, whatever page its bytes are in.
    const std::string fs = core::ToFsPath(path);
    const std::string shown = NameCellText(fs.substr(fs.rfind('/') + 1));
    std::string ext = core::LowerAscii(FileOperation(TfExtension, shown));
    std::string name = FileOperation(TfFileNameNoExtension, shown);
    // For an archive this tests the outer extension, so "zip" or "rar" must pass the list for
    // archives to appear; the inner extension is not tested.
    if (!IsBookExtension(ext, Tome().BookExtensions)) return;
    if (ext == "zip" || ext == "rar") {
        // Only the archive's name counts: the extension inside it.
        ext = core::LowerAscii(FileOperation(TfExtension, name));
        // "Ann_Storm.fb2.zip" arrives here as "Ann_Storm.fb2" and leaves as "Ann_Storm" with type
        // "fb2". The type must be read first, because this line cuts it off.
        name = FileOperation(TfFileNameNoExtension, name);
    }
    std::string author, title, series;
    SplitBookFileName(name, author, title, series);
    ResultRows& rows = window.Rows();
    const int32_t row = rows.AppendRow(author.empty() ? name : author);
    FillRow(rows, row, path, ext, title, series);
    window.SetStatus(core::Msg("found: ", "найдено: ") + std::to_string(rows.RowCount()));
}

bool SearchFolder(ISearchWindow& window, const std::string& folder, const std::string& mask) {
    return FolderWalk(window, mask).Search(folder);
}

void StartSearch(ISearchWindow& window) {
    TomeauditState& t = Tome();
    window.SearchStarting();
    // Cleared before the pump below, so a stop asked for during that pump still ends the search.
    t.StopSearchRequested = false;
    t.FoundPath.clear();
    window.SetStatus("");
    ResultRows& rows = window.Rows();
    rows.SetSorted(false);
    rows.RemoveAllRows();
    window.PumpEvents();
    const std::vector<std::string> folders = window.FolderItems();
    if (!window.Word().empty() && !folders.empty()) {
        FolderWalk walk(window, SearchMask(window.Word()));
        for (std::string folder : folders) {
            const bool onDrive = core::GetDriveTypeName(folder) != "Drive Doesn't Exist";
            if (core::FolderExists(folder) || onDrive) walk.Search(folder);
        }
        window.SetStatus(core::Msg("found: ", "найдено: ") + std::to_string(rows.RowCount()));
        window.Beep();
        SortFileList(window);
    }
    // Runs even when the word or the folder list was empty, to undo SearchStarting.
    window.SearchEnded();
}

}  // namespace tomeaudit

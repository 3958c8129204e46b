#include "tomeaudit/TomeauditState.h"

#include <algorithm>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScreenMeasures.h"
#include "core/SettingsRecord.h"

namespace tomeaudit {

TomeauditState& Tome() {
    static TomeauditState state;
    return state;
}

void ResetTome() {
    Tome() = TomeauditState{};
}

std::string SettingsPath() {
    return core::Core().ProgramFolder + "\\" + SettingsFileName;
}

void InitGlobals() {
    TomeauditState& t = Tome();
    t.LineBreak = "\r\n";
    core::ScreenMetricsSource& screen = core::ScreenMetrics();
    screen.TwipsPerPixel(t.TwipsPerPixelX, t.TwipsPerPixelY);
    int32_t scroll = 0, frame = 0, caption = 0;
    screen.Metric(core::SmCxVScroll, scroll);
    screen.Metric(core::SmCyFrame, frame);
    screen.Metric(core::SmCyCaption, caption);
    t.VScrollWidth = t.TwipsPerPixelX * static_cast<float>(scroll);
    t.CaptionAndFramesHeight = static_cast<float>(2 * frame + caption) * t.TwipsPerPixelY;
    t.MinFormWidth = 6000;
    t.MinFormHeight = 4000;
}

void SetDefaultSettings() {
    TomeauditState& t = Tome();
    t.FormLeft = t.TwipsPerPixelX;
    t.FormTop = t.TwipsPerPixelY;
    t.FormWidth = t.MinFormWidth;
    t.FormHeight = t.MinFormHeight;
    t.AutoStartSearch = 1;
    t.BookExtensions = DefaultBookExtensions;
    t.LibraryFolderCount = 0;
    t.SortColumnIndex = -1;
    t.SortAscending = 0;
    t.LibraryFolders.assign(1, "");
    t.LibraryFolderUsed.assign(1, false);
}

namespace {

// A list is stored with a header of one dimension, its entry count and a
// lower bound of 0, then its entries from index 0.
void ListHeader(core::RecordWriter& w, int32_t entries) {
    w.Int16(1);
    w.Int32(entries);
    w.Int32(0);
}

WindowPlacement StoredFrame(const WindowPlacement& frame) {
    if (!frame.Maximised) return frame;
    // The maximised frame shrunk by one pixel on every side.
    const TomeauditState& t = Tome();
    return {frame.Left + t.TwipsPerPixelX, frame.Top + t.TwipsPerPixelY,
            frame.Width - 2 * t.TwipsPerPixelX, frame.Height - 2 * t.TwipsPerPixelY, false};
}

// One stored list as its entries by index; false when it is malformed.
template <typename Entry, typename ReadOne>
bool ReadList(core::RecordReader& r, std::vector<Entry>& entries, int32_t& lower, ReadOne readOne) {
    int16_t dims = 0;
    int32_t count = 0;
    if (!r.Int16(dims) || !r.Int32(count) || !r.Int32(lower) || dims != 1 || count < 0)
        return false;
    // Every entry takes at least two bytes: a count beyond the bytes left is damage.
    if (static_cast<size_t>(count) > r.Left() / 2) return false;
    entries.resize(static_cast<size_t>(count));
    for (Entry& e : entries)
        if (!readOne(r, e)) return false;
    return true;
}

struct StoredRecord {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    int16_t AutoStart = 0, Count = 0, SortColumn = 0, Ascending = 0;
    std::string Extensions;
    std::vector<std::string> Folders;
    std::vector<int16_t> Used;
    int32_t FoldersLower = 0, UsedLower = 0;
};

bool ReadRecord(const std::string& bytes, StoredRecord& s) {
    core::RecordReader r(bytes);
    if (!r.Single(s.Left) || !r.Single(s.Top) || !r.Single(s.Width) || !r.Single(s.Height) ||
        !r.Int16(s.AutoStart) || !r.Text(s.Extensions) || !r.Int16(s.Count) ||
        !r.Int16(s.SortColumn) || !r.Int16(s.Ascending))
        return false;
    auto text = [](core::RecordReader& in, std::string& v) { return in.Text(v); };
    auto flag = [](core::RecordReader& in, int16_t& v) { return in.Int16(v); };
    return ReadList(r, s.Folders, s.FoldersLower, text) && ReadList(r, s.Used, s.UsedLower, flag);
}

// The entry of a stored list at an index, when the list holds it.
template <typename Entry>
bool EntryAt(const std::vector<Entry>& list, int32_t lower, int32_t index, Entry& out) {
    const int64_t at = static_cast<int64_t>(index) - lower;
    if (at < 0 || at >= static_cast<int64_t>(list.size())) return false;
    out = list[static_cast<size_t>(at)];
    return true;
}

}  // namespace

std::string EncodeSettings(const WindowPlacement& frame, int16_t sortAscending) {
    const TomeauditState& t = Tome();
    const WindowPlacement stored = StoredFrame(frame);
    core::RecordWriter w;
    w.Single(stored.Left);
    w.Single(stored.Top);
    w.Single(stored.Width);
    w.Single(stored.Height);
    w.Int16(t.AutoStartSearch);
    w.Text(t.BookExtensions);
    w.Int16(t.LibraryFolderCount);
    w.Int16(t.SortColumnIndex);
    w.Int16(sortAscending);
    const int32_t n = std::max<int32_t>(t.LibraryFolderCount, 0);
    ListHeader(w, n + 1);
    for (int32_t i = 0; i <= n; ++i)
        w.Text(i >= 1 && i < static_cast<int32_t>(t.LibraryFolders.size()) ? t.LibraryFolders[i]
                                                                           : "");
    ListHeader(w, n + 1);
    for (int32_t i = 0; i <= n; ++i)
        w.Bool(i >= 1 && i < static_cast<int32_t>(t.LibraryFolderUsed.size()) &&
               t.LibraryFolderUsed[i]);
    return w.Data();
}

bool DecodeSettings(const std::string& bytes) {
    StoredRecord s;
    if (!ReadRecord(bytes, s) || s.Count < 0) return false;
    std::vector<std::string> folders(static_cast<size_t>(s.Count) + 1);
    std::vector<bool> used(static_cast<size_t>(s.Count) + 1, false);
    for (int32_t i = 1; i <= s.Count; ++i) {
        int16_t flag = 0;
        if (!EntryAt(s.Folders, s.FoldersLower, i, folders[i]) ||
            !EntryAt(s.Used, s.UsedLower, i, flag))
            return false;
        used[i] = flag != 0;
    }
    TomeauditState& t = Tome();
    t.FormLeft = s.Left;
    t.FormTop = s.Top;
    t.FormWidth = std::max(s.Width, t.MinFormWidth);
    t.FormHeight = std::max(s.Height, t.MinFormHeight);
    t.AutoStartSearch = s.AutoStart;
    t.BookExtensions = s.Extensions;
    t.SortColumnIndex = s.SortColumn;
    t.SortAscending = s.Ascending;
    t.LibraryFolderCount = s.Count;
    t.LibraryFolders = std::move(folders);
    t.LibraryFolderUsed = std::move(used);
    return true;
}

void LoadSettings() {
    SetDefaultSettings();
    const std::string path = SettingsPath();
    if (!core::FileExists(path)) return;
    if (DecodeSettings(core::ReadWholeFile(path))) return;
    core::MsgInfo(core::Msg("error reading ", "ошибка чтения файла ") + SettingsFileName +
                  core::Msg(" file", "") + Tome().LineBreak +
                  core::Msg("The default settings will be used",
                            "будут использованы настройки по умолчанию"));
    SetDefaultSettings();
    core::FileOperation(core::FaDeleteFiles, path);
}

void SaveSettings(const WindowPlacement& frame, int16_t sortAscending) {
    Tome().SortAscending = sortAscending;
    core::WriteWholeFile(SettingsPath(), EncodeSettings(frame, sortAscending));
}

}  // namespace tomeaudit

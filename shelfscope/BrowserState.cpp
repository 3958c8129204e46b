/*
 * Holds the program-wide browser state and converts its settings to and from a binary record on
 * disk. RestoreBrowserSettings fills in defaults and lets a readable record replace them;
 * SaveBrowserSettings gathers the current values and writes them back. RecordWriter and
 * RecordReader must take the fields in the same order and widths, because the bytes carry no field
 * names. The twips-per-pixel values have to be in place before restoring, since the defaults are
 * computed from them.
 */
#include "shelfscope/BrowserState.h"

#include <algorithm>
#include <cstring>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"

namespace shelfscope {
namespace {

constexpr float DefaultWidthPx = 730, DefaultHeightPx = 530, DefaultSearchWidthPx = 330;
constexpr float PaneMarginPx = 10;
constexpr uint64_t MaxRecordBytes = 64ull << 20;

class RecordWriter {
  public:
    void Float(float v) { Raw(&v, 4); }
    void I16(int16_t v) { Raw(&v, 2); }
    void I32(int32_t v) { Raw(&v, 4); }
    // Writes a 10-byte header (1, the element count, lower bound 0), then a 2-byte length and the
    // ANSI text of each element. With highest 1 and empty texts that is 10 + 2 + 2 = 14 bytes.
    void Sequence(const std::vector<std::string>& items, int highest) {
        I16(1);
        I32(highest + 1);
        I32(0);
        for (int i = 0; i <= highest; ++i) {
            std::string ansi = i == 0 ? std::string() : core::AnsiText(items[i]);
            // The length field has 16 bits. A longer text is cut so that the stored length matches
            // the bytes that follow; otherwise the reader would lose its place.
            if (ansi.size() > 0xFFFF) ansi.resize(0xFFFF);
            I16(static_cast<int16_t>(static_cast<uint16_t>(ansi.size())));
            bytes += ansi;
        }
    }
    std::string bytes;

  private:
    void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
};

class RecordReader {
  public:
    explicit RecordReader(const std::string& b) : bytes_(b) {}
    // Stays false after the first failure. Later reads then give zeros without advancing, so a
    // caller can read several fields and test once.
    bool ok = true;
    float Float() { return Take<float>(); }
    int16_t I16() { return Take<int16_t>(); }
    int32_t I32() { return Take<int32_t>(); }
    // A stored sequence; its count is bounded by the bytes that remain (each
    // element takes at least its 2-byte length).
    std::vector<std::string> Sequence() {
        int16_t dimensions = I16();
        int32_t count = I32();
        int32_t lower = I32();
        // The count is tested before reserve, so a damaged count cannot ask for a huge allocation;
        // the 64-bit product cannot overflow.
        if (!ok || dimensions != 1 || lower != 0 || count < 1 ||
            static_cast<uint64_t>(count) * 2 > Left()) {
            ok = false;
            return {};
        }
        std::vector<std::string> items;
        items.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count && ok; ++i) items.push_back(Text());
        return items;
    }

  private:
    size_t Left() const { return bytes_.size() - at_; }
    std::string Text() {
        auto n = static_cast<uint16_t>(I16());
        if (!ok || n > Left()) {
            ok = false;
            return {};
        }
        std::string ansi = bytes_.substr(at_, n);
        at_ += n;
        return core::Utf8Text(ansi);
    }
    template <typename T>
    T Take() {
        T v{};
        if (!ok || sizeof(T) > Left()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    const std::string& bytes_;
    size_t at_ = 0;
};

void WriteHistory(RecordWriter& w, const BrowsingHistory& history) {
    // n is the highest index, so 20 saved entries make 21 elements with the unused element 0.
    int n = std::min(history.HighestIndex(), SavedHistoryEntries);
    w.Sequence(history.titles, n);
    w.Sequence(history.urls, n);
}

bool ReadHistory(RecordReader& r, BrowsingHistory& history) {
    std::vector<std::string> titles = r.Sequence();
    std::vector<std::string> urls = r.Sequence();
    // Two elements are the least a history may have: BrowserViews::TitleChanged reads urls[1] with
    // no size check.
    if (!r.ok || titles.size() != urls.size() || titles.size() < 2) return false;
    titles[0].clear();
    urls[0].clear();
    history.titles = std::move(titles);
    history.urls = std::move(urls);
    return true;
}

}  // namespace

std::string BrowserState::RecordPath() const {
    return core::JoinPath(core::Core().ProgramFolder, "Shelfscope.ini");
}

// The file name contains the mark that BrowserViews looks for in addresses and titles. If only one
// of the two is renamed, the start page counts as a visited page.
std::string BrowserState::StartPagePath() const {
    return core::JoinPath(core::Core().ProgramFolder, "ShelfscopeBlank.htm");
}

BrowserState& Browser() {
    static BrowserState state;
    return state;
}

void ResetBrowser(float twipsPerPixelX, float twipsPerPixelY) {
    BrowserState& b = Browser();
    b = BrowserState{};
    b.twipsPerPixelX = twipsPerPixelX;
    b.twipsPerPixelY = twipsPerPixelY;
    b.settings = DefaultBrowserSettings(twipsPerPixelX, twipsPerPixelY);
}

BrowserSettingsRecord DefaultBrowserSettings(float x, float y) {
    BrowserSettingsRecord r;
    // Pixels become twips: at 15 twips per pixel the width is 730 * 15 = 10950.
    r.window = {DefaultWidthPx * x, DefaultHeightPx * y, y, x};
    r.searchPaneWidth = DefaultSearchWidthPx * x;
    return r;
}

std::string EncodeBrowserSettings(const BrowserSettingsRecord& record) {
    RecordWriter w;
    for (float v : {record.window.width, record.window.height, record.window.left,
                    record.window.top, record.searchPaneWidth})
        w.Float(v);
    w.I16(record.helpInRussian);
    WriteHistory(w, record.mainHistory);
    WriteHistory(w, record.searchHistory);
    return w.bytes;
}

bool DecodeBrowserSettings(const std::string& bytes, BrowserSettingsRecord& record) {
    RecordReader r(bytes);
    // Reading goes into a local record, so a failure halfway leaves the caller's defaults whole.
    BrowserSettingsRecord read;
    for (float* v : {&read.window.width, &read.window.height, &read.window.left, &read.window.top,
                     &read.searchPaneWidth})
        *v = r.Float();
    read.helpInRussian = r.I16();
    if (!r.ok || !ReadHistory(r, read.mainHistory) || !ReadHistory(r, read.searchHistory))
        return false;
    record = std::move(read);
    return true;
}

void RestoreBrowserSettings() {
    BrowserState& b = Browser();
    b.settings = DefaultBrowserSettings(b.twipsPerPixelX, b.twipsPerPixelY);
    std::string bytes;
    if (core::FileExists(b.RecordPath()) &&
        core::ReadWholeFileWithin(b.RecordPath(), MaxRecordBytes, bytes) == core::ReadOutcome::Read)
        DecodeBrowserSettings(bytes, b.settings);
    BrowserSettingsRecord& s = b.settings;
    // At 15 twips per pixel a 6000-twip window allows a pane of up to 5850; a wider one is set to
    // 3000.
    if (s.window.width - b.twipsPerPixelX * PaneMarginPx < s.searchPaneWidth)
        s.searchPaneWidth = s.window.width / 2;
    core::Settings().RusHelp = s.helpInRussian != 0;
}

bool SaveBrowserSettings(const WindowPlace& window) {
    BrowserState& b = Browser();
    b.settings.window = window;
    // The language comes from core, which holds the value in use; the one in the record dates from
    // the last load or save.
    b.settings.helpInRussian = core::Settings().RusHelp ? -1 : 0;
    return core::WriteWholeFile(b.RecordPath(), EncodeBrowserSettings(b.settings));
}

std::string CommandLineAddress(const std::vector<std::string>& arguments) {
    BrowserState& b = Browser();
    std::string line;
    for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + a;
    for (const char* scheme : {"http://", "ftp://", "file://"}) {
        if (line.rfind(scheme, 0) != 0) continue;
        b.mainRequested = true;
        return line;
    }
    b.mainRequested = false;
    return "file://" + core::ToFsPath(b.StartPagePath());
}

}  // namespace shelfscope

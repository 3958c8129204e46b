/*
 * Holds the one shared rule set and fills it from a binary rule file. LoadCleanUpFile picks the
 * path, ReadRuleFile checks the header, and ReadRecords sizes the lists and fills them through
 * ByteReader; damage found on the way ends in Refuse, which empties the lists. The row count is
 * set to 0 first and to its real value after the last record, so a failed load leaves it at 0.
 */
#include "cleaner/RuleFile.h"

#include <cstring>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {

namespace {

// Two empty texts (-1 each) and three flag words.
constexpr size_t SmallestRecord = 14;
// ReadFlag ticks a cell for this exact value; another word, -1 included, leaves it clear.
constexpr int16_t FlagSet = 1;

// Reads little-endian fields from the file's bytes; every read checks the
// bytes left first.
class ByteReader {
  public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    // pos_ moves only after a length check, so it cannot pass the size and the subtraction cannot
    // wrap.
    size_t Left() const { return bytes_.size() - pos_; }
    bool Int32(int32_t& v) { return Fixed(&v, 4); }
    bool Int16(int16_t& v) { return Fixed(&v, 2); }
    bool Bytes(size_t n, std::string& out) {
        if (n > Left()) return false;
        out.assign(bytes_, pos_, n);
        pos_ += n;
        return true;
    }
    std::string Rest() const { return bytes_.substr(pos_); }

  private:
    // The target must be an int32_t for n = 4 and an int16_t for n = 2. Shifting the bytes
    // together makes the result independent of the host's byte order: 02 01 gives 258. On failure
    // neither the target nor the position changes.
    bool Fixed(void* v, size_t n) {
        if (n > Left()) return false;
        uint32_t value = 0;
        for (size_t i = 0; i < n; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += n;
        if (n == 4) {
            const int32_t s = static_cast<int32_t>(value);
            std::memcpy(v, &s, 4);
        } else {
            const int16_t s = static_cast<int16_t>(value);
            std::memcpy(v, &s, 2);
        }
        return true;
    }
    // A reference, so the bytes must outlive the reader.
    const std::string& bytes_;
    size_t pos_ = 0;
};

// One text: its last-byte index, then that many bytes + 1 of UTF-16LE.
bool ReadRuleText(ByteReader& in, std::string& utf8) {
    int32_t last = 0;
    if (!in.Int32(last)) return false;
    utf8.clear();
    if (last < 0) return true;
    std::string units;
    // A last index of 3 means 4 bytes, two UTF-16 units. Widening before the + 1 keeps the largest
    // index from overflowing int32_t.
    if (!in.Bytes(static_cast<size_t>(last) + 1, units)) return false;
    utf8 = winapi::ConvertCodePage(units, winapi::Utf16CodePage, winapi::Utf8CodePage);
    return true;
}

bool ReadFlag(ByteReader& in, std::string& cell) {
    int16_t v = 0;
    if (!in.Int16(v)) return false;
    cell = v == FlagSet ? Checked : "";
    return true;
}

bool ReadRecords(ByteReader& in, int32_t count, CleanUpRuleSet& set) {
    RedimCleanUpRuleSet(count - 1);
    for (int32_t i = 0; i < count; ++i) {
        // The || chain runs left to right, which is the field order in the file. A failure leaves
        // the lists half filled, and the caller then clears them through Refuse.
        if (!ReadRuleText(in, set.FindTexts[i]) || !ReadRuleText(in, set.ReplaceTexts[i]) ||
            !ReadFlag(in, set.CaseFlags[i]) || !ReadFlag(in, set.RegExpFlags[i]) ||
            !ReadFlag(in, set.EnabledFlags[i]))
            return false;
    }
    return true;
}

bool Refuse(const std::string& path, const char* why) {
    core::WriteErrorLog("Book Cleaner: rule file " + path + " refused: " + why);
    RedimCleanUpRuleSet(-1);
    RuleSet().CleanUpRowCount = 0;
    return false;
}

// Reads the file at `path` into the rule set; false when it holds no rows or
// is damaged.
bool ReadRuleFile(const std::string& path, bool dataOnly) {
    CleanUpRuleSet& set = RuleSet();
    const std::string bytes = core::ReadWholeFile(path);
    ByteReader in(bytes);
    int32_t count = 0;
    int16_t scope = 0, unused = 0;
    if (!in.Int32(count) || !in.Int16(scope) || !in.Int16(unused))
        return Refuse(path, "shorter than its header");
    set.Scope = scope;
    // A file without rows is a success for the window and a failure for a stage.
    if (count < 1) return !dataOnly;
    // Comes before the lists are sized, so a wrong count cannot claim memory the file does not
    // justify: 1000 rows need at least 14000 bytes left. The 64-bit product cannot overflow.
    if (static_cast<uint64_t>(count) * SmallestRecord > in.Left())
        return Refuse(path, "more rows than bytes");
    if (!ReadRecords(in, count, set)) return Refuse(path, "a text runs past the end");
    set.CleanUpRowCount = count;
    // The reader now stands just behind the last record, so the rest is the comment page.
    if (!dataOnly) core::WriteWholeFile(core::Globals().CleanerCommentTmpPage, in.Rest());
    return true;
}

}  // namespace

CleanUpRuleSet& RuleSet() {
    static CleanUpRuleSet set;
    return set;
}

void ResetRuleSet() {
    // Clears the scope and row count as well, which RedimCleanUpRuleSet leaves alone.
    RuleSet() = CleanUpRuleSet{};
}

// Takes a last index, not a length: -1 gives empty lists, 0 gives one blank row. Earlier contents
// are lost, and the row count is left to the caller.
void RedimCleanUpRuleSet(int32_t lastIndex) {
    CleanUpRuleSet& set = RuleSet();
    const size_t n = lastIndex < 0 ? 0 : static_cast<size_t>(lastIndex) + 1;
    for (auto* list :
         {&set.FindTexts, &set.ReplaceTexts, &set.CaseFlags, &set.RegExpFlags, &set.EnabledFlags})
        list->assign(n, "");
}

bool LoadCleanUpFile(bool dataOnly, const std::string& name) {
    RuleSet().CleanUpRowCount = 0;
    std::string& current = core::Settings().CleanerRuleFile;
    std::string path = current;
    if (!name.empty() && core::FileExists(name)) path = name;
    if (!core::FileExists(path)) return false;
    // Reading a stage file never changes the file shown in the window.
    if (!dataOnly) current = path;
    return ReadRuleFile(path, dataOnly);
}

void ReadCleanUpFileType() {
    RuleSet().CleanUpRowCount = 0;
}

void DeleteCleanerTempFiles() {
    const core::GlobalDefinitions& g = core::Globals();
    for (const std::string* page :
         {&g.CleanerTmpPage, &g.CleanerCommentTmpPage, &g.CleanerCommTmpPage})
        if (!page->empty() && core::FileExists(*page))
            core::FileOperation(core::FaDeleteFiles, *page);
}

}  // namespace cleaner

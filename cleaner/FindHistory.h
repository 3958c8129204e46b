#pragma once
// The find and replace histories: files of UTF-16 entries, each ended by a
// CR code unit, and the drop-down lists that show them newest first. A file
// entry keeps "&", "<" and ">" as entities; a list shows them decoded.
#include <string>
#include <vector>

namespace cleaner {

inline constexpr int MaxHistoryEntries = 40;

struct HistoryItems {
    std::vector<std::string> Items;  // UTF-8, entities kept, newest first
    std::string Path;
    int Count() const { return static_cast<int>(Items.size()); }
};

// A drop-down history list as the user sees it: plain texts, newest first.
class HistoryList {
  public:
    virtual ~HistoryList() = default;
    virtual std::vector<std::string> Entries() const = 0;
    virtual void SetEntries(const std::vector<std::string>& entries) = 0;
};

class VectorHistoryList : public HistoryList {
  public:
    std::vector<std::string> Entries() const override { return entries_; }
    void SetEntries(const std::vector<std::string>& entries) override { entries_ = entries; }

  private:
    std::vector<std::string> entries_;
};

// A missing or unreadable file gives no entries.
void LoadFindHistory(HistoryItems& items, const std::string& path);
// An empty history deletes its file; otherwise the file is replaced safely.
bool WriteFindHistory(const HistoryItems& items, const std::string& path);
void FillHistoryList(HistoryList& list, const HistoryItems& items);
void ReadHistoryList(const HistoryList& list, HistoryItems& items);
// Makes the text the newest entry (an equal one moves up, case-sensitive);
// a blank text changes nothing. The number of entries after it.
int AddToHistoryList(HistoryList& list, const std::string& text);
// Removes the entry at `index` (0 = newest); an index on no entry removes
// nothing.
void RemoveHistoryEntry(HistoryList& list, int index);

// "Save as": the chosen name with the history's extension in place of its
// own; "" and the message when there is nothing to save.
struct HistorySaveAs {
    std::string Path;
    std::string Message;
};
HistorySaveAs HistorySaveAsTarget(const HistoryItems& items, const std::string& chosen,
                                  const std::string& extension);

std::string EscapeHistoryEntry(const std::string& text);
std::string UnescapeHistoryEntry(const std::string& entry);

}  // namespace cleaner

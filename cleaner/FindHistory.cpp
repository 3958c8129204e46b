/*
 * Keeps the find and replace histories in step between a file, the HistoryItems read from it and a
 * drop-down list. Loading and writing handle entries in their escaped form; FillHistoryList
 * decodes them for the list and ReadHistoryList escapes them again. New texts go into the list, so
 * ReadHistoryList has to run before WriteFindHistory if they are to reach the file.
 */
#include "cleaner/FindHistory.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"

namespace cleaner {

namespace {

constexpr char EntryEnd = '\r';

bool IsBlank(const std::string& text) {
    // An empty text counts as blank too, since all_of holds on no characters; a tab does not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

std::string EscapeHistoryEntry(const std::string& text) {
    return winapi::EscapeMarkup(text);
}

std::string UnescapeHistoryEntry(const std::string& entry) {
    static const std::pair<const char*, char> Entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    out.reserve(entry.size());
    // One pass over the entry, and decoded characters are not looked at again: "&amp;lt;" becomes
    // "&lt;", not "<". An "&" that starts none of the three names is copied as it is.
    for (size_t i = 0; i < entry.size();) {
        bool done = false;
        for (const auto& [name, c] : Entities)
            if (entry.compare(i, std::char_traits<char>::length(name), name) == 0) {
                out += c;
                i += std::char_traits<char>::length(name);
                done = true;
                break;
            }
        if (!done) out += entry[i++];
    }
    return out;
}

void LoadFindHistory(HistoryItems& items, const std::string& path) {
    items.Items.clear();
    const std::string text = winapi::Utf16LeToUtf8(core::ReadWholeFile(path));
    size_t from = 0;
    // With a CR at the end of the text, the last turn finds end == from and adds nothing, so
    // neither that CR nor an empty line makes an entry.
    while (from <= text.size()) {
        size_t end = text.find(EntryEnd, from);
        if (end == std::string::npos) end = text.size();
        if (end > from) items.Items.push_back(text.substr(from, end - from));
        from = end + 1;
    }
}

bool WriteFindHistory(const HistoryItems& items, const std::string& path) {
    if (items.Items.empty()) {
        core::FileOperation(core::FaDeleteFiles, path);
        return true;
    }
    std::string utf8;
    for (const std::string& item : items.Items) utf8 += item + EntryEnd;
    return core::WriteWholeFile(path, winapi::Utf8ToUtf16Le(utf8));
}

void FillHistoryList(HistoryList& list, const HistoryItems& items) {
    std::vector<std::string> entries;
    entries.reserve(items.Items.size());
    for (const std::string& item : items.Items) entries.push_back(UnescapeHistoryEntry(item));
    list.SetEntries(entries);
}

void ReadHistoryList(const HistoryList& list, HistoryItems& items) {
    items.Items.clear();
    for (const std::string& entry : list.Entries())
        if (!entry.empty()) items.Items.push_back(EscapeHistoryEntry(entry));
}

int AddToHistoryList(HistoryList& list, const std::string& text) {
    std::vector<std::string> entries = list.Entries();
    if (IsBlank(text)) return static_cast<int>(entries.size());
    // The equal entry goes before the new one is put in, so a repeated text does not lengthen the
    // list. A new text on a full list makes 41 entries, and the cut to 40 drops the oldest.
    auto same = std::find(entries.begin(), entries.end(), text);
    if (same != entries.end()) entries.erase(same);
    entries.insert(entries.begin(), text);
    if (entries.size() > MaxHistoryEntries) entries.resize(MaxHistoryEntries);
    list.SetEntries(entries);
    return static_cast<int>(entries.size());
}

void RemoveHistoryEntry(HistoryList& list, int index) {
    std::vector<std::string> entries = list.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    entries.erase(entries.begin() + index);
    list.SetEntries(entries);
}

HistorySaveAs HistorySaveAsTarget(const HistoryItems& items, const std::string& chosen,
                                  const std::string& extension) {
    if (items.Count() < 1) return {"", "list is empty, no sence to save"};
    return {core::FileOperation(core::FaPathNoExtension, chosen) + "." + extension, ""};
}

}  // namespace cleaner

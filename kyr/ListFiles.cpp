/*
 * Moves word lists between a CR LF text file, an EntryArray and a list box. Reading a file and
 * saving a list box both trim the entries and drop blank ones before they reach the array.
 * RestoreDefaultList and SaveListToFile rebuild the array and then write the file from it, so the
 * two agree afterwards.
 */
#include "kyr/ListFiles.h"

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "kyr/KyrState.h"

namespace kyr {
namespace {

// Count decides, not the size of Items: an empty array still holds one empty element, which the
// first entry has to replace.
void Append(EntryArray& entries, std::string entry) {
    if (entries.Count == 0)
        entries.Items = {std::move(entry)};
    else
        entries.Items.push_back(std::move(entry));
    ++entries.Count;
}

}  // namespace

EntryArray ReadListFile(const std::string& path) {
    EntryArray entries;
    if (!core::FileExists(path)) return entries;
    const std::string text = core::ReadWholeFile(path);
    if (text.size() <= 4) return entries;
    // SplitAt is given a single character, so the two-byte line end first becomes byte 1.
    for (const std::string& part : core::SplitAt(core::ReplaceText(text, CrLf, "\x01"), '\x01')) {
        std::string entry = core::TrimBlanks(part);
        if (!entry.empty()) Append(entries, std::move(entry));
    }
    return entries;
}

void WriteListFile(const std::vector<std::string>& items, const std::string& path) {
    std::string text;
    for (const std::string& item : items) text += item + CrLf;
    core::WriteWholeFile(path, text);
}

void FillListFromArray(ListBoxModel& list, const EntryArray& entries) {
    list.Clear();
    if (entries.Count < 1) return;
    for (const std::string& item : entries.Items)
        if (!core::TrimBlanks(item).empty()) list.Add(item);
}

void RefillListFromArray(ListBoxModel& list, const EntryArray& entries) {
    FillListFromArray(list, entries);
}

void AddTextBoxToList(ListBoxModel& list, TextBoxModel& textBox) {
    const std::string text = textBox.Text();
    bool present = false;
    for (int i = 0; i < list.EntryCount() && !present; ++i) present = list.Entry(i) == text;
    if (!text.empty() && !present) list.Add(text);
    textBox.Hide();
}

void RemoveSelectedListItems(ListBoxModel& list) {
    // After a removal the next entry moves down to i, so i advances only past entries that stay.
    for (int i = 0; i < list.EntryCount();) {
        if (list.IsSelected(i))
            list.Remove(i);
        else
            ++i;
    }
}

void RestoreDefaultList(ListBoxModel& list, const std::vector<std::string>& defaults,
                        EntryArray& entries, const std::string& path) {
    entries.Items = defaults.empty() ? std::vector<std::string>{""} : defaults;
    // With no defaults, Items keeps its one empty element while Count is 0.
    entries.Count = static_cast<int32_t>(defaults.size());
    WriteListFile(entries.Items, path);
    RefillListFromArray(list, entries);
}

void SaveListToFile(const ListBoxModel& list, EntryArray& entries, const std::string& path) {
    entries = EntryArray{};
    // Deleted first, so a list with no entries leaves no file, which ReadListFile reads as an
    // empty array.
    core::DeleteFiles(path);
    for (int i = 0; i < list.EntryCount(); ++i) {
        std::string entry = core::TrimBlanks(list.Entry(i));
        if (!entry.empty()) Append(entries, std::move(entry));
    }
    if (entries.Count > 0) WriteListFile(entries.Items, path);
}

}  // namespace kyr

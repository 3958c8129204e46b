#pragma once
// Kyr's word lists as small files, one entry a line ended by CR LF, and the
// moves of entries between a file, an entry array and a list box.
#include <cstdint>
#include <string>
#include <vector>

namespace kyr {

// Entries at 0 .. Count - 1; an emptied array keeps one empty element.
struct EntryArray {
    std::vector<std::string> Items{""};
    int32_t Count = 0;
};

// What the list routines need of a window's multi-selection list box.
class ListBoxModel {
  public:
    virtual ~ListBoxModel() = default;
    virtual int EntryCount() const = 0;
    virtual std::string Entry(int index) const = 0;
    virtual bool IsSelected(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Add(const std::string& entry) = 0;
    virtual void Remove(int index) = 0;
};

// The in-place input field beside a list.
class TextBoxModel {
  public:
    virtual ~TextBoxModel() = default;
    virtual std::string Text() const = 0;
    virtual void Hide() = 0;
};

EntryArray ReadListFile(const std::string& path);
void WriteListFile(const std::vector<std::string>& items, const std::string& path);
void FillListFromArray(ListBoxModel& list, const EntryArray& entries);
void RefillListFromArray(ListBoxModel& list, const EntryArray& entries);
void AddTextBoxToList(ListBoxModel& list, TextBoxModel& textBox);
void RemoveSelectedListItems(ListBoxModel& list);
void RestoreDefaultList(ListBoxModel& list, const std::vector<std::string>& defaults,
                        EntryArray& entries, const std::string& path);
void SaveListToFile(const ListBoxModel& list, EntryArray& entries, const std::string& path);

}  // namespace kyr

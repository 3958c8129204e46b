/*
 * Implements kyr's list-box and text-box models with plain public members, so a test can set up a
 * list directly and read back what a routine left in it.
 */
#pragma once
// A list box and its input field held in memory, for the list routines.
#include <string>
#include <vector>

#include "kyr/ListFiles.h"

namespace kyrtest {

class MemoryList : public kyr::ListBoxModel {
  public:
    std::vector<std::string> Entries;
    // Row i is Entries[i] with Selected[i], so code that fills Entries by hand must add a flag
    // here too, or IsSelected reads past the end.
    std::vector<bool> Selected;
    int EntryCount() const override { return static_cast<int>(Entries.size()); }
    std::string Entry(int i) const override { return Entries[i]; }
    bool IsSelected(int i) const override { return Selected[i]; }
    void Clear() override { Entries.clear(), Selected.clear(); }
    void Add(const std::string& e) override { Entries.push_back(e), Selected.push_back(false); }
    void Remove(int i) override {
        Entries.erase(Entries.begin() + i);
        Selected.erase(Selected.begin() + i);
    }
};

class MemoryTextBox : public kyr::TextBoxModel {
  public:
    std::string Value;
    bool Hidden = false;
    std::string Text() const override { return Value; }
    void Hide() override { Hidden = true; }
};

}  // namespace kyrtest

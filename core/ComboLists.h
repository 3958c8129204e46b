#pragma once
// Filling, saving, loading and ordering the entries of drop-down boxes and
// list boxes that many windows share: genre boxes whose chosen entry moves to
// the top, lists the user adds to and removes from, and lists kept in small
// text files between runs. The routines reach a control only through
// ListControl, so a window adapts its own widget and tests use ListModel.
//
// Entries are compared trimmed (blanks only) and letter case counts. A list
// file holds one entry per line, each followed by a lone carriage return, in
// the ANSI code page.
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// The members of a drop-down box or list box that the routines use.
// Positions count from 0; a position outside the list does nothing.
class ListControl {
  public:
    virtual ~ListControl() = default;
    virtual void Clear() = 0;
    // Appends at the end, or inserts at `position` (0 is the top).
    virtual void AddItem(const std::string& item, int32_t position = -1) = 0;
    virtual void RemoveItem(int32_t position) = 0;
    // "" outside the list.
    virtual std::string List(int32_t position) const = 0;
    virtual int32_t ListCount() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Refresh() {}
    // Selection of a multi-select list box.
    virtual int32_t SelCount() const { return 0; }
    virtual bool Selected(int32_t /*position*/) const { return false; }
};

// A list control held in memory: the entries, the box text and a selection.
class ListModel : public ListControl {
  public:
    ListModel() = default;
    explicit ListModel(std::vector<std::string> entries, std::string text = "")
        : entries_(std::move(entries)), text_(std::move(text)) {}

    void Clear() override;
    void AddItem(const std::string& item, int32_t position = -1) override;
    void RemoveItem(int32_t position) override;
    std::string List(int32_t position) const override;
    int32_t ListCount() const override { return static_cast<int32_t>(entries_.size()); }
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    int32_t SelCount() const override;
    bool Selected(int32_t position) const override;
    void SetSelected(int32_t position, bool selected);

    const std::vector<std::string>& Entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
    std::vector<bool> selected_;
    std::string text_;
};

// Clears the list and adds the values in order; the text becomes `text`, or
// the first entry when `text` is empty.
void FillComboFromArray(ListControl& list, const std::vector<std::string>& values,
                        const std::string& text);
// Rewrites the list file: cleaned non-empty entries, each with a carriage
// return. An empty list leaves no file; a list of blanks only leaves the
// trimmed default text alone (which loads as no entries).
void SaveComboListToFile(const std::string& path, const ListControl& list,
                         const std::string& defaultText);
// Clears the list and fills it from the file; the text after the last
// carriage return is not an entry. The text becomes the first entry or the
// default text; a missing file leaves the text as it was.
void LoadListFromFile(const std::string& path, ListControl& list, const std::string& defaultText);
// The trimmed text on top unless empty or already listed.
void AddComboTextToList(ListControl& list);
// Every entry equal to the trimmed text goes; the text becomes the first
// remaining entry, or empty.
void RemoveComboTextFromList(ListControl& list);
// For two or more entries: the trimmed text on top, its later equals gone.
void MoveComboTextToTop(ListControl& list);
// True for an empty trimmed text or when an equal entry exists.
bool ListContainsText(const std::string& text, const ListControl& list);
// The trimmed text becomes the first entry: its first equal entry moves up,
// or it is added.
void MoveTextToTopOfList(const std::string& text, ListControl& list);
void DeleteSelectedListItems(ListControl& list);

// A list entry as stored: line ends as blanks, blank runs as one, trimmed.
std::string CleanListEntry(const std::string& entry);

}  // namespace core

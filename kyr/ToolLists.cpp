/*
 * Backs two small lists: the in-line tags and the schema files with their dates. Saving or
 * restoring the tag list goes through an EntryArray that the list helpers fill and StoreLiveTags
 * then copies to Kyr().InLineTags, from which FillInlineTagList shows it again. The schema rows
 * are gathered from disk on each call.
 */
#include "kyr/ToolLists.h"

#include <cstdio>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "textlib/HtmlTags.h"

namespace kyr {

const std::vector<std::string>& DefaultInlineTags() {
    static const std::vector<std::string> tags = {
        "</a>", "</strong>", "</emphasis>", "</style>", "</strikethrough>", "</sub>", "</sup>",
        "<a>",  "<strong>",  "<emphasis>",  "<style>",  "<strikethrough>",  "<sub>",  "<sup>"};
    return tags;
}

// "< Strong >" gives "<strong>", and "</a>" keeps its slash. Inner blanks go too, so "a b" becomes
// "<ab>".
std::string InlineTagOfTypedText(const std::string& typed) {
    std::string s = core::TrimBlanks(typed);
    for (const char* gone : {"<", ">", " "}) core::ReplaceAll(s, gone, "");
    return s.empty() ? s : LowerUtf8Letters("<" + s + ">");
}

namespace {

// The text box's text as an entry.
class TypedTag : public TextBoxModel {
  public:
    // Holds a reference, so the box must outlive this wrapper, which lets AddTextBoxToList read
    // the cleaned entry in place of the raw text.
    explicit TypedTag(TextBoxModel& box) : box_(box) {}
    std::string Text() const override { return InlineTagOfTypedText(box_.Text()); }
    void Hide() override { box_.Hide(); }

  private:
    TextBoxModel& box_;
};

void StoreLiveTags(const EntryArray& entries) {
    KyrState& k = Kyr();
    // Only the first Count items become live, so Count must not exceed the size of Items.
    k.InLineTags.assign(entries.Items.begin(), entries.Items.begin() + entries.Count);
}

EntryArray LiveTags() {
    EntryArray e;
    const std::vector<std::string>& tags = Kyr().InLineTags;
    if (!tags.empty()) e.Items = tags;
    e.Count = static_cast<int32_t>(tags.size());
    return e;
}

}  // namespace

void AddInlineTagFromTextBox(ListBoxModel& list, TextBoxModel& textBox) {
    TypedTag typed(textBox);
    AddTextBoxToList(list, typed);
}

void SaveInlineTagList(const ListBoxModel& list) {
    EntryArray entries;
    // Has to come before StoreLiveTags, since this call fills entries from the list.
    SaveListToFile(list, entries, Kyr().InLineTagsFile);
    StoreLiveTags(entries);
}

void RestoreDefaultInlineTags(ListBoxModel& list) {
    EntryArray entries;
    RestoreDefaultList(list, DefaultInlineTags(), entries, Kyr().InLineTagsFile);
    StoreLiveTags(entries);
}

void FillInlineTagList(ListBoxModel& list) {
    FillListFromArray(list, LiveTags());
}

namespace {

SchemaRow RowOf(const std::string& path, const char* type) {
    SchemaRow row{path, type, "not found", ""};
    if (!core::FileExists(path)) return row;
    row.Status = "found";
    const core::DateTime d = core::GetFileModifiedDate(path);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
    row.Date = date;
    return row;
}

}  // namespace

std::vector<SchemaRow> CollectSchemaSet(const std::string& schemaPath) {
    std::vector<SchemaRow> rows{RowOf(schemaPath, "main")};
    // A missing main schema gives one row and no search for imports.
    if (rows[0].Status != "found") return rows;
    const std::string folder = core::FileOperation(core::FaFolderPart, schemaPath);
    const std::string text = core::ReadWholeFile(schemaPath);
    int32_t start = 0;
    for (int n = 0; n < 20; ++n) {
        int32_t end = 0;
        std::string element, inner;
        textlib::GetHtmlElement(text, "<xs:import", ">", start, end, element, inner, false, false,
                                false, false);
        if (start < 0 || element.empty()) break;
        core::ReplaceAll(element, "/>", ">");
        const std::string name = GetTagAttributeValue(element, "schemaLocation", false);
        // An imported file that is missing still gets its row, with "not found" and no date. Its
        // own imports are not followed.
        rows.push_back(RowOf(folder + name, "complimentary"));
        // The next search starts behind this element; otherwise the same import would be found
        // again.
        start = end;
    }
    return rows;
}

}  // namespace kyr

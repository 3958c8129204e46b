#pragma once
// The lists of Kyr's small tool windows: the in-line tag list (tags that stay
// in their paragraph's line) and the schema set that validation uses.
#include <string>
#include <vector>

#include "kyr/ListFiles.h"

namespace kyr {

// The 14 in-line tags of a first start, in their order.
const std::vector<std::string>& DefaultInlineTags();
// A typed name as an entry: blanks and brackets dropped, lower case, in
// brackets; "" when nothing is left.
std::string InlineTagOfTypedText(const std::string& typed);
// Adds the typed entry unless the list has it (exact compare); the text box
// is hidden in every case.
void AddInlineTagFromTextBox(ListBoxModel& list, TextBoxModel& textBox);
// The list becomes the live list and is stored (an empty list leaves no file).
void SaveInlineTagList(const ListBoxModel& list);
// The defaults become live, are stored and shown at once.
void RestoreDefaultInlineTags(ListBoxModel& list);
void FillInlineTagList(ListBoxModel& list);

// One row of the schema list.
struct SchemaRow {
    std::string Path, Type, Status, Date;
    bool operator==(const SchemaRow&) const = default;
};
// The main schema and at most 20 schemas it imports, in file order.
std::vector<SchemaRow> CollectSchemaSet(const std::string& schemaPath);

}  // namespace kyr

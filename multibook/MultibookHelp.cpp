/*
 * Keeps the quick help of the two windows in one table, which is handed to the core help list at
 * start and read by window afterwards. The enum value serves directly as the row number.
 */
#include "multibook/MultibookHelp.h"

namespace multibook {
namespace {

// The rows must stand in the order of MultibookHelpWindow: MultiBook is row 0, JoinFiles row 1. A
// new window needs its enum value and its row at the same place.
const std::vector<core::QuickHelp>& MultibookHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"MultiBookF",
         "MultiBookHelpRus.htm",
         "MultiBookHelpEng.htm",
         "MultiBook Help",
         {"output path",
          "change",
          "output file type",
          "book shell name style",
          "output file name style",
          "book language",
          "keep html0 files",
          "do not get info",
          "latin file names",
          "use Word to get info",
          "latin shelf names",
          "job auto-save",
          "add files",
          "remove file",
          "remove all",
          "make shelf and output names",
          "in settings",
          "out settings",
          "save job",
          "load job",
          "show log-file",
          "make ebooks",
          "help",
          "add test",
          "Click - replace author, Ctrl+Click - add author",
          "Click - insert genre, Ctrl+Click - add genre"}},
        {"JoinFilesF",
         "JoinFilesHelpRus.htm",
         "JoinFilesHelpEng.htm",
         "Join Files Help",
         {"file type", "sort files", "delete joined files", "mark parts", "path", "find", "stop",
          "remove", "clear", "edit", "load", "join", "help"}},
    };
    return table;
}

// Passes the function, not the table, and exists only for the call that its initialization makes.
[[maybe_unused]] const bool MultibookHelpListed =
    core::ListQuickHelpAtStart("multibook", &MultibookHelpTable);

}  // namespace

const core::QuickHelp& MultibookHelpOf(MultibookHelpWindow window) {
    return MultibookHelpTable()[static_cast<size_t>(window)];
}

}  // namespace multibook

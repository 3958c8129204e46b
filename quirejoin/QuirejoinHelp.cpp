#include "quirejoin/QuirejoinHelp.h"

namespace quirejoin {
namespace {

const std::vector<core::QuickHelp>& QuirejoinHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        // The page of Join Books: both join files into a book.
        {"QuirejoinF",
         "JoinFilesHelpRus.htm",
         "JoinFilesHelpEng.htm",
         "Join Files Help",
         {"author", "title", "sort files", "show preview", "remove", "clear", "make imp", "help"}},
    };
    return table;
}

[[maybe_unused]] const bool QuirejoinHelpListed =
    core::ListQuickHelpAtStart("quirejoin", &QuirejoinHelpTable);

}  // namespace

const core::QuickHelp& QuirejoinHelpOf(QuirejoinHelpWindow window) {
    return QuirejoinHelpTable()[static_cast<size_t>(window)];
}

}  // namespace quirejoin

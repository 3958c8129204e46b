/*
 * Collects the folders' help tables in one list, in the order their static initialisers run.
 */
#include "core/QuickHelp.h"

namespace core {
namespace {

// Built on first use, so a table can register before this file's own statics are set up.
std::vector<QuickHelpTable>& Listed() {
    static std::vector<QuickHelpTable> tables;
    return tables;
}

}  // namespace

bool ListQuickHelpAtStart(const char* folder, QuickHelpEntries entries) {
    Listed().push_back({folder, entries});
    return true;
}

const std::vector<QuickHelpTable>& QuickHelpTables() {
    return Listed();
}

}  // namespace core

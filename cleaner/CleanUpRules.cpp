/*
 * Hands a rule file run to the cleaner's own function, leaving the status text unread.
 */
#include "cleaner/CleanUpRules.h"

#include <cstdint>

#include "cleaner/RuleApplication.h"

namespace cleaner {

void CleanUpRules::ApplyCleanUpFile(const std::string& ruleFile, std::string& text, int codePage,
                                    bool checkInstalled, const std::string& /*status*/) {
    int32_t page = codePage;
    // Qualified, because the bare name would find this method.
    cleaner::ApplyCleanUpFile(ruleFile, text, page, checkInstalled);
}

}  // namespace cleaner
